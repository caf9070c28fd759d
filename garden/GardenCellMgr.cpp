/*
 * Keeps the honey records of the garden messages and spreads them over the board's grid. ParseMsg
 * chooses the path by sub-type: a full list replaces the records and hands their ids to free grid
 * cells, while an update changes only records already held and sends a notice for each one that
 * has a cell. All state is static, so a window opened later reads what earlier messages left.
 */
#include "garden/GardenCellMgr.h"

#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"

namespace {

enum : WORD { CELL_NOTHING = 532, CELL_UPDATE = 533, CELL_ALL = 534 };
constexpr WORD kHoneyCellChild = 4469, kCellUpdatedType = 7;
constexpr intptr_t kToggleCellWnd = 42;

}  // namespace

void CGardenCellMgr::Reset() {
  s_nSelectedCell = -1;
  s_dwSelectionTick = 0;
  for (int& state : s_States) state = CELL_LOCKED;
}

void CGardenCellMgr::Clear() {
  Reset();
  s_Records.clear();
  s_Summary = SHoneyRecord();
  s_byBoardVariant = 0;
  s_strBoardText.clear();
}

void CGardenCellMgr::ParseMsg(const BYTE* message, int length) {
  MsgHeader head;
  if (!ReadMsgHeader(message, length, head)) return;
  if (head.param1 == CELL_UPDATE) OnUpdateCell(message, length);
  else if (head.param1 == CELL_ALL) OnAllCell(message, length);
}

int CGardenCellMgr::GetCellState(int id) { return id >= 0 && id < kCellIds ? s_States[id] : CELL_NO_STATE; }

void CGardenCellMgr::SetState(int id, int state) {
  if (id >= 0 && id < kCellIds) s_States[id] = state;
}

bool CGardenCellMgr::GetCellRecord(int id, SHoneyRecord& out) {
  // Keys are 16-bit. Without this check the id -1 of a cell nobody has taken would wrap to 65535.
  if (id < 0 || id > 0xFFFF) return false;
  auto it = s_Records.find(static_cast<WORD>(id));
  if (it == s_Records.end()) return false;
  out = it->second;
  return true;
}

void CGardenCellMgr::SetSelectedCell(int id) {
  if (id < 0 || id >= kCellIds) return;
  s_nSelectedCell = id;
  s_dwSelectionTick = GetTickCount();
}

bool CGardenCellMgr::AreAllCellsActive() {
  for (const auto& [id, record] : s_Records) {
    // Id 98, the last with a state, is passed over. With no records at all the answer is true.
    if (id != kCellIds - 1 && record.State() != CELL_ACTIVE) return false;
  }
  return true;
}

void CGardenCellMgr::OnAllCell(const BYTE* message, int length) {
  MsgHeader head;
  ReadMsgHeader(message, length, head);
  s_Records.clear();
  // Must come before the placing below, which takes only cells whose id is -1.
  g_XmlGardenMgr.ResetCellIds();
  GardenRecordRun run(message, length, head.param3, head.param2);
  for (SHoneyRecord record; run.Next(record);) {
    if (record.Id() == SHoneyRecord::kSummaryId) {
      s_Summary = record;
      continue;
    }
    s_Records[record.Id()] = record;
    CCellLevel level;
    if (!g_XmlGardenMgr.FindCellLevel(record.Id(), level)) continue;
    for (auto& [number, cell] : g_XmlGardenMgr.Cells()) {
      if (number < 0 || number >= kCellIds) continue;
      // Records of one level fill its cells in the order they arrive: the first takes the lowest
      // free number, the second the next. A record that finds no free cell stays in the map
      // without a state being set.
      if (cell.m_nLevel == level.m_nLevel && cell.m_nId == -1) {
        cell.m_nId = record.Id();
        SetState(record.Id(), record.State());
        break;
      }
    }
  }
  const int rest = run.End();
  // What follows the records is one variant byte and then the text. When nothing follows, the
  // earlier variant and text stay.
  if (rest < length) {
    s_byBoardVariant = message[rest];
    s_strBoardText.assign(reinterpret_cast<const char*>(message) + rest + 1, static_cast<size_t>(length - rest - 1));
  }
  CGardenMgr::Post(AUTO_GARDEN, kToggleCellWnd, 0);
}

void CGardenCellMgr::OnUpdateCell(const BYTE* message, int length) {
  MsgHeader head;
  ReadMsgHeader(message, length, head);
  GardenRecordRun run(message, length, head.param3, head.param2);
  for (SHoneyRecord record; run.Next(record);) {
    auto it = s_Records.find(record.Id());
    if (it == s_Records.end()) {
      // An update never adds a cell: an unknown id is dropped unless it is the summary's, which is
      // kept apart from the map.
      if (record.Id() == SHoneyRecord::kSummaryId) s_Summary = record;
      continue;
    }
    it->second = record;
    CCell cell;
    if (!g_XmlGardenMgr.FindCellById(record.Id(), cell)) continue;
    SetState(record.Id(), record.State());
    CGardenMgr::Notice(kHoneyCellChild, kCellUpdatedType, cell.m_nNumber, 0, 0);
  }
}
