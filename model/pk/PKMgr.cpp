/*
 * Fills the static arena blocks from message bodies and plays the effect of a fight's result. A
 * list reader empties its block, or just one list of it, writes the header values and lets
 * ReadData walk the body, which hands the elements to the block's ParseData. Where one body
 * carries several lists, the byte count returned by one walk is where the next begins.
 */
#include "model/pk/PKMgr.h"

#include "engine/core/WindowCodes.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

constexpr int kArenaAccelPage = 2;
constexpr int kNoAccelPage = -1;
constexpr DWORD kResultShowKind = 0x8000000;
constexpr DWORD kResultShowEnding = 0x40000000;

// The effect of each fight result.
struct SResultMagic {
  int nResult;
  WORD wEffect;
};
// Result 2 has no row, so PlayResultMagic runs through its loop and plays nothing for it.
const SResultMagic kResultMagic[] = {{0, 401}, {1, 403}, {3, 402}, {4, 400}, {5, 405}, {6, 404}};

// Call it after the block's Clear: the base Clear zeroes both fields, and the comment block's sets
// the status to 7.
void Head(CStreamBlockBase& block, WORD face, BYTE status) {
  block.m_wNpcFace = face;
  block.m_byStatus = status;
}

// Reads one list into the block's selected list and returns the bytes it
// consumed.
int ReadList(CArenaBlock& block, int selector, const BYTE* body, int length) {
  // Set before the walk, because ParseData chooses the list to fill by it.
  block.m_nSelector = selector;
  return static_cast<int>(block.ReadData(body, length) - body);
}

}  // namespace

void CPKMgr::Clear() {
  GUARD("CPKMgr::Clear");
  m_SingleList.Clear();
  m_GroupList.Clear();
  m_MatchList.Clear();
  m_ChallengeList.Clear();
  m_ObserveList.Clear();
  m_Comment.Clear();
  m_MeleeMaps.Clear();
  m_Score.Clear();
  m_ScoreRank.Clear();
}

void CPKMgr::ReadSingleList(const BYTE* body, int length, WORD face, BYTE status, WORD param) {
  GUARD("CPKMgr::ReadSingleList");
  m_SingleList.Clear();
  Head(m_SingleList, face, status);
  m_SingleList.ReadData(body, length);
  m_SingleList.m_wParam = param;
}

void CPKMgr::ReadGroupList(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param) {
  GUARD("CPKMgr::ReadGroupList");
  // Only the selected list is emptied: teams (0) and own members (1) come in separate calls, and
  // the other list must survive this one.
  m_GroupList.ClearSpecData(selector);
  Head(m_GroupList, face, status);
  ReadList(m_GroupList, selector, body, length);
  m_GroupList.m_wParam = param;
}

void CPKMgr::ReadMatchList(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param) {
  GUARD("CPKMgr::ReadMatchList");
  m_MatchList.Clear();
  m_MatchList.ClearSpecData(selector);
  Head(m_MatchList, face, status);
  ReadList(m_MatchList, selector, body, length);
  m_MatchList.m_wParam = param;
}

void CPKMgr::ReadChallengerList(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param) {
  GUARD("CPKMgr::ReadChallengerList");
  CMatchArena& block = m_ChallengeList;
  block.Clear();
  Head(block, face, status);
  block.m_wParam = param;
  block.m_dwTick = platform::Clock().TickCount();
  switch (selector) {
    case 0: {
      // Players are the block's list 1 and teams its list 0. If the players take 20 bytes of 60,
      // the teams are read from byte 20 with 40 left; a cut-off player element returns the end,
      // leaving nothing for the teams.
      const int used = ReadList(block, 1, body, length);
      ReadList(block, 0, body + used, length - used);
      break;
    }
    case 1:
      ReadList(block, 1, body, length);
      break;
    case 2: {
      for (UINT code : {WND_SINGLE_ARENA, WND_ARENA_OBSERVE_LIST, WND_GROUP_ARENA, WND_ARENA, WND_MELEE_ARENA})
        PostWnd(code, 0, 0);
      ReadList(block, 2, body, length);
      // Saved before the bar is told to change page, because the pointer follows the bar's live
      // page: page 0 is kept as 0, but after the switch it would read 2.
      SavedAccelPage = s_pAccelBarPage ? *s_pAccelBarPage : kNoAccelPage;
      PostWnd(WND_ACCEL, 2, kArenaAccelPage);
      PostWnd(WND_ACCEL_EXT, 0, 0);
      PostWnd(WND_IMPORT_HELP, 0, 0);
      if (g_pCharacter) g_pCharacter->m_MagicShow.ClearPending();
      break;
    }
    default:
      break;
  }
}

void CPKMgr::ReadMeleeMap(const BYTE* body, int length, int, WORD face, BYTE status, WORD param) {
  GUARD("CPKMgr::ReadMeleeMap");
  m_MeleeMaps.Clear();
  Head(m_MeleeMaps, face, status);
  m_MeleeMaps.ReadData(body, length);
  m_MeleeMaps.m_wParam = param;
}

void CPKMgr::ReadPKScore(const BYTE* body, int length, int, WORD face, BYTE status, WORD param) {
  GUARD("CPKMgr::ReadPKScore");
  CPkScore& score = m_Score;
  score.Clear();
  Head(score, face, status);
  score.m_wParam = param;
  int used = 0;
  for (int team = 0; team < 2; team++) {
    // A body that ends early, or an element that runs past its end, brings used up to length and
    // skips the remaining lists.
    for (int selector = 0; selector < 2 && used < length; selector++) {
      score.m_nTeam = team;
      used += ReadList(score, selector, body + used, length - used);
    }
  }
}

void CPKMgr::ReadScoreRank(const BYTE* body, int length, int, WORD face, BYTE status, WORD param) {
  GUARD("CPKMgr::ReadScoreRank");
  m_ScoreRank.Clear();
  Head(m_ScoreRank, face, status);
  m_ScoreRank.m_wParam = param;
  ReadList(m_ScoreRank, 1, body, length);
}

void CPKMgr::SetServerComment(const BYTE* text, int length, WORD face, BYTE status, WORD param) {
  GUARD("CPKMgr::SetServerComment");
  m_Comment.Clear();
  Head(m_Comment, face, status);
  // The text is a message body without a terminator: an empty one stores an
  // empty comment rather than reading on.
  m_Comment.SetCommString(length > 0 ? reinterpret_cast<const char*>(text) : nullptr, length);
  m_Comment.m_wParam = param;
}

void CPKMgr::ClearCharllengeData() { m_ChallengeList.Clear(); }

void CPKMgr::PlayResultMagic(int result) {
  GUARD("CPKMgr::PlayResultMagic");
  if (!g_pCharacter) return;
  for (const SResultMagic& row : kResultMagic) {
    if (row.nResult != result) continue;
    CMagicShowControl& shows = g_pCharacter->m_MagicShow;
    const DWORD self = g_pCharacter->GetId();
    magic_show_t* running = shows.FindShowByMask(row.wEffect, self, kResultShowKind, nullptr);
    // A running show blocks a new one unless its record carries the ending bit, so a repeated
    // result can start the effect again while the old one ends.
    if (running && running->pRecord && !(running->pRecord->dwKind & kResultShowEnding)) return;
    shows.CreateMagic(row.wEffect, kResultShowKind, self, self);
    return;
  }
}
