/*
 * Keeps the shop and market records a server sends as raw bytes and decodes single fields only
 * when a getter asks. InitMerData picks a wrapper by kind; its Assign copies the body, fills a
 * short one with zeros and ends the text fields, so the getters can return pointers straight into
 * the record. The terms and the single-shop records also write the one rate value that all
 * wrappers share, so the last one assigned decides it. ParseOperation later patches the managed
 * shop's bytes in place. The market list works separately: Reset starts a list and each SetData
 * call appends one row.
 */
#include "model/shop/ShopData.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/GlobalData.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "model/shop/ExchangeState.h"

REGISTER_TAG_CLASS(CShopMgr, CCtrlBaseTag, "CShopMgr", 1);
REGISTER_TAG_CLASS(CMarketMgr, CCtrlBaseTag, "CMarketMgr", 1);

namespace {

// Little-endian fields of a held record; a field past the record reads 0.
DWORD RecordU32(const BYTE* data, int size, int offset) {
  ByteReader r(data, size);
  r.Seek(offset);
  return r.U32();
}
WORD RecordU16(const BYTE* data, int size, int offset) {
  ByteReader r(data, size);
  r.Seek(offset);
  return r.U16();
}
float RecordF32(const BYTE* data, int size, int offset) {
  // The bits go through memcpy because a pointer cast would break the aliasing rules and the field
  // may lie at an unaligned offset.
  const DWORD bits = RecordU32(data, size, offset);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Copies a record of `size` bytes from a body of `length`: missing bytes
// read as zero.
void TakeRecord(BYTE* out, int size, const BYTE* data, int length) {
  // The clamp turns a negative length into 0 and ignores bytes beyond the record. A 20-byte body
  // for the 24-byte terms fills offsets 0 to 19 and zeroes the rest, so the server time at 20
  // reads 0. The callers rule out null data beforehand.
  const int n = std::clamp(length, 0, size);
  std::memcpy(out, data, n);
  std::memset(out + n, 0, size - n);
}

// A text field ends within itself: its last byte is forced to zero.
void EndField(BYTE* record, int offset, int width) { record[offset + width - 1] = 0; }

// Replaces a text field with the zero-ended text of a body, cut on a
// character boundary to the field's width less one.
void PutField(BYTE* record, int offset, int width, const char* text, int length) {
  // The buffer starts zeroed and is larger than the widest field, the 100-byte notice, so whatever
  // is copied below stays zero-ended.
  char buffer[CShopMgr::kNoticeSize + 2] = {};
  // One byte more than the field keeps, so a character split by the field's
  // end is seen and left out.
  const int n = text ? static_cast<int>(strnlen(text, std::clamp(length, 0, width))) : 0;
  if (n > 0) std::memcpy(buffer, text, n);
  const int cut = CutGbkString(buffer, width - 1);
  // Wiping the full width first removes the tail of a longer old text and supplies the terminator.
  // For the 18-byte shop name, up to 18 bytes are examined and at most 17 kept.
  std::memset(record + offset, 0, width);
  std::memcpy(record + offset, buffer, cut);
}

// Field offsets of the shop records, named as the records name them.
namespace tagMerData {
constexpr int amountA = 0, rate = 4, amountB = 8, amountC = 12, amountD = 16, serverTime = 20;
}
namespace tagSimpleData {
constexpr int shopId = 0, ownerName = 4, shopName = 20, category = 38, createDate = 40, rate = 52, extra = 56;
constexpr int flagA = 80, flagB = 81;
}  // namespace tagSimpleData
namespace tagShopData {
// The fields are packed without padding: the 18-byte name at 20 puts the notice at 38, and its 100
// bytes put the date at 138. Some numbers are therefore unaligned, such as the assets at 158, and
// must be read through the Record helpers.
constexpr int shopId = 0, ownerName = 4, shopName = 20, notice = 38, createDate = 138, category = 150, status = 152;
constexpr int countA = 154, countB = 156, assets = 158, debt = 162, funds = 166, salePrice = 170, rate = 174;
constexpr int percentage = 178, extra = 182, flagA = 206, flagB = 207, flagC = 208;
}  // namespace tagShopData
namespace tagSaleLog {
constexpr int date = 0, records = 10;  // a ten-character date, then the sale records
}
namespace tagSaleRecord {
// Name, count and amount use the first 22 of a record's 26 bytes; the stride between records is
// still kSaleRecordSize.
constexpr int name = 0, count = 16, amount = 18;
}
namespace tagShopListEntry {
constexpr int shopId = 0, ownerName = 4, shopName = 20, status = 38, createDate = 40, notice = 52, price = 152;
constexpr int entryWord = 156;
}  // namespace tagShopListEntry
constexpr int kOwnerSize = 16, kDateSize = 12;
constexpr int kExtras = 6;
// The last valid sale record index, compared inclusively; it has to stay one below
// kMaxSaleRecords.
constexpr int kMaxIndex = 9;

const char* Text(const BYTE* record, int offset) { return reinterpret_cast<const char*>(record + offset); }

// By the Gregorian rule 2000 is a leap year and 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[(month - 1) % 12];
}

// The date `daysBack` days before `seconds` (local time; now when that does
// not convert), in the shared buffer.
const char* BillDate(DWORD seconds, int daysBack) {
  // Both bill date queries share this buffer, so a caller that needs two dates at once must copy
  // the first.
  static char date[CShopMgr::kBillDateSize + 8];
  SYSTEMTIME t{};
  if (!platform::LocalTimeOf(seconds, t)) GetLocalTime(&t);
  int year = t.wYear, month = t.wMonth, day = t.wDay;
  if (month < 1 || month > 12 || day < 1) return nullptr;
  // Steps back one day at a time; zero or a negative count leaves the date unchanged. From
  // 2024-03-01 one step takes the day to 0 and the month to 2, and the day becomes 29.
  for (int i = 0; i < daysBack; i++) {
    if (--day > 0) continue;
    if (--month == 0) {
      month = 12;
      --year;
    }
    // The month and year must already have moved back, since the new day is the last one of the
    // earlier month, and February's length depends on the year.
    day = DaysInMonth(year, month);
  }
  std::snprintf(date, sizeof date, "%4d-%2d-%2d", year, month, day);
  // The format pads with spaces, so "2024- 3- 5" becomes "2024-03-05" here.
  for (char* c = date; *c; ++c) {
    if (*c == ' ') *c = '0';
  }
  return date;
}

}  // namespace

bool CShopMgr::CMerDataWrapper::Assign(const BYTE* data, int length) {
  // Missing data leaves the old record and the shared rate as they were, whereas a zero length
  // with a valid pointer gives an all-zero record and a rate of 0.
  if (!data) return false;
  TakeRecord(m_Data, kMerDataSize, data, length);
  *m_pRate = RecordF32(m_Data, kMerDataSize, tagMerData::rate);
  return true;
}
void CShopMgr::CMerDataWrapper::Clear() { std::memset(m_Data, 0, sizeof m_Data); }
DWORD CShopMgr::CMerDataWrapper::GetAmountA() const { return RecordU32(m_Data, kMerDataSize, tagMerData::amountA); }
DWORD CShopMgr::CMerDataWrapper::GetAmountB() const { return RecordU32(m_Data, kMerDataSize, tagMerData::amountB); }
DWORD CShopMgr::CMerDataWrapper::GetAmountC() const { return RecordU32(m_Data, kMerDataSize, tagMerData::amountC); }
DWORD CShopMgr::CMerDataWrapper::GetAmountD() const { return RecordU32(m_Data, kMerDataSize, tagMerData::amountD); }
DWORD CShopMgr::CMerDataWrapper::GetServerTime() const { return RecordU32(m_Data, kMerDataSize, tagMerData::serverTime); }

bool CShopMgr::CSimpleDataWrapper::Assign(const BYTE* data, int length) {
  if (!data) return false;
  TakeRecord(m_Data, kSimpleDataSize, data, length);
  // The text getters return pointers into m_Data without a length, so each text field must be
  // ended after every copy. Those pointers show new contents once the record is assigned again or
  // cleared.
  EndField(m_Data, tagSimpleData::ownerName, kOwnerSize);
  EndField(m_Data, tagSimpleData::shopName, kShopNameSize);
  EndField(m_Data, tagSimpleData::createDate, kDateSize);
  *m_pRate = RecordF32(m_Data, kSimpleDataSize, tagSimpleData::rate);
  return true;
}
void CShopMgr::CSimpleDataWrapper::Clear() { std::memset(m_Data, 0, sizeof m_Data); }
DWORD CShopMgr::CSimpleDataWrapper::GetShopId() const { return RecordU32(m_Data, kSimpleDataSize, tagSimpleData::shopId); }
const char* CShopMgr::CSimpleDataWrapper::GetShopName() const { return Text(m_Data, tagSimpleData::shopName); }
WORD CShopMgr::CSimpleDataWrapper::GetCategory() const { return RecordU16(m_Data, kSimpleDataSize, tagSimpleData::category); }
const char* CShopMgr::CSimpleDataWrapper::GetCreateDate() const { return Text(m_Data, tagSimpleData::createDate); }
const char* CShopMgr::CSimpleDataWrapper::GetOwnerName() const { return Text(m_Data, tagSimpleData::ownerName); }
BYTE CShopMgr::CSimpleDataWrapper::GetFlagA() const { return m_Data[tagSimpleData::flagA]; }
BYTE CShopMgr::CSimpleDataWrapper::GetFlagB() const { return m_Data[tagSimpleData::flagB]; }
DWORD CShopMgr::CSimpleDataWrapper::GetExtra(int index) const {
  // The six values lie four bytes apart: index 5 is read at 56 + 20 = 76, just before the flags at
  // 80.
  return index >= 0 && index < kExtras ? RecordU32(m_Data, kSimpleDataSize, tagSimpleData::extra + 4 * index) : 0;
}

bool CShopMgr::CShopDataWapper::Assign(const BYTE* data, int length) {
  if (!data) return false;
  TakeRecord(m_Data, kShopDataSize, data, length);
  EndField(m_Data, tagShopData::ownerName, kOwnerSize);
  EndField(m_Data, tagShopData::shopName, kShopNameSize);
  EndField(m_Data, tagShopData::notice, kNoticeSize);
  EndField(m_Data, tagShopData::createDate, kDateSize);
  *m_pRate = RecordF32(m_Data, kShopDataSize, tagShopData::rate);
  return true;
}
void CShopMgr::CShopDataWapper::Clear() { std::memset(m_Data, 0, sizeof m_Data); }
DWORD CShopMgr::CShopDataWapper::GetShopId() const { return RecordU32(m_Data, kShopDataSize, tagShopData::shopId); }
const char* CShopMgr::CShopDataWapper::GetShopName() const { return Text(m_Data, tagShopData::shopName); }
WORD CShopMgr::CShopDataWapper::GetCategory() const { return RecordU16(m_Data, kShopDataSize, tagShopData::category); }
const char* CShopMgr::CShopDataWapper::GetNotice() const { return Text(m_Data, tagShopData::notice); }
WORD CShopMgr::CShopDataWapper::GetCountB() const { return RecordU16(m_Data, kShopDataSize, tagShopData::countB); }
DWORD CShopMgr::CShopDataWapper::GetDebt() const { return RecordU32(m_Data, kShopDataSize, tagShopData::debt); }
DWORD CShopMgr::CShopDataWapper::GetAssets() const { return RecordU32(m_Data, kShopDataSize, tagShopData::assets); }
DWORD CShopMgr::CShopDataWapper::GetFunds() const { return RecordU32(m_Data, kShopDataSize, tagShopData::funds); }
float CShopMgr::CShopDataWapper::GetPercentage() const { return RecordF32(m_Data, kShopDataSize, tagShopData::percentage); }
WORD CShopMgr::CShopDataWapper::GetStatus() const { return RecordU16(m_Data, kShopDataSize, tagShopData::status); }
WORD CShopMgr::CShopDataWapper::GetCountA() const { return RecordU16(m_Data, kShopDataSize, tagShopData::countA); }
const char* CShopMgr::CShopDataWapper::GetCreateDate() const { return Text(m_Data, tagShopData::createDate); }
DWORD CShopMgr::CShopDataWapper::GetSalePrice() const { return RecordU32(m_Data, kShopDataSize, tagShopData::salePrice); }
const char* CShopMgr::CShopDataWapper::GetOwnerName() const { return Text(m_Data, tagShopData::ownerName); }
BYTE CShopMgr::CShopDataWapper::GetFlagA() const { return m_Data[tagShopData::flagA]; }
BYTE CShopMgr::CShopDataWapper::GetFlagB() const { return m_Data[tagShopData::flagB]; }
BYTE CShopMgr::CShopDataWapper::GetFlagC() const { return m_Data[tagShopData::flagC]; }
DWORD CShopMgr::CShopDataWapper::GetExtra(int index) const {
  return index >= 0 && index < kExtras ? RecordU32(m_Data, kShopDataSize, tagShopData::extra + 4 * index) : 0;
}
void CShopMgr::CShopDataWapper::SetNotice(const char* text, int length) {
  // Notices arrive without a trusted terminator, so the length bounds the scan; null or empty text
  // empties the field.
  PutField(m_Data, tagShopData::notice, kNoticeSize, text, length);
}
void CShopMgr::CShopDataWapper::SetShopName(const char* text, int length) {
  PutField(m_Data, tagShopData::shopName, kShopNameSize, text, length);
}
void CShopMgr::CShopDataWapper::SetStatus(WORD status) {
  // Stored low byte first, the order in which RecordU16 reads it back.
  m_Data[tagShopData::status] = static_cast<BYTE>(status);
  m_Data[tagShopData::status + 1] = static_cast<BYTE>(status >> 8);
}
void CShopMgr::CShopDataWapper::SetFundsAndDebt(DWORD funds, DWORD debt) {
  // Writes both numbers byte by byte, lowest first, because neither offset is a multiple of four.
  for (int i = 0; i < 4; i++) {
    m_Data[tagShopData::funds + i] = static_cast<BYTE>(funds >> (8 * i));
    m_Data[tagShopData::debt + i] = static_cast<BYTE>(debt >> (8 * i));
  }
}

bool CShopMgr::CSaleLogWapper::Assign(const BYTE* data, int length) {
  // The date is the least a body must hold; a shorter one is refused before anything changes.
  // Exactly ten bytes give a bill with a date and no records.
  if (!data || length < kBillDateSize) return false;
  std::memcpy(m_szDate, data + tagSaleLog::date, kBillDateSize);
  m_szDate[kBillDateSize] = '\0';
  m_nCount = 0;
  // A record cut short at the body's end still counts; its missing bytes are 0.
  for (int at = tagSaleLog::records; at < length && m_nCount < kMaxSaleRecords; at += kSaleRecordSize) {
    TakeRecord(m_Records[m_nCount], kSaleRecordSize, data + at, length - at);
    // The count goes up only here, after the slot has been filled, so both lines address the same
    // record.
    EndField(m_Records[m_nCount++], tagSaleRecord::name, kOwnerSize);
  }
  return true;
}
void CShopMgr::CSaleLogWapper::Clear() {
  std::memset(m_szDate, 0, sizeof m_szDate);
  std::memset(m_Records, 0, sizeof m_Records);
  m_nCount = 0;
}
const char* CShopMgr::CSaleLogWapper::GetRecord(int index) const {
  // The index is checked against the array, not the count. A slot past the count gives an empty
  // name and zero numbers, because InitMerData clears the log before filling it; use GetCount to
  // walk the real records.
  return index >= 0 && index <= kMaxIndex ? Text(m_Records[index], tagSaleRecord::name) : nullptr;
}
WORD CShopMgr::CSaleLogWapper::GetRecordCount(int index) const {
  return index >= 0 && index <= kMaxIndex ? RecordU16(m_Records[index], kSaleRecordSize, tagSaleRecord::count) : 0;
}
DWORD CShopMgr::CSaleLogWapper::GetRecordAmount(int index) const {
  return index >= 0 && index <= kMaxIndex ? RecordU32(m_Records[index], kSaleRecordSize, tagSaleRecord::amount) : 0;
}
const char* CShopMgr::CSaleLogWapper::QueryBillDate(int daysBack) const {
  // Counts back from the server time in the player-shop terms, so those should be assigned first;
  // until then the time is 0.
  return BillDate(m_pOwner->merData.GetServerTime(), daysBack);
}
const char* CShopMgr::CSaleLogWapper::QueryPointBillDate(int daysBack) const {
  return BillDate(m_pOwner->pointMerData.GetServerTime(), daysBack);
}

bool CShopMgr::CShopListWrapper::Assign(const BYTE* data, int length) {
  // Unlike the single records, an empty body is refused here instead of becoming a blank entry.
  if (!data || length <= 0) return false;
  m_nCount = 0;
  // Every started entry counts: 400 bytes give entries at 0, 162 and 324, the last with 76 bytes
  // and zeros after them.
  for (int at = 0; at < length && m_nCount < kMaxListEntries; at += kListEntrySize) {
    BYTE* entry = m_Entries[m_nCount++];
    TakeRecord(entry, kListEntrySize, data + at, length - at);
    EndField(entry, tagShopListEntry::ownerName, kOwnerSize);
    EndField(entry, tagShopListEntry::shopName, kShopNameSize);
    EndField(entry, tagShopListEntry::createDate, kDateSize);
    EndField(entry, tagShopListEntry::notice, kNoticeSize);
  }
  return true;
}
// The page numbers, kind and mode are left alone; the InitShopList functions overwrite them with
// each page.
void CShopMgr::CShopListWrapper::Clear() {
  std::memset(m_Entries, 0, sizeof m_Entries);
  m_nCount = 0;
}
DWORD CShopMgr::CShopListWrapper::GetShopId(int index) const {
  // Entry gives null only outside 0 to 9, so a slot past the count reads as zeros or empty text
  // once the list has been cleared.
  return Entry(index) ? RecordU32(Entry(index), kListEntrySize, tagShopListEntry::shopId) : 0;
}
const char* CShopMgr::CShopListWrapper::GetOwnerName(int index) const {
  return Entry(index) ? Text(Entry(index), tagShopListEntry::ownerName) : nullptr;
}
const char* CShopMgr::CShopListWrapper::GetShopName(int index) const {
  return Entry(index) ? Text(Entry(index), tagShopListEntry::shopName) : nullptr;
}
WORD CShopMgr::CShopListWrapper::GetStatus(int index) const {
  return Entry(index) ? RecordU16(Entry(index), kListEntrySize, tagShopListEntry::status) : 0;
}
const char* CShopMgr::CShopListWrapper::GetCreateDate(int index) const {
  return Entry(index) ? Text(Entry(index), tagShopListEntry::createDate) : nullptr;
}
const char* CShopMgr::CShopListWrapper::GetNotice(int index) const {
  return Entry(index) ? Text(Entry(index), tagShopListEntry::notice) : nullptr;
}
DWORD CShopMgr::CShopListWrapper::GetPrice(int index) const {
  return Entry(index) ? RecordU32(Entry(index), kListEntrySize, tagShopListEntry::price) : 0;
}
WORD CShopMgr::CShopListWrapper::GetEntryWord(int index) const {
  return Entry(index) ? RecordU16(Entry(index), kListEntrySize, tagShopListEntry::entryWord) : 0;
}

CShopMgr::CShopMgr() {
  Clear();
  pointShopList.Clear();
  // Index 0 is raw materials and 1 finished goods. The names are string literals, so the pointers
  // CategoryName returns stay valid.
  categoryNames[0] = "原料类";
  categoryNames[1] = "成品类";
}

void CShopMgr::Clear() {
  // The rate needs its own reset, since a wrapper's Clear wipes only its record and never touches
  // the shared value.
  rate = 0;
  merData.Clear();
  simpleData.Clear();
  shopData.Clear();
  saleLog.Clear();
  shopList.Clear();
  pointMerData.Clear();
}

bool CShopMgr::InitMerData(int kind, const BYTE* data, int length) {
  GUARD("CShopMgr::InitMerData");
  switch (kind) {
    case 0: return merData.Assign(data, length);
    case 1: return simpleData.Assign(data, length);
    case 2: return shopData.Assign(data, length);
    // Assign resets only the count, so clearing first removes old rows beyond the new ones. It
    // also means that a refused body leaves the log or list empty, while the single records of the
    // other kinds keep their former contents.
    case 3: saleLog.Clear(); return saleLog.Assign(data, length);
    case 4: shopList.Clear(); return shopList.Assign(data, length);
    case 5: return pointMerData.Assign(data, length);
    case 6: pointShopList.Clear(); return pointShopList.Assign(data, length);
    default: return false;
  }
}

void CShopMgr::ParseOperation(int kind, const BYTE* data, int length) {
  GUARD("CShopMgr::ParseOperation");
  // Kinds 7 and 8 read nothing from the body, yet they too take effect only with a non-null
  // pointer.
  if (!data || length < 0) return;
  const char* text = reinterpret_cast<const char*>(data);
  ByteReader r(data, length);
  switch (kind) {
    case 1: shopData.SetNotice(text, length); break;
    case 2:
    case 3:
      if (length >= 8) {
        // The funds are read in a statement of their own because C++ doesn't fix the order in
        // which arguments are evaluated; two reads inside the call could swap funds and debt. A
        // body under eight bytes changes neither.
        const DWORD funds = r.U32();
        shopData.SetFundsAndDebt(funds, r.U32());
      }
      break;
    case 4:
      if (length >= 2) shopData.SetStatus(r.U16());
      break;
    case 6: shopData.SetShopName(text, length); break;
    case 7: shopData.SetStatus(2); break;
    case 8: shopData.SetStatus(0); break;
    default: break;
  }
}

void CShopMgr::InitShopList(WORD pageCount, WORD curPage, BYTE kind, BYTE mode, const BYTE* data, int length) {
  // The result is not checked: a page with no entries ends up with a count of 0 but still takes
  // the new kind, page numbers and mode.
  InitMerData(4, data, length);
  shopList.SetListKind(kind);
  shopList.SetPages(pageCount, curPage);
  shopList.SetListMode(mode);
}

void CShopMgr::InitPointShopList(WORD pageCount, WORD curPage, BYTE kind, BYTE mode, const BYTE* data, int length) {
  // The same steps fill the separate point-shop list, so the two lists can be shown and paged
  // independently.
  InitMerData(6, data, length);
  pointShopList.SetListKind(kind);
  pointShopList.SetPages(pageCount, curPage);
  pointShopList.SetListMode(mode);
}

float GetShopRate() { return g_pGlobalData ? g_pGlobalData->m_ShopMgr.GetRate() : 0; }

bool CMarketMgr::SetData(const BYTE* record, int length) {
  // A refused record leaves the rows and the count untouched, so the first 20 stay valid.
  if (!record || m_nCount >= kMaxRows) return false;
  BYTE whole[kRecordSize];
  TakeRecord(whole, kRecordSize, record, length);
  m_Items[m_nCount].SetData(whole);
  // A text that fills its field is cut to 15 bytes, before a character that
  // the cut would split.
  char text[kEntrySize + 1] = {};
  // The buffer's extra byte ends a text that uses all 16 bytes, so the cut below works on a proper
  // string.
  std::memcpy(text, whole + GOOD_IMAGE_SIZE, kEntrySize);
  CutGbkString(text, kEntrySize - 1);
  std::memcpy(m_Entries[m_nCount], text, kEntrySize);
  // The count is raised last, once both the item and its text are in the row.
  ++m_nCount;
  return true;
}

// Call this before storing a new list's header values, because it zeroes them; SetData then fills
// rows from index 0.
void CMarketMgr::Reset(int kind) {
  m_nKind = kind;
  for (tagGood& item : m_Items) item.Clear();
  std::memset(m_Entries, 0, sizeof m_Entries);
  m_nCount = 0;
  m_dwValueA = m_dwValueB = 0;
}


