// The costume rules of a player figure: which clothes, heads and weapons
// combine into a set drawn as one costume, which costumes hide the bare body,
// the head or the weapon, and the small lists the other draw passes share
// (wide clothes and heads, the action-14 preload counts, the trail poses).
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

// The ids a figure is drawn with, and what the rules decided about them.
struct SCostumeLooks {
  // In (and out: the rules rewrite body, clothes, head and weapon; 0 = not drawn).
  int nBody = 0, nClothes = 0, nHead = 0, nWeapon = 0;
  BYTE byHeadColour = 0;     // appearance byte 10 (bit 0 read here)
  BYTE byClothesColour = 0;  // appearance byte 11 (bits 0-3 read here)
  int nAction = 0;
  WORD wAcc1 = 0, wAcc2 = 0;
  // Out.
  bool bHideBody = false;   // the bare body is not drawn (the record's flag 0x10)
  bool bSuitPose = false;   // body and clothes frames come from action row 13
  bool bOverlay = false;    // the overlay picture is drawn between body and clothes
  bool bFrame2 = false;     // head and weapon are drawn at frame 2
  int nShadowShift = 0;     // pixels the ground shadow moves down
};

// Runs both phases of the rules on `looks`.
void ApplyCostumeRules(SCostumeLooks& looks);

// Clothes that hide the head and weapon layers of the figure's other passes.
bool IsHeadHidingCostume(int clothes);
// Clothes and heads drawn 128 pixels left of (right of, in directions 5-7)
// and above the figure point.
bool IsWideClothes(int clothes);
bool IsWideHead(int head);
// How many frames of these clothes are asked for at once in action 14; 0 for
// clothes without such a count.
int ClothesPreloadCount(int clothes);
// The head, clothes and weapon that start an after-image trail (with bit 1
// of appearance byte 11).
bool IsTrailPose(int head, int clothes, int weapon, BYTE clothesColour);

// One row of the set table read by the human draw pass: 0 matches anything.
struct SCostumeSet {
  WORD wClothes;
  BYTE byBody, byHead, byWeapon;
  WORD wAcc1, wAcc2;
};
// The set row of the clothes, or null.
const SCostumeSet* FindCostumeSet(int clothes);
// Whether the ids match the row (its zero fields match anything).
bool CostumeSetMatches(const SCostumeSet& row, int body, int head, int weapon, WORD acc1, WORD acc2);
