/*
 * Turns table messages into the state of one restaurant table and answers questions from it.
 * ParseMsg takes the header, checks the length, then counts the dishes and fills the guest record,
 * either straight from an employee block or through SetGuestNpc from the loaded XML data. The
 * guest getters read that record by byte offset. The index alone picks the row of fixed values,
 * whose required level leads to the opening cost and to CanOpen, which compares it with the level
 * of the shown restaurant.
 */
#include "model/restaurant/RestaurantTable.h"

#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "model/restaurant/RestaurantEmployee.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/restaurant/XmlRestaurantMgr.h"

namespace {

struct STableFixed {
  int nShown, nLevel, nFame, nShape;
};
// Rows go by table index, not by shown number: index 4 shows 6 and index 8 shows 5.
constexpr STableFixed kTables[] = {
    {1, 1, 10, 1}, {2, 0, 5, 0}, {3, 2, 15, 1}, {4, 3, 20, 1},  {6, 5, 45, 1},
    {7, 6, 65, 1}, {8, 7, 100, 0}, {9, 8, 150, 1}, {5, 4, 25, 0}, {5, 0, 0, 0},
};
constexpr STableFixed kPastTheTables = {0, 0, 0, 1};

const STableFixed& Fixed(BYTE index) { return index < 10 ? kTables[index] : kPastTheTables; }

// The bubble over the guest by satisfaction (tenths dropped).
WORD SatisfactionTex(int s) {
  if (s < 30) return 501;
  if (s < 50) return 519;
  return s < 70 ? 524 : 506;
}

constexpr int kNameAt = 13, kNameBytes = 14, kNumberAt = 50;

}  // namespace

void CRestaurantTable::Reset() {
  m_bOpen = 0;
  m_byIndex = m_byKind = m_byThird = m_byCount = 0;
  m_dwBusySeconds = 0;
  m_wSatisfactionTotal = 0;
  m_dwTick = 0;
  m_Dishes.clear();
  m_wSatisfactionTex = 506;
}

void CRestaurantTable::ParseMsg(const BYTE* data, int length) {
  if (!data) return;
  ByteReader r(data, length);
  if (length >= 10) {
    m_byIndex = r.U8();
    m_byKind = r.U8();
    m_byThird = r.U8();
    m_byCount = r.U8();
    m_dwBusySeconds = r.U32();
    m_wSatisfactionTotal = r.U16();
    m_dwTick = GetTickCount();
  }
  // The guest kind decides the tail: with 3 dishes a message has 16, 18 or 66 bytes.
  const int tail = m_byKind == GUEST_NPC ? 2 : m_byKind == GUEST_PLAYER ? kEmployeeBlock : 0;
  if (length < 10 || length != 10 + 2 * m_byCount + tail) {
    DebugPrint("table data error!\n");
    return;
  }
  m_Dishes.clear();
  for (int i = 0; i < m_byCount; i++) m_Dishes[r.U16()]++;
  if (m_byKind == GUEST_PLAYER) {
    r.Bytes(m_Guest, kEmployeeBlock);
    // Bytes 50 and 51 lie past the employee block; number 0 there marks a guest who is no figure
    // of the data file.
    SetGuestNpc(0);
  } else if (m_byKind == GUEST_NPC) {
    SetGuestNpc(r.U16());
  }
  // A total of 1500 over 3 dishes averages 500, which becomes 50 here and picks 524.
  m_wSatisfactionTex = SatisfactionTex(GetSatisfaction() / 10);
  m_bOpen = 1;
}

// IsFree tests the stored seconds, so a wait that has run out counts as over only after this call
// zeroes them or a new message arrives. 120 seconds left give 3.
DWORD CRestaurantTable::GetBusyMinutesLeft() {
  const DWORD left = CountdownLeft(m_dwBusySeconds, m_dwTick);
  if (left == 0) m_dwBusySeconds = 0;
  return left / 60 + 1;
}

WORD CRestaurantTable::GetSatisfaction() const {
  return m_byCount ? static_cast<WORD>(m_wSatisfactionTotal / m_byCount) : 0;
}

int CRestaurantTable::GetShownNumber() const { return Fixed(m_byIndex).nShown; }
int CRestaurantTable::GetRequiredLevel() const { return Fixed(m_byIndex).nLevel; }
int CRestaurantTable::GetFame() const { return Fixed(m_byIndex).nFame; }
int CRestaurantTable::GetShape() const { return Fixed(m_byIndex).nShape; }

DWORD CRestaurantTable::GetOpenCost() const {
  const CRestaurantLvlInfo* level = g_XmlRestaurantMgr.GetLvlInfo(GetRequiredLevel());
  return level ? static_cast<DWORD>(level->m_nTableMoney) : 0;
}

bool CRestaurantTable::CanOpen() const {
  return !m_bOpen && g_RestaurantMgr.GetCurRestaurant().GetLevel() >= GetRequiredLevel();
}

int CRestaurantTable::Texture(int i) const { return (GetShape() == 1 ? 8800 : 8804) + i; }

// The number is written even if no figure has it; the other bytes then stay, which keeps an
// employee block whole for number 0.
void CRestaurantTable::SetGuestNpc(WORD number) {
  ByteWriter w(m_Guest, kGuestSize);
  w.Seek(kNumberAt);
  w.U16(number);
  const CRestaurantNPC* npc = g_XmlRestaurantMgr.GetNpc(number);
  if (!npc) return;
  m_Guest[0] = npc->m_nType == 0 ? 2 : 1;
  w.Seek(2);
  w.U16(static_cast<WORD>(npc->m_nShape));
  const size_t name = std::min(npc->m_strName.size(), static_cast<size_t>(kNameBytes));
  memcpy(m_Guest + kNameAt, npc->m_strName.data(), name);
  // At most 14 name bytes are copied, so the terminator lands at offset 27 or earlier.
  m_Guest[kNameAt + name] = 0;
}

WORD CRestaurantTable::GetGuestNumber() const { return ImageWord(m_Guest, kGuestSize, kNumberAt); }

int CRestaurantTable::GetGuestLevelColor() const {
  return CRestaurantMgr::GetLevelColor(ImageWord(m_Guest, kGuestSize, 46));
}

int CRestaurantTable::GetGuestNpcOffset() const {
  const WORD number = GetGuestNumber();
  const CRestaurantNPC* npc = number ? g_XmlRestaurantMgr.GetNpc(number) : nullptr;
  return npc ? npc->m_nOffset : 0;
}
