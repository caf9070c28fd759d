// The pet job windows: the forms a pet's job skill opens (code 796). The
// sale window lays items of pack 10 out with prices and a stall name, the
// parcel window items of pack 10 with a receiver, the trade window picks from
// the offered goods (pack 18) into the purchase list (pack 13), the advert
// window takes a text; the pet pack window shows the pet's own pack (2) and
// the training window only follows the pet. OK sends the form as pet skill
// operation 5 and closes the window.
#pragma once

#include <string>

#include "character/PetMiscWnd.h"
#include "controls/ItemBasket.h"

class CControlContainer;
class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlMultiEdit;
class CCtrlScroll;
class CSymboledEdit;

// The pet load text: "%3.2f%%" of load / maximum, "----" without a maximum.
std::string PetLoadText(int load, int maximum);
// The controls the pet windows make: an item slot of a pack, a vertical
// scroll bar and a button (with a tip when given), each added to the parent.
CCtrlGoodIcon* NewPetSlot(CControlContainer* parent, int x, int y, int pack, int slot);
CCtrlScroll* NewPetScroll(CControlContainer* parent, int x, int y, int w, int h);
CCtrlButtonS* NewPetButton(CControlContainer* parent, int x, int y, int look, int states = 1, const char* tip = nullptr);

class CPetSaleWndQ : public CPetMiscWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 28)

 public:
  static constexpr int kPack = 10, kPurpose = 25, kRows = 4, kNameMax = 16;
  CPetSaleWndQ();
  ~CPetSaleWndQ() override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnInputUpdata(CInputEdit* edit) override;
  int OnOk() override;

  CCtrlGoodIcon* m_pSlots[kRows] = {};
  CInputEdit* m_pPrices[kRows] = {};
  DWORD m_dwShownSerial[kRows] = {};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlEdit* m_pName = nullptr;
  int m_nLastPos = -1;

 private:
  // Moves the items of the last stall back into pack 10 with their prices.
  void RestoreStall();
};

class CPetParcelWndQ : public CPetMiscWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 28)

 public:
  static constexpr int kPack = 10, kPurpose = 24, kSlots = 8;
  CPetParcelWndQ();
  ~CPetParcelWndQ() override;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  int OnOk() override;

  CCtrlGoodIcon* m_pSlots[kSlots] = {};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlEdit* m_pName = nullptr;
};

// Its purchase list is the basket the goods' slots ask about.
class CPetTradeWndQ : public CPetMiscWndQ, public IItemBasket {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 29)

 public:
  static constexpr int kGoodsPack = 18, kBuyPack = 13, kPurpose = 26, kSlots = 10;
  ~CPetTradeWndQ() override;
  void OnCreate() override;
  void OnDraw() override;
  int OnOk() override;
  int64_t GetBasketMoney() const override { return PurchaseCost(); }
  int GetBasketCount() const override;

  // The purchase list's cost: price x amount (1 for a pet or amount 0).
  static int64_t PurchaseCost();

  CCtrlGoodIcon* m_pGoods[kSlots] = {};
  CCtrlGoodIcon* m_pBuys[kSlots] = {};
  CCtrlScroll* m_pGoodsScroll = nullptr;
  CCtrlScroll* m_pBuyScroll = nullptr;
  CCtrlButtonS* m_pToggle = nullptr;
  int64_t m_nCost = 0;
  int m_nLoad = 0;

 private:
  void ShowRows(CCtrlGoodIcon* const* slots, CCtrlScroll* bar, int items, int& lastPos);
  int m_nGoodsPos = -1, m_nBuyPos = -1;
};

class CPetAdWndQ : public CPetMiscWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 30)

 public:
  static constexpr int kMaxText = 120;
  void OnCreate() override;
  int OnOk() override;

  CCtrlMultiEdit* m_pText = nullptr;
};

class CPetPackWndQ : public CPetMiscWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 31)

 public:
  static constexpr int kPack = 2, kSlots = 18;
  CPetPackWndQ() { m_nKind = kPackSkill; }
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The pack closes with its skill, not by its close button.
  void OnClickCloseButton() override {}

  CCtrlGoodIcon* m_pSlots[kSlots] = {};
  CCtrlButtonS* m_pHandOver = nullptr;
  int m_nTipArea = -1;
};

class CPetTrainWndQ : public CPetMiscWndQ {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 32)

 public:
  void OnCreate() override;
  int m_nTrainedSlot = -1;
};

// CPetRenameWnd (881): the pet keeper's rename box; OK answers the NPC with
// the typed name (the server checks it and takes the fee).
class CPetRenameWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 34)

 public:
  static constexpr int kWidth = 300, kHeight = 150;
  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;

  CSymboledEdit* m_pName = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
};
