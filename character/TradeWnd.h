// CTradeWndQ (776): the window of a trade with another player. Nine slots of
// the own offer (pack 11) and nine of the peer's (pack 12), the money offer,
// both names, the lock and confirm buttons and the 45-second time line. The
// trade messages change CTradeData and the packs; the window draws them and
// sends the player's steps.
#pragma once

#include "gui/CtrlWindowS.h"
#include "world/FigurePainter.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;

class CTradeWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 3)

 public:
  static constexpr int kOfferSlots = 9;
  static constexpr DWORD kTimeLineMs = 45000;
  static constexpr int kPanelWidth = 360, kPanelHeight = 280;

  ~CTradeWndQ() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  void OnClickCloseButton() override;

  // Offers the amount typed into the money edit (index 0).
  void OnPay(int index);
  // Draws the countdown and cancels a trade nobody finished in time; true
  // when it cancelled.
  bool DrawTimeLine();

  CCtrlButtonS* m_pLock = nullptr;
  CCtrlButtonS* m_pConfirm = nullptr;
  CCtrlButtonS* m_pMoney = nullptr;
  CCtrlEdit* m_pMoneyEdit = nullptr;
  // Set by the opening (window code 776) once the window is created: the
  // window takes its money edit's input, the offer typed into it and the
  // amounts written back into it, only while it is set.
  BYTE m_bReady = 0;
  CCtrlGoodIcon* m_pOwn[kOfferSlots] = {};
  CCtrlGoodIcon* m_pPeer[kOfferSlots] = {};
  // The two traders' figures beside the window, placed on every draw: the
  // player's left of it, the peer's (when on the map) at its right edge.
  SLooksRecord m_OwnFigure, m_PeerFigure;
  static constexpr int kOwnFigureDx = -156, kPeerFigureFromRight = 106, kFigureDy = 20;

 private:
  void ShowMoney(int32_t amount);
  void Cancel();
  void DrawFigures();
  bool m_bCancelled = false;
};
