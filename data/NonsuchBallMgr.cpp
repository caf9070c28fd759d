/*
 * Reads the upgrade options in two levels: the manager parses each "type" element into a temporary
 * CType, then moves its class numbers and texts into the slot whose name matches. Slot 0 and the
 * slot list do not come from the XML; LoadFile adds them after parsing.
 */
#include "data/NonsuchBallMgr.h"

#include <cstring>

#include "engine/core/ExceptionLog.h"

namespace {

const tagXmlAttr kBallTypeAttrs[] = {
    XmlAttr<&CType::m_strName>("name"),
    kXmlAttrEnd,
};
const tagXmlAttr kBallMgrAttrs[] = {
    XmlAttr<&CNonsuchBallMgr::m_strName>("name"),
    kXmlAttrEnd,
};

// The type name of each slot, compared byte for byte.
const char* const kBallSlotNames[CNonsuchBallMgr::kSlotCount] = {
    nullptr,   "战士武器", "法师武器", "帽子",      "衣服",      "外套",  "腰带",  "胸针",  "手套",
    "戒指",    "宝石",     "战士武器1", "法师武器1", "帽子1",     "外套1", "戒指1", "胸针1", "玉佩1",
};

const char kBallNoOption[] = "没有可升级的选项";

}  // namespace

const tagXmlAttrTable CType::s_AttrTable = {&CXmlObj::s_AttrTable, kBallTypeAttrs};
const tagXmlAttrTable CNonsuchBallMgr::s_AttrTable = {&CXmlObj::s_AttrTable, kBallMgrAttrs};

void CType::Clear() {
  m_StdModes.clear();
  m_Items.clear();
}

bool CType::InitChildElement(TiXmlElement* element) {
  const bool stdMode = CmpName(element, "stdmode", false);
  if (!stdMode && !CmpName(element, "item", false)) return false;
  CItem child;
  child.Init(element);
  if (stdMode) {
    m_StdModes.push_back(XmlToInt(child.GetText()));
  } else {
    m_Items.push_back(child.m_strText);
  }
  return true;
}

void CNonsuchBallMgr::Clear() {
  // Slot 0 is emptied too, so its one option is gone until LoadFile adds it again.
  for (SSlot& slot : m_Slots) slot = SSlot{};
  m_SlotList.clear();
}

bool CNonsuchBallMgr::InitChildElement(TiXmlElement* element) {
  if (!CmpName(element, "type", false)) return false;
  CType type;
  type.Init(element);
  // Starts at 1 because entry 0 of the name table is null, which strcmp must not be given.
  for (int slot = 1; slot < kSlotCount; slot++) {
    if (std::strcmp(type.m_strName.c_str(), kBallSlotNames[slot]) != 0) continue;
    m_Slots[slot].stdModes = std::move(type.m_StdModes);
    m_Slots[slot].items = std::move(type.m_Items);
    break;
  }
  // A type with an unknown name still counts as handled; its lists are dropped with the temporary.
  return true;
}

bool CNonsuchBallMgr::LoadFile(const char* path) {
  GUARD("CNonsuchBallMgr::LoadFile");
  Clear();
  const bool loaded = LoadPlainFile(path);
  m_SlotList.clear();
  for (int slot = 1; slot < kSlotCount; slot++) m_SlotList.push_back(slot);
  // Runs whether or not the file loaded, so the fallback for slot numbers outside 1-17 has its
  // text either way.
  m_Slots[0].items.push_back(kBallNoOption);
  m_Slots[0].stdModes.clear();
  return loaded;
}
