/*
 * Fills and draws the restaurant information window and the separate record list. Creation sends
 * requests for pay-off figures and the menu and, for the own restaurant, records and events; Msg
 * reacts to AUTO_RESTAURANT notes by refreshing the curve series or the text documents.
 * SwitchPayoffType copies the chosen tab's series into m_Shown and m_Own and sets one maximum for
 * both, and DrawCurve works from those copies, so a new tab or new data must pass through it
 * first. Owner, funds, guests and staff are read from the model at each draw. The windows own the
 * documents; their viewers just point at them.
 */
#include "restaurant/RestaurantInfoWnd.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/DrawHelpers.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/HoverTipBox.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

REGISTER_TAG_CLASS(CRestaurantInfoWnd, CRestaurantContainer, "CRestaurantInfoWnd", 1);

namespace {

enum : WORD { REQ_INFO_MENU = 2, REQ_INFO_RECORDS = 12, REQ_INFO_EVENTS = 17, REQ_INFO_PAYOFF = 35 };
constexpr intptr_t kIwNoteData = 126, kIwOpenRecords = 140;
constexpr int kIwRenameStyle = 957, kIwTabStyle = 959, kIwPlaceholderStyle = 958, kIwDynamicStyle = 1006;
constexpr int kIwTextLimit = 30, kIwRecordStyle = 251, kIwPack = 3, kIwShownMarker = 8988, kIwOwnMarker = 8989;
constexpr DWORD kIwWhite = 0xFFFFFFFF, kIwYellow = 0xFFFFFF00, kIwGreen = 0xFF00FF00, kIwCyan = 0xFF00FFFF,
                kIwMagenta = 0xFFFF00FF, kIwAchieveHead = 0xFF92D050, kIwEventHead = 0xFFFF0000,
                kIwAchieveLabel = 0xFFE46C10, kIwAchieveValue = 0xFF92D050, kIwYesterday = 0xFF93CDDD;
// Both tables are indexed by the restaurant level itself; slot 0 is padding, so levels 1 to 8 need
// no offset.
constexpr int kIwChefLimits[9] = {0, 1, 1, 2, 2, 3, 4, 5, 6};
constexpr int kIwWaiterLimits[9] = {0, 1, 2, 2, 3, 3, 3, 3, 3};

std::string InfoOwnName() { return g_pCharacter ? g_pCharacter->GetName() : ""; }

// The name travels as bytes with an explicit length and without its terminating zero; an empty
// name sends length 0.
void InfoSendNamed(WORD subType, WORD first, const std::string& name) {
  SendRestaurantRequest(subType, 0, first, 0, name.data(), static_cast<int>(name.size()));
}

// A line cut to the window's 30 bytes, never inside a character.
void InfoLine(char (&out)[kIwTextLimit + 1], const char* format, ...) __attribute__((format(printf, 2, 3)));
void InfoLine(char (&out)[kIwTextLimit + 1], const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // The parameter is a reference to an array, so sizeof gives the full 31 bytes here; with a plain
  // pointer it would give the pointer's size.
  BoundedGbkCopy(out, sizeof out, line);
}

template <typename List>
std::vector<DWORD> InfoSeries(const List& list) {
  return std::vector<DWORD>(list.begin(), list.end());
}

}  // namespace

// Messages are appended, so the document is emptied first; without that a second update would list
// the old texts again.
void FillRestaurantRecordDoc(CTextContext& doc, const std::vector<std::string>& texts) {
  doc.Clear();
  for (const std::string& text : texts) doc.PushMsg(0, text.c_str(), kIwRecordStyle, 0, nullptr, -1, 1, 0);
  if (texts.empty()) doc.PushMsg(0, "当前没有记录", kIwRecordStyle, 0, nullptr, -1, 1, 0);
}

// ---- the information window ------------------------------------------------------------

CRestaurantInfoWnd::~CRestaurantInfoWnd() {
  // A derived destructor runs before its base's, so the documents are detached and freed while the
  // container part of the window still exists.
  GuardedCall("CRestaurantInfoWnd::~CRestaurantInfoWnd", __LINE__, [this] { CloseContent(); });
}

int CRestaurantInfoWnd::ChefLimit(int level) { return level >= 1 && level <= 8 ? kIwChefLimits[level] : 0; }
int CRestaurantInfoWnd::WaiterLimit(int level) { return level >= 1 && level <= 8 ? kIwWaiterLimits[level] : 0; }

// Whole-number division drops the remainder: 1000 over 3 guests gives 333. The test keeps a day
// without guests from dividing by zero.
DWORD CRestaurantInfoWnd::AverageSpend(DWORD income, DWORD guests) { return guests ? income / guests : 0; }

const char* CRestaurantInfoWnd::SatisfactionEffect(DWORD tenths, int& colour) {
  // The tenths are cut to whole points before the bands are compared, so 349 becomes 34 and falls
  // in the first band, while 350 becomes 35 and falls in the second.
  const DWORD s = tenths / 10;
  struct SBand {
    DWORD upTo;
    const char* text;
    int colour;
  };
  static const SBand kBands[] = {{34, "客流量降低", 9}, {49, "客流量小幅降低", 4}, {59, "正常", 1}, {84, "客流量小幅提高", 6}};
  // The bands stand in rising order and the first whose upper end is not passed wins; 85 points
  // and more pass them all and take the text after the loop.
  for (const SBand& band : kBands) {
    if (s <= band.upTo) return colour = band.colour, band.text;
  }
  colour = 3;
  return "客流量提高";
}

// Before the tabs exist this answers yesterday, the tab they are created with.
int CRestaurantInfoWnd::GetTab() const { return m_pTabs ? m_pTabs->m_nSelected : TAB_YESTERDAY; }

void CRestaurantInfoWnd::OnCreate() {
  GUARD("CRestaurantInfoWnd::OnCreate");
  SetPageTex(8501, 0);
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(700, 520);  // no picture: a panel of its size
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 31, 4, 1);
  const bool own = g_RestaurantMgr.IsShowingOwn();
  CreateButton(237, 47, &m_pRename, kIwRenameStyle, own, own, nullptr);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 35, 202, kIwTabStyle, 3, TAB_YESTERDAY, 80, 0);
  CreateButton(22, 127, &m_pPlaceholder, kIwPlaceholderStyle, 1, own, "暂未开放，敬请期待");
  CreateButton(600, 413, &m_pDynamic, kIwDynamicStyle, own, own, nullptr);
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  // The own pay-off is requested even on a visit, because yesterday's chart sets the own curve
  // beside the visited one. The second request carries 1 and the visited owner's name.
  InfoSendNamed(REQ_INFO_PAYOFF, 0, InfoOwnName());
  if (!own) InfoSendNamed(REQ_INFO_PAYOFF, 1, shown.GetOwnerName());
  if (own) {
    // The viewers must exist before UpdateRecord, which does nothing without a document. It shows
    // what the model holds at this moment; the requested lists are put in later by the notes 12
    // and 18.
    InitContent();
    RequestRecord();
    UpdateRecord();
    InfoSendNamed(REQ_INFO_MENU, 0, InfoOwnName());
    g_RestaurantMgr.GetRestaurant(true).ClearMenu();
  } else {
    InfoSendNamed(REQ_INFO_MENU, 0, shown.GetOwnerName());
  }
  m_wMenuDishes = static_cast<WORD>(std::count_if(shown.MenuItems().begin(), shown.MenuItems().end(),
                                                  [](const CRestaurantMenuItem& item) { return item.IsOnShelf(); }));
  // Gives the chart a first series from what the model already holds; note 35 runs the same step
  // again.
  SwitchPayoffType();
}

void CRestaurantInfoWnd::InitContent() {
  // Takes both pointers by reference, so one lambda fills the member pairs of either list. On a
  // visit InitContent is not called and the members stay null, which the update methods check.
  const auto make = [this](CRichTextViewer*& viewer, CTextContext*& doc, int x, int y, int w, int h) {
    doc = new CTextContext;
    doc->SetBuilderMode(4);
    viewer = new CRichTextViewer(0);
    AddControl(viewer, -1);
    viewer->Create(this, x, y, w, h, CS_NOBACK, 0xFFFFFFFF, nullptr);
    viewer->SetDoc(doc);
    viewer->SetScrollStep(16);
  };
  make(m_pRecordViewer, m_pRecordDoc, 27, 440, 636, 60);
  make(m_pEventViewer, m_pEventDoc, 383, 230, 280, 122);
}

void CRestaurantInfoWnd::CloseContent() {
  for (auto [viewer, doc] : {std::pair{m_pRecordViewer, &m_pRecordDoc}, std::pair{m_pEventViewer, &m_pEventDoc}}) {
    // The viewer must let go of the document before it is deleted, or it would keep a pointer to
    // freed memory. Clearing the member afterwards makes a second call harmless, since deleting
    // null does nothing.
    if (viewer) viewer->SetDoc(nullptr);
    delete *doc;
    *doc = nullptr;
  }
}

void CRestaurantInfoWnd::RequestRecord() {
  SendRestaurantRequest(REQ_INFO_RECORDS, 0, 0, 0, nullptr, 0);
  SendRestaurantRequest(REQ_INFO_EVENTS, 0, 0, 0, nullptr, 0);
}

void CRestaurantInfoWnd::UpdateRecord() {
  if (m_pRecordDoc) FillRestaurantRecordDoc(*m_pRecordDoc, g_RestaurantMgr.GetRestaurant(true).Records());
}

void CRestaurantInfoWnd::UpdateEvent() {
  if (m_pEventDoc) FillRestaurantRecordDoc(*m_pEventDoc, g_RestaurantMgr.GetRestaurant(true).Events());
}

// Reloads the series for the selected tab. The week and month lists are taken reversed so that
// they end with the latest period, matching captions that run from oldest on the left to newest on
// the right.
void CRestaurantInfoWnd::SwitchPayoffType() {
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  std::list<DWORD> list;
  // The own series belongs to the yesterday tab alone; clearing it here keeps it from affecting
  // the scale of the other two.
  m_Own.clear();
  switch (GetTab()) {
    case TAB_WEEK: shown.GetPayOffList1Reversed(list); break;
    case TAB_MONTH: shown.GetPayOffList2Reversed(list); break;
    default: {
      shown.GetPayOffList0(list);
      std::list<DWORD> own;
      g_RestaurantMgr.GetRestaurant(true).GetPayOffList0(own);
      m_Own = InfoSeries(own);
      break;
    }
  }
  m_Shown = InfoSeries(list);
  // An empty shown series leaves the previous maximum standing, which is 100 in a new window.
  if (!m_Shown.empty()) m_dwChartMax = GetChartMax(m_Shown);
  // Both curves are drawn against one maximum, the larger of the two, so their heights can be
  // compared: maxima of 500 and 800 give 800 for both.
  if (!m_Own.empty()) m_dwChartMax = std::max(m_dwChartMax, GetChartMax(m_Own));
}

void CRestaurantInfoWnd::OnRename() {
  const WORD left = g_RestaurantMgr.GetRestaurant(true).GetRenameCount();
  // The edit box opens only while renames are left; at 0 an alert points to the shop item instead.
  if (left > 0) {
    char text[48];
    std::snprintf(text, sizeof text, "剩余修改次数:%d", left);
    CMsgBoxMgr::PopEditBox(text, MB_RESTAURANT_NAME, 0, 0, false, 0, 0, 0, 0);
  } else {
    CMsgBoxMgr::PopSimpleAlert("您的剩余修改次数为0,不能修改!请去商城购买“餐厅命名卡”增加命名次数", 0, 0, 0, 0);
  }
}

bool CRestaurantInfoWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CRestaurantInfoWnd::Msg");
  if (code == CN_CLICK && data) {
    const auto* from = reinterpret_cast<const CControl*>(data);
    if (from == m_pRename) return OnRename(), true;
    if (from == m_pTabs) return SwitchPayoffType(), true;
    if (from == m_pDynamic) {
      // The root frame is asked to act, with this window passed along as the message data.
      CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, kIwOpenRecords, reinterpret_cast<intptr_t>(this), RootFrame());
      return true;
    }
  }
  if (code == AUTO_RESTAURANT && type == kIwNoteData) {
    // These numbers come with the note and tell which part changed. Events are refreshed on 18,
    // while their request carries 17.
    switch (data) {
      case 35: OnGetInfo(); return true;
      case 12: UpdateRecord(); return true;
      case 18: UpdateEvent(); return true;
      default: break;
    }
  }
  return CRestaurantContainer::Msg(code, type, data);
}

bool CRestaurantInfoWnd::OnMouseMove(int x, int y) {
  // The tip box is shared and lines are added to it, so it is emptied at each move; otherwise
  // lines would pile up and stay after the mouse has left.
  g_HoverTipBox.Reset();
  if (PointInRect(x, y, 118, 120, 197, 15)) {
    g_HoverTipBox.AddLine(4, "餐厅的总知名度", 1);
    g_HoverTipBox.AddLine(1, "餐厅的总知名度是餐厅所有设备、");
    g_HoverTipBox.AddLine(1, "员工、上架菜谱知名度的总和。");
    g_HoverTipBox.AddLine(9, "餐厅的总知名度越高，客流量越高！", 1);
  } else if (PointInRect(x, y, 118, 140, 197, 15)) {
    int colour = 1;
    // Worked out afresh from the current satisfaction, so the tip names the band in force now; the
    // colour index is handed back through the reference.
    const char* effect = SatisfactionEffect(g_RestaurantMgr.GetCurRestaurant().GetSatisfaction(), colour);
    g_HoverTipBox.AddLine(4, "顾客满意度", 1);
    g_HoverTipBox.AddLine(1, "顾客满意度是1小时内顾客对您餐厅");
    g_HoverTipBox.AddLine(1, "菜的质量的满意程度，会对餐厅的");
    g_HoverTipBox.AddLine(1, "客流量造成影响。", 1);
    g_HoverTipBox.AddFormatLine(1, "当前影响:", colour, effect, 1);
  }
  return CRestaurantContainer::OnMouseMove(x, y);
}

void CRestaurantInfoWnd::OnDraw() {
  DrawPlainPanel();
  DrawRestaurantInfo();
  DrawEmployeeInfo();
  DrawCurve();
}

void CRestaurantInfoWnd::DrawRestaurantInfo() {
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  const BYTE* record = shown.GetRecord();
  CSelfHelper::DrawPortait(this, 47, 70, 47, 70, ImageWord(record, CRestaurant::kRecordSize, 31),
                           ImageWord(record, CRestaurant::kRecordSize, 33), record[16], 0.8f);
  char line[kIwTextLimit + 1];
  InfoLine(line, "%s", shown.GetName().c_str());
  TextOut(120, 50, line, kIwYellow, 0, 0, 0, 1);
  InfoLine(line, "等级：%d", shown.GetLevel());
  TextOut(120, 72, line, kIwWhite, 0, 0, 0, 1);
  InfoLine(line, "老板：%s", shown.GetOwnerName().c_str());
  TextOut(120, 87, line, kIwWhite, 0, 0, 0, 1);
  InfoLine(line, "资金：%u", shown.GetMoney());
  TextOut(120, 104, line, kIwWhite, 0, 0, 0, 1);
  InfoLine(line, "知名度：%u", shown.GetFame());
  TextOut(120, 122, line, kIwWhite, 0, 0, 0, 1);
  // The model keeps tenths, so 853 is shown as 85.3.
  InfoLine(line, "顾客满意度：%.1f", shown.GetSatisfaction() / 10.0);
  TextOut(120, 140, line, kIwWhite, 0, 0, 0, 1);
  InfoLine(line, "厨师：%d/%d", shown.CountChefs(), ChefLimit(shown.GetLevel()));
  TextOut(417, 367, line, kIwGreen, 0, 0, 0, 1);
  InfoLine(line, "服务员：%d/%d", shown.CountWaiters(), WaiterLimit(shown.GetLevel()));
  TextOut(564, 367, line, kIwGreen, 0, 0, 0, 1);
}

void CRestaurantInfoWnd::DrawEmployeeInfo() {
  const CRestaurant& shown = g_RestaurantMgr.GetCurRestaurant();
  TextOut(494, 20, "成就一览", kIwAchieveHead, 0, 0, 0, 1);
  TextOut(494, 213, "特殊事件", kIwEventHead, 0, 0, 0, 1);
  const auto pair = [this](int y, const char* label, const char* value, DWORD labelColour, DWORD valueColour) {
    TextOutPair(385, y, 250, label, 0, labelColour, value, valueColour, 0, 0, 0, 1);
  };
  char value[48];
  pair(42, "累计资金: ", FormatThousands(shown.GetTotalMoney()), kIwAchieveLabel, kIwAchieveValue);
  std::snprintf(value, sizeof value, "%u人", shown.GetTotalGuests());
  pair(63, "累计客流量: ", value, kIwAchieveLabel, kIwAchieveValue);
  std::snprintf(value, sizeof value, "%d", m_wMenuDishes);
  pair(84, "上架菜数: ", value, kIwAchieveLabel, kIwAchieveValue);
  std::snprintf(value, sizeof value, "%u", shown.GetWashedDishes());
  pair(105, "刷盘数量: ", value, kIwAchieveLabel, kIwAchieveValue);
  std::list<DWORD> days;
  shown.GetPayOffList1Reversed(days);
  // The reversed daily list ends with the latest day, so its last entry is yesterday's income; an
  // empty list counts as 0.
  const DWORD income = days.empty() ? 0 : days.back();
  std::snprintf(value, sizeof value, "%u资金", income);
  pair(126, "昨日盈利: ", value, kIwYesterday, kIwYesterday);
  std::snprintf(value, sizeof value, "%u人", shown.GetGuestsYesterday());
  pair(147, "昨日客流量: ", value, kIwYesterday, kIwYesterday);
  std::snprintf(value, sizeof value, "%u资金", AverageSpend(income, shown.GetGuestsYesterday()));
  pair(168, "人均消费: ", value, kIwYesterday, kIwYesterday);
}

void CRestaurantInfoWnd::DrawCurve() {
  const int tab = GetTab();
  char top[16];
  std::snprintf(top, sizeof top, "%u", m_dwChartMax);
  TextOutAlign(0, 354, 71, "0", 2, kIwGreen, 0, 0, 0, 1);
  TextOutAlign(0, 231, 71, top, 2, kIwGreen, 0, 0, 0, 1);
  struct SCaption {
    int x;
    const char* text;
  };
  static const std::vector<SCaption> kCaptions[3] = {
      {{50, "昨日0时"}, {165, "昨天12时"}, {275, "昨天24时"}},
      {{55, "7天前"}, {174, "4天前"}, {291, "昨天"}},
      {{55, "4周前"}, {130, "3周前"}, {205, "2周前"}, {291, "上周"}}};
  // The caption sets follow the tab values 0 to 2, and the clamp keeps the index inside the three
  // sets.
  for (const SCaption& c : kCaptions[std::clamp(tab, 0, 2)]) TextOut(c.x, 372, c.text, kIwWhite, 0, 0, 0, 1);
  const int x0 = m_nScreenX + kChartX, y0 = m_nScreenY + kChartY;
  // Tips left from the previous draw are dropped before DrawPointTips looks at the points again.
  SetTips(nullptr);
  DrawCurveChart(x0, y0, kChartWidth, kChartHeight, m_Shown, m_dwChartMax, kIwMagenta, kIwPack, kIwShownMarker,
                 m_Points);
  const bool daily = tab == TAB_YESTERDAY;
  // The tips for this curve must be handled before the second chart, because both charts write
  // their points into m_Points.
  DrawPointTips(m_Points, m_Shown, daily);
  // The second curve and its legend appear only for a visited restaurant on the yesterday tab.
  if (g_RestaurantMgr.IsShowingOwn() || !daily) return;
  DrawTexById(120, 178, kIwOwnMarker, kIwPack, kIwWhite);
  TextOut(135, 176, "我的收入", kIwWhite, 0, 0, 0, 1);
  DrawTexById(200, 178, kIwShownMarker, kIwPack, kIwWhite);
  char name[kIwTextLimit + 1];
  InfoLine(name, "%s", g_RestaurantMgr.GetCurRestaurant().GetName().c_str());
  TextOut(215, 176, name, kIwYellow, 0, 0, 0, 1);
  // Placed by the measured width of the cut name, so the words follow it directly whatever its
  // length.
  TextOut(215 + STRLEN(name, 1), 176, "的收入", kIwWhite, 0, 0, 0, 1);
  // Same area and same maximum as the first curve, so the two lie on one scale.
  DrawCurveChart(x0, y0, kChartWidth, kChartHeight, m_Own, m_dwChartMax, kIwCyan, kIwPack, kIwOwnMarker,
                 m_Points);
  DrawPointTips(m_Points, m_Own, true);
}

// ---- the record list -------------------------------------------------------------------

CRestaurantDynamicInfoWnd::~CRestaurantDynamicInfoWnd() {
  GuardedCall("CRestaurantDynamicInfoWnd::~CRestaurantDynamicInfoWnd", __LINE__, [this] {
    CloseContent();
    // Without this window as data: a message about a control is purged with it.
    CSelfHelper::PushFrameMsg(AUTO_RESTAURANT, kIwNoteData, 0, RootFrame());
  });
}

void CRestaurantDynamicInfoWnd::OnCreate() {
  GUARD("CRestaurantDynamicInfoWnd::OnCreate");
  SetPageTex(8523, 0);
  if (m_nWidth <= 0 || m_nHeight <= 0) ReSize(700, 520);
  MoveToParentCenter();
  SetCloseButton(m_nWidth - 31, 4, 1);
  InitContent();
  UpdateRecord();
}

void CRestaurantDynamicInfoWnd::InitContent() {
  m_pDoc = new CTextContext;
  m_pDoc->SetBuilderMode(4);
  m_pViewer = new CRichTextViewer(0);
  AddControl(m_pViewer, -1);
  m_pViewer->Create(this, 22, 46, 655, 455, CS_NOBACK, 0xFFFFFFFF, nullptr);
  m_pViewer->SetDoc(m_pDoc);
  m_pViewer->SetScrollStep(16);
  m_pViewer->SetFocus();
}

void CRestaurantDynamicInfoWnd::CloseContent() {
  // Same order as in the information window: detach the document from the viewer, then free it.
  if (m_pViewer) m_pViewer->SetDoc(nullptr);
  if (m_pDoc) m_pDoc->Clear();
  delete m_pDoc;
  m_pDoc = nullptr;
}

// This list reads the own restaurant's records, whichever restaurant is being shown.
void CRestaurantDynamicInfoWnd::UpdateRecord() {
  if (m_pDoc) FillRestaurantRecordDoc(*m_pDoc, g_RestaurantMgr.GetRestaurant(true).Records());
}

void CRestaurantDynamicInfoWnd::OnDraw() { DrawPlainPanel(); }
