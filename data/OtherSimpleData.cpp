/*
 * Fills the face and action tables from constant arrays and keeps a two-way binding of Ctrl slots
 * and faces. m_nCtrlKey holds the face of a slot, nCtrlSlot the slot of a face, and SetCtrlKey
 * changes both sides together. The constructor reads the bindings from the configuration and the
 * destructor writes them back. Clear rebuilds the tables without losing bindings, because
 * BuildTables leaves nCtrlSlot alone.
 */
#include "data/OtherSimpleData.h"

#include <cstdio>

#include "engine/core/Config.h"

namespace {

const DWORD kLooksColor1[16] = {0xFFA0A0A0, 0xFF000000, 0xFF645537, 0xFFBEA582, 0xFF73C3CD, 0xFF648C64,
                                0xFFEBC323, 0xFF2D7DC8, 0xFFFFFF00, 0xFF8C6496, 0xFF6E7D1E, 0xFFFFFFF5,
                                0xFFF5E1A0, 0xFFC82323, 0xFF4B4BA5, 0xFF19B97D};
const DWORD kLooksColor2[16] = {0xFFFFFFFF, 0xFFFFFF3C, 0xFF28C800, 0xFFB3FAFF, 0xFF0099FF, 0xFFFFFFFF,
                                0xFF9696FF, 0xFFFF3300, 0xFF9EFFAD, 0xFFFF90D2, 0xFF4B4B4B, 0xFF505050,
                                0xFFBBE1A0, 0xFFD22323, 0xFFD54BA5, 0xFFD5B97D};

struct SFaceName {
  const char* szName;
  int nLevel;
};

// By id.
const SFaceName kFaces[FACE_COUNT] = {
    {"大笑", 0},  {"愤怒", 0},  {"问号", 0},  {"大哭", 0},  {"大汗", 10}, {"爱心", 10}, {"闭嘴", 20},
    {"睡觉", 20}, {"混乱", 20}, {"大惊", 20}, {"害羞", 20}, {"撒娇", 20}, {"想念", 20}, {"抽泣", 20},
    {"可爱", 20}, {"调皮", 20}, {"接吻", 20}, {"送花", 20}, {"求爱", 20}, {"强壮", 20}, {"拥抱", 20},
    {"耍酷", 20}, {"晕倒", 20}, {"胜利", 20}, {"拜拜", 20}, {"犯困", 20}, {"难过", 20},
};

struct SAction {
  WORD wId;
  const char* szName;
  int nLevel;
};

// The ids have a gap, 166 to 168, so an action's position cannot be computed from its id: entry 6
// is id 168.
const SAction kActions[ACTION_COUNT] = {
    {161, "招呼", 0},  {162, "再见", 0},  {163, "坐下", 0},  {164, "胜利", 15}, {165, "哭泣", 15},
    {166, "愤怒", 15}, {168, "虚弱", 25}, {169, "冲锋", 25}, {170, "爱情", 25},
};

const char kCtrlKey[] = "CtrlKey";

void SlotKey(char* out, size_t size, int slot) { snprintf(out, size, "%s%d", kCtrlKey, slot); }

// The cast turns a negative slot into a huge number, so one comparison checks both ends.
bool IsSlot(int slot) { return static_cast<unsigned>(slot) < CTRL_KEY_SLOTS; }

}  // namespace

COtherSimpleData::COtherSimpleData() : m_strServerName("未知服务器") {
  for (tagFaceAction& f : m_Faces) f.nCtrlSlot = -1;
  for (tagFaceAction& a : m_Actions) a.nCtrlSlot = -1;
  BuildTables();
  // Must come before the first SetCtrlKey, which uses the slot's old value as an index into
  // m_Faces.
  for (int& face : m_nCtrlKey) face = -1;
  for (int slot = 0; slot < CTRL_KEY_SLOTS; slot++) {
    char key[16];
    SlotKey(key, sizeof key, slot);
    const int face = GetConfigInt(key, slot);
    // When two settings name one face, the later slot wins: 3 in both CtrlKey0 and CtrlKey3 leaves
    // face 3 on slot 3 and slot 0 empty.
    if (static_cast<unsigned>(face) < FACE_COUNT) SetCtrlKey(slot, face);
  }
}

COtherSimpleData::~COtherSimpleData() {
  for (int slot = 0; slot < CTRL_KEY_SLOTS; slot++) {
    char key[16];
    SlotKey(key, sizeof key, slot);
    // An unbound slot is written as -1, which the constructor's range check rejects, so it stays
    // unbound instead of taking its default face.
    SetConfigInt(key, m_nCtrlKey[slot]);
  }
}

void COtherSimpleData::BuildTables() {
  for (int i = 0; i < FACE_COUNT; i++) {
    m_Faces[i].wId = static_cast<WORD>(i);
    m_Faces[i].pszName = kFaces[i].szName;
    m_Faces[i].nLevel = kFaces[i].nLevel;
  }
  for (int i = 0; i < ACTION_COUNT; i++) {
    m_Actions[i].wId = kActions[i].wId;
    m_Actions[i].pszName = kActions[i].szName;
    m_Actions[i].nLevel = kActions[i].nLevel;
  }
}

void COtherSimpleData::Clear() {
  m_nSmallMapValue = 0;
  m_MapData.clear();
  BuildTables();
}

void COtherSimpleData::SetCtrlKey(int slot, int face) {
  // Faces outside the table are refused, like face 27.
  if (!IsSlot(slot) || face < -1 || face >= FACE_COUNT) return;
  const int old = m_nCtrlKey[slot];
  // Freeing the old face first makes binding a face to its own slot harmless: otherwise the slot
  // would be found as the face's earlier one and set to -1 below.
  if (old >= 0) m_Faces[old].nCtrlSlot = -1;
  m_nCtrlKey[slot] = face;
  if (face < 0) return;
  const int before = m_Faces[face].nCtrlSlot;
  // A face has one slot at most: moving face 5 from slot 2 to slot 7 sets slot 2 to -1.
  if (before >= 0) m_nCtrlKey[before] = -1;
  m_Faces[face].nCtrlSlot = slot;
}

int COtherSimpleData::GetCtrlKey(int slot) const { return IsSlot(slot) ? m_nCtrlKey[slot] : -1; }

int COtherSimpleData::GetCtrlKeyEmote(int) const { return -1; }

// No table entry is 0, so a result of 0 means the index was out of range.
DWORD COtherSimpleData::GetLooksColor1(int i) const { return static_cast<unsigned>(i) < 16 ? kLooksColor1[i] : 0; }

DWORD COtherSimpleData::GetLooksColor2(int i) const { return static_cast<unsigned>(i) < 16 ? kLooksColor2[i] : 0; }
