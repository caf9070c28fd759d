// The local player's actions: the queue the server fills, the actions its
// state asks for, the player's own pending request behind the action lock,
// and finishing everything at once.
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr int kFromServer = 2;  // flag bit 1: the action came from the server's queue
constexpr int kIdleAction = 7;
constexpr int kBeginner = 9;  // the profession without the periodic idle action

// Actions the state bits ask for while the queue is empty, first match.
struct SStateAction {
  DWORD dwState;
  int nKind;
  int nSubKind;
  int nVariant;
  // When the rule is taken, the player's waiting request is thrown away, so it does not start once
  // the state ends.
  bool bDropsOwnRequest;
};
const SStateAction kStateActions[] = {
    {0x1000, ACTION_WORK, 1, 0, false},
    {0x1000000, 8, 0, 0, true},
    {STATE_DEAD, ACTION_DEATH, 0, 1, true},  // lies dead at once
    {0x40000, 11, 0, 0, false},
    {0x80000, 12, 0, 0, false},
    {0x2000, 14, 0, 0, false},
};

bool IsPlayerMove(int kind) { return kind == ACTION_WALK || kind == ACTION_RUN; }

}  // namespace

// Struck records are thinned out: unforced ones pass only on each sixteenth count, and a busy
// character drops even forced ones. A passing one may be played at once over the current action,
// which also returns false, so true means only that the record went into the queue.
bool CCharacter::PushSNextAction(const SNextAction* record, bool forced) {
  GUARD("CCharacter::PushSNextAction");
  if (!record) return false;
  if (record->nKind == ACTION_STRUCK) {
    if (m_bDead) return false;
    // Counted before the busy test, so a sixteenth hit that comes while busy is lost and the next
    // unforced one to pass is the thirty-second.
    ++m_nStruckCount;
    const bool busy = m_CurAction.nKind == ACTION_STRUCK || !m_Queue.Empty() ||
                      (m_CurAction.nKind == ACTION_WORK && m_CurAction.nSubKind == 1);
    if ((m_nStruckCount % 16 != 0 && !forced) || busy) return false;
    // Only an action without the server flag is interrupted, and only if it could be saved,
    // because FlushActions brings it back through RestoreAction.
    if (!m_pMagicCase && !(m_CurAction.nFlags & kFromServer) && SaveAction()) {
      SetupAction(&m_CurAction, GetPattern(), GetLooks2(), record, KIND_PLAYER, 1, 0);
      return false;
    }
  }
  return m_Queue.Append(*record);
}

// Sources are tried in a fixed order: queue, state bits, own request, idle action. A null out only
// asks and consumes nothing; a waiting own request answers false to it.
bool CCharacter::PopSNextAction(SNextAction* out) {
  GUARD("CCharacter::PopSNextAction");
  if (!m_Queue.Empty()) {
    if (!out) return true;
    m_Queue.PopFront(out);
    out->nFlags |= kFromServer;
    return true;
  }
  const DWORD state = GetStateBits();
  for (const SStateAction& rule : kStateActions) {
    if (!(state & rule.dwState)) continue;
    if (!out) return true;
    InitNextAction(out);
    out->nKind = rule.nKind;
    out->nSubKind = rule.nSubKind;
    out->nVariant = rule.nVariant;
    if (rule.bDropsOwnRequest) ClearPendingAction();
    return true;
  }
  if (m_PendingAction.nKind != 0) {
    // A locked request stays pending, and returning here also holds back the idle action behind
    // it.
    if (!out || IsActionLocked()) return false;
    *out = m_PendingAction;
    out->nFlags &= ~kFromServer;
    out->pNext = nullptr;
    m_LastOwnAction = *out;
    m_LastOwnAction.pTargets = nullptr;  // the targets go with the action taken
    // The target list now travels with out, so the request is only reset; ClearPendingAction would
    // also run ClearNextActionTargets on that same list.
    InitNextAction(&m_PendingAction);
    return true;
  }
  const DWORD now = GetTickCount();
  if (GetProfession() == kBeginner || !m_dwIdleTimer || now < m_dwIdleTimer) return false;
  if (!out) return true;
  InitNextAction(out);
  out->nKind = kIdleAction;
  m_dwIdleTimer = now;
  return true;
}

// Ranks the sources as PopSNextAction does but changes nothing. It does not look at the action
// lock, so 2 can be returned while PopSNextAction still refuses the request.
int CCharacter::GetNextStepSource() const {
  constexpr DWORD kForcingStates = 0x1000000 | 0x80000 | 0x40000 | 0x2000;
  if (!m_Queue.Empty()) return 4;
  if (GetStateBits() & kForcingStates) return 3;
  if (m_PendingAction.nKind != 0) return 2;
  // The stamp lies in the past: a wrapping difference, as the tick wraps.
  const bool due = m_dwIdleTimer != 0 && static_cast<int32_t>(GetTickCount() - m_dwIdleTimer) >= 0;
  return GetProfession() != kBeginner && due ? 1 : 0;
}

void CCharacter::SetPendingAction(const SNextAction& action) {
  // The old targets must be cleared before the assignment overwrites the pointer to them.
  ClearPendingAction();
  m_PendingAction = action;
  m_PendingAction.pNext = nullptr;
}

void CCharacter::ClearPendingAction() {
  ClearNextActionTargets(&m_PendingAction);
  InitNextAction(&m_PendingAction);
}

bool CCharacter::FlushActions(bool finishAll) {
  bool dead = false;
  if (m_CurAction.nKind == ACTION_STRUCK) {
    ApplyTargetHits(&m_CurAction.pTargets);
    // The interrupted action has to be back before the steps below, or its move and its target
    // hits would be skipped.
    RestoreAction();
  }
  if ((finishAll || (m_CurAction.nFlags & kFromServer)) && IsPlayerMove(m_CurAction.nKind)) {
    // The server took the walk only when no answer is awaited.
    if (!IsWaitingServer() && m_nSentAction == ACTION_WALK) {
      // A cell is 64 by 32 pixels and the division drops part cells: from start X 10, an offset of
      // 64 gives 11 and one of 63 stays at 10.
      MoveTo(m_CurAction.nStartX + m_CurAction.nPixelX / 64, m_CurAction.nStartY + m_CurAction.nPixelY / 32);
    } else {
      MoveTo(m_CurAction.nStartX, m_CurAction.nStartY);
    }
    m_nPixelX = m_nPixelY = 0;
  }
  ApplyTargetHits(&m_CurAction.pTargets);
  if (m_CurAction.nKind == ACTION_DEATH) {
    dead = true;
  } else {
    SetupAction(&m_CurAction, GetPattern(), GetLooks2(), nullptr, KIND_PLAYER, 1, 0);
  }
  for (SNextAction* node = m_Queue.pHead; node; node = node->pNext) {
    if (IsPlayerMove(node->nKind)) {
      MoveTo(node->nX, node->nY);
      m_nPixelX = m_nPixelY = 0;
    }
    if (node->nKind == ACTION_DEATH) dead = true;
    ApplyTargetHits(&node->pTargets);
  }
  // The first queued death survives, so it can still be played after the flush.
  ClearActionQueue(false);
  return dead;
}

// Keeps at most one node, the first death, unless all is set. A queue of walk, death, struck ends
// with the death as both head and tail.
void CCharacter::ClearActionQueue(bool all) {
  SNextAction* death = nullptr;
  for (SNextAction* node = m_Queue.pHead; node;) {
    // Read before the node is freed or its link is cut.
    SNextAction* next = node->pNext;
    if (!all && !death && node->nKind == ACTION_DEATH) {
      death = node;
      death->pNext = nullptr;
    } else {
      FreeTargetDataList(&node->pTargets);
      FreeNextAction(node);
    }
    node = next;
  }
  m_Queue.pHead = m_Queue.pTail = death;
}

bool CCharacter::SaveAction() { return SaveCurAction(m_CurAction, m_SavedAction, m_bActionSaved); }

bool CCharacter::RestoreAction() { return RestoreCurAction(m_CurAction, m_SavedAction, m_bActionSaved); }
