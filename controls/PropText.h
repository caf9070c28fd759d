// The texts of an item's extra properties.
//
// An item carries ten permanent (code, value) byte pairs and one time-limited
// pair followed by the seconds it has left (where the record keeps them:
// data/Good.h). Codes 0-154 may have a text entry; the tooltip turns each pair
// into one line from its entry's prefix and suffix (an empty text still counts
// as present; a missing one skips the pair).
#pragma once

#include <string>

#include "data/Good.h"
#include "platform/win32/Types.h"

struct tagGood;

enum : int {
  PROP_CODE_COUNT = 155,
  PROP_PERMANENT_PAIRS = 10,
  PROP_GROUP_PERMANENT = 0,
  PROP_GROUP_TIMED = 1,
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
