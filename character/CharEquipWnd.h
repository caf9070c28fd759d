// The equipment window (CCharEquipWndS, code 4394) and the window of another
// player's equipment (COtherPlayerWndQ, code 4392), as far as the main window
// reads them: each may name an item that the hover tip is compared with. They
// stand in for the windows until the character windows are built.
#pragma once

#include "mainwnd/StubWnd.h"

struct tagGood;

class CCharEquipWndS : public CStubAutoWnd {
  DECLARE_STUB_AUTO_WND_CLASS()

 public:
  const tagGood* m_pCompareGood = nullptr;  // none, or an item of id 0: nothing to compare
};

class COtherPlayerWndQ : public CStubAutoWnd {
  DECLARE_STUB_AUTO_WND_CLASS()

 public:
  const tagGood* m_pCompareGood = nullptr;
};
