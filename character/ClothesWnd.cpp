/*
 * Runs the wardrobe window: it pages through the catalogue held in g_ClothesMgr, drives the try-on
 * figure and asks the server to move items. The window keeps just the selection (menu, sub-menu,
 * page, menu offset, bag page), and ShownList turns that into the list the shelves index into. A
 * menu change goes through Update, which rebuilds both radio groups and refills the shelves; a
 * page turn needs SetClothesShelfIndex alone. The bag view is separate: RefreshBagView scans the
 * bag again on a bag page turn and at intervals while drawing. The wardrobe's kind must be set
 * before OnCreate, as the shelves choose their buttons from it once.
 */
#include "character/ClothesWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "controls/CtrlGoodIcon.h"
#include "engine/game/RootWindow.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "model/house/HouseMiscMgr.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "model/shop/ShopData.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// Pack numbers used in item moves: 1 is the bag and 4 the worn equipment, the two places a shelf
// sends an item to. 32 and 35 are the wardrobe's own pack, picked by its kind in GetPackType.
constexpr int kWrBagPack = 1, kWrEquipPack = 4;
constexpr int kWrDreamPack = 32, kWrHousePack = 35;
constexpr DWORD kWrWhite = 0xFFFFFFFF;
constexpr int kWrTitleY = 12;
constexpr int kWrCloseX = 708, kWrCloseY = 566, kWrCloseLook = 404;
constexpr int kWrResetX = 141, kWrResetY = 323, kWrResetLook = 525;
// The shelves form three columns and four rows: the third column starts at 238 + 2 * 184 = 606,
// the fourth row at 118 + 3 * 108 = 442.
constexpr int kWrShelfX = 238, kWrShelfDx = 184, kWrShelfY = 118, kWrShelfDy = 108;
constexpr int kWrPageY = 570, kWrPrevPageX = 362, kWrNextPageX = 573;
constexpr int kWrPrevLook = 97, kWrNextLook = 98;
constexpr int kWrMenusY = 38, kWrMenusBackX = 20, kWrMenusBackLook = 88, kWrMenusOnLook = 89;
constexpr int kWrMenuX = 38, kWrMenuY = 35, kWrMenuLook = 563, kWrSubX = 28, kWrSubY = 86, kWrSubLook = 519, kWrMenuStep = 80;
// The bag view is three by three, and the put-in buttons share its steps, 33 right of and 30 below
// their slots. Slot 4 stands at (97, 451) and its button at (130, 481).
constexpr int kWrBagX = 34, kWrBagDx = 63, kWrBagY = 396, kWrBagDy = 55;
constexpr int kWrPutInX = 67, kWrPutInY = 426, kWrPutInLook = 562;
constexpr int kWrBagPageY = 565, kWrPrevBagX = 30, kWrNextBagX = 155;
constexpr int kWrTurnY = 290, kWrTurnRightX = 55, kWrTurnLeftX = 165;
constexpr int kWrNameX = 24, kWrNameY = 328, kWrNameWidth = 158, kWrNameHeight = 12, kWrNameMax = 12;
constexpr int kWrFigureX = -5, kWrFigureY = 120;
// The stage behind the figure, its name line and its turn buttons: below the
// captions the preview writes above the figure, above the reset button.
constexpr int kWrStageLeft = 24, kWrStageTop = 178, kWrStageRight = 222, kWrStageBottom = 312;
// The shelf: the slot, the buttons about it, the name.
constexpr int kWrSlotX = 15, kWrSlotY = 15, kWrSlotSize = 44;
constexpr int kWrTakeOutLook = 559, kWrWearLook = 560, kWrTryOnDreamLook = 561, kWrTryOnHouseLook = 284, kWrMallLook = 565;
constexpr int kWrShelfNameX = 70, kWrShelfNameY = 16;
constexpr int kWrShelfTextKind = 6;
constexpr char kWrDefaultShowName[] = "奥维克境";
constexpr char kWrPutInTip[] = "放入衣橱";

// Compared with an item's GetStdMode. An item whose class is not listed does not appear in the bag
// view, so the window offers no way to put it in.
constexpr WORD kWrWearableClasses[] = {24, 28, 29, 32, 33, 34, 35, 36, 37, 48, 51, 209};

// Rounds up, so a part-filled last page counts: 13 entries at 12 a page give (13 + 11) / 12 = 2
// pages, and 0 entries give 0.
int WardrobePagesOf(int count, int perPage) { return (count + perPage - 1) / perPage; }

// Keeps shown and enabled in step. Null is accepted because some buttons may not exist: a house
// shelf, for one, has no mall button.
void WardrobeShowButton(CCtrlButtonS* button, bool on) {
  if (!button) return;
  button->SetShow(on ? 1 : 0);
  button->SetEnable(on ? 1 : 0);
}

// A message names its sender by address in data. The null test keeps a button that was not created
// from matching a message whose data is 0.
bool WardrobeFrom(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }

DWORD WardrobeKindColour(int kind) {
  return g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(kind)) : kWrWhite;
}

}  // namespace

// ---- the shelf ----------------------------------------------------------

tagGood* CClothesWnd::CClothesIcon::GetGood() {
  // Serial 0 means an empty slot and gives null. Otherwise the result points into the record
  // inside m_Items, so it must not be kept past a change to that map.
  auto it = g_ClothesMgr.m_Items.find(m_nSerial);
  return m_nSerial && it != g_ClothesMgr.m_Items.end() ? &it->second.Good : nullptr;
}

// The kind fixes the set of buttons for the shelf's lifetime: a house shelf gets its own try-on
// picture and no mall button. SetIndex later decides which of them show.
void CClothesWnd::CCtrlClothesShelf::Create(CControl* parent, int x, int y, int kind) {
  CreateShelf(parent, x, y);
  m_pClothes = new CClothesIcon;
  AddControl(m_pClothes, -1);
  m_pClothes->Create(this, kWrSlotX, kWrSlotY, GetPackType(), 0);
  m_pClothes->m_bInert = 1;
  const int right = kWrSlotX + kWrSlotSize + 5, below = kWrSlotY + kWrSlotSize + 5;
  CreateButton(right, kWrSlotY + 20, &m_pTakeOut, kWrTakeOutLook, 0, 0, nullptr);
  CreateButton(10, below, &m_pTryOn, kind == CClothesMgr::KIND_HOUSE ? kWrTryOnHouseLook : kWrTryOnDreamLook, 0, 0,
               nullptr);
  // Placed from the try-on button's real width, so that button has to be created first. Wear and
  // mall share this spot; they never show together, since one needs an owned item and the other a
  // placeholder.
  const int wearX = m_pTryOn ? m_pTryOn->m_nX + m_pTryOn->m_nWidth + 5 : right;
  CreateButton(wearX, below, &m_pWear, kWrWearLook, 0, 0, nullptr);
  if (kind == CClothesMgr::KIND_DREAM) CreateButton(wearX, below, &m_pMall, kWrMallLook, 0, 0, nullptr);
}

const CClothesMgr::SItem* CClothesWnd::CCtrlClothesShelf::Entry() const {
  return m_pClothes && m_pClothes->m_nSerial ? g_ClothesMgr.FindItem(m_pClothes->m_nSerial) : nullptr;
}

// Resolves the index against the window's current list, then derives the buttons from the entry
// found. It must run again whenever the list, the page or the ownership of an item changes,
// because the serial and button states are stored, not worked out while drawing.
void CClothesWnd::CCtrlClothesShelf::SetIndex(int index) {
  CCtrlGoodShelf::SetIndex(index);
  const std::vector<CClothesMgr::SEntry>* list = nullptr;
  if (auto* wnd = dynamic_cast<CClothesWnd*>(GetParent())) list = wnd->ShownList();
  const bool shown = list && index >= 0 && index < static_cast<int>(list->size());
  if (m_pClothes) m_pClothes->m_nSerial = shown ? (*list)[index].nSerial : 0;
  const CClothesMgr::SItem* entry = Entry();
  // Includes the test for an entry, so an empty shelf shows no button at all, even though
  // placeholder is true for it below.
  const bool allowed = entry && Allowed();
  const bool placeholder = !entry || CClothesMgr::IsPlaceholder(entry->Good);
  const bool owned = entry && !placeholder;
  WardrobeShowButton(m_pTakeOut, owned && allowed);
  WardrobeShowButton(m_pWear, owned && allowed);
  WardrobeShowButton(m_pMall, placeholder && allowed);
  // A negative offset from MakeLooksPart means the item has no part to put on the figure, so
  // try-on is not offered. Placeholders can still be tried on if they have one.
  const bool previewable = entry && g_ClothesMgr.m_Previewer.MakeLooksPart(entry->Good).nOffset >= 0;
  WardrobeShowButton(m_pTryOn, previewable && allowed);
  // The shelf itself stays visible without an entry; just its buttons go.
  SetShow(1);
}

void CClothesWnd::CCtrlClothesShelf::OnDraw() {
  CCtrlGoodShelf::OnDraw();
  const CClothesMgr::SItem* entry = Entry();
  if (!entry) return;
  char name[32] = {};
  entry->Good.GetName(name, sizeof name);
  TextOut(kWrShelfNameX, kWrShelfNameY, name, WardrobeKindColour(kWrShelfTextKind), 0, 0, 0, 1);
}

// Handles clicks from the shelf's own buttons and passes the rest to the base class. An item is
// looked up afresh at each click, so a button whose entry has gone does nothing here.
bool CClothesWnd::CCtrlClothesShelf::Msg(UINT code, intptr_t type, intptr_t data) {
  if (code != CN_CLICK) return CCtrlGoodShelf::Msg(code, type, data);
  auto* item = m_pClothes ? m_pClothes->GetGood() : nullptr;
  // Taking out and wearing are the same request, a move out of the wardrobe's pack, and differ
  // just in the target: pack 1 for the bag, pack 4 for the equipment.
  if (item && (WardrobeFrom(m_pTakeOut, data) || WardrobeFrom(m_pWear, data))) {
    if (g_pGameControl) {
      g_pGameControl->SEND_Good_Operate(item, GetPackType(), 0, WardrobeFrom(m_pTakeOut, data) ? kWrBagPack : kWrEquipPack, 0);
    }
    return true;
  }
  if (item && WardrobeFrom(m_pTryOn, data)) {
    g_ClothesMgr.m_Previewer.PreviewItem(*item);
    return true;
  }
  // Needs no item, unlike the branches above. The wardrobe closes as the mall opens, with the same
  // post the close button uses.
  if (WardrobeFrom(m_pMall, data)) {
    CTradeHelper::OpenMall();
    PostWnd(WND_CLOTHES, 0, 0);
    return true;
  }
  return CCtrlGoodShelf::Msg(code, type, data);
}

// ---- the window ----------------------------------------------------------

CClothesWnd::CClothesWnd() { g_bClothesWndOpen = 1; }

// Clears the flag set by the constructor, so g_bClothesWndOpen follows the life of the window
// object.
CClothesWnd::~CClothesWnd() { g_bClothesWndOpen = 0; }

// Stores whose catalogue is shown and resets the figure to that owner. A nonzero id makes the
// window read-only through Allowed and empties the bag view.
void CClothesWnd::TakeHandArgument(intptr_t ownerId) {
  g_ClothesMgr.m_nOwnerId = static_cast<int32_t>(ownerId);
  g_ClothesMgr.ResetLooks(g_ClothesMgr.m_nOwnerId);
}

int CClothesWnd::GetPackType() { return g_ClothesMgr.m_nKind == CClothesMgr::KIND_HOUSE ? kWrHousePack : kWrDreamPack; }

// Another owner's catalogue is refused first, whatever its kind. For the own house wardrobe, house
// states 0 and 3 refuse; a dream wardrobe does not look at the house.
bool CClothesWnd::Allowed() {
  if (g_ClothesMgr.m_nOwnerId != 0) return false;
  if (g_ClothesMgr.m_nKind != CClothesMgr::KIND_HOUSE) return true;
  const int state = CHouseMiscMgr::HouseState();
  return state != 0 && state != 3;
}

bool CClothesWnd::IsWearable(const tagGood& good) {
  if (!good.GetSerial()) return false;
  const WORD mode = good.GetStdMode();
  return std::find(std::begin(kWrWearableClasses), std::end(kWrWearableClasses), mode) != std::end(kWrWearableClasses);
}

// The indices are checked against the current menus because the catalogue can shrink under a kept
// selection. The pointer reaches into m_Menus, so fetch it anew instead of storing it.
const std::vector<CClothesMgr::SEntry>* CClothesWnd::ShownList() const {
  const std::vector<CClothesMgr::CClothesType>& menus = g_ClothesMgr.m_Menus;
  if (m_nMain < 0 || m_nMain >= static_cast<int>(menus.size())) return nullptr;
  const CClothesMgr::CClothesType& menu = menus[m_nMain];
  if (menu.Subs.empty()) return &menu.Items;
  if (m_nSub < 0 || m_nSub >= static_cast<int>(menu.Subs.size())) return nullptr;
  return &menu.Subs[m_nSub].Items;
}

// Builds the fixed controls once, then lets Update and RefreshBagView fill them. Both come last
// because they work on the shelves, buttons and slots made here.
void CClothesWnd::OnCreate() {
  GUARD("CClothesWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kWidth, kHeight);
  SetCloseButton(kWrCloseX, kWrCloseY, kWrCloseLook);
  CreateButton(kWrResetX, kWrResetY, &m_pReset, kWrResetLook, 1, 1, nullptr);
  for (int j = 0; j < 4; j++) {
    for (int k = 0; k < 3; k++) {
      auto* shelf = new CCtrlClothesShelf;
      AddControl(shelf, -1);
      shelf->Create(this, kWrShelfX + kWrShelfDx * k, kWrShelfY + kWrShelfDy * j, g_ClothesMgr.m_nKind);
      // Row by row: row 2, column 1 is shelf 7, which on page 0 shows entry 7 of the list.
      m_pShelves[3 * j + k] = shelf;
    }
  }
  CreateButton(kWrPrevPageX, kWrPageY, &m_pPrevPage, kWrPrevLook, 1, 1, nullptr);
  CreateButton(kWrNextPageX, kWrPageY, &m_pNextPage, kWrNextLook, 1, 1, nullptr);
  CreateButton(kWrMenusBackX, kWrMenusY, &m_pMenusBack, kWrMenusBackLook, 0, 0, nullptr);
  CreateButton(m_nWidth - 35, kWrMenusY, &m_pMenusOn, kWrMenusOnLook, 0, 0, nullptr);
  for (int l = 0; l < 3; l++) {
    for (int m = 0; m < 3; m++) {
      const int i = 3 * l + m;
      m_pBag[i] = new CCtrlGoodIcon;
      AddControl(m_pBag[i], -1);
      m_pBag[i]->Create(this, kWrBagX + kWrBagDx * m, kWrBagY + kWrBagDy * l, kWrBagPack, 0);
      m_pBag[i]->SetShow(0);
      CreateButton(kWrPutInX + kWrBagDx * m, kWrPutInY + kWrBagDy * l, &m_pPutIn[i], kWrPutInLook, 0, 0, kWrPutInTip);
    }
  }
  CreateButton(kWrPrevBagX, kWrBagPageY, &m_pPrevBag, kWrPrevLook, 1, 1, nullptr);
  CreateButton(kWrNextBagX, kWrBagPageY, &m_pNextBag, kWrNextLook, 1, 1, nullptr);
  CreateButton(kWrTurnRightX, kWrTurnY, &m_pTurnRight, kWrMenusBackLook, 1, 1, nullptr);
  CreateButton(kWrTurnLeftX, kWrTurnY, &m_pTurnLeft, kWrMenusOnLook, 1, 1, nullptr);
  m_pName = new CCtrlEdit;
  AddControl(m_pName, -1);
  m_pName->Create(this, 1, -1, kWrWhite, CS_NOBACK, kWrNameX, kWrNameY, kWrNameWidth, kWrNameHeight);
  m_pName->SetMaxLength(kWrNameMax);
  m_pName->SetText(kWrDefaultShowName);
  // The previewer gets the same default as the edit box; later edits reach it through
  // CN_EDIT_CHANGE.
  g_ClothesMgr.m_Previewer.SetShowName(kWrDefaultShowName);
  Update();
  RefreshBagView();
  // Where its place meets part of the HUD (the HUD's right edge beside it,
  // or the mini map beside its close button), the wardrobe moves clear of the
  // HUD or, where it is too large for that, over all of it.
  MoveClearOfHud(*this, EHudMove::kClearOrOver);
}

void CClothesWnd::OnClickCloseButton() { PostWnd(WND_CLOTHES, 0, 0); }

// Brings title, menus and shelves in line with g_ClothesMgr and the selection. Call it after
// either changes; it leaves the page and the bag view as they are.
void CClothesWnd::Update() {
  GUARD("CClothesWnd::Update");
  char name[CClothesMgr::kNameSize] = {};
  BoundedGbkCopy(name, sizeof name, g_ClothesMgr.m_Previewer.m_szName);
  m_strTitle = std::string(name) + (g_ClothesMgr.m_nKind == CClothesMgr::KIND_HOUSE ? "的衣柜" : "的奥维衣橱");
  const int menus = static_cast<int>(g_ClothesMgr.m_Menus.size());
  // With no menus the upper bound would be -1, which std::clamp does not allow below 0, hence the
  // inner max.
  m_nOffset = std::clamp(m_nOffset, 0, std::max(menus - 1, 0));
  if (m_nMain >= menus) m_nMain = 0;
  // The number and texts of the menus may have changed, so both radio groups are replaced rather
  // than edited.
  RemoveControl(&m_pMenus);
  m_pMenus = new CCtrlRadioGroup;
  AddControl(m_pMenus, -1);
  // With 20 menus and offset 16 this gives 4, so the last group of menus may be shorter than
  // eight.
  const int shown = std::clamp(menus - m_nOffset, 0, kMenusShown);
  m_pMenus->Create(this, kWrMenuX, kWrMenuY, kWrMenuLook, shown, m_nMain - m_nOffset, kWrMenuStep, 1);
  for (int i = 0; i < shown; i++) {
    const CClothesMgr::CClothesType& menu = g_ClothesMgr.m_Menus[m_nOffset + i];
    char tip[48];
    // fRatio is a fraction: 0.5 reads as 50.00%.
    std::snprintf(tip, sizeof tip, "收集度 %2.2f%%", menu.fRatio * 100.0);
    m_pMenus->SetRadioText(menu.szName, i);
    m_pMenus->SetRadioTips(tip, i);
  }
  // The selected menu lies outside the visible group, so the state is set to one past the last
  // radio, an index no radio has.
  if (m_nMain - m_nOffset < 0 || m_nMain - m_nOffset >= shown) m_pMenus->SetState(shown);
  WardrobeShowButton(m_pMenusBack, m_nOffset >= kMenusShown);
  // With 16 menus and offset 8 the sum is 16, not below 16, so the forward button goes; with 17 it
  // stays for one more menu.
  WardrobeShowButton(m_pMenusOn, m_nOffset + kMenusShown < menus);
  RemoveControl(&m_pSubMenus);
  m_pSubMenus = new CCtrlRadioGroup;
  AddControl(m_pSubMenus, -1);
  const std::vector<CClothesMgr::CSubClothesType>* subs =
      m_nMain < menus ? &g_ClothesMgr.m_Menus[m_nMain].Subs : nullptr;
  const int subCount = subs ? static_cast<int>(subs->size()) : 0;
  m_pSubMenus->Create(this, kWrSubX, kWrSubY, kWrSubLook, subCount, m_nSub, kWrMenuStep, 1);
  for (int i = 0; i < subCount; i++) m_pSubMenus->SetRadioText((*subs)[i].szName, i);
  for (CCtrlClothesShelf* shelf : m_pShelves) {
    if (!shelf) continue;
    shelf->m_nMain = m_nMain;
    shelf->m_nSub = m_nSub;
  }
  SetClothesShelfIndex();
}

// Shelf i takes entry 12 * page + i: on page 2, shelf 3 shows entry 27. Indices past the end leave
// a shelf empty.
void CClothesWnd::SetClothesShelfIndex() {
  for (int i = 0; i < kShelves; i++) {
    if (m_pShelves[i]) m_pShelves[i]->SetIndex(kShelves * m_nPage + i);
  }
}

// Hides all the slots first, then fills them from the front with the wearable items of the current
// bag page. Each shown icon takes the item's real bag slot, which the put-in request needs later.
void CClothesWnd::RefreshBagView() {
  GUARD("CClothesWnd::RefreshBagView");
  for (int i = 0; i < kBagSlots; i++) {
    if (m_pBag[i]) m_pBag[i]->SetShow(0);
    WardrobeShowButton(m_pPutIn[i], false);
  }
  // Nothing can be put into someone else's wardrobe, so the bag view stays hidden along with its
  // page buttons.
  if (g_ClothesMgr.m_nOwnerId != 0) {
    WardrobeShowButton(m_pPrevBag, false);
    WardrobeShowButton(m_pNextBag, false);
    return;
  }
  const int houseState = CHouseMiscMgr::HouseState();
  const bool putIn = g_ClothesMgr.m_nKind != CClothesMgr::KIND_HOUSE || (houseState != 0 && houseState != 3);
  int slots = 0;
  tagGood* bag = CCtrlGoodIcon::FindPack(kWrBagPack, slots);
  int wearable = 0, filled = 0;
  for (int s = 0; bag && s < slots; s++) {
    if (!IsWearable(bag[s])) continue;
    // The counter goes up for each wearable item, shown or not, so the loop runs on after the view
    // is full and yields the total. On bag page 1 the items counted 0 to 8 are skipped and number
    // 9 fills the first slot.
    if (wearable++ < kBagSlots * m_nBagPage || filled >= kBagSlots) continue;
    CCtrlGoodIcon* icon = m_pBag[filled];
    icon->m_nSlot = s;
    icon->SetShow(1);
    WardrobeShowButton(m_pPutIn[filled], putIn);
    filled++;
  }
  m_nWearable = wearable;
}

void CClothesWnd::OnDraw() {
  GUARD("CClothesWnd::OnDraw");
  CCtrlWindowS::OnDraw();
  TextOutAlign(0, kWrTitleY, m_nWidth, m_strTitle.c_str(), 1, kWrWhite, 0, 0, 0, 1);
  // Bag changes are not announced to this window, so it scans again once in 25 draws; items that
  // came or went show up after a short delay.
  if (++m_nDraws % kBagRefreshDraws == 0) RefreshBagView();
  DrawStagePanel(m_nScreenX + kWrStageLeft, m_nScreenY + kWrStageTop, m_nScreenX + kWrStageRight,
                 m_nScreenY + kWrStageBottom);
  // The direction is copied at each draw, so TurnLeft and TurnRight need to change just
  // g_ClothesMgr.m_nDirection. The stage is painted before the figure to lie behind it.
  g_ClothesMgr.m_Previewer.m_Figure.m_nDir = g_ClothesMgr.m_nDirection;
  g_ClothesMgr.m_Previewer.DrawMe(m_nScreenX + kWrFigureX, m_nScreenY + kWrFigureY);
  const std::vector<CClothesMgr::SEntry>* list = ShownList();
  const int entries = list ? static_cast<int>(list->size()) : 0;
  auto pageLine = [this](const CCtrlButtonS* prev, const CCtrlButtonS* next, int page, int pages) {
    if (!prev || !next) return;
    char text[32];
    // Pages count from 0 inside and from 1 on screen; an empty list reads "0 / 0" rather than "1 /
    // 0".
    std::snprintf(text, sizeof text, "%d / %d", pages ? page + 1 : 0, pages);
    const int left = prev->m_nX + prev->m_nWidth;
    TextOutAlign(left, prev->m_nY + 2, next->m_nX - left, text, 1, kWrWhite, 0, 0, 0, 1);
  };
  pageLine(m_pPrevPage, m_pNextPage, m_nPage, WardrobePagesOf(entries, kShelves));
  pageLine(m_pPrevBag, m_pNextBag, m_nBagPage, WardrobePagesOf(m_nWearable, kBagSlots));
}

bool CClothesWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CClothesWnd::Msg");
  if (code == CN_CLICK) {
    const int menus = static_cast<int>(g_ClothesMgr.m_Menus.size());
    if (WardrobeFrom(m_pMenus, data)) {
      // The radio index counts within the visible group: with offset 8, a click on radio 2 selects
      // menu 10. Sub-menu and page start over, since the old ones belong to another list.
      m_nMain = static_cast<int>(type) + m_nOffset;
      m_nSub = 0;
      m_nPage = 0;
      Update();
      return true;
    }
    if (WardrobeFrom(m_pSubMenus, data)) {
      m_nSub = static_cast<int>(type);
      m_nPage = 0;
      Update();
      return true;
    }
    if (WardrobeFrom(m_pPrevPage, data) || WardrobeFrom(m_pNextPage, data)) {
      const std::vector<CClothesMgr::SEntry>* list = ShownList();
      const int pages = WardrobePagesOf(list ? static_cast<int>(list->size()) : 0, kShelves);
      if (WardrobeFrom(m_pPrevPage, data) && m_nPage > 0) m_nPage--;
      // The next page must exist before the step: 30 entries make 3 pages, so m_nPage stops at 2.
      if (WardrobeFrom(m_pNextPage, data) && m_nPage + 1 < pages) m_nPage++;
      SetClothesShelfIndex();
      return true;
    }
    if (WardrobeFrom(m_pPrevBag, data) || WardrobeFrom(m_pNextBag, data)) {
      if (WardrobeFrom(m_pPrevBag, data) && m_nBagPage > 0) m_nBagPage--;
      if (WardrobeFrom(m_pNextBag, data) && m_nBagPage + 1 < WardrobePagesOf(m_nWearable, kBagSlots)) m_nBagPage++;
      RefreshBagView();
      return true;
    }
    if (WardrobeFrom(m_pMenusBack, data) || WardrobeFrom(m_pMenusOn, data)) {
      if (WardrobeFrom(m_pMenusBack, data) && m_nOffset >= kMenusShown) m_nOffset -= kMenusShown;
      if (WardrobeFrom(m_pMenusOn, data) && m_nOffset + kMenusShown < menus) m_nOffset += kMenusShown;
      // Scrolling also selects the first menu of the new group, so the selection is always among
      // those shown.
      m_nMain = m_nOffset;
      m_nSub = 0;
      m_nPage = 0;
      Update();
      return true;
    }
    for (int i = 0; i < kBagSlots; i++) {
      if (!WardrobeFrom(m_pPutIn[i], data)) continue;
      tagGood* good = m_pBag[i] ? m_pBag[i]->GetGood() : nullptr;
      CSelfHelper* helper = GetSelfHelper();
      // The request waits while CheckSubmit reports true. The click counts as handled even when
      // nothing is sent.
      if (good && good->GetSerial() && helper && !helper->CheckSubmit() && g_pGameControl) {
        g_pGameControl->SEND_Good_Operate(good, kWrBagPack, m_pBag[i]->GetIndex(), GetPackType(), 0);
      }
      return true;
    }
    if (WardrobeFrom(m_pReset, data)) {
      g_ClothesMgr.ResetLooks(g_ClothesMgr.m_nOwnerId);
      // Set after ResetLooks, so the figure carries the name in the edit box whatever the reset
      // did to it.
      if (m_pName) g_ClothesMgr.m_Previewer.SetShowName(m_pName->GetText());
      return true;
    }
    if (WardrobeFrom(m_pTurnRight, data)) {
      g_ClothesMgr.TurnRight();
      return true;
    }
    if (WardrobeFrom(m_pTurnLeft, data)) {
      g_ClothesMgr.TurnLeft();
      return true;
    }
  }
  if (code == CN_EDIT_CHANGE && WardrobeFrom(m_pName, data)) {
    g_ClothesMgr.m_Previewer.SetShowName(m_pName->GetText());
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}
