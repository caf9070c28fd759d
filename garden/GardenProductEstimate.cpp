/*
 * Runs the window that sets a chosen seed's growth time against the coming weather and shows its
 * expected yield. OnCreate requests the forecast and lays out the window; SetSeedID supplies the
 * plant that drawing, hover texts and the sow button rely on. OnDraw records where it puts the
 * weather icons, and HoverLine tests the mouse against those records, so hovering follows the last
 * drawn frame. Sowing, cancelling and closing all go to the garden window as pushed messages.
 */
#include "garden/GardenProductEstimate.h"

#include <cstdio>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "garden/GardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/HoverTipBox.h"
#include "gui/PlainPanel.h"
#include "model/help/NewBieGuide.h"
#include "world/SelfHelper.h"

namespace {

constexpr intptr_t kEstimateChooses = 10, kEstimateToggle = 22;
constexpr WORD kEstimateAskForecast = 29, kEstimateAskSeed = 30;
constexpr int kEstimateSowType = 4, kEstimateCancelType = 5;
constexpr POINT kEstimateSowAt{149, 323}, kEstimateCancelAt{377, 323};
constexpr int kEstimateCloseRight = 37, kEstimateCloseY = 4;
constexpr DWORD kEstimateWhite = 0xFFFFFFFF, kEstimateYellow = 0xFFFFFF00, kEstimateBlack = 0xFF000000;
constexpr int kTimelinePic = 7926, kTickPic = 7925, kStarPic = 7933, kGrowthCellPic = 7963;
constexpr POINT kCurrentIconAt{20, 44};
constexpr int kIconBox = 80, kSmallIconLift = 34, kSmallIconY = 92, kTickY = 160;
constexpr int kGrowthY = 230, kGrowthCell = 20, kGrowthHeight = 21;
constexpr int kTitleColour = 6, kGrowthColour = 4;  // hover tip colour indices

}  // namespace

void CGardenProductEstimate::OnCreate() {
  GUARD("CGardenProductEstimate::OnCreate");
  CGardenMgr::SendRequest(kEstimateAskForecast);
  // The centring and the close button below need a size, so a window that has none yet becomes a
  // plain panel first.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
  SetCloseButton(m_nWidth - kEstimateCloseRight, kEstimateCloseY, 1);
  CreateButton(kEstimateSowAt.x, kEstimateSowAt.y, &m_pSow, kEstimateSowType, 1, 1, nullptr);
  CreateButton(kEstimateCancelAt.x, kEstimateCancelAt.y, &m_pCancel, kEstimateCancelType, 1, 1, nullptr);
  m_nGardenGuideAimStep = kGuideStep;
  CGardenMgr::InitWeatherTime();
}

// Choosing a seed of one of the event trees ends that tree's pointer.
void CGardenProductEstimate::SetSeedID(WORD seedId) {
  GUARD("CGardenProductEstimate::SetSeedID");
  g_XmlGardenMgr.GetPlant(seedId, m_Plant);
  CGardenMgr::SendRequest(kEstimateAskSeed, 0, seedId);
  if (g_bSeedChristmasTreeHint && m_Plant.m_nType == 2) {
    g_bSeedChristmasTreeHint = false;
  } else if (g_bSeedMoneyTreeHint && m_Plant.m_nType == 3) {
    g_bSeedMoneyTreeHint = false;
  }
}

bool CGardenProductEstimate::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenProductEstimate::Msg");
  if (code == CN_CLICK && data && data == reinterpret_cast<intptr_t>(m_pSow)) {
    // The same toggle that cancel and the close button push, sent ahead of the plant id. The id
    // travels by value, so the later message does not depend on this window.
    CSelfHelper::PushFrameMsg(AUTO_GARDEN, kEstimateToggle, 0);
    CSelfHelper::PushFrameMsg(AUTO_GARDEN, kEstimateChooses, m_Plant.m_nId);
    OnGardenNewbie();
    return true;
  }
  if (code == CN_CLICK && data && data == reinterpret_cast<intptr_t>(m_pCancel)) {
    CSelfHelper::PushFrameMsg(AUTO_GARDEN, kEstimateToggle, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

void CGardenProductEstimate::OnClickCloseButton() { CSelfHelper::PushFrameMsg(AUTO_GARDEN, kEstimateToggle, 0); }

void CGardenProductEstimate::OnGardenNewbie() {
  if (AnalyseGardenGuideNewbieAim()) g_GardenGuide.NextStep();
}

// 20 pixels an hour from the timeline's left end.
int CGardenProductEstimate::PeriodX(int32_t start0, int32_t start) {
  // Multiplies before dividing, as whole seconds over a day would round to 0, and in 64 bits so
  // that the product cannot overflow. A period starting 3 hours later gives 10800 * 480 / 86400,
  // or 60 pixels from the left end.
  return kTimelineX + static_cast<int>(static_cast<int64_t>(start - start0) * kTimelineWidth / kDaySeconds);
}

// Compares days of the month for equality only, so the step from the 31st to the 1st works too.
// Every other day reads as tomorrow, which suits times no later than the next day.
const char* CGardenProductEstimate::DayWord(int day, int day0) { return day == day0 ? "今日" : "明日"; }

void CGardenProductEstimate::OnDraw() {
  GUARD("CGardenProductEstimate::OnDraw");
  char text[96];
  std::snprintf(text, sizeof text, "[%s]的产量预估", m_Plant.m_strName.c_str());
  TextOutAlign(0, 15, m_nWidth, text, 1, kEstimateWhite, 0, 0, 1, 1);
  CGardenWeather& now = CGardenMgr::Forecast(0);
  m_IconX[0] = kCurrentIconAt.x;
  m_IconY[0] = kCurrentIconAt.y;
  DrawTexById(kCurrentIconAt.x, kCurrentIconAt.y, now.GetKindIcon(), kInterfacePack, kEstimateWhite);
  DrawTexById(kTimelineX, 124, kTimelinePic, kInterfacePack, kEstimateWhite);
  // Starts at 1 because period 0 is the current weather, drawn larger at its fixed place above.
  for (int i = 1; i < CGardenMgr::kForecastPeriods; ++i) {
    CGardenWeather& period = CGardenMgr::Forecast(i);
    const int x = PeriodX(now.m_nStart, period.m_nStart);
    // The tick marks the start of the period, and the icon begins 34 pixels to its left. The place
    // is kept for HoverLine, which must test the same spot.
    m_IconX[static_cast<size_t>(i)] = x - kSmallIconLift;
    m_IconY[static_cast<size_t>(i)] = kSmallIconY;
    DrawTexById(x - kSmallIconLift, kSmallIconY, period.GetKindSmallIcon(), kInterfacePack, kEstimateWhite);
    DrawTexById(x, kTickY, kTickPic, kInterfacePack, kEstimateWhite);
  }
  TextOutAlign(0, 258, m_nWidth, "(每天22点到次日6点是夜晚时间，光照降低)", 1, kEstimateYellow, 0, 0, 1, 2);
  std::snprintf(text, sizeof text, "%d小时", m_Plant.m_nGrowthCycle);
  TextOutAlign(117, 295, 163, text, 1, kEstimateYellow, 0, 0, 0, 2);
  if (m_Plant.m_nType == 0) {
    // The server's estimate, as many stars as fit the window.
    for (int j = 0; j < CGardenMgr::GetYieldEstimate() && 424 + 34 * j < m_nWidth; ++j) {
      // Left ends run 424, 458, 492 and so on; a star is drawn as long as its left end lies inside
      // the window.
      DrawTexById(424 + 34 * j, 283, kStarPic, kInterfacePack, kEstimateWhite);
    }
  } else if (m_Plant.m_nType >= 1 && m_Plant.m_nType <= 3) {
    TextOut(424, 294, "未知", kEstimateBlack, 0, 0, 0, 2);
  }
  // The growth bar: only the cells that fit the window.
  for (int j = 0; j < m_Plant.m_nGrowthCycle && kTimelineX + kGrowthCell * (j + 1) <= m_nWidth; ++j) {
    // One cell stands for one hour and is 20 pixels wide, the scale of PeriodX, so a 6 hour plant
    // covers 120 pixels and lines up with the weather above.
    DrawTexById(kTimelineX + kGrowthCell * j, kGrowthY, kGrowthCellPic, kInterfacePack, kEstimateWhite);
  }
}

// The first hit wins: current icon, growth bar, then the small icons in time order. Their boxes
// are 80 pixels wide, or 4 hours, so where closer periods overlap the earlier one answers. The
// colour is set only together with a text.
std::string CGardenProductEstimate::HoverLine(int x, int y, int& color) {
  char text[160];
  CGardenWeather& now = CGardenMgr::Forecast(0);
  const int day0 = now.m_StartLocal.wDay;
  if (PointInRect(x, y, kCurrentIconAt.x, kCurrentIconAt.y, kIconBox, kIconBox)) {
    const SYSTEMTIME& next = CGardenMgr::Forecast(1).m_StartLocal;
    std::snprintf(text, sizeof text, "当前至%s%02d:%02d天气为%s", DayWord(now.m_EndLocal.wDay, day0), next.wHour,
                  next.wMinute, now.GetKindName());
    color = kTitleColour;
    return text;
  }
  if (PointInRect(x, y, kTimelineX, kGrowthY, kGrowthCell * m_Plant.m_nGrowthCycle, kGrowthHeight)) {
    color = kGrowthColour;
    return "该植物生长时间段";
  }
  for (int i = 1; i < CGardenMgr::kForecastPeriods; ++i) {
    if (!PointInRect(x, y, m_IconX[static_cast<size_t>(i)], kSmallIconY, kIconBox, kIconBox)) continue;
    CGardenWeather& period = CGardenMgr::Forecast(i);
    const SYSTEMTIME& s = period.m_StartLocal;
    const SYSTEMTIME& e = period.m_EndLocal;
    std::snprintf(text, sizeof text, "%s%02d:%02d至%s%02d:%02d天气为%s", DayWord(s.wDay, day0), s.wHour, s.wMinute,
                  DayWord(e.wDay, day0), e.wHour, e.wMinute, period.GetKindName());
    color = kTitleColour;
    return text;
  }
  return {};
}

bool CGardenProductEstimate::OnMouseMove(int x, int y) {
  // Cleared on every move, so the tip disappears once the mouse is over nothing that has a text.
  g_HoverTipBox.Reset();
  int color = 0;
  const std::string line = HoverLine(x, y, color);
  if (!line.empty()) g_HoverTipBox.AddLine(color, line.c_str());
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}
