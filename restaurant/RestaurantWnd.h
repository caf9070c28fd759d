// CRestaurantWnd (4471): the restaurant screen. It shows the own or a visited
// restaurant (the shown one of g_RestaurantMgr): the scene with its nine
// tables, the boss, chefs and waiters, a bar of buttons and the level-up
// arrow, and it owns the restaurant's sub-windows, at most one main one at a
// time. Every restaurant notification arrives as code 4471 with a type from
// 100; what the window does not take itself is offered to its children, the
// open sub-window first.
#pragma once

#include <list>

#include "gui/CtrlWindowSAuto.h"
#include "world/TexShow.h"

class CCtrlButtonS;
class CRestaurant;
class CRestaurantContainer;
class CRestaurantTableCtrl;

class CRestaurantWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { MODE_NONE = 0, MODE_OWN = 1, MODE_VISITED = 2 };
  enum { BAR_BUTTONS = 15, CTRL_ARROW = 15, CTRL_WASH_A = 16, CTRL_WASH_B = 17, CTRL_SUB = 18, CTRL_WASH = 19 };
  enum { SUB_NONE = -1, SUB_NOTHING = 5, SUB_LAST = 16, TABLES = 9 };
  // The scene is 800 x 600 whatever the screen's size; the window is the
  // whole screen.
  enum { SCENE_WIDTH = 800, SCENE_HEIGHT = 600 };
  static constexpr int kChefX = 47, kChefSpan = 370, kWaiterX = 100, kWaiterSpan = 500, kWaiterY = 415;

  DECLARE_HELP_FLAG(false)

  CRestaurantWnd();
  ~CRestaurantWnd() override;

  void OnCreate() override;
  // Shown, the important-help notice's flags are set aside; hidden, given back.
  void OnSetShow(BYTE shown) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;

  virtual void SetTopChild(CControl* control);
  CControl* GetTopChild() const { return m_pTopChild; }

  void SwitchSubWnd(int index);
  bool OpenSubWnd(int index);
  void CloseSubWnd();
  void CloseChildWnd(CControl* control);
  void ToggleWashWnd();
  void OpenWashEventWnd();
  void AskLevelUp();
  bool CanLevelUp() const;
  void EnterCastle();
  void ShowOwnRestaurant();
  void ShowVisitedRestaurant();
  void RebuildChefs();
  void RebuildWaiters();

  int GetMode() const { return m_nMode; }
  int GetSubIndex() const { return m_nSubIndex; }
  CRestaurantContainer* GetSubWnd() const;
  CCtrlButtonS* GetButton(int index) const;
  CRestaurantTableCtrl* GetTable(int index) const { return index >= 0 && index < TABLES ? m_pTables[index] : nullptr; }
  const std::list<CControl*>& Chefs() const { return m_Chefs; }
  const std::list<CControl*>& Waiters() const { return m_Waiters; }
  CControl* GetWashWnd() const { return m_pCtrl[CTRL_WASH]; }
  CControl* GetArrow() const { return m_pCtrl[CTRL_ARROW]; }
  CControl* GetWashEventWnd() const { return m_pWashEvent; }
  DWORD GetCustomerCountdownEnd() const { return m_dwCustomerEnd; }
  // The indicators' tip by the dirty-plate ratio of that level.
  static const char* IndicatorText(int plates, int level);
  static int GetDirtyPlates();
  void BuildHoverTip(int x, int y);
  bool IsClockHovered() const { return m_bClockHovered != 0; }
  // The colour of the clock's red pulse at that tick (ms).
  static DWORD ClockPulse(DWORD tick);
  // The marquee's next offset for a line of that width: forward while the
  // direction is 1 until the line reaches 420 pixels, then back to 0.
  static int StepMarquee(int offset, BYTE& direction, int lineWidth);
  // Whether the guide's first sub-window was opened once in this run.
  static bool& ChampionShown();

  // The effects of the own restaurant (types 112 and 122): the players and
  // where they stand in the window.
  const CMagicEffectPlayer& BossEffect() const { return m_BossEffect; }
  const CMagicEffectPlayer& TableEffect() const { return m_TableEffect; }
  POINT BossEffectAt() const { return m_BossEffectAt; }
  POINT TableEffectAt() const { return m_TableEffectAt; }

 private:
  bool OnBarClick(CControl* control);
  bool OnNote(intptr_t type, intptr_t data);
  void OnDataParsed();
  void LayOutBar(bool own);
  int BesideCloseX() const;
  void PlaceSubWnd(CControl* sub);
  void RebuildEmployees();
  void RebuildFigures(std::list<CControl*>& list, bool chefs);
  bool IsSceneControl(const CControl* control) const;
  void DrawInfoPanel();
  void DrawMarquee(const CRestaurant& shown);
  void BuildLevelUpTip();
  void SetHelpAside(bool aside);
  void UpdateIndicators();
  // The sparkle over a table (records above 7: the double table, further right).
  void PlayTableEffect(int index);
  static DWORD RecordDword(const CRestaurant& restaurant, int offset);

  CControl* m_pCtrl[20] = {};
  CControl* m_pTopChild = nullptr;
  CControl* m_pBoss = nullptr;
  CRestaurantTableCtrl* m_pTables[TABLES] = {};
  CControl* m_pWashEvent = nullptr;
  std::list<CControl*> m_Chefs;
  std::list<CControl*> m_Waiters;
  DWORD m_dwCustomerEnd = 0;
  int m_nMode = MODE_NONE;
  int m_nSubIndex = SUB_NONE;
  BYTE m_bSavedHelp = 0;
  BYTE m_bHelpAside = 0;
  BYTE m_byMarqueeDir = 1;
  BYTE m_bClockHovered = 0;
  int m_nMarqueeOffset = 0;
  CMagicEffectPlayer m_BossEffect, m_TableEffect;
  POINT m_BossEffectAt{}, m_TableEffectAt{};
};

extern CRestaurantWnd* g_pRestaurantWnd;

// A main sub-window of the restaurant window by its index (none for 5 and
// past 16).
CRestaurantContainer* NewRestaurantSubWnd(int index);
// The washing window and the washing-event window.
CRestaurantContainer* NewRestaurantWashWnd();
CRestaurantContainer* NewRestaurantWashEventWnd();
