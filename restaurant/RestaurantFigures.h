// The restaurant's staff figures on the scene: the boss, and a control for
// each chef and waiter of the shown restaurant, remembering its employee.
// A figure turns by the mouse buttons and explains itself in the hover tip.
#pragma once

#include "gui/ControlContainer.h"
#include "controls/DrawCharacter.h"

class CRestaurantEmployee;

class CRestaurantStaffCtrl : public CControlContainer {
 public:
  static constexpr int kWidth = 130, kHeight = 120;
  static constexpr int kAuraLow = 3987, kAuraMiddle = 3988, kAuraHigh = 3986;
  bool Create(CControl* parent, int x, int y);
  void Draw() override;
  // Over the figure: left turns it one way, right the other.
  bool OnLeftButtonUp(int x, int y) override;
  bool OnRightButtonUp(int x, int y) override;
  // The hover tip; whether one was built.
  bool OnMouseMove(int x, int y) override;

  // The aura of an employee image: its four entries all filled and at level
  // 11 or more, chosen by the lowest level; 0 for none.
  static int AuraEffect(const BYTE* image, int size);
  // The aura's frame at `tick` (milliseconds / 20) for n pictures over d
  // frames, slowed k times; 0 for a description without frames or duration.
  static int AuraFrame(DWORD tick, int n, int d, int k);
  // One step of the figure's eight directions, with wrap.
  static int Turn(int direction, bool left) { return (direction + (left ? 7 : 1)) % 8; }

  DWORD m_dwEmployee = 0;
  int m_nDirection = 0;
  CDrawCharacter m_Figure;

 protected:
  const CRestaurantEmployee* Employee() const;
  // The employee's figure (image bytes 82-94, sex, decoration class) at the
  // control's place.
  void DrawEmployee(const CRestaurantEmployee& employee);
  void DrawAura(const CRestaurantEmployee& employee);
  virtual bool BuildTip();
  // The lines the chef's and the waiter's tips share.
  void AddStaffLines(const CRestaurantEmployee& employee, bool chef);
};

class CRestaurantBossCtrl : public CRestaurantStaffCtrl {
  DECLARE_TAG_CLASS()

 public:
  void Draw() override;

 protected:
  bool BuildTip() override;
};

class CRestaurantChefCtrl : public CRestaurantStaffCtrl {
  DECLARE_TAG_CLASS()

 public:
  CRestaurantChefCtrl() { m_nDirection = 5; }
  void Draw() override;

 protected:
  bool BuildTip() override;
};

class CRestaurantWaiterCtrl : public CRestaurantStaffCtrl {
  DECLARE_TAG_CLASS()
};
