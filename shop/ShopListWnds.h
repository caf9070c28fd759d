// The player-shop and point-shop windows around the shop list: the
// registration form (843, 927), the shop list (844, 928), the bill of a day
// (845, 929) and the sale-price confirmation (848). The point-shop window of
// each pair is the player-shop one with the point requests and one category.
#pragma once

#include "gui/CtrlWindowS.h"
#include "model/shop/ShopData.h"

class CCtrlButtonS;
class CCtrlEdit;
class CChoiceEdit;
class CSymboledEdit;


// Whether a window serves player shops or point-coupon shops.
enum class EShopKind { kPlayer, kPoint };

class CShopCreateWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 115)

 public:
  static constexpr int kNameLimit = 17;
  ~CShopCreateWndQ() override;
  void OnCreate() override;
  // The name field's edit takes the window's focus.
  void OnSetFocus() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  // Fills the category choice and opens it under the category edit.
  void CallDropSel();
  // The creation request: the category byte and the name.
  void OnOk();

  // The name field, with the special-character button beside it.
  CSymboledEdit* m_pName = nullptr;
  CCtrlButtonS* m_pCheck = nullptr;
  CChoiceEdit* m_pCategory = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;

 protected:
  EShopKind m_eKind = EShopKind::kPlayer;
};

class CPointShopCreateWndQ : public CShopCreateWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 458)

 public:
  CPointShopCreateWndQ() { m_eKind = EShopKind::kPoint; }
  ~CPointShopCreateWndQ() override;
  void OnDraw() override;
  void OnClickCloseButton() override;
};

class CShopListWndQ : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 116)

 public:
  static constexpr int kListX = 36, kListY = 121, kListWidth = 228, kRowHeight = 21;
  ~CShopListWndQ() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  void OnClickCloseButton() override;
  // Visits the selected shop: open ones to buy from, offered ones to buy.
  void QueryShop();
  void CallDropSel();

  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  CCtrlButtonS* m_pEnter = nullptr;
  CChoiceEdit* m_pCategory = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;
  int selected = 0;
  DWORD selectTime = 0;

 protected:
  const CShopMgr::CShopListWrapper* List() const;
  void AskPage(BYTE kind, int page);
  EShopKind m_eKind = EShopKind::kPlayer;
  UINT m_nCode = 844;
};

class CPointShopListWndQ : public CShopListWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 462)

 public:
  CPointShopListWndQ() {
    m_eKind = EShopKind::kPoint;
    m_nCode = 928;
  }
  ~CPointShopListWndQ() override;
  void OnDraw() override;
  void OnClickCloseButton() override;
};

class CShopBillWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 120)

 public:
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  // Offers today and the four days before it.
  void CallBillDate();

  CChoiceEdit* m_pDate = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;

 protected:
  EShopKind m_eKind = EShopKind::kPlayer;
  UINT m_nCode = 845;
};

class CPointShopBillWnd : public CShopBillWnd {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 459)

 public:
  CPointShopBillWnd() {
    m_eKind = EShopKind::kPoint;
    m_nCode = 929;
  }
  void OnClickCloseButton() override;
};

class CShopSaleCFMWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 121)

 public:
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  CCtrlEdit* m_pPrice = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
};
