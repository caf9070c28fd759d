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

// Asks the server for the restaurant of that owner (the own one with the
// player's name), or to visit another player's restaurant.
void EnterRestaurant(const char* owner);
void VisitRestaurant(const char* owner);
