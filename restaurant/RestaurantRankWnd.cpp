/*
 * Draws the ranking lists held by g_RestaurantMgr and turns mouse input on them into visits, tab
 * changes and server requests. Input handlers record the tab, the hovered and selected rows and
 * the scroll position; OnDraw then works out what to show from CurrentRanking, FirstShown and
 * ShownRows, so rankings that arrive later show at the next draw. Hover and selection are rows on
 * screen, counted from 0, and the first shown row has to be added before either can index a
 * ranking. The second window, which edits the owner's ranking words, lives as a child control in
 * m_pWords and sends its own request.
 */
#include "restaurant/RestaurantRankWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/Input.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/HoverTipBox.h"
#include "engine/game/RootWindow.h"
#include "platform/win32/Clock.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantRankWnd, CRestaurantContainer, "CRestaurantRankWnd", 1);
REGISTER_TAG_CLASS(CRestaurantRankWordsWnd, CRestaurantContainer, "CRestaurantRankWordsWnd", 1);

namespace {

enum : WORD { REQ_RANKS = 34, REQ_RANK_WORDS = 32 };
constexpr intptr_t kOpenChampion = 117, kCloseChildNote = 101;
constexpr int kRankRowBytes = 142;
constexpr DWORD kRankWhite = 0xFFFFFFFF, kRankCyan = 0xFF00FFFF, kRankHoverBar = 0x90C0C0C0, kRankOrange = 0xFFFF6400;
constexpr int kRankColumnX[5] = {30, 100, 246, 392, 538};
constexpr int kRankColumnW[5] = {70, 146, 146, 146, 125};

// Indexed first by tab and then by column, so the order has to follow the tab numbers that DrawRow
// switches on.
const char* const kHeads[5][5] = {{"名次", "角色名", "餐厅名称", "资金数目", "餐厅等级"},
                                  {"名次", "角色名", "餐厅名称", "知名度", "餐厅等级"},
                                  {"名次", "角色名", "餐厅名称", "厨师名", "厨师知名度"},
                                  {"名次", "角色名", "餐厅名称", "菜谱", "菜谱等级"},
                                  {"名次", "角色名", "餐厅名称", "刷盘数目", "餐厅等级"}};

std::string RankText(const SRestaurantRankRow& row, int offset, int field) {
  return ImageText(row.data(), kRankRowBytes, offset, field);
}

// A control message carries the sender's address in data. The null test keeps a control the
// current tab has not built from matching a message whose data is 0.
bool IsRankCtrl(const CControl* control, intptr_t data) { return control && data == reinterpret_cast<intptr_t>(control); }

}  // namespace

// ---- the rankings ----------------------------------------------------------------------

int& CRestaurantRankWnd::StoredTab() {
  static int tab = 0;
  return tab;
}

DWORD& CRestaurantRankWnd::RequestTick() {
  static DWORD tick = 0;
  return tick;
}

bool CRestaurantRankWnd::RequestRanks() {
  const DWORD now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps: tick 0xFFFFF000 and now 5000
  // give 9096, still inside the gap. Exactly 30000 is refused, 30001 passes.
  if (now - RequestTick() <= kRequestGap) return false;
  SendRestaurantRequest(REQ_RANKS, 0, 0, 0, nullptr, 0);
  RequestTick() = now;
  return true;
}

void CRestaurantRankWnd::OnCreate() {
  GUARD("CRestaurantRankWnd::OnCreate");
  // The tab indexes kHeads in OnDraw, so a stored value out of range is brought back to 0..4
  // first.
  m_nTab = std::clamp(StoredTab(), 0, TABS - 1);
  SetPageTex(8502, m_nTab);
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(700, 420);  // no picture: a panel of its size
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 39, 4, 1);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 18, 41, 942, TABS, m_nTab, 85, 0);
  RebuildTabControls();
  m_pScroll = new CCtrlScroll(115);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 656, 102, 18, 182, 0);
  CreateButton(580, 376, &m_pWordsButton, 952, 1, 1, nullptr);
  // The result is ignored: inside the gap nothing is sent and the window shows the lists the
  // manager already holds.
  RequestRanks();
  SetFocus();
}

// Tab 3 gets the dish edit with its drop button, the other tabs the champion button. The loop
// hands RemoveControl the address of an array copy, so the members have to be cleared separately;
// otherwise Msg and DrawRow would go on using removed controls.
void CRestaurantRankWnd::RebuildTabControls() {
  CControl* old[] = {m_pDishEdit, m_pDishDrop, m_pChampion};
  for (CControl* control : old) {
    if (control) RemoveControl(&control);
  }
  m_pDishEdit = nullptr;
  m_pDishDrop = m_pChampion = nullptr;
  if (m_nTab == TAB_DISHES) {
    m_pDishEdit = new CChoiceEdit;
    AddControl(m_pDishEdit, -1);
    m_pDishEdit->Create(this, 1, -1, kRankWhite, 2049, 480, 35, 176, 22);
    m_pDishEdit->m_bTyping = 0;
    m_pDishEdit->SetText(kAllDishes);
    CreateButton(480 + 176 + 7, 35 + 8, &m_pDishDrop, 405, 1, 1, nullptr);
  } else {
    CreateButton(600, 40, &m_pChampion, 951, 1, 1, nullptr);
  }
}

const std::vector<SRestaurantRankRow>& CRestaurantRankWnd::CurrentRanking() {
  // Without an edit the ranking falls back to the entry for all dishes, the same text a new edit
  // starts with.
  if (m_nTab == TAB_DISHES) return g_RestaurantMgr.DishRank(m_pDishEdit ? m_pDishEdit->GetText() : kAllDishes);
  return g_RestaurantMgr.RankList(m_nTab);
}

int CRestaurantRankWnd::RankingSize() {
  return std::min(static_cast<int>(CurrentRanking().size()), kMaxRows);
}

// Sets the bar's range from the current ranking before reading its position, because the list may
// have changed size since the last call. 37 rows give a range of 27, which puts rows 28 to 37 on
// the last screen.
int CRestaurantRankWnd::FirstShown() {
  if (!m_pScroll) return 0;
  m_pScroll->SetRange(RankingSize() - kShownRows);
  return m_pScroll->GetPos();
}

int CRestaurantRankWnd::ShownRows() {
  // Never negative, so a position beyond a list that has become shorter yields no rows instead of
  // a bad count.
  return std::max(0, std::min(kShownRows, RankingSize() - FirstShown()));
}

// The choices are static in CEditPoper and shared by its users, hence the clearing first. The
// edit's address goes along with the message to say which edit the list is for.
void CRestaurantRankWnd::PopDishList() {
  CEditPoper::ClearChoice();
  CEditPoper::PushChoice(kAllDishes, kRankWhite);
  for (const auto& [id, dish] : g_XmlRestaurantMgr.Dishes()) CEditPoper::PushChoice(dish.m_strName.c_str(), kRankWhite);
  if (RootWindow() && m_pDishEdit) PostWnd(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(m_pDishEdit));
}

void CRestaurantRankWnd::ToggleWords() {
  if (m_pWords) return CloseWords();
  m_pWords = new CRestaurantRankWordsWnd;
  AddControl(m_pWords, 0);
  m_pWords->Create(this, 0, 0, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
  m_pWords->SetShow(1);
}

void CRestaurantRankWnd::CloseWords() {
  if (!m_pWords) return;
  CControl* words = m_pWords;
  // Cleared before the removal, so a call that comes in while the child is being removed finds no
  // window and returns.
  m_pWords = nullptr;
  RemoveControl(&words);
}

bool CRestaurantRankWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantRankWnd::Msg");
  if (code == CN_CLICK && data) {
    if (IsRankCtrl(m_pTabs, data)) {
      const int tab = m_pTabs->m_nSelected;
      // A click on the tab already shown keeps the selection, the scroll position and the chosen
      // dish.
      if (tab == m_nTab) return true;
      m_nTab = StoredTab() = tab;
      // Rows of the old tab mean nothing in the new one; OnDraw selects row 0 as soon as there are
      // rows.
      m_nHover = m_nSelected = -1;
      if (m_pScroll) m_pScroll->SetPos(0);
      RebuildTabControls();
      return true;
    }
    if (IsRankCtrl(m_pChampion, data)) return RestaurantNotifyLater(1, 1, kOpenChampion, 0), true;
    if (IsRankCtrl(m_pDishDrop, data)) return PopDishList(), true;
    if (IsRankCtrl(m_pWordsButton, data)) return ToggleWords(), true;
  }
  if (code == WND_CHOICE_FILL && IsRankCtrl(m_pDishEdit, data)) return PopDishList(), true;
  // Needs no action, since CurrentRanking reads the edit's text at each call and the next draw
  // follows the new choice.
  if (code == CN_CHOICE && IsRankCtrl(m_pDishEdit, data)) return true;
  if (code == AUTO_RESTAURANT && type == kCloseChildNote && m_pWords && IsRankCtrl(m_pWords, data)) {
    return CloseWords(), true;
  }
  if (code == INPUT_WHEEL && m_pScroll) return m_pScroll->Msg(code, type, data);
  if (code == INPUT_LBUTTONDBLCLK && IsShow() && IsEnable()) {
    const int entry = FirstShown() + m_nHover;
    const auto& ranking = CurrentRanking();
    // The hover test is needed besides the range test: with first row 20 and no hover, entry is
    // 19, a valid index of a row nobody pointed at.
    if (m_nHover >= 0 && entry < RankingSize()) {
      const std::string name = RankText(ranking[static_cast<size_t>(entry)], 2, 16);
      if (!name.empty()) VisitRestaurant(name.c_str());
    }
  }
  return CRestaurantContainer::Msg(code, type, data);
}

bool CRestaurantRankWnd::OnMouseMove(int x, int y) {
  const int rows = ShownRows();
  // Counts filled rows only, so an empty slot gives -1. y = 130 gives 45 / 21 = row 2; y = 85
  // itself lies outside.
  m_nHover = x >= 31 && x <= 659 && y > kRowsY && y < kRowsY + kRowHeight * rows ? (y - kRowsY) / kRowHeight : -1;
  g_HoverTipBox.Reset();
  if (m_nHover >= 0) g_HoverTipBox.AddLine(1, "双击进入此人餐厅");
  return CRestaurantContainer::OnMouseMove(x, y);
}

bool CRestaurantRankWnd::OnMouseOut(int x, int y, CControl* newHover) {
  m_nHover = -1;
  return CRestaurantContainer::OnMouseOut(x, y, newHover);
}

// Takes over the hovered row as a place on screen, so after scrolling the same place shows another
// player as selected. A click outside the rows keeps the selection.
bool CRestaurantRankWnd::OnLeftButtonUp(int x, int y) {
  if (m_nHover != -1) m_nSelected = m_nHover;
  return CRestaurantContainer::OnLeftButtonUp(x, y);
}

void CRestaurantRankWnd::DrawRow(const SRestaurantRankRow& row, int place, int y) {
  const BYTE* r = row.data();
  char cells[5][48] = {};
  DWORD colours[5] = {kRankWhite, kRankWhite, kRankWhite, kRankWhite, kRankWhite};
  std::snprintf(cells[0], sizeof cells[0], "%d", place);
  std::snprintf(cells[1], sizeof cells[1], "%s", RankText(row, 2, 16).c_str());
  // The record's layout depends on the tab: the restaurant name is at 108 on tab 2, at 90 on the
  // dish tab and at 92 elsewhere. On the default tabs the figure takes bytes 86 to 89, the level
  // 90 and 91, and the name follows from 92.
  switch (m_nTab) {
    case 2:
      std::snprintf(cells[2], sizeof cells[2], "%s", RankText(row, 108, 16).c_str());
      std::snprintf(cells[3], sizeof cells[3], "%s", RankText(row, 92, 16).c_str());
      colours[3] = CRestaurantMgr::GetLevelArgb(ImageWord(r, kRankRowBytes, 86));
      std::snprintf(cells[4], sizeof cells[4], "%u", ImageDword(r, kRankRowBytes, 88));
      break;
    case TAB_DISHES:
      std::snprintf(cells[2], sizeof cells[2], "%s", RankText(row, 90, 16).c_str());
      // The row is not asked for the dish; each row repeats the text of the edit that picked this
      // ranking.
      BoundedGbkCopy(cells[3], sizeof cells[3], m_pDishEdit ? m_pDishEdit->GetText() : kAllDishes);
      std::snprintf(cells[4], sizeof cells[4], "%d", ImageWord(r, kRankRowBytes, 88));
      break;
    default:
      std::snprintf(cells[2], sizeof cells[2], "%s", RankText(row, 92, 16).c_str());
      if (m_nTab == 0) std::snprintf(cells[3], sizeof cells[3], "%s", FormatThousands(ImageDword(r, kRankRowBytes, 86)));
      else std::snprintf(cells[3], sizeof cells[3], "%u", ImageDword(r, kRankRowBytes, 86));
      std::snprintf(cells[4], sizeof cells[4], "%d", ImageWord(r, kRankRowBytes, 90));
      break;
  }
  for (int c = 0; c < 5; c++) TextOutAlign(kRankColumnX[c], y, kRankColumnW[c], cells[c], 1, colours[c], 0, 0, 0, 1);
}

void CRestaurantRankWnd::OnDraw() {
  DrawPlainPanel();
  const int first = FirstShown(), rows = ShownRows();
  // Both bars go down before the texts so that the rows stay readable on top of them.
  if (m_nSelected >= 0) DrawHBar(30, kRowsY + kRowHeight * m_nSelected, 630, kRankWhite);
  if (m_nHover >= 0) DrawHBar(30, kRowsY + kRowHeight * m_nHover, 630, kRankHoverBar);
  for (int c = 0; c < 5; c++) TextOutAlign(kRankColumnX[c], 68, kRankColumnW[c], kHeads[m_nTab][c], 1, kRankCyan, 0, 0, 0, 1);
  const auto& ranking = CurrentRanking();
  if (rows > 0 && m_nSelected == -1) m_nSelected = 0;
  for (int i = 0; i < rows; i++) DrawRow(ranking[static_cast<size_t>(first + i)], first + i + 1, 90 + kRowHeight * i);
  // The list can be shorter than the selected row, as after a switch to another dish; then neither
  // portrait nor words are drawn.
  if (m_nSelected < 0 || m_nSelected >= rows) return;
  const SRestaurantRankRow& row = ranking[static_cast<size_t>(first + m_nSelected)];
  CSelfHelper::DrawPortait(this, 30, 326, 70, 72, ImageWord(row.data(), kRankRowBytes, 18),
                           ImageWord(row.data(), kRankRowBytes, 20), row[1], 0.8f);
  TextOut(126, 335, RankText(row, 2, 16).c_str(), kRankCyan, 0, 0, 0, 1);
  TextOut(126, 356, RankText(row, 22, 64).c_str(), kRankWhite, 0, 0, 0, 1);
}

// ---- the ranking words -----------------------------------------------------------------

void CRestaurantRankWordsWnd::OnCreate() {
  GUARD("CRestaurantRankWordsWnd::OnCreate");
  SetPageTex(8515, 0);
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(450, 220);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 34, 4, 1);
  CreateButton(95, 185, &m_pOk, 4, 1, 1, nullptr);
  CreateButton(261, 185, &m_pCancel, 5, 1, 1, nullptr);
  m_pEdit = new CCtrlEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, -1, kRankWhite, 1, 30, 104, 391, 15);
  m_pEdit->SetMaxLength(kMaxBytes);
  // One byte more than the edit's limit, for the terminator. The 56 bytes are the 28 Chinese
  // characters named in OnDraw, at two bytes each in GBK.
  char words[kMaxBytes + 1];
  BoundedGbkCopy(words, sizeof words, g_RestaurantMgr.GetRestaurant(true).GetRankWords().c_str());
  m_pEdit->SetText(words);
}

bool CRestaurantRankWordsWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantRankWordsWnd::Msg");
  if (code == CN_CLICK && IsRankCtrl(m_pOk, data)) {
    const std::string text = m_pEdit ? m_pEdit->GetText() : "";
    // Goes out by length without a terminator. Empty text is sent too, with length 0. The text is
    // a local copy, taken before the window closes.
    SendRestaurantRequest(REQ_RANK_WORDS, 0, 0, 0, text.data(), static_cast<int>(text.size()));
    OnCloseButton();
    return true;
  }
  if (code == CN_CLICK && IsRankCtrl(m_pCancel, data)) return OnCloseButton(), true;
  return CRestaurantContainer::Msg(code, type, data);
}

void CRestaurantRankWordsWnd::OnDraw() {
  DrawPlainPanel();
  TextOutAlign(0, 13, m_nWidth, "排行感言", 1, kRankWhite, 0, 0, 1, 1);
  TextOut(24, 57, "此处用来设置你的排行感言,当你进入前10名时,你的发言会在次日", kRankWhite, 0, 0, 1, 1);
  TextOut(24, 73, "显示在排行榜下文", kRankWhite, 0, 0, 1, 1);
  TextOut(136, 141, "(输入不能超过28个中文字符)", kRankOrange, 0, 0, 1, 1);
}
