#include "restaurant/RestaurantFigures.h"

REGISTER_TAG_CLASS(CRestaurantStaffCtrl, CControl, "CRestaurantStaffCtrl", 1);
REGISTER_TAG_CLASS(CRestaurantBossCtrl, CRestaurantStaffCtrl, "CRestaurantBossCtrl", 1);
REGISTER_TAG_CLASS(CRestaurantChefCtrl, CRestaurantStaffCtrl, "CRestaurantChefCtrl", 1);
REGISTER_TAG_CLASS(CRestaurantWaiterCtrl, CRestaurantStaffCtrl, "CRestaurantWaiterCtrl", 1);

bool CRestaurantStaffCtrl::Create(CControl* parent, int x, int y) {
  return CControl::Create(parent, x, y, kWidth, kHeight, CS_NOBACK, 0xFFFFFFFF, nullptr);
}
