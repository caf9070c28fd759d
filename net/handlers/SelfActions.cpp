// The server's answers to the player's own walk, run, attack and magic
// requests: 416 accepts (the cast's show and its hits), 418 refuses or
// corrects the player's position. Both end the wait for the answer.
#include <cstdlib>

#include "engine/game/GameData.h"
#include "net/GameControl.h"
#include "net/handlers/ActionCodes.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "world/AutoMapRouting.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicCase.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr DWORD kWaitingShow = SHOW_OWN_CAST;  // a cast's show waiting for the server's answer
constexpr DWORD kNoHitsFlag = 0x80;            // flag byte bit: magic 9 applies no hits
constexpr int kNearWalk = 10;                  // a correction closer than this is walked
constexpr int kFlagMarked = 1 << 28, kFlagWaiting = 1 << 29;

// The show of kind K the player's cast started that waits for this answer,
// unmarked; none when there is none.
magic_show_t* TakeWaitingShow(CCharacter& me, int kind) {
  if (kind == 0) return nullptr;
  const DWORD self = me.GetId();
  magic_show_t* show = me.m_MagicShow.FindShowByMask(static_cast<WORD>(kind), self, kWaitingShow, nullptr);
  if (show) me.m_MagicShow.ClearShowFlag(show, kWaitingShow);
  return show;
}

void TellMagicCase(CCharacter& me, int kind, const SMsg& msg, DWORD magicId) {
  if (IMagicCase* magicCase = me.GetMagicCase()) magicCase->OnActionResult(kind, msg.head.param2, msg.head.param3, magicId);
}

void SetShowTarget(magic_show_t* show, DWORD target) {
  if (show && show->pRecord) show->pRecord->dwTarget = target;
}

// Kinds 12-14 bring a companion show timed by the magic id: its high word in
// seconds (+800 ms) for the first part, its low word for the second.
void StartCompanion(CCharacter& me, int kind, DWORD magicId, DWORD target) {
  const DWORD self = me.GetId();
  magic_show_t* show = me.m_MagicShow.CreateMagic(kind == 14 ? 514 : 516, 0, self, target);
  if (!show) return;
  const int first = static_cast<int>(magicId >> 16) * 1000 + 800;
  const int second = static_cast<int>(magicId & 0xFFFF) * 1000 + 1000;
  show->nParamD = first;
  show->nArrived = second;
  show->wImageCount = 56;
  show->fSpeedX = static_cast<float>(first * 0.025 * (SpeedFactor() == 2 ? 2 : 1));
  SetShowTarget(show, target);
}

}  // namespace

void CGameControl::MSG_Self_Action_Result(const SMsg& msg) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  me.SetWaitingServer(0);
  me.SetSentAction(1);
  me.m_MagicShow.SetActionTime(0);
  const int stage = msg.head.param1 & 0xFF;
  int kind = msg.head.param1 >> 8;
  ByteReader body = msg.Body();
  const DWORD target = body.U32();
  const DWORD magicId = body.U32();
  if (msg.nLength >= MsgHeader::kSize + 8) kind = RemapActionCode(kind, magicId);
  STargetData* hits = nullptr;
  struct SFree {
    STargetData*& list;
    ~SFree() { FreeTargetDataList(&list); }
  } freeHits{hits};
  if (msg.nLength > MsgHeader::kSize + 8) {
    const int rest = body.Remaining();
    BuildTargetList(&hits, body.Span(rest), rest, me.GetId(), kind);
  }
  magic_show_t* waiting = nullptr;
  if (stage == 1) {
    me.m_dwCurTarget = target;
    if (me.m_CurAction.nKind != ACTION_STRUCK) SetActionTargets(&me.m_CurAction, &hits);
    TellMagicCase(me, kind, msg, magicId);
    waiting = TakeWaitingShow(me, kind);
    SetShowTarget(waiting, target);
  } else if (stage == 2) {
    me.m_MagicShow.MarkCurMagic(static_cast<DWORD>(kind), SELECT_CONFIRMED);
    if (kind == 100 || (kind == 9 && (me.m_dwFlags1 & kNoHitsFlag))) return;
    if (me.m_CurAction.nKind != 0) {
      SetActionTargets(&me.m_CurAction, &hits);
    } else {
      for (SNextAction* next = me.m_Queue.pHead; next; next = next->pNext) {
        if (next->nKind != ACTION_ATTACK && next->nKind != ACTION_WORK) continue;
        SetNextActionTargets(next, &hits);
        break;
      }
    }
    TellMagicCase(me, kind, msg, magicId);
    waiting = TakeWaitingShow(me, kind);
    if (waiting && waiting->pRecord) {
      if (kind == 8) waiting->pRecord->wValues[0] = static_cast<WORD>(magicId & 0xFFFF);
      if (kind == 11) waiting->pRecord->dwKind |= SHOW_ENDED;
    }
    if (kind >= 12 && kind <= 14) StartCompanion(me, kind, magicId, target);
    SetShowTarget(waiting, target);
  }
  // What no action took is shown now, or with the show that waited for it.
  if (waiting) {
    me.m_MagicShow.AttachHits(waiting, hits);
    hits = nullptr;
  }
  ApplyTargetHits(&hits);
}

void CGameControl::MSG_Char_NextAction(const SMsg& msg) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  me.m_MagicShow.SetActionTime(0);
  me.SetWaitingServer(0);
  me.SetSentAction(0);
  const int operation = msg.head.param1 & 0xFF;
  const int value = msg.head.param1 >> 8;
  const int x = msg.head.param2, y = msg.head.param3;
  SNextAction& pending = me.m_PendingAction;
  auto dropPending = [&me, &pending, value] {
    if (pending.nKind != 0 && pending.nValue == value) me.ClearPendingAction();
  };
  switch (operation) {
    case 1:
      dropPending();
      break;
    case 2:
      for (SNextAction* next = me.m_Queue.pHead; next; next = next->pNext) {
        if (next->nFlags & kFlagWaiting) next->nFlags |= kFlagMarked;
      }
      if (pending.nFlags & kFlagWaiting) pending.nFlags |= kFlagMarked;
      dropPending();
      break;
    case 3:
    case 4: {
      const bool dead = me.FlushActions(operation - 1 != 0);
      if (x == me.m_nX && y == me.m_nY) {
        me.m_nPixelX = me.m_nPixelY = 0;
        SetupAction(&me.m_CurAction, 0, 0, nullptr, KIND_PLAYER, 1, 0);
        me.m_nMoveCount[0] = me.m_nMoveCount[1] = 0;
      } else if (!dead && abs(x - me.m_nX) < kNearWalk && abs(y - me.m_nY) < kNearWalk) {
        SNextAction walk = ServerWalk(x, y);
        me.PushSNextAction(&walk, false);
      } else if (g_pGameMap && !g_pGameMap->IsBlocked(x, y)) {
        me.MoveTo(x, y);
        me.m_nPixelX = me.m_nPixelY = 0;
      }
      break;
    }
    default:
      break;
  }
  g_RoutingRegistry.ReportPos(g_pGameData ? g_pGameData->GetCurMapNo() : 0, me.m_nX, me.m_nY);
}

namespace {

const CGameControl::SMsgHandler kSelfActionRows[] = {
    MSG_HANDLER(416, MSG_Self_Action_Result, MsgHeader::kSize),
    MSG_HANDLER(418, MSG_Char_NextAction, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kSelfActionMsgs = {kSelfActionRows, sizeof kSelfActionRows / sizeof kSelfActionRows[0]};
