/*
 * Turns the dig messages into board state, prize items and window codes. ParseMsg picks a handler
 * by sub-operation: ReadBoard fills the cell arrays, ReadDig fills the offer with its wheel items,
 * and the other two clear their own part. The offer state links the pieces: ReadDig sets it to
 * arrived, PopSubWnd to shown and ResetSubWnd back to none, and CanDig answers busy until that
 * last step. Board data is taken only while g_bHundredGridRequested is set.
 */
#include "model/events/HundredGrid.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/RootWindow.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

CHundredGridMgr g_HundredGridMgr;
BYTE g_bHundredGridRequested = 0;

namespace {

constexpr intptr_t kBoardDug = 6, kBoardRefreshed = 7, kOfferCloses = 6;
// The offered item and the 16 of the wheel.
constexpr int kDigRecords = 1 + CHundredGridMgr::kExchangeItems;

// The player's own name: the character record's, or the name chosen at the
// character selection while the record carries none.
const char* HundredGridOwnName() {
  if (g_pCharacter && g_pCharacter->GetName()[0]) return g_pCharacter->GetName();
  return g_pGameData ? g_pGameData->GetCharName() : "";
}

}  // namespace

void CHundredGridMgr::ParseMsg(int sub, const BYTE* body, int length) {
  switch (sub) {
    case SUB_REFRESH:
      RefreshAllGrid();
      break;
    case SUB_DIG:
      ReadDig(body, length);
      break;
    case SUB_BOARD:
      ReadBoard(body, length);
      break;
    case SUB_CLOSE_OFFER:
      CloseSubWnd();
      break;
    default:
      break;
  }
}

// Frees the cells only: a standing offer, its items and the current cell survive, unlike in Reset,
// which drops them too.
void CHundredGridMgr::RefreshAllGrid() {
  for (int i = 0; i < kCells; i++) {
    m_nCellStates[i] = CELL_FREE;
    m_CellItems[i].Clear();
  }
  PostWnd(AUTO_HUNDRED_GRID, kBoardRefreshed, 0);
}

void CHundredGridMgr::ReadDig(const BYTE* body, int length) {
  // A null body is read as an empty one, so the cell read fails and the return comes before body +
  // 2 is formed.
  ByteReader r(body, body ? length : 0);
  const int cell = r.U16();
  if (r.Failed()) {
    LogDroppedFrame("hundred grid: a dig result without its cell");
    return;
  }
  std::vector<SPropRecord> records;
  ReadPropList(body + 2, length - 2, records);
  // Record 0 is the offered item and record n goes to wheel place n - 1, so record 16 fills the
  // last place, 15, and records past the 17th are ignored.
  for (size_t i = 0; i < records.size() && i < static_cast<size_t>(kDigRecords); i++) {
    const SPropRecord& record = records[i];
    if (record.wLength < GOOD_IMAGE_SIZE) {
      LogDroppedFrame("hundred grid: a prize of %d bytes is shorter than an item", record.wLength);
      // A short record still uses up its index, so the records after it keep their places on the
      // wheel.
      continue;
    }
    tagGood& target = i == 0 ? m_OfferItem : m_ExchangeItems[i - 1];
    target.SetWire(record.pData, 1);
  }
  // Without a root window the items stay stored but the offer state is not raised, so CanDig does
  // not turn busy.
  if (!RootWindow()) return;
  SetCurrentCell(cell);
  m_nOfferState = OFFER_ARRIVED;
  PostWnd(AUTO_HUNDRED_GRID, kBoardDug, 0);
}

void CHundredGridMgr::ReadBoard(const BYTE* body, int length) {
  const bool open = RootWindow() && RootWindow()->FindAutoWnd(AUTO_HUNDRED_GRID);
  if (!open) {
    if (!g_bHundredGridRequested) return;
    PostWnd(AUTO_HUNDRED_GRID, AUTO_TYPE_OPEN, 0);
    // The board starts empty only when its window was closed. With the window open the records
    // update just the cells they name, and the others keep their state.
    Reset();
  } else if (!g_bHundredGridRequested) {
    return;
  }
  if (length <= 0) return;
  std::vector<SPropRecord> records;
  ReadPropList(body, length, records);
  const char* own = HundredGridOwnName();
  for (const SPropRecord& record : records) {
    ByteReader r(record.pData, record.wLength);
    const int cell = r.U16();
    char name[kNameSize + 1] = {};
    r.Text(name, sizeof name, kNameSize);
    const BYTE* image = r.Span(GOOD_IMAGE_SIZE);
    if (r.Failed() || !image) {
      LogDroppedFrame("hundred grid: a board record of %d bytes is shorter than its cell, name and item", record.wLength);
      continue;
    }
    // The cell comes from an unsigned 16-bit read, so the upper bound is the only check needed.
    if (cell >= kCells) continue;
    // With no own name known, each dug cell counts as another player's, so an empty name in a
    // record cannot match.
    m_nCellStates[cell] = own && own[0] && std::strcmp(name, own) == 0 ? CELL_OWN : CELL_OTHER;
    m_CellItems[cell].SetWire(image, 1);
  }
}

void CHundredGridMgr::CloseSubWnd() {
  ResetSubWnd();
  PostWnd(AUTO_HUNDRED_GRID_SUB, kOfferCloses, 0);
}

void CHundredGridMgr::PopSubWnd() {
  m_nOfferState = OFFER_SHOWN;
  PostWnd(AUTO_HUNDRED_GRID_SUB, AUTO_TYPE_OPEN, 0);
}

void CHundredGridMgr::ResetSubWnd() {
  m_nOfferState = OFFER_NONE;
  m_nCurrentCell = -1;
  m_dwCurrentTime = 0;
  m_OfferItem.Clear();
  for (tagGood& item : m_ExchangeItems) item.Clear();
}

void CHundredGridMgr::Reset() {
  for (int i = 0; i < kCells; i++) {
    m_nCellStates[i] = CELL_FREE;
    m_CellItems[i].Clear();
  }
  m_nOfferState = OFFER_NONE;
  ResetSubWnd();
}

int CHundredGridMgr::CanDig(int cell) const {
  if (m_nOfferState != OFFER_NONE) return DIG_BUSY;
  if (cell < 0 || cell >= kCells) return DIG_BAD;
  // The cell states and dig answers run in step, one apart: CELL_FREE 0 gives DIG_FREE 1, and
  // CELL_OTHER 2 gives DIG_OTHER 3. Reordering either enum breaks this.
  return m_nCellStates[cell] + 1;
}

void CHundredGridMgr::SetCurrentCell(int cell) {
  // A cell off the board leaves the earlier cell and its time as they were.
  if (cell < 0 || cell >= kCells) return;
  m_nCurrentCell = cell;
  m_dwCurrentTime = GetTickCount();
}
