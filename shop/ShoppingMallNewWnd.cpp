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
#include "help/NewBieGuide.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/StubWnd.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "shop/NewMallGoods.h"
#include "shop/EmbedIE.h"
#include "shop/TradeHelperNew.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CShoppingMallNewWnd, CCtrlWindowSAuto, "CShoppingMallNewWnd", 1);

namespace {

constexpr int kNewMallPack = 3;
constexpr int kTypesX = 202, kTypesY = 10, kTypeFirstLook = 900;
constexpr int kSubTypesX = 210, kSubTypesY = 46, kSubTypeLook = 911;
constexpr int kStripX = 350, kStripY = 500, kStripStep = 20, kStripLook = 925;
constexpr int kPrevX = 300, kNextX = 470, kPageButtonsY = 497, kPrevLook = 938, kNextLook = 939;
constexpr int kIconShelfX = 210, kIconShelfDx = 182, kIconShelfY = 85, kIconShelfDy = 84, kIconColumns = 2;
constexpr int kFuncShelfX = 210, kFuncShelfY = 85, kFuncShelfDy = 59;
constexpr int kClothShelfX = 205, kClothShelfDx = 91, kClothShelfY = 85, kClothShelfDy = 137, kClothColumns = 4;
constexpr int kFeaturedX = 572, kFeaturedY = 104, kFeaturedDy = 83;
constexpr int kNameX = 46, kNameY = 237, kNameWidth = 124, kNameHeight = 12, kNameMax = 12;
constexpr char kDefaultShowName[] = "奥维克境";
constexpr int kTurnUpX = 31, kTurnDownX = 149, kTurnY = 179, kTurnUpLook = 918, kTurnDownLook = 917;
constexpr int kResetX = 95, kResetY = 207, kResetLook = 921;
constexpr int kActionX = 106, kBackdropX = 141, kFigureButtonsY = 12, kActionLook = 928, kBackdropLook = 929;
constexpr int kGridX = 22, kGridDx = 50, kGridDy = 46, kWardrobeY = 343, kCutPriceY = 505;
constexpr float kGridScale = 0.8f;
constexpr int kGridButtonsX = 160, kUpLook = 926, kDownLook = 927;
constexpr int kWardrobeUpY = 340, kWardrobeDownY = 408, kCutPriceUpY = 503, kCutPriceDownY = 571;
constexpr int kBarSkin = 940, kBarWidth = 10, kBarHeight = 54, kWardrobeBarY = 355, kCutPriceBarY = 518;
constexpr int kCloseX = 520, kCloseY = 560, kCloseLook = 919;
constexpr int kCouponX = 416, kCouponY = 560, kCouponLook = 914;
constexpr int kBlessX = 416, kBlessY = 527, kBlessLook = 930;
constexpr int kHelpX = 520, kHelpY = 527, kHelpLook = 931;
constexpr int kChargeX = 585, kChargeY = 527, kChargeLook = 932;
constexpr int kGuideStep = 47, kCloseGuideStep = 36;
constexpr int kShelfBackX = 202, kShelfBackY = 38, kShelfBackPicture = 8000;
constexpr int kBackdropPicture = 8150, kBackdropPicX = 16, kBackdropPicY = 38;
constexpr int kFigureDx = -30, kFigureDy = 30;
constexpr int kTextRight = 167, kPlayerNameY = 263, kTitleY = 283;
constexpr int kMoneyRight = 389, kGoldY = 530, kSecondY = 553;
constexpr int kCommendX = 691, kCommendY[] = {44, 225, 410};
constexpr int kCommendPicture = 8100;
constexpr int kCommendNameDx = 3, kCommendNameDy = 143, kCommendNumberDy = 161;
constexpr int kCommendFigureDx = -80, kCommendFigureDy = -40;
constexpr DWORD kWhite = 0xFFFFFFFF, kBlack = 0xFF000000, kYellow = 0xFFFFFF00;
constexpr int kHelpOpen = 1, kHelpText = 3, kHelpTextKind = 5;
constexpr char kHelpFile[] = "help/shop.txt";
constexpr int kShelfStyleIcon = 0, kShelfStyleFunc = 1, kShelfStyleCloth = 2;

CTradeHelperNew& NewMall() { return *CTradeHelperNew::Self(); }

// A recommended entry as the server sends it: the outfit's name (16 bytes),
// a number, the figure's looks parts and its three looks options.
constexpr int kCommendNameSize = 16, kCommendNumber = 16, kCommendLooks = 20;
constexpr int kCommendOption0 = 28, kCommendOption1 = 29, kCommendOption2 = 30;
constexpr intptr_t kRefreshType = 9;

bool NewMallFrom(const CControl* control, intptr_t data) {
  return control && data == reinterpret_cast<intptr_t>(control);
}

void ShowNewMallControl(CControl* control, bool on) {
  if (!control) return;
  control->SetShow(on ? 1 : 0);
  control->SetEnable(on ? 1 : 0);
}

template <class Shelf>
Shelf* MakeShelf(CControlContainer& wnd, int x, int y) {
  auto* shelf = new Shelf;
  wnd.AddControl(shelf, -1);
  shelf->Create(&wnd, x, y);
  ShowNewMallControl(shelf, false);
  return shelf;
}

CCtrlGoodIcon* MakeGridSlot(CControlContainer& wnd, int x, int y, int pack, int slot, int kind) {
  auto* icon = new CCtrlGoodIcon;
  wnd.AddControl(icon, -1);
  icon->Create(&wnd, x, y, pack, slot);
  icon->SetScale(kGridScale);
  icon->m_nOtherMode = kind;
  return icon;
}

CCtrlScroll* MakeGridBar(CControlContainer& wnd, int y) {
  auto* bar = new CCtrlScroll(kBarSkin);
  wnd.AddControl(bar, -1);
  bar->Create(&wnd, kGridButtonsX, y, kBarWidth, kBarHeight, kBarSkin);
  return bar;
}

// The rows a grid scrolls over beyond its two shown ones, as the bars are
// sized at creation.
int GridRange(int length) { return (length + 2) / 3 - 2; }

void RightAlignedText(CControl& wnd, int right, int y, const char* text) {
  wnd.TextOut(right - STRLEN(text, 1), y, text, kBlack, 0, 0, 0, 1);
}

}  // namespace

// ---- a recommended outfit ---------------------------------------------------------------

void tagCommendShow::Draw(CControl& wnd, int x, int y) {
  const BYTE* entry = NewMall().GetCommend(m_nIndex);
  if (!entry) return;
  // Dressed again only when the entry changed: dressing starts the figure's
  // animation over, and every frame would hold it on its first picture.
  if (!m_bDressed || std::memcmp(m_byShown, entry, kEntrySize) != 0) {
    m_Figure.SetLooks(entry + kCommendLooks, entry[kCommendOption0], entry[kCommendOption1], entry[kCommendOption2],
                      CShowPlayer::kFacingViewer, 0, 0);
    std::memcpy(m_byShown, entry, kEntrySize);
    m_bDressed = true;
  }
  const int lx = x - wnd.m_nScreenX, ly = y - wnd.m_nScreenY;
  wnd.DrawTexById(lx, ly, kCommendPicture, kNewMallPack, kWhite);
  char name[kCommendNameSize + 1] = {};
  std::memcpy(name, entry, kCommendNameSize);  // ends within its 16 bytes
  CutGbkString(name, static_cast<int>(std::strlen(name)));
  wnd.TextOut(lx + kCommendNameDx, ly + kCommendNameDy, name, kYellow, 0, 0, 0, 1);
  const BYTE* n = entry + kCommendNumber;
  const uint32_t number = static_cast<uint32_t>(n[0]) | static_cast<uint32_t>(n[1]) << 8 |
                          static_cast<uint32_t>(n[2]) << 16 | static_cast<uint32_t>(n[3]) << 24;
  wnd.TextOut(lx + kCommendNameDx, ly + kCommendNumberDy, std::to_string(number).c_str(), kYellow, 0, 0, 0, 1);
  m_Figure.Draw(x + kCommendFigureDx, y + kCommendFigureDy);
}

// ---- the window -------------------------------------------------------------------------

CShoppingMallNewWnd::~CShoppingMallNewWnd() {
  GuardedCall("CShoppingMallNewWnd::~CShoppingMallNewWnd", __LINE__, [] {
    NewMall().Clear();
    g_NewBieGuide.CheckWndStep(AUTO_SHOPPING_MALL_NEW, 0);
  });
}

void CShoppingMallNewWnd::OnCreate() {
  GUARD("CShoppingMallNewWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  CTradeHelperNew& mall = NewMall();
  m_pTypes = new CCtrlRadioGroup;
  AddControl(m_pTypes, -1);
  m_pTypes->m_bFitToButton = 1;  // packed side by side
  m_pTypes->Create(this, kTypesX, kTypesY, kTypeFirstLook, kTypes, 0, 0, 0);
  for (int i = 0; i < kIconShelves; i++) {
    m_pIconShelves[i] = MakeShelf<CCtrlGoodIconShelf>(*this, kIconShelfX + kIconShelfDx * (i % kIconColumns),
                                                      kIconShelfY + kIconShelfDy * (i / kIconColumns));
  }
  for (int i = 0; i < kFuncShelves; i++) {
    m_pFuncShelves[i] = MakeShelf<CCtrlGoodFuncShelf>(*this, kFuncShelfX, kFuncShelfY + kFuncShelfDy * i);
  }
  for (int i = 0; i < kClothShelves; i++) {
    m_pClothShelves[i] = MakeShelf<CCtrlGoodClothShelf>(*this, kClothShelfX + kClothShelfDx * (i % kClothColumns),
                                                        kClothShelfY + kClothShelfDy * (i / kClothColumns));
  }
  for (int i = 0; i < kFeatured; i++) {
    m_pFeatured[i] = new CCtrlHotItemNew;
    AddControl(m_pFeatured[i], -1);
    m_pFeatured[i]->Create(this, kFeaturedX, kFeaturedY + kFeaturedDy * i);
    m_pFeatured[i]->SetSlot(i);
  }
  for (int i = 0; i < kGridSlots; i++) {
    const int x = kGridX + kGridDx * (i % kGridColumns), dy = kGridDy * (i / kGridColumns);
    m_pWardrobe[i] = MakeGridSlot(*this, x, kWardrobeY + dy, CTradeHelperNew::kWardrobePack, i, CCtrlGoodIcon::kWardrobeSlotKind);
  }
  for (int i = 0; i < kGridSlots; i++) {
    const int x = kGridX + kGridDx * (i % kGridColumns), dy = kGridDy * (i / kGridColumns);
    m_pCutPrice[i] = MakeGridSlot(*this, x, kCutPriceY + dy, CTradeHelperNew::kCutPricePack, i, CCtrlGoodIcon::kCutPriceSlotKind);
  }
  CreateButton(kPrevX, kPageButtonsY, &m_pPrevPage, kPrevLook, 1, 1, nullptr);
  CreateButton(kNextX, kPageButtonsY, &m_pNextPage, kNextLook, 1, 1, nullptr);
  CreateButton(kTurnUpX, kTurnY, &m_pTurnUp, kTurnUpLook, 1, 1, nullptr);
  CreateButton(kTurnDownX, kTurnY, &m_pTurnDown, kTurnDownLook, 1, 1, nullptr);
  CreateButton(kResetX, kResetY, &m_pResetFigure, kResetLook, 1, 1, nullptr);
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 1, -1, kBlack, CS_NOBACK, kNameX, kNameY, kNameWidth, kNameHeight);
  m_pName->SetMaxLength(kNameMax);
  m_pName->SetText(kDefaultShowName);
  mall.m_GoodsPreviewer.SetShowName(kDefaultShowName);
  CreateButton(kGridButtonsX, kWardrobeUpY, &m_pWardrobeUp, kUpLook, 1, 1, nullptr);
  CreateButton(kGridButtonsX, kWardrobeDownY, &m_pWardrobeDown, kDownLook, 1, 1, nullptr);
  CreateButton(kGridButtonsX, kCutPriceUpY, &m_pCutPriceUp, kUpLook, 1, 1, nullptr);
  CreateButton(kGridButtonsX, kCutPriceDownY, &m_pCutPriceDown, kDownLook, 1, 1, nullptr);
  for (int i = 0; i < kCommends; i++) m_Commends[i].SetIndex(i);
  CreateButton(kActionX, kFigureButtonsY, &m_pAction, kActionLook, 1, 1, nullptr);
  CreateButton(kBackdropX, kFigureButtonsY, &m_pBackdrop, kBackdropLook, 1, 1, nullptr);
  CreateButton(kCloseX, kCloseY, &m_pClose, kCloseLook, 1, 1, nullptr);
  CreateButton(kCouponX, kCouponY, &m_pCoupon, kCouponLook, 1, 1, nullptr);
  CreateButton(kHelpX, kHelpY, &m_pHelp, kHelpLook, 1, 1, nullptr);
  CreateButton(kBlessX, kBlessY, &m_pBlessTime, kBlessLook, 1, 1, nullptr);
  CreateButton(kChargeX, kChargeY, &m_pCharge, kChargeLook, 1, 1, nullptr);
  m_pCutPriceBar = MakeGridBar(*this, kCutPriceBarY);
  m_pCutPriceBar->SetRange(GridRange(static_cast<int>(mall.m_CutPrice.size())));
  m_pCutPriceBar->SetPos(m_nCutPriceRow);
  m_pWardrobeBar = MakeGridBar(*this, kWardrobeBarY);
  m_pWardrobeBar->SetRange(GridRange(static_cast<int>(mall.m_Wardrobe.size())));
  m_pWardrobeBar->SetPos(m_nWardrobeRow);
  g_NewBieGuide.CheckWndStep(AUTO_SHOPPING_MALL_NEW, 1);
  m_pTypes->m_nNewbieMaskStep = kGuideStep;
  for (CControl* control : {static_cast<CControl*>(m_pCoupon), static_cast<CControl*>(m_pBlessTime),
                            static_cast<CControl*>(m_pHelp), static_cast<CControl*>(m_pCharge)}) {
    if (control) control->m_nNewbieMaskStep = kGuideStep;
  }
  for (CCtrlGoodIcon* slot : m_pCutPrice) slot->m_nNewbieMaskStep = kGuideStep;
  if (m_pClose) {
    m_pClose->m_nNewbieAimStep = kCloseGuideStep;
    m_pClose->m_nNewbieMaskStep = kCloseGuideStep;
  }
}

void CShoppingMallNewWnd::OnClickCloseButton() { PostWnd(AUTO_SHOPPING_MALL_NEW, AUTO_TYPE_CLOSE, 0); }

void CShoppingMallNewWnd::HideShelves() {
  for (CControl* shelf : m_pIconShelves) ShowNewMallControl(shelf, false);
  for (CControl* shelf : m_pFuncShelves) ShowNewMallControl(shelf, false);
  for (CControl* shelf : m_pClothShelves) ShowNewMallControl(shelf, false);
}

void CShoppingMallNewWnd::Update() {
  GUARD("CShoppingMallNewWnd::Update");
  CTradeHelperNew& mall = NewMall();
  const int type = mall.m_nShownType;
  if (m_pTypes && type >= 1) m_pTypes->SetState(type - 1);
  RemoveControl(&m_pSubTypes);
  m_pSubTypes = new CCtrlRadioGroup;
  AddControl(m_pSubTypes, -1);
  m_pSubTypes->m_bFitToButton = 1;
  const int count = mall.TypeCount(type);
  m_pSubTypes->Create(this, kSubTypesX, kSubTypesY, kSubTypeLook, count, mall.m_nShownIndex, 0, 1);
  for (int i = 0; i < count; i++) {
    if (const CTradeHelper::tagTypeEntry* entry = mall.GetTypeEntry(type, i)) m_pSubTypes->SetRadioText(entry->szName, i);
  }
  m_pSubTypes->m_nNewbieMaskStep = kGuideStep;
  PageManager();
  HideShelves();
  const int perPage = mall.m_nPageGoods;
  const int first = mall.m_nCurPage * perPage;
  for (int i = 0; i < perPage; i++) {
    switch (mall.m_nShelfStyle) {
      case kShelfStyleIcon:
        if (i < kIconShelves) {
          m_pIconShelves[i]->SetIndex(first + i);
          ShowNewMallControl(m_pIconShelves[i], true);
        }
        break;
      case kShelfStyleFunc:
        if (i < kFuncShelves) {
          m_pFuncShelves[i]->SetIndex(first + i);
          ShowNewMallControl(m_pFuncShelves[i], true);
        }
        break;
      case kShelfStyleCloth:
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
  if (mall.m_nFocusPage > 0) {
    mall.m_nCurPage = mall.m_nFocusPage;
    m_nFirstPage = mall.m_nCurPage - mall.m_nCurPage % kStripPages;
    mall.m_nFocusPage = -1;
  }
  const int count = std::clamp(mall.m_nPageCount - m_nFirstPage, 0, kStripPages);
  RemoveControl(&m_pPages);
  m_pPages = new CCtrlRadioGroup;
  AddControl(m_pPages, -1);
  m_pPages->Create(this, kStripX, kStripY, kStripLook, count, mall.m_nCurPage % kStripPages, kStripStep, 1);
  for (int i = 0; i < count; i++) m_pPages->SetRadioText(std::to_string(m_nFirstPage + i + 1).c_str(), i);
}

CShoppingMallNewWnd::SGrid CShoppingMallNewWnd::Wardrobe() {
  return {m_pWardrobe, m_pWardrobeBar, m_nWardrobeRow, static_cast<int>(NewMall().m_Wardrobe.size())};
}

CShoppingMallNewWnd::SGrid CShoppingMallNewWnd::CutPrice() {
  return {m_pCutPrice, m_pCutPriceBar, m_nCutPriceRow, static_cast<int>(NewMall().m_CutPrice.size())};
}

void CShoppingMallNewWnd::ShowGridRow(const SGrid& grid) {
  for (int i = 0; i < kGridSlots; i++) {
    if (grid.slots[i]) grid.slots[i]->m_nSlot = grid.row * kGridColumns + i;
  }
}

void CShoppingMallNewWnd::ScrollGrid(const SGrid& grid, int step) {
  if (step < 0 && grid.row > 0) grid.row--;
  const int rows = (grid.length + kGridColumns - 1) / kGridColumns;
  if (step > 0 && rows > grid.row + kGridRows) grid.row++;
  if (grid.bar) grid.bar->SetPos(grid.row);
  ShowGridRow(grid);
}

void CShoppingMallNewWnd::LockRequests() {
  NewMall().m_dwRequestTick = std::max<DWORD>(GetTickCount(), 1);  // 0 means none pending
}

bool CShoppingMallNewWnd::ClickTurnOrFigure(intptr_t data) {
  CTradeHelperNew& mall = NewMall();
  if (NewMallFrom(m_pTurnUp, data) || NewMallFrom(m_pTurnDown, data)) {
    m_nFacing += NewMallFrom(m_pTurnUp, data) ? 1 : -1;
    if (m_nFacing > kFacings - 1) m_nFacing = 0;
    if (m_nFacing < 0) m_nFacing = kFacings - 1;
    mall.m_GoodsPreviewer.m_Figure.m_nDir = m_nFacing;
    return true;
  }
  if (NewMallFrom(m_pResetFigure, data)) {
    mall.m_GoodsPreviewer.InitLooks(0);
    return true;
  }
  if (NewMallFrom(m_pAction, data)) {
    m_nAction = (m_nAction + 1) % kActions;
    mall.m_GoodsPreviewer.m_Figure.m_nAction = m_nAction;
    return true;
  }
  if (NewMallFrom(m_pBackdrop, data)) {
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
    PostWnd(WND_HELP, kHelpOpen, 0);
    if (g_pShareText && g_nShareTextSize > 0) BoundedGbkCopy(g_pShareText, g_nShareTextSize, kHelpFile);
    PostWnd(WND_HELP, kHelpText, kHelpTextKind);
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
  if (code == AUTO_SHOPPING_MALL_NEW && type == kRefreshType) {
    Update();
    return true;
  }
  if (code == CN_SCROLL) {
    for (const SGrid& grid : {Wardrobe(), CutPrice()}) {
      if (!NewMallFrom(grid.bar, data) || !grid.bar->m_bEnabled) continue;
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
    m_nFirstPage = 0;
    if (m_pTypes && m_pSubTypes) {
      const bool typeTab = NewMallFrom(m_pTypes, data);
      CTradeHelperNew::SubmitType(m_pTypes->m_nSelected + 1, typeTab ? 0 : m_pSubTypes->m_nSelected, false);
    }
    LockRequests();
    return true;
  }
  if (NewMallFrom(m_pPrevPage, data)) {
    if (mall.m_nCurPage <= 0) return true;
    mall.m_nCurPage--;
    if (m_pPages && m_pPages->m_nSelected == 0) m_nFirstPage -= kStripPages;
    Update();
    return true;
  }
  if (NewMallFrom(m_pNextPage, data)) {
    if (mall.m_nCurPage + 1 >= mall.m_nPageCount) return true;
    mall.m_nCurPage++;
    if (m_pPages && m_pPages->m_nSelected == kStripPages - 1) m_nFirstPage += kStripPages;
    Update();
    return true;
  }
  if (NewMallFrom(m_pPages, data)) {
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
  if (mall.m_dwRequestTick) {
    const bool on = GetTickCount() - mall.m_dwRequestTick > kRequestLock;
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
  DrawTexById(kShelfBackX, kShelfBackY, kShelfBackPicture, kNewMallPack, GetColor());
  DrawTexById(kBackdropPicX, kBackdropPicY, kBackdropPicture + m_nBackdrop, kNewMallPack, kWhite);
  mall.m_GoodsPreviewer.DrawMe(m_nScreenX + kFigureDx, m_nScreenY + kFigureDy);
  if (g_pGameData) RightAlignedText(*this, kTextRight, kPlayerNameY, g_pGameData->GetCharName());
  if (g_pCharacter) {
    BYTE colour = 0;
    const char* title = g_pCharacter->m_SelfHelper.CompTitle(0, 0, &colour);
    RightAlignedText(*this, kTextRight, kTitleY, title ? title : "");
    const std::string gold = FormatThousands(static_cast<uint32_t>(g_pCharacter->GetCurrencyAmount(0)));
    const std::string second = FormatThousands(static_cast<uint16_t>(g_pCharacter->GetCurrencyAmount(2)));
    RightAlignedText(*this, kMoneyRight, kGoldY, gold.c_str());
    RightAlignedText(*this, kMoneyRight, kSecondY, second.c_str());
  }
  for (int i = 0; i < kCommends; i++) m_Commends[i].Draw(*this, m_nScreenX + kCommendX, m_nScreenY + kCommendY[i]);
}
