// Two small children of the garden window: the plant panel at its lower left
// (the first three plants of the shown garden; a click opens the nursery or
// the visited garden's plant status) and the research rule picture.
#pragma once

#include <array>

#include "garden/GardenStores.h"

class CGardenSeedRankWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kCells = 3, kWidth = 80, kHeight = 220;
  static constexpr UINT kCode = 4465;

  void OnCreate() override;
  void OnMove() override;
  bool OnClick(int index) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void Draw() override;

  void UpdateSeedRank();
  // One visit in four shows the hint (the game's random numbers).
  void UpdateHint();
  void DoClickWnd();
  bool HintOn() const { return m_bHint; }
  CGardenPlantItem* Cell(int i) const { return m_Cells[static_cast<size_t>(i)]; }

 private:
  std::array<CGardenPlantItem*, kCells> m_Cells{};
  bool m_bHint = false;
  POINT m_HintAt{};
};

class CGardenResearchRuleWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kPicture = 20082, kWidth = 758, kHeight = 571;

  void OnCreate() override;
  bool OnMouseMove(int, int) override { return true; }
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
};
