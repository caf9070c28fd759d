// The arena board's messages (1122): byte 0 chooses the sub-operation (128 +
// its value modulo 6), the rest is the body. Groups, levels and the watched
// pair must stay consistent: member names are unique per group, the out
// count never exceeds them, the level list starts with the all-levels entry
// and the commentary stays within its line limit.
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "pk/PkBoardMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CPkBoardMgr& board = CPkBoardMgr::Get();
  if (size == 0) {
    board.Clear();
    return 0;
  }
  // Several messages in one input, split at "\xFF\xFE": a board builds up.
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t from = 0;
  while (from < input.size()) {
    size_t end = input.find("\xFF\xFE", from);
    if (end == std::string::npos) end = input.size();
    const std::string piece = input.substr(from, end - from);
    if (!piece.empty()) {
      const int op = 128 + static_cast<uint8_t>(piece[0]) % 6;
      board.ParseData(op, reinterpret_cast<const BYTE*>(piece.data()) + 1, static_cast<int>(piece.size()) - 1);
    }
    from = end + 2;
  }
  for (const CPkBoardMgr::CPkPlayerGroup& g : board.m_Groups) {
    const std::set<std::string> names(g.m_MemberNames.begin(), g.m_MemberNames.end());
    if (names.size() != g.m_MemberNames.size()) fuzz::Fail("a member named twice");
    if (g.m_nOutCount < 0 || g.m_nOutCount > g.GetPlayerCount()) fuzz::Fail("out count beyond the members");
    for (const std::string& n : g.m_MemberNames) {
      if (!g.FindPlayer(n)) fuzz::Fail("a member without its record");
    }
    (void)g.GetLeftSeconds(0xFFFFFFFFu);
  }
  // A level keeps the id a group had when it was filed; the all-levels entry
  // comes first whenever there are levels.
  if (!board.m_Levels.empty() && board.m_Levels[0].nId != CPkBoardMgr::kAllLevels) fuzz::Fail("levels without the all-levels entry");
  for (int i = 0; const CPkBoardMgr::CMatchLevel* level = board.GetMatchLevel(i); i++) (void)level->GetMatch(i);
  if (board.m_LiveMsgs.ParagraphCount() > CPkBoardMgr::kLiveLines) fuzz::Fail("commentary past its limit");
  board.Clear();
  return 0;
}
