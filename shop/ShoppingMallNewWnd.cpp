/*
 * Runs the new item mall window as a view over the shared CTradeHelperNew model. OnCreate builds
 * the fixed controls once; the sub-type tabs and the page strip are rebuilt by Update whenever the
 * goods type or page may have changed. Msg finds the sender of a click by comparing control
 * pointers, then either changes the current page and calls Update, or submits a goods type and
 * starts the request lock. The goods of a submitted type show up once a refresh message leads to
 * Update. OnDraw paints what is not a control and also enforces and ends the request lock, so the
 * lock depends on frames being drawn.
 */
#include "shop/ShoppingMallNewWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "model/help/NewBieGuide.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "shop/NewMallGoods.h"
#include "controls/EmbedIE.h"
#include "model/shop/TradeHelperNew.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CShoppingMallNewWnd, CCtrlWindowSAuto, "CShoppingMallNewWnd", 1);

namespace {

constexpr int kNmNewMallPack = 3;
constexpr int kNmTypesX = 202, kNmTypesY = 10, kNmTypeFirstLook = 900;
constexpr int kNmSubTypesX = 210, kNmSubTypesY = 46, kNmSubTypeLook = 911;
constexpr int kNmStripX = 350, kNmStripY = 500, kNmStripStep = 20, kNmStripLook = 925;
constexpr int kNmPrevX = 300, kNmNextX = 470, kNmPageButtonsY = 497, kNmPrevLook = 938, kNmNextLook = 939;
constexpr int kNmIconShelfX = 210, kNmIconShelfDx = 182, kNmIconShelfY = 85, kNmIconShelfDy = 84, kNmIconColumns = 2;
constexpr int kNmFuncShelfX = 210, kNmFuncShelfY = 85, kNmFuncShelfDy = 59;
constexpr int kNmClothShelfX = 205, kNmClothShelfDx = 91, kNmClothShelfY = 85, kNmClothShelfDy = 137, kNmClothColumns = 4;
constexpr int kNmFeaturedX = 572, kNmFeaturedY = 104, kNmFeaturedDy = 83;
constexpr int kNmNameX = 46, kNmNameY = 237, kNmNameWidth = 124, kNmNameHeight = 12, kNmNameMax = 12;
constexpr char kNmDefaultShowName[] = "奥维克境";
constexpr int kNmTurnUpX = 31, kNmTurnDownX = 149, kNmTurnY = 179, kNmTurnUpLook = 918, kNmTurnDownLook = 917;
constexpr int kNmResetX = 95, kNmResetY = 207, kNmResetLook = 921;
constexpr int kNmActionX = 106, kNmBackdropX = 141, kNmFigureButtonsY = 12, kNmActionLook = 928, kNmBackdropLook = 929;
constexpr int kNmGridX = 22, kNmGridDx = 50, kNmGridDy = 46, kNmWardrobeY = 343, kNmCutPriceY = 505;
constexpr float kNmGridScale = 0.8f;
constexpr int kNmGridButtonsX = 160, kNmUpLook = 926, kNmDownLook = 927;
constexpr int kNmWardrobeUpY = 340, kNmWardrobeDownY = 408, kNmCutPriceUpY = 503, kNmCutPriceDownY = 571;
constexpr int kNmBarSkin = 940, kNmBarWidth = 10, kNmBarHeight = 54, kNmWardrobeBarY = 355, kNmCutPriceBarY = 518;
constexpr int kNmCloseX = 520, kNmCloseY = 560, kNmCloseLook = 919;
constexpr int kNmCouponX = 416, kNmCouponY = 560, kNmCouponLook = 914;
constexpr int kNmBlessX = 416, kNmBlessY = 527, kNmBlessLook = 930;
constexpr int kNmHelpX = 520, kNmHelpY = 527, kNmHelpLook = 931;
constexpr int kNmChargeX = 585, kNmChargeY = 527, kNmChargeLook = 932;
constexpr int kNmGuideStep = 47, kNmCloseGuideStep = 36;
constexpr int kNmShelfBackX = 202, kNmShelfBackY = 38, kNmShelfBackPicture = 8000;
constexpr int kNmBackdropPicture = 8150, kNmBackdropPicX = 16, kNmBackdropPicY = 38;
constexpr int kNmFigureDx = -30, kNmFigureDy = 30;
constexpr int kNmTextRight = 167, kNmPlayerNameY = 263, kNmTitleY = 283;
constexpr int kNmMoneyRight = 389, kNmGoldY = 530, kNmSecondY = 553;
constexpr int kNmCommendX = 691, kNmCommendY[] = {44, 225, 410};
constexpr int kNmCommendPicture = 8100;
constexpr int kNmCommendNameDx = 3, kNmCommendNameDy = 143, kNmCommendNumberDy = 161;
constexpr int kNmCommendFigureDx = -80, kNmCommendFigureDy = -40;
constexpr DWORD kNmWhite = 0xFFFFFFFF, kNmBlack = 0xFF000000, kNmYellow = 0xFFFFFF00;
constexpr int kNmHelpOpen = 1, kNmHelpText = 3, kNmHelpTextKind = 5;
constexpr char kNmHelpFile[] = "help/shop.txt";

// With the window's own code, this message type makes Msg call Update, so it must be sent after
// the model holds its new goods.
constexpr intptr_t kNmRefreshType = 9;

// The result is dereferenced unchecked, so Self() must return an object whenever this window is
// created, drawn, messaged or destroyed.
CTradeHelperNew& NewMall() { return *CTradeHelperNew::Self(); }

// The null test matters because a message may carry 0 as data, which would otherwise match a
// control that has not been created yet, such as the page strip before the first Update.
bool NewMallFrom(const CControl* control, intptr_t data) {
  return control && data == reinterpret_cast<intptr_t>(control);
}

// Visibility and the enabled state change together, so a shelf that is off the page is disabled as
// well as hidden.
void ShowNewMallControl(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

// Serves all three shelf classes, which share the same Create signature. A new shelf starts
// hidden, and Update shows just those the current style and page need.
template <class Shelf>
Shelf* MakeShelf(CControlContainer& wnd, int x, int y) {
  auto* shelf = new Shelf;
  wnd.AddControl(shelf, -1);
  shelf->Create(&wnd, x, y);
  ShowNewMallControl(shelf, false);
  return shelf;
}

// The slot given here is only the starting one: ShowGridRow later overwrites m_nSlot as the grid
// scrolls, while pack and kind stay as set.
CCtrlGoodIcon* MakeGridSlot(CControlContainer& wnd, int x, int y, int pack, int slot, int kind) {
  auto* icon = new CCtrlGoodIcon;
  wnd.AddControl(icon, -1);
  icon->Create(&wnd, x, y, pack, slot);
  icon->SetScale(kNmGridScale);
  icon->m_nOtherMode = kind;
  return icon;
}

CCtrlScroll* MakeGridBar(CControlContainer& wnd, int y) {
  auto* bar = new CCtrlScroll(kNmBarSkin);
  wnd.AddControl(bar, -1);
  bar->Create(&wnd, kNmGridButtonsX, y, kNmBarWidth, kNmBarHeight, kNmBarSkin);
  return bar;
}

// The rows a grid scrolls over beyond its two shown ones, as the bars are
// sized at creation.
int GridRange(int length) { return (length + 2) / 3 - 2; }

// TextOut wants a left edge, so the width that STRLEN reports is taken off the right one: a width
// of 60 against right edge 167 starts at 107.
void RightAlignedText(CControl& wnd, int right, int y, const char* text) {
  wnd.TextOut(right - STRLEN(text, 1), y, text, kNmBlack, 0, 0, 0, 1);
}

}  // namespace

// ---- a recommended outfit ---------------------------------------------------------------

void tagCommendShow::Draw(CControl& wnd, int x, int y) {
  CTradeHelperNew::tagCommendEntry entry;
  // Without an entry nothing is drawn, not even the frame picture, and the figure keeps its last
  // outfit for a later comparison.
  if (!NewMall().GetCommendEntry(m_nIndex, entry)) return;
  // Dressed again only when the looks changed: dressing starts the figure's
  // animation over, and every frame would hold it on its first picture.
  const bool same = m_bDressed && std::memcmp(m_Shown.byLooks, entry.byLooks, sizeof entry.byLooks) == 0 &&
                    std::memcmp(m_Shown.byOptions, entry.byOptions, sizeof entry.byOptions) == 0;
  if (!same) {
    m_Figure.SetLooks(entry.byLooks, entry.byOptions[0], entry.byOptions[1], entry.byOptions[2],
                      CShowPlayer::kFacingViewer, 0, 0);
    // Must follow every dressing: m_Shown is what the next frame compares against, and a stale
    // copy would dress the figure again on each draw.
    m_Shown = entry;
    m_bDressed = true;
  }
  // The caller passes screen coordinates. Pictures and text go through the window and need them
  // relative to its origin, while the figure is drawn with the screen values. With the window at
  // 100 and x at 791, the frame goes to 691 and the figure to 711.
  const int lx = x - wnd.m_nScreenX, ly = y - wnd.m_nScreenY;
  wnd.DrawTexById(lx, ly, kNmCommendPicture, kNmNewMallPack, kNmWhite);
  // Name and number come from the entry just fetched, not from m_Shown, so a change in them alone
  // appears at once without dressing the figure again.
  wnd.TextOut(lx + kNmCommendNameDx, ly + kNmCommendNameDy, entry.szName, kNmYellow, 0, 0, 0, 1);
  wnd.TextOut(lx + kNmCommendNameDx, ly + kNmCommendNumberDy, std::to_string(entry.dwNumber).c_str(), kNmYellow, 0, 0,
              0, 1);
  m_Figure.Draw(x + kNmCommendFigureDx, y + kNmCommendFigureDy);
}

// ---- the window -------------------------------------------------------------------------

CShoppingMallNewWnd::~CShoppingMallNewWnd() {
  // Counterpart of the end of OnCreate: the model is cleared along with the window, and the guide
  // is told 0 for this window where OnCreate told it 1.
  GuardedCall("CShoppingMallNewWnd::~CShoppingMallNewWnd", __LINE__, [] {
    NewMall().Clear();
    g_NewBieGuide.CheckWndStep(AUTO_SHOPPING_MALL_NEW, 0);
  });
}

void CShoppingMallNewWnd::OnCreate() {
  GUARD("CShoppingMallNewWnd::OnCreate");
  // Applies only when the window has no size of its own yet; every control below is placed for a
  // panel of this layout.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  CTradeHelperNew& mall = NewMall();
  m_pTypes = new CCtrlRadioGroup;
  AddControl(m_pTypes, -1);
  m_pTypes->m_bFitToButton = 1;  // packed side by side
  m_pTypes->Create(this, kNmTypesX, kNmTypesY, kNmTypeFirstLook, kTypes, 0, 0, 0);
  for (int i = 0; i < kIconShelves; i++) {
    // Shelves fill row by row in two columns. Shelf 5 is column 1, row 2, so it lies at x 210 +
    // 182 = 392 and y 85 + 2 * 84 = 253.
    m_pIconShelves[i] = MakeShelf<CCtrlGoodIconShelf>(*this, kNmIconShelfX + kNmIconShelfDx * (i % kNmIconColumns),
                                                      kNmIconShelfY + kNmIconShelfDy * (i / kNmIconColumns));
  }
  for (int i = 0; i < kFuncShelves; i++) {
    m_pFuncShelves[i] = MakeShelf<CCtrlGoodFuncShelf>(*this, kNmFuncShelfX, kNmFuncShelfY + kNmFuncShelfDy * i);
  }
  for (int i = 0; i < kClothShelves; i++) {
    // Same scheme with four columns: shelf 7 is column 3, row 1, at x 205 + 3 * 91 = 478 and y 85
    // + 137 = 222. The three shelf sets overlap, which works because Update shows one style at a
    // time.
    m_pClothShelves[i] = MakeShelf<CCtrlGoodClothShelf>(*this, kNmClothShelfX + kNmClothShelfDx * (i % kNmClothColumns),
                                                        kNmClothShelfY + kNmClothShelfDy * (i / kNmClothColumns));
  }
  for (int i = 0; i < kFeatured; i++) {
    m_pFeatured[i] = new CCtrlHotItemNew;
    AddControl(m_pFeatured[i], -1);
    m_pFeatured[i]->Create(this, kNmFeaturedX, kNmFeaturedY + kNmFeaturedDy * i);
    m_pFeatured[i]->SetSlot(i);
  }
  for (int i = 0; i < kGridSlots; i++) {
    // Slot 4 is column 1, row 1: x is 22 + 50 = 72 and dy is 46, which puts it at y 389 in the
    // wardrobe and y 551 in the cut-price grid.
    const int x = kNmGridX + kNmGridDx * (i % kGridColumns), dy = kNmGridDy * (i / kGridColumns);
    m_pWardrobe[i] = MakeGridSlot(*this, x, kNmWardrobeY + dy, CTradeHelperNew::kWardrobePack, i, CCtrlGoodIcon::kWardrobeSlotKind);
  }
  for (int i = 0; i < kGridSlots; i++) {
    const int x = kNmGridX + kNmGridDx * (i % kGridColumns), dy = kNmGridDy * (i / kGridColumns);
    m_pCutPrice[i] = MakeGridSlot(*this, x, kNmCutPriceY + dy, CTradeHelperNew::kCutPricePack, i, CCtrlGoodIcon::kCutPriceSlotKind);
  }
  CreateButton(kNmPrevX, kNmPageButtonsY, &m_pPrevPage, kNmPrevLook, 1, 1, nullptr);
  CreateButton(kNmNextX, kNmPageButtonsY, &m_pNextPage, kNmNextLook, 1, 1, nullptr);
  CreateButton(kNmTurnUpX, kNmTurnY, &m_pTurnUp, kNmTurnUpLook, 1, 1, nullptr);
  CreateButton(kNmTurnDownX, kNmTurnY, &m_pTurnDown, kNmTurnDownLook, 1, 1, nullptr);
  CreateButton(kNmResetX, kNmResetY, &m_pResetFigure, kNmResetLook, 1, 1, nullptr);
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 1, -1, kNmBlack, CS_NOBACK, kNmNameX, kNmNameY, kNmNameWidth, kNmNameHeight);
  m_pName->SetMaxLength(kNmNameMax);
  m_pName->SetText(kNmDefaultShowName);
  // The previewer is given the default name directly; later edits reach it through CN_EDIT_CHANGE
  // in Msg.
  mall.m_GoodsPreviewer.SetShowName(kNmDefaultShowName);
  CreateButton(kNmGridButtonsX, kNmWardrobeUpY, &m_pWardrobeUp, kNmUpLook, 1, 1, nullptr);
  CreateButton(kNmGridButtonsX, kNmWardrobeDownY, &m_pWardrobeDown, kNmDownLook, 1, 1, nullptr);
  CreateButton(kNmGridButtonsX, kNmCutPriceUpY, &m_pCutPriceUp, kNmUpLook, 1, 1, nullptr);
  CreateButton(kNmGridButtonsX, kNmCutPriceDownY, &m_pCutPriceDown, kNmDownLook, 1, 1, nullptr);
  // The outfits are not controls. OnDraw paints them, and this index is what ties each one to its
  // recommended entry.
  for (int i = 0; i < kCommends; i++) m_Commends[i].SetIndex(i);
  CreateButton(kNmActionX, kNmFigureButtonsY, &m_pAction, kNmActionLook, 1, 1, nullptr);
  CreateButton(kNmBackdropX, kNmFigureButtonsY, &m_pBackdrop, kNmBackdropLook, 1, 1, nullptr);
  CreateButton(kNmCloseX, kNmCloseY, &m_pClose, kNmCloseLook, 1, 1, nullptr);
  CreateButton(kNmCouponX, kNmCouponY, &m_pCoupon, kNmCouponLook, 1, 1, nullptr);
  CreateButton(kNmHelpX, kNmHelpY, &m_pHelp, kNmHelpLook, 1, 1, nullptr);
  CreateButton(kNmBlessX, kNmBlessY, &m_pBlessTime, kNmBlessLook, 1, 1, nullptr);
  CreateButton(kNmChargeX, kNmChargeY, &m_pCharge, kNmChargeLook, 1, 1, nullptr);
  m_pCutPriceBar = MakeGridBar(*this, kNmCutPriceBarY);
  // The range is the last row the grid can start at: ten goods make four rows, and with two shown
  // the range is 2, the same limit that ScrollGrid reaches.
  m_pCutPriceBar->SetRange(GridRange(static_cast<int>(mall.m_CutPrice.size())));
  m_pCutPriceBar->SetPos(m_nCutPriceRow);
  m_pWardrobeBar = MakeGridBar(*this, kNmWardrobeBarY);
  m_pWardrobeBar->SetRange(GridRange(static_cast<int>(mall.m_Wardrobe.size())));
  m_pWardrobeBar->SetPos(m_nWardrobeRow);
  g_NewBieGuide.CheckWndStep(AUTO_SHOPPING_MALL_NEW, 1);
  m_pTypes->m_nNewbieMaskStep = kNmGuideStep;
  for (CControl* control : {static_cast<CControl*>(m_pCoupon), static_cast<CControl*>(m_pBlessTime),
                            static_cast<CControl*>(m_pHelp), static_cast<CControl*>(m_pCharge)}) {
    if (control) control->m_nNewbieMaskStep = kNmGuideStep;
  }
  for (CCtrlGoodIcon* slot : m_pCutPrice) slot->m_nNewbieMaskStep = kNmGuideStep;
  // Unlike the controls above, the close button is both the aim and the mask of its guide step,
  // and that step is a different one.
  if (m_pClose) {
    m_pClose->m_nNewbieAimStep = kNmCloseGuideStep;
    m_pClose->m_nNewbieMaskStep = kNmCloseGuideStep;
  }
}

// Posts a close request and destroys nothing here, because a click on the close button arrives
// while Msg is still running on this object.
void CShoppingMallNewWnd::OnClickCloseButton() { PostWnd(AUTO_SHOPPING_MALL_NEW, AUTO_TYPE_CLOSE, 0); }

void CShoppingMallNewWnd::HideShelves() {
  for (CControl* shelf : m_pIconShelves) ShowNewMallControl(shelf, false);
  for (CControl* shelf : m_pFuncShelves) ShowNewMallControl(shelf, false);
  for (CControl* shelf : m_pClothShelves) ShowNewMallControl(shelf, false);
}

// Brings tabs, strip and shelves in line with the model. It runs on a refresh message and after
// each page change, and it replaces m_pSubTypes and m_pPages, so no pointer to either may be kept
// across a call.
void CShoppingMallNewWnd::Update() {
  GUARD("CShoppingMallNewWnd::Update");
  CTradeHelperNew& mall = NewMall();
  const int type = mall.m_nShownType;
  // Types count from 1 and tabs from 0, so type 3 lights tab 2. A type below 1 leaves the tab as
  // it was.
  if (m_pTypes && type >= 1) m_pTypes->SetState(type - 1);
  // The number of sub-types depends on the type, so the group is replaced rather than relabelled.
  RemoveControl(&m_pSubTypes);
  m_pSubTypes = new CCtrlRadioGroup;
  AddControl(m_pSubTypes, -1);
  m_pSubTypes->m_bFitToButton = 1;
  const int count = mall.TypeCount(type);
  m_pSubTypes->Create(this, kNmSubTypesX, kNmSubTypesY, kNmSubTypeLook, count, mall.m_nShownIndex, 0, 1);
  for (int i = 0; i < count; i++) {
    if (const CTradeHelper::tagTypeEntry* entry = mall.GetTypeEntry(type, i)) m_pSubTypes->SetRadioText(entry->szName, i);
  }
  // Has to be set on each new group, since the guide step given to the previous one went with it.
  m_pSubTypes->m_nNewbieMaskStep = kNmGuideStep;
  // Must run before the first goods index is worked out below, because it may move m_nCurPage to
  // the focus page.
  PageManager();
  // Clears the shelves of the previous style and page; the loop below only ever turns shelves on.
  HideShelves();
  const int perPage = mall.m_nPageGoods;
  // On page 2 with ten goods a page, first is 20 and shelf 3 shows goods index 23.
  const int first = mall.m_nCurPage * perPage;
  for (int i = 0; i < perPage; i++) {
    switch (mall.m_nShelfStyle) {
      case CTradeHelperNew::STYLE_ICON:
        // The page size comes from the model, so each style checks it against its own number of
        // shelves before indexing the array.
        if (i < kIconShelves) {
          m_pIconShelves[i]->SetIndex(first + i);
          ShowNewMallControl(m_pIconShelves[i], true);
        }
        break;
      case CTradeHelperNew::STYLE_FUNC:
        if (i < kFuncShelves) {
          m_pFuncShelves[i]->SetIndex(first + i);
          ShowNewMallControl(m_pFuncShelves[i], true);
        }
        break;
      case CTradeHelperNew::STYLE_CLOTH:
        if (i < kClothShelves) {
          m_pClothShelves[i]->SetIndex(first + i);
          ShowNewMallControl(m_pClothShelves[i], true);
        }
        break;
      default: break;
    }
  }
}

void CShoppingMallNewWnd::PageManager() {
  GUARD("CShoppingMallNewWnd::PageManager");
  CTradeHelperNew& mall = NewMall();
  // A focus page is a one-time jump: it is set back to -1 so that the next Update does not return
  // to it. Focus page 8 makes the strip start at 8 - 8 % 6 = 6.
  if (mall.m_nFocusPage > 0) {
    mall.m_nCurPage = mall.m_nFocusPage;
    m_nFirstPage = mall.m_nCurPage - mall.m_nCurPage % kStripPages;
    mall.m_nFocusPage = -1;
  }
  // With 14 pages and the strip starting at 12, two buttons are made, labelled 13 and 14. The
  // clamp gives none when the strip starts at or past the page count.
  const int count = std::clamp(mall.m_nPageCount - m_nFirstPage, 0, kStripPages);
  RemoveControl(&m_pPages);
  m_pPages = new CCtrlRadioGroup;
  AddControl(m_pPages, -1);
  // The remainder is the right button only while m_nFirstPage is a multiple of six that covers the
  // current page; whoever changes the page must keep that true.
  m_pPages->Create(this, kNmStripX, kNmStripY, kNmStripLook, count, mall.m_nCurPage % kStripPages, kNmStripStep, 1);
  for (int i = 0; i < count; i++) m_pPages->SetRadioText(std::to_string(m_nFirstPage + i + 1).c_str(), i);
}

// The row is held by reference, so scrolling through the returned value changes the window's own
// offset. The length is a snapshot, so fetch a new SGrid for each action.
CShoppingMallNewWnd::SGrid CShoppingMallNewWnd::Wardrobe() {
  return {m_pWardrobe, m_pWardrobeBar, m_nWardrobeRow, static_cast<int>(NewMall().m_Wardrobe.size())};
}

CShoppingMallNewWnd::SGrid CShoppingMallNewWnd::CutPrice() {
  return {m_pCutPrice, m_pCutPriceBar, m_nCutPriceRow, static_cast<int>(NewMall().m_CutPrice.size())};
}

// Redirects the six fixed icons to other slots of their pack instead of moving them: at row 2 they
// stand for slots 6 to 11.
void CShoppingMallNewWnd::ShowGridRow(const SGrid& grid) {
  for (int i = 0; i < kGridSlots; i++) {
    if (grid.slots[i]) grid.slots[i]->m_nSlot = grid.row * kGridColumns + i;
  }
}

// Moves one row at most and stops at both ends. Ten goods make four rows, so stepping down works
// from rows 0 and 1 and stops at row 2. Although the grid is const, its row can be written through
// the reference.
void CShoppingMallNewWnd::ScrollGrid(const SGrid& grid, int step) {
  if (step < 0 && grid.row > 0) grid.row--;
  const int rows = (grid.length + kGridColumns - 1) / kGridColumns;
  if (step > 0 && rows > grid.row + kGridRows) grid.row++;
  // The buttons move the row without the bar's knowledge, so the bar is set to match. A drag of
  // the bar goes the other way, in Msg.
  if (grid.bar) grid.bar->SetPos(grid.row);
  ShowGridRow(grid);
}

// Only records the time; the tabs are actually disabled by OnDraw on the next frame.
void CShoppingMallNewWnd::LockRequests() {
  NewMall().m_dwRequestTick = std::max<DWORD>(GetTickCount(), 1);  // 0 means none pending
}

// Returns true when the click was one of the figure's buttons, which ends the handling in Msg.
bool CShoppingMallNewWnd::ClickTurnOrFigure(intptr_t data) {
  CTradeHelperNew& mall = NewMall();
  if (NewMallFrom(m_pTurnUp, data) || NewMallFrom(m_pTurnDown, data)) {
    m_nFacing += NewMallFrom(m_pTurnUp, data) ? 1 : -1;
    // Facings form a ring of eight: up from 7 gives 0, and down from 0 gives 7.
    if (m_nFacing > kFacings - 1) m_nFacing = 0;
    if (m_nFacing < 0) m_nFacing = kFacings - 1;
    mall.m_GoodsPreviewer.m_Figure.m_nDir = m_nFacing;
    return true;
  }
  if (NewMallFrom(m_pResetFigure, data)) {
    // Resets the previewer's looks only; the window's facing, action and backdrop counters keep
    // their values.
    mall.m_GoodsPreviewer.InitLooks(0);
    return true;
  }
  if (NewMallFrom(m_pAction, data)) {
    m_nAction = (m_nAction + 1) % kActions;
    mall.m_GoodsPreviewer.m_Figure.m_nAction = m_nAction;
    return true;
  }
  if (NewMallFrom(m_pBackdrop, data)) {
    // OnDraw adds this number to the first backdrop picture, so the five values 0 to 4 choose
    // pictures 8150 to 8154.
    m_nBackdrop = (m_nBackdrop + 1) % kBackdrops;
    return true;
  }
  return false;
}

bool CShoppingMallNewWnd::ClickButtons(intptr_t data) {
  if (NewMallFrom(m_pClose, data)) {
    OnClickCloseButton();
    return true;
  }
  if (NewMallFrom(m_pCoupon, data)) {
    if (g_pGameControl) g_pGameControl->SEND_DianQuan_Confirm();
    return true;
  }
  if (NewMallFrom(m_pBlessTime, data)) {
    PostWnd(AUTO_BLESS_TIME, AUTO_TYPE_OPEN, 0);
    return true;
  }
  if (NewMallFrom(m_pHelp, data)) {
    PostWnd(WND_HELP, kNmHelpOpen, 0);
    // The posted message carries only a number, so the file name travels in the shared text buffer
    // and has to be there before the text request is posted.
    if (g_pShareText && g_nShareTextSize > 0) BoundedGbkCopy(g_pShareText, g_nShareTextSize, kNmHelpFile);
    PostWnd(WND_HELP, kNmHelpText, kNmHelpTextKind);
    return true;
  }
  if (NewMallFrom(m_pCharge, data)) {
    CEmbedIE::GetInstance()->SendGUIDRequest(CEmbedIE::TAG_CHARGE);
    return true;
  }
  return false;
}

bool CShoppingMallNewWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CShoppingMallNewWnd::Msg");
  CTradeHelperNew& mall = NewMall();
  if (code == AUTO_SHOPPING_MALL_NEW && type == kNmRefreshType) {
    Update();
    return true;
  }
  if (code == CN_SCROLL) {
    for (const SGrid& grid : {Wardrobe(), CutPrice()}) {
      // A null bar fails the first test, so the second never dereferences it. Messages from a
      // disabled bar go on to the base class.
      if (!NewMallFrom(grid.bar, data) || !grid.bar->m_bEnabled) continue;
      // Here the bar leads: its position is copied into the window's row, and the icons then
      // follow.
      grid.row = grid.bar->GetPos();
      ShowGridRow(grid);
      return true;
    }
    return CCtrlWindowSAuto::Msg(code, type, data);
  }
  if (code == CN_EDIT_CHANGE && NewMallFrom(m_pName, data)) {
    mall.m_GoodsPreviewer.SetShowName(m_pName->GetText());
    return true;
  }
  if (code != CN_CLICK) return CCtrlWindowSAuto::Msg(code, type, data);
  if (NewMallFrom(m_pTypes, data) || NewMallFrom(m_pSubTypes, data)) {
    // The new type's goods start from the first page, so the strip must not keep the offset of the
    // old list.
    m_nFirstPage = 0;
    if (m_pTypes && m_pSubTypes) {
      const bool typeTab = NewMallFrom(m_pTypes, data);
      // A type tab always asks for its first sub-type, while a sub-type tab asks for its own index
      // under the selected type. Tab 2 is sent as type 3.
      CTradeHelperNew::SubmitType(m_pTypes->m_nSelected + 1, typeTab ? 0 : m_pSubTypes->m_nSelected, false);
    }
    LockRequests();
    return true;
  }
  if (NewMallFrom(m_pPrevPage, data)) {
    // At either end of the pages the click is consumed without redrawing anything.
    if (mall.m_nCurPage <= 0) return true;
    mall.m_nCurPage--;
    // Stepping back from the strip's first button turns the whole strip: from page 6 with the
    // strip at 6, the page becomes 5 and the strip 0, so its last button is selected. This has to
    // happen before Update rebuilds the strip.
    if (m_pPages && m_pPages->m_nSelected == 0) m_nFirstPage -= kStripPages;
    Update();
    return true;
  }
  if (NewMallFrom(m_pNextPage, data)) {
    if (mall.m_nCurPage + 1 >= mall.m_nPageCount) return true;
    mall.m_nCurPage++;
    // The mirror case: from page 5, the last button of the first strip, the page becomes 6 and the
    // strip starts at 6.
    if (m_pPages && m_pPages->m_nSelected == kStripPages - 1) m_nFirstPage += kStripPages;
    Update();
    return true;
  }
  if (NewMallFrom(m_pPages, data)) {
    // The selection has to be read before Update, which removes this very strip and creates
    // another.
    mall.m_nCurPage = m_nFirstPage + m_pPages->m_nSelected;
    Update();
    return true;
  }
  if (ClickTurnOrFigure(data) || ClickButtons(data)) return true;
  if (NewMallFrom(m_pWardrobeUp, data) || NewMallFrom(m_pWardrobeDown, data)) {
    ScrollGrid(Wardrobe(), NewMallFrom(m_pWardrobeUp, data) ? -1 : 1);
    return true;
  }
  if (NewMallFrom(m_pCutPriceUp, data) || NewMallFrom(m_pCutPriceDown, data)) {
    ScrollGrid(CutPrice(), NewMallFrom(m_pCutPriceUp, data) ? -1 : 1);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CShoppingMallNewWnd::OnDraw() {
  GUARD("CShoppingMallNewWnd::OnDraw");
  CTradeHelperNew& mall = NewMall();
  // Runs on every frame of a pending request, so a sub-type group that Update creates during the
  // lock is disabled too.
  if (mall.m_dwRequestTick) {
    // Unsigned subtraction keeps the elapsed time right when the tick counter wraps: from
    // 0xFFFFFFF0 to 0x3F8 it is 1032 ms, which ends the lock.
    const bool on = GetTickCount() - mall.m_dwRequestTick > kRequestLock;
    // Zero ends the pending state, and the same pass still enables the controls below; later
    // frames skip the block.
    if (on) mall.m_dwRequestTick = 0;
    const BYTE enable = on ? 1 : 0;
    if (m_pTypes) m_pTypes->SetEnable(enable);
    if (mall.m_nShownType != kUnusedType) {
      if (m_pSubTypes) m_pSubTypes->SetEnable(enable);
      for (CControl* hot : m_pFeatured) {
        if (hot) hot->SetEnable(enable);
      }
    }
  }
  DrawTexById(kNmShelfBackX, kNmShelfBackY, kNmShelfBackPicture, kNmNewMallPack, GetColor());
  // Drawn before the previewer's figure, which has to stand in front of the backdrop.
  DrawTexById(kNmBackdropPicX, kNmBackdropPicY, kNmBackdropPicture + m_nBackdrop, kNmNewMallPack, kNmWhite);
  mall.m_GoodsPreviewer.DrawMe(m_nScreenX + kNmFigureDx, m_nScreenY + kNmFigureDy);
  if (g_pGameData) RightAlignedText(*this, kNmTextRight, kNmPlayerNameY, g_pGameData->GetCharName());
  if (g_pCharacter) {
    BYTE colour = 0;
    const char* title = g_pCharacter->m_SelfHelper.CompTitle(0, 0, &colour);
    RightAlignedText(*this, kNmTextRight, kNmTitleY, title ? title : "");
    const std::string gold = FormatThousands(static_cast<uint32_t>(g_pCharacter->GetCurrencyAmount(0)));
    const std::string second = FormatThousands(static_cast<uint16_t>(g_pCharacter->GetCurrencyAmount(2)));
    RightAlignedText(*this, kNmMoneyRight, kNmGoldY, gold.c_str());
    RightAlignedText(*this, kNmMoneyRight, kNmSecondY, second.c_str());
  }
  // Screen positions are passed because tagCommendShow::Draw subtracts the window origin itself
  // where it needs to.
  for (int i = 0; i < kCommends; i++) m_Commends[i].Draw(*this, m_nScreenX + kNmCommendX, m_nScreenY + kNmCommendY[i]);
}
