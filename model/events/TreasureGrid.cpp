/*
 * Plays a turn by pairing server answers with clicks. Neither the open request nor the answer
 * names a cell, so OpenCell queues the clicked cell in m_Pending and ParseData gives the prize or
 * bomb that arrives to the oldest one. Items revealed at the turn's end fill the closed cells from
 * the highest down. Won prizes are also kept in m_Won, from which the prize pack is filled before
 * the turn's lists are emptied.
 */
#include "model/events/TreasureGrid.h"

#include <algorithm>

#include "world/GoodPacks.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/PlayerSeams.h"

CTreasureGridMgr g_TreasureGridMgr;

namespace {

constexpr int kElementHead = 3;  // the length byte and two skipped bytes
constexpr BYTE kAskTurn = 0, kAskCell = 1;

// Gives null also for a pack with fewer than count slots, so callers can index up to count without
// a check of their own.
tagGood* GridPack(int pack, int count) {
  IPlayerSeams& seams = PlayerSeams();
  tagGood* head = seams.FindPackHead(pack);
  return head && seams.FindPackMax(pack) >= count ? head : nullptr;
}

void SendGrid(BYTE value) {
  if (g_pGameControl) g_pGameControl->SEND_TreasureGrid(value);
}

}  // namespace

// ---- the turn ---------------------------------------------------------------------

bool CTreasureGridMgr::IsOpened(int cell) const { return std::find(m_Opened.begin(), m_Opened.end(), cell) != m_Opened.end(); }

int CTreasureGridMgr::HighestClosed() const {
  for (int cell = kCells - 1; cell >= 0; cell--) {
    if (!IsOpened(cell)) return cell;
  }
  return -1;
}

bool CTreasureGridMgr::ParseData(int sub, const BYTE* body, int length) {
  if ((sub != SUB_TURN_END && sub != SUB_PRIZE) || m_Pending.empty()) return false;
  ByteReader r(body, body ? length : 0);
  while (r.Remaining() > 0) {
    const int n = r.U8();
    r.Skip(2);
    const BYTE* item = r.Span(n);
    if (r.Failed() || !item) {
      LogDroppedFrame("treasure grid: an element of %d bytes passes the body's end", n);
      // Without a complete element the start of the next one is unknown, so the rest of the body
      // is given up.
      break;
    }
    if (n < GOOD_IMAGE_SIZE) {
      LogDroppedFrame("treasure grid: an element of %d bytes is shorter than an item", n);
      // Span has already passed over this element, so the loop goes on at the next one.
      continue;
    }
    SGridRecord record;
    record.item.SetWire(item, 1);
    // A prize, or the bomb at the turn's end, belongs to a clicked cell; any other item of the
    // turn's end is a reveal.
    if (sub == SUB_PRIZE || (record.item.IsItem() && record.item.GetIndex() == kBombTemplate)) {
      if (m_Pending.empty()) continue;
      record.nIndex = m_Pending.front();
      m_Pending.pop_front();
      record.nKind = sub == SUB_PRIZE ? KIND_WON : KIND_BOMB;
    } else {
      record.nKind = KIND_REVEALED;
      // With cells 4 and 8 open, the first revealed item goes to 7 and the next to 6, since each
      // one is added to m_Opened before the next is placed.
      record.nIndex = HighestClosed();
    }
    // HighestClosed gives -1 once all nine are open. Together with the IsOpened test this keeps it
    // to one record per cell.
    if (record.nIndex < 0 || record.nIndex >= kCells || IsOpened(record.nIndex)) continue;
    m_Opened.push_back(record.nIndex);
    m_Records.push_back(record);
    if (record.nKind == KIND_WON) m_Won.push_back(record);
    if (tagGood* cells = GridPack(kGridPack, kCells)) cells[record.nIndex].CopyFrom(record.item);
  }
  PostWnd(AUTO_TREASURE_GRID, TYPE_RESULT, sub);
  return true;
}

bool CTreasureGridMgr::OpenCell(int cell) {
  if (cell < 0 || cell >= kCells || IsOpened(cell)) return false;
  const DWORD now = GetTickCount();
  bool may = false;
  if (m_Pending.empty()) {
    // The difference of two unsigned tick counts stays right when the counter wraps. At exactly
    // 5000 ms the old click still holds.
    may = true;
  } else if (m_Pending.size() == 1 && now - m_dwPendingTime > kPendingMs) {
    // The answer was lost: the old click is given up.
    m_Pending.clear();
    may = true;
  } else if (m_Pending.size() > 1) {
    may = std::find(m_Pending.begin(), m_Pending.end(), cell) == m_Pending.end();
  }
  if (!may) return false;
  SendGrid(kAskCell);
  // The request carries no cell, so this entry is the only note of which cell the answer belongs
  // to.
  m_Pending.push_back(cell);
  m_dwPendingTime = now;
  return true;
}

void CTreasureGridMgr::ClearGridItems() {
  if (tagGood* cells = GridPack(kGridPack, kCells)) {
    for (int i = 0; i < kCells; i++) cells[i].Clear();
  }
}

void CTreasureGridMgr::ClearPrizeItems() {
  if (tagGood* prizes = GridPack(kPrizePack, kPrizes)) {
    for (int i = 0; i < kPrizes; i++) prizes[i].Clear();
  }
}

// Empties the prize pack before copying, so fewer prizes than last time leave no old ones behind.
// It reads m_Won and must run before that is cleared.
void CTreasureGridMgr::KeepWon() {
  ClearPrizeItems();
  tagGood* prizes = GridPack(kPrizePack, kPrizes);
  for (size_t i = 0; prizes && i < m_Won.size() && i < kPrizes; i++) prizes[i].CopyFrom(m_Won[i].item);
}

void CTreasureGridMgr::InitNextStart() {
  ClearGridItems();
  // Runs even with nothing won, which empties the prize pack; EndTurn skips it then and leaves the
  // earlier prizes in place.
  KeepWon();
  m_dwPendingTime = 0;
  m_Opened.clear();
  m_Pending.clear();
  m_Records.clear();
  m_Won.clear();
}

void CTreasureGridMgr::EndTurn() {
  if (!m_Won.empty()) KeepWon();
  m_dwPendingTime = 0;
  m_Opened.clear();
  m_Pending.clear();
  m_Records.clear();
  m_Won.clear();
  ClearGridItems();
}

void CTreasureGridMgr::AskTurn() { SendGrid(kAskTurn); }
