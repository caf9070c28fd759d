// The texts of an item's extra properties, and where the record keeps them.
//
// An item carries ten permanent (code, value) byte pairs and one time-limited
// pair followed by the seconds it has left. Codes 0-154 may have a text entry;
// the tooltip turns each pair into one line from its entry's prefix and suffix
// (an empty text still counts as present; a missing one skips the pair).
#pragma once

#include <string>

#include "platform/win32/Types.h"

struct tagGood;

enum : int {
  PROP_CODE_COUNT = 155,
  PROP_PERMANENT_PAIRS = 10,
  PROP_GROUP_PERMANENT = 0,
  PROP_GROUP_TIMED = 1,
  // Offsets in the item image: the ten pairs follow the stack count; the timed
  // pair's code byte is also the level of crystals and of class-13 names.
  GOOD_OFS_PROP_PAIRS = 72,
  GOOD_OFS_TIMED_PROP = 128,
  GOOD_OFS_TIMED_SECONDS = 130,
};

enum : DWORD {
  PROP_FLAG_NO_LINE = 1,      // shown only through the colour of a stat line
  PROP_FLAG_PREFIX_ONLY = 2,  // the prefix alone, without a number
};

struct SPropText {
  const char* prefix;  // null: no entry
  const char* suffix;
  DWORD flags;
};

// The entry of a code; null outside 0-154 and for codes without one.
const SPropText* GetPropText(int code);

// The (code, value) pair `index` of a group: 0-9 of the permanent group, 0 of
// the timed group. Code 0 for an index outside the group.
struct SPropPair {
  int code;
  int value;
};
SPropPair GetPropPair(const tagGood& item, int group, int index);
int GetPropPairCount(int group);
int GetTimedPropSeconds(const tagGood& item);

// " h:mm" of the seconds rounded up to a whole minute.
std::string FormatRemainTime(int seconds);
