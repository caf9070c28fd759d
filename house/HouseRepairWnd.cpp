/*
 * Drives the furniture repair window and the recycle bin, two paged grids over the item lists kept
 * by CHouseMiscMgr. The icons hold no items: ReindexIcons gives each a list index, and the icon
 * looks its entry up when asked. A click in a slot sets the pick in the base class, and the
 * buttons send that serial, or a whole list, to the server. List changes come back as a message
 * with the window's own code, upon which Update clamps the page and reindexes the icons. Page and
 * icon indexes therefore have to change together.
 */
#include "house/HouseRepairWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "house/FurnitureWnd.h"
#include "model/house/HomeHelp.h"
#include "controls/HouseDrawing.h"
#include "model/house/HouseMiscMgr.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"

namespace {

// Item slots of the location lists read their entry by index, not from a pack.
constexpr int kRepairListPack = 53;
constexpr int kRepairLocX = 34, kRepairLocY = 175, kRepairLocLook = 635, kRepairLocSpacing = -65;
// Both grids have two columns, so slot k stands at X + DX * (k % 2), Y + DY * (k / 2). Here slot 5
// is at 64 + 50 = 114, 180 + 2 * 64 = 308.
constexpr int kRepairIconX = 64, kRepairIconY = 180, kRepairIconDX = 50, kRepairIconDY = 64;
constexpr int kRepairFuncX = 50, kRepairFuncY = 33, kRepairFuncDY = 33, kRepairFuncLook = 715;
constexpr int kRepairPrevX = 32, kRepairNextX = 122, kRepairPageY = 378, kRepairPrevLook = 97, kRepairNextLook = 98;
constexpr int kRepairDrugX = 52, kRepairDrugY = 423;
constexpr int kRepairX = 52, kRepairY = 474, kRepairLook = 634, kRepairAllY = 506, kRepairAllLook = 633;
constexpr int kRepairHeadingX = 90, kRepairHeadingY = 146;
constexpr int kRepairDrugPicture = 2076, kRepairItemPack = 5;
constexpr int kRepairFont = 1;
constexpr DWORD kRepairTextColor = 0xFFFFFFFF;
constexpr int kRecycleIconX = 44, kRecycleIconY = 34, kRecycleIconDX = 60, kRecycleIconDY = 46;
constexpr int kRecyclePrevX = 32, kRecycleNextX = 122, kRecyclePageY = 281;
constexpr int kRecycleBackX = 47, kRecycleBackY = 467, kRecycleBackLook = 631, kRecycleBackAllY = 504,
              kRecycleBackAllLook = 632;

// The page count of n entries shown `per` at a time, and the page kept inside it.
void RepairPages(int entries, int per, int& page, int& pageCount) {
  // Rounds up: 13 entries at 6 a page give (13 + 5) / 6 = 3 pages.
  pageCount = (entries + per - 1) / per;
  // The outer max matters for an empty list: pageCount - 1 is -1 there, and the page must still be
  // 0 because it is multiplied into slot indexes.
  page = std::max(0, std::min(page, pageCount - 1));
}

void SendRepairOp(WORD op, const std::string& body) {
  if (g_pGameControl) g_pGameControl->SEND_HouseOper(op, body.data(), static_cast<int>(body.size()));
}

// Packs a serial as four bytes, lowest first: 0x01020304 becomes 04 03 02 01. The braces build the
// string from a list of characters, so zero bytes are kept and the length is 4 whatever the value.
std::string RepairU32(DWORD v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

// Click messages carry the sender's address in data. The null test keeps a message with data 0
// from matching a button that was not created.
bool RepairFrom(intptr_t data, const void* control) { return control && data == reinterpret_cast<intptr_t>(control); }

// A click on one of the page buttons moves the page within the pages; false
// for any other control.
bool TurnRepairPage(intptr_t data, const CControl* prev, const CControl* next, int& page, int pageCount) {
  // True means the click belonged to a page button, even when the page is already the first or
  // last and stays put; the caller then stops handling it.
  if (!RepairFrom(data, prev) && !RepairFrom(data, next)) return false;
  if (RepairFrom(data, prev) && page >= 1) page--;
  if (RepairFrom(data, next) && page + 1 < pageCount) page++;
  return true;
}

// The operation on the picked piece, or the alert without a pick.
void SendPickedOp(const CHouseWndBase& wnd, WORD op, const char* alert) {
  // Serial 0 stands for no pick. The pick outlives a page turn, so the piece sent may be on a page
  // that is not shown.
  if (!wnd.GetPickSerial()) {
    CMsgBoxMgr::PopSimpleAlert(alert, 0, 0, 0, 0);
    return;
  }
  SendRepairOp(op, RepairU32(wnd.GetPickSerial()));
}

}  // namespace

// ---- the repair window ----------------------------------------------------------------------

CHouseRepairWnd::CHouseRepairWnd() {
  // The tab index ties the window to AUTO_HOUSE_REPAIR in the base class: its open flag, its
  // selected tab and the effect lists it accepts all follow from it.
  m_nTabIndex = TAB_REPAIR;
  SetTitle("制造家具");
  m_nFxX = 0;
  m_nFxY = 20;
}

void CHouseRepairWnd::OnCreate() {
  GUARD("CHouseRepairWnd::OnCreate");
  // Runs only when the window has no size yet; a window that already has one keeps it.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakeHousePanel(kPanelWidth, kPanelHeight);
  m_pLocations = new CCtrlRadioGroup;
  AddControl(m_pLocations, -1);
  // One look for the three places, each captioned with its place's name.
  m_pLocations->Create(this, kRepairLocX, kRepairLocY, kRepairLocLook, CHouseMiscMgr::LOC_COUNT, m_nLocation,
                       kRepairLocSpacing, 1);
  for (int i = 0; i < CHouseMiscMgr::LOC_COUNT; i++) m_pLocations->SetRadioText(CHouseMiscMgr::GetRepairPlaceName(i), i);
  for (int k = 0; k < ICONS; k++) {
    auto* icon = new CRepairIcon(m_nLocation);
    AddControl(icon, -1);
    icon->Create(this, kRepairIconX + kRepairIconDX * (k % 2), kRepairIconY + kRepairIconDY * (k / 2), kRepairListPack,
                 k);
    // CRepairIcon draws its durability text only with this flag; the recycle bin leaves it unset.
    icon->m_dwDoodadFlags = CDoodadIcon::SHOW_DURABILITY;
    m_pIcons[k] = icon;
  }
  for (int i = 0; i < FUNCS; i++) {
    CreateButton(kRepairFuncX, kRepairFuncY + kRepairFuncDY * i, &m_pFuncs[i], kRepairFuncLook + i, 1, 1, nullptr);
  }
  CreateButton(kRepairPrevX, kRepairPageY, &m_pPrev, kRepairPrevLook, 1, 1, nullptr);
  CreateButton(kRepairNextX, kRepairPageY, &m_pNext, kRepairNextLook, 1, 1, nullptr);
  m_pDrug = new CCtrlGoodIcon;
  AddControl(m_pDrug, -1);
  m_pDrug->Create(this, kRepairDrugX, kRepairDrugY, CHouseMiscMgr::SCAN_PACK, 0);
  // The slot is disabled and hidden, but its position and size still serve OnDraw, which paints
  // the drug picture and the total there itself.
  m_pDrug->SetEnable(0);
  m_pDrug->SetShow(0);
  CreateButton(kRepairX, kRepairY, &m_pRepair, kRepairLook, 1, 1, nullptr);
  CreateButton(kRepairX, kRepairAllY, &m_pRepairAll, kRepairAllLook, 1, 1, nullptr);
  // Comes last so that the icons and the radio group exist when the page count, the slot indexes
  // and the recycle button are set.
  Update();
}

void CHouseRepairWnd::ReindexIcons() {
  for (int k = 0; k < ICONS; k++) {
    if (!m_pIcons[k]) continue;
    m_pIcons[k]->m_nLocation = m_nLocation;
    // Page 2 gives the six icons the entries 12 to 17.
    m_pIcons[k]->m_nSlot = m_nPage * ICONS + k;
  }
}

bool CHouseRepairWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHouseRepairWnd::Msg");
  if (code == CN_CLICK) {
    if (TurnRepairPage(data, m_pPrev, m_pNext, m_nPage, m_nPageCount)) {
      ReindexIcons();
      return true;
    }
    if (RepairFrom(data, m_pLocations)) {
      // For the radio group, type is the index of the button clicked, which is also the number of
      // the list. The pick is dropped because it belonged to the list left behind. The page is not
      // reset but clamped by Update: from page 2, a list of 4 entries leads to page 0, while one
      // of 20 stays on page 2.
      m_nLocation = static_cast<int>(type);
      SetPickIconId(nullptr);
      ReindexIcons();
      Update();
      return true;
    }
    if (RepairFrom(data, m_pRepair)) {
      RepairDoodad();
      return true;
    }
    if (RepairFrom(data, m_pRepairAll)) {
      RepairAll();
      return true;
    }
    for (int i = 0; i < FUNCS; i++) {
      if (RepairFrom(data, m_pFuncs[i])) {
        OnFunc(i);
        return true;
      }
    }
  }
  if (code == AUTO_HOUSE_REPAIR) {
    // Neither type returns here, so the message goes on to the base class, which handles the
    // effect and dock types sent under the same code.
    if (type == TYPE_LISTS) Update();
    if (type == TYPE_DRUGS && m_pDrug) m_pDrug->m_nSlot = CHouseMiscMgr::RepairDrugs().nChosen;
  }
  return CHouseWndBase::Msg(code, type, data);
}

void CHouseRepairWnd::RepairDoodad() { SendPickedOp(*this, OP_REPAIR, "请先选择要修理的家具"); }

void CHouseRepairWnd::RepairAll() {
  // The request body is a single byte, the list number; no serials are sent. An empty list sends
  // nothing and raises an alert naming the place.
  if (CHouseMiscMgr::GetLocCount(m_nLocation) > 0) {
    SendRepairOp(OP_REPAIR_ALL, std::string(1, static_cast<char>(m_nLocation)));
    return;
  }
  const char* name = CHouseMiscMgr::GetRepairPlaceName(m_nLocation);
  char text[64];
  std::snprintf(text, sizeof text, "%s中没有家具", name ? name : "");
  CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0);
}

void CHouseRepairWnd::OnFunc(int i) {
  GUARD("CHouseRepairWnd::OnFunc");
  switch (i) {
    case 0: g_SeriesContentMgr.OpenBook(); break;
    case 1:
      // The view is stored before the book is opened, since OpenBook takes no argument to say
      // which view is wanted.
      CFurnitureContentWnd::NextView() = CFurnitureContentWnd::VIEW_HELP;
      g_SeriesContentMgr.OpenBook();
      break;
    case 2: OpenHouseHelpFile("help/MagicHouse2.txt"); break;
    default: break;
  }
}

// The server's repaired serials play over the slot area; any list may hold them.
const tagGood* CHouseRepairWnd::FindGoodByInd(DWORD id) {
  // The lookup also moves the effect offset from the constructor's 0, 20 to the slot area.
  // PlayNextFx calls it before starting an effect, so the effect is drawn at the new place. A
  // serial found in none of the lists returns null, which the base class still plays, with the
  // pick cleared.
  m_nFxX = kFxX;
  m_nFxY = kFxY;
  for (int location = 0; location < CHouseMiscMgr::LOC_COUNT; location++) {
    for (int i = 0; i < CHouseMiscMgr::GetLocCount(location); i++) {
      const tagGood* good = CHouseMiscMgr::GetLocGood(location, i);
      if (good && good->GetSerial() == id) return good;
    }
  }
  return nullptr;
}

// The icons follow the clamped page, so a list that shrank under the shown
// page shows its last page rather than empty slots.
void CHouseRepairWnd::Update() {
  RepairPages(CHouseMiscMgr::GetLocCount(m_nLocation), ICONS, m_nPage, m_nPageCount);
  ReindexIcons();
  if (m_pLocations) {
    // The recycle button's setting depends on whether the bin holds anything, so it is renewed on
    // each update, whichever list is shown.
    m_pLocations->SetRadioType(CHouseMiscMgr::LOC_RECYCLE, CHouseMiscMgr::GetLocCount(CHouseMiscMgr::LOC_RECYCLE) > 0);
  }
}

void CHouseRepairWnd::OnDraw() {
  GUARD("CHouseRepairWnd::OnDraw");
  // The recount runs on frames 0, 20, 40 and so on, rather than on each draw.
  if (m_nFrame % kDrugFrames == 0) CHouseMiscMgr::UpdateRepaireDrug();
  const char* heading = "家具修理";
  TextOut(kRepairHeadingX - STRLEN(heading, kRepairFont) / 2, kRepairHeadingY, heading, kRepairTextColor, 0, 0, 0,
          kRepairFont);
  if (m_pDrug) {
    DrawTexById(m_pDrug->m_nX + 5, m_pDrug->m_nY + 5, kRepairDrugPicture, kRepairItemPack, 0xFFFFFFFF);
    char total[16];
    // The total is kept in hundredths and cut, not rounded: 1250 shows as 12. CRepairIcon rounds
    // its durabilities instead.
    std::snprintf(total, sizeof total, "%d", CHouseMiscMgr::RepairDrugs().nTotal / 100);
    TextOut(m_pDrug->m_nX + m_pDrug->m_nWidth - STRLEN(total, kRepairFont) / 2 + 20,
            m_pDrug->m_nY + m_pDrug->m_nHeight - 14, total, kRepairTextColor, 0, 0, 0, kRepairFont);
  }
  DrawPageCounter(m_pPrev, m_pNext, m_nPage, m_nPageCount);
}

// ---- the recycle bin ---------------------------------------------------------------------------

CHouseRecycleWnd::CHouseRecycleWnd() {
  m_nTabIndex = TAB_RECYCLE;
  SetTitle("家具回收站");
}

void CHouseRecycleWnd::OnCreate() {
  GUARD("CHouseRecycleWnd::OnCreate");
  if (m_nWidth <= 0 || m_nHeight <= 0) MakeHousePanel(kPanelWidth, kPanelHeight);
  for (int k = 0; k < ICONS; k++) {
    auto* icon = new CRepairIcon(CHouseMiscMgr::LOC_RECYCLE);
    AddControl(icon, -1);
    icon->Create(this, kRecycleIconX + kRecycleIconDX * (k % 2), kRecycleIconY + kRecycleIconDY * (k / 2),
                 kRepairListPack, k);
    m_pIcons[k] = icon;
  }
  CreateButton(kRecyclePrevX, kRecyclePageY, &m_pPrev, kRepairPrevLook, 1, 1, nullptr);
  CreateButton(kRecycleNextX, kRecyclePageY, &m_pNext, kRepairNextLook, 1, 1, nullptr);
  CreateButton(kRecycleBackX, kRecycleBackY, &m_pBack, kRecycleBackLook, 1, 1, nullptr);
  CreateButton(kRecycleBackX, kRecycleBackAllY, &m_pBackAll, kRecycleBackAllLook, 1, 1, nullptr);
  Update();
}

void CHouseRecycleWnd::ReindexIcons() {
  for (int k = 0; k < ICONS; k++) {
    // With ten icons, page 1 covers the entries 10 to 19.
    if (m_pIcons[k]) m_pIcons[k]->m_nSlot = m_nPage * ICONS + k;
  }
}

bool CHouseRecycleWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CHouseRecycleWnd::Msg");
  if (code == CN_CLICK) {
    if (TurnRepairPage(data, m_pPrev, m_pNext, m_nPage, m_nPageCount)) {
      ReindexIcons();
      return true;
    }
    if (RepairFrom(data, m_pBack)) {
      OnBackToPkg();
      return true;
    }
    if (RepairFrom(data, m_pBackAll)) {
      OnBackToPkgAll();
      return true;
    }
  }
  // Any other type under this code, such as an effect list, falls through to the base class.
  if (code == AUTO_HOUSE_RECYCLE && type == TYPE_LISTS) {
    Update();
    return true;
  }
  return CHouseWndBase::Msg(code, type, data);
}

void CHouseRecycleWnd::OnBackToPkg() { SendPickedOp(*this, OP_BACK_TO_PACK, "请先选择要回收的家居"); }

void CHouseRecycleWnd::OnBackToPkgAll() {
  // The body is the serials one after another, four bytes each, so three pieces make 12 bytes. It
  // is the same operation as for a single piece, which sends just one serial. Entries without an
  // item or with serial 0 are left out.
  std::string body;
  for (int i = 0; i < CHouseMiscMgr::GetLocCount(CHouseMiscMgr::LOC_RECYCLE); i++) {
    const tagGood* good = CHouseMiscMgr::GetLocGood(CHouseMiscMgr::LOC_RECYCLE, i);
    if (good && good->GetSerial()) body += RepairU32(good->GetSerial());
  }
  SendRepairOp(OP_BACK_TO_PACK, body);
}

void CHouseRecycleWnd::Update() {
  RepairPages(CHouseMiscMgr::GetLocCount(CHouseMiscMgr::LOC_RECYCLE), ICONS, m_nPage, m_nPageCount);
  ReindexIcons();
}

void CHouseRecycleWnd::OnDraw() {
  GUARD("CHouseRecycleWnd::OnDraw");
  DrawPageCounter(m_pPrev, m_pNext, m_nPage, m_nPageCount);
  // The preview needs a picked piece. Its rectangle is in screen coordinates, unlike the page
  // counter: with the window at 100, 50 it runs from 134, 371 to 258, 507.
  if (!GetPickSerial()) return;
  const RECT rect{m_nScreenX + kPreview.left, m_nScreenY + kPreview.top, m_nScreenX + kPreview.right,
                  m_nScreenY + kPreview.bottom};
  DrawDoodadImage(GetPickElement(), rect, true);
}

// ---- the template window -----------------------------------------------------------------------

void CHouseTemplateWnd::OnCreate() {
  // The panel size is the same as that of the repair window and the recycle bin.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakeHousePanel(kPanelWidth, kPanelHeight);
}
