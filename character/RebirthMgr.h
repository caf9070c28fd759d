// CRebirthMgr: the rebirth drugs the player carries (item template 2806):
// their count and the smallest stack, which the countdown uses; and the
// server's switch (message 841's revive flag) under which the HUD shows the
// count.
#pragma once

#include "platform/win32/Types.h"

class CRebirthMgr {
 public:
  static constexpr int kDrugIndex = 2806;
  static constexpr int kBagPack = 47;  // the bag with all its records

  CRebirthMgr() = default;
  // Every field but the server's switch.
  void Reset();
  // Counts the drugs of the bag; the smallest stack (the first of equal
  // ones) gives the serial to use and its picture.
  void Update();
  void SetSwitch(int value) { m_nSwitch = value; }

  int m_nDrugCount = 0;
  int m_nSum = 0;
  DWORD m_dwSerial = 0;    // the stack to use, 0 none
  WORD m_wDrugLooks = 0;   // that stack's picture (item pack)
  int m_nSwitch = 0;       // the server's switch: 1 on
};

extern CRebirthMgr g_RebirthMgr;
