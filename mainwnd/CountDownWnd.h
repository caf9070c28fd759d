// CCountDownWnd (4379): the full-screen countdown after the player's
// character fell: large digits of the seconds left, shrinking and fading
// within each second, a button that buys a rebirth drug or uses the smallest
// stack carried, and one that returns without; the end of the time returns
// without.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;

class CCountDownWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { MODE_BUY = 0, MODE_USE = 1 };
  static constexpr int kUseLook = 688, kBuyLook = 689, kQuitLook = 690;
  static constexpr int kFirstDigit = 7319, kUsePanel = 7329, kBuyPanel = 7330;
  static constexpr int kDigitWidth = 164;
  static constexpr float kSmallest = 0.6f;

  DECLARE_HELP_FLAG(false)

  CCountDownWnd();
  void ProcessParameter(intptr_t seconds) override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  void UpdateClickOper();
  void OnClickBuy();
  void OnClickUse();
  void OnQuit();

  CCtrlButtonS* m_pMain = nullptr;
  CCtrlButtonS* m_pQuit = nullptr;
  BYTE m_byMode = MODE_BUY;
  DWORD m_dwStart = 0;
  DWORD m_dwDuration = 0;  // ms; 0 stopped
  int m_nLastSecond = -1;

 private:
  void Close();
};
