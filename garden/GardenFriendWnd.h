// CGardenFriendWnd: the gardens the player may visit, on three tabs (friends,
// group mates, strangers), ten rows a page with love-plot and ripe marks. A
// double click on a row, or a typed name and the visit button, asks to enter
// that garden and closes the window. The tab is remembered for the run.
#pragma once

#include <string>

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;
class CCtrlScroll;

class CGardenFriendWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 293)

 public:
  enum { TAB_FRIENDS = 0, TAB_GROUP = 1, TAB_STRANGERS = 2, TABS = 3 };
  static constexpr int kShownRows = 10, kMinNameBytes = 4, kNameBytes = 40, kGuideStep = 19;
  static constexpr int kPanelWidth = 220, kPanelHeight = 290;
  static inline int s_nCurTab = TAB_FRIENDS;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  void OnSetFocus() override;
  void OnDraw() override;

  void SelectTab(int tab);
  void UpdateScroll(int tab);
  bool VisitHoverRow();
  void VisitByName();
  void OnGardenNewbie();
  // Asks to enter the garden of `name` and tells the garden window.
  static void Visit(const std::string& name);

  int FirstRow() const { return m_nFirstRow; }
  int HoverRow() const { return m_nHoverRow; }
  CCtrlScroll* Scroll() const { return m_pScroll; }
  CCtrlButtonS* VisitButton() const { return m_pVisit; }
  CCtrlRadioGroup* Tabs() const { return m_pTabs; }
  CCtrlEdit* NameEdit() const { return m_pEdit; }

 private:
  void DrawList();

  int m_nFirstRow = 0;
  int m_nHoverRow = -1;
  int m_nListX = 14, m_nListY = 59, m_nListWidth = 173, m_nRowHeight = 21, m_nTextX = 2, m_nTextY = 5;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pVisit = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
};
