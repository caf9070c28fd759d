/*
 * Builds one node per "map" element, each gathering its own NPC and monster children, and keeps
 * the nodes in a table under a 16-bit key. The lookups search by that key. GetNpc hands out a
 * copy, while GetMapName points into the stored node.
 */
#include "data/NpcListMgr.h"

CNpcListMgr g_NpcListMgr;

namespace {

const tagXmlAttr kNpcNodeAttrs[] = {
    XmlAttr<&CNpcNode::m_strName>("Name"),
    XmlAttr<&CNpcNode::m_strJob>("Job"),
    XmlAttr<&CNpcNode::m_nX>("X", "0"),
    XmlAttr<&CNpcNode::m_nY>("Y", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kMonsterNodeAttrs[] = {
    XmlAttr<&CMonsterNode::m_strName>("Name"),
    XmlAttr<&CMonsterNode::m_nX>("X", "0"),
    XmlAttr<&CMonsterNode::m_nY>("Y", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kMapNodeAttrs[] = {
    XmlAttr<&CMapNode::m_nIndex>("Index", "0"),
    XmlAttr<&CMapNode::m_strName>("Name"),
    kXmlAttrEnd,
};

}  // namespace

const tagXmlAttrTable CNpcNode::s_AttrTable = {&CXmlObj::s_AttrTable, kNpcNodeAttrs};
const tagXmlAttrTable CMonsterNode::s_AttrTable = {&CXmlObj::s_AttrTable, kMonsterNodeAttrs};
const tagXmlAttrTable CMapNode::s_AttrTable = {&CXmlObj::s_AttrTable, kMapNodeAttrs};

void CMapNode::Clear() {
  m_Npcs.clear();
  m_Monsters.clear();
}

bool CMapNode::InitChildElement(TiXmlElement* element) {
  // The monster list is tried only when the NPC read returns false.
  return XmlReadChild(element, "npc", false, m_Npcs) || XmlReadChild(element, "monster", false, m_Monsters);
}

bool CNpcListMgr::InitChildElement(TiXmlElement* element) {
  // The cast keeps the low 16 bits, so indexes 1 and 65537 share key 1 and the first one read
  // stays.
  return XmlReadKeepFirst<CMapNode>(element, "map", false, m_Maps,
                                    [](const CMapNode& m) { return static_cast<uint16_t>(m.m_nIndex); });
}

const char* CNpcListMgr::GetMapName(uint16_t index) const {
  const CMapNode* map = XmlFindRecord(m_Maps, index);
  // The pointer is good only while the node stays in the table; clearing the maps ends it.
  return map ? map->m_strName.c_str() : "";
}

bool CNpcListMgr::GetNpc(uint16_t index, std::vector<CNpcNode>& npcs) const {
  const CMapNode* map = XmlFindRecord(m_Maps, index);
  if (!map) return false;
  // A map without NPCs empties the caller's list and still returns true.
  npcs = map->m_Npcs;
  return true;
}
