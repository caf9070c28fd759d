/*
 * Keeps the PK state that the windows read: one block per list, the server's comment and the last
 * PK board message. Each Read method clears its block, stores the face, status and param, and lets
 * the block parse the body, so a new message replaces the old one whole. A match announcement also
 * closes other arena windows and switches the shortcut bar. PlayResultMagic shows a fight's
 * outcome on the player's character.
 */
#include "pk/PKMgr.h"

#include "engine/core/WindowCodes.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

CElementBlock g_PKBlocks[CPKMgr::BLOCK_COUNT];
CPromptMsg g_PKComment;
int g_nPkBoardOperation = -1;
std::string g_strPkBoardData;

constexpr int kNoAccelPage = -1;
constexpr int kArenaAccelPage = 2;
constexpr DWORD kResultShowKind = 0x8000000;
constexpr DWORD kResultShowEnding = 0x40000000;

// The effect of each fight result.
struct SResultMagic {
  int nResult;
  WORD wEffect;
};
const SResultMagic kResultMagic[] = {{0, 401}, {1, 403}, {3, 402}, {4, 400}, {5, 405}, {6, 404}};

void Head(CStreamBlockBase& block, WORD face, BYTE status) {
  block.m_wNpcFace = face;
  block.m_byStatus = status;
}

// Reads one list and returns the bytes it consumed.
int ReadList(CElementBlock& block, int selector, const BYTE* body, int length) {
  block.m_nSelector = selector;
  // The block returns the position where it stopped, and the difference from the start lets
  // callers find a list that follows.
  return static_cast<int>(block.ReadData(body, length) - body);
}

// A block of one list: cleared, the npc face and status stored, the list
// read, then the param stored.
void ReadPlainList(int index, int selector, const BYTE* body, int length, WORD face, BYTE status, WORD param) {
  CElementBlock& block = CPKMgr::Block(index);
  block.Clear();
  Head(block, face, status);
  ReadList(block, selector, body, length);
  block.m_wParam = param;
}

}  // namespace

void CPromptMsg::Clear() {
  CElementBlock::Clear();
  m_strComment.clear();
}

void CPromptMsg::SetCommString(const BYTE* text, int length) {
  // A null text or a length of 0 or less gives an empty comment.
  m_strComment.assign(reinterpret_cast<const char*>(text), text && length > 0 ? length : 0);
}

CElementBlock& CPKMgr::Block(int index) {
  if (index == COMMENT) return g_PKComment;
  // An index out of range falls back to block 0, so a wrong index reads or overwrites that block
  // instead of failing.
  return g_PKBlocks[index < 0 || index >= BLOCK_COUNT ? 0 : index];
}

CPromptMsg& CPKMgr::Comment() { return g_PKComment; }

int& CPKMgr::SavedAccelPage() {
  // Stays -2 until something writes through the reference; ReadChallengerList writes -1.
  static int page = -2;
  return page;
}

void CPKMgr::Clear() {
  for (int i = 0; i < BLOCK_COUNT; i++) Block(i).Clear();
}

void CPKMgr::ReadSingleList(const BYTE* body, int length, WORD face, BYTE status, WORD param) {
  ReadPlainList(SINGLE_LIST, 0, body, length, face, status, param);
}

void CPKMgr::ReadGroupList(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param) {
  ReadPlainList(GROUP_LIST, selector, body, length, face, status, param);
}

void CPKMgr::ReadMatchList(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param) {
  ReadPlainList(MATCH_LIST, selector, body, length, face, status, param);
}

void CPKMgr::ReadChallengerList(const BYTE* body, int length, int selector, WORD face, BYTE status, WORD param) {
  CElementBlock& block = Block(CHALLENGE_LIST);
  block.Clear();
  Head(block, face, status);
  block.m_wParam = param;
  block.m_dwTick = platform::Clock().TickCount();
  // The block is already cleared and its head stored, so an unknown selector leaves it without
  // records.
  switch (selector) {
    case 0: {
      // Two lists stand back to back. If the first uses 40 of 100 bytes, the second is read from
      // byte 40 with 60 left.
      const int used = ReadList(block, 1, body, length);
      ReadList(block, 0, body + used, length - used);
      break;
    }
    case 1:
      ReadList(block, 1, body, length);
      break;
    case 2:
      for (UINT code : {WND_SINGLE_ARENA, WND_ARENA_OBSERVE_LIST, WND_GROUP_ARENA, WND_ARENA, WND_MELEE_ARENA})
        PostWnd(code, 0, 0);
      ReadList(block, 2, body, length);
      // No shortcut bar is kept yet, so there is no page to return to.
      SavedAccelPage() = kNoAccelPage;
      PostWnd(WND_ACCEL, 2, kArenaAccelPage);
      PostWnd(WND_ACCEL_EXT, 0, 0);
      PostWnd(WND_IMPORT_HELP, 0, 0);
      if (g_pCharacter) g_pCharacter->m_MagicShow.ClearPending();
      break;
    default:
      break;
  }
}

void CPKMgr::ReadMeleeMap(const BYTE* body, int length, int, WORD face, BYTE status, WORD param) {
  ReadPlainList(MELEE_MAPS, 0, body, length, face, status, param);
}

void CPKMgr::ReadPKScore(const BYTE* body, int length, int, WORD face, BYTE status, WORD param) {
  CElementBlock& block = Block(SCORE);
  block.Clear();
  Head(block, face, status);
  block.m_wParam = param;
  int used = 0;
  for (int team = 0; team < 2; team++) {
    // The body holds lists 0 and 1 of the first team, then those of the second. A body that ends
    // early leaves the remaining lists unread.
    for (int selector = 0; selector < 2 && used < length; selector++) {
      used += ReadList(block, selector, body + used, length - used);
    }
  }
}

void CPKMgr::ReadScoreRank(const BYTE* body, int length, int, WORD face, BYTE status, WORD param) {
  CElementBlock& block = Block(SCORE_RANK);
  block.Clear();
  Head(block, face, status);
  block.m_wParam = param;
  ReadList(block, 1, body, length);
}

void CPKMgr::SetServerComment(const BYTE* text, int length, WORD face, BYTE status, WORD param) {
  CPromptMsg& comment = Comment();
  comment.Clear();
  Head(comment, face, status);
  comment.SetCommString(text, length);
  comment.m_wParam = param;
}

void CPKMgr::ClearCharllengeData() { Block(CHALLENGE_LIST).Clear(); }

void CPKMgr::PlayResultMagic(int result) {
  if (!g_pCharacter) return;
  for (const SResultMagic& row : kResultMagic) {
    // A result without a row, such as 2, plays nothing.
    if (row.nResult != result) continue;
    CMagicShowControl& shows = g_pCharacter->m_MagicShow;
    const DWORD self = g_pCharacter->GetId();
    magic_show_t* running = shows.FindShowByMask(row.wEffect, self, kResultShowKind, nullptr);
    // Keeps a repeated result from stacking the same effect. A show that has kResultShowEnding
    // set, or has no record, does not hold back a new one.
    if (running && running->pRecord && !(running->pRecord->dwKind & kResultShowEnding)) return;
    shows.CreateMagic(row.wEffect, kResultShowKind, self, self);
    return;
  }
}

void CPkBoardMgr::Clear() {
  g_nPkBoardOperation = -1;
  g_strPkBoardData.clear();
}

void CPkBoardMgr::ParseData(int operation, const std::string& data) {
  g_nPkBoardOperation = operation;
  g_strPkBoardData = data;
}

int CPkBoardMgr::LastOperation() { return g_nPkBoardOperation; }

// Refers to the kept string itself, so the next ParseData or Clear changes what the caller sees.
const std::string& CPkBoardMgr::LastData() { return g_strPkBoardData; }
