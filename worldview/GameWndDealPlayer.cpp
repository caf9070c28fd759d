// The local player's frame: advance its current action by one frame (moving
// the drawn position along a walk, holding an own walk one frame before its
// end until the server answers, putting it back on a refusal or after 20 s
// without an answer, ending attacks, deaths and loops), and, while it is free,
// let the pending input, the follow, the chase, the auto-mail, the auto-fight
// or an NPC route move it.
#include <cstdlib>
#include <cstring>

#include "engine/core/Direction.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/game/GlobalData.h"
#include "net/GameControl.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Clock.h"
#include "world/Action.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/AutoSendMail.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicCase.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "worldview/AutoPlayDriver.h"
#include "worldview/GameWnd.h"

namespace {

constexpr int kDealServerFlag = 2;
constexpr DWORD kFreezeState = 0x8, kLoopCastState = 0x1000, kPlayState = 0x1000000;
// Any one of these bits makes DealInitiativeAttack() answer true, which ends the frame's decisions
// before follow, chase, mail, fight or route get a turn.
constexpr DWORD kBusyStates = 0x8 | 0x1000 | 0x2000000;
constexpr DWORD kPetGuideOffFlag = 0x400;
constexpr int kDealFlagWord = 294;
constexpr DWORD kHeldButtonMs = 200;
constexpr int kMoveToKind2 = 20;
constexpr int kPickRange = 15;
constexpr WORD kRisingShow = 562;
constexpr int kRisingMagic = 1;
constexpr DWORD kIdleBaseMs = 8000, kIdleSpreadMs = 2000;
constexpr int kPetGuideType = 15, kPetGuideMap = 1, kPetGuideReach = 12;
constexpr int kPetTypeOffset = 72;  // the pet record's type word
const char kPathError[] = "error:mpf.CreatePath!";
const char kMailHome[] = "路飞飞";

// NPC names whose route targets carry a suffix.
struct SRouteAlias {
  const char* pszTarget;
  const char* pszNpc;
};
// ArriveNpcRoute() compares the route's target name with the first column and searches the map for
// the second, so a route to "彩菱1" finds the NPC "彩菱".
const SRouteAlias kRouteAliases[] = {{"彩菱1", "彩菱"}, {"秋兰1", "秋兰"}};

const tagRouteTableEntry kPetGuideTarget = {"kekeerduo", 2, 1, 574, 492, 0, "太极平原", "kekeerduo"};

bool IsTreasureName(const char* name) {
  return name && (std::strcmp(name, "赤金宝箱") == 0 || std::strcmp(name, "赤铜宝箱") == 0);
}

IAutoPlayDriver g_NoAutoPlay;
IAutoPlayDriver* g_pAutoPlay = &g_NoAutoPlay;

}  // namespace

IAutoPlayDriver& AutoPlay() { return *g_pAutoPlay; }
// Only the pointer is kept, so the driver must stay alive until another one is set. Null puts the
// default object back, which is why callers of AutoPlay() need no null check.
void SetAutoPlayDriver(IAutoPlayDriver* driver) { g_pAutoPlay = driver ? driver : &g_NoAutoPlay; }

// Callers return straight after this: the next step may already have replaced m_CurAction, and
// anything they read from it earlier is stale. Clearing m_nStepLength keeps the finished action's
// length from delaying a held button in AdvancePlayerAction().
void CGameWnd::EndPlayerAction() {
  m_nStepLength = 0;
  StandPlayer();
  PlayerDoNextStep();
}

// Runs in a fixed order: queued steps first, then decisions, then the end of the action, then its
// frame. Each branch that starts another action returns, so the new action is not advanced in the
// same frame.
void CGameWnd::DealPlayer() {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  SCurAction& a = me.m_CurAction;
  me.ClrTexFront();
  me.ClrTexBack();
  me.m_MagicShow.UpdateStateEffects(me.GetId(), me.GetSkillSwitchMask());
  AutoPlay().Tick();
  const bool still = a.nKind == 0 || a.nKind == ACTION_IDLE;
  // A player standing still has nothing to finish, so a source above 1 is served at once, without
  // waiting for the idle action's frames to run out.
  if (still && me.GetNextStepSource() > 1) {
    EndPlayerAction();
    return;
  }
  // The end of a step is asked once a frame: a walk onto gold picks it up once.
  int stepEnd = -1;
  const bool framesLeft = !still && a.nElapsed < a.nDuration;
  // The decisions and the pet guide's route wait while a step has frames
  // left and while the player is action-locked.
  if (!framesLeft && !me.IsActionLocked()) {
    DecidePlayerStep(stepEnd);
    if (!(me.InfoU32(kDealFlagWord) & kPetGuideOffFlag)) UpdatePetGuideRoute();
  }
  // Read again through the reference: a decision above may have installed a new action with frames
  // left, and a stepEnd of 1 that belonged to the old one must not end it. A stepEnd still at -1
  // means nobody has asked yet.
  if (a.nElapsed >= a.nDuration) {
    if (stepEnd < 0) stepEnd = DealStepEnd() ? 1 : 0;
    if (stepEnd == 1) {
      EndPlayerAction();
      return;
    }
  }
  m_nStepFrames++;
  // The picture index grows evenly over the duration: 8 pictures over 16 frames at nElapsed 5 give
  // 40 / 16 = 2. The product is taken in 64 bits so it can't overflow, and a zero duration gives
  // 0.
  a.nAux = a.nDuration > 0 ? static_cast<int>(static_cast<long long>(a.nElapsed) * a.nFrameCount / a.nDuration) : 0;
  if (AdvancePlayerAction()) return;
  // The idle timer: renewed to 8-10 s ahead while the player stands still.
  if (a.nKind == 0 && a.nSubKind == 0) {
    // Set only when it reads zero, so standing on does not push it forward every frame. The spread
    // comes from the clock: at 12345 ms the remainder is 345, so the timer is due 8345 ms later.
    if (me.GetIdleTimer() == 0) me.SetIdleTimer(m_dwFrameTime + m_dwFrameTime % kIdleSpreadMs + kIdleBaseMs);
  } else {
    me.SetIdleTimer(0);
  }
  a.nElapsed++;
  if (me.GetStateBits() & kFreezeState) {
    // Frozen: the animation stops, but a walk still finishes its move.
    const bool moving = (a.nKind == ACTION_WALK || a.nKind == ACTION_RUN) && a.nDuration - a.nElapsed > 0;
    // The test runs after the increment. A frozen walk of 10 frames therefore advances to 9 and
    // stays there, since the step to 10 leaves no frames and is taken back.
    if (!moving) a.nElapsed--;
  }
  if (a.nKind == 0 && me.GetPendingAction().nKind != 0) PlayerDoNextStep();
}

// Sets stepEnd to 1 or 0 only if the action's frames have run out; otherwise it stays at the
// caller's -1. An idle action with frames left can still reach the decisions below.
void CGameWnd::DecidePlayerStep(int& stepEnd) {
  CCharacter& me = *g_pCharacter;
  SCurAction& a = me.m_CurAction;
  const bool still = a.nKind == 0 || a.nKind == ACTION_IDLE;
  if (a.nElapsed >= a.nDuration) {
    stepEnd = DealStepEnd() ? 1 : 0;
    // A move or attack that is out of frames but not yet released by DealStepEnd() allows no new
    // decision.
    if (!stepEnd && !still) return;
  }
  if (DealInitiativeAttack()) return;
  IAutoPlayDriver& autoPlay = AutoPlay();
  const int kind = me.m_CurAction.nKind;
  // Left out while the auto-fight runs, because DealAutoFight() builds its own request and looks
  // for things to pick up itself.
  if (!autoPlay.IsFightRunning() && (kind == 0 || kind == ACTION_WALK || kind == ACTION_RUN || kind == ACTION_IDLE)) {
    tagFindPathParam request;
    // Positions are passed relative to the grid's corner: m_nX 105 with m_nGridX 100 becomes 5.
    // The player's cell fills both coordinate pairs.
    request.Set(g_pGameMap ? MapNumberOfName(g_pGameMap->GetMapName()) : 0, m_nGridX, m_nGridY, GRID_SIDE, GRID_SIDE,
                m_dwGrid, me.m_nX - m_nGridX, me.m_nY - m_nGridY, me.m_nX - m_nGridX, me.m_nY - m_nGridY);
    autoPlay.PickNearGoods(request);
    int px = 0, py = 0;
    autoPlay.FindPickTarget(request, 1, kPickRange, px, py);
  }
  // At most one of these acts in a frame, and the order is their priority: an active follow keeps
  // the chase, the mail, the fight and the NPC route waiting.
  if (m_Follow.bOn && m_Follow.bStarted && m_Follow.bFound && m_Follow.pTarget) {
    DealFollow(m_Follow.pTarget);
  } else if (m_Chase.bOn && m_Chase.bStarted && m_Chase.bFound && m_Chase.pTarget) {
    DealFollowAttack(m_Chase.pTarget);
  } else if (autoPlay.IsMailRunning()) {
    DealAutoSendMail(autoPlay.GetMailRouting());
  } else if (autoPlay.IsFightRunning()) {
    // DealRoute() answers false when the legs are done or no further step exists, and that is
    // taken as arrival.
    DealAutoFight();
  } else if (m_pNpcRoute && !DealRoute(m_pNpcRoute)) {
    ArriveNpcRoute();
  }
}

// Returns true when the action was ended or replaced; DealPlayer() must then stop, or it would
// count a frame on the new action. False lets the frame be counted as usual.
bool CGameWnd::AdvancePlayerAction() {
  CCharacter& me = *g_pCharacter;
  SCurAction& a = me.m_CurAction;
  const DWORD state = me.GetStateBits();
  const int total = a.nDuration;
  // Held one frame before the end while the answer is awaited.
  auto holdWhileWaiting = [&a, total](bool waiting) {
    // With a total of 10, nElapsed 9 is set back to 8 and DealPlayer() raises it to 9 again, so 10
    // is not reached while waiting. The total >= 2 test keeps a one-frame action from going to -1.
    if (waiting && total >= 2 && a.nElapsed == total - 1) a.nElapsed = total - 2;
  };
  switch (a.nKind) {
    case 0: {
      const bool held = IsLeftHeldHere() || IsRightHeldHere() || m_bAutoRun;
      // m_bAutoRun counts as a held button, but the 200 ms since the last press apply to it as
      // well. The previous step's length must also have passed.
      if (m_dwFrameTime - m_dwButtonDownTime >= kHeldButtonMs && held && DealStepEnd() &&
          m_nStepFrames >= m_nStepLength) {
        StandPlayer();
        PlayerDoNextStep();
        return true;
      }
      return false;
    }
    case ACTION_WALK:
    case ACTION_RUN: {
      const bool fromServer = (a.nFlags & kDealServerFlag) != 0;
      if (fromServer) {
        // A move ordered by the server overrides the player's own input, so the pending action is
        // dropped on every frame of it.
        me.ClearPendingAction();
        IMagicCase* mc = me.GetMagicCase();
        if (a.nSubKind == 7 && mc && !mc->Deal()) {
          EndPlayerAction();
          return true;
        }
      }
      // A walk from the server, or one with nInfo2[0] set, needs no answer and skips this check.
      // Runs go through it whatever their flags.
      if (!(a.nKind == ACTION_WALK && (a.nInfo2[0] || fromServer))) {
        const bool waiting = me.IsWaitingServer();
        if (!waiting && me.GetSentAction() != 1) {
          // Refused, or unanswered for 20 s: back on the start tile.
          me.MoveTo(a.nStartX, a.nStartY);
          // Tile and offset are restored before the action ends, so that the next step is planned
          // from the start tile and not from the refused position.
          me.SetPixelOffset(0, 0);
          EndPlayerAction();
          return true;
        }
        holdWhileWaiting(waiting);
      }
      MovePlayerAlong(a);
      return false;
    }
    case ACTION_ATTACK:
    case ACTION_WORK: {
      const bool waiting = me.IsWaitingServer();
      const bool accepted = me.GetSentAction() == 1;
      // Neither waiting nor accepted means the attack was refused: it ends as soon as
      // DealStepEnd() allows and applies no hits from here.
      if (!waiting && !accepted) {
        if (DealStepEnd()) {
          EndPlayerAction();
          return true;
        }
      } else if (a.nElapsed >= 2 * total / 3) {
        // Hits land in the last third and only once accepted: with a total of 12, from nElapsed 8
        // on. While the answer is outstanding the action is held instead, so the hits are not lost
        // by ending early.
        if (accepted) ApplyTargetHits(&a.pTargets);
        holdWhileWaiting(waiting);
      }
      if (a.nKind == ACTION_WORK) {
        IMagicCase* mc = me.GetMagicCase();
        // Deal() is called on every frame of the cast and its false ends the cast. A slow action
        // has a second way out: accepted, no longer waiting, and the loop state gone.
        const bool caseOver = mc && !mc->Deal();
        const bool slowDone = !caseOver && IsSlowAction(a.nInfo2[0]) && !me.IsWaitingServer() && accepted &&
                              !(state & kLoopCastState) && DealStepEnd();
        if (caseOver || slowDone) {
          EndPlayerAction();
          return true;
        }
      }
      return false;
    }
    case ACTION_DEATH: {
      // Held without condition, so a death does not run out of frames by itself; it ends below,
      // once IsDead() is false.
      holdWhileWaiting(true);
      // The dead flag is dropped only for the rising variant and only after the STATE_DEAD bit has
      // cleared. The test below then sees a living player and ends the action in this same frame.
      if (a.nInfo2[0] == kRisingMagic && !(state & STATE_DEAD) && me.IsDead()) me.SetDead(0);
      if (!me.IsDead()) {
        me.m_MagicShow.MarkShow(kRisingShow, me.GetId(), 0, SHOW_ENDED);
        EndPlayerAction();
        return true;
      }
      return false;
    }
    case 8:
      // This action lasts as long as its state bit and stops on the first frame without it,
      // whatever frames remain.
      if (!(state & kPlayState)) {
        EndPlayerAction();
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Tile and pixel offset come from the same interpolated point and must be set together; updating
// one alone would draw the player away from its path.
void CGameWnd::MovePlayerAlong(const SCurAction& a) {
  const SStepPoint p = InterpolateStep(a.nStartX, a.nStartY, a.nPixelX, a.nPixelY, a.nElapsed, a.nDuration);
  g_pCharacter->MoveTo(p.nTileX, p.nTileY);
  g_pCharacter->SetPixelOffset(p.nOffsetX, p.nOffsetY);
}

// ---- free to act? -----------------------------------------------------------------------

bool CGameWnd::DealInitiativeAttack() {
  CCharacter& me = *g_pCharacter;
  // True means the frame is used up, either because the player is busy or because a queued step
  // was started. Unlike the check in DealPlayer(), this one also serves moves and attacks that
  // have just ended.
  if (me.GetStateBits() & kBusyStates) return true;
  if (me.GetNextStepSource() >= 2) {
    PlayerDoNextStep();
    return true;
  }
  return false;
}

// ---- routes, follow and chase -------------------------------------------------------------

int CGameWnd::StepByMapPath(int x, int y, int gx, int gy, bool adjacentOnly) {
  // Returns -1 without a map or path, 0 when the next tile is blocked, and 1 when a step or an
  // attack was started.
  if (!g_pGameMap || !m_MapPathFinder.FindPathOnMap(g_pGameMap, x, y, gx, gy, nullptr)) return -1;
  const std::vector<PathPoint_t>& steps = m_MapPathFinder.GetSteps();
  if (steps.size() < 2) return -1;
  const PathPoint_t p = steps[1];
  int ox = 0, oy = 0;
  // With adjacentOnly the next point must be one tile away along a single axis: an offset of (1,
  // 0) passes, (1, 1) sums to 2 and does not.
  const bool near = !adjacentOnly || std::abs(p.x - x) + std::abs(p.y - y) == 1;
  // GoTileXY() can report a different tile from the one asked for; only an exact match counts as
  // free.
  if (near && GoTileXY(p.x, p.y, ox, oy, 1) && ox == p.x && oy == p.y) {
    SelfGoTileXYImmediate(x, y, p.x, p.y, 1);
    return 1;
  }
  if (!g_pGlobalData) return 0;
  for (CSimpleCharacter* c = g_pGlobalData->m_MapArray.Bucket(p.x, p.y).pCharacters; c; c = c->m_pNext) {
    if (c->m_nX != p.x || c->m_nY != p.y || c->GetKind() != KIND_MONSTER || c->IsDead()) continue;
    // Treasure chests are of the monster kind too, but one standing in the way is not attacked.
    if (IsTreasureName(c->GetInfoText(0))) continue;
    SelfAttackTileXY(c->GetId(), p.x, p.y);
    return 1;
  }
  return 0;
}

// True means the route goes on, even if nothing moved this frame, so it is tried again on the
// next. False means it is finished or has no next step. The attempts below run from the cheapest
// to the full map search.
bool CGameWnd::DealRoute(CAutoMapRouting* route) {
  if (!route || !g_pCharacter || !g_pGameMap) return false;
  CCharacter& me = *g_pCharacter;
  IAutoPlayDriver& autoPlay = AutoPlay();
  const int x = me.m_nX, y = me.m_nY;
  const int r = autoPlay.AdvanceLegs(route, MapNumberOfName(g_pGameMap->GetMapName()), x, y);
  if (r > 0) return false;
  int nx = -1, ny = -1;
  if (!autoPlay.GetNextStep(route, nx, ny) || nx == -1 || ny == -1 || (nx == x && ny == y)) return false;
  const int dx = std::abs(nx - x), dy = std::abs(ny - y);
  int mode = 1;
  if (CanRunFast() && (dx > 3 || dy > 3)) {
    mode = 3;
  } else if (CanRun() && (dx > 2 || dy > 2)) {
    mode = 2;
  }
  int ox = 0, oy = 0;
  if (dx + dy < 3 && r == -2 && GoTileXY(nx, ny, ox, oy, mode)) {
    SelfGoTileXYImmediate(x, y, ox, oy, mode);
    return true;
  }
  SNextAction record = NextActionAt(kMoveToKind2, nx, ny);
  if (PlayerMove(&record, x, y, GetMoveMode(), true)) return true;
  // A step that can't be reached directly but lies within 9 tiles on both axes is discarded, and
  // the next frame aims at the one after it.
  if (dx <= 9 && dy <= 9 && autoPlay.PopNextStep(route)) return true;
  if (StepByMapPath(x, y, nx, ny, false) < 0) DebugPrint(kPathError);
  return true;
}

// Returns 0 when already beside the goal, 1 when a step or an attack was started, and 2 when no
// way was found.
int CGameWnd::DealFollowTileXY(int gx, int gy) {
  CCharacter& me = *g_pCharacter;
  const int x = me.m_nX, y = me.m_nY;
  // Diagonals and the goal tile itself count as beside: from (10, 10) a goal at (11, 11) gives 0.
  if (std::abs(gx - x) < 2 && std::abs(gy - y) < 2) return 0;
  SNextAction record = NextActionAt(kMoveToKind2, gx, gy);
  if (PlayerMove(&record, x, y, GetMoveMode(), true)) return 1;
  // Here a blocked path (0) counts as failure just like a missing one, whereas DealRoute() reports
  // only the missing one.
  if (StepByMapPath(x, y, gx, gy, true) > 0) return 1;
  DebugPrint(kPathError);
  return 2;
}

int CGameWnd::DealFollow(CSimpleCharacter* c) {
  if (!c) return 0;
  // Uses the position in the character's record rather than m_nX and m_nY, which move along
  // gradually while its walk is drawn.
  return DealFollowTileXY(c->RecordU16(CHAR_SERVER_X), c->RecordU16(CHAR_SERVER_X + 2));
}

// Returns 1 only in the frame an attack starts. If target, player or map no longer qualifies, the
// whole chase record is cleared so that no stale pointer is followed.
int CGameWnd::DealFollowAttack(CSimpleCharacter* c) {
  CCharacter& me = *g_pCharacter;
  if (c && !c->IsDead() && !me.IsDead() && CPKMgr::IsPKMapType(me.GetMapPKType())) {
    // Anything but 0 means the frame went into moving closer or no way was found; the attack waits
    // until the player stands beside the target.
    if (DealFollow(c) != 0) return 0;
    const int x = me.m_nX, y = me.m_nY;
    SNextAction record = NextActionAt(ACTION_ATTACK, c->m_nX, c->m_nY);
    record.nSubKind = me.GetProfession() == 0 ? platform::Random() % 3 : 0;
    SCurAction& a = me.m_CurAction;
    SetupAction(&a, me.GetPattern(), me.GetLooks2(), &record, KIND_PLAYER, 1, me.InfoByte(12));
    a.nFlags = record.nFlags;
    a.nSubKind = record.nSubKind;
    a.nInfo[0] = static_cast<int>(m_Chase.dwTarget);
    a.nStartX = x;
    a.nStartY = y;
    // The distance is stored in pixels, 64 across and 32 down per tile: a target one column right
    // and one row up gives 64 and -32.
    a.nPixelX = (c->m_nX - x) * 64;
    a.nPixelY = (c->m_nY - y) * 32;
    m_nStepLength = a.nDuration;
    const int dir = GetDir8(c->m_nX, c->m_nY, x, y) & 7;
    me.SetDir(static_cast<BYTE>(dir));
    a.nInfo[1] = dir;
    if (g_pGameControl) {
      g_pGameControl->SEND_Player_Attack(static_cast<BYTE>(dir), static_cast<BYTE>(record.nSubKind),
                                         static_cast<int32_t>(m_Chase.dwTarget), 0);
    }
    return 1;
  }
  m_Chase.bOn = m_Chase.bStarted = m_Chase.bFound = 0;
  m_Chase.dwTarget = 0;
  m_Chase.szName[0] = '\0';
  m_Chase.pTarget = nullptr;
  return 0;
}

// ---- auto-mail and auto-fight ---------------------------------------------------------------

int CGameWnd::DealAutoSendMail(CAutoMapRouting* route) {
  IAutoPlayDriver& autoPlay = AutoPlay();
  if (!route || autoPlay.IsDelaying(route) || !g_pCharacter || !g_pGameMap) return 0;
  CCharacter& me = *g_pCharacter;
  CAutoSendMail& status = g_AutoSendMail;
  const char* mail = autoPlay.CarriedMail();
  // Without postage no new mail is fetched, but one already carried is still delivered.
  if (!autoPlay.HasPostage()) {
    status.m_bHasCertificate = 0;
    if (!mail) {
      if (autoPlay.MailHasTargetEntry()) autoPlay.ClearRoute(route);
      return 0;
    }
  } else {
    status.m_bHasCertificate = 1;
    if (!mail && me.m_SelfHelper.IsPackFull()) {
      status.m_bPackFull = 1;
      return 0;
    }
    status.m_bPackFull = 0;
  }
  // The used-up day stops only the fetching of another mail; one in hand goes on to its receiver.
  if (status.m_bDayUsedUp && !mail) return 0;
  // The route is chosen anew unless the carried mail is already on its way. With a mail the goal
  // is its NPC, without one it is kMailHome.
  if (!(mail && autoPlay.IsMailNpcName(mail) && autoPlay.IsMailSending())) {
    const char* name = mail ? autoPlay.FindMailNpc(mail) : kMailHome;
    if (!name || !autoPlay.MailRouteToTarget(name, MapNumberOfName(g_pGameMap->GetMapName()), me.m_nX, me.m_nY)) {
      return 0;
    }
  }
  autoPlay.CheckEquipDura(1);
  autoPlay.CombineGoods(1);
  // Auto-run would count as a held button in AdvancePlayerAction() and compete with the route.
  m_bAutoRun = 0;
  return DealRoute(route) ? 1 : 0;
}

int CGameWnd::DealAutoFight() {
  CCharacter& me = *g_pCharacter;
  IAutoPlayDriver& autoPlay = AutoPlay();
  tagFindPathParam request;
  request.Set(g_pGameMap ? MapNumberOfName(g_pGameMap->GetMapName()) : 0, m_nGridX, m_nGridY, GRID_SIDE, GRID_SIDE,
              m_dwGrid, me.m_nX - m_nGridX, me.m_nY - m_nGridY, me.m_nX - m_nGridX, me.m_nY - m_nGridY);
  // The driver chooses what to do and this method carries it out. Codes without a case are handed
  // back unchanged, and 4 is reported as 1.
  const int r = autoPlay.FightStep(request);
  switch (r) {
    case 1:
      m_nStepLength = 0;
      PlayerDoNextStep();
      return 1;
    case 2: {
      int tx = 0, ty = 0;
      if (autoPlay.UpdateTargetPos(tx, ty)) {
        const int f = DealFollowTileXY(tx, ty);
        // Both results give the target up: 2 because no way leads there, 0 because the player is
        // already beside it and walking can't help.
        if (f == 0 || f == 2) {
          autoPlay.SetFailedTarget();
          DebugPrint("DealFollow(autoFight)!!");
        }
      }
      return 2;
    }
    case 3: {
      int gx = 0, gy = 0;
      // Goods within range come first; only when none is found, or no step towards it starts, does
      // the patrol or the wandering take over.
      if (autoPlay.FindPickTarget(request, 2, kPickRange, gx, gy) && DealFollowTileXY(gx, gy) == 1) return 3;
      if (autoPlay.IsPatrolRouting()) {
        DealRoute(autoPlay.GetPatrol());
      } else {
        autoPlay.Wander();
      }
      return 3;
    }
    case 4:
      return 1;
    default:
      return r;
  }
}

// ---- NPC routes and the pet guide ------------------------------------------------------------

void CGameWnd::ArriveNpcRoute() {
  CAutoMapRouting* route = m_pNpcRoute;
  const tagRouteTarget& target = route->GetTarget();
  if (target.nMapNo && target.nX && target.nY && g_pGlobalData) {
    // One byte longer than the field and zero-filled, so the copy is terminated even if the name
    // fills the field completely.
    char name[sizeof target.szName + 1] = {};
    std::memcpy(name, target.szName, sizeof target.szName);
    const char* npc = name;
    for (const SRouteAlias& alias : kRouteAliases) {
      if (std::strcmp(name, alias.pszTarget) == 0) npc = alias.pszNpc;
    }
    CSimpleCharacter* c = g_pGlobalData->m_MapArray.FindCharacterByName(npc, KIND_NPC);
    if (c && g_pGameControl) g_pGameControl->SEND_Exchange_Goin(static_cast<int32_t>(c->GetId()));
  }
  // Called whether or not the NPC was found, and before the pointer is cleared. Clearing it keeps
  // the arrival from being repeated on the next frame.
  AutoPlay().OnArrived(route);
  m_pNpcRoute = nullptr;
}

void CGameWnd::UpdatePetGuideRoute() {
  CCharacter& me = *g_pCharacter;
  CAutoMapRouting* route = CAutoFight::GetRouting();
  if (!route || !g_pGameMap || MapNumberOfName(g_pGameMap->GetMapName()) != kPetGuideMap) return;
  const tagGood* pet = me.m_SelfHelper.FindCurPet();
  if (!pet || pet->GetWord(kPetTypeOffset) != kPetGuideType) return;
  IAutoPlayDriver& autoPlay = AutoPlay();
  const int x = me.m_nX, y = me.m_nY;
  // A usable route is only kept up here. One without a path, inactive or already near its target
  // falls through and is built again.
  if (autoPlay.HasPath(route) && route->IsActive() && !route->IsNearTarget(kPetGuideMap, x, y)) {
    const int r = autoPlay.AdvanceLegs(route, kPetGuideMap, x, y);
    int nx = -1, ny = -1;
    if (r > 0 || !autoPlay.GetNextStep(route, nx, ny) || (nx == x && ny == y)) return;
    // The next step is dropped once the jump point is at least as near: a step 6 tiles away and a
    // jump point 5 away pops it.
    if (std::abs(nx - x) < kPetGuideReach && std::abs(ny - y) < kPetGuideReach) {
      int jx = 0, jy = 0;
      if (autoPlay.GetNextJumpPoint(route, jx, jy) &&
          std::abs(nx - x) + std::abs(ny - y) >= std::abs(jx - x) + std::abs(jy - y)) {
        autoPlay.PopNextStep(route);
      }
      return;
    }
    // The next step is 12 or more tiles off on some axis, so the player has left the route; it is
    // rebuilt from scratch below.
    route->SetActive(0);
  }
  route->SetTargetTable(&kPetGuideTarget, 1);
  route->m_nMode = 6;
  route->SetActive(1);
  route->RouteTo(kPetGuideTarget.szName);
}
