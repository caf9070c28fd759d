// CRestaurantInfoWnd: the shown restaurant's figures (owner, level, funds,
// fame, satisfaction, staff against the level's limits, achievements) with
// a pay-off curve over yesterday, seven days or four weeks; a visited
// restaurant's yesterday is drawn against the own one. The own restaurant
// also shows its record and special-event lists and may be renamed.
// CRestaurantDynamicInfoWnd: the own restaurant's record texts as a list;
// closing it brings the information window back.
#pragma once

#include <string>
#include <vector>

#include "engine/gfx/Graphic.h"
#include "restaurant/RestaurantContainer.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CRichTextViewer;
class CTextContext;

class CRestaurantInfoWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  enum { TAB_YESTERDAY = 0, TAB_WEEK = 1, TAB_MONTH = 2 };
  static constexpr int kChartX = 73, kChartY = 366, kChartWidth = 231, kChartHeight = 107;

  ~CRestaurantInfoWnd() override;
  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  void SwitchPayoffType();
  void OnGetInfo() { SwitchPayoffType(); }
  void UpdateRecord();
  void UpdateEvent();
  void DrawCurve();
  void DrawRestaurantInfo();
  void DrawEmployeeInfo();

  // The staff limits of a level (1-8; others 0).
  static int ChefLimit(int level);
  static int WaiterLimit(int level);
  // Yesterday's income over yesterday's guests, 0 without guests.
  static DWORD AverageSpend(DWORD income, DWORD guests);
  // The satisfaction's effect on the guests and its tip colour index, by
  // the satisfaction in tenths.
  static const char* SatisfactionEffect(DWORD tenths, int& colour);

  int GetTab() const;
  DWORD GetChartMaximum() const { return m_dwChartMax; }
  const std::vector<DWORD>& ShownSeries() const { return m_Shown; }
  const std::vector<DWORD>& OwnSeries() const { return m_Own; }
  WORD GetMenuDishes() const { return m_wMenuDishes; }
  CCtrlButtonS* RenameButton() const { return m_pRename; }
  CCtrlRadioGroup* Tabs() const { return m_pTabs; }
  CCtrlButtonS* RecordButton() const { return m_pDynamic; }
  CCtrlButtonS* PlaceholderButton() const { return m_pPlaceholder; }
  CRichTextViewer* RecordViewer() const { return m_pRecordViewer; }
  CRichTextViewer* EventViewer() const { return m_pEventViewer; }
  CTextContext* RecordDoc() const { return m_pRecordDoc; }
  CTextContext* EventDoc() const { return m_pEventDoc; }

 private:
  void InitContent();
  void CloseContent();
  void RequestRecord();
  void OnRename();

  CCtrlButtonS* m_pRename = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlButtonS* m_pPlaceholder = nullptr;
  CCtrlButtonS* m_pDynamic = nullptr;
  CRichTextViewer* m_pRecordViewer = nullptr;
  CTextContext* m_pRecordDoc = nullptr;
  CRichTextViewer* m_pEventViewer = nullptr;
  CTextContext* m_pEventDoc = nullptr;
  DWORD m_dwChartMax = 100;
  std::vector<DWORD> m_Shown;
  std::vector<DWORD> m_Own;
  std::vector<CurvePoint> m_Points;
  WORD m_wMenuDishes = 0;
};

// No class record of its own: it answers the container's.
class CRestaurantDynamicInfoWnd : public CRestaurantContainer {
 public:
  ~CRestaurantDynamicInfoWnd() override;
  void OnCreate() override;
  void OnDraw() override;

  void UpdateRecord();
  CTextContext* Document() const { return m_pDoc; }
  CRichTextViewer* Viewer() const { return m_pViewer; }

 private:
  void InitContent();
  void CloseContent();

  CRichTextViewer* m_pViewer = nullptr;
  CTextContext* m_pDoc = nullptr;
};

// The record or event texts into the document, one message each in list
// order; none gives the single message "当前没有记录".
void FillRestaurantRecordDoc(CTextContext& doc, const std::vector<std::string>& texts);
