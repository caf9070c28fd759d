// The automatic crafting windows over the recipe manager of the player:
// CAutoCompositeWnd (865) browses the recipes by craft and category (the
// list reads from its end), switches the crafting mode, searches the formulas,
// toggles a recipe's box in the conditional modes and crafts a recipe at once
// by click in the immediate ones; CAutoCompositeConfigWnd (868) sets the
// material and count at which each active recipe starts.
#pragma once

#include <map>
#include <string>

#include "data/ACMethodMgr.h"
#include "gui/CtrlWindowS.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CChoiceEdit;

class CAutoCompositeWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 35)

 public:
  static constexpr int kRows = 15, kTabs = 4;
  static constexpr int kListX = 42, kListY = 63, kRowHeight = 16;
  static constexpr UINT kCraftConfirm = 3094;

  // The pet skill that crafts a craft (0 cooking ... 4).
  static int CraftSkill(int craft);
  // The row (0-14) of a click in the list, -1 outside it.
  static int RowAt(int x, int y);

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonUp(int x, int y) override;
  void OnClickCloseButton() override;

  void SetSkillType(int craft);
  void SetSkillChild(const std::string& category);
  void UpdateButtonAndTips();
  // The recipe of a shown row; null for an empty row.
  CACMethod* RecipeOfRow(int row) const;

  int m_nCraft = 0;
  int m_nSkillId = 10;
  std::string m_strCategory;
  std::string m_strSearch;
  BYTE m_bSearchPending = 0;
  int m_nClickedRow = -1;
  DWORD m_dwLastCount = 0;
  std::string m_strRowTip;  // the tip of the formula under the pointer
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pHelp = nullptr;
  CCtrlButtonS* m_pSearchButton = nullptr;
  CCtrlButtonS* m_pCondition = nullptr;
  CCtrlButtonS* m_pOnOff = nullptr;
  CChoiceEdit* m_pMode = nullptr;
  CCtrlEdit* m_pSearch = nullptr;

 private:
  CACMethodMgr* Manager() const;
  const CACMethodMgr::Group* ShownList() const;
  // The x of each category text of the craft, in map order.
  std::map<std::string, int> CategoryPlaces() const;
};

class CAutoCompositeConfigWnd : public CCtrlWindowS {
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 36)

 public:
  static constexpr int kRows = 8;

  void OnCreate() override;
  void OnDraw() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnClickCloseButton() override;
  // Keeps the rows shown, hands the map to the manager and saves it.
  void UpdateAutoCompositeConfig();

  CChoiceEdit* m_pMaterials[kRows] = {};
  CCtrlEdit* m_pCounts[kRows] = {};
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pOk = nullptr;
  CCtrlButtonS* m_pCancel = nullptr;
  int m_nFirst = 0;
  std::map<std::string, SACTrigger> m_Edits;

 private:
  void StoreShownRows();
  void ShowRowsFrom(int first);
};
