// The new mall's goods controls. Three shelves show one goods of the shelf on
// display (pack 18) with a buy and a gift button, in the three shelf styles
// of CTradeHelperNew: CCtrlGoodIconShelf (an icon, two columns),
// CCtrlGoodFuncShelf (a row with the item's text) and CCtrlGoodClothShelf (a
// figure wearing the goods, CCtrlClothIcon). CCtrlHotItemNew shows a featured
// goods (pack 27) and asks for its sub-type's shelf when clicked. The controls
// hold only a slot index: every draw shows the pack as it is.
#pragma once

#include "controls/CtrlGoodIcon.h"
#include "gui/ControlContainer.h"
#include "world/Previewer.h"
#include "world/ShowPlayer.h"

class CCtrlButtonS;
class CTradeHelper;

// The badge pictures of a shelf goods' tag byte, lowest bit first (bits 0-3;
// the higher bits have none); returns how many.
int MallTagBadges(BYTE tag, int (&pictures)[4]);
// The class badge of goods (classes 28 and 29), else 0.
int MallClassBadge(const tagGood& goods);

// What the three shelves share: the goods slot, the buy and gift buttons,
// the name and price, and the way goods go into the basket.
class CNewMallShelf : public CControlContainer {
 public:
  static constexpr DWORD kStyle = 0x4001;
  static constexpr int kBuyLook = 912, kGiftLook = 913;
  static constexpr int kGiftGuideStep = 47;

  // The control at its size.
  bool Create(CControl* parent, int x, int y);
  using CControlContainer::Create;
  // Shows shelf slot `slot` of pack 18; the slot and buttons show only when
  // it holds goods.
  virtual void SetIndex(int slot);
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  // The goods of the slot, else null.
  tagGood* Goods() const;
  CCtrlGoodIcon* m_pSlot = nullptr;
  CCtrlButtonS* m_pBuy = nullptr;
  CCtrlButtonS* m_pGift = nullptr;

 protected:
  CNewMallShelf(int width, int height) : m_nShelfWidth(width), m_nShelfHeight(height) {}
  // The goods slot of pack 18 at (x, y), clicks reported to the shelf.
  void CreateSlot(CCtrlGoodIcon* slot, int x, int y, float scale);
  void CreateButtons(int buyX, int buyY, int giftX, int giftY);
  // Puts the goods into the basket, or asks how many (the cloth shelf).
  virtual void PutInBasket(tagGood& goods);
  // The background picture, and the name and price when the slot holds goods.
  void DrawGoodsTexts(int background, int nameX, int nameY, int priceX, int priceY, DWORD colour, bool price);

  int m_nShelfWidth, m_nShelfHeight;
};

class CCtrlGoodIconShelf : public CNewMallShelf {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 177, kHeight = 72;
  static constexpr int kBackPicture = 8001;
  CCtrlGoodIconShelf() : CNewMallShelf(kWidth, kHeight) {}
  void OnCreate() override;
  void OnDraw() override;
  // The class badge once more over the goods slot.
  void Draw() override;

 private:
  void DrawClassBadge();
};

class CCtrlGoodFuncShelf : public CNewMallShelf {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 357, kHeight = 56;
  static constexpr int kBackPicture = 8002;
  CCtrlGoodFuncShelf() : CNewMallShelf(kWidth, kHeight) {}
  void OnCreate() override;
  void OnDraw() override;
};

// An item slot that shows its goods worn by a small figure (0.75 of its
// size), with the goods' extra pictures and badges.
class CCtrlClothIcon : public CCtrlGoodIcon {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 79, kHeight = 86;
  static constexpr float kFigureScale = 0.75f;
  using CCtrlGoodIcon::Create;
  void OnCreate() override;
  void Draw() override;
  // Dresses the figure in the slot's goods when the looks are stale.
  void PreviewerByGood();
  void MarkStale() { m_bStale = 1; }

  CShowPlayer m_Figure;
  tagGoodLooks m_Looks;
  BYTE m_bStale = 1;
};

class CCtrlGoodClothShelf : public CNewMallShelf {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 91, kHeight = 137;
  static constexpr int kBackPicture = 8003;
  CCtrlGoodClothShelf() : CNewMallShelf(kWidth, kHeight) {}
  void OnCreate() override;
  void OnDraw() override;
  void SetIndex(int slot) override;

 protected:
  // Splittable goods not paid in the second currency ask how many, at most
  // what the player can pay for.
  void PutInBasket(tagGood& goods) override;
};

class CCtrlHotItemNew : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 94, kHeight = 75;
  static constexpr int kEffect = 3031;
  static constexpr float kEffectScale = 1.5f;

  bool Create(CControl* parent, int x, int y);
  using CControlContainer::Create;
  void OnCreate() override;
  void OnDraw() override;
  // Asks for the featured goods' type and sub-type, with the goods as the
  // focus (0 for an empty slot), and starts the window's request lock.
  bool OnLeftButtonUp(int x, int y) override;
  void SetSlot(int slot);

  int m_nSlot = 0;
  CCtrlGoodIcon* m_pIcon = nullptr;
};
