/*
 * Turns the server's search answer into the shared entry list and its page count; each answer
 * replaces the previous list and goes back to page 0, even when it is empty.
 */
#include "model/house/HouseSearch.h"

#include <cstdlib>

#include "engine/core/ExceptionLog.h"
#include "engine/core/TextFields.h"
#include "engine/game/MsgBoxMgr.h"

void CHouseSearchMgr::Clear() {
  s_nPageCount = 0;
  s_nCurPage = 0;
  s_Entries.clear();
}

void CHouseSearchMgr::ParseList(const BYTE* body, int length) {
  GUARD("CHouseSearchMgr::ParseList");
  Clear();
  if (!body || length <= 0) {
    CMsgBoxMgr::PopSimpleAlert("没有符合条件的小屋", 0, 0, 0, 0);
    return;
  }
  std::vector<std::string> tokens;
  ParsePara(tokens, reinterpret_cast<const char*>(body), length, '\0');
  for (size_t i = 0; i + TOKENS_PER_ENTRY <= tokens.size(); i += TOKENS_PER_ENTRY) {
    SHouseSearchEntry entry;
    entry.strKey = tokens[i];
    entry.strName = tokens[i + 1];
    entry.nWishId = atoi(tokens[i + 2].c_str());
    entry.strRemark = tokens[i + 3];
    s_Entries.push_back(std::move(entry));
  }
  // Rounds up: 11 entries make 3 pages, and no entries make 0.
  s_nPageCount = static_cast<int>((s_Entries.size() + ROWS_PER_PAGE - 1) / ROWS_PER_PAGE);
}
