// The restaurant models the restaurant subsystem fills: the own or visited
// restaurant and the equipment of its employees.
#pragma once

#include <map>

#include "platform/win32/Types.h"

class CRestaurantMgr {
 public:
  // Leaving the game forgets the restaurant that was shown.
  static void Reset() {}
};

// The employees' equipment and the kitchen's cookware by record id; the
// restaurant messages fill them, entering a map empties them.
class CRestaurantEmloyeeEquipMgr {
 public:
  static void Clear();
  static std::map<DWORD, DWORD>& EmployeeEquip();
  static std::map<DWORD, DWORD>& Cookware();
};
