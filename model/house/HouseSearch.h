// The houses the magic fireplace's search found, a list shown five rows to a
// page.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

struct SHouseSearchEntry {
  std::string strName;
  std::string strKey;  // sent back to jump to the house
  int nWishId = 0;
  std::string strRemark;
};

class CHouseSearchMgr {
 public:
  enum { ROWS_PER_PAGE = 5, TOKENS_PER_ENTRY = 4 };
  // The server's answer: NUL-separated tokens, four to an entry (key, name,
  // wish id as decimal text, remark); an incomplete last group is dropped.
  // An empty answer alerts the player.
  static void ParseList(const BYTE* body, int length);
  static void Clear();

  static inline int s_nPageCount = 0;
  static inline int s_nCurPage = 0;
  static inline std::vector<SHouseSearchEntry> s_Entries;
};
