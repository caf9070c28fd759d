/*
 * Runs a purchase window with three pages: ingredients paid with meal coupons, produce imported
 * from the garden, and kitchenware offers that can be refreshed for points. OnCreate builds the
 * controls of the current page, and Msg leads clicks, slider moves and message box answers to the
 * handlers. On the two list pages the chosen amounts live in PageQuantities, a map from list row
 * to amount, while fields and sliders show the part that starts at m_nListTop. Drawing a list page
 * runs UpdateEditInput, which copies the fields into that map, so code that scrolls or clears has
 * to change fields and map together. SendEntries turns the map into a request.
 */
#include "restaurant/RestaurantResBuyWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/ExceptionLog.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/HoverTipBox.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantResBuyWnd, CRestaurantContainer, "CRestaurantResBuyWnd", 1);

namespace {

// Restaurant requests of this window.
constexpr WORD kBuyStockRequest = 3, kBuyKitchenwareRequest = 60;
// Operation codes that go with kBuyStockRequest; the next enum holds those for
// kBuyKitchenwareRequest. The same number means different things under the two requests.
enum : WORD { STOCK_LIST = 0, STOCK_BUY = 2, STOCK_GARDEN = 3, STOCK_IMPORT = 4 };
enum : WORD { KITCHENWARE_LIST = 0, KITCHENWARE_REFRESH = 1, KITCHENWARE_SENIOR = 2, KITCHENWARE_BUY = 3 };

// Notes of the restaurant window (4471) this window takes or sends.
enum : intptr_t {
  NOTE_STORAGE = 105,
  NOTE_OFFERS = 110,
  NOTE_BUY_OFFER = 111,
  NOTE_SMITHY = 119,
  NOTE_HINT_REPLY = 137,
  NOTE_WARNING_REPLY = 138,
  NOTE_SWITCH_PAGE = 139,
};
// A message code of its own and not a note under AUTO_RESTAURANT: the import box answers with it,
// and type 0 means confirmed.
constexpr UINT kBuyImportReply = 3137;

constexpr int kBuyWidth = 700, kBuyHeight = 420;  // without its page picture
constexpr int kBuyStuffPicture = 8508, kBuyKitchenwarePicture = 8520;
constexpr int kBuyCloseStyle = 1, kBuyPageStyle = 953;
constexpr int kBuyStorageStyle = 974, kBuyButtonStyle = 923, kBuyImportStyle = 956, kBuyFillStyle = 1018;
constexpr int kBuyMyKitchenwareStyle = 995, kBuyLevelDropStyle = 405, kBuyRefreshStyle = 935, kBuySeniorStyle = 936;
constexpr int kBuySliderSkin = 924, kBuyListSkin = 115;
constexpr int kBuyRowHeight = 21, kBuyFieldX = 594, kBuySliderX = 388, kBuyRowsY = 87;
constexpr int kBuyChoiceDropDownOnly = 2049;

constexpr DWORD kBuyWhite = 0xFFFFFFFF, kBuyYellow = 0xFFFFFF00, kBuyRed = 0xFFFF0000;
constexpr DWORD kBuyTitleBlue = 0xFF00E6FF, kBuyPageBlue = 0xFF00FAFF, kBuyGardenPink = 0xFFD03C9A;
constexpr DWORD kBuySelText = 0xF0BBE9C1, kBuySelFill = 0x90432C02;

// Seconds in six hours, 21600: the step between two automatic kitchenware refreshes.
constexpr int kBuyDayQuarter = 6 * 3600;

constexpr char kBuyHintNormal[] =
    "                  —提示—\n立即刷新装备需要消耗1点券，需要立即刷新吗？\n    （立即刷新对刷新倒计时不产生影响）";
constexpr char kBuyHintSenior[] =
    "                  —提示—\n高级刷新需要消耗3点券，需要进行高级刷新吗？\n    （高级刷新对刷新倒计时不产生影响）";

// Reads as far as the digits go: an empty text gives 0, and so does a field that was not built for
// this page.
int BuyFieldNumber(CCtrlEdit* field) {
  if (!field) return 0;
  return static_cast<int>(std::strtol(field->GetText(), nullptr, 10));
}

bool IsCtrl(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }

// Used for the level field and for its drop list alike, so a chosen band and a band set from a
// reply look the same: 10 and 30 give "10 — 30".
std::string BandText(const CKitchenwareLevel& band) {
  char text[48];
  std::snprintf(text, sizeof text, "%d — %d", band.m_nMin, band.m_nMax);
  return text;
}

}  // namespace

// ---- building a page ----------------------------------------------------------------

void CRestaurantResBuyWnd::ForgetControls() {
  // Drops the pointers without removing the controls themselves. Handlers test for null, so a
  // control that belongs to another page is simply skipped.
  m_pStorage = m_pBuy = m_pImport = m_pFillAll = m_pMyKitchenware = m_pLevelDrop = nullptr;
  m_pRefresh = m_pSeniorRefresh = nullptr;
  m_pPages = nullptr;
  for (int i = 0; i < ROWS; i++) m_pFields[i] = nullptr, m_pSliders[i] = nullptr;
  m_pListBar = nullptr;
  m_pTotalField = m_pCouponsField = nullptr;
  m_pLevel = nullptr;
  for (CRestaurantGoodCtrl*& offer : m_pOffers) offer = nullptr;
}

void CRestaurantResBuyWnd::OnCreate() {
  GUARD("CRestaurantResBuyWnd::OnCreate");
  SetPageTex(m_nPage == PAGE_KITCHENWARE ? kBuyKitchenwarePicture : kBuyStuffPicture, m_nPage);
  // The size has to be settled before centring and before the close button, which is placed from
  // the right edge.
  if (!m_pBackTex) ReSize(kBuyWidth, kBuyHeight);  // no picture: a panel of its size
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 39, 5, kBuyCloseStyle);
  // Both lists are requested whichever page opens.
  SendRestaurantRequest(kBuyStockRequest, 0, STOCK_LIST, 0, nullptr, 0);
  SendRestaurantRequest(kBuyStockRequest, 0, STOCK_GARDEN, 0, nullptr, 0);
  // Each page builds just some of the controls, so pointers left from the page before must be gone
  // before the new ones are stored.
  ForgetControls();
  m_nListTop = 0;
  m_nSelRow = m_nHoverRow = -1;
  m_nTotal = 0;
  m_dwTotalColour = kBuyWhite;
  m_bListPresent = 0;
  // A list tick of 0 stands for "no offers received yet" and keeps DrawPageKitchenware from
  // showing a countdown.
  m_dwListTick = m_dwCountdown = 0;
  m_pPages = new CCtrlRadioGroup;
  AddControl(m_pPages, -1);
  m_pPages->Create(this, 20, 40, kBuyPageStyle, 3, m_nPage, 80, 0);
  switch (m_nPage) {
    case PAGE_STUFF: InitBuyStuff(); break;
    case PAGE_GARDEN: InitBuyGarden(); break;
    default: InitBuyKitchenware(); break;
  }
}

// Builds what the ingredient and garden pages share. Field i and slider i belong to the same
// screen row, and the grid to their left uses the same row height, so the three stay in line.
void CRestaurantResBuyWnd::CreatePublic() {
  char tip[48];
  std::snprintf(tip, sizeof tip, "一次最多只能购买%d", kMaxQuantity);
  for (int i = 0; i < ROWS; i++) {
    auto* field = new CCtrlEdit;
    AddControl(field, -1);
    field->Create(this, 1, -1, kBuyWhite, CS_NOBACK, kBuyFieldX, kBuyRowsY + kBuyRowHeight * i, 35, 17);
    field->SetNumberOnly(1);
    // Four characters can still exceed kMaxQuantity; UpdateEditInput clamps the value and
    // OnConfirmBuy checks it.
    field->SetMaxLength(4);
    field->SetCaretColor(kBuyWhite);
    field->SetText("0");
    field->SetTips(tip);
    m_pFields[i] = field;
    auto* slider = new CCtrlScroll(kBuySliderSkin);
    slider->m_bVertical = 0;
    AddControl(slider, -1);
    slider->Create(this, kBuySliderX, kBuyRowsY + kBuyRowHeight * i, 157, 11, 0);
    // With this range a slider position is the quantity itself and needs no scaling.
    slider->SetRange(kMaxQuantity);
    m_pSliders[i] = slider;
  }
  m_pListBar = new CCtrlScroll(kBuyListSkin);
  AddControl(m_pListBar, -1);
  m_pListBar->Create(this, 656, 88, 17, 187, 0);
  m_Grid.Init(26, 85, 366, 291, static_cast<float>(kBuyRowHeight), ROWS, 1);
  // The grid is a member and outlasts a page, so old columns are cleared before the three are
  // added.
  m_Grid.ClearColumns();
  for (int width : {110, 135, 95}) m_Grid.AddColumn(width);
  m_Grid.m_dwTextColour = kBuyWhite;
  m_Grid.m_dwSelTextColour = kBuySelText;
  m_Grid.m_dwHoverTextColour = kBuyYellow;
  m_Grid.m_dwSelBackColour = kBuySelFill;
  m_Grid.m_dwRowBackColour = m_Grid.m_dwHoverBackColour = 0;
}

// Starts the current list from the top: first row selected, or none when the list is empty. The
// fields and sliders must exist by now, because the closing OnScrollMove fills them with the
// quantities kept for these rows.
void CRestaurantResBuyWnd::InitList() {
  const int rows = static_cast<int>(PageList().size());
  if (m_pListBar) m_pListBar->SetRange(std::max(rows - ROWS, 0));
  m_Grid.m_nTotalRows = rows;
  m_Grid.m_nFirstRow = 0;
  m_nSelRow = rows > 0 ? 0 : -1;
  m_Grid.m_nSelRow = m_nSelRow;
  // OnDraw leaves out the whole list page, headings included, while this is 0.
  m_bListPresent = rows > 0;
  OnScrollMove(0);
}

void CRestaurantResBuyWnd::InitBuyStuff() {
  CreateButton(588, 40, &m_pStorage, kBuyStorageStyle, 1, 1, nullptr);
  CreateButton(568, 280, &m_pBuy, kBuyButtonStyle, 1, 1, nullptr);
  CreatePublic();
  // Total and coupons at hand. Both are disabled for input, because UpdateEditInput writes them.
  for (CCtrlEdit** field : {&m_pTotalField, &m_pCouponsField}) {
    *field = new CCtrlEdit;
    AddControl(*field, -1);
    (*field)->Create(this, 1, -1, kBuyWhite, CS_NOBACK, field == &m_pTotalField ? 90 : 370, 285, 158, 20);
    (*field)->SetNumberOnly(1);
    (*field)->SetEnable(0);
  }
  InitList();
}

void CRestaurantResBuyWnd::InitBuyGarden() {
  CreateButton(588, 40, &m_pStorage, kBuyStorageStyle, 1, 1, nullptr);
  CreateButton(205, 280, &m_pImport, kBuyImportStyle, 1, 1, nullptr);
  CreateButton(405, 280, &m_pFillAll, kBuyFillStyle, 1, 1, nullptr);
  // Has to come before InitList, which fills the fields and sets the range of the bar made here.
  CreatePublic();
  InitList();
}

void CRestaurantResBuyWnd::InitBuyKitchenware() {
  CreateButton(588, 40, &m_pMyKitchenware, kBuyMyKitchenwareStyle, 1, 1, nullptr);
  CreateButton(264, 80, &m_pLevelDrop, kBuyLevelDropStyle, 1, 1, nullptr);
  // Both refresh buttons get 0 where the buttons above get 1; OnBuyKicthenwareUpdate enables them
  // when the offers have come.
  CreateButton(481, 299, &m_pRefresh, kBuyRefreshStyle, 1, 0, nullptr);
  CreateButton(582, 299, &m_pSeniorRefresh, kBuySeniorStyle, 1, 0, nullptr);
  m_pLevel = new CChoiceEdit;
  AddControl(m_pLevel, -1);
  m_pLevel->Create(this, 1, -1, kBuyWhite, kBuyChoiceDropDownOnly, 136, 82, 127, 12);
  m_pLevel->m_bTyping = 0;
  const auto& bands = g_XmlRestaurantMgr.KitchenwareLevels();
  // Shown until the reply arrives and names the band it is for.
  if (!bands.empty()) m_pLevel->SetText(BandText(bands.front()).c_str());
  for (int i = 0; i < OFFERS; i++) {
    auto* cell = new CRestaurantGoodCtrl;
    AddControl(cell, -1);
    // Cell i stands for offer i of the manager's list, the pairing OnBuyKicthenwareUpdate relies
    // on. Cells are 129 apart: 51, then 180.
    cell->Create(this, 51 + 129 * i, 125, CRestaurantGoodCtrl::KIND_BUY_KITCHENWARE, i);
    m_pOffers[i] = cell;
  }
  RequestKitchenwareData(0);
}

// Garden produce on the garden page, ingredients on any other. This is a reference to the
// manager's own list, whose length can change between calls, so users compare a row with the size
// before indexing.
const std::vector<CRestaurantGoodEntry>& CRestaurantResBuyWnd::PageList() const {
  const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
  return m_nPage == PAGE_GARDEN ? own.ProduceGoods() : own.MaterialGoods();
}

// ---- messages -----------------------------------------------------------------------

bool CRestaurantResBuyWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantResBuyWnd::Msg");
  if (code == CN_CLICK) {
    if (IsCtrl(m_pStorage, data)) {
      CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, NOTE_STORAGE, 0, RootFrame());
      return true;
    }
    if (IsCtrl(m_pPages, data)) {
      // For the page tabs, type carries the number of the tab clicked.
      OnBuySwitchPage(static_cast<int>(type));
      return true;
    }
    if (IsCtrl(m_pBuy, data)) {
      OnConfirmBuy();
      return true;
    }
    if (IsCtrl(m_pImport, data)) {
      // Sends nothing yet. The answer returns to Msg as kBuyImportReply, and only type 0 goes on
      // to OnConfirmImport.
      CMsgBoxMgr::PopSimpleComfirm("需要将这些果实从花园导到餐厅里吗？（导入餐厅的果实不能再导回到花园）", kBuyImportReply, 0,
                                   0, 0, 4, 5);
      return true;
    }
    if (IsCtrl(m_pFillAll, data)) {
      QuickSetAllNum();
      return true;
    }
    if (IsCtrl(m_pMyKitchenware, data)) {
      // On the next frame: the smithy replaces this window, which must not go
      // while its own handler runs.
      CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, NOTE_SMITHY, 0, RootFrame());
      return true;
    }
    if (IsCtrl(m_pLevelDrop, data)) {
      OnPopLevel();
      return true;
    }
    if (IsCtrl(m_pRefresh, data)) {
      OnUpdate();
      return true;
    }
    if (IsCtrl(m_pSeniorRefresh, data)) {
      OnSeniorUpdate();
      return true;
    }
  }
  if (code == CN_SCROLL) {
    if (IsCtrl(m_pListBar, data)) {
      OnScrollMove(static_cast<int>(type));
      return true;
    }
    // The slider's index is its screen row; OnScrollSetNum adds the list position.
    for (int i = 0; i < ROWS; i++) {
      if (!IsCtrl(m_pSliders[i], data)) continue;
      OnScrollSetNum(i);
      return true;
    }
  }
  if (code == CN_CHOICE && IsCtrl(m_pLevel, data)) {
    OnSetLevel(static_cast<int>(type));
    return true;
  }
  if (code == WND_CHOICE_FILL && IsCtrl(m_pLevel, data)) {
    OnPopLevel();
    return true;
  }
  if (code == kBuyImportReply) {
    if (type == 0) OnConfirmImport();
    // Any other answer is consumed without importing.
    return true;
  }
  if (code == AUTO_RESTAURANT) {
    // What data holds depends on the note: the address of a message header for NOTE_OFFERS, a
    // plain number for the other four. A note not listed goes on to the container.
    switch (type) {
      case NOTE_OFFERS: OnBuyKicthenwareUpdate(reinterpret_cast<const BYTE*>(data)); return true;
      case NOTE_BUY_OFFER: OnSendBuyKicthenware(static_cast<int>(data)); return true;
      case NOTE_HINT_REPLY: OnBuyKicthenwareHintConfirm(static_cast<int>(data)); return true;
      case NOTE_WARNING_REPLY: OnBuyKicthenwareRefreshConfirm(static_cast<int>(data)); return true;
      case NOTE_SWITCH_PAGE: OnBuySwitchPage(static_cast<int>(data)); return true;
      default: break;
    }
  }
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantResBuyWnd::OnBuySwitchPage(int page) {
  // Picking the page already shown does nothing, so its controls are not rebuilt.
  if (page < 0 || page > PAGE_KITCHENWARE || page == m_nPage) return;
  // Done before the switch, so that no handler reaches controls of the old page through these
  // members while they are being replaced.
  ForgetControls();
  SwitchToPage(page);
}

bool CRestaurantResBuyWnd::OnLeftButtonDown(int x, int y) {
  if (m_nPage != PAGE_KITCHENWARE && m_Grid.m_nTotalRows > 0) {
    int row = -1;
    if (m_Grid.HitTestRow(x, y, &row, nullptr) && row >= 0) {
      // A row on screen, counted from the first one shown; DrawSelGoodInfo adds m_nListTop to get
      // the list entry.
      m_nSelRow = row;
      m_Grid.m_nSelRow = row;
    } else {
      m_Grid.m_nSelRow = m_nSelRow;  // a click elsewhere keeps the selection
    }
  }
  return CRestaurantContainer::OnLeftButtonDown(x, y);
}

bool CRestaurantResBuyWnd::OnWheel(int16_t value) {
  // The wheel scrolls the list only while the pointer is over a grid row; elsewhere the container
  // decides.
  if (m_nHoverRow >= 0 && m_pListBar) return m_pListBar->OnWheel(value);
  return CRestaurantContainer::OnWheel(value);
}

bool CRestaurantResBuyWnd::OnMouseMove(int x, int y) {
  m_nHoverRow = -1;
  if (m_nPage != PAGE_KITCHENWARE && m_Grid.m_nTotalRows > 0) {
    int row = -1;
    if (m_Grid.HitTest(x, y, &row, nullptr) && row >= 0) m_nHoverRow = row;
  }
  // The area lies over the line about getting more coupons that DrawPageStuff draws at y 315.
  if (m_nPage == PAGE_STUFF && PointInRect(x, y, 303, 314, 282, 17)) {
    g_HoverTipBox.Reset();
    g_HoverTipBox.AddLine(1, "粮票获得方式", 1);
    for (const char* line : {"1.每天第一次登陆餐厅可获得大量粮票", "2.在线每10分钟获得1次粮票，餐厅等级越高获得越多",
                             "3.火山岛的怪物会掉落", "4.打完祭坛会获得", "5.完成羽神任务有粮票奖励"}) {
      g_HoverTipBox.AddLine(1, line);
    }
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}

// ---- quantities ---------------------------------------------------------------------

void CRestaurantResBuyWnd::ShowQuantity(int row, int quantity) {
  // Takes a screen row and changes the display alone; the map is left to the caller.
  if (m_pSliders[row]) m_pSliders[row]->SetPos(quantity);
  if (m_pFields[row]) m_pFields[row]->SetText(std::to_string(quantity).c_str());
}

// Makes the fields count: each shown field is clamped, its slider set to match and its value
// stored under the list row it stands for. On the ingredient page it then works out the total. It
// runs with each draw of a list page and also before sending, so typed numbers need no handler of
// their own.
void CRestaurantResBuyWnd::UpdateEditInput() {
  if (m_nPage == PAGE_KITCHENWARE) return;
  std::map<int, WORD>& quantities = PageQuantities();
  const int rows = static_cast<int>(PageList().size());
  for (int i = 0; i < ROWS; i++) {
    CCtrlEdit* field = m_pFields[i];
    if (!field) continue;
    int v = std::clamp(BuyFieldNumber(field), 0, kMaxQuantity);
    const std::string text = std::to_string(v);
    // Writes back only when something differs, so a valid number being typed is left alone. "007"
    // becomes "7" and an empty field "0".
    if (text != field->GetText()) field->SetText(text.c_str());
    if (m_pSliders[i]) m_pSliders[i]->SetPos(v);
    // A row past the end of the list has no entry to keep a quantity for.
    const int row = m_nListTop + i;
    if (row >= rows) continue;
    if (v) {
      quantities[row] = static_cast<WORD>(v);
    } else {
      // Zero is kept as no entry at all, so the map holds just the rows that have something to
      // send.
      quantities.erase(row);
    }
  }
  if (m_nPage != PAGE_STUFF) return;
  const auto& list = PageList();
  int64_t total = 0;
  // Goes through the whole map, so rows scrolled out of sight are paid for too. Rows beyond the
  // end of a list that has become shorter are left out.
  for (const auto& [row, q] : quantities) {
    if (row < rows) total += static_cast<int64_t>(q) * list[static_cast<size_t>(row)].dwPrice;
  }
  // Summed in 64 bits and capped at the largest int: 99 pieces at 30,000,000 make 2,970,000,000,
  // which would turn negative in 32 bits.
  m_nTotal = static_cast<int>(std::min<int64_t>(total, 0x7FFFFFFF));
  const DWORD coupons = g_RestaurantMgr.GetRestaurant(true).GetCoupons();
  if (m_pTotalField) m_pTotalField->SetText(FormatThousands(m_nTotal));
  if (m_pCouponsField) m_pCouponsField->SetText(FormatThousands(coupons));
  // Both sides are compared as signed 64-bit values, so a large coupon count does not turn
  // negative.
  m_dwTotalColour = static_cast<int64_t>(coupons) < m_nTotal ? kBuyRed : kBuyWhite;
  if (m_pTotalField) m_pTotalField->m_dwTextColor = m_dwTotalColour;
}

// Moves the list and reloads fields and sliders in the same call. If the fields kept their old
// numbers, the next UpdateEditInput would store them under the new rows: after scrolling from 0 to
// 3, the amount for row 0 would land on row 3.
void CRestaurantResBuyWnd::OnScrollMove(int position) {
  const int rows = static_cast<int>(PageList().size());
  m_nListTop = std::clamp(position, 0, std::max(rows - ROWS, 0));
  m_Grid.m_nFirstRow = m_nListTop;
  const std::map<int, WORD>& quantities = PageQuantities();
  for (int i = 0; i < ROWS; i++) {
    const auto kept = quantities.find(m_nListTop + i);
    // A row without an entry shows 0, as zeros are not kept.
    ShowQuantity(i, kept == quantities.end() ? 0 : kept->second);
  }
}

void CRestaurantResBuyWnd::OnScrollSetNum(int row) {
  if (row < 0 || row >= ROWS || !m_pSliders[row]) return;
  const int q = std::clamp(m_pSliders[row]->GetPos(), 0, kMaxQuantity);
  // The field has to follow the slider at once, since UpdateEditInput reads the field and would
  // set the slider back to the old number.
  if (m_pFields[row]) m_pFields[row]->SetText(std::to_string(q).c_str());
  // Below the end of the list the slider has no goods to stand for, so nothing is stored.
  if (m_nListTop + row >= static_cast<int>(PageList().size())) return;
  if (q) {
    PageQuantities()[m_nListTop + row] = static_cast<WORD>(q);
  } else {
    PageQuantities().erase(m_nListTop + row);
  }
}

// Fills the rows on screen with all the garden has of each, up to the limit of one order, then
// lets UpdateEditInput store them. Rows out of sight keep their amounts.
void CRestaurantResBuyWnd::QuickSetAllNum() {
  if (m_nPage != PAGE_GARDEN) return;
  const auto& list = PageList();
  for (int i = 0; i < ROWS; i++) {
    const size_t row = static_cast<size_t>(m_nListTop + i);
    if (row >= list.size()) break;
    // On the garden page dwPrice holds the garden's stock and not a price. The minimum is taken
    // unsigned before the cast, so a huge stock cannot turn negative.
    const int q = static_cast<int>(std::min<DWORD>(list[row].dwPrice, kMaxQuantity));
    ShowQuantity(i, q);
  }
  UpdateEditInput();
}

int CRestaurantResBuyWnd::ShownFieldsSum() const {
  int sum = 0;
  // A negative number counts as 0, so it cannot cancel out another field's amount.
  for (CCtrlEdit* field : m_pFields) sum += std::max(BuyFieldNumber(field), 0);
  return sum;
}

void CRestaurantResBuyWnd::OnClearInput() {
  for (CCtrlEdit* field : m_pFields) {
    if (field) field->SetText("0");
  }
  for (CCtrlScroll* slider : m_pSliders) {
    if (slider) slider->SetPos(0);
  }
}

// Sends the map as a run of 6-byte entries, goods id (2) and quantity (4), in row order. It relies
// on the caller having run UpdateEditInput, because it reads the map and not the fields.
void CRestaurantResBuyWnd::SendEntries(WORD operation) {
  const auto& list = PageList();
  std::map<int, WORD>& quantities = PageQuantities();
  std::vector<BYTE> body(quantities.size() * 6);
  ByteWriter w(body.data(), static_cast<int>(body.size()));
  for (const auto& [row, q] : quantities) {
    if (row >= static_cast<int>(list.size()) || !q) continue;
    w.U16(list[static_cast<size_t>(row)].wGoodId);
    w.U32(q);
  }
  // The length is what was written, not the size of the buffer: three entries with one beyond the
  // list's end reserve 18 bytes and send 12.
  SendRestaurantRequest(kBuyStockRequest, 0, operation, 0, body.data(), w.Pos());
  // What was sent is done with: nothing of it, shown or scrolled away, goes again.
  quantities.clear();
  // Has to go with clearing the map, or the next draw would copy the numbers left in the fields
  // straight back into it.
  OnClearInput();
}

void CRestaurantResBuyWnd::OnConfirmBuy() {
  GUARD("CRestaurantResBuyWnd::OnConfirmBuy");
  if (m_nPage != PAGE_STUFF) return;
  // Checked before UpdateEditInput, which would quietly cut the number down to the limit and leave
  // nothing to warn about.
  for (CCtrlEdit* field : m_pFields) {
    if (BuyFieldNumber(field) > kMaxQuantity) {
      CMsgBoxMgr::PopSimpleAlert("数量输入有误！", 0, 0, 0, 0);
      return;
    }
  }
  // Brings the map and m_nTotal up to date; the coupon check below and SendEntries depend on them.
  UpdateEditInput();
  if (static_cast<int64_t>(g_RestaurantMgr.GetRestaurant(true).GetCoupons()) < m_nTotal) {
    CMsgBoxMgr::PopSimpleAlert("您当前粮票不足，不能购买", 0, 0, 0, 0);
    return;
  }
  if (ShownFieldsSum() == 0) return;
  SendEntries(STOCK_BUY);
}

void CRestaurantResBuyWnd::OnConfirmImport() {
  GUARD("CRestaurantResBuyWnd::OnConfirmImport");
  // Asked again because the answer comes as a later message, and the list read below depends on
  // the page.
  if (m_nPage != PAGE_GARDEN) return;
  const auto& list = PageList();
  for (int i = 0; i < ROWS; i++) {
    const size_t row = static_cast<size_t>(m_nListTop + i);
    if (row >= list.size()) break;
    const int q = BuyFieldNumber(m_pFields[i]);
    // dwPrice is the garden's stock here, so 80 typed against a stock of 50 stops the whole
    // import. The comparison in 64 bits keeps a large stock positive.
    if (q > static_cast<int64_t>(list[row].dwPrice)) {
      CMsgBoxMgr::PopSimpleAlert("要导入的数量大于花园库存，无法导入！", 0, 0, 0, 0);
      return;
    }
    if (q > kMaxQuantity) {
      CMsgBoxMgr::PopSimpleAlert("数量输入有误！", 0, 0, 0, 0);
      return;
    }
  }
  if (ShownFieldsSum() == 0) return;
  // Stores the checked fields in the map, which is what SendEntries reads.
  UpdateEditInput();
  SendEntries(STOCK_IMPORT);
}

// ---- kitchenware --------------------------------------------------------------------

void CRestaurantResBuyWnd::RequestKitchenwareData(WORD bandMax) {
  // The request carries the player's name, by length and without a terminator; with no character
  // loaded the name is empty.
  const std::string name = g_pCharacter ? g_pCharacter->GetName() : "";
  SendRestaurantRequest(kBuyKitchenwareRequest, 0, KITCHENWARE_LIST, bandMax, name.data(), static_cast<int>(name.size()));
}

void CRestaurantResBuyWnd::RequestKitchenwareUpdate(int mode) {
  // The mode travels through message boxes and comes back as a plain number, so anything but the
  // two known modes is dropped here.
  if (mode != REFRESH_NORMAL && mode != REFRESH_SENIOR) return;
  const std::string name = g_pCharacter ? g_pCharacter->GetName() : "";
  SendRestaurantRequest(kBuyKitchenwareRequest, 0, mode == REFRESH_NORMAL ? KITCHENWARE_REFRESH : KITCHENWARE_SENIOR, 0,
                        name.data(), static_cast<int>(name.size()));
}

void CRestaurantResBuyWnd::OnPopLevel() {
  if (!m_pLevel) return;
  CEditPoper::ClearChoice();
  // Pushed in the order of the band table, because OnSetLevel uses the chosen index to look up the
  // same table.
  for (const CKitchenwareLevel& band : g_XmlRestaurantMgr.KitchenwareLevels()) {
    CEditPoper::PushChoice(BandText(band).c_str(), kBuyWhite);
  }
  CEditPoper::ChoiceAlign = CEditPoper::ALIGN_CENTER;
  PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pLevel));
}

void CRestaurantResBuyWnd::OnSetLevel(int index) {
  const auto& bands = g_XmlRestaurantMgr.KitchenwareLevels();
  if (index < 0 || index >= static_cast<int>(bands.size())) return;
  // A band is named by its upper bound: choosing 31 to 60 sends 60. The level field is set when
  // the reply returns that number.
  RequestKitchenwareData(static_cast<WORD>(bands[static_cast<size_t>(index)].m_nMax));
}

// Seconds to the next six-hour boundary, from 1 to 21600. For 7:30, counted from midnight, 27000 %
// 21600 = 5400 leaves 16200, that is 12:00. Right on a boundary it gives a full 21600 and not 0.
DWORD CRestaurantResBuyWnd::SecondsToNextRefresh(DWORD serverTime) {
  return kBuyDayQuarter - serverTime % kBuyDayQuarter;
}

void CRestaurantResBuyWnd::OnBuyKicthenwareUpdate(const BYTE* header) {
  GUARD("CRestaurantResBuyWnd::OnBuyKicthenwareUpdate");
  MsgHeader head;
  if (!header || !ReadMsgHeader(header, MsgHeader::kSize, head)) return;
  // Tick and countdown belong together: drawing subtracts the time passed since this tick from the
  // countdown.
  m_dwListTick = GetTickCount();
  m_dwCountdown = SecondsToNextRefresh(g_RestaurantMgr.GetKitchenwareRefresh());
  if (m_pLevel) {
    for (const CKitchenwareLevel& band : g_XmlRestaurantMgr.KitchenwareLevels()) {
      // The reply names its band by the upper bound in param3. If no band matches, the text stays
      // as it was.
      if (band.m_nMax == head.param3) m_pLevel->SetText(BandText(band).c_str());
    }
  }
  const auto& offers = g_RestaurantMgr.Kitchenware();
  for (int i = 0; i < OFFERS; i++) {
    if (!m_pOffers[i]) continue;
    // A cell without an offer shows as sold out as well. The range test has to come first, since
    // it keeps the index on the right inside the list.
    m_pOffers[i]->SetKichenwareSellOut(i >= static_cast<int>(offers.size()) || offers[static_cast<size_t>(i)].byBought == 1);
  }
  if (m_pRefresh) m_pRefresh->SetEnable(1);
  if (m_pSeniorRefresh) m_pSeniorRefresh->SetEnable(1);
}

void CRestaurantResBuyWnd::OnSendBuyKicthenware(int index) {
  const auto& offers = g_RestaurantMgr.Kitchenware();
  if (index < 0 || index >= static_cast<int>(offers.size())) return;
  const std::string name = g_pCharacter ? g_pCharacter->GetName() : "";
  // The item is named by its serial, not by its cell, so the request does not depend on the order
  // of the offers.
  SendRestaurantRequest(kBuyKitchenwareRequest, static_cast<int32_t>(offers[static_cast<size_t>(index)].item.GetSerial()),
                        KITCHENWARE_BUY, 0, name.data(), static_cast<int>(name.size()));
}

// Starts a manual refresh in one of two ways. While the hint is switched on, a box states the
// price and its answer leads to the request. With the hint off, a warning comes up only if a
// high-grade item is still unsold; otherwise the request goes out at once.
void CRestaurantResBuyWnd::Refresh(int mode) {
  GUARD("CRestaurantResBuyWnd::Refresh");
  const DWORD now = GetTickCount();
  // The flag lets the first refresh through, when there is no earlier tick to compare with. The
  // unsigned difference holds across a wrap of the tick count.
  if (m_bRefreshed && now - m_dwLastRefresh < kRefreshGapMs) {
    CRestaurantMgr::ShowTip("刷新间隔太短，请稍候刷新");
    return;
  }
  // The gap is counted from the attempt, so one that ends in a cancelled box also starts it.
  m_bRefreshed = 1;
  m_dwLastRefresh = now;
  if (g_pGameData && g_pGameData->m_Config.GetBuyKitchenwareHint()) {
    tagMsgBoxInfo box;
    // These three bring the answer back to Msg as NOTE_HINT_REPLY with the mode in data, so the
    // choice between normal and senior needs no member.
    box.nOkCode = AUTO_RESTAURANT;
    box.nOkType = NOTE_HINT_REPLY;
    box.nOkData = mode;
    box.strText = mode == REFRESH_NORMAL ? kBuyHintNormal : kBuyHintSenior;
    box.strCheckText = "以后不再显示该提示";
    box.dwFlags = MSGBOX_CHECK | MSGBOX_CANCEL;
    CMsgBoxMgr::PushMsg(box);
    return;
  }
  const auto& offers = g_RestaurantMgr.Kitchenware();
  for (int i = 0; i < OFFERS && i < static_cast<int>(offers.size()); i++) {
    const SKitchenwareOffer& offer = offers[static_cast<size_t>(i)];
    // Sold offers are passed over, as a refresh loses nothing there. The first match is enough to
    // ask, and the answer returns as NOTE_WARNING_REPLY.
    if (m_pOffers[i] && offer.byBought != 1 && offer.item.GetCombat(5) > 2) {
      CMsgBoxMgr::PopSimpleComfirm("当前列表中有高级厨具，确定要继续刷新吗？", AUTO_RESTAURANT, NOTE_WARNING_REPLY, mode,
                                   0, 4, 5);
      return;
    }
  }
  RequestKitchenwareUpdate(mode);
}

void CRestaurantResBuyWnd::OnBuyKicthenwareHintConfirm(int mode) {
  if (mode != REFRESH_NORMAL && mode != REFRESH_SENIOR) return;
  // A ticked box switches the hint off in the configuration. From then on Refresh skips it and
  // goes to the check for high-grade items.
  if (CMsgBoxMgr::IsLastAnsweredChecked() && g_pGameData) {
    g_pGameData->m_Config.SetBuyKitchenwareHint(false);
  }
  RequestKitchenwareUpdate(mode);
}

// Passes the mode on unchecked, since RequestKitchenwareUpdate ignores anything but the two known
// values.
void CRestaurantResBuyWnd::OnBuyKicthenwareRefreshConfirm(int mode) { RequestKitchenwareUpdate(mode); }

// ---- drawing ------------------------------------------------------------------------

void CRestaurantResBuyWnd::OnDraw() {
  GUARD("CRestaurantResBuyWnd::OnDraw");
  if (!g_pGraphic) return;
  DrawPlainPanel();
  TextOut(310, 15, "采购", kBuyWhite, 0, 0, 0, 1);
  // The kitchenware page does not use the goods lists, so it is drawn whether or not one is
  // present.
  if (m_nPage == PAGE_KITCHENWARE) {
    DrawPageKitchenware();
  } else if (m_bListPresent) {
    if (m_nPage == PAGE_STUFF) DrawPageStuff();
    else DrawPageGarden();
  }
}

void CRestaurantResBuyWnd::DrawPageStuff() {
  const struct {
    int x;
    const char* text;
  } titles[] = {{53, "原料名称"}, {200, "单价"}, {295, "目前库存"}, {453, "购买"}, {578, "购买数量"}};
  for (const auto& t : titles) TextOut(t.x, 69, t.text, kBuyTitleBlue, 0, 0, 0, 1);
  TextOut(27, 289, "所需粮票", kBuyYellow, 0, 0, 0, 1);
  TextOut(305, 289, "当前粮票", kBuyYellow, 0, 0, 0, 1);
  TextOut(127, 315, "在线每10分钟会获得一次粮票", kBuyTitleBlue, 0, 0, 0, 1);
  TextOut(320, 315, "如何获得更多粮票?", kBuyTitleBlue, 0, 0, 0, 1);
  DrawTexById(85, 285, 8088, kInterfacePack, kBuyWhite);
  DrawTexById(363, 285, 8088, kInterfacePack, kBuyWhite);
  // Back to front: slots, selection bar, then the texts, so the bar does not cover the row it
  // marks.
  DrawBackTex();
  DrawSelBackTex();
  DrawResList();
  DrawSelGoodInfo();
  // Called from drawing so that clamped fields, sliders, total and its colour keep up with typing
  // and with new data.
  UpdateEditInput();
}

void CRestaurantResBuyWnd::DrawPageGarden() {
  const struct {
    int x;
    const char* text;
  } titles[] = {{53, "果实名称"}, {200, "花园库存"}, {295, "餐厅库存"}, {453, "导入"}, {578, "导入数量"}};
  for (const auto& t : titles) TextOut(t.x, 69, t.text, kBuyTitleBlue, 0, 0, 0, 1);
  TextOut(200, 315, "花园里收获的果实，必须在此导入到餐厅才能进行烹饪！", kBuyGardenPink, 0, 0, 0, 1);
  DrawBackTex();
  DrawSelBackTex();
  DrawResList();
  DrawSelGoodInfo();
  UpdateEditInput();
}

void CRestaurantResBuyWnd::DrawBackTex() {
  // Draws a slot for each screen row even if the list is shorter, because fields and sliders exist
  // for all of them.
  for (int i = 0; i < ROWS; i++) {
    DrawTexById(388, 90 + kBuyRowHeight * i, 8080, kInterfacePack, kBuyWhite);
    DrawTexById(557, 87 + kBuyRowHeight * i, 8081, kInterfacePack, kBuyWhite);
  }
}

void CRestaurantResBuyWnd::DrawSelBackTex() {
  if (m_nSelRow >= 0) DrawHBar(25, 85 + kBuyRowHeight * m_nSelRow, 344, kBuyWhite);
}

void CRestaurantResBuyWnd::DrawResList() {
  const auto& list = PageList();
  // Copied in at each draw, because the list, the scroll position and both row marks change
  // outside the grid.
  m_Grid.m_nTotalRows = static_cast<int>(list.size());
  m_Grid.m_nFirstRow = m_nListTop;
  m_Grid.m_nSelRow = m_nSelRow;
  m_Grid.m_nHoverRow = m_nHoverRow;
  for (int i = 0; i < ROWS; i++) {
    const size_t row = static_cast<size_t>(m_nListTop + i);
    if (row >= list.size()) break;
    const CRestaurantGoodEntry& good = list[row];
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY + 1, i, 0, good.strName.c_str(), true);
    // The second column is a price on the ingredient page and the garden's stock on the other, and
    // only the stock is grouped by thousands.
    const std::string second =
        m_nPage == PAGE_STUFF ? std::to_string(good.dwPrice) : std::string(FormatThousands(good.dwPrice));
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY + 1, i, 1, second.c_str(), true);
    m_Grid.DrawCellText(m_nScreenX, m_nScreenY + 1, i, 2, FormatThousands(good.dwCount), true);
  }
}

void CRestaurantResBuyWnd::DrawSelGoodInfo() {
  const auto& list = PageList();
  const size_t row = static_cast<size_t>(m_nListTop + m_nSelRow);
  // The selection is tested before the index is used: with -1 at the top of the list, the unsigned
  // row computed above is a huge number.
  if (m_nSelRow < 0 || row >= list.size()) return;
  const CRestaurantGoodEntry& good = list[row];
  const bool garden = m_nPage == PAGE_GARDEN;
  // Picture 0 means the goods have none. The two pages take their pictures from different packs
  // and at slightly different places.
  if (good.wPicture) DrawTexById(garden ? 25 : 29, garden ? 354 : 358, good.wPicture, garden ? 91 : 5, kBuyWhite);
  TextOut(85, 360, good.strName.c_str(), kBuyYellow, 0, 0, 0, 1);
  TextOut(85, 380, good.strTip.c_str(), kBuyWhite, 0, 0, 0, 1);
}

void CRestaurantResBuyWnd::DrawPageKitchenware() {
  DrawTexById(85, 302, 8088, kInterfacePack, kBuyWhite);
  DrawTexById(312, 302, 8088, kInterfacePack, kBuyWhite);
  TextOut(67, 82, "选择等级段", kBuyPageBlue, 0, 0, 0, 1);
  TextOut(397, 82, "距离下次刷新时间", kBuyPageBlue, 0, 0, 0, 1);
  if (m_dwListTick) {
    const DWORD elapsed = (GetTickCount() - m_dwListTick) / 1000;
    // Once the countdown has run out nothing is drawn until new offers set it again. The test also
    // keeps the unsigned subtraction below from wrapping.
    if (m_dwCountdown >= elapsed) {
      // Whole minutes, rounded down: 16200 left at the reply and 100 seconds passed make 16100 /
      // 60 = 268. Below one minute a fixed text is used instead.
      const DWORD minutes = (m_dwCountdown - elapsed) / 60;
      char text[32];
      if (minutes > 0) std::snprintf(text, sizeof text, "%u分钟", minutes);
      else std::snprintf(text, sizeof text, "少于一分钟");
      TextOutAlign(570, 82, 0, text, 1, kBuyWhite, 0, 0, 0, 1);
    }
  }
  TextOut(28, 306, "当前资金", kBuyYellow, 0, 0, 0, 1);
  TextOut(255, 306, "当前点券", kBuyYellow, 0, 0, 0, 1);
  const CRestaurant& own = g_RestaurantMgr.GetRestaurant(true);
  TextOutAlign(238, 308, 0, FormatThousands(own.GetMoney()), 2, kBuyWhite, 0, 0, 0, 1);
  const int points = g_pCharacter ? g_pCharacter->m_nPointCoupons : 0;
  TextOutAlign(465, 308, 0, FormatThousands(points), 2, kBuyWhite, 0, 0, 0, 1);
  // The runs of spaces in these two notes leave room for the coloured words drawn last in this
  // method. A change to the wording or position here means moving those words too.
  TextOut(35, 360, "1.厨具每天会自动刷新4次，分别在0点、6点、12点、18点，刷新的厨具会根据你的          配置。", kBuyWhite, 0, 0,
          0, 1);
  TextOut(35, 383,
          "2.可以消耗点券进行无限次手动刷新，其中        有更高的几率出现高级的厨具,刷新需要     ，高级刷新需要     。",
          kBuyWhite, 0, 0, 0, 1);
  TextOut(473, 360, "选择等级段", kBuyRed, 0, 0, 0, 1);
  TextOut(263, 383, "高级刷新", kBuyRed, 0, 0, 0, 1);
  TextOut(520, 383, "1点券", kBuyPageBlue, 0, 0, 0, 1);
  TextOut(637, 383, "3点券", kBuyPageBlue, 0, 0, 0, 1);
}
