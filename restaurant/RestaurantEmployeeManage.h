// CRestaurantEmployeeManage: the staff sheet of the own restaurant (sub-window
// 2 of the restaurant window): the list of employees with their talent,
// level, position and fame, the selected one's figure and figures, its
// position, and the entries to every employee operation: recruiting, the
// information sheet, the wardrobe, training, re-training, dismissal, the
// employee on show and the chef experience card. It owns up to four employee
// windows of its own, one of each kind.
#pragma once

#include <vector>

#include "controls/ListGrid.h"
#include "restaurant/RestaurantContainer.h"
#include "controls/DrawCharacter.h"

class CChoiceEdit;
class CCtrlButtonS;
class CCtrlScroll;
class CRestaurantEmployee;

class CRestaurantEmployeeManage : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  enum { SUB_RECRUIT = 0, SUB_INFO = 1, SUB_EQUIP = 2, SUB_RETRAIN = 3, SUB_KINDS = 4 };
  // The employee windows' codes, offered to every open window.
  enum : UINT { CODE_SUB = 3134, CODE_NOTICE = 3135, CODE_MENU = 3136 };
  enum : intptr_t {
    NOTICE_TRAIN = 0, NOTICE_DISMISS = 1, NOTICE_LEFT = 2, NOTICE_HIRED = 3, NOTICE_EXP_CARD = 11
  };
  static constexpr int kRows = 10, kTrainingGrades = 80, kLastLevel = 8;
  static constexpr DWORD kExpCardGain = 10000;

  // The staff limits of a restaurant level; a level above 8 has the limits
  // of level 8, one below 0 none.
  static int ChefLimit(int level);
  static int WaiterLimit(int level);
  // The price of a training at that grade; a grade above 79 costs the last
  // price, one below 0 the first.
  static DWORD TrainingPrice(int grade);

  CRestaurantEmployeeManage() { m_bFixed = 1; }
  ~CRestaurantEmployeeManage() override;
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonDClick(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  void Draw() override;
  void OnDraw() override;

  // A closed kind opens (the information and re-training windows for the
  // selected employee), an open one closes.
  void SwitchSubWnd(int kind, int mode = 0);
  void CloseSubWnd(int kind);
  CRestaurantContainer* SubWnd(int kind) const { return kind >= 0 && kind < SUB_KINDS ? m_pSub[kind] : nullptr; }

  void OnDetail();
  void OnEnhance();
  void OnDismiss();
  void OnExpUpgrade();
  void RequestExpUpgrade(DWORD id);
  void OnControlEmployee();
  void OnPopPosition();
  void OnSetPosition(int position);
  void OnEmploySuccess();
  void ReloadEmployees();

  // The selected employee's id (0 for none) and record (null for none).
  DWORD SelectedId() const;
  const CRestaurantEmployee* Selected() const;
  void SelectRow(int row);
  void OnEmployeeScrollMove(int top);
  int SelectedRow() const { return m_nSelRow; }
  int HoverRow() const { return m_nHoverRow; }
  int ListTop() const { return m_nTop; }
  const std::vector<DWORD>& EmployeeIds() const { return m_Ids; }
  CCtrlButtonS* RecruitButton() const { return m_pRecruit; }
  CCtrlButtonS* DetailButton() const { return m_pDetail; }
  CCtrlButtonS* TrainButton() const { return m_pTrain; }
  CCtrlButtonS* DismissButton() const { return m_pDismiss; }
  CCtrlButtonS* PositionButton() const { return m_pPositionDrop; }
  CChoiceEdit* PositionField() const { return m_pPosition; }
  CCtrlScroll* ScrollBar() const { return m_pScroll; }
  const CListGrid& Grid() const { return m_Grid; }

 private:
  // The preconditions of the employee operations: employees, neither the
  // information nor the re-training window open, a selected employee.
  const CRestaurantEmployee* OperationTarget(bool infoBlocks);
  void ShowPosition();
  void BuildMenu();
  void BuildHoverTip(int x, int y);
  int RowAt(int x, int y);
  void DrawManageInfo();
  void DrawManageText();
  void DrawEmployeeValue();
  void DrawEmployeeList();
  void DrawSelBackTex();

  CCtrlButtonS* m_pRecruit = nullptr;
  CCtrlButtonS* m_pDetail = nullptr;
  CCtrlButtonS* m_pTrain = nullptr;
  CCtrlButtonS* m_pDismiss = nullptr;
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlButtonS* m_pPositionDrop = nullptr;
  CChoiceEdit* m_pPosition = nullptr;
  CListGrid m_Grid;
  int m_nTop = 0;
  int m_nSelRow = -1;
  int m_nHoverRow = -1;
  std::vector<DWORD> m_Ids;
  CDrawCharacter m_Figure;
  CRestaurantContainer* m_pSub[SUB_KINDS] = {};
};

// The employee windows of the staff sheet by kind: the recruit window, the
// information sheet and the re-training window for an employee (with its
// mode), the wardrobe.
CRestaurantContainer* NewEmployeeSubWnd(int kind, DWORD employee, int mode);
