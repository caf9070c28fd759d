// CCountDownReliveWnd (4422): the 20-second countdown after a death on an
// event map, with a revive coin to use or to buy, and the report to the
// server when the time runs out. Its variant (CCountDownReliveMgr) decides
// the coin, the texts and the report.
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CControl;

// The large fading count of a countdown with `remain` ms left: the whole
// seconds left plus one in pictures 7319 + digit, each second shrinking from
// full size to 0.6 while it fades out, centred on x `centreX` of the window
// with its middle at y 154. Returns the number shown.
int DrawFadingCount(CControl& wnd, DWORD remain, int centreX);

class CCountDownReliveWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 256)

 public:
  static constexpr DWORD kLimitMs = 20000;
  static constexpr int kUseLook = 733, kBuyLook = 729;
  static constexpr int kFirstDigit = 7319, kDigitAdvance = 135;
  static constexpr int kWarningPicture = 7711;
  static constexpr int kCoinTemplate = 3121;
  static constexpr int kItemPack = 5;
  enum : intptr_t { TYPE_TIME_OUT = 6 };

  CCountDownReliveWnd();
  ~CCountDownReliveWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  void Draw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  // The revive coin's sub-type of the variant (class 268).
  static int CoinShape(int variant);
  // The op reported when the time runs out.
  static int TimeOutOp(int variant);
  // The bag slot of the coin the use button uses: of the first template of
  // 3123, 3287, 3122, 3121 in the bag, its last slot; -1 for none.
  static int FindCoinSlot();
  void OnAction();
  void DrawIconFrame(int x, int y, int picture, int pack);

  int m_nVariant = 0;
  CCtrlButtonS* m_pAction = nullptr;
  int m_nActionLook = 0;
  DWORD m_dwStart = 0;
  DWORD m_dwLimit = kLimitMs;
  BYTE m_bWarned = 0;
  int m_nLastShown = -1;
  std::string m_strFirst, m_strSecond;
  bool m_bScrSaverPushed = false;
};
