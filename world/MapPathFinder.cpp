/*
 * Searches tile paths on one map and passes such searches to a worker through two slots. A
 * client's request is copied into the request slot; Work runs it and leaves the points in the
 * agent's own m_Path, Collect moves them to the result slot, and TakeResult hands them to the
 * client, which thins them into steps. A finished search stays where it is until a later Submit,
 * TakeResult or HasRequest calls Collect. m_Lock covers the slots, while SearchLock keeps the map
 * in place during a search.
 */
#include "world/MapPathFinder.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/ExceptionLog.h"
#include "platform/win32/Clock.h"
#include "world/GameMap.h"

CMapPathFinderAgent g_PathFinderAgent;

namespace {

int Chebyshev(const PathPoint_t& a, const PathPoint_t& b) { return std::max(abs(a.x - b.x), abs(a.y - b.y)); }

}  // namespace

// ---- CMapPathFinder -------------------------------------------------------------

CMapPathFinder::CMapPathFinder() {
  m_nLimit = MAP_LIMIT;
  m_bReversed = 1;
}

CMapPathFinder::~CMapPathFinder() { ClearPath(); }

int CMapPathFinder::IsBlocked(int x, int y) { return !m_pMap || m_pMap->IsBlocked(x, y) ? 1 : 0; }

void CMapPathFinder::AddPathPoint(int x, int y, bool atFront) {
  PathPoint_t* point = NewPathPoint(x, y);
  if (!point) return;
  if (atFront) m_Path.push_front(point);
  else m_Path.push_back(point);
}

void CMapPathFinder::ClearPath() { FreePathList(m_Path); }

bool CMapPathFinder::FindPathOnMap(CGameMap* map, int startX, int startY, int goalX, int goalY, void*) {
  GUARD("CMapPathFinder::FindPathOnMap");
  // The map is not replaced while the search and its walk back read it.
  std::lock_guard<std::recursive_mutex> hold(SearchLock());
  m_pMap = map;
  if (!map) return false;
  // More than one point is required, since a search that found nothing leaves the goal alone in
  // the list, and that must not count as a kept path.
  if (goalX == m_LastGoal.x && goalY == m_LastGoal.y && m_Path.size() > 1 && m_Path.front()->x == startX &&
      m_Path.front()->y == startY)
    return true;
  m_LastGoal = PathPoint_t{goalX, goalY};
  ClearPath();
  m_nGridWidth = map->m_nWidth;
  m_nGridHeight = map->m_nHeight;
  m_pGrid = nullptr;
  if (SearchBlocked(goalX, goalY) || SearchBlocked(startX, startY) ||
      CellIndex(startX, startY) == CellIndex(goalX, goalY)) {
    m_bSearching = 0;
    return false;
  }
  if (m_bReversed) FindPath(goalX, goalY, startX, startY);
  else FindPath(startX, startY, goalX, goalY);
  m_bSearching = 1;
  // Searched from the goal, the walk back runs from the start to the goal.
  CSearchGrid& store = CSearchGrid::Get();
  // The step limit ends the walk even if the back links never reach its end. Points are appended
  // after a search from the goal and prepended otherwise, so the start comes first either way.
  for (int steps = 0; !IsWalkBackDone() && steps < CSearchGrid::CELLS; steps++) {
    int x, y;
    store.StepBack(x, y);
    AddPathPoint(x, y, !m_bReversed);
  }
  int x, y;
  store.GetCursor(x, y);
  AddPathPoint(x, y, !m_bReversed);
  return true;
}

bool CMapPathFinder::PopNextStep() {
  if (m_Steps.empty()) {
    m_NextStep = PathPoint_t{-1, -1};
    return false;
  }
  m_NextStep = m_Steps.front();
  m_Steps.erase(m_Steps.begin());
  return true;
}

// The current target is dropped once the walker is at least as near to the following step as the
// target is. With target (10, 10) and following step (16, 10), 6 tiles apart, a walker at (9, 10)
// is 7 away and keeps it; one at (10, 14) is 6 away and drops it.
bool CMapPathFinder::SkipPassedSteps(int x, int y, int n) {
  if (m_NextStep.x == -1) return false;
  const PathPoint_t walker{x, y};
  for (;;) {
    // With a single step left the target stays, so skipping never makes the final step the target.
    if (m_Steps.size() < 2 || n < 1) return true;
    const PathPoint_t& following = m_Steps.front();
    if (Chebyshev(m_NextStep, following) < Chebyshev(walker, following)) return true;
    if (!PopNextStep()) return false;
    n--;
  }
}

void CMapPathFinder::BuildSteps(std::vector<PathPoint_t>& steps) const {
  steps.clear();
  const int n = static_cast<int>(m_Path.size());
  int i = 0;
  for (const PathPoint_t* point : m_Path) {
    // A path of 20 points gives the indexes 0, 6, 12 and 19; 18 is left out as too close to the
    // end. A single point is taken once.
    if (i == 0 || i == n - 1 || (i % 6 == 0 && i + 2 < n - 1)) steps.push_back(*point);
    i++;
  }
}

// ---- tagPathRequest ---------------------------------------------------------------

int tagPathRequest::Matches(const tagPathRequest& other) const {
  const bool same = nStartX == other.nStartX && nStartY == other.nStartY && nStartMap == other.nStartMap &&
                    nGoalX == other.nGoalX && nGoalY == other.nGoalY && nGoalMap == other.nGoalMap;
  // A match on an empty slot returns 0, so callers must tell that apart from both -1 and a live
  // state.
  return same ? nState : -1;
}

bool tagPathRequest::IsWaitingFor(int startMap, int startX, int startY, int goalMap, int goalX, int goalY) const {
  return nState == WAITING && nStartMap == startMap && nStartX == startX && nStartY == startY &&
         nGoalMap == goalMap && nGoalX == goalX && nGoalY == goalY;
}

void tagPathRequest::Clear(bool freePoints) {
  nState = EMPTY;
  dwTick = 0;
  bFailed = 0;
  nStartX = nStartY = nStartMap = 0;
  nGoalX = nGoalY = nGoalMap = 0;
  if (freePoints) FreePathList(path);
}

void tagPathRequest::MoveFrom(tagPathRequest& other, bool takePoints, bool clearOther) {
  nState = other.nState;
  dwTick = other.dwTick;
  bFailed = other.bFailed;
  nStartX = other.nStartX;
  nStartY = other.nStartY;
  nStartMap = other.nStartMap;
  nGoalX = other.nGoalX;
  nGoalY = other.nGoalY;
  nGoalMap = other.nGoalMap;
  // Splicing relinks the points without copying them and leaves the other list empty, so clearing
  // the other afterwards cannot free points taken here.
  if (takePoints) path.splice(path.end(), other.path);
  if (clearOther) other.Clear(true);
}

// ---- CMapPathFinderClient ----------------------------------------------------------

bool CMapPathFinderClient::Submit() { return g_PathFinderAgent.Submit(m_Request); }

bool CMapPathFinderClient::RequestPath(CGameMap* map, int startX, int startY, int goalX, int goalY) {
  const int mapNo = map ? MapNumberOfName(map->GetMapName()) : 0;
  // Returning before the tick is stamped matters: a caller repeating the request every frame would
  // otherwise keep putting off the resubmission in Poll.
  if (m_Request.IsWaitingFor(mapNo, startX, startY, mapNo, goalX, goalY)) return true;
  m_Request.dwTick = GetTickCount();
  m_Request.nState = tagPathRequest::WAITING;
  m_Request.nStartX = startX;
  m_Request.nStartY = startY;
  m_Request.nStartMap = mapNo;
  m_Request.nGoalMap = mapNo;
  m_Request.nGoalX = goalX;
  m_Request.nGoalY = goalY;
  // A refusal needs no handling here: the state stays WAITING and Poll asks again.
  Submit();
  return true;
}

int CMapPathFinderClient::Poll() {
  if (m_Request.nState == tagPathRequest::TAKEN) {
    const int taken = g_PathFinderAgent.TakeResult(m_Request);
    if (taken == 1) {
      OnPathReady();
    } else if (taken == -1) {
      // The agent lost the request: ask again.
      m_Request.nState = tagPathRequest::WAITING;
      Submit();
    }
    return 1;
  }
  if (m_Request.nState == tagPathRequest::WAITING) {
    // The unsigned difference stays right when the tick count wraps. The tick is not renewed here,
    // so once 500 ms have passed each further poll asks again until the agent accepts.
    if (GetTickCount() - m_Request.dwTick >= CMapPathFinderAgent::RESUBMIT_MS) Submit();
    return 3;
  }
  return 0;
}

void CMapPathFinderClient::OnPathReady() {
  ClearPath();
  m_Path.splice(m_Path.end(), m_Request.path);
  // This must come before the request is cleared, which zeroes nStartMap.
  AcceptPath(m_Request.nStartMap);
  m_Request.Clear(true);
}

void CMapPathFinderClient::AcceptPath(int map) {
  BuildSteps(m_Steps);
  // The first step is point 0 of the path, so the walker's first target is the start tile of the
  // request.
  PopNextStep();
  m_bHasPath = 1;
  m_nMapNo = map;
}

// ---- CMapPathFinderAgent -------------------------------------------------------------

CMapPathFinderAgent::CMapPathFinderAgent() { m_pCancel = &m_bCancel; }

CMapPathFinderAgent::~CMapPathFinderAgent() {
  m_bRunning = 0;
  m_bCancel = true;
  // A std::thread destroyed while still joinable ends the program, so the worker is joined after
  // the cancel flag is raised.
  JoinWorker();
}

void CMapPathFinderAgent::SetExecutor(Executor executor) {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  m_Executor = std::move(executor);
}

void CMapPathFinderAgent::JoinWorker() {
  // A thread cannot join itself, hence the id check. When an executor runs the jobs, m_Thread is
  // not started and there is nothing to join.
  if (m_Thread.joinable() && m_Thread.get_id() != std::this_thread::get_id()) m_Thread.join();
}

void CMapPathFinderAgent::Stop() {
  m_bCancel = true;
  // Joined before m_Lock is taken: the worker needs that lock to finish, and waiting for it with
  // the lock held would deadlock.
  JoinWorker();
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  m_RequestSlot.Clear(true);
  m_ResultSlot.Clear(true);
  ClearPath();
  m_bBusy = 0;
  m_bRunning = 0;
  m_bCancel = false;
}

void CMapPathFinderAgent::PeekSlots(int& requestState, int& resultState) const {
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  requestState = m_RequestSlot.nState;
  resultState = m_ResultSlot.nState;
}

bool CMapPathFinderAgent::Submit(tagPathRequest& slot) {
  GUARD("CMapPathFinderAgent::Submit");
  {
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    if (m_bBusy) return false;
    if (m_RequestSlot.nState != tagPathRequest::EMPTY) {
      // Even if this frees the request slot, the new request is refused for now and its client has
      // to ask again.
      Collect();
      if (m_RequestSlot.nState == tagPathRequest::TAKEN && m_RequestSlot.Matches(slot) > 0) {
        slot.nState = tagPathRequest::TAKEN;
        return true;
      }
      return false;
    }
    // Only the header is copied; points the client's slot may hold stay with it.
    m_RequestSlot.MoveFrom(slot, false, false);
    m_RequestSlot.nState = tagPathRequest::WAITING;
    m_RequestSlot.dwTick = GetTickCount();
    slot.nState = tagPathRequest::TAKEN;
  }
  // The previous worker has ended its run (not busy, its request collected).
  JoinWorker();
  m_bRunning = 1;
  m_bBusy = 0;
  Executor executor;
  {
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    executor = m_Executor;
  }
  // Called outside m_Lock, so a job on another thread can take the lock even if the executor waits
  // for it.
  if (executor) executor([this] { Work(); });
  else m_Thread = std::thread([this] { Work(); });
  return true;
}

void CMapPathFinderAgent::Work() {
  m_bBusy = 1;
  bool waiting = false;
  {
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    waiting = HasRequest();
  }
  if (waiting) Search();
  m_bRunning = 0;
  // Cleared last, because Submit accepts nothing while it is set; the join there then waits only
  // for a thread about to return.
  m_bBusy = 0;
}

bool CMapPathFinderAgent::HasRequest() {
  if (m_RequestSlot.nState == tagPathRequest::DONE) Collect();
  return m_RequestSlot.nState == tagPathRequest::WAITING;
}

void CMapPathFinderAgent::Search() {
  // The coordinates are copied out so that the search runs without m_Lock and clients can go on
  // polling meanwhile.
  int startX, startY, goalX, goalY;
  {
    std::lock_guard<std::recursive_mutex> hold(m_Lock);
    m_RequestSlot.nState = tagPathRequest::TAKEN;
    startX = m_RequestSlot.nStartX;
    startY = m_RequestSlot.nStartY;
    goalX = m_RequestSlot.nGoalX;
    goalY = m_RequestSlot.nGoalY;
  }
  // Stays false unless the search answers true. A search that finds no way still answers true, so
  // bFailed does not report that case.
  bool found = false;
  GuardedCall("CMapPathFinderAgent::Search", __LINE__, [&] {
    // The map current at this moment, held against a load until the walk back ends.
    std::lock_guard<std::recursive_mutex> hold(SearchLock());
    found = FindPathOnMap(g_pGameMap, startX, startY, goalX, goalY, nullptr);
  });
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  m_RequestSlot.nState = tagPathRequest::DONE;
  m_RequestSlot.bFailed = found ? 0 : 1;
}

bool CMapPathFinderAgent::Collect() {
  if (m_RequestSlot.nState != tagPathRequest::DONE) return false;
  const DWORD now = GetTickCount();
  if (m_ResultSlot.nState == tagPathRequest::WAITING) {
    // A result 150 ms old is kept and the finished request stays DONE in its slot; at 200 ms the
    // result gives way to it.
    if (now - m_ResultSlot.dwTick < RESULT_KEEP_MS) return true;
    m_ResultSlot.Clear(true);  // nobody took it in time
  }
  if (m_ResultSlot.nState != tagPathRequest::EMPTY) return false;
  m_ResultSlot.MoveFrom(m_RequestSlot, false, false);
  m_RequestSlot.Clear(false);
  // This empties the agent's own path, so its next search cannot be answered from the kept one.
  m_ResultSlot.path.splice(m_ResultSlot.path.end(), m_Path);
  m_ResultSlot.nState = tagPathRequest::WAITING;
  m_ResultSlot.dwTick = now;
  return true;
}

int CMapPathFinderAgent::TakeResult(tagPathRequest& slot) {
  GUARD("CMapPathFinderAgent::TakeResult");
  std::lock_guard<std::recursive_mutex> hold(m_Lock);
  if (m_ResultSlot.Matches(slot) == tagPathRequest::WAITING) {
    slot.MoveFrom(m_ResultSlot, true, true);
    // MoveFrom has just copied the result slot's WAITING, which Poll would take for a request not
    // yet accepted.
    slot.nState = tagPathRequest::DONE;
    return 1;
  }
  const int state = m_RequestSlot.Matches(slot);
  if (state < 0 || state == tagPathRequest::EMPTY) return -1;
  // The result is only moved into its slot here; the client receives it on a later call.
  if (state == tagPathRequest::DONE) Collect();
  return 0;
}
