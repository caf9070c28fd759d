/*
 * Shows the customer-time cards four to a page and sends the requests that start or end one. The
 * window's OnCreate builds the rows once, and ShowPage then hands them new card ids. A click on a
 * row's button sends a request and changes nothing locally; the row's OnDraw compares its id with
 * the active card in the own restaurant's record and swaps its buttons when that entry changes.
 * The lower part counts the invitation cards the player carries and lets one be used or bought.
 */
#include "restaurant/RestaurantNpcTimeWnd.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindow.h"
#include "net/GameControl.h"
#include "restaurant/RestaurantBag.h"
#include "model/restaurant/RestaurantMgr.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CNpcTimeItem, CControlContainer, "CNpcTimeItem", 1);
REGISTER_TAG_CLASS(CRestaurantNpcTimeWnd, CRestaurantContainer, "CRestaurantNpcTimeWnd", 1);

namespace {

constexpr WORD REQ_NPC_TIME = 16;
constexpr int kActiveCardOffset = 245;
constexpr int kPanelWidth = 500, kPanelHeight = 490, kNpcTimeClose = 1;
// The invitation card: its template, its picture in the item pack and its icon rectangle.
constexpr int kInvitationIndex = 7779, kCardPicture = 2072, kIconX = 35, kIconY = 433, kIconSize = 50;
constexpr DWORD kNpcTimeYellow = 0xFFFFFF00, kNpcTimeCyan = 0xFF00FAFF, kNpcTimeGreen = 0xFF00FF00, kNpcTimeWhite = 0xFFFFFFFF;

int ActiveCard() { return g_RestaurantMgr.GetRestaurant(true).GetRecord()[kActiveCardOffset]; }

// Card id 0 asks for the running card to end, which is how OnBtClose uses it. Without a character
// the name goes out empty; the length sent leaves out the terminating zero.
void SendNpcTime(int card) {
  const char* name = g_pCharacter ? g_pCharacter->GetName() : "";
  SendRestaurantRequest(REQ_NPC_TIME, 0, static_cast<WORD>(card), 0, name, static_cast<int>(std::strlen(name)));
}

// CountCarriedItems and UseCarriedItem both get this same test, so the number shown and the item
// used follow one rule. A good with serial 0 never matches.
bool IsInvitationCard(const tagGood& good) {
  if (!good.GetSerial() || good.GetKind() != GOOD_KIND_ITEM) return false;
  for (WORD index : CRestaurantNpcTimeWnd::kCardIndexes) {
    if (good.GetIndex() == index) return true;
  }
  return false;
}

}  // namespace

// ---- a row ----------------------------------------------------------------------------

void CNpcTimeItem::OnCreate() {
  ReSize(kWidth, kHeight);
  CreateButton(370, 35, &m_pUse, 1002, 1, 1, nullptr);
  CreateButton(370, 35, &m_pEnd, 1005, 0, 0, nullptr);
  UpdateItem(m_nCardId);
}

// Negative ids are stored as 0, so 0 is the one value that marks an empty row.
void CNpcTimeItem::UpdateItem(int cardId) {
  m_nCardId = cardId > 0 ? cardId : 0;
  SetShow(m_nCardId > 0);
  SetEnable(m_nCardId > 0);
}

bool CNpcTimeItem::Msg(UINT code, intptr_t type, intptr_t data) {
  // The button is tested for null first, since a click carrying data 0 would otherwise match a
  // button that was not created.
  if (code == CN_CLICK && m_pUse && data == reinterpret_cast<intptr_t>(m_pUse)) {
    OnBtUse();
    return true;
  }
  if (code == CN_CLICK && m_pEnd && data == reinterpret_cast<intptr_t>(m_pEnd)) {
    OnBtClose();
    return true;
  }
  return CControl::Msg(code, type, data);
}

void CNpcTimeItem::OnBtUse() {
  CNpcTime card;
  if (!g_XmlRestaurantMgr.GetNpcTimeByID(m_nCardId, card)) return;
  // The remaining count is looked up afresh at the click. A card with none left gives a tip, and
  // the card already running sends no second request.
  if (card.m_dwNum == 0) {
    char text[160];
    std::snprintf(text, sizeof text, "%.32s的剩余次数为0，无法使用%.32s。", card.m_strName.c_str(), card.m_strName.c_str());
    CRestaurantMgr::ShowTip(text);
  } else if (ActiveCard() != m_nCardId) {
    SendNpcTime(m_nCardId);
  }
}

void CNpcTimeItem::OnBtClose() { SendNpcTime(0); }

void CNpcTimeItem::OnDraw() {
  CNpcTime card;
  if (!g_pGraphic || !g_XmlRestaurantMgr.GetNpcTimeByID(m_nCardId, card)) return;
  const bool active = ActiveCard() == m_nCardId;
  // The mark is drawn first, so the card's picture lies over it.
  if (active) {
    if (CTexture* mark = GetInterfaceTex(8069)) g_pGraphic->DrawTex(m_nScreenX, m_nScreenY + 1, mark, kNpcTimeWhite);
  }
  if (CTexture* tex = GetInterfaceTex(card.m_nTex)) g_pGraphic->DrawTex(m_nScreenX, m_nScreenY + 1, tex, kNpcTimeWhite);
  char line[96];
  std::snprintf(line, sizeof line, "名称：%.32s", card.m_strName.c_str());
  TextOut(73, 6, line, kNpcTimeYellow, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "剩余次数：%u", card.m_dwNum);
  TextOut(350, 6, line, kNpcTimeCyan, 0, 0, 0, 1);
  // The card's text wraps in its box of 295 × 40, 16 pixels a line: the
  // font's 12 and 4 between lines (16 is the gap of a scrolling text).
  if (g_pFontCache) {
    g_pFontCache->DrawScrollText(m_nScreenX + 72, m_nScreenY + 25, card.GetText(), kNpcTimeWhite, 295, 40, 0, 16, 4, 0);
  }
  // Setting both buttons at each draw lets the row follow the record without being told of an
  // answer to its request.
  if (m_pUse) m_pUse->SetShow(!active), m_pUse->SetEnable(!active);
  if (m_pEnd) m_pEnd->SetShow(active), m_pEnd->SetEnable(active);
}

// ---- the window -----------------------------------------------------------------------

void CRestaurantNpcTimeWnd::OnCreate() {
  GUARD("CRestaurantNpcTimeWnd::OnCreate");
  SetPageTex(8522, 0);
  // The good is filled by hand rather than taken from the bag, so the tip and the purchase have
  // one to refer to even when the player carries no card.
  m_Display = tagGood();
  m_Display.SetName("富豪邀请卡");
  m_Display.SetSerial(0xFFFFFFFF);
  m_Display.SetIndex(kInvitationIndex);
  m_Display.SetMoneyType(2);
  m_Display.SetLooks(kCardPicture);
  m_Display.SetStdMode(268);
  m_Display.SetShape(1606);
  // The size has to be settled before the close button is placed, as its position is taken from
  // the width: at 500 it stands at x 465.
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(kPanelWidth, kPanelHeight);  // no picture: a panel of its size
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 35, 4, kNpcTimeClose);
  CreateButton(129, 349, &m_pPrev, 821, 1, 1, nullptr);
  CreateButton(349, 349, &m_pNext, 822, 1, 1, nullptr);
  CreateButton(272, 439, &m_pUseGood, 1003, 1, 1, nullptr);
  CreateButton(375, 439, &m_pBuyGood, 1004, 1, 1, nullptr);
  for (int i = 0; i < kRows; i++) {
    auto* row = new CNpcTimeItem;
    row->m_nRow = i;
    // Set before Create, because the row's OnCreate passes m_nCardId to UpdateItem.
    row->m_nCardId = i + 1;
    AddControl(row, -1);
    // The rows start at y 39, 116, 193 and 270, nine pixels apart; the last ends at 338, above the
    // page buttons at 349.
    row->Create(this, 21, 39 + 77 * i, CNpcTimeItem::kWidth, CNpcTimeItem::kHeight, CS_NOBACK, 0xFFFFFFFF, nullptr);
    m_pRows[i] = row;
  }
  // Rounds up: 9 cards give 12 / 4 = 3 pages, 8 give 11 / 4 = 2. No cards give 0 pages, and the
  // next button then does nothing.
  m_nPageCount = (static_cast<int>(g_XmlRestaurantMgr.NpcTimes().size()) + 3) / 4;
  ShowPage(1);
}

void CRestaurantNpcTimeWnd::ShowPage(int page) {
  m_nPage = page;
  const int count = static_cast<int>(g_XmlRestaurantMgr.NpcTimes().size());
  for (int i = 0; i < kRows; i++) {
    // With 6 cards, page 2 works out ids 5 to 8; 7 and 8 exceed the count and are passed on as 0.
    // This relies on card ids running from 1 without gaps.
    const int card = 4 * (page - 1) + i + 1;
    if (m_pRows[i]) m_pRows[i]->UpdateItem(card <= count ? card : 0);
  }
}

// Page clicks at either end change nothing but still count as handled. Whatever is not matched
// here, the close button's click included, goes on to the base class.
bool CRestaurantNpcTimeWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantNpcTimeWnd::Msg");
  if (code == CN_CLICK && data) {
    const auto* from = reinterpret_cast<const CControl*>(data);
    if (from == m_pPrev) {
      if (m_nPage > 1) ShowPage(m_nPage - 1);
      return true;
    }
    if (from == m_pNext) {
      if (m_nPage < m_nPageCount) ShowPage(m_nPage + 1);
      return true;
    }
    if (from == m_pUseGood) {
      OnBtUseGood();
      return true;
    }
    if (from == m_pBuyGood) {
      OnBtBuyGood();
      return true;
    }
  }
  return CRestaurantContainer::Msg(code, type, data);
}

int CRestaurantNpcTimeWnd::CountInvitationCards() { return CountCarriedItems(IsInvitationCard); }

void CRestaurantNpcTimeWnd::OnBtUseGood() {
  if (!UseCarriedItem(IsInvitationCard)) CRestaurantMgr::ShowTip("没有可使用的物品");
}

void CRestaurantNpcTimeWnd::OnBtBuyGood() { BuyIntoBasket(m_Display, 1); }

void CRestaurantNpcTimeWnd::OnDraw() {
  if (!g_pGraphic) return;
  DrawPlainPanel();
  TextOut(220, 14, "顾客时间", kNpcTimeWhite, 0, 0, 0, 1);
  TextOut(119, 407, "使用以下道具可以随机增加各顾客时间的剩余次数", kNpcTimeCyan, 0, 0, 0, 1);
  char line[64];
  std::snprintf(line, sizeof line, "第%d页/共%d页", m_nPage, m_nPageCount);
  TextOutAlign(200, 357, 100, line, 1, kNpcTimeGreen, 0, 0, 0, 1);
  // Counted again at each draw, so the window needs no notice when the bag changes. The tip's
  // amount keeps the low 16 bits (65537 would become 1), while the label below prints the full
  // count.
  m_nCardCount = CountInvitationCards();
  m_Display.SetAmount(m_nCardCount & 0xFFFF);
  if (g_pTexManage) {
    if (CTexture* card = g_pTexManage->GetTex(0, 5, kCardPicture, 0x80000000, 2)) DrawTex(38, 436, card, 0xFFFFFFFF);
  }
  // The item tip of the card while the pointer lies strictly inside its icon.
  if (m_pRoot && m_pRoot->m_pHover == this && g_pInput) {
    // Cursor position relative to the window; the strict limits below accept x 36 to 84 and y 434
    // to 482.
    const int x = g_pInput->GetCursorX() - m_nScreenX, y = g_pInput->GetCursorY() - m_nScreenY;
    if (x > kIconX && x < kIconX + kIconSize && y > kIconY && y < kIconY + kIconSize) m_pRoot->SetCursorType(-3, &m_Display);
  }
  TextOut(92, 437, "富豪邀请卡", kNpcTimeYellow, 0, 0, 0, 1);
  std::snprintf(line, sizeof line, "剩余数量：%d", m_nCardCount);
  TextOut(92, 460, line, kNpcTimeWhite, 0, 0, 0, 1);
}
