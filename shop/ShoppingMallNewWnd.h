// CShoppingMallNewWnd (4430): the new item mall over CTradeHelperNew. Nine
// goods-type tabs, the sub-type tabs of the type on display, a shelf in one
// of three styles (ten icon shelves, seven function shelves or twelve cloth
// shelves) with a strip of at most six page buttons, five featured goods,
// three recommended outfits, the try-on figure with its name, facing, action
// and backdrop, the wardrobe and cut-price grids, the player's name, title
// and two currency amounts, and the buttons that close the window, confirm
// point coupons (1159), open the bless-time window (4434), the mall help and
// the charge page. A goods request locks the tabs for a second.
#pragma once

#include "gui/CtrlWindowSAuto.h"
#include "model/shop/TradeHelperNew.h"
#include "world/ShowPlayer.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlGoodIcon;
class CCtrlGoodClothShelf;
class CCtrlGoodFuncShelf;
class CCtrlGoodIconShelf;
class CCtrlHotItemNew;
class CCtrlRadioGroup;
class CCtrlScroll;
class CControl;

// A recommended outfit: the figure dressed from recommended entry `index` of
// the new mall's model, its name and number under a frame picture.
struct tagCommendShow {
  CShowPlayer m_Figure;
  int m_nIndex = 0;
  CTradeHelperNew::tagCommendEntry m_Shown;  // the entry the figure was dressed from
  bool m_bDressed = false;

  void SetIndex(int index) { m_nIndex = index; }
  void Draw(CControl& wnd, int x, int y);
};

class CShoppingMallNewWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 450)

 public:
  static constexpr int kWidth = 790, kHeight = 590;  // the panel without the frame picture
  static constexpr int kTypes = 9;
  static constexpr int kIconShelves = 10, kFuncShelves = 7, kClothShelves = 12;
  static constexpr int kFeatured = 5, kGridSlots = 6, kGridColumns = 3, kGridRows = 2;
  static constexpr int kStripPages = 6;
  static constexpr int kCommends = 3;
  static constexpr int kFacings = 8, kActions = 4, kBackdrops = 5;
  static constexpr DWORD kRequestLock = 1000;  // ms the tabs stay locked after a goods request
  static constexpr int kUnusedType = 7;         // its lock leaves the sub-type tabs and featured goods alone

  ~CShoppingMallNewWnd() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  DECLARE_HELP_FLAG(true)

  // Tabs, page strip and the shelves of the shown style from the model.
  void Update();
  // The page strip: the focus page becomes current, the strip starts at a
  // multiple of six and holds at most six pages.
  void PageManager();

  int m_nFirstPage = 0;
  int m_nFacing = 4, m_nAction = 0, m_nBackdrop = 0;
  int m_nWardrobeRow = 0, m_nCutPriceRow = 0;
  tagCommendShow m_Commends[kCommends];

  CCtrlRadioGroup* m_pTypes = nullptr;
  CCtrlRadioGroup* m_pSubTypes = nullptr;
  CCtrlRadioGroup* m_pPages = nullptr;
  CCtrlButtonS* m_pPrevPage = nullptr;
  CCtrlButtonS* m_pNextPage = nullptr;
  CCtrlGoodIconShelf* m_pIconShelves[kIconShelves] = {};
  CCtrlGoodFuncShelf* m_pFuncShelves[kFuncShelves] = {};
  CCtrlGoodClothShelf* m_pClothShelves[kClothShelves] = {};
  CCtrlHotItemNew* m_pFeatured[kFeatured] = {};
  CCtrlEdit* m_pName = nullptr;
  CCtrlButtonS* m_pTurnUp = nullptr;    // facing + 1
  CCtrlButtonS* m_pTurnDown = nullptr;  // facing - 1
  CCtrlButtonS* m_pResetFigure = nullptr;
  CCtrlButtonS* m_pAction = nullptr;
  CCtrlButtonS* m_pBackdrop = nullptr;
  CCtrlGoodIcon* m_pWardrobe[kGridSlots] = {};
  CCtrlButtonS* m_pWardrobeUp = nullptr;
  CCtrlButtonS* m_pWardrobeDown = nullptr;
  CCtrlScroll* m_pWardrobeBar = nullptr;
  CCtrlGoodIcon* m_pCutPrice[kGridSlots] = {};
  CCtrlButtonS* m_pCutPriceUp = nullptr;
  CCtrlButtonS* m_pCutPriceDown = nullptr;
  CCtrlScroll* m_pCutPriceBar = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  CCtrlButtonS* m_pCoupon = nullptr;
  CCtrlButtonS* m_pBlessTime = nullptr;
  CCtrlButtonS* m_pHelp = nullptr;
  CCtrlButtonS* m_pCharge = nullptr;

 private:
  // One of the two item grids: its slots, its scroll bar, its row offset and
  // the length of its list.
  struct SGrid {
    CCtrlGoodIcon** slots;
    CCtrlScroll* bar;
    int& row;
    int length;
  };
  SGrid Wardrobe();
  SGrid CutPrice();
  static void ScrollGrid(const SGrid& grid, int step);
  static void ShowGridRow(const SGrid& grid);
  void HideShelves();
  void LockRequests();
  bool ClickTurnOrFigure(intptr_t data);
  bool ClickButtons(intptr_t data);
};
