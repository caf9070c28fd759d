// CGardenProductEstimate: the yield estimate of one seed, opened by a seed of
// the seed strip (4453/22 with the seed). It asks for the forecast when it
// opens and for the seed's estimate when it is given the seed, and draws the
// current weather, the next three periods on a 24-hour timeline, the growth
// time and the estimate (stars, or "未知" for gene plants) every frame, so late
// answers show without a notice. Sow chooses the seed; sow, cancel and close
// shut the window through a deferred 4453/22.
#pragma once

#include <array>

#include "garden/XmlGardenMgr.h"
#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;

class CGardenProductEstimate : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 302)

 public:
  // The panel without its frame picture.
  static constexpr int kPanelWidth = 620, kPanelHeight = 360;
  static constexpr int kTimelineX = 60, kTimelineWidth = 480, kDaySeconds = 86400;
  static constexpr int kGuideStep = 9;

  DECLARE_HELP_FLAG(false)
  void OnCreate() override;
  void SetSeedID(WORD seedId);
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  void OnDraw() override;
  bool OnMouseMove(int x, int y) override;
  void OnGardenNewbie();

  WORD SeedId() const { return static_cast<WORD>(m_Plant.m_nId); }
  const CPlantItem& Plant() const { return m_Plant; }
  // The timeline x of forecast period i (1-3) from period 0's start.
  static int PeriodX(int32_t start0, int32_t start);
  // "今日" when the two days of the month are the same, else "明日".
  static const char* DayWord(int day, int day0);
  // The hover tip line over window point (x, y), and its colour index; empty
  // outside every area.
  std::string HoverLine(int x, int y, int& color);
  CCtrlButtonS* m_pSow = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;

 private:
  CPlantItem m_Plant;
  std::array<int, 4> m_IconX{}, m_IconY{};
};
