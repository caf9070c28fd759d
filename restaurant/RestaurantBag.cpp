#include "restaurant/RestaurantBag.h"

#include <initializer_list>

#include "controls/CtrlGoodIcon.h"

namespace {
constexpr int kStaffBagPack = 1, kStaffSecondPack = 6;
}  // namespace

tagGood* FindRestaurantBagItem(int stdMode, int shape) {
  for (int pack : {kStaffBagPack, kStaffSecondPack}) {
    tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
    const int slots = CCtrlGoodIcon::FindPackMax(pack);
    for (int i = 0; head && i < slots; i++) {
      if (head[i].GetStdMode() == stdMode && head[i].GetShape() == shape) return &head[i];
    }
  }
  return nullptr;
}
