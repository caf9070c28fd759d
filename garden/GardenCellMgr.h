// CGardenCellMgr: the honey-cell board of the shown garden. The server's
// honey records (sub-types 533 and 534 of the garden message) are kept by
// cell id; each takes the first free board position of its cell level, and
// the board keeps a state per cell id for the honey-cell window.
#pragma once

#include <map>
#include <string>

#include "garden/GardenRecords.h"

class CGardenCellMgr {
 public:
  static constexpr int kCellIds = 99;  // ids 0-98 have a state
  enum { CELL_LOCKED = 0, CELL_OPENED = 1, CELL_ACTIVE = 2, CELL_ACTIVATING = 3, CELL_NO_STATE = 4 };

  // Sub-types 532 (nothing), 533 and 534 of a whole garden message.
  static void ParseMsg(const BYTE* message, int length);
  static void Reset();
  // Reset and an empty board (records, summary, variant and text).
  static void Clear();

  static int GetCellState(int id);
  static bool GetCellRecord(int id, SHoneyRecord& out);
  static const SHoneyRecord& GetSummary() { return s_Summary; }
  static void SetSelectedCell(int id);
  static int GetSelectedCell() { return s_nSelectedCell; }
  static DWORD GetSelectionTick() { return s_dwSelectionTick; }
  static bool AreAllCellsActive();
  static BYTE GetBoardVariant() { return s_byBoardVariant; }
  static const std::string& GetBoardText() { return s_strBoardText; }
  static int GetRecordCount() { return static_cast<int>(s_Records.size()); }

  // The names the hive window uses: the selection is a grid number (-1
  // none); a cell's record by its cell id; every held record activated but
  // the final cell's.
  static int GetSelect() { return GetSelectedCell(); }
  static void SetSelect(int n) { SetSelectedCell(n); }
  static bool GetCellData(int id, SHoneyRecord& out) { return GetCellRecord(id, out); }
  static bool IsAllOtherActive() { return AreAllCellsActive(); }

 private:
  static void OnAllCell(const BYTE* message, int length);
  static void OnUpdateCell(const BYTE* message, int length);
  static void SetState(int id, int state);

  static inline int s_nSelectedCell = -1;
  static inline DWORD s_dwSelectionTick = 0;
  static inline int s_States[kCellIds] = {};
  static inline std::map<WORD, SHoneyRecord> s_Records;
  static inline SHoneyRecord s_Summary;
  static inline BYTE s_byBoardVariant = 0;
  static inline std::string s_strBoardText;
};
