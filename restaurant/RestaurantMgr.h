// The restaurant models the restaurant subsystem fills: the own or visited
// restaurant and the equipment of its employees.
#pragma once

class CRestaurantMgr {
 public:
  // Leaving the game forgets the restaurant that was shown.
  static void Reset() {}
};

class CRestaurantEmloyeeEquipMgr {
 public:
  static void Clear() {}
};
