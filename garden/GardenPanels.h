// Two small children of the garden window: the plant panel at its lower left
// (the first three plants of the shown garden; a click opens the nursery or
// the visited garden's plant status) and the research rule picture.
#pragma once

#include <array>
#include <utility>
#include <vector>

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

// The sub-operations of "务农" (water, weed, bugs) and "采摘" (pick, in a
// visited garden, and the picking state) beside their button; each picks the
// garden window's tool.
class CGardenSubOperWnd : public CControlContainer {
 public:
  enum : int { KIND_NONE = 0, KIND_FARM = 1, KIND_PICK = 2 };
  // 0 hides the popup; 1 the farm buttons, 2 the picking ones, beside `anchor`.
  void ShowSubFunc(int kind, const CControl* anchor);
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  int Kind() const { return m_nKind; }
  CCtrlButtonS* Button(int style) const;

 private:
  int m_nKind = KIND_NONE;
  std::vector<std::pair<CCtrlButtonS*, int>> m_Buttons;  // button, tool mode (-1: hide only)
};

class CGardenResearchRuleWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  static constexpr int kPicture = 20082, kWidth = 758, kHeight = 571;

  ~CGardenResearchRuleWnd() override;
  void OnCreate() override;
  void OnDraw() override;
  bool OnMouseMove(int, int) override { return true; }
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;

 private:
  CTexture* m_pPicture = nullptr;
};
