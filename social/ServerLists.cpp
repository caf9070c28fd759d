/*
 * Turns the property lists of the server's messages into the public fields that the social windows
 * read. Each manager is a single shared instance whose ParseData has ReadPropList split the body
 * into typed records and then acts on them in order, so a record's meaning can depend on those
 * before it. Only the common list empties itself before parsing; the gift, wedding and vote
 * managers add to or overwrite what they hold, so a fresh start there needs Clear first.
 */
#include "social/ServerLists.h"

#include <algorithm>

#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"

namespace {

// The text is taken by its counted length, so the record needs no terminating zero.
std::string ListRecordText(const SPropRecord& record) {
  return std::string(reinterpret_cast<const char*>(record.pData), record.wLength);
}

// The u32 of a record of at least four bytes.
bool VoteU32(const SPropRecord& record, DWORD& value) {
  if (record.wLength < 4) return false;
  ByteReader r(record.pData, record.wLength);
  value = r.U32();
  return true;
}

}  // namespace

CGiftMgr& CGiftMgr::Instance() {
  static CGiftMgr gifts;
  return gifts;
}

void CGiftMgr::Clear() {
  for (std::string& text : m_strTexts) text.clear();
  m_pItem.reset();
  m_wToken = 0;
}

// Type 0, negative types and types from 15 up return a shared static string, so the reference
// stays valid in every case.
const std::string& CGiftMgr::GetText(int type) const {
  static const std::string none;
  return type > 0 && type < kTexts ? m_strTexts[type] : none;
}

void CGiftMgr::ParseData(const BYTE* body, int length) {
  enum { ITEM = 13, TOKEN = 16 };
  std::vector<SPropRecord> records;
  ReadPropList(body, length, records);
  for (const SPropRecord& record : records) {
    const int type = record.wType;
    if ((type >= 1 && type <= 5) || (type >= 8 && type <= 12) || type == 14) {
      m_strTexts[type] = ListRecordText(record);
    } else if (type == ITEM) {
      // The item exists after the first type-13 record, whatever its size; a record of another
      // size leaves the item's contents as they were.
      if (!m_pItem) m_pItem = std::make_unique<tagGood>();
      if (record.wLength == GetGoodDataSize()) m_pItem->SetData(record.pData);
    } else if (type == TOKEN) {
      // The low byte comes first: 0x34 0x12 gives 0x1234. A single byte 0x34 gives 0x0034, since
      // the missing high byte stays zero.
      BYTE bytes[2] = {};
      for (int i = 0; i < record.wLength && i < 2; i++) bytes[i] = record.pData[i];
      m_wToken = static_cast<WORD>(bytes[0] | bytes[1] << 8);
    }
  }
}

CWeddingListMgr& CWeddingListMgr::Instance() {
  static CWeddingListMgr weddings;
  return weddings;
}

void CWeddingListMgr::ParseData(const BYTE* body, int length) {
  std::vector<SPropRecord> records;
  ReadPropList(body, length, records);
  for (const SPropRecord& record : records) {
    if (record.wType == 0) {
      m_Records.push_back({ListRecordText(record), {}, {}, {}});
      continue;
    }
    if (record.wType > 3 || m_Records.empty()) continue;  // a field before any couple is dropped
    // The reference is taken anew for each record because a push_back may move the couples in
    // memory. Type 2 picks fields[1], the bride; the text is appended, so a field split over
    // several records is joined.
    SRecord& last = m_Records.back();
    std::string* fields[] = {&last.strGroom, &last.strBride, &last.strExtra};
    *fields[record.wType - 1] += ListRecordText(record);
  }
}

CCommonListMgr& CCommonListMgr::Instance() {
  static CCommonListMgr lists;
  return lists;
}

void CCommonListMgr::Clear() {
  m_strTitle.clear();
  m_ColumnTitles.clear();
  m_ColumnWidths.clear();
  m_Rows.clear();
}

void CCommonListMgr::ParseData(const BYTE* body, int length) {
  enum { END = 0, TITLE = 1000, COLUMN = 1001, CELL = 1002, NOTE = 1003 };
  Clear();
  std::vector<SPropRecord> records;
  ReadPropList(body, length, records);
  for (const SPropRecord& record : records) {
    // An end record stops the parse, and whatever follows it in the body is ignored.
    if (record.wType == END) return;
    switch (record.wType) {
      case TITLE: m_strTitle = ListRecordText(record); break;
      case COLUMN:
        // Title and width are pushed together, which keeps both vectors the same length; the
        // window indexes one by the other's count.
        m_ColumnTitles.push_back(ListRecordText(record));
        m_ColumnWidths.push_back(record.wLength);
        break;
      // With three columns, cells 1 to 3 fill the first row and cell 4 opens the second. The
      // columns have to come before the cells: while there are none, each cell opens a row of its
      // own.
      case CELL:
        // A cell beyond the last column starts a new row.
        if (m_Rows.empty() || m_Rows.back().size() >= m_ColumnTitles.size()) m_Rows.emplace_back();
        m_Rows.back().push_back(ListRecordText(record));
        break;
      case NOTE: m_strNote = ListRecordText(record); break;
      default: break;
    }
  }
}

CVoteMgr& CVoteMgr::Instance() {
  static CVoteMgr votes;
  return votes;
}

void CVoteMgr::Clear() {
  m_Items.clear();
  m_Order.clear();
  m_strText.clear();
}

void CVoteMgr::ParseData(const BYTE* body, int length) {
  std::vector<SPropRecord> records;
  ReadPropList(body, length, records);
  bool haveCurrent = false;
  DWORD current = 0;
  for (const SPropRecord& record : records) {
    DWORD value = 0;
    if (record.wType == 0 && VoteU32(record, value)) {
      current = value;
      haveCurrent = true;
      // An id already in the order keeps its place, so a later message updates a candidate without
      // moving its row.
      if (std::find(m_Order.begin(), m_Order.end(), current) == m_Order.end()) m_Order.push_back(current);
      // Creates the entry even if no name or count follows, so each id in m_Order has an item.
      m_Items[current];
    } else if (record.wType == 1 && haveCurrent) {
      m_Items[current].strName = ListRecordText(record);
    } else if (record.wType == 2 && haveCurrent && VoteU32(record, value)) {
      m_Items[current].dwVotes = value;
    }
  }
  // The rates wait for the whole message, since one new highest count changes every candidate's
  // bar.
  UpateRates();
}

void CVoteMgr::UpateRates() {
  DWORD most = 0;
  uint64_t sum = 0;  // thousands of candidates near the u32 limit still add up
  for (DWORD id : m_Order) {
    const DWORD votes = m_Items[id].dwVotes;
    most = std::max(most, votes);
    sum += votes;
  }
  for (DWORD id : m_Order) {
    SItem& item = m_Items[id];
    // A nonzero sum means most is nonzero too, so the division has a valid divisor. Counts of 50,
    // 200 and 200 give 0.25, 1 and 1, with two leaders.
    if (sum != 0) item.fRate = static_cast<float>(static_cast<double>(item.dwVotes) / most);
    item.bLeader = most != 0 && item.dwVotes >= most;
  }
}

const CVoteMgr::SItem* CVoteMgr::GetItem(int k) const {
  if (k < 0 || k >= GetCount()) return nullptr;
  // The pointer returned stays valid while other candidates are added, as map nodes do not move;
  // Clear ends it.
  auto found = m_Items.find(m_Order[k]);
  return found == m_Items.end() ? nullptr : &found->second;
}
