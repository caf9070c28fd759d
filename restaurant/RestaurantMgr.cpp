/*
 * Keeps the two equipment maps as function-local statics, built on first use and shared by all
 * callers; Clear empties both.
 */
#include "restaurant/RestaurantMgr.h"

void CRestaurantEmloyeeEquipMgr::Clear() {
  EmployeeEquip().clear();
  Cookware().clear();
}

std::map<DWORD, DWORD>& CRestaurantEmloyeeEquipMgr::EmployeeEquip() {
  static std::map<DWORD, DWORD> equip;
  return equip;
}

std::map<DWORD, DWORD>& CRestaurantEmloyeeEquipMgr::Cookware() {
  static std::map<DWORD, DWORD> cookware;
  return cookware;
}
