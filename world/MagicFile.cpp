// The catalogue of magic shows, "magicfile.mag": reading it, its indexes by
// key and effect id, and the switch, state and aura tables.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/TextFile.h"
#include "platform/bytes/ByteReader.h"
#include "world/MagicShow.h"

namespace {

const char kHeader[] = "magic des";  // and its terminator: 10 bytes
const int kMagicHeaderSize = 16;
const int kMaxKey = 0xFFFF;
const size_t kMaxFileSize = 64u << 20;
// Bytes of each part of the file, for the count the reader reports.
const int kFixedBytes = kMagicHeaderSize + 4 + 4 + 4;  // header, version, both counts
const int kMagicBytes = 44;
const int kNodeBytes = 12;
const int kEffectBytes = 32;

}  // namespace

des_node_t* CMagicShowControl::NewNode(des_node_t* parent) {
  m_Nodes.push_back(des_node_t{});
  des_node_t* node = &m_Nodes.back();
  node->pParent = parent;
  return node;
}

// Pre-order: a node, then (has-child) its first child's subtree, then
// (has-sibling) its next sibling's. Nodes whose parent's later siblings are
// still to come wait on a stack, so a deep tree needs no deep recursion.
void CMagicShowControl::ReadTree(ByteReader& r, des_node_t* root) {
  struct SPending {
    des_node_t* node;
    bool hasSibling;
  };
  std::vector<SPending> pending;
  des_node_t* parent = root;
  des_node_t* elder = nullptr;  // the sibling the next node follows
  while (r.Remaining() > 0) {
    des_node_t* node = NewNode(parent);
    if (elder) {
      elder->pSibling = node;
    } else {
      parent->pChild = node;
    }
    node->dwEffectId = r.U32();
    node->dwMask = r.U32();
    const bool hasChild = r.U16() != 0;
    const bool hasSibling = r.U16() != 0;
    if (hasChild) {
      pending.push_back({node, hasSibling});
      parent = node;
      elder = nullptr;
      continue;
    }
    if (hasSibling) {
      elder = node;
      continue;
    }
    // The subtree ends: go on with the nearest waiting node that has a sibling.
    while (!pending.empty() && !pending.back().hasSibling) pending.pop_back();
    if (pending.empty()) return;
    elder = pending.back().node;
    parent = elder->pParent;
    pending.pop_back();
  }
}

int CMagicShowControl::ReadMagicFile(const BYTE* data, int size, DWORD* version) {
  ClearCatalogue();
  ByteReader r(data, data ? size : 0);
  BYTE header[kMagicHeaderSize] = {};
  r.Bytes(header, kMagicHeaderSize);
  if (r.Failed() || std::memcmp(header, kHeader, sizeof(kHeader)) != 0) return MAGIC_FILE_NOT_OURS;
  const DWORD found = r.U32();
  if (version) *version = found;
  if (found != VERSION) return MAGIC_FILE_BAD_VERSION;

  const DWORD magicCount = r.U32();
  int descriptions = 0;
  for (DWORD i = 0; i < magicCount && r.Remaining() > 0; ++i, ++descriptions) {
    magic_des_t des = {};
    des.dwKey = r.U32();
    des.dwFlags = r.U32();
    r.Bytes(des.szName, sizeof(des.szName));
    des.dwSwitch = r.U32();
    des.dwState = r.U32();
    des.dwAura = r.U32();
    des.dwUnused = r.U32();
    const bool hasTree = r.U16() != 0;
    r.U16();  // read and ignored
    des.pRoot = NewNode(nullptr);
    if (hasTree) ReadTree(r, des.pRoot);
    // The index is one pointer per key up to the largest: keys are 16-bit.
    if (des.dwKey <= kMaxKey) m_Magics.push_back(des);
  }

  const DWORD effectCount = r.U32();
  for (DWORD i = 0; i < effectCount && r.Remaining() > 0; ++i) {
    effect_des_t e = {};
    e.wId = r.U16();
    e.wBase = r.U16();
    e.wImageCount = r.U16();
    e.wDuration = r.U16();
    e.nOffsetX = r.I16();
    e.nOffsetY = r.I16();
    r.Bytes(e.byUnused, sizeof(e.byUnused));
    e.byDirections = r.U8();
    e.byPerDirection = r.U8();
    e.byPack = r.U8();
    e.byBlend = r.U8();
    m_Effects.push_back(e);
  }
  BuildIndexes();
  const int nodes = static_cast<int>(m_Nodes.size()) - descriptions;  // the roots are not in the file
  return kFixedBytes + kMagicBytes * descriptions + kNodeBytes * nodes + kEffectBytes * static_cast<int>(m_Effects.size());
}

DWORD CMagicShowControl::LoadMagicFile() {
  FreeAllShows();
  ClearCatalogue();
  m_CoolDowns.clear();
  m_Last = m_Cur = SSelection{};
  std::memset(m_dwActionTime, 0, sizeof(m_dwActionTime));
  m_dwLastActionKind = 0;

  char path[sizeof(g_szBasePath) + 32];
  std::snprintf(path, sizeof(path), "%s%s/%s", g_szBasePath, "data", "magicfile.mag");
  std::string bytes;
  if (!ReadDataFile(path, bytes, kMaxFileSize)) {
    std::printf("%s:file open error!\n", path);
    return 0;
  }
  DWORD version = 0;
  const int read = ReadMagicFile(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()), &version);
  if (read == MAGIC_FILE_NOT_OURS) {
    std::printf("%s:file not a validate magic describle file!\n", path);
    return 0;
  }
  if (read == MAGIC_FILE_BAD_VERSION) {
    std::printf("%s:file ver %d error;current should be %d!\n", path, static_cast<int>(version), VERSION);
    return 0;
  }
  DebugPrint("[%s] file read end;ReadBytes = %d!\n", path, read);
  return m_wMaxKey;
}

void CMagicShowControl::ClearCatalogue() {
  m_MagicIndex.clear();
  m_EffectIndex.clear();
  m_wMaxKey = m_wMaxEffect = 0;
  std::memset(m_wSwitch, 0, sizeof(m_wSwitch));
  std::memset(m_wState, 0, sizeof(m_wState));
  std::memset(m_wAura, 0, sizeof(m_wAura));
  m_Magics.clear();
  m_Effects.clear();
  m_Nodes.clear();
}

void CMagicShowControl::BuildIndexes() {
  for (const magic_des_t& des : m_Magics) {
    if (des.dwKey > m_wMaxKey) m_wMaxKey = static_cast<WORD>(des.dwKey);
  }
  m_MagicIndex.assign(m_wMaxKey + 1u, nullptr);
  // A later description overwrites an earlier one of the same key or number.
  for (const magic_des_t& des : m_Magics) {
    m_MagicIndex[des.dwKey] = &des;
    const WORD key = static_cast<WORD>(des.dwKey);
    if (des.dwSwitch >= 1 && des.dwSwitch < SWITCH_COUNT) m_wSwitch[des.dwSwitch] = key;
    if (des.dwState >= 1 && des.dwState < STATE_COUNT) m_wState[des.dwState] = key;
    if ((des.dwFlags & 1) && (des.dwAura & 0xFF)) m_wAura[des.dwAura & 0xFF] = key;
  }
  for (const effect_des_t& e : m_Effects) {
    if (e.wId > m_wMaxEffect) m_wMaxEffect = e.wId;
  }
  m_EffectIndex.assign(m_wMaxEffect + 1u, nullptr);
  for (const effect_des_t& e : m_Effects) m_EffectIndex[e.wId] = &e;
}

const magic_des_t* CMagicShowControl::GetMagicDes(DWORD key) const {
  return key != 0 && key <= m_wMaxKey && key < m_MagicIndex.size() ? m_MagicIndex[key] : nullptr;
}

const effect_des_t* CMagicShowControl::GetEffectDes(DWORD id) const {
  return id != 0 && id <= m_wMaxEffect && id < m_EffectIndex.size() ? m_EffectIndex[id] : nullptr;
}

DWORD CMagicShowControl::GetDesSkillId(DWORD key) const {
  const magic_des_t* des = GetMagicDes(key);
  return des ? des->dwSwitch : 0;
}

const effect_des_t* CMagicShowControl::GetDesEffect(DWORD key) const {
  const magic_des_t* des = GetMagicDes(key);
  const des_node_t* first = des && des->pRoot ? des->pRoot->pChild : nullptr;
  return first ? GetEffectDes(first->dwEffectId) : nullptr;
}

des_node_t* FindMagicDesNode(DWORD mask, des_node_t* node) {
  std::vector<des_node_t*> todo;
  if (node) todo.push_back(node);
  while (!todo.empty()) {
    des_node_t* n = todo.back();
    todo.pop_back();
    if (n->dwMask & mask) return n;
    if (n->pSibling) todo.push_back(n->pSibling);
    if (n->pChild) todo.push_back(n->pChild);  // the children's subtree first
  }
  return nullptr;
}
