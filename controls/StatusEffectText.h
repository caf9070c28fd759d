// The texts of the player's timed status effects, by effect id 0-154: a name,
// a unit and flags (bit 0 hidden, bit 1 shown without its level). The item
// tooltip fills them; until then the table is empty.
#pragma once

#include <string>

#include "platform/win32/Types.h"

struct SStatusEffectText {
  enum : DWORD { HIDDEN = 0x1, NO_LEVEL = 0x2 };
  std::string strName;
  std::string strUnit;
  DWORD dwFlags = 0;
};

constexpr int kStatusEffectCount = 155;

// Entry `id`; null outside 0-154.
SStatusEffectText* StatusEffectText(int id);
