// The fifteen plots of the garden field. CGardenLandItem is one plot (200 x
// 200): it draws its crop, weeds, bugs and hints, and offers its function
// buttons; CLandItem is its land tile, the only part that takes the mouse;
// CLandButtonS is one function button. Plots copy their records from the
// garden model and send nothing themselves: every request goes to the garden
// window as a 4453 message.
#pragma once

#include <string>
#include <vector>

#include "controls/PopInfo.h"
#include "garden/GardenRecords.h"
#include "garden/GardenTipsWnd.h"
#include "garden/XmlGardenMgr.h"
#include "gui/ControlContainer.h"
#include "gui/CtrlButton.h"

class CGardenWnd;

class CLandItem : public CControl {
  DECLARE_TAG_CLASS()

 public:
  // Lands j + 5i + 1 (j below the garden level, i = 0..2) may be opened.
  static bool IsOpenableLand(int land, int gardenLevel);

  void SetLandData(const LandRecord& land);
  bool IsOpenable() const { return m_bOpenable; }
  const LandRecord& Land() const { return m_Land; }

  bool OnMouseMove(int, int) override { return true; }
  bool OnMouseEnter(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnClick(int index) override;
  void OnDraw() override;
  void Draw() override;
  // The garden guide's steps 4 and 10 wait for a land click.
  static void OnRepondGardenNewbie();

 private:
  LandRecord m_Land;
  bool m_bOpenable = false;
};

class CLandButtonS : public CCtrlButtonS {
  DECLARE_TAG_CLASS()

 public:
  bool OnMouseEnter(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
};

class CGardenLandItem : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kSize = 200;
  static constexpr DWORD kFlyMs = 100, kShifeiMs = 1500;
  enum : int { FUNC_OPEN = 849, FUNC_LEVELUP = 850, FUNC_MANURE = 851, FUNC_SUPER_MANURE = 1016 };
  // The plot's place inside the garden window.
  static POINT Placement(int land);
  // The tile stage of a land record (none: 0); kind 3 keeps `current`.
  static int StageOf(const LandRecord* land, int current);
  // The function buttons a click on the tile offers, in order.
  static std::vector<int> FuncCodes(const LandRecord* land, bool hasCrop, bool openable, bool ownGarden,
                                    int gardenLevel);

  explicit CGardenLandItem(int land = 1) : m_nLand(land) {}
  ~CGardenLandItem() override;

  bool IsHoverWnd() override;
  void OnCreate() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonDown(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void Draw() override;
  void DrawControls() override;

  void UpdateData();
  void ClearFunc();
  void CleanPonInfo() { m_Pop.Clear(); }
  // The tips window, while it shows.
  void DrawTips();
  bool IsRipeForOwner() const;
  bool IsWaitingForSowing() const;
  // The "可采摘" hint of a visited garden.
  bool ShowsStealHint() const;
  void DrawBubble(int x, int y, const char* text);

  int Land() const { return m_nLand; }
  int Stage() const { return m_nStage; }
  CLandItem* Tile() const { return m_pTile; }
  std::vector<int> ShownFuncs() const;
  // The shown function button of `code`, or null.
  CLandButtonS* FuncButton(int code) const;
  bool IsFlying() const { return m_bFuncRunning; }
  DWORD ShifeiStart() const { return m_dwShifeiStart; }
  CGardenTipsWnd* Tips() const { return m_pTips; }
  const CCtrlPopInfo& PopQueue() const { return m_Pop; }
  std::vector<std::string> PopTexts() const {
    std::vector<std::string> texts;
    for (const tagPopInfo& p : m_Pop.Pops()) texts.push_back(p.strText);
    return texts;
  }

 private:
  struct LandFuncButton {
    CLandButtonS* pButton;
    int nCode, nStartX, nStartY, nTargetX, nTargetY;
  };
  void UpdateLand();
  void OnClickLand();
  // The garden's plot notices (types 6-10).
  void OnSetPopInfo(const GardenNotice* notice);
  void OnSetLandInfo(CLandItem* tile);
  void OnSetLandFuncInfo(const CLandButtonS* button);
  void OnSetFlyShifei(const GardenNotice* notice);
  void MarkGuideLand();
  void OnClickFunc(CLandButtonS* button);
  void CreateFunc(int code, const char* text);
  void ArrangeFunc();
  void FlyFunc();
  void FlyShifei();
  void DrawLand(DWORD color, DWORD geneColor);
  void DrawStealHint();
  void DoLandKaifa();
  void DoLandLevelUp();
  void DoLandShifei(const int* items, int count, intptr_t type, const char* shortage);
  int CropStage() const;
  CGardenWnd* Garden() const;

  int m_nLand;
  bool m_bHasLand = false, m_bHasCrop = false, m_bHasPlant = false, m_bHasLevel = false;
  LandRecord m_LandRec;
  CropRecord m_CropRec;
  CPlantItem m_Plant;
  CLevel m_Level;
  int m_nStage = 0;
  CLandItem* m_pTile = nullptr;
  CGardenTipsWnd* m_pTips = nullptr;
  std::vector<LandFuncButton> m_Funcs;
  bool m_bFuncRunning = false;
  DWORD m_dwFuncStart = 0;
  DWORD m_dwShifeiStart = 0;
  int m_nShifeiNumber = 0;
  CCtrlPopInfo m_Pop;
};
