/*
 * Builds the weather report window and paints it from the periods held by CGardenMgr. OnCreate
 * sizes the panel, asks the server for the forecast and adds a second close button, while OnDraw
 * shows whatever the model holds at that moment. The two classes differ in how they close: one
 * messages the garden window, the other toggles its own window.
 */
#include "garden/GardenWeatherReport.h"

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "garden/GardenMgr.h"
#include "gui/CtrlButton.h"
#include "gui/PlainPanel.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kReportCloseRight = 38, kReportCloseY = 4, kReportCloseStyle = 1;
constexpr int kReportExtraCloseX = 184, kReportExtraCloseY = 346, kReportExtraCloseStyle = 4;
constexpr int kReportTitleY = 16, kReportPeriodX = 21, kReportPeriodY = 39, kReportPeriodStep = 76;
constexpr DWORD kReportTitleColor = 0xFFFFFFFF;
constexpr intptr_t kReportToggleReport = 23;

}  // namespace

void CGardenWeatherReport::OnCreate() {
  GUARD("CGardenWeatherReport::OnCreate");
  // The fallback size has to be set before the centring and the close button, which both use the
  // width.
  if (m_nWidth <= 0 || m_nHeight <= 0) MakePlainPanel(*this, kPanelWidth, kPanelHeight);
  if (CControl* parent = GetParent()) Move((parent->m_nWidth - m_nWidth) / 2, (parent->m_nHeight - m_nHeight) / 2);
  // Asked on each opening; the answer need not be awaited, because OnDraw reads the model anew.
  CGardenMgr::SendRequest(kAskForecast);
  SetCloseButton(m_nWidth - kReportCloseRight, kReportCloseY, kReportCloseStyle);
  m_pExtraClose = new CCtrlButtonS;
  AddControl(m_pExtraClose, -1);
  m_pExtraClose->Create(this, kReportExtraCloseX, kReportExtraCloseY, kReportExtraCloseStyle, 1);
  CGardenMgr::InitWeatherTime();
}

void CGardenWeatherReport::OnDraw() {
  GUARD("CGardenWeatherReport::OnDraw");
  const char* title = "天气预报";
  TextOut((m_nWidth - STRLEN(title, 1)) / 2, kReportTitleY, title, kReportTitleColor, 0, 0, 0, 1);
  for (int i = 0; i < CGardenMgr::kForecastPeriods; ++i) {
    // The panels start at y 39, 115, 191 and 267.
    CGardenMgr::Forecast(i).Draw(*this, kReportPeriodX, kReportPeriodY + kReportPeriodStep * i);
  }
}

// The garden window closes its child on the next frame.
void CGardenWeatherReport::OnClickCloseButton() { CSelfHelper::PushFrameMsg(AUTO_GARDEN, kReportToggleReport, 0); }

bool CGardenWeatherReport::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenWeatherReport::Msg");
  // The second button leads to the same virtual method, so a derived class changes its effect by
  // overriding OnClickCloseButton.
  if (code == CN_CLICK && m_pExtraClose && data == reinterpret_cast<intptr_t>(m_pExtraClose)) {
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, type, data);
}

// This window is no child of the garden window, so it toggles itself through its own window code.
void CGardenWeatherReportQ::OnClickCloseButton() { CGardenMgr::Post(AUTO_GARDEN_WEATHER_REPORT, AUTO_TYPE_TOGGLE, 0); }

bool CGardenWeatherReportQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGardenWeatherReportQ::Msg");
  // Both close buttons are caught here, before the base class sees the click.
  const bool closer = (m_pCloseButton && data == reinterpret_cast<intptr_t>(m_pCloseButton)) ||
                      (m_pExtraClose && data == reinterpret_cast<intptr_t>(m_pExtraClose));
  if (code == CN_CLICK && closer) {
    OnClickCloseButton();
    return true;
  }
  return CGardenWeatherReport::Msg(code, type, data);
}
