// The linked-item sale on the trade loudspeaker ("交易喇叭"): the sale window
// (4440) composes an offer of an item from the goods buffer, a gold price
// and a message; the buy window (4441) shows someone's offer and answers it.
// Both build their property lists for the linked-sale request, which no
// server message carries: nothing leaves the client.
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlMultiEdit;
class CInputNumEdit;

class CLinkeItemSaleWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  ~CLinkeItemSaleWnd() override;
  DECLARE_HELP_FLAG(false)
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  // A release over the price row gives the price edit the focus.
  bool OnLeftButtonUp(int x, int y) override;
  void OnOk();

  std::string m_strMessage;
  CCtrlGoodIcon* m_pGoods = nullptr;
  CInputNumEdit* m_pPrice = nullptr;
  CCtrlMultiEdit* m_pMessage = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
};

class CLinkeItemBuyWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kOwnerPack = 39;

  DECLARE_HELP_FLAG(false)
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnOk();
  // How many pieces of a stack of amount at price the player's gold pays for,
  // beside what the mall basket already costs.
  static int AffordableCount(int64_t gold, int64_t basketGold, DWORD price, int amount);

  CCtrlGoodIcon* m_pGoods = nullptr;
  CCtrlEdit* m_pPrice = nullptr;
  CCtrlMultiEdit* m_pMessage = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
};
