// CRebirthMgr: the rebirth counter the HUD shows while the server has it on:
// the picture of the drug stack's item and the drugs held. A stand-in until the
// rebirth countdown is built: its values are set by hand.
#pragma once

#include "platform/win32/Types.h"

class CRebirthMgr {
 public:
  // Recounts the rebirth drugs held; the stand-in keeps the count it was given.
  void Update() {}

  BYTE m_bSwitch = 0;      // the server's switch: 1 on
  WORD m_wDrugLooks = 0;   // the picture (item pack) of the drug stack's item, 0 none
  int m_nDrugCount = 0;
};

extern CRebirthMgr g_RebirthMgr;
