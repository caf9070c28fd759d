// The new mall's small windows. CShoppingMallTradeWnd (4432) confirms the
// basket's first goods as a purchase (mode 0) or a gift (mode 1, with the
// receiver and a message); CCutPriceTradeWnd (4433) opens instead for goods of
// the cut-price list and reopens the basket in the trade window as a purchase
// or a gift. Closing either returns the basket's goods to their packs.
// CBlessTimeWnd (4434) offers the three bless-time kinds (message 289).
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;

class CShoppingMallTradeWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)
  DECLARE_HELP_FLAG(true)

 public:
  static constexpr int kWidth = 280, kHeight = 200;
  enum EMode { MODE_PURCHASE = 0, MODE_GIFT = 1 };
  static constexpr int kGiftModeOther = 2;  // the purchase mode the second gift button sets

  void ProcessParameter(intptr_t data) override { m_nMode = data == MODE_GIFT ? MODE_GIFT : MODE_PURCHASE; }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  // Passes the receiver and the message to the model and confirms the
  // basket; false (and an alert) without a receiver.
  bool SendGift();

  int m_nMode = MODE_PURCHASE;
  CCtrlGoodIcon* m_pGoods = nullptr;
  CCtrlEdit* m_pAmount = nullptr;
  CCtrlEdit* m_pReceiver = nullptr;
  CCtrlEdit* m_pMessage = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;        // 922, purchase mode
  CCtrlButtonS* m_pGift = nullptr;       // 913, gift mode
  CCtrlButtonS* m_pGiftOther = nullptr;  // 924, gift mode
  CCtrlButtonS* m_pCancel = nullptr;     // 920
};

class CCutPriceTradeWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)
  DECLARE_HELP_FLAG(true)

 public:
  static constexpr int kWidth = 280, kHeight = 170;

  ~CCutPriceTradeWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  CCtrlGoodIcon* m_pGoods = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;     // 912
  CCtrlButtonS* m_pGift = nullptr;    // 913
  CCtrlButtonS* m_pCancel = nullptr;  // 920
};

class CBlessTimeWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 454)
  DECLARE_HELP_FLAG(true)

 public:
  static constexpr int kWidth = 224, kHeight = 214;
  static constexpr int kChoices = 3;
  static constexpr WORD kKinds[kChoices] = {1, 2, 5};

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  CCtrlButtonS* m_pClose = nullptr;
  CCtrlButtonS* m_pChoices[kChoices] = {};
};
