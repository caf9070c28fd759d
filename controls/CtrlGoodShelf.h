// The item mall's goods controls. CCtrlGoodShelf: one shelf of a goods page,
// a panel with an item slot and the buttons that act on it; the page tells
// each shelf which entry of its list it shows. The wardrobe's shelves reuse
// the panel with controls of their own; the mall's shelf (CreateMallShelf)
// shows shelf slot `index` of pack 18 with its buy, gift and preview buttons.
// CCtrlHotItem: a featured good (pack 27) that asks for its sub-type's shelf
// when clicked. CCtrlPushcart: a basket entry (pack 13) with its take-out
// button.
#pragma once

#include <string>

#include "gui/CtrlWindow.h"

class CCtrlButtonS;
class CCtrlGoodIcon;
struct tagGood;

// The price line of mall goods by money kind ("1,200 金币"); empty for a
// kind that has no name.
std::string MallPriceText(const tagGood& goods);
class CTradeHelper;
// How many of the goods the player can pay for beside what the basket of
// `model` already costs in the goods' money kind, never more than the shelf
// holds; a price of 0 sets no limit.
int MallAffordableCount(const tagGood& goods, const CTradeHelper* model);

class CCtrlGoodShelf : public CCtrlWindow {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kBackPicture = 4301;
  static constexpr int kTypeBackBase = 4300;
  static constexpr int kBackPack = 3;
  static constexpr int kWidth = 180, kHeight = 104;
  static constexpr int kMallWidth = 174, kMallHeight = 94;

  bool CreateShelf(CControl* parent, int x, int y);
  bool CreateMallShelf(CControl* parent, int x, int y);
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The entry of the page's list the shelf shows; -1: none.
  virtual void SetIndex(int index);
  int GetIndex() const { return m_nIndex; }
  // The goods a mall shelf shows, else null.
  tagGood* Goods() const;
  // How many of the goods the player can pay for beside what the basket
  // already costs in the goods' money kind, never more than the shelf has.
  static int AffordableCount(const tagGood& goods);

  int m_nIndex = -1;
  int m_nBackPicture = kBackPicture;  // 0: none
  CCtrlGoodIcon* m_pSlot = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pGift = nullptr;
  CCtrlButtonS* m_pPreview = nullptr;

 private:
  void PutInBasket(bool gift);
};

class CCtrlHotItem : public CCtrlWindow {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 122, kHeight = 83;
  static constexpr int kFramePicture = 4310;
  bool CreateHotItem(CControl* parent, int x, int y, int slot);
  void OnDraw() override;
  bool OnLeftButtonUp(int x, int y) override;

  int m_nSlot = 0;
  CCtrlGoodIcon* m_pIcon = nullptr;
};

class CCtrlPushcart : public CCtrlWindow {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kSize = 60;
  bool CreatePushcart(CControl* parent, int x, int y, int slot);
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Update();

  CCtrlGoodIcon* m_pIcon = nullptr;
  CCtrlButtonS* m_pTakeOut = nullptr;
};
