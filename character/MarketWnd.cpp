/*
 * Shows one page of the market manager's goods in six rows and lets the player buy from it in a
 * second, smaller window. Neither window owns the goods: paging and searching only send requests
 * through g_pGameControl, and a MW_MARKET_WND message then makes the list start again from its
 * top. The picked record travels to the purchase window as a pointer in the window message; that
 * window keeps just the serial and looks the record up again whenever it needs it. The search text
 * is stored in the manager, so later page requests, including the refresh after a purchase, repeat
 * it.
 */
#include "character/MarketWnd.h"

#include <algorithm>
#include <cstdlib>

#include "character/NpcWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "data/StringMgr.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/PlainPanel.h"
#include "gui/TextContext.h"
#include "engine/game/RootPost.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "model/shop/ShopData.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kMarketCloseX = 250, kMarketCloseY = 416, kMarketCloseSkin = 5;
constexpr int kBuyX = 180, kBuyY = 416, kBuySkin = 368;
constexpr int kRowX = 28, kRowY = 116, kRowStep = 50;
constexpr int kScrollX = 283, kScrollY = 96, kScrollW = 20, kScrollH = 318;
constexpr int kSearchX = 104, kSearchY[] = {47, 71}, kSearchW = 103, kSearchH = 14;
constexpr int kSearchButtonX = 229, kSearchButtonY[] = {42, 66}, kSearchSkin = 367;
constexpr int kPageX = 100, kPageY = 425, kPageW = 32, kPageH = 12;
constexpr int kGoX = 145, kGoY = 422, kGoSkin = 369;
constexpr int kPrevX = 25, kNextX = 50, kPrevNextY = 422, kPrevSkin = 88, kNextSkin = 89;
constexpr int kTitleX = 95, kTitleY = 21;
constexpr int kMarketPriceRight = 125, kEntryCentre = 237;
constexpr int kMarketSelection = 3258;
constexpr int kFrameDx = 5, kFrameDy = 3;
constexpr int kSaleKind = 2;  // the purchase's kind
// The search's index is added to this, so the first search edit is sent as kind 2 and the second
// as kind 3.
constexpr int kFirstSearchKind = 2;

constexpr int kPopCloseX = 116, kPopOkX = 30, kPopButtonsY = 114, kPopOkSkin = 4;
constexpr int kPopSlotX = 30, kPopSlotY = 28;
constexpr int kPopCountX = 111, kPopCountY = 43, kPopCountW = 79, kPopCountH = 14;
constexpr int kPopTotalRight = 170, kPopTotalY = 72;
constexpr int kWarningColourIndex = 1;  // the palette's warning colour

const char* const kCategoryTitles[] = {"购买烹饪材料", "购买打造加工材料", "购买缝纫材料", "购买武器",
                                       "购买服装",     "购买首饰",         "购买食品卷叶", "购买辅助材料"};

// Null while there is no player character, so callers test the result before using the list.
CMarketMgr* Market() { return g_pCharacter ? &g_pCharacter->m_Market : nullptr; }

int64_t PlayerMoney() { return g_pCharacter ? g_pCharacter->GetCurrencyAmount(0) : 0; }

CCtrlEdit* NewEdit(CControl* parent, int x, int y, int w, int h) {
  auto* edit = new CCtrlEdit;
  static_cast<CControlContainer*>(parent)->AddControl(edit, -1);
  edit->Create(parent, 1, -1, 0xFFFFFFFF, CS_NOBACK, x, y, w, h);
  return edit;
}

void ClosePop() { CSelfHelper::PushFrameMsg(WND_MARKET_POP, 0, 0); }

// Counts decimal digits by dividing by ten until one is left: 250 goes to 25 and then 2, which
// gives 3. Values below 10, 0 included, count as one digit.
int DigitsOf(int value) {
  int digits = 1;
  for (; value >= 10; value /= 10) digits++;
  return digits;
}

// Asks for a page of the list as it stands, with the manager's own query kind, list kind and
// search text. An empty search goes out as a null pointer, not as an empty string.
void AskPage(const CMarketMgr& market, int page) {
  if (!g_pGameControl) return;
  g_pGameControl->SEND_Exchange_Proxy_Page(static_cast<WORD>(market.QueryKind()), static_cast<WORD>(page),
                                           static_cast<WORD>(market.ListKind()),
                                           market.m_strSearch.empty() ? nullptr : market.m_strSearch.c_str());
}

}  // namespace

// ---- the market list ----------------------------------------------------------

std::string CMarketWnd::Title(const CMarketMgr& market) {
  const int kind = market.ListKind();
  // List kinds count from 1 and the table from 0, so kind 3 takes entry 2, "购买缝纫材料". A kind
  // outside 1 to 8 is titled by the search text followed by "出售清单".
  if (kind >= 1 && kind <= 8) return kCategoryTitles[kind - 1];
  return market.m_strSearch + "出售清单";
}

CMarketWnd::~CMarketWnd() {
  if (CMarketMgr* market = Market()) market->m_dwMarketId = 0;
}

void CMarketWnd::OnCreate() {
  GUARD("CMarketWnd::OnCreate");
  // Without its frame picture (the demo's pack) the window is a plain panel of its size.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 320, 450);
  SetCloseButton(kMarketCloseX, kMarketCloseY, kMarketCloseSkin);
  CreateButton(kBuyX, kBuyY, &m_pBuy, kBuySkin, 1, 1, nullptr);
  for (int i = 0; i < kRows; ++i) {
    m_pRows[i] = new CCtrlGoodIcon;
    AddControl(m_pRows[i], -1);
    m_pRows[i]->Create(this, kRowX, kRowY + kRowStep * i, kMarketPack, i);
    m_pRows[i]->m_bDropOnly = 1;  // a click tells the window, which selects the row
  }
  m_pScroll = new CCtrlScroll(SCROLL_DEFAULT_SKIN);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, kScrollX, kScrollY, kScrollW, kScrollH, 0);
  for (int i = 0; i < kSearches; ++i) {
    m_pSearchEdits[i] = NewEdit(this, kSearchX, kSearchY[i], kSearchW, kSearchH);
    CreateButton(kSearchButtonX, kSearchButtonY[i], &m_pSearchButtons[i], kSearchSkin, 1, 1, nullptr);
  }
  m_pPageEdit = NewEdit(this, kPageX, kPageY, kPageW, kPageH);
  m_pPageEdit->SetNumberOnly(1);
  // The limit is on length alone: kMaxPage is 250, so three digits can be typed.
  m_pPageEdit->SetMaxLength(DigitsOf(kMaxPage));
  CreateButton(kGoX, kGoY, &m_pGo, kGoSkin, 1, 1, nullptr);
  CreateButton(kPrevX, kPrevNextY, &m_pPrev, kPrevSkin, 1, 1, nullptr);
  CreateButton(kNextX, kPrevNextY, &m_pNext, kNextSkin, 1, 1, nullptr);
  // A search left from an earlier opening would otherwise go out again with the first page request
  // made here.
  if (CMarketMgr* market = Market()) market->m_strSearch.clear();
  // Has to come last: it fills in the scroll bar, the rows and the page edit created above.
  UpdatePage();
}

// The windows close on the next frame, not under their own clicks.
void CMarketWnd::OnClickCloseButton() { CSelfHelper::PushFrameMsg(WND_MARKET, 0, 0); }

void CMarketWnd::UpdatePage() {
  const CMarketMgr* market = Market();
  const int count = market ? market->Count() : 0;
  if (m_pScroll) {
    // The range is the number of records below the six visible rows: 10 records give 4, and 6 or
    // fewer give 0, so there is nothing to scroll.
    m_pScroll->SetRange(std::max(0, count - kRows));
    m_pScroll->SetPos(0);
  }
  for (int i = 0; i < kRows; ++i) {
    if (m_pRows[i]) m_pRows[i]->m_nSlot = i;
  }
  // The selection points at a record of the page, so it must not outlive the page's replacement.
  m_pSelected = nullptr;
  if (m_pPageEdit) m_pPageEdit->SetText(std::to_string(market ? market->Page() : 0).c_str());
}

void CMarketWnd::GoPage(int page) {
  if (const CMarketMgr* market = Market()) AskPage(*market, page);
}

// Starts a search from one of the two edits; an empty edit sends nothing. The text is stored in
// the manager first, because paging through the results sends it again from there.
void CMarketWnd::Search(int which) {
  CMarketMgr* market = Market();
  CCtrlEdit* edit = m_pSearchEdits[which];
  if (!market || !edit || !edit->GetText() || !*edit->GetText()) return;
  market->m_strSearch = edit->GetText();
  if (g_pGameControl) {
    // A new search starts at page 1 and names its own query kind, where AskPage repeats the
    // manager's current one.
    g_pGameControl->SEND_Exchange_Proxy_Page(static_cast<WORD>(kFirstSearchKind + which), 1,
                                             static_cast<WORD>(market->ListKind()), market->m_strSearch.c_str());
  }
  // The two searches exclude each other, so the edit not used is emptied. With two edits, 1 -
  // which is the other one's index.
  if (CCtrlEdit* other = m_pSearchEdits[1 - which]) other->SetText("");
}

bool CMarketWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMarketWnd::Msg");
  const CControl* from = reinterpret_cast<const CControl*>(data);
  for (int i = 0; i < kSearches; ++i) {
    // Enter in an edit does the same as its button. The test of from keeps a message without a
    // sender from matching an edit that was not created.
    if (IsClickFrom(code, data, m_pSearchButtons[i]) || (code == CN_EDIT_ENTER && from && from == m_pSearchEdits[i])) {
      Search(i);
      return true;
    }
  }
  if (IsClickFrom(code, data, m_pGo) || (code == CN_EDIT_ENTER && from && from == m_pPageEdit)) {
    // An empty page edit asks for page 0; the typed number is passed on without a range check
    // here.
    GoPage(m_pPageEdit && m_pPageEdit->GetText() ? std::atoi(m_pPageEdit->GetText()) : 0);
    return true;
  }
  if (IsClickFrom(code, data, m_pPrev) || IsClickFrom(code, data, m_pNext)) {
    const CMarketMgr* market = Market();
    const int page = (market ? market->Page() : 0) + (IsClickFrom(code, data, m_pNext) ? 1 : -1);
    // Going back from page 1 gives 0, which is raised to 1, so the first page is asked for again.
    // There is no upper bound on going forward.
    GoPage(std::max(1, page));
    return true;
  }
  if (IsClickFrom(code, data, m_pBuy)) {
    // The record's address is the message's data; CMarketPopWnd::TakeHandArgument reads it back as
    // a tagGood pointer.
    if (m_pSelected) PostWnd(WND_MARKET_POP, 1, reinterpret_cast<intptr_t>(m_pSelected));
    return true;
  }
  if (code == CN_SCROLL && m_pScroll && from == m_pScroll) {
    const int first = m_pScroll->GetPos();
    for (int i = 0; i < kRows; ++i) {
      // Scrolling moves no controls: each row is pointed at another slot of the pack. At position
      // 4 the rows show slots 4 to 9.
      if (m_pRows[i]) m_pRows[i]->m_nSlot = first + i;
    }
    return true;
  }
  if (code == 519) {
    for (CCtrlGoodIcon* row : m_pRows) {
      if (!row || from != row) continue;
      const tagGood* good = row->GetGood();
      // A click on a row without a record, serial 0, clears the selection, and the buy button then
      // does nothing.
      m_pSelected = good && good->GetSerial() ? good : nullptr;
      return true;
    }
  }
  if (code == MW_MARKET_WND) {
    UpdatePage();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CMarketWnd::OnDraw() {
  GUARD("CMarketWnd::OnDraw");
  const CMarketMgr* market = Market();
  if (!market) return;
  const DWORD style6 = NpcTextColour(6);
  // Centred text gets a box 200 wide that starts 100 left of the centre. The right-aligned prices
  // below use a box that ends at their right edge in the same way.
  TextOutAlign(kTitleX - 100, kTitleY, 200, Title(*market).c_str(), 1, style6, 0, 0, 0, 1);
  for (CCtrlGoodIcon* row : m_pRows) {
    const tagGood* good = row ? row->GetGood() : nullptr;
    if (!good || !good->GetSerial()) continue;
    const int middle = row->m_nY + row->m_nHeight / 2 - 6;
    TextOutAlign(kMarketPriceRight - 100, middle, 100, WithThousands(good->GetTagValue()).c_str(), 2,
                 NpcTextColour(0), 0, 0, 0, 1);
    const int index = row->GetIndex();
    // The entry texts are indexed by the row's place in the pack, not on the screen, so the index
    // is checked against the manager's count first.
    if (index >= 0 && index < market->Count()) {
      TextOutAlign(kEntryCentre - 60, middle, 120, market->m_Entries[index], 1, style6, 0, 0, 0, 1);
    }
    // Compares addresses, so the frame follows the record as the list scrolls and disappears while
    // the record is outside the six rows.
    if (good == m_pSelected) {
      // The mask keeps the two highest bits of the alpha byte: an opaque 0xFF becomes 0xC0, and
      // the frame is drawn partly transparent.
      const DWORD frame = (g_pGameData ? g_pGameData->GetColor(CTextColor::GetColorIndex(2)) : 0xFFFFFFFF) & 0xC0FFFFFF;
      DrawTexById(row->m_nX - kFrameDx + 4, row->m_nY - kFrameDy + 4, kMarketSelection, kInterfacePack, frame);
    }
  }
}

// ---- the purchase ----------------------------------------------------------

void CMarketPopWnd::TakeHandArgument(intptr_t arg) {
  const auto* good = reinterpret_cast<const tagGood*>(arg);
  m_dwSerial = good ? good->GetSerial() : 0;
}

int CMarketPopWnd::MostOf(const tagGood& good) {
  const int amount = good.GetAmount();
  return good.IsPet() || amount == 0 ? 1 : amount;
}

// Looks the serial up in the manager's current list at each call, so the result holds only until
// that list changes and should not be stored. Serial 0 marks an empty record and finds nothing.
const tagGood* CMarketPopWnd::Picked() const {
  const CMarketMgr* market = Market();
  if (!market || m_dwSerial == 0) return nullptr;
  for (int i = 0; i < market->Count(); ++i) {
    if (market->m_Items[i].GetSerial() == m_dwSerial) return &market->m_Items[i];
  }
  return nullptr;
}

// Needs m_dwSerial already set by TakeHandArgument, as both the slot shown and the starting count
// depend on it.
void CMarketPopWnd::OnCreate() {
  GUARD("CMarketPopWnd::OnCreate");
  // Without its frame picture (the demo's pack) the window is a plain panel of its size.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, 200, 140);
  SetCloseButton(kPopCloseX, kPopButtonsY, kMarketCloseSkin);
  CreateButton(kPopOkX, kPopButtonsY, &m_pOk, kPopOkSkin, 1, 1, nullptr);
  m_pSlot = new CCtrlGoodIcon;
  AddControl(m_pSlot, -1);
  int row = 0;
  if (const CMarketMgr* market = Market()) {
    for (int i = 0; i < market->Count(); ++i) {
      if (market->m_Items[i].GetSerial() == m_dwSerial) row = i;
    }
  }
  // The icon shows the same pack as the list, at the picked record's index, or slot 0 if the
  // serial was not found.
  m_pSlot->Create(this, kPopSlotX, kPopSlotY, CMarketWnd::kMarketPack, row);
  m_pSlot->SetEnable(0);
  m_pCount = NewEdit(this, kPopCountX, kPopCountY, kPopCountW, kPopCountH);
  m_pCount->SetNumberOnly(1);
  const tagGood* good = Picked();
  // The count starts at the whole stack; the player lowers it to buy less.
  m_pCount->SetText(std::to_string(good ? MostOf(*good) : 1).c_str());
}

void CMarketPopWnd::OnClickCloseButton() { ClosePop(); }

// Reads the count and also corrects the edit. With a stack of 20, typing 500 gives 20 and typing 0
// gives 1. When emptyIsZero is set an empty edit returns 0 and stays empty, so the player can
// delete the number and type another.
int CMarketPopWnd::ClampedCount(bool emptyIsZero) {
  const tagGood* good = Picked();
  const char* text = m_pCount ? m_pCount->GetText() : nullptr;
  const bool empty = !text || !*text;
  if (empty && emptyIsZero) return 0;
  const int most = good ? MostOf(*good) : 1;
  // Digits beyond the most are cut before they can overflow.
  const long typed = empty ? 0 : std::strtol(text, nullptr, 10);
  const int count = static_cast<int>(std::clamp<long>(typed, 1, most));
  // The text is written only when it differs from the number, so "007" becomes "7" but a correct
  // entry is left alone on each draw.
  if (m_pCount && std::to_string(count) != (text ? text : "")) m_pCount->SetText(std::to_string(count).c_str());
  return count;
}

void CMarketPopWnd::OnOk() {
  GUARD("CMarketPopWnd::OnOk");
  const tagGood* good = Picked();
  // The list may have changed since the window opened; without the record there is no price to
  // pay, so the window just closes.
  if (!good) {
    ClosePop();
    return;
  }
  const int count = ClampedCount(false);
  const int64_t price = good->GetTagValue();
  // The price is 64 bits wide, so the product is too: 3 pieces at 1500 need 4500.
  if (PlayerMoney() < count * price) {
    CMsgBoxMgr::PopSimpleAlert(g_StringMgr.m_szNoMoney, 0, 0, 0, 0);
    ClosePop();
    return;
  }
  const DWORD serial = good->GetSerial();
  if (g_pGameControl) {
    g_pGameControl->SEND_Exchange_Proxy_Sale(static_cast<int32_t>(serial), kSaleKind, static_cast<int32_t>(price),
                                             count);
  }
  // Asks for the current page again, so that the list can show what is left after the purchase.
  if (const CMarketMgr* market = Market()) AskPage(*market, market->Page());
  ClosePop();
}

bool CMarketPopWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMarketPopWnd::Msg");
  if (IsClickFrom(code, data, m_pOk)) {
    OnOk();
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CMarketPopWnd::OnDraw() {
  GUARD("CMarketPopWnd::OnDraw");
  const tagGood* good = Picked();
  if (!good) return;
  // Drawing is also what keeps the typed count in range, since ClampedCount rewrites the edit. An
  // empty edit shows a total of 0, while OK would turn it into 1.
  const int64_t total = static_cast<int64_t>(ClampedCount(true)) * good->GetTagValue();
  const DWORD colour = PlayerMoney() < total ? (g_pGameData ? g_pGameData->GetColor(kWarningColourIndex) : 0xFFFF0000)
                                             : m_dwTextColor;
  TextOutAlign(kPopTotalRight - 120, kPopTotalY, 120, WithThousands(total).c_str(), 2, colour, 0, 0, 0, 1);
}
