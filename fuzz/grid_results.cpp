// The grids' server data. With the first byte's top bit clear: the treasure
// grid's results (message 1799, results 0 and 1), the byte choosing the result
// and how many clicks are pending, the rest the body; every placed record lies
// on a cell 0-8 opened once, no more prizes won than clicks pending. With it
// set: the hundred grid's message 256, the byte's low bits the sub-operation
// (joined, with the board's property lists and the dig's offer lists), the
// rest the body; cell states stay 0-2 and the current cell -1 or 0-99.
#include <cstdint>
#include <set>

#include "model/events/HundredGrid.h"
#include "model/events/TreasureGrid.h"
#include "fuzz/support/FuzzSupport.h"

namespace grid_results {

void Check(const CTreasureGridMgr& grid, size_t pendingBefore) {
  std::set<int> cells;
  for (const CTreasureGridMgr::SGridRecord& record : grid.m_Records) {
    if (record.nIndex < 0 || record.nIndex >= CTreasureGridMgr::kCells) fuzz::Fail("a record off the grid");
    if (!cells.insert(record.nIndex).second) fuzz::Fail("a cell opened twice");
  }
  if (grid.m_Opened.size() != grid.m_Records.size()) fuzz::Fail("opened cells and records differ");
  if (grid.m_Won.size() > pendingBefore) fuzz::Fail("more prizes than clicks");
}

}  // namespace grid_results

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  if (data[0] & 0x80) {
    static CHundredGridMgr hundred;
    hundred.Reset();
    g_bHundredGridRequested = 1;
    hundred.ParseMsg(data[0] & 3, data + 1, static_cast<int>(size - 1));
    for (int state : hundred.m_nCellStates) {
      if (state < 0 || state > 2) fuzz::Fail("a cell state out of range");
    }
    if (hundred.m_nCurrentCell < -1 || hundred.m_nCurrentCell >= CHundredGridMgr::kCells) fuzz::Fail("the current cell off the board");
    return 0;
  }
  CTreasureGridMgr grid;
  const int sub = data[0] & 1;
  const size_t pending = (data[0] >> 1) % 4;
  for (size_t i = 0; i < pending; i++) grid.m_Pending.push_back(static_cast<int>((data[0] >> 3) + i) % CTreasureGridMgr::kCells);
  grid.ParseData(sub, data + 1, static_cast<int>(size - 1));
  grid_results::Check(grid, pending);
  return 0;
}
