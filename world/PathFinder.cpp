/*
 * Finds the next point of a walk over a window of map tiles, with a best-first search on a binary
 * heap. NextMove goes on along the points it still holds when it can; otherwise SearchWindow runs
 * FindPath, and CollectWalkBack follows the parent cells back and thins them into points. The
 * finders share one CSearchGrid, so search and walk back run under a single hold of SearchLock.
 * Points stay in the coordinates of the window they were searched in.
 */
#include "world/PathFinder.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/core/Direction.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/FixedBlockPool.h"
#include "engine/gfx/Graphic.h"

namespace {

// The pools' own lock, apart from the search lock: a finder holds it only
// while it takes or returns a block.
// Never destroyed: a worker may take a point while the program ends.
std::recursive_mutex& PoolLock() {
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

int Sign(int v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

}  // namespace

PathPoint_t* NewPathPoint(int x, int y) {
  std::lock_guard<std::recursive_mutex> hold(PoolLock());
  auto* point = static_cast<PathPoint_t*>(GetNamedPool(POOL_PATHPOINT, sizeof(PathPoint_t)).Alloc());
  if (point) *point = PathPoint_t{x, y};
  return point;
}

void FreePathPoint(PathPoint_t* point) {
  if (!point) return;
  std::lock_guard<std::recursive_mutex> hold(PoolLock());
  GetNamedPool(POOL_PATHPOINT, sizeof(PathPoint_t)).Free(point);
}

void FreePathList(PathList& list) {
  std::lock_guard<std::recursive_mutex> hold(PoolLock());
  CFixedBlockPool& pool = GetNamedPool(POOL_PATHPOINT, sizeof(PathPoint_t));
  for (PathPoint_t* point : list) pool.Free(point);
  list.clear();
}

std::recursive_mutex& SearchLock() {
  static auto* lock = new std::recursive_mutex;
  return *lock;
}

// ---- tagFindPathParam -----------------------------------------------------------

void tagFindPathParam::Set(int map, int originX, int originY, int height, int width, const DWORD* grid, int startX,
                           int startY, int goalX, int goalY) {
  nMap = map;
  nOriginX = originX;
  nOriginY = originY;
  nHeight = height;
  nWidth = width;
  pGrid = grid;
  nStartX = startX;
  nStartY = startY;
  nGoalX = goalX;
  nGoalY = goalY;
}

// The two windows may have different origins, so positions are compared as origin plus local
// coordinate. With stored origin 100 and current point 5, a request with origin 103 must start at
// 2, both being 105. A goal that moved on the map calls for a new search.
bool tagFindPathParam::ContinuesPath(const tagFindPathParam& stored, const tagFindPathParam& request,
                                     const PathPoint_t& current) {
  return stored.nMap == request.nMap && stored.nOriginX + current.x == request.nOriginX + request.nStartX &&
         stored.nOriginY + current.y == request.nOriginY + request.nStartY &&
         stored.nOriginX + stored.nGoalX == request.nOriginX + request.nGoalX &&
         stored.nOriginY + stored.nGoalY == request.nOriginY + request.nGoalY;
}

// ---- CSearchGrid -----------------------------------------------------------------

CSearchGrid::CSearchGrid()
    : m_pCells(new SCell[CELLS]), m_pMarks(new BYTE[CELLS]()), m_pHeap(new int32_t[CELLS + 1]) {}

// Never freed: the worker may still search while the program ends.
CSearchGrid& CSearchGrid::Get() {
  static CSearchGrid* grid = new CSearchGrid;
  return *grid;
}

void CSearchGrid::Reset(int height, int width, int startX, int startY, int goalX, int goalY) {
  // Cells outside the grid are blocked and never marked: only its rows need clearing.
  const int rows = std::clamp(height, 0, static_cast<int>(SIDE));
  // The cells keep values of the last search, which does no harm: Open writes a cell in full
  // before marking it open.
  memset(m_pMarks, MARK_NONE, static_cast<size_t>(rows) * SIDE);
  m_nHeapCount = 0;
  m_nHeight = height;
  m_nWidth = width;
  m_bFound = 0;
  m_nStartX = m_nCursorX = startX;
  m_nStartY = m_nCursorY = startY;
  m_nGoalX = goalX;
  m_nGoalY = goalY;
}

// Heap slot and cell are written together, because Lower finds a cell's heap entry through
// nHeapPos.
void CSearchGrid::Place(int pos, int cell) {
  m_pHeap[pos] = cell;
  m_pCells[cell].nHeapPos = pos;
}

// An entry climbs past parents of an equal key.
void CSearchGrid::SiftUp(int pos) {
  while (pos > 1) {
    const int parent = pos / 2;
    const int cell = m_pHeap[pos];
    if (Key(cell) > Key(m_pHeap[parent])) break;
    Place(pos, m_pHeap[parent]);
    Place(parent, cell);
    pos = parent;
  }
}

void CSearchGrid::SiftDown(int pos) {
  for (;;) {
    int best = pos;
    const int left = pos * 2, right = left + 1;
    // Equality counts here, so an entry also sinks below children of its own key, and of two equal
    // children the right one rises. Changing this changes which of several tied cells is expanded
    // next.
    if (left <= m_nHeapCount && Key(m_pHeap[pos]) >= Key(m_pHeap[left])) best = left;
    if (right <= m_nHeapCount && Key(m_pHeap[best]) >= Key(m_pHeap[right])) best = right;
    if (best == pos) return;
    const int cell = m_pHeap[pos];
    Place(pos, m_pHeap[best]);
    Place(best, cell);
    pos = best;
  }
}

void CSearchGrid::Open(int x, int y, int cost, int estimate, int parentX, int parentY) {
  const int cell = Index(x, y);
  // FindPath opens a cell at most once per search, so the heap cannot outgrow its CELLS entries.
  // Slot 0 stays unused, as the root is at 1.
  m_pCells[cell] = SCell{cost, estimate, parentX, parentY, 0};
  m_pMarks[cell] = MARK_OPEN;
  Place(++m_nHeapCount, cell);
  SiftUp(m_nHeapCount);
}

// The estimate stays, since it depends only on the cell and the goal. The entry is only sifted up,
// so the new cost must be below the old one, which FindPath checks.
void CSearchGrid::Lower(int x, int y, int cost, int parentX, int parentY) {
  SCell& c = m_pCells[Index(x, y)];
  c.nCost = cost;
  c.nParentX = parentX;
  c.nParentY = parentY;
  SiftUp(c.nHeapPos);
}

bool CSearchGrid::Pop(int& x, int& y) {
  if (m_nHeapCount == 0) return false;
  const int cell = m_pHeap[1];
  m_pMarks[cell] = MARK_CLOSED;
  const int last = m_pHeap[m_nHeapCount--];
  if (m_nHeapCount > 0) {
    Place(1, last);
    SiftDown(1);
  }
  x = cell % SIDE;
  y = cell / SIDE;
  return true;
}

// A failed search puts the cursor on the start, so the walk back yields that one point, which
// SearchWindow takes as nothing found.
void CSearchGrid::Finish(bool found) {
  m_bFound = found ? 1 : 0;
  m_nCursorX = found ? m_nGoalX : m_nStartX;
  m_nCursorY = found ? m_nGoalY : m_nStartY;
}

void CSearchGrid::StepBack(int& x, int& y) {
  x = m_nCursorX;
  y = m_nCursorY;
  if (CursorOnStart() || !InTable(x, y)) return;
  const SCell& c = m_pCells[Index(x, y)];
  m_nCursorX = c.nParentX;
  m_nCursorY = c.nParentY;
}

// ---- CPathFinder ------------------------------------------------------------------

CPathFinder::CPathFinder() : m_pPoints(new PathPoint_t[POINT_CAPACITY]) {}

CPathFinder::~CPathFinder() { delete[] m_pPoints; }

void CPathFinder::DrawPath(const PathList& points, int left, int top, int screenX, int screenY, int w, int h) {
  if (!g_pGraphic) return;
  for (const PathPoint_t* p : points) {
    if (!p || p->x < left || p->x > left + w || p->y < top || p->y > top + h) continue;
    const int x = screenX + (p->x - left) * 64 + 32;
    const int y = screenY + (p->y - top) * 32 + 16;
    g_pGraphic->FillRect(0xD0808080, x, y, x + 20, y + 20);
  }
}

int CPathFinder::IsBlocked(int x, int y) {
  if (!m_pGrid || x < 0 || y < 0 || x >= m_nGridWidth || y >= m_nGridHeight) return 1;
  return m_pGrid[x + y * m_nGridWidth] & 1;
}

// The search table has a fixed side, so a tile beyond it is blocked even when the window is
// larger.
bool CPathFinder::SearchBlocked(int x, int y) {
  if (!CSearchGrid::InTable(x, y) || x >= m_nGridWidth || y >= m_nGridHeight) return true;
  return IsBlocked(x, y) != 0;
}

bool CPathFinder::SetMode(int mode) {
  if (mode < 1 || mode > 3) return false;
  m_nMode = mode;
  return true;
}

int CPathFinder::CellIndex(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_nGridWidth || y >= m_nGridHeight) return 0;
  return x + y * m_nGridWidth;
}

void CPathFinder::AppendPoint(int x, int y) {
  if (m_nPointCount >= POINT_CAPACITY) return;
  m_pPoints[m_nPointCount++] = PathPoint_t{x, y};
}

bool CPathFinder::GetNextPoint(PathPoint_t* out) {
  if (m_nPointCount < 2 || !out) return false;
  // The cursor moves before the read, so from 0 the first call gives point 1; point 0 is where the
  // walk begins.
  if (++m_nPointCursor >= m_nPointCount) return false;
  *out = m_pPoints[m_nPointCursor];
  return true;
}

bool CPathFinder::IsWalkBackDone() const {
  const CSearchGrid& store = CSearchGrid::Get();
  return !m_bSearching || !store.Found() || store.CursorOnStart();
}

void CPathFinder::FindPath(int startX, int startY, int goalX, int goalY) {
  GUARD("CPathFinder::FindPath");
  CSearchGrid& store = CSearchGrid::Get();
  store.Reset(m_nGridHeight, m_nGridWidth, startX, startY, goalX, goalY);
  if (!CSearchGrid::InTable(startX, startY) || !CSearchGrid::InTable(goalX, goalY)) {
    store.Finish(false);
    return;
  }
  store.Open(startX, startY, 0, DistanceSquared(startX, startY, goalX, goalY), 0, 0);
  for (int i = 0; i < m_nLimit; i++) {
    if (m_pCancel && m_pCancel->load(std::memory_order_relaxed)) break;
    int cx, cy;
    if (!store.Pop(cx, cy)) break;
    // A diagonal step costs 1 like a straight one, while the estimate is a squared distance: a
    // goal 4 tiles along a row gives 16.
    const int cost = store.Cost(cx, cy) + 1;
    // x outer, y inner: the order decides between keys that tie.
    for (int nx = cx - 1; nx <= cx + 1; nx++) {
      for (int ny = cy - 1; ny <= cy + 1; ny++) {
        if ((nx == cx && ny == cy) || SearchBlocked(nx, ny)) continue;
        const BYTE mark = store.Mark(nx, ny);
        if (mark == CSearchGrid::MARK_CLOSED) continue;
        if (mark == CSearchGrid::MARK_OPEN) {
          if (cost < store.Cost(nx, ny)) store.Lower(nx, ny, cost, cx, cy);
        } else {
          store.Open(nx, ny, cost, DistanceSquared(nx, ny, goalX, goalY), cx, cy);
        }
      }
    }
    // The goal counts as reached once it is opened.
    if (store.Mark(goalX, goalY) == CSearchGrid::MARK_OPEN) {
      store.Finish(true);
      return;
    }
  }
  store.Finish(false);
}

void CPathFinder::CollectWalkBack() {
  CSearchGrid& store = CSearchGrid::Get();
  PathPoint_t held[4];
  int count = 0;
  // Mode 2 joins three cells in a line into one step, mode 3 four. Mode 3 on cells 1 to 7 of a
  // row: with 1-4 held, 1 is appended and 4 kept; 5-7 fill up again, 4 is appended and 7 kept,
  // giving points 1, 4, 7. Where the held cells turn, only the oldest is appended, as the others
  // may still begin a run.
  const int fold = m_nMode == 3 ? 4 : 3;
  auto take = [&](int x, int y) {
    if (m_nMode == 1) return AppendPoint(x, y);
    held[count++] = PathPoint_t{x, y};
    if (count < fold) return;
    AppendPoint(held[0].x, held[0].y);
    if (IsStraightRun(held, count)) {
      held[0] = held[count - 1];
      count = 1;
    } else {
      std::copy(held + 1, held + count, held);
      count--;
    }
  };
  // Parent chains lead back to the start; the bound only guards the store.
  for (int steps = 0; !IsWalkBackDone() && steps < CSearchGrid::CELLS; steps++) {
    int x, y;
    store.StepBack(x, y);
    take(x, y);
  }
  // The loop stops before taking the start cell, so it is added here.
  int x, y;
  store.GetCursor(x, y);
  take(x, y);
  for (int i = 0; i < count; i++) AppendPoint(held[i].x, held[i].y);
}

bool CPathFinder::SearchWindow(int height, int width, const DWORD* grid, int startX, int startY, int goalX,
                               int goalY) {
  bool accepted = false;
  GuardedCall("CPathFinder::SearchWindow", __LINE__, [&] {
    if (height < 2 || width < 2 || !grid) return;
    m_nGridHeight = height;
    m_nGridWidth = width;
    m_pGrid = grid;
    ClearPoints();
    if (SearchBlocked(goalX, goalY) || SearchBlocked(startX, startY) ||
        CellIndex(startX, startY) == CellIndex(goalX, goalY)) {
      m_bSearching = 0;
      return;
    }
    {
      std::lock_guard<std::recursive_mutex> hold(SearchLock());
      if (m_bReversed) FindPath(goalX, goalY, startX, startY);
      else FindPath(startX, startY, goalX, goalY);
      // IsWalkBackDone is true while this is 0, so it must be set before CollectWalkBack. The lock
      // is still held, since another finder's search would overwrite the parents being followed.
      m_bSearching = 1;
      CollectWalkBack();
    }
    // The walk back runs from the search's goal to its start. A reversed search began at the
    // request's goal, so its points already lead from start to goal.
    if (!m_bReversed) std::reverse(m_pPoints, m_pPoints + m_nPointCount);
    if (m_nPointCount < 2) {
      accepted = true;  // nothing found: the search's start alone
      return;
    }
    const PathPoint_t& first = m_pPoints[0];
    const PathPoint_t& second = m_pPoints[1];
    // A forward search whose walk back overfills the point buffer loses the points nearest the
    // start, as they are appended last. The first point is then not the start, and the path is
    // refused instead of making the walker jump.
    if (first.x == startX && first.y == startY && abs(second.x - first.x) <= m_nMode &&
        abs(second.y - first.y) <= m_nMode) {
      accepted = true;
      return;
    }
    ClearPoints();
    m_bSearching = 0;
  });
  return accepted;
}

bool CPathFinder::TakeStartNeighbour(const tagFindPathParam& r, PathPoint_t* out) {
  int order[8];
  GetDirOrder(r.nStartX, r.nStartY, r.nGoalX, r.nGoalY, order);
  for (int dir : order) {
    int dx, dy;
    GetDirStep(dir, dx, dy);
    if (SearchBlocked(r.nStartX + dx, r.nStartY + dy)) continue;
    // The search refuses a blocked start, so the first free neighbour becomes a two-point path,
    // and GetNextPoint returns that neighbour.
    ClearPoints();
    AppendPoint(r.nStartX, r.nStartY);
    AppendPoint(r.nStartX + dx, r.nStartY + dy);
    return GetNextPoint(out);
  }
  return false;
}

bool CPathFinder::RetryNearGoal(const tagFindPathParam& r, PathPoint_t* out) {
  int order[8];
  GetDirOrder(r.nGoalX, r.nGoalY, r.nStartX, r.nStartY, order);
  for (int dir : order) {
    int dx, dy;
    GetDirStep(dir, dx, dy);
    // The first accepted neighbour decides, even when its search found no route. m_LastRequest
    // keeps the goal first asked for, so later requests for that goal can continue this path.
    if (SearchWindow(r.nHeight, r.nWidth, r.pGrid, r.nStartX, r.nStartY, r.nGoalX + dx, r.nGoalY + dy))
      return GetNextPoint(out);
  }
  return false;
}

bool CPathFinder::NextMove(const tagFindPathParam* request, PathPoint_t* out, bool stopShort, bool force, void*) {
  bool moved = false;
  GuardedCall("CPathFinder::NextMove", __LINE__, [&] {
    if (!out || !request) return;
    const tagFindPathParam& r = *request;
    if (!force && m_nPointCount > 1 && m_nPointCursor < m_nPointCount &&
        tagFindPathParam::ContinuesPath(m_LastRequest, r, m_pPoints[m_nPointCursor])) {
      PathPoint_t next;
      if (GetNextPoint(&next)) {
        // The point is moved from the stored window to the new one: 8 at origin 100 becomes 5 at
        // origin 103. m_LastRequest is left alone because the remaining points still belong to its
        // window.
        next.x += m_LastRequest.nOriginX - r.nOriginX;
        next.y += m_LastRequest.nOriginY - r.nOriginY;
        // Tiles may have changed since the search, so the step is tested on the new grid; a
        // blocked one leads to a new search.
        if (IsStraightWalkable(r.nHeight, r.nWidth, r.pGrid, r.nStartX, r.nStartY, next.x, next.y)) {
          *out = next;
          moved = true;
          return;
        }
      }
    }
    m_LastRequest = r;
    if (SearchWindow(r.nHeight, r.nWidth, r.pGrid, r.nStartX, r.nStartY, r.nGoalX, r.nGoalY)) {
      if (stopShort && m_nPointCount > 1) {
        // The path is to end one tile before the goal. In mode 3 with last points (5, 5) and (8,
        // 5), the latter goes and (6, 5) and (7, 5) are added. When start and goal are neighbours
        // only the start remains, so there is no move.
        const PathPoint_t dropped = m_pPoints[--m_nPointCount];
        const PathPoint_t last = m_pPoints[m_nPointCount - 1];
        const int dx = dropped.x - last.x, dy = dropped.y - last.y;
        if (abs(dx) > 1 || abs(dy) > 1) {
          for (int i = 1; i < m_nMode; i++) AppendPoint(last.x + Sign(dx) * i, last.y + Sign(dy) * i);
        }
      }
      moved = GetNextPoint(out);
      return;
    }
    // The fallbacks test tiles of this request's window.
    if (r.nHeight < 2 || r.nWidth < 2 || !r.pGrid) return;
    m_nGridHeight = r.nHeight;
    m_nGridWidth = r.nWidth;
    m_pGrid = r.pGrid;
    if (SearchBlocked(r.nStartX, r.nStartY)) {
      moved = TakeStartNeighbour(r, out);
      return;
    }
    // A squared distance of 2 is a diagonal neighbour: the walker is already beside the blocked
    // goal and stays.
    if (SearchBlocked(r.nGoalX, r.nGoalY) && DistanceSquared(r.nStartX, r.nStartY, r.nGoalX, r.nGoalY) <= 2) return;
    if (!stopShort) return;
    moved = RetryNearGoal(r, out);
  });
  return moved;
}

// ---- free functions ----------------------------------------------------------------

int DistanceSquared(int x1, int y1, int x2, int y2) { return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1); }

// Fans out to both sides of the direction GetDir8 gives and ends with its opposite: 0 yields 0, 1,
// 7, 2, 6, 3, 5, 4.
void GetDirOrder(int fromX, int fromY, int toX, int toY, int out[8]) {
  const int d = GetDir8(toX, toY, fromX, fromY);
  const int offsets[8] = {0, 1, -1, 2, -2, 3, -3, 4};
  for (int i = 0; i < 8; i++) out[i] = ((d + offsets[i]) % 8 + 8) % 8;
}

// Both ends must lie on one row, column or diagonal, as neighbouring path points do: (2, 2) to (5,
// 5) tests (3, 3), (4, 4) and (5, 5). The first tile itself is not tested.
bool IsStraightWalkable(int height, int width, const DWORD* grid, int fromX, int fromY, int toX, int toY) {
  if (fromX == toX && fromY == toY) return false;
  const int n = std::max(abs(toX - fromX), abs(toY - fromY));
  const int sx = Sign(toX - fromX), sy = Sign(toY - fromY);
  int x = fromX, y = fromY;
  for (int i = 0; i < n; i++) {
    x += sx;
    y += sy;
    if (!grid || x < 0 || y < 0 || x >= width || y >= height || (grid[x + y * width] & 1)) return false;
  }
  return true;
}

bool IsStraightRun(const PathPoint_t* points, int n) {
  if (n < 2) return false;
  const int dx = points[1].x - points[0].x, dy = points[1].y - points[0].y;
  for (int i = 2; i < n; i++) {
    if (points[i].x - points[i - 1].x != dx || points[i].y - points[i - 1].y != dy) return false;
  }
  return true;
}
