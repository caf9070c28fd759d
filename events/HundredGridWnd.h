// The hundred-grid dig's two windows: the board CHundredGridWnd (4444) with
// its 100 cells, notice board, rules and three buttons, and the offer window
// CHundredGridSubWnd (4445) with the prize just dug, the 16 prizes of the
// exchange wheel and the receive and exchange buttons. The board plays a
// two-second interlude (the player digging) between a dig result and the
// offer window.
#pragma once

#include "model/chat/ExtraMsgMgr.h"
#include "model/events/HundredGrid.h"
#include "gui/CtrlWindowSAuto.h"
#include "world/FigurePainter.h"
#include "world/TexShow.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
class CRichTextViewer;
class CTextContext;

// The checks both windows make before a dig or an exchange.
namespace hundred_grid {
constexpr int kBagPack = 47, kMaterialPack = 7;
constexpr int kCellPack = 44, kOfferPack = 45, kExchangePack = 46;
// The mall's item that buys one dig voucher.
constexpr WORD kVoucherMallItem = 7431;
bool HasVoucher();
// Every slot of the pack holds an item.
bool IsPackFull(int pack);
// No voucher: asks whether to buy one now, the OK answering (code, 8).
// A full character or material pack: says so. True when the dig may go.
bool ReadyToDig(UINT code);
// Buys one voucher from the mall, or asks for a recharge without coupons.
void AccelBuy();
// Gives the open offer window the focus; false when it is not open.
bool FocusOffer();
}  // namespace hundred_grid

class CHundredGridWnd : public CCtrlWindowSAuto, public IInformationSink {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 790, kHeight = 595;
  enum : intptr_t { TYPE_DUG = 6, TYPE_REFRESHED = 7, TYPE_QUICK_BUY = 8 };
  static constexpr DWORD kInterludeMs = 2000, kFigureFrameMs = 80;
  static constexpr int kCellLook = 801, kOtherDugPicture = 7739, kClosedPicture = 7758, kInterludePicture = 7796;
  static constexpr int kBuyLook = 796, kChargeLook = 797, kRandomLook = 798;
  static constexpr int kNoticeX = 601, kNoticeY = 45, kNoticeWidth = 175, kNoticeHeight = 238;
  static constexpr DWORD kDimColour = 0xD0000000;
  static constexpr int kDigAction = 3;

  CHundredGridWnd();
  ~CHundredGridWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  void OnDrawTop() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  static int AreaX(int area) { return 33 + 293 * (area % 2); }
  static int AreaY(int area) { return 30 + 285 * (area / 2); }
  static int CellX(int cell) { return AreaX(cell / 25) + 52 * (cell % 5); }
  static int CellY(int cell) { return AreaY(cell / 25) + 52 * (cell % 25 / 5); }

  void DoClick(int cell);
  void DoRandomClick();
  void DoAccelBuy();
  void DoCharge();
  void UpdateGrid();
  void DrawInterlude();
  void StartInterlude();
  // A line of kind 2 of the chat store, appended to the notice board.
  void PushNotice(int kind, const char* text, DWORD colour, intptr_t flags, const int* extra, int style,
                  int tag) override;

  CCtrlButtonS* m_pCells[CHundredGridMgr::kCells] = {};
  CCtrlGoodIcon* m_pIcons[CHundredGridMgr::kCells] = {};
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pCharge = nullptr;
  CCtrlButtonS* m_pRandom = nullptr;
  CRichTextViewer* m_pNotice = nullptr;
  CTextContext* m_pNoticeDoc = nullptr;
  BYTE m_bInterlude = 0;
  DWORD m_dwInterludeStart = 0;
  SLooksRecord m_Figure;
  int m_nFigureFrame = 0;
  DWORD m_dwFigureTime = 0;

 private:
  // Steps 1 and 2 of a dig: false during the interlude or while the offer
  // window is open (which then takes the focus).
  bool MayAct();
};

class CHundredGridSubWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kWidth = 320, kHeight = 400;
  static constexpr int kSlots = CHundredGridMgr::kExchangeItems;
  enum : intptr_t { TYPE_CLOSE = 6, TYPE_GIVE_UP = 7, TYPE_QUICK_BUY = 8 };
  enum { PHASE_FAST, PHASE_AIM, PHASE_SLOW, PHASE_STOP };
  static constexpr DWORD kSpinMs = 3000, kSlowStep = 80, kFirstInterval = 40;
  static constexpr int kFramePicture = 7757, kHighlightPicture = 7740, kStopEffect = 3832;
  static constexpr int kChangeLook = 799, kReceiveLook = 800;

  CHundredGridSubWnd();
  ~CHundredGridSubWnd() override;
  void OnCreate() override;
  void OnDrawTop() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  static int SlotX(int slot);
  static int SlotY(int slot);
  // Deals the exchange items 0..15 to the 16 slots from the random source;
  // the target is the slot that shows item 0.
  static void DealSlots(int map[kSlots], int& target);

  void DoReceive();
  void DoChange();
  void DoAccelBuy();
  void DrawRoulette();
  void EndRoulette();

  CCtrlGoodIcon* m_pOffer = nullptr;
  CCtrlGoodIcon* m_pWheel[kSlots] = {};
  CCtrlButtonS* m_pChange = nullptr;
  CCtrlButtonS* m_pReceive = nullptr;
  BYTE m_bGiveUp = 0;
  BYTE m_bSpinning = 0;
  int m_nPhase = PHASE_FAST;
  DWORD m_dwStart = 0;
  DWORD m_dwDuration = kSpinMs;
  DWORD m_dwSlowStep = kSlowStep;
  DWORD m_dwLastStep = 0;
  DWORD m_dwInterval = kFirstInterval;
  int m_nExtraSteps = 0;
  int m_nPosition = 0;
  int m_nTarget = 0;
  int m_nSlotMap[kSlots] = {};
  CMagicEffectPlayer m_StopEffect;

 private:
  // Moves to the next slot when more than the interval has passed.
  bool Step(DWORD now);
  void EnableButtons(BYTE enable);
};

// The open board, null when none; the board sets and clears it.
extern CHundredGridWnd* g_pHundredGridWnd;
