// The arena family from the server: arena and challenge lists (element
// streams read by the PK manager), the fight's result and end, and the arena
// betting board. Lists count only while the player's status bit 8 is set
// (IsArenaOpen); the requests are in model/requests/ArenaRequests.cpp.
#include <cstring>
#include <string>

#include "engine/core/WindowCodes.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "model/pk/PKMgr.h"
#include "model/requests/ArenaRequests.h"
#include "pk/PkBoardMgr.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kArenaPKType = 20;
constexpr DWORD kDeadStateBits = 0x600000;
constexpr DWORD kDyingStateBit = 0x200000;
constexpr int kBoardReset = 133;

// The arena header: byte 6 the sub-type, byte 7 the status, u16 at 8 the npc
// face, u16 at 10 the param.
struct SArenaHead {
  int nSubType;
  BYTE byStatus;
  WORD wFace;
  WORD wParam;
  const BYTE* pBody;
  int nBody;
};

SArenaHead ArenaHead(const SMsg& msg) {
  return {msg.head.param1 & 0xFF, static_cast<BYTE>(msg.head.param1 >> 8), msg.head.param2, msg.head.param3,
          msg.pPayload + MsgHeader::kSize, msg.BodyLength()};
}

void CloseArenaWnds(std::initializer_list<UINT> codes) {
  for (UINT code : codes) PostWnd(code, 0, 0);
}

// A list of the arena list message: the reader, its selector, the windows
// closed before and the window opened after (code 0: none).
using ArenaReader = void (*)(const BYTE*, int, int, WORD, BYTE, WORD);
struct SArenaList {
  int nSubType;
  ArenaReader pfnRead;
  int nSelector;
  UINT nClose[2];
  UINT nOpen;
  int nOpenType;
};

void ReadArenaSingle(const BYTE* body, int length, int, WORD face, BYTE status, WORD param) {
  CPKMgr::ReadSingleList(body, length, face, status, param);
}

const SArenaList kArenaLists[] = {
    {1, ReadArenaSingle, 0, {WND_GROUP_ARENA, WND_ARENA_OBSERVE_LIST}, WND_SINGLE_ARENA, 1},
    {13, ReadArenaSingle, 0, {WND_GROUP_ARENA, WND_ARENA_OBSERVE_LIST}, WND_SINGLE_ARENA, 4},
    {2, CPKMgr::ReadGroupList, 0, {WND_SINGLE_ARENA, WND_ARENA_OBSERVE_LIST}, WND_GROUP_ARENA, 1},
    {3, CPKMgr::ReadGroupList, 1, {0, 0}, WND_SINGLE_ARENA, 2},
    {4, nullptr, 0, {WND_SINGLE_ARENA, WND_GROUP_ARENA}, WND_ARENA_OBSERVE_LIST, 1},
    {6, CPKMgr::ReadMeleeMap, 2, {0, 0}, WND_MELEE_ARENA, 1},
    {7, CPKMgr::ReadMatchList, 2, {WND_SINGLE_ARENA, WND_ARENA_OBSERVE_LIST}, WND_GROUP_ARENA, 2},
    {11, CPKMgr::ReadPKScore, 2, {0, 0}, 0, 0},
    {12, CPKMgr::ReadScoreRank, 2, {0, 0}, WND_PK_SCORE_RANK, 1},
};

// The challenge list message: sub-type, selector and the type of window 871.
struct SChallengeList {
  int nSubType;
  int nSelector;
  int nOpenType;
};
const SChallengeList kChallengeLists[] = {{1, 1, 1}, {13, 1, 1}, {2, 0, 2}, {5, 2, 3}};

// Sub-type 9: the fight's result, shown with the server's comment.
void ArenaResult(const SArenaHead& h) {
  if (!g_pCharacter) return;
  const int pkType = g_pCharacter->GetMapPKType();
  const int result = h.byStatus;
  const int before = CPKMgr::m_Comment.m_byStatus;
  const bool arena = CPKMgr::IsArenaMapType(pkType);
  if (arena) CPKMgr::PlayResultMagic(result);
  // The comment belongs to the arenas, and not to their PK type 20.
  if (!arena || pkType == kArenaPKType || (result == 2 && before != 7 && before != 2)) return;
  if (before == 2 && !g_pCharacter->HasState(kDyingStateBit)) return;
  PostWnd(WND_ARENA, 0, 0);
  CPKMgr::SetServerComment(h.pBody, h.nBody, h.wFace, h.byStatus, h.wParam);
  PostWnd(WND_ARENA, 5, 0);
}

// Sub-type 10: the fight is over; the shortcut bar goes back to its page.
void ArenaEnd() {
  if (g_pCharacter && g_pCharacter->HasState(kDeadStateBits)) {
    g_pCharacter->SetDead(0);
    g_pCharacter->SetStateBits(g_pCharacter->GetStateBits() & ~kDeadStateBits);
  }
  CloseArenaWnds({WND_SINGLE_ARENA, WND_ARENA_OBSERVE_LIST, WND_GROUP_ARENA, WND_ARENA, WND_MELEE_ARENA});
  CPKMgr::ClearCharllengeData();
  int& page = CPKMgr::SavedAccelPage;
  if (page >= 0) PostWnd(WND_ACCEL, 2, page);
  else if (page == -1) PostWnd(WND_ACCEL, 0, 0);
  page = -2;
  PostWnd(WND_ACCEL_EXT, 2, 0);
  if (!g_pCharacter) return;
  g_pCharacter->m_SelfHelper.SetCurDrug(0, 0);
  g_pCharacter->m_MagicShow.ClearPending();
}

}  // namespace

void CGameControl::MSG_ArenaList(const SMsg& msg) {
  if (!IsArenaOpen()) return;
  const SArenaHead h = ArenaHead(msg);
  switch (h.nSubType) {
    case 8:
      CPKMgr::ReadChallengerList(h.pBody, h.nBody, 2, h.wFace, h.byStatus, h.wParam);
      if (h.nBody > 0) PostWnd(WND_ARENA, 4, 0);
      return;
    case 9:
      ArenaResult(h);
      return;
    case 10:
      ArenaEnd();
      return;
    default:
      break;
  }
  for (const SArenaList& list : kArenaLists) {
    if (list.nSubType != h.nSubType) continue;
    for (UINT code : list.nClose) {
      if (code) PostWnd(code, 0, 0);
    }
    if (list.pfnRead) list.pfnRead(h.pBody, h.nBody, list.nSelector, h.wFace, h.byStatus, h.wParam);
    if (list.nOpen) PostWnd(list.nOpen, list.nOpenType, 0);
    return;
  }
}

void CGameControl::MSG_ChallengeList(const SMsg& msg) {
  if (!IsArenaOpen()) return;
  const SArenaHead h = ArenaHead(msg);
  for (const SChallengeList& list : kChallengeLists) {
    if (list.nSubType != h.nSubType) continue;
    CPKMgr::ReadChallengerList(h.pBody, h.nBody, list.nSelector, h.wFace, h.byStatus, h.wParam);
    if (list.nSelector == 1) CPKMgr::m_ChallengeList.m_byListKind = static_cast<BYTE>(h.nSubType);
    PostWnd(WND_ARENA, list.nOpenType, 0);
    return;
  }
}

// recog 133 resets the board and asks for it again; any other recog is a
// board operation on its body.
void CGameControl::MSG_ArenaBoardInfo(const SMsg& msg) {
  CPkBoardMgr& board = CPkBoardMgr::Get();
  if (msg.head.recog == kBoardReset) {
    board.Clear();
    SEND_PkBoardOper(0, nullptr);
  } else {
    board.ParseData(msg.head.recog, msg.pPayload + MsgHeader::kSize, msg.BodyLength());
  }
  PostWnd(WND_PK_BOARD, 3, 0);
  PostWnd(MW_BROADCAST_ARENA, 0, 0);
}

namespace {

const CGameControl::SMsgHandler kArenaRows[] = {
    MSG_HANDLER(278, MSG_ArenaList, MsgHeader::kSize),
    MSG_HANDLER(280, MSG_ChallengeList, MsgHeader::kSize),
    MSG_HANDLER(1122, MSG_ArenaBoardInfo, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kArenaMsgs = {kArenaRows, sizeof kArenaRows / sizeof kArenaRows[0]};
