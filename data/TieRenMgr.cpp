#include "data/TieRenMgr.h"

#include <iterator>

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
  const bool found = m_pFinder->FindPathOnMap(g_pGameMap, g_pCharacter->m_nX, g_pCharacter->m_nY, goal.x, goal.y,
                                              nullptr);
  const PathList& route = m_pFinder->GetPath();
  if (!found || route.size() <= 1) return;
  m_Cells.clear();
  // Without the player's own cell the route is numbered from 1, as its
  // indices are: every even cell that has a next one points to it.
  size_t n = 0;
  for (auto cell = route.begin(); std::next(cell) != route.end(); ++cell, ++n) {
    if (n < 2 || n % 2 != 0) continue;
    const PathPoint_t* next = *std::next(cell);
    m_Cells[CellKey((*cell)->x, (*cell)->y)] = CellKey(next->x, next->y);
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
