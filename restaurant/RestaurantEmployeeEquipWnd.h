// CRestaurantEmployeeEquipWnd ("员工衣橱"): the own restaurant's wardrobe (48
// item cells a page, chosen by type and tab), the chosen employee's figure,
// its four wearing cells (decorations, or cookware on the equipment type) and
// its cooking figures with the share its cookware gives. Items move by
// dragging the cells; this window lays them out and points them at their
// pack and slot. It hosts the kitchenware upgrade window.
#pragma once

#include <vector>

#include "restaurant/RestaurantContainer.h"
#include "controls/DrawCharacter.h"

class CChoiceEdit;
class CCtrlButtonS;
class CCtrlGoodIcon;
class CCtrlRadioGroup;
class CRestaurantEmployee;
class CRestaurantUpgradeWnd;

class CRestaurantEmployeeEquipWnd : public CRestaurantContainer {
 public:
  static constexpr int kCells = 48, kWearCells = 4, kEquipmentType = 2;
  static constexpr intptr_t kUpgradeNote = 141;

  // Cells of the decoration types that a talent leaves covered: 3 up to 10,
  // 2 up to 20, 1 up to 50, none above.
  static int CoveredCells(int talent);

  CRestaurantEmployeeEquipWnd() { m_bFixed = 1; }
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnMouseMove(int x, int y) override;
  void OnDraw() override;
  void OnCloseButton() override;

  void Update();
  void OnPopEmployee();
  void SelectEmployee(int index);
  void InitBasicCookPoint();
  void OperUpgrade(CCtrlGoodIcon* cell);
  // The wardrobe cell showing that pack slot takes the lock (no clicks, no
  // menu) or gives it up; none shows it, nothing happens.
  void LockSlot(int slot, bool locked);
  // The attribute's cookware bonus for the selected employee now.
  int CookBonus(int attribute) const;
  WORD BaseCookPoint(int attribute) const { return attribute >= 0 && attribute < 4 ? m_Base[attribute] : 0; }

  const CRestaurantEmployee* Selected() const;
  int SelectedIndex() const { return m_nSelected; }
  int Direction() const { return m_Figure.GetDirection(); }
  CCtrlGoodIcon* Cell(int i) const { return i >= 0 && i < kCells ? m_pCells[i] : nullptr; }
  CCtrlGoodIcon* WearCell(int i) const { return i >= 0 && i < kWearCells ? m_pWear[i] : nullptr; }
  CCtrlRadioGroup* TypeTabs() const { return m_pTypes; }
  CCtrlRadioGroup* SubTabs() const { return m_pTabs; }
  CCtrlButtonS* TurnLeft() const { return m_pTurnLeft; }
  CCtrlButtonS* TurnRight() const { return m_pTurnRight; }
  CChoiceEdit* EmployeeField() const { return m_pField; }
  CRestaurantUpgradeWnd* UpgradeWnd() const { return m_pUpgrade; }
  const std::vector<DWORD>& EmployeeIds() const { return m_Ids; }

 private:
  void DrawEmployeePortrait();
  void DrawEmployeeInfo();

  CCtrlRadioGroup* m_pTypes = nullptr;
  CCtrlRadioGroup* m_pTabs = nullptr;
  CCtrlGoodIcon* m_pCells[kCells] = {};
  CCtrlGoodIcon* m_pWear[kWearCells] = {};
  WORD m_Base[4] = {};
  CCtrlButtonS* m_pTurnLeft = nullptr;
  CCtrlButtonS* m_pTurnRight = nullptr;
  CCtrlButtonS* m_pDrop = nullptr;
  CChoiceEdit* m_pField = nullptr;
  std::vector<DWORD> m_Ids;
  CDrawCharacter m_Figure;
  CRestaurantUpgradeWnd* m_pUpgrade = nullptr;
  int m_nSelected = -1;
};
