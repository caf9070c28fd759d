// The premium-currency exchange windows: the purchase window (841) shows the
// listing of CYuanBaoMgr as a grid of 20 vouchers and buys the selected ones
// after a confirmation; the sale window (842) takes a price and a quantity
// for each of the four face values and sends the sale. Both answer the NPC
// dialogue (26769) with their request text.
#pragma once

#include <string>

#include "gui/ControlContainer.h"
#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CYuanBao;
class CYuanBaoMgr;
class CYuanBaoProtoType;

// One voucher of the listing: the face button and the price under it.
class CYuanBaoIcon : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kPriceChars = 11;
  // Centred on column x, the face button's middle at y.
  bool Create(CControl* parent, int x, int y, int index);
  using CControlContainer::Create;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  virtual CYuanBao* GetYuanBao();
  virtual void Update();
  void SetIndex(int index) { m_nIndex = index; }

  // The face picture of a face value in an exchange type.
  static int FacePicture(int type, unsigned face);

  int m_nIndex = 0;
  CCtrlButtonS* m_pFace = nullptr;
  CCtrlEdit* m_pPrice = nullptr;
  BYTE m_bReadOnly = 0;  // the purchase window's: the price in thousands
  int m_nFaceWidth = 0, m_nFaceHeight = 0;

 protected:
  // A digits-only edit of 11 characters centred in the icon at y.
  CCtrlEdit* CreateAmountEdit(int y);
  static bool IsEditNotice(UINT code);
};

// One face value of the sale window: its price and quantity are typed.
class CYuanBaoProtoIcon : public CYuanBaoIcon {
  DECLARE_TAG_CLASS()

 public:
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  CYuanBao* GetYuanBao() override;
  void Update() override;
  virtual CYuanBaoProtoType* GetYuanBaoProto();

  CCtrlEdit* m_pQuantity = nullptr;
};

class CYuanBaoBuyWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 108)

 public:
  static constexpr int kIcons = 20, kColumns = 5;

  ~CYuanBaoBuyWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  // Sets the scroll range from the listing's rows of five (four show at
  // once), then fills the icons from the scroll position's row.
  void Update();
  // The confirmation of the selected vouchers; false when nothing is asked.
  bool Confirm();
  // The ids of the selected vouchers, "%d" each, joined by zero bytes.
  static std::string BuyText(CYuanBaoMgr& mgr);

  CYuanBaoIcon* m_pIcons[kIcons] = {};
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
};

class CYuanBaoSaleWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 109)

 public:
  static constexpr int kIcons = 4;

  CYuanBaoSaleWnd();
  ~CYuanBaoSaleWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  void Update();
  // "3", then face value, price and quantity of every prototype, each after
  // a zero byte.
  static std::string SaleText(CYuanBaoMgr& mgr);

  CYuanBaoProtoIcon* m_pIcons[kIcons] = {};
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlEdit* m_pTotal = nullptr;
};
