// The after-image trails: an entry of the lastshadow table read as a trail,
// with its counts kept within what the copies and colours can hold.
#pragma once

#include "platform/win32/Types.h"

struct SLastShadowTable;

struct STrailEntry {
  enum { MAX_COPIES = 7, COLOURS = 7, STEPS = 7 };
  int nCopies = 0;       // 0-7
  int nColourCount = 0;  // 1-7, or 0 when the table gave none that fits
  DWORD dwValue[8] = {};  // value 0 the colour count as given, 1-7 the colours (or picture, steps)
  // Colour i of step k at index k x 7 + i: the entry's colour i with the step's alpha.
  DWORD dwCopyColour[COLOURS * STEPS] = {};
};

// The entry of the key; false when the table has none.
bool FindTrailEntry(const SLastShadowTable& table, int key, STrailEntry& out);
// The colour phase of a record: (phase / 10) mod the colour count; 0 without one.
int TrailColourPhase(int phase, int colourCount);
// The step of a copy behind a figure facing `dir` (x tripled in even directions).
POINT TrailStep(int dir);
