// The records the figure painter reads and writes: a figure's appearance
// bytes, the draw record each caller fills, and the last complete frame a
// figure keeps so that it stays on screen while new pictures load.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

// The 13 appearance bytes of a character record (little-endian).
struct tagAppearance {
  enum { SIZE = 13 };
  BYTE byKind = 0;           // 0 player, 1 monster, 2 NPC, 3 and 4 other objects
  BYTE byGlow = 0;           // low nibble weapon glow, high nibble clothes colour fallback
  WORD wBody = 0;
  WORD wClothes = 0;
  WORD wWeapon = 0;
  WORD wHead = 0;
  BYTE byHeadColour = 0;     // low nibble: head palette index
  BYTE byClothesColour = 0;  // high nibble: clothes palette index; a monster's 1 takes the clothes as figure
  BYTE byMount = 0;

  // From the 13 bytes as they stand in a character record.
  static tagAppearance FromBytes(const BYTE* bytes);
};

// The last complete frame of a figure. A player keeps every field; a monster,
// an NPC or an object its picture ids (main, second, third), scale and direction.
struct tagLooksFrame {
  DWORD dwBody = 0, dwClothes = 0, dwHead = 0, dwWeapon = 0;  // picture keys
  int nWeaponOffset = 0;  // the glow's remembered weapon frame
  DWORD dwFlags = 0;
  float fScale = 1.0f;
  int nDir = 0, nAction = 0, nGroundAction = 0;
  int nClothesId = 0, nHeadId = 0;
};

// Flags of the draw record.
enum : DWORD {
  LOOKS_FORM = 0x1,
  LOOKS_WEAPON_BEHIND = 0x2,  // computed
  LOOKS_HAT = 0x4,            // computed: the head layer was drawn uncoloured
  LOOKS_BODY_HIDDEN = 0x10,   // computed
  LOOKS_NO_CLOTHES_COLOUR = 0x20,  // computed
  LOOKS_MOUNTED = 0x40,
  LOOKS_OVERLAY = 0x80,
  LOOKS_TIEREN_1 = 0x100,
  LOOKS_TIEREN_2 = 0x200,
  LOOKS_TIEREN_3 = 0x400,
  LOOKS_SKIP = 0x80000000,
  LOOKS_COMPUTED = LOOKS_WEAPON_BEHIND | LOOKS_HAT | LOOKS_BODY_HIDDEN | LOOKS_NO_CLOTHES_COLOUR,
};
// Bits of the on-map word.
enum : DWORD { LOOKS_ON_MAP = 0x1, LOOKS_NO_SHADOW = 0x2 };

// One caller's record for one figure.
struct tagDrawLooksInfo {
  DWORD dwOnMap = 0;  // 0 inside windows; on the map: name anchor, shadow and hit test
  const tagAppearance* pAppearance = nullptr;
  DWORD dwColour = 0xFFFFFFFF;
  DWORD dwFlags = 0;
  int nDir = 0;
  int nSex = 0;
  int nProfession = 0;
  int nAction = 0;
  int nGroundAction = 0;
  int nFrame = 0;
  float fScale = 1.0f;
  int nGlow = 0;
  DWORD dwVariant = 0;
  tagLooksFrame* pLastFrame = nullptr;
  bool bHitTest = false;  // in: test the cursor against the figure off the map too (windows)
  int nHitResult = 0;     // out: 2 over an opaque pixel
  int nAnchorWidth = 0;   // out
  int nAnchorHeight = 0;  // out: where the name goes above the feet
  WORD wAcc1 = 0, wAcc2 = 0;
  int nColourPhase = 0;   // the after-image trails'
};
