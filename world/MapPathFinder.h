// Whole-map paths. CMapPathFinder searches the current map (from the goal back
// to the start) with the grid search and keeps the path as a list of points
// plus a short list of steps the walker heads for one after another.
// CMapPathFinderAgent runs such searches on a worker thread for the
// auto-routing classes, whose base CMapPathFinderClient holds their request:
// the agent serves one request at a time; a client that is not accepted asks
// again every 500 ms, and a result no client takes within 200 ms is dropped.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "world/PathFinder.h"

class CGameMap;

class CMapPathFinder : public CPathFinder {
 public:
  CMapPathFinder();
  ~CMapPathFinder() override;

  // The stored map's cells (outside the map, or without one: blocked).
  int IsBlocked(int x, int y) override;

  // A search from the goal back to the start on the map; the path list runs
  // from start to goal. The same goal from the first point of the kept path
  // is answered without searching. False (and an empty path) for a missing
  // map, a blocked start or goal, or start = goal; when nothing is found the
  // path is the goal alone and the answer is still true.
  bool FindPathOnMap(CGameMap* map, int startX, int startY, int goalX, int goalY, void* unused);

  PathList& GetPath() { return m_Path; }
  // (-1, -1) when there is none.
  void GetNextStep(int& x, int& y) const {
    x = m_NextStep.x;
    y = m_NextStep.y;
  }
  bool HasPath() const { return m_bHasPath != 0; }
  void SetHasPath(bool followed) { m_bHasPath = followed ? 1 : 0; }
  int GetMapNo() const { return m_nMapNo; }
  const std::vector<PathPoint_t>& GetSteps() const { return m_Steps; }

  // The first step becomes the next step; false (next step (-1, -1)) when none is left.
  bool PopNextStep();
  // Drops steps the walker at (x, y) has passed, at most n of them.
  bool SkipPassedSteps(int x, int y, int n);
  // The path points 0, every sixth while two more follow before the last,
  // and the last.
  void BuildSteps(std::vector<PathPoint_t>& steps) const;
  void AddPathPoint(int x, int y, bool atFront);
  void ClearPath();

 protected:
  int32_t m_nMapNo = 0;
  BYTE m_bHasPath = 0;
  std::vector<PathPoint_t> m_Steps;
  PathPoint_t m_NextStep{0, 0};
  PathList m_Path;
  PathPoint_t m_LastGoal{0, 0};
  CGameMap* m_pMap = nullptr;
};

// A request of a client, and the agent's request and result slots.
struct tagPathRequest {
  enum { EMPTY = 0, TAKEN = 1, DONE = 2, WAITING = 3 };

  int32_t nState = EMPTY;
  DWORD dwTick = 0;  // of the last state change that stamps it
  int32_t bFailed = 0;
  int32_t nStartX = 0, nStartY = 0, nStartMap = 0;
  int32_t nGoalX = 0, nGoalY = 0, nGoalMap = 0;
  PathList path;

  tagPathRequest() = default;
  ~tagPathRequest() { FreePathList(path); }
  tagPathRequest(const tagPathRequest&) = delete;
  tagPathRequest& operator=(const tagPathRequest&) = delete;

  // The slot's state when start, goal and both maps equal the other's, else -1.
  int Matches(const tagPathRequest& other) const;
  bool IsWaitingFor(int startMap, int startX, int startY, int goalMap, int goalX, int goalY) const;
  // Zeroes the header; the points go back to the pool only when asked.
  void Clear(bool freePoints);
  // Copies the nine header fields; optionally takes the other's points
  // (appended here) and clears the other (freeing what it still holds).
  void MoveFrom(tagPathRequest& other, bool takePoints, bool clearOther);
};

class CMapPathFinderClient : public CMapPathFinder {
 public:
  // Asks the agent for the current leg of a route (the routing classes).
  virtual bool RequestLeg(int map, int x, int y, CGameMap* grid) = 0;
  // The agent's path becomes the finder's path and is followed.
  virtual void OnPathReady();
  // Once a frame: takes a result (1), asks again after 500 ms while waiting
  // to be accepted (3), else 0.
  virtual int Poll();
  // Asks the agent for a path on the map (its number from its name); the
  // same request while it waits is not sent again. Always true.
  virtual bool RequestPath(CGameMap* map, int startX, int startY, int goalX, int goalY);

  bool Submit();
  // Builds the steps of the path, heads for the first and marks the path followed.
  void AcceptPath(int map);
  tagPathRequest& GetRequest() { return m_Request; }

 protected:
  tagPathRequest m_Request;
};

class CMapPathFinderAgent : public CMapPathFinder {
 public:
  enum { RESUBMIT_MS = 500, RESULT_KEEP_MS = 200 };
  // Runs one worker job. The default starts a thread per accepted request;
  // tests run the job themselves.
  using Executor = std::function<void(std::function<void()>)>;

  CMapPathFinderAgent();
  // Cancels a running search and joins its worker.
  ~CMapPathFinderAgent() override;

  // Takes the client's request when the agent is free (the client's slot
  // becomes taken), or confirms one it already works on.
  bool Submit(tagPathRequest& slot);
  // 1 the result was moved into the slot; 0 still working (or just
  // collected); -1 the agent holds nothing of this request.
  int TakeResult(tagPathRequest& slot);

  void SetExecutor(Executor executor);
  // Cancels and joins a running worker and empties both slots.
  void Stop();
  bool IsBusy() const { return m_bBusy.load() != 0; }
  // Copies of the slots' headers (the points stay), for the tests.
  void PeekSlots(int& requestState, int& resultState) const;

 private:
  // The worker's whole run (one request).
  void Work();
  // The request slot waits for the worker; a finished one is collected first.
  bool HasRequest();
  void Search();
  // A finished request moves into the free result slot; a result older than
  // 200 ms is dropped first. Call with m_Lock held.
  bool Collect();
  void JoinWorker();

  std::thread m_Thread;
  std::atomic<int> m_bBusy{0};
  std::atomic<int> m_bRunning{0};
  std::atomic<bool> m_bCancel{false};
  mutable std::recursive_mutex m_Lock;  // the slots' hand-over
  tagPathRequest m_RequestSlot;
  tagPathRequest m_ResultSlot;
  Executor m_Executor;
};

extern CMapPathFinderAgent g_PathFinderAgent;
