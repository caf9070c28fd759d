/*
 * Accessors for the character record; multi-byte appearance values are kept low byte first.
 */
#include "engine/game/CharSlot.h"

#include <cstring>

#include "engine/core/GbkText.h"

int g_nSelectedCharSlot = 0;
int g_nSelectedDeletedSlot = 0;
WORD g_wCreateCharMode = 0;

// The zero fill relies on the record holding only plain arrays and integers; the zeroed name makes
// IsFree true.
void CharSlot::Clear() { std::memset(this, 0, sizeof *this); }

void CharSlot::SetName(const char* text) { BoundedGbkCopy(szName, kNameSize, text ? text : ""); }

void CharSlot::SetDeletionText(const char* text) {
  BoundedGbkCopy(szDeletionText, kDeletionTextSize, text ? text : "");
}

int CharSlot::GetColorIndex(int i) const {
  // Index 2 uses bytes 6 and 7; an index of 3 would reach the hair style at 8.
  if (i < 0 || i > 2) return 0;
  const int at = APPEAR_COLOR + 2 * i;
  return byAppearance[at] | byAppearance[at + 1] << 8;
}

void CharSlot::SetColorIndex(int i, int value) {
  if (i < 0 || i > 2) return;
  const int at = APPEAR_COLOR + 2 * i;
  byAppearance[at] = static_cast<BYTE>(value);
  byAppearance[at + 1] = static_cast<BYTE>(value >> 8);
}

int CharSlot::GetHairStyle() const { return byAppearance[APPEAR_HAIR_STYLE] | byAppearance[APPEAR_HAIR_STYLE + 1] << 8; }

void CharSlot::SetHairStyle(int value) {
  byAppearance[APPEAR_HAIR_STYLE] = static_cast<BYTE>(value);
  byAppearance[APPEAR_HAIR_STYLE + 1] = static_cast<BYTE>(value >> 8);
}
