// Values the tooltips ask of owners that are not built yet. Each answers what
// an empty owner would; tests set the player's flags.
#pragma once

#include <string>

#include "platform/win32/Types.h"

struct tagGood;

// The skill ids of the ride-pet looks the pet tip lists; the sets are not
// known yet, so none is listed.
bool IsListedSkillId(int id);

// The two bits of the player's record that the item tip reads and that the
// record does not place yet.
struct SPlayerTipFlags {
  bool reborn = false;       // requirements of reborn players are met
  bool bindingInfo = false;  // binding lines are shown
  bool stallMode = false;    // the player keeps a stall of its own
};
SPlayerTipFlags& PlayerTipFlags();

// The player's city values, which the city manager will keep.
struct SCityValues {
  std::string name;
  int mainLevel = 0;
  int buildingLevel = 0;
};
SCityValues& CityValues();
