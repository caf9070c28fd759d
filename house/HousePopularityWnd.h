// CHousePopularityWnd: the ranking of houses by popularity, ten a page, and
// two pages about the own house: its popularity figures and its candies,
// where the owner chooses how many candies each visitor gets. The figures
// are read once when the window is made and refreshed only in the own house.
#pragma once

#include "gui/CtrlWindowSAuto.h"

class CChoiceEdit;
class CCtrlButtonS;
class CCtrlRadioGroup;

class CHousePopularityWnd : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  enum { TAB_POPULARITY = 0, TAB_CANDY = 1, TAB_RANKING = 2, TABS = 3 };
  // The own code's types: property 44 arrived, another figure arrived, the help link.
  enum { TYPE_CANDY = 6, TYPE_DATA = 7, TYPE_HELP = 8 };
  enum { VALUES = 6, PAGE_ROWS = 10 };
  enum : WORD { OP_PROPERTY = 4 };
  static constexpr int kWidth = 330, kHeight = 390;

  CHousePopularityWnd();

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;

  void UpdateTab();
  void UpdateData();
  void UpdateCandyNum();
  void PopSugarSel();
  void SendNewAwardCandy();
  // The help page name of a tab; null for the ranking.
  static const char* HelpPageName(int tab);
  // The trend picture of a ranking record's u16: rising, unchanged, falling.
  static int TrendPicture(WORD trend);

  int m_nTab = TAB_RANKING;
  int m_nPage = 0, m_nPageCount = 0;
  DWORD m_dwValues[VALUES] = {};
  bool m_bOwnHouse = false;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CChoiceEdit* m_pCandy = nullptr;
  CCtrlButtonS* m_pCandyDrop = nullptr;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;

 private:
  void DrawRanking();
  void DrawFigures();
};
