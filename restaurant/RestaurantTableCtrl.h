// The restaurant's table controls: a single table (tables 0-7) and the double
// table (records 8 and 9 side by side). Each draws its table, the guest's
// dishes, and lets the owner open a closed table or a visitor sit down to eat;
// a data-file guest asked to leave is answered here.
#pragma once

#include <vector>

#include "gui/ControlContainer.h"
#include "controls/DrawCharacter.h"

class CCtrlButtonS;
class CRestaurantTable;

class CRestaurantTableCtrl : public CControlContainer {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kTableAreaHeight = 108, kButtonRise = 4;
  enum { OPEN_STYLE = 911, EAT_STYLE = 912, EAT_GUIDE = 24, LEAVE_REPLY = 128 };

  using CControlContainer::Create;
  bool Create(CControl* parent, int x, int y, int index);

  bool OnMouseOut(int x, int y, CControl* newHover) override;
  bool OnMouseLeaveChild(CControl* child, CControl* other) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool OnLeftButtonUp(int x, int y) override;
  bool OnMouseMove(int x, int y) override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void DrawControls() override;

  virtual bool IsTableOpen();
  virtual bool CanOpenTable();
  virtual bool HasFreeSeat() { return false; }
  virtual bool IsSeatReady() { return true; }
  virtual int GetSeatWaitMinutes() { return 0; }

  // The record of this control's index in the shown restaurant, or none.
  CRestaurantTable* Record(int index = -1);
  // The dishes of a record in drawing order: up to three, highest id first
  // (lowest first when `ascending`).
  static std::vector<WORD> ShownDishes(CRestaurantTable& record, bool ascending);
  // Asks whether the data-file guest of that record should leave.
  static void AskGuestToLeave(CRestaurantTable* record);

  // The guest figures: the single table's, or seats A and B of the double.
  CDrawCharacter m_Guests[2];
  BYTE m_byIndex = 0;
  BYTE m_bTableHovered = 0;
  BYTE m_bGuestHovered = 0;
  CCtrlButtonS* m_pOpenButton = nullptr;
  CCtrlButtonS* m_pEatButton = nullptr;

 protected:
  virtual int Width() const { return 130; }
  void OnTableClick();
  bool InTableArea(int x, int y) const {
    return y >= m_nHeight - kTableAreaHeight && y < m_nHeight && x >= 0 && x < m_nWidth;
  }
  void BuildTableTip();
  // The guest tips of the seats whose figures are under the cursor.
  virtual void BuildGuestTips() {}
  // The guest tip of seat record r when its figure is under the cursor.
  void BuildGuestTip(CRestaurantTable* r, const CDrawCharacter& figure);
  // The guest of record r drawn at the control's screen place plus x.
  void DrawGuest(CRestaurantTable& r, CDrawCharacter& figure, int x);
  void RemoveButtons();
  CCtrlButtonS* AddButton(CCtrlButtonS*& button, int style, const char* caption, int guide);
  void DrawDishes(CRestaurantTable& record, bool ascending, const int (*places)[2], int count);
  void DrawTableTop(int picture, int x);
};

class CRestaurantSTableCtrl : public CRestaurantTableCtrl {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 130, kHeight = 164;
  bool HasFreeSeat() override;
  bool IsSeatReady() override;
  int GetSeatWaitMinutes() override;
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;

 protected:
  int Width() const override { return kWidth; }
  void BuildGuestTips() override;
};

class CRestaurantDTableCtrl : public CRestaurantTableCtrl {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 175, kHeight = 164;
  bool HasFreeSeat() override;
  bool IsSeatReady() override;
  int GetSeatWaitMinutes() override;
  bool OnLeftButtonUp(int x, int y) override;
  void Draw() override;

 protected:
  int Width() const override { return kWidth; }
  void BuildGuestTips() override;
};
