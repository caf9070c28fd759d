// The local player's own movement: walking or running, one step towards a
// goal through the window search (or straight on when it finds nothing),
// immediate steps, the end of a step; and the mouse's tile and direction, the
// target near the mouse and the occupancy marks that movement and casting use.
//
// The player's input records name their words by use: the style is the
// record's sub-kind, the target its source id, the direction the word after
// the tile (the magic-id word), the item its value and the magic its variant.
#include <cstdlib>
#include <cstring>

#include "engine/core/Direction.h"
#include "engine/core/Input.h"
#include "engine/game/GlobalData.h"
#include "model/house/HouseData.h"
#include "net/GameControl.h"
#include "world/Action.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "worldview/GameWnd.h"

namespace {

// The player's attribute words that decide running.
enum : int {
  kRunLimitWord = 182,  // not above the next one
  kRunLimitMax = 184,
  kRunLevelWord = 198,  // above 8
  kRunFlags = 294,      // 32 bits
  kRunOptionByte = 364,
};
constexpr DWORD kNoRunState = 0x4;
constexpr DWORD kNoRunFlag = 0x100000, kFastRunFlag = 0x1000, kFastRunFlag2 = 0x10000;
constexpr BYTE kFastRunOption = 0x4;
constexpr int kStepPauseFrames = 5;  // 200 ms at 25 frames a second
constexpr DWORD kLoopState = 0x1000, kSpinState = 0x80000;
constexpr int kMoveToKind = 20;
const char kGoldName[] = "金币";

// The nine saved marks of MarkPlayersAroundGoal, shared by the program.
DWORD g_SavedGoalMarks[9];

bool IsEmptyAction(const SNextAction& a) { return a.nKind == 0; }

}  // namespace

// ---- walking or running ----------------------------------------------------------------

namespace {

// The tests both modes share: false for both when they fail.
bool MayMoveFast(const CCharacter& me) {
  if (me.InfoU16(kRunLimitWord) > me.InfoU16(kRunLimitMax)) return false;
  if (me.InfoU16(kRunLevelWord) <= 8) return false;
  return !me.HasState(kNoRunState);
}

}  // namespace

bool CGameWnd::CanRun() const {
  if (!g_pCharacter || !MayMoveFast(*g_pCharacter)) return false;
  return !(g_pCharacter->InfoU32(kRunFlags) & kNoRunFlag);
}

bool CGameWnd::CanRunFast() const {
  if (!g_pCharacter || !MayMoveFast(*g_pCharacter)) return false;
  const DWORD flags = g_pCharacter->InfoU32(kRunFlags);
  if (flags & kNoRunFlag) return false;
  if ((flags & kFastRunFlag) && (g_pCharacter->InfoByte(kRunOptionByte) & kFastRunOption)) return true;
  return (flags & kFastRunFlag2) != 0;
}

// The mode is also the reach of a step in tiles, since GoTileXY gets it as the number of tiles to
// test. The fast run is asked first because whoever passes CanRunFast passes CanRun too.
int CGameWnd::GetMoveMode() const { return CanRunFast() ? 3 : CanRun() ? 2 : 1; }

// ---- one step ----------------------------------------------------------------------------

bool CGameWnd::PlayerMove(SNextAction* record, int x, int y, int mode, bool stopShort) {
  m_nStepLength = 0;
  if (!record || !g_pCharacter || !g_pGameMap) return false;
  CCharacter& me = *g_pCharacter;
  if (me.m_dwMoveLock) return false;
  const int gx = record->nX, gy = record->nY;
  const bool outside = gx < m_nGridX || gy < m_nGridY || gx >= m_nGridX + GRID_SIDE || gy >= m_nGridY + GRID_SIDE;
  const bool houseRefuses =
      CHouseScene::IsInHouse() && (CHouseScene::IsCellBlocked(gx, gy) || !CHouseScene::IsOnFloor(gx, gy));
  // Already there, or a goal that the search window or the house floor rules out: the player
  // stands and the last own action is wiped. Without the wipe DealStepEnd would go on queuing the
  // same move-to.
  if ((gx == x && gy == y) || outside || houseRefuses) {
    SetupAction(&me.m_CurAction, me.GetPattern(), me.GetLooks2(), nullptr, KIND_PLAYER, 0, 0);
    InitNextAction(&me.m_LastOwnAction);
    return false;
  }
  m_PathFinder.SetMode(mode);
  tagFindPathParam request;
  request.Set(MapNumberOfName(g_pGameMap->GetMapName()), m_nGridX, m_nGridY, GRID_SIDE, GRID_SIDE, m_dwGrid,
              x - m_nGridX, y - m_nGridY, gx - m_nGridX, gy - m_nGridY);
  PathPoint_t next = {0, 0};
  bool found = false;
  // The first search sees the tiles round the goal that players stand on as blocked. The marks
  // must come off again before anything else reads m_dwGrid, and if that search fails the next one
  // runs on the plain grid.
  if (stopShort) {
    MarkPlayersAroundGoal(gx, gy, true);
    found = m_PathFinder.NextMove(&request, &next, true, false, nullptr);
    MarkPlayersAroundGoal(gx, gy, false);
  }
  if (!found) found = m_PathFinder.NextMove(&request, &next, stopShort, false, nullptr);
  int nx = next.x + m_nGridX, ny = next.y + m_nGridY;
  if (!found) found = GoTileXY(gx, gy, nx, ny, mode);
  if (!found) {
    // No step: face the goal, and wait a moment before trying again.
    InitNextAction(&me.m_LastOwnAction);
    // TakeNextStep does nothing until m_nStepFrames reaches this length, so a blocked player
    // retries at intervals.
    m_nStepLength = kStepPauseFrames * SpeedFactor();
    const int dir = GetDir8(gx, gy, x, y);
    if (dir != me.GetDir()) {
      me.SetDir(static_cast<BYTE>(dir));
      if (g_pGameControl) g_pGameControl->SEND_Player_Turn(dir);
    }
    return false;
  }
  // The distance really covered picks the kind, not the mode: in mode 3 a next tile one away is
  // still sent as a walk. The kind must be set before StartStep, which builds the current action
  // from this record.
  if (std::abs(nx - x) <= 1 && std::abs(ny - y) <= 1) {
    record->nKind = ACTION_WALK;
    if (g_pGameControl) g_pGameControl->SEND_Player_Walk(nx, ny);
  } else {
    record->nKind = ACTION_RUN;
    if (g_pGameControl) g_pGameControl->SEND_Player_Run(nx, ny);
  }
  StartStep(*record, x, y, nx, ny);
  return true;
}

// Both callers check g_pCharacter first, as this uses it unchecked. The tile in m_nX and m_nY is
// not changed here; the action keeps the start tile and the way to go in pixels, a tile being 64
// by 32. From (10, 10) to (12, 9) that is 128 and -32.
void CGameWnd::StartStep(const SNextAction& record, int x, int y, int nx, int ny) {
  CCharacter& me = *g_pCharacter;
  SCurAction& a = me.m_CurAction;
  SetupAction(&a, me.GetPattern(), me.GetLooks2(), &record, KIND_PLAYER, 1, 0);
  a.nFlags = record.nFlags;
  a.nInfo[0] = static_cast<int>(record.dwSourceId);
  a.nStartX = x;
  a.nStartY = y;
  a.nPixelX = (nx - x) * 64;
  a.nPixelY = (ny - y) * 32;
  const int dir = GetDir8(nx, ny, x, y);
  me.SetDir(static_cast<BYTE>(dir));
  me.m_nPixelX = me.m_nPixelY = 0;
  a.nInfo[1] = dir;
  m_nStepLength = a.nDuration;
}

// Tests n tiles in a straight line and fails at the first blocked one, so a run cannot jump an
// obstacle. After a failure the out values may hold the blocked tile, so callers must not use
// them.
bool CGameWnd::GoTileXY(int goalX, int goalY, int& outX, int& outY, int n) {
  if (!g_pCharacter || n <= 0) return false;
  const int x = g_pCharacter->m_nX, y = g_pCharacter->m_nY;
  // A zero in either goal coordinate means no goal, and the mouse's direction is used. GetMouseDir
  // gives 8 with the mouse on the centre point, which the range test below turns into a failure.
  const int dir = goalX && goalY ? GetDir8(goalX, goalY, x, y) : GetMouseDir(m_nMouseX, m_nMouseY);
  if (dir < 0 || dir > 7) return false;
  int dx = 0, dy = 0;
  GetDirStep(dir, dx, dy);
  for (int i = 1; i <= n; i++) {
    outX = x + i * dx;
    outY = y + i * dy;
    if (IsGridBlocked(outX - m_nGridX, outY - m_nGridY)) return false;
  }
  return true;
}

void CGameWnd::SelfGoTileXYImmediate(int x, int y, int goalX, int goalY, int mode) {
  if (!g_pCharacter) return;
  SNextAction record = NextActionAt(mode == 1 ? ACTION_WALK : ACTION_RUN, goalX, goalY);
  if (g_pGameControl) {
    if (mode == 1) {
      g_pGameControl->SEND_Player_Walk(goalX, goalY);
    } else {
      g_pGameControl->SEND_Player_Run(goalX, goalY);
    }
  }
  StartStep(record, x, y, goalX, goalY);
}

// ---- the end of a step -------------------------------------------------------------------

bool CGameWnd::DealStepEnd() {
  if (!g_pCharacter) return true;
  CCharacter& me = *g_pCharacter;
  SCurAction& a = me.m_CurAction;
  const DWORD state = me.GetStateBits();
  if (state & kLoopState) {
    // A false result goes with an action that has more to play. While this state lasts the action
    // jumps back to a third of its length: of 30, the last 20 repeat.
    a.nElapsed = a.nDuration / 3;
    return false;
  }
  me.ClrMagicCase();
  if (state & kSpinState) {
    a.nDuration = 16 * a.nFrameCount;
    a.nElapsed = a.nDuration / 2;
    return false;
  }
  bool result = true;
  if (a.nKind == ACTION_STRUCK) {
    // The reference a is the current action itself, so its kind is read again after RestoreAction.
    // A restored action that is not empty hands its own progress and length to the step counters
    // and plays on.
    if (me.RestoreAction() && a.nKind != 0) {
      m_nStepFrames = a.nElapsed;
      m_nStepLength = a.nDuration;
      result = false;
    }
  } else if (a.nKind == ACTION_WALK && (a.nFlags & 2) && a.pTargets) {
    if (a.nSubKind == 3 || a.nSubKind == 4) ApplyTargetHits(&a.pTargets);
  } else if (a.nKind == ACTION_WALK && g_pGlobalData && g_pGameControl) {
    for (tagMapGood* g = g_pGlobalData->m_MapArray.Bucket(m_nCentreX, m_nCentreY).pGoods; g; g = g->pNext) {
      if (g->nX == m_nCentreX && g->nY == m_nCentreY && std::strcmp(g->szName, kGoldName) == 0) {
        g_pGameControl->SEND_Object_Pickup(m_nCentreX, m_nCentreY);
        break;
      }
    }
  }
  const bool left = IsLeftHeldHere();
  const bool shift = g_pInput && g_pInput->IsShiftDown();
  const bool right = IsRightHeldHere();
  if ((left && !shift) || right || m_bAutoRun) {
    if (!left || shift) {
      if (CHouseScene::IsInHouse() && CHouseScene::IsHoldingDoodad()) return true;
    }
    const bool walk = left && !shift;
    if (IsEmptyAction(me.GetPendingAction())) {
      int gx = 0, gy = 0;
      // With goal (0, 0) this looks along the mouse's direction. If a tile on that line is
      // blocked, the tile under the mouse becomes the goal instead and PlayerMove can search a way
      // round.
      if (!GoTileXY(0, 0, gx, gy, walk ? 1 : (CanRunFast() ? 3 : 2))) GetMouseTile(gx, gy);
      me.SetPendingAction(NextActionAt(walk ? ACTION_WALK : ACTION_RUN, gx, gy));
    }
    return result;
  }
  const SNextAction& last = me.m_LastOwnAction;
  // Attacks repeat themselves: a living target is queued again unless the automatic fight is
  // running, and an id with no living owner is queued again if it names a good in the map index,
  // which AttackStep can pick up.
  if (last.nKind == ACTION_ATTACK && last.dwSourceId && IsEmptyAction(me.GetPendingAction()) && g_pGlobalData) {
    CMapArray& index = g_pGlobalData->m_MapArray;
    const CSimpleCharacter* target = index.FindCharacter(last.dwSourceId);
    const bool living = target && !target->IsDead();
    if ((living && !CAutoFight::IsRunning()) || (!living && index.FindGood(last.dwSourceId))) {
      me.SetPendingAction(last);
    }
  } else if (last.nKind == kMoveToKind) {
    // A move-to goes on step by step by being queued again until PlayerMove wipes it; a newer
    // request cancels it here.
    if (IsEmptyAction(me.GetPendingAction())) {
      me.SetPendingAction(last);
    } else {
      InitNextAction(&me.m_LastOwnAction);
    }
  }
  return result;
}

// ---- the mouse -----------------------------------------------------------------------------

void CGameWnd::GetMouseTile(int& x, int& y) const {
  const int px = g_pCharacter ? g_pCharacter->m_nPixelX : 0, py = g_pCharacter ? g_pCharacter->m_nPixelY : 0;
  x = (px + m_nMouseX) / 64 + m_nCentreX - m_nHalfWidth;
  y = (py + m_nMouseY) / 32 + m_nCentreY - m_nHalfHeight;
}

// Directions count clockwise from 0 for up, with 8 for no direction. The slope is kept in
// thousandths; 413 and 2414 lie near the tangents of 22.5 and 67.5 degrees, the borders of eight
// equal sectors. A point 100 right of and 50 below the centre has slope 500 and gives 3, down and
// right.
int CGameWnd::GetMouseDir(int x, int y) const {
  const int px = m_nCentreScreenX, py = m_nCentreScreenY;
  if (x == px && y == py) return 8;
  if (x == px) return y > py ? 4 : 0;
  if (y == py) return x < px ? 6 : 2;
  const long long slope = std::llabs(static_cast<long long>(py - y) * 1000 / (x - px));
  const bool steep = slope > 413, vertical = slope >= 2414;
  if (x < px) {
    if (y > py) return steep ? (vertical ? 4 : 5) : 6;
    return steep ? (vertical ? 0 : 7) : 6;
  }
  if (y > py) return steep ? (vertical ? 4 : 3) : 2;
  return steep ? (vertical ? 0 : 1) : 2;
}

void CGameWnd::GoToMouseTile(int value) {
  if (!g_pCharacter || g_pCharacter->m_dwMoveLock) return;
  int x = 0, y = 0;
  GetMouseTile(x, y);
  SNextAction record = NextActionAt(kMoveToKind, x, y);
  record.nValue = value;
  g_pCharacter->SetPendingAction(record);
}

// Flags of 0 accept monsters; 0x1 accepts players and shuts monsters out unless 0x2000 is set as
// well; 0x1000 adds players to the monsters.
bool CGameWnd::IsTargetKind(DWORD flags, int kind) {
  if (((flags & 0x1000) && kind == KIND_PLAYER) || ((flags & 0x2000) && kind == KIND_MONSTER) ||
      ((flags & 0x1) && kind == KIND_PLAYER)) {
    return true;
  }
  return kind == KIND_MONSTER && !(flags & 0x1);
}

bool CGameWnd::IsMagicCaseSkill(int id) {
  static const int kCaseSkills[] = {52, 64, 65, 66, 67, 68, 101};
  for (int s : kCaseSkills) {
    if (s == id) return true;
  }
  return false;
}

// Looks at the tile under the mouse first and then at neighbours, and takes the first living
// character of a wanted kind. On failure the out values stay as they were.
bool CGameWnd::FindTargetNearMouse(DWORD& id, int& x, int& y, DWORD flags) {
  if (!g_pGlobalData || !g_pCharacter) return false;
  static const int kOffsets[9][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, 0}};
  static const int kNearest[4][3] = {{1, 7, 0}, {1, 3, 2}, {5, 3, 4}, {5, 7, 6}};
  int tx = 0, ty = 0;
  GetMouseTile(tx, ty);
  const int inX = (g_pCharacter->m_nPixelX + m_nMouseX) % 64, inY = (g_pCharacter->m_nPixelY + m_nMouseY) % 32;
  // The quarters of the tile go clockwise: 0 upper left, 1 upper right, 2 lower right, 3 lower
  // left. In quarter 0 the first offsets tried are 8, the tile itself, then 1 above, 7 to the left
  // and 0 between them.
  const int quadrant = inX < 32 ? (inY <= 16 ? 0 : 3) : (inY < 16 ? 1 : 2);
  int order[9] = {8, kNearest[quadrant][0], kNearest[quadrant][1], kNearest[quadrant][2]};
  for (int i = 0; i < 5; i++) order[4 + i] = (2 * quadrant + 2 + i) % 9;
  for (int offset : order) {
    const int cx = tx + kOffsets[offset][0], cy = ty + kOffsets[offset][1];
    if (cx < 0 || cy < 0) continue;
    for (CSimpleCharacter* c = g_pGlobalData->m_MapArray.Bucket(cx, cy).pCharacters; c; c = c->m_pNext) {
      if (c->IsDead() || !IsTargetKind(flags, c->GetKind())) continue;
      id = c->GetId();
      x = c->m_nX;
      y = c->m_nY;
      return true;
    }
  }
  return false;
}

// ---- the occupancy marks -------------------------------------------------------------------

void CGameWnd::MarkPlayersAroundGoal(int x, int y, bool set) {
  // Call it with true and then false for the same goal while the window stays put: the second call
  // writes back what the first saved. The single shared array means such pairs must not overlap.
  if (set) std::memset(g_SavedGoalMarks, 0, sizeof g_SavedGoalMarks);
  int n = 0;
  for (int dy = -1; dy <= 1; dy++) {
    for (int dx = -1; dx <= 1; dx++) {
      if (dx == 0 && dy == 0) continue;
      const int tx = x + dx, ty = y + dy;
      n++;
      if (!g_pGameMap || tx < 0 || ty < 0 || tx >= g_pGameMap->m_nWidth || ty >= g_pGameMap->m_nHeight) continue;
      const int gx = tx - m_nGridX, gy = ty - m_nGridY;
      if (gx < 0 || gy < 0 || gx >= GRID_SIDE || gy >= GRID_SIDE) continue;
      DWORD& cell = m_dwGrid[gy * GRID_SIDE + gx];
      if (!set) {
        cell = g_SavedGoalMarks[n];
        continue;
      }
      g_SavedGoalMarks[n] = cell;
      if (cell & GRID_BLOCKED || !g_pGlobalData) continue;
      for (CSimpleCharacter* c = g_pGlobalData->m_MapArray.Bucket(tx, ty).pCharacters; c; c = c->m_pNext) {
        if (c->GetKind() == KIND_PLAYER && c->m_nX == tx && c->m_nY == ty) {
          cell |= GRID_BLOCKED;
          break;
        }
      }
    }
  }
}
