// CPlantLvlUpWnd: the plant choice of a gene research or integration. The
// research window opens it as its child, sized for the research result kind
// (its mode): 3 cells for research level-ups (2, 3) and the primary
// integration (5), 5 cells for the intermediate one (6), 16 cells with a
// close button and the fragment count for the advanced one (7). A click on a
// cell asks the server for that plant's level-up (39), after a confirmation
// when the plant is above level 41 and a failure may lower it; the answer
// (4453/37) plays the success or failure effect and a tip, and the window asks
// to be removed (4453/40) when it is done.
#pragma once

#include <vector>

#include "engine/gfx/TextureD3D.h"
#include "garden/XmlGardenMgr.h"
#include "gui/ControlContainer.h"

class CCtrlButtonS;
class CGardenPlantItem;

class CPlantLvlupItem : public CControl {

 public:
  static constexpr int kWidth = 82, kHeight = 102;

  // The plant when the own garden reaches it, else an empty cell.
  void SetPlant(WORD plantId);
  bool OnMouseMove(int, int) override { return true; }
  bool OnMouseEnter(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;

  WORD PlantId() const { return static_cast<WORD>(m_Plant.m_nId); }
  int m_nIndex = 0;

 private:
  CPlantItem m_Plant;
};

class CPlantLvlUpWnd : public CControlContainer {

 public:
  static constexpr int kCostLevels = 52, kMaxSafeLevel = 41, kTail = 100, kGainFrames = 50;
  static constexpr UINT kConfirmFlags = 0x220;
  // Gene fragments the level-up of a plant at level 0-51 costs.
  static const WORD kCost[kCostLevels];

  ~CPlantLvlUpWnd() override;
  void OnCreate() override;
  bool OnMouseMove(int, int) override { return true; }
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnMouseEnterChild(CControl* child) override;
  bool OnMouseLeaveChild(CControl* child, CControl* next) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;

  static int Mode();
  static void SendLevelUp(WORD plantId);
  void OnClickCell(const CPlantLvlupItem* cell);

  static int s_nHoverIndex;
  const std::vector<CPlantLvlupItem*>& Cells() const { return m_Cells; }
  CGardenPlantItem* TipPanel() const { return m_pTip; }
  CCtrlButtonS* CloseButton() const { return m_pClose; }
  WORD Cost() const { return m_wCost; }
  int ShownFragments() const { return m_nShownFragments; }
  int TargetFragments() const { return m_nTargetFragments; }
  int GainCountdown() const { return m_nGainCountdown; }
  CTexAnimation& SuccessEffect() { return m_Success; }
  CTexAnimation& FailureEffect() { return m_Failure; }

 private:
  CPlantLvlupItem* AddCell(int index, int x, int y, WORD plantId);
  void DrawAdvanced();
  void DrawEffects();
  void SlideCells();
  static void AddTipLines(const std::vector<std::string>& lines);
  void PostDone();

  CTexAnimation m_Success, m_Failure;
  CGardenPlantItem* m_pTip = nullptr;
  std::vector<CPlantLvlupItem*> m_Cells;
  CCtrlButtonS* m_pClose = nullptr;
  WORD m_wCost = 0;
  int m_nGainCountdown = 0;
  int m_nShownFragments = 0, m_nTargetFragments = 0;
};
