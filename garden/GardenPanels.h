// Two small children of the garden window: the plant panel at its lower left
// (the first three plants of the shown garden; a click opens the nursery or
// the visited garden's plant status) and the research rule picture.
#pragma once

#include <array>
#include <utility>
#include <string>
#include <vector>

#include "garden/GardenStores.h"

class CGardenSeedRankWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 306)

 public:
  static constexpr int kCells = 3, kFrame = 306;
  static constexpr UINT kCode = 4465;

  // The strip takes its size from its frame picture and is placed by the
  // class flag before its OnCreate puts it at the garden's lower left.
  CGardenSeedRankWnd();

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
  POINT HintPoint() const { return m_HintAt; }
  CGardenPlantItem* Cell(int i) const { return m_Cells[static_cast<size_t>(i)]; }

 private:
  std::array<CGardenPlantItem*, kCells> m_Cells{};
  bool m_bHint = false;
  POINT m_HintAt{};  // screen point of the hint arrow, fixed at creation
};

// The row of sub-operations that pops up above "务农" (water, weed, bugs) and
// "采摘" (pick, in a visited garden, and the picking status): a plain child of
// the garden window, hidden until the mouse enters one of the two buttons. A
// click selects the garden window's mouse operation and hides the row.
class CGardenSubOperWnd : public CControlContainer {
 public:
  enum : int { KIND_NONE = 0, KIND_FARM = 1, KIND_PICK = 2 };
  enum : int { BTN_WATER = 857, BTN_WEED = 858, BTN_BUGS = 859, BTN_STEAL = 860, BTN_STEAL_STATUS = 861 };
  static constexpr int kStep = 50, kHeight = 40, kLift = 50;
  // Each button's caption is written this far below the button's top.
  static constexpr int kCaptionTop = 38;

  void OnCreate() override;
  // 0 hides the row; 1 the farm buttons, 2 the picking ones, above `anchor`.
  void ShowSubFunc(int kind, const CControl* anchor);
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnMouseEnter(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnMouseEnterChild(CControl* child) override;
  bool OnMouseLeaveChild(CControl* child, CControl* next) override;

  void CreateSubFunc(int type, const char* caption);
  void ArrangeSubPos(const CControl* anchor);
  void ClearSubFunc();
  bool OnClickSubFunc(CControl* child);
  // The picking status lines {colour index, text} of the hover tip; empty
  // without the picking records of the current and the first level.
  static std::vector<std::pair<int, std::string>> StealStatusLines();

  int Kind() const { return m_nKind; }
  CCtrlButtonS* Button(int style) const;

 private:
  void DoWater();
  void DoWeed();
  void DoBugs();
  void DoSteal();
  void DoStealStatus();
  void SelectOper(int mode);
  void HideRow();

  int m_nKind = KIND_NONE;
  std::vector<std::pair<CCtrlButtonS*, int>> m_Buttons;  // button, button type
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
