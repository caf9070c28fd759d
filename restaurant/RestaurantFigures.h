// The restaurant's staff figures on the scene: the boss, and a control for
// each chef and waiter of the shown restaurant, remembering its employee.
#pragma once

#include "gui/Control.h"

class CRestaurantStaffCtrl : public CControl {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kWidth = 130, kHeight = 120;
  bool Create(CControl* parent, int x, int y);
  DWORD m_dwEmployee = 0;
};

class CRestaurantBossCtrl : public CRestaurantStaffCtrl {
  DECLARE_TAG_CLASS()
};

class CRestaurantChefCtrl : public CRestaurantStaffCtrl {
  DECLARE_TAG_CLASS()
};

class CRestaurantWaiterCtrl : public CRestaurantStaffCtrl {
  DECLARE_TAG_CLASS()
};
