// The grid path search. One search routine serves every finder: CPathFinder
// plans the player's next step inside a small window of the world view's
// occupancy grid, and the map finders (world/MapPathFinder.h) search the whole
// current map. Moves are 8-directional and every move costs 1; the estimate
// is the squared distance, so the search is greedy towards the goal and its
// path need not be the shortest.
//
// Every search of every finder, on the main thread and on the path-finder
// worker, works in the one CSearchGrid store: a search and the walk back over
// its parents hold SearchLock() from start to end. Loading a map takes the
// same lock, so a search never reads a grid that is being replaced.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>

#include "platform/win32/Types.h"

// One point of a path, from the pool "PathPoint_t".
struct PathPoint_t {
  int32_t x, y;
};

// The pools of the path finders ("PathPoint_t", "Node_t", "Stack_t") are
// shared by both threads: every take and return goes through these, which
// hold the pools' own lock. Null when the pool can't grow.
PathPoint_t* NewPathPoint(int x, int y);
void FreePathPoint(PathPoint_t* point);

// A path: points from the pool, first point = start.
using PathList = std::list<PathPoint_t*>;
// Returns every point to the pool and empties the list.
void FreePathList(PathList& list);

// The process-wide lock of the search store (re-entrant).
std::recursive_mutex& SearchLock();

// A window request of the world view: a rectangle of its occupancy grid (one
// 32-bit word a tile, bit 0 set = blocked), with start and goal relative to
// the window's origin.
struct tagFindPathParam {
  int32_t nMap;
  int32_t nOriginX, nOriginY;
  int32_t nHeight, nWidth;
  const DWORD* pGrid;  // nWidth x nHeight words, row by row
  int32_t nStartX, nStartY;
  int32_t nGoalX, nGoalY;

  void Set(int map, int originX, int originY, int height, int width, const DWORD* grid, int startX, int startY,
           int goalX, int goalY);
  // Whether a new request continues the stored one's path: the same map, the
  // new start where the stored path's current point lies, and the same goal
  // (both in map coordinates).
  static bool ContinuesPath(const tagFindPathParam& stored, const tagFindPathParam& request,
                            const PathPoint_t& current);
};

// The working store of a search: per cell the cost so far, the estimate, the
// parent, a mark (0 untouched, 1 open, 2 closed) and the cell's place in the
// open heap, for coordinates 0 to 1023 on both axes; and the heap, a binary
// min-heap by cost + estimate. Allocated once, on first use; a search
// allocates nothing. Cells at 1,024 or more on either axis count as blocked.
class CSearchGrid {
 public:
  enum { SIDE = 1024, CELLS = SIDE * SIDE, MARK_NONE = 0, MARK_OPEN = 1, MARK_CLOSED = 2 };

  static CSearchGrid& Get();

  // Clears the marks of the grid's rows and empties the heap.
  void Reset(int height, int width, int startX, int startY, int goalX, int goalY);
  static bool InTable(int x, int y) { return x >= 0 && y >= 0 && x < SIDE && y < SIDE; }
  static int Index(int x, int y) { return x + y * SIDE; }

  BYTE Mark(int x, int y) const { return m_pMarks[Index(x, y)]; }
  int Cost(int x, int y) const { return m_pCells[Index(x, y)].nCost; }
  // Opens an untouched cell.
  void Open(int x, int y, int cost, int estimate, int parentX, int parentY);
  // A lower cost for an open cell: new parent, sifted up; the estimate stays.
  void Lower(int x, int y, int cost, int parentX, int parentY);
  // Takes the best entry and closes it; false when the heap is empty.
  bool Pop(int& x, int& y);
  int HeapCount() const { return m_nHeapCount; }

  // Finishing puts the walk-back cursor on the goal when found, on the start
  // otherwise.
  void Finish(bool found);
  bool Found() const { return m_bFound != 0; }
  bool CursorOnStart() const { return m_nCursorX == m_nStartX && m_nCursorY == m_nStartY; }
  // Yields the cursor, then moves it to its parent unless it stands on the start.
  void StepBack(int& x, int& y);
  void GetCursor(int& x, int& y) const {
    x = m_nCursorX;
    y = m_nCursorY;
  }
  int StartX() const { return m_nStartX; }
  int StartY() const { return m_nStartY; }
  int GoalX() const { return m_nGoalX; }
  int GoalY() const { return m_nGoalY; }

 private:
  struct SCell {
    int32_t nCost;
    int32_t nEstimate;
    int32_t nParentX, nParentY;
    int32_t nHeapPos;
  };

  CSearchGrid();
  int Key(int cell) const { return m_pCells[cell].nCost + m_pCells[cell].nEstimate; }
  void Place(int pos, int cell);
  void SiftUp(int pos);
  void SiftDown(int pos);

  SCell* m_pCells;
  BYTE* m_pMarks;
  int32_t* m_pHeap;  // 1-based cell indexes
  int m_nHeapCount = 0;
  int m_nHeight = 0, m_nWidth = 0;
  BYTE m_bFound = 0;
  int m_nCursorX = 0, m_nCursorY = 0;
  int m_nStartX = 0, m_nStartY = 0;
  int m_nGoalX = 0, m_nGoalY = 0;
};

class CPathFinder {
 public:
  enum { POINT_CAPACITY = 1024, WINDOW_LIMIT = 324, MAP_LIMIT = 40960 };

  CPathFinder();
  virtual ~CPathFinder();
  CPathFinder(const CPathFinder&) = delete;
  CPathFinder& operator=(const CPathFinder&) = delete;

  // Fills a 20 x 20 rectangle for every point of the list inside the tiles
  // [left, left + w] x [top, top + h] (the finder's own state is not used).
  virtual void DrawPath(const PathList& points, int left, int top, int screenX, int screenY, int w, int h);
  // Bit 0 of the grid word; outside the grid, or with no grid, blocked.
  virtual int IsBlocked(int x, int y);

  // 1 keeps every point of a path, 2 and 3 fold straight runs of 3 and 4
  // points; any other mode is refused and the old one kept.
  bool SetMode(int mode);
  int GetMode() const { return m_nMode; }
  // The most nodes a search expands before it gives up.
  void SetLimit(int limit) { m_nLimit = limit; }

  // The next tile to walk to, relative to the request's window. A path of an
  // earlier request is reused while the request continues it and the straight
  // walk to its next point is free; otherwise a new search runs, with
  // fallbacks when it is refused. Stop short ends the path before the goal.
  bool NextMove(const tagFindPathParam* request, PathPoint_t* out, bool stopShort, bool force, void* unused);
  // One search on a word grid filling the point buffer from start to goal.
  bool SearchWindow(int height, int width, const DWORD* grid, int startX, int startY, int goalX, int goalY);
  // Advances the cursor and yields the point there; false with fewer than
  // two points or past the last.
  bool GetNextPoint(PathPoint_t* out);
  // x + y * width, 0 outside the grid.
  int CellIndex(int x, int y) const;
  // The search itself on the shared store; callers read its outcome there
  // (found flag, walk-back). Hold SearchLock() around it and the walk back.
  void FindPath(int startX, int startY, int goalX, int goalY);
  // True when the searching flag is clear, nothing was found or the cursor
  // stands on the search's start.
  bool IsWalkBackDone() const;

  int GetPointCount() const { return m_nPointCount; }
  int GetPointCursor() const { return m_nPointCursor; }
  const PathPoint_t& GetPoint(int i) const { return m_pPoints[i]; }
  bool IsSearching() const { return m_bSearching != 0; }

 protected:
  // Blocked for the search: outside the store's table or IsBlocked.
  bool SearchBlocked(int x, int y);
  void ClearPoints() { m_nPointCount = m_nPointCursor = 0; }
  void AppendPoint(int x, int y);

  tagFindPathParam m_LastRequest = {};
  int32_t m_bReversed = 0;
  int32_t m_nLimit = WINDOW_LIMIT;
  int32_t m_nMode = 2;
  int32_t m_nGridHeight = 0, m_nGridWidth = 0;
  const DWORD* m_pGrid = nullptr;
  BYTE m_bSearching = 0;
  // While set the search stops as not found (the worker's finder, at exit).
  const std::atomic<bool>* m_pCancel = nullptr;

 private:
  // The walk back into the point buffer, folding straight runs by the mode.
  void CollectWalkBack();
  // The fallbacks of NextMove: a first step off a blocked start, and a search
  // to the goal's neighbours.
  bool TakeStartNeighbour(const tagFindPathParam& r, PathPoint_t* out);
  bool RetryNearGoal(const tagFindPathParam& r, PathPoint_t* out);

  PathPoint_t* m_pPoints;
  int32_t m_nPointCount = 0;
  int32_t m_nPointCursor = 0;
};

int DistanceSquared(int x1, int y1, int x2, int y2);
// The eight directions from `from` towards `to`: the direction itself, then
// alternately one further clockwise and anticlockwise.
void GetDirOrder(int fromX, int fromY, int toX, int toY, int out[8]);
// A walk from F to T taking sign steps on both axes each time (exact for
// straight and diagonal lines) meets only free tiles inside the grid; false
// for F = T.
bool IsStraightWalkable(int height, int width, const DWORD* grid, int fromX, int fromY, int toX, int toY);
// n >= 2 and every step of the points equals the first.
bool IsStraightRun(const PathPoint_t* points, int n);
