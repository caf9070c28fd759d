// CRestaurantEmployeeInfo: the information sheet of one employee of the shown
// restaurant: figure, name, figures, stamina and meal time, its four pieces
// of cookware with their bonuses, the five attributes with the controls that
// distribute its unassigned points, the dishes it can cook with the selected
// one's details, and the wardrobe, follow, rename and reset buttons. The
// points being distributed are held here until the server answers.
#pragma once

#include <vector>

#include "controls/ListGrid.h"
#include "restaurant/RestaurantContainer.h"
#include "model/restaurant/XmlRestaurantMgr.h"
#include "controls/DrawCharacter.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlScroll;
class CRestaurantEmployee;

class CRestaurantEmployeeInfo : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kAttributes = 5, kCookware = 4, kDishRows = 4;
  enum : intptr_t { NOTICE_WASH_POINTS = 5, NOTICE_POINTS = 6, NOTICE_FOLLOW = 8 };
  static constexpr UINT kRenameReply = 1628;

  explicit CRestaurantEmployeeInfo(DWORD employee = 0) : m_dwEmployee(employee) {}
  void OnCreate() override;
  bool OnKeyDown(int high, intptr_t param) override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void OnCloseButton() override;

  void InitDish();
  void InitCookPoint();
  void UpdateButtonState();
  // Minus or plus of attribute row i by the step of its edit.
  void StepPoint(int row, bool plus);
  void SendCookPoint();
  void OnConfirmWashPoint();
  void OnDishScrollMove(int top);
  // The step an edit's text gives: its number, at least 1.
  static int StepOf(const char* text);
  // The bonus of a cookware description: its value and its strengthening.
  static int CookwareBonus(const BYTE* desc);

  DWORD GetEmployeeId() const { return m_dwEmployee; }
  WORD Base(int i) const { return i >= 0 && i < kAttributes ? m_Base[i] : 0; }
  WORD Added(int i) const { return i >= 0 && i < kAttributes ? m_Added[i] : 0; }
  WORD Remaining() const { return m_wRemaining; }
  WORD Assigned() const { return m_wAssigned; }
  int DishTop() const { return m_nDishTop; }
  int SelectedDish() const { return m_nSelRow; }
  const std::vector<CDish>& Dishes() const { return m_Dishes; }
  CCtrlButtonS* MinusButton(int i) const { return i >= 0 && i < kAttributes ? m_pMinus[i] : nullptr; }
  CCtrlButtonS* PlusButton(int i) const { return i >= 0 && i < kAttributes ? m_pPlus[i] : nullptr; }
  CCtrlEdit* StepEdit(int i) const { return i >= 0 && i < kAttributes ? m_pStep[i] : nullptr; }
  CCtrlButtonS* EquipButton() const { return m_pEquip; }
  CCtrlButtonS* FollowButton() const { return m_pFollow; }
  CCtrlButtonS* UnfollowButton() const { return m_pUnfollow; }
  CCtrlButtonS* RenameButton() const { return m_pRename; }
  CCtrlButtonS* DistributeButton() const { return m_pDistribute; }
  CCtrlButtonS* ResetButton() const { return m_pReset; }

 private:
  const CRestaurantEmployee* Employee() const;
  void DrawEmployeeInfo();
  void DrawBasicInfo(const CRestaurantEmployee& e);
  void DrawDishList();
  void DrawDishDetail();
  void DrawCookPoint(const CRestaurantEmployee& e);
  void BuildHoverTip(int x, int y);

  DWORD m_dwEmployee = 0;
  std::vector<CDish> m_Dishes;
  WORD m_Base[kAttributes] = {};
  WORD m_Added[kAttributes] = {};
  WORD m_wRemaining = 0;
  WORD m_wAssigned = 0;
  CDrawCharacter m_Figure;
  CCtrlButtonS* m_pMinus[kAttributes] = {};
  CCtrlButtonS* m_pPlus[kAttributes] = {};
  CCtrlEdit* m_pStep[kAttributes] = {};
  CCtrlButtonS* m_pEquip = nullptr;
  CCtrlButtonS* m_pFollow = nullptr;
  CCtrlButtonS* m_pUnfollow = nullptr;
  CCtrlButtonS* m_pRename = nullptr;
  CCtrlButtonS* m_pDistribute = nullptr;
  CCtrlButtonS* m_pReset = nullptr;
  CCtrlScroll* m_pDishScroll = nullptr;
  CListGrid m_Grid;
  int m_nDishTop = 0;
  int m_nSelRow = -1;
};
