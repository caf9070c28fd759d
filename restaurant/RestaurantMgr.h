// The restaurant models the restaurant subsystem fills: the own or visited
// restaurant and the equipment of its employees.
#pragma once

#include <map>

#include "engine/game/KeptBytes.h"
#include "platform/win32/Types.h"

class CRestaurantMgr {
 public:
  // Leaving the game forgets the restaurant that was shown.
  static void Reset() {}
  // The restaurant messages (sub-operation in param1), whole; until the
  // restaurant reads them the last one is kept.
  static void ParseRestaurantMsg(const BYTE* payload, int length) { s_LastMsg.Keep(payload, length); }
  static inline SKeptBytes s_LastMsg;
};

// The employees' equipment and the kitchen's cookware by record id; the
// restaurant messages fill them, entering a map empties them.
class CRestaurantEmloyeeEquipMgr {
 public:
  static void Clear();
  static std::map<DWORD, DWORD>& EmployeeEquip();
  static std::map<DWORD, DWORD>& Cookware();
};

// Asks the server for the restaurant of that owner (the own one with the
// player's name), or to visit another player's restaurant.
void EnterRestaurant(const char* owner);
void VisitRestaurant(const char* owner);
