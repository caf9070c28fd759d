// The windows of one shop that the server described (693, 695): the goods of
// another's shop to buy from (846/1, 930/1), the owner's desk (846/2, 930/2)
// and a shop offered for sale (846/3). Each shows the shop goods pack (8) in a
// grid of 15 slots under a scroll bar.
#pragma once

#include "gui/CtrlWindowS.h"
#include "shop/ShopListWnds.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlMultiEdit;
class CCtrlScroll;

class CShopViewWndBase : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 122)

 public:
  static constexpr int kSlots = 15, kColumns = 5, kGoodsPack = 8;
  // The scroll range over the goods pack: its rows of five (at least three)
  // less the three shown.
  static int ScrollRange(int capacity);
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  CCtrlGoodIcon* m_pSlots[kSlots] = {};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  CCtrlButtonS* m_pAction = nullptr;

 protected:
  // The grid at (x, y) with its scroll bar at (scrollX, scrollY).
  void CreateGrid(int x, int y, int scrollX, int scrollY);
  UINT m_nCode = 846;
};

class CShopItemWndQ : public CShopViewWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 122)

 public:
  ~CShopItemWndQ() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  // Chooses the item of a grid slot (none: nothing chosen).
  void Update(CCtrlGoodIcon* slot);
  // The most that can be bought of the chosen item: its stack, 0 for a pet.
  int ChosenAmount();

  DWORD selected = 0;
  CCtrlGoodIcon* m_pFocus = nullptr;
  CCtrlEdit* m_pQuantity = nullptr;

 protected:
  EShopKind m_eKind = EShopKind::kPlayer;
};

class CPointShopItemWndQ : public CShopItemWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 461)

 public:
  CPointShopItemWndQ() {
    m_eKind = EShopKind::kPoint;
    m_nCode = 930;
  }
  ~CPointShopItemWndQ() override;
};

class CShopSaleWndQ : public CShopViewWndBase {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 118)

 public:
  ~CShopSaleWndQ() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  // Asks first when the shop's debt is above half its assets.
  void CheckDebt();
};

class CShopOperateWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 117)

 public:
  static constexpr int kSlots = 15;
  static constexpr int kRenameFee = 100000;
  ~CShopOperateWndQ() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  // An operation result: the notice, or the state buttons.
  void Update(int kind);
  // Sends a shop operation with its body taken from the text (or data).
  void SendOperation(int operation, intptr_t data);

  CCtrlGoodIcon* m_pSlots[kSlots] = {};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  CCtrlButtonS* m_pOpen = nullptr;
  CCtrlButtonS* m_pRefresh = nullptr;
  CCtrlButtonS* m_pDeposit = nullptr;
  CCtrlButtonS* m_pWithdraw = nullptr;
  CCtrlButtonS* m_pRename = nullptr;
  CCtrlMultiEdit* m_pNotice = nullptr;
  CCtrlButtonS* m_pNoticeButton = nullptr;
  CCtrlButtonS* m_pCategory = nullptr;
  CCtrlButtonS* m_pBill = nullptr;
  CCtrlButtonS* m_pSale = nullptr;
  CCtrlButtonS* m_pHidden = nullptr;

 protected:
  EShopKind m_eKind = EShopKind::kPlayer;
};

class CPointShopOperateWndQ : public CShopOperateWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 460)

 public:
  CPointShopOperateWndQ() { m_eKind = EShopKind::kPoint; }
  ~CPointShopOperateWndQ() override;
  void OnClickCloseButton() override;
};
