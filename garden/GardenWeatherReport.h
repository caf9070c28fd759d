// The weather report: the four forecast periods of the garden model, drawn
// every frame. CGardenWeatherReport is a child of the garden window (which
// toggles it with 4453/23); CGardenWeatherReportQ is the same report as a
// window of its own (4468), opened from the mini map's weather button.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;

class CGardenWeatherReport : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  // The panel of a report without its frame picture.
  static constexpr int kPanelWidth = 440, kPanelHeight = 380;
  static constexpr WORD kAskForecast = 29;

  DECLARE_HELP_FLAG(false)
  void OnCreate() override;
  void OnDraw() override;
  void OnClickCloseButton() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  CCtrlButtonS* m_pExtraClose = nullptr;
};

class CGardenWeatherReportQ : public CGardenWeatherReport {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  DECLARE_HELP_FLAG(false)
  void OnClickCloseButton() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
};
