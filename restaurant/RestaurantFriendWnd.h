// CRestaurantFriendWnd: the restaurants the player may visit, of friends,
// guild friends or strangers (the kind chosen last outlives the panel), each
// marked when it has dirty plates, and an edit for any owner's name; a double
// click or a confirmed name visits and closes the panel.
// CRestaurantExpWnd ("提取经验"): the experience the restaurant's clock has
// gathered for its owner today against the daily limit, and yesterday's,
// which the owner withdraws.
#pragma once

#include "restaurant/RestaurantContainer.h"

class CCtrlButtonS;
class CCtrlEdit;
class CCtrlRadioGroup;
class CCtrlScroll;

class CRestaurantFriendWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kListX = 14, kListY = 59, kListWidth = 173, kRowHeight = 21, kRows = 10;

  bool SetFocus() override;
  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  static int& ListKind();
  void ChangeKind(int kind);
  void UpdateScroll();
  void VisitHovered();
  void VisitTyped();
  // The row under a point relative to the panel, or -1.
  int RowAt(int x, int y) const;

  int GetHover() const { return m_nHover; }
  int GetFirst() const { return m_nFirst; }
  CCtrlScroll* Scroll() const { return m_pScroll; }
  CCtrlRadioGroup* Kinds() const { return m_pKinds; }
  CCtrlButtonS* VisitButton() const { return m_pVisit; }
  CCtrlEdit* NameEdit() const { return m_pEdit; }

 private:
  CCtrlScroll* m_pScroll = nullptr;
  CCtrlRadioGroup* m_pKinds = nullptr;
  CCtrlButtonS* m_pVisit = nullptr;
  CCtrlEdit* m_pEdit = nullptr;
  int m_nFirst = 0;
  int m_nHover = -1;
};

class CRestaurantExpWnd : public CRestaurantContainer {
  DECLARE_TAG_CLASS()

 public:
  void OnCreate() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;

  // Today's share of the limit; an empty bar for a limit of 0.
  static float FillRatio(DWORD today, DWORD limit);
  CCtrlButtonS* WithdrawButton() const { return m_pWithdraw; }

 private:
  CCtrlButtonS* m_pWithdraw = nullptr;
};
