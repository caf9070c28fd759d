#include "data/TieRenMgr.h"

#include <vector>

#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapPathFinder.h"

CTieRenMgr g_TieRenMgr;

namespace {

const POINT kGoals[3] = {{415, 632}, {437, 233}, {577, 529}};

// The direction number by dx then dy, each -1, 0 or 1 (y grows downward).
const int kDirections[3][3] = {{7, 6, 5}, {0, 8, 4}, {1, 2, 3}};

DWORD CellKey(LONG x, LONG y) { return (static_cast<DWORD>(x & 0xFFFF) << 16) | static_cast<DWORD>(y & 0xFFFF); }

}  // namespace

CTieRenMgr::CTieRenMgr() : m_pFinder(std::make_unique<CMapPathFinder>()) {}

CTieRenMgr::~CTieRenMgr() = default;

void CTieRenMgr::SetPathFinder(std::unique_ptr<CMapPathFinder> finder) {
  m_pFinder = finder ? std::move(finder) : std::make_unique<CMapPathFinder>();
}

void CTieRenMgr::SetMode(int mode) {
  if (mode == m_nMode) return;
  m_nMode = mode;
  if (mode == 0) {
    m_Cells.clear();
  } else if (mode >= 1 && mode <= 3) {
    BuildRoute(kGoals[mode - 1]);
  }
}

void CTieRenMgr::BuildRoute(POINT goal) {
  if (!g_pCharacter) return;
  POINT start;
  start.x = g_pCharacter->m_nX;
  start.y = g_pCharacter->m_nY;
  std::vector<POINT> route;
  if (!m_pFinder->FindPath(g_pGameMap, start, goal, route) || route.size() <= 1) return;
  m_Cells.clear();
  // Without the player's own cell the route is numbered from 1, as its
  // indices are: every even cell that has a next one points to it.
  for (size_t n = 2; n + 1 < route.size(); n += 2) {
    m_Cells[CellKey(route[n].x, route[n].y)] = CellKey(route[n + 1].x, route[n + 1].y);
  }
}

int CTieRenMgr::GetCellMark(int x, int y) const {
  if (m_nMode == 0) return 0;
  const auto it = m_Cells.find(CellKey(x, y));
  if (it == m_Cells.end()) return 0;
  const int dx = static_cast<int>(it->second >> 16) - (x & 0xFFFF);
  const int dy = static_cast<int>(it->second & 0xFFFF) - (y & 0xFFFF);
  if (dx < -1 || dx > 1 || dy < -1 || dy > 1) return 0;
  return kTieRenArrowTex + kDirections[dx + 1][dy + 1];
}
