// The rules of boring and inlaying a decorative piece: which items are
// decorative pieces, boring tools and inlay gems, what the item menu offers
// for an item, and which items the deco window's two slots take in its mode.
// The window (character/EnhanceWnds) sets the mode when it opens; the item
// menu and the slots ask the rules whether it is open or not.
#pragma once

struct tagGood;

class CDecoRules {
 public:
  enum { MODE_BORE = 1, MODE_INLAY = 2 };

  // The mode, process-wide: set when the deco window is opened.
  static int& Mode();
  // What the item menu offers for an item: 0 nothing, 1 bore, 2 inlay.
  static int GetDecoOperType(const tagGood* item);
  // Whether the item may go into the slot (0 the piece, 1 the tool or gem)
  // in the current mode; a refusal is shown as an alert.
  static bool IsUsable(const tagGood* item, int slot);
  // The piece has its hole; the gem inlaid in it (0 none).
  static bool IsBored(const tagGood& good);
  static int InlaidGem(const tagGood& good);
};
