#include "mainwnd/WeatherButton.h"

#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "garden/GardenMgr.h"
#include "gui/HoverTipBox.h"
#include "mainwnd/MainWnd.h"

void CWeatherButton::OnCreate() { ReSize(kWidth, kHeight); }

int CWeatherButton::CurrentPicture() {
  const int base = CGardenMgr::Forecast(0).GetKindButtonIcon();
  if (m_bLeftHeld) return base + 2;
  return m_bHover ? base + 1 : base;
}

void CWeatherButton::Draw() {
  GUARD("CWeatherButton::Draw");
  DrawTexById(0, 0, CurrentPicture(), kInterfacePack, 0xFFFFFFFF);
}

bool CWeatherButton::OnMouseEnter(int x, int y) {
  m_bHover = 1;
  g_HoverTipBox.Reset();
  char line[64];
  std::snprintf(line, sizeof line, "当前天气：%s", CGardenMgr::Forecast(0).GetKindName());
  g_HoverTipBox.AddLine(kNameLineStyle, line);
  g_HoverTipBox.AddLine(kHintLineStyle, "点击查看详细天气预报");
  return CControl::OnMouseEnter(x, y);
}

bool CWeatherButton::OnMouseOut(int x, int y, CControl* newHover) {
  m_bHover = 0;
  return CControl::OnMouseOut(x, y, newHover);
}

// The press ends before the report opens: a control still pressed keeps the
// focus, so the report could not take it and would open behind the chat box
// and the HUD.
bool CWeatherButton::OnLeftButtonUp(int x, int y) {
  const bool handled = CControl::OnLeftButtonUp(x, y);
  if (g_pMainWnd) g_pMainWnd->Msg(AUTO_GARDEN_WEATHER_REPORT, AUTO_TYPE_TOGGLE, 0);
  return handled;
}
