// CGuildListMgr: one page of the server's list of all guilds (at most ten
// entries), held by the game-wide object.
#pragma once

#include "gui/TagClass.h"
#include "platform/win32/Types.h"

// One guild of the list. The names are zero-terminated.
class CGuildList : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kGuildNameSize = 18;
  static constexpr int kHeadNameSize = 16;
  // Copy a name; a null name, or one that does not fit with its terminator,
  // leaves the field as it was.
  void ReadGuildName(const char* text);
  void ReadHeaderName(const char* text);

  char guildName[kGuildNameSize] = {};
  char headName[kHeadNameSize] = {};
  WORD memberCount = 0;
  WORD memberLimit = 0;
  BYTE level = 0;
};

class CGuildListMgr : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kEntries = 10;
  // Empties the names and member counts of the ten entries (limits and
  // levels stay) and zeroes the count, page, value B and total.
  void ClearData();

  CGuildList entries[kEntries];
  int count = 0;
  int page = 0;
  int valueB = 0;
  WORD total = 0;
};
