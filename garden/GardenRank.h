// CGardenRank: the garden rankings on five tabs (wealth, fruit picking, farm
// help, visits, and plants by a plant chosen from a drop-down list), ten rows
// a page. A double click on a row visits that player's garden. The rankings
// are asked for at most every 30 seconds, whichever window asks.
#pragma once

#include <array>
#include <string>

#include "gui/CtrlWindowSAuto.h"

class CCtrlButtonS;
class CCtrlRadioGroup;
class CCtrlScroll;
class CChoiceEdit;

class CGardenRank : public CCtrlWindowSAuto {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 300)

 public:
  enum { TAB_WEALTH = 0, TAB_PICK = 1, TAB_FARM = 2, TAB_VISIT = 3, TAB_PLANT = 4, TABS = 5 };
  static constexpr int kShownRows = 10, kMaxVisitRow = 100, kColumns = 5;
  static constexpr DWORD kRequestGap = 30000;
  static constexpr char kAllPlants[] = "所有植物";
  static constexpr int kPanelWidth = 620, kPanelHeight = 400;
  static inline DWORD s_dwLastRequest = 0;

  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  bool OnMouseMove(int x, int y) override;
  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnLeftButtonDClick(int x, int y) override;
  void OnDraw() override;

  void SelectTab();
  void OnPopPlant();
  // Rows of the current tab (tab 4: of the plant in the edit).
  int RowCount();
  int FirstRow();
  int ShownRows();
  // The five cell texts of row `index` of the current tab; of a tab and a
  // plant choice.
  std::array<std::string, kColumns> RowCells(int index);
  static std::array<std::string, kColumns> RowCellsOf(int tab, const std::string& plant, int index);
  static int RowCountOf(int tab, const std::string& plant);
  // The name of row `index` (empty from row 100 on).
  std::string RowName(int index);

  int Tab() const { return m_nTab; }
  int Hover() const { return m_nHover; }
  CCtrlRadioGroup* Tabs() const { return m_pTabs; }
  CCtrlScroll* Scroll() const { return m_pScroll; }
  CChoiceEdit* PlantEdit() const { return m_pPlantEdit; }
  CCtrlButtonS* PlantButton() const { return m_pPlantButton; }

 private:
  std::string PlantChoice() const;

  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CChoiceEdit* m_pPlantEdit = nullptr;
  CCtrlButtonS* m_pPlantButton = nullptr;
  int m_nTab = 0;
  int m_nHover = -1;
};
