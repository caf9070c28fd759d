// CRestaurantTable: one of the ten tables of a restaurant: who sits at it (a
// guest figure of the data file or another player's employee), the dishes
// ordered, the guest's satisfaction and how long the table stays busy.
#pragma once

#include <map>

#include "platform/win32/Types.h"

class CRestaurantTable {
 public:
  static constexpr int kGuestSize = 52;
  static constexpr int kEmployeeBlock = 50;
  enum { GUEST_NONE = 0, GUEST_NPC = 1, GUEST_PLAYER = 2 };

  CRestaurantTable() { Reset(); }
  // Closes the table; the guest record keeps its bytes.
  void Reset();
  void SetIndex(BYTE index) { m_byIndex = index; }
  BYTE GetIndex() const { return m_byIndex; }
  // One table message: exactly 10 + 2n bytes (no guest), 12 + 2n (a guest
  // figure) or 60 + 2n (an employee). A wrong length keeps the ten header
  // bytes already taken and changes nothing else.
  void ParseMsg(const BYTE* data, int length);

  bool IsOpen() const { return m_bOpen != 0; }
  bool IsOccupied() const { return m_byKind != GUEST_NONE; }
  bool IsNpcGuest() const { return m_byKind == GUEST_NPC; }
  bool IsPlayerGuest() const { return m_byKind == GUEST_PLAYER; }
  bool IsFree() const { return m_byKind == GUEST_NONE && m_dwBusySeconds == 0; }
  // Minutes until players may eat here, at least 1; clears the busy seconds
  // once they have passed.
  DWORD GetBusyMinutesLeft();
  WORD GetSatisfaction() const;
  WORD GetSatisfactionColour() const { return m_wSatisfactionTex; }
  int GetShownNumber() const;
  int GetRequiredLevel() const;
  int GetFame() const;
  int GetShape() const;
  DWORD GetOpenCost() const;
  bool CanOpen() const;
  int GetTexture0() const { return Texture(0); }
  int GetTexture1() const { return Texture(1); }
  int GetTexture2() const { return Texture(2); }
  int GetTexture3() const { return Texture(3); }
  // The guest record: the guest figure of that 1-based number (0: none).
  void SetGuestNpc(WORD number);
  int GetGuestLevelColor() const;
  int GetGuestNpcOffset() const;
  WORD GetGuestNumber() const;
  const BYTE* GetGuest() const { return m_Guest; }
  BYTE GetKind() const { return m_byKind; }
  BYTE GetDishCount() const { return m_byCount; }
  DWORD GetBusySeconds() const { return m_dwBusySeconds; }
  const std::map<WORD, WORD>& GetDishes() const { return m_Dishes; }

 private:
  int Texture(int i) const;

  BYTE m_byIndex = 0;
  BYTE m_byKind = 0;
  BYTE m_byThird = 0;
  BYTE m_byCount = 0;
  DWORD m_dwBusySeconds = 0;
  WORD m_wSatisfactionTotal = 0;  // the ordered dishes' satisfaction x 10, summed
  std::map<WORD, WORD> m_Dishes;  // dish id -> portions
  BYTE m_Guest[kGuestSize] = {};
  BYTE m_bOpen = 0;
  DWORD m_dwTick = 0;
  WORD m_wSatisfactionTex = 506;
};
