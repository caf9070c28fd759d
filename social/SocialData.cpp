/*
 * Keeps the festival blessings and the pet-race entries in static members, so there is one copy of
 * each for the whole program. Blessings collect in one flat list, and a page is only a window on
 * it given by s_nFirst and s_nRows: AssignData appends a batch and shows it, while PageUp and
 * PageDown move over what is held, PageDown asking the server when the list runs out. Pet entries
 * lie in one vector, and the four groups hold indexes into it, so the entries and groups must be
 * rebuilt together.
 */
#include "social/SocialData.h"

#include <algorithm>
#include <cstring>

#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CPetRunRecord, CCtrlBaseTag, "CPetRunRecord", 1);
REGISTER_TAG_CLASS(CPetRunMgr, CCtrlBaseTag, "CPetRunMgr", 1);
REGISTER_TAG_CLASS(CXmasBlessMgr, CCtrlBaseTag, "CXmasBlessMgr", 1);

namespace {

// A 16-byte name field: up to its first zero, the 16th byte always ending it.
std::string NameField(ByteReader& r) {
  const char* bytes = reinterpret_cast<const char*>(r.Span(CXmasBlessMgr::kNameSize));
  return bytes ? std::string(bytes, strnlen(bytes, CXmasBlessMgr::kNameSize - 1)) : std::string();
}

const char* LocalName() { return g_pCharacter ? g_pCharacter->GetName() : ""; }

}  // namespace

// ---- blessings ----

void CXmasBlessMgr::AssignData(const BYTE* body, int length, WORD pages, WORD page) {
  ByteReader r(body, body ? length : 0);
  int read = 0;
  // The fixed part is 4 + 32 + 1 = 37 bytes: id, two names and the text's length byte. Fewer bytes
  // left than that end the loop.
  constexpr int kHead = 4 + 2 * kNameSize + 1;
  while (read < kRowsPerPage && r.Remaining() >= kHead) {
    SXmasBlessRecord record;
    record.dwId = r.U32();
    record.strSender = NameField(r);
    record.strReceiver = NameField(r);
    // A text running past the body is cut at its end.
    const int n = std::min<int>(r.U8(), static_cast<int>(r.Remaining()));
    const char* text = reinterpret_cast<const char*>(r.Span(n));
    if (r.Failed()) break;
    record.strText.assign(text, static_cast<size_t>(n));
    // The replacement comes before the comparison below: with no local character LocalName() is
    // empty, and an empty receiver would otherwise match it and be marked kForMe.
    if (record.strReceiver.empty()) record.strReceiver = "[所有人]";
    record.dwFlags = 1 | (record.strReceiver == LocalName() ? kForMe : 0);
    s_Records.push_back(std::move(record));
    read++;
  }
  s_nPage = page;
  s_nPages = pages;
  // The first row follows from the page number, not from the list's size: page 3 starts at index
  // 20, which relies on the pages before it being held in full. Page 0 is held at index 0.
  s_nFirst = std::max(0, (page - 1) * kRowsPerPage);
  s_nRows = read;
  s_bFlag = 1;
}

void CXmasBlessMgr::Clear() {
  s_Records.clear();
  s_nRows = 0;
  s_nSelected = -1;
  s_nPage = s_nPages = 0;
  s_nFirst = 0;
  s_bFlag = 0;
}

const SXmasBlessRecord* CXmasBlessMgr::GetRecord(int i) {
  return i >= 0 && i < GetCount() ? &s_Records[static_cast<size_t>(i)] : nullptr;
}

void CXmasBlessMgr::PageUp() {
  if (s_nPage <= 1) return;
  s_nSelected = -1;
  s_nRows = kRowsPerPage;
  s_nPage--;
  s_nFirst = (s_nPage - 1) * kRowsPerPage;
}

bool CXmasBlessMgr::PageDown() {
  // With 25 records held, page 2 ends at 20 and page 3 opens locally from index 20. With only 20
  // held, the next batch is requested and the page number stays until AssignData sets it.
  s_nSelected = -1;
  const int end = s_nPage * kRowsPerPage;
  if (end >= GetCount() && GetCount() > 0) {
    if (s_nPage >= s_nPages) return true;
    if (g_pGameControl) g_pGameControl->SEND_Query_Xmas_Bless(static_cast<int32_t>(s_Records.back().dwId), kRowsPerPage);
    return false;
  }
  if (s_nPage < s_nPages) {
    s_nFirst = std::min(GetCount(), end);
    // Set to ten even if fewer are held; GetRecord returns null past the end, so whoever draws the
    // rows must check.
    s_nRows = kRowsPerPage;
    s_nPage++;
  }
  return true;
}

// ---- the pet race ----

const BYTE* CPetRunRecord::AssignData(const BYTE* bytes, int size) {
  std::memset(m_Bytes, 0, sizeof m_Bytes);
  m_dwFlags = 0;
  if (bytes && size > 0) std::memcpy(m_Bytes, bytes, static_cast<size_t>(std::min(size, static_cast<int>(kSize))));
  // Offsets 19 and 35, the last byte of each name, are forced to zero because GetOwner and GetPet
  // hand out plain C strings.
  m_Bytes[4 + kNameSize - 1] = 0;
  m_Bytes[20 + kNameSize - 1] = 0;
  if (std::strcmp(GetOwner(), LocalName()) == 0 && *GetOwner()) m_dwFlags |= 1;
  // Steps over the whole record, including bytes beyond the 44 that are kept.
  return bytes ? bytes + size : bytes;
}

DWORD CPetRunRecord::GetId() const {
  ByteReader r(m_Bytes, kSize);
  return r.U32();
}

WORD CPetRunRecord::GetVotes() const {
  ByteReader r(m_Bytes, kSize);
  // The count follows the pet's name, 20 + 16 = 36; the second value is at 38 and the group byte
  // at 40.
  r.Seek(36);
  return r.U16();
}

WORD CPetRunRecord::GetSecond() const {
  ByteReader r(m_Bytes, kSize);
  r.Seek(38);
  return r.U16();
}

void CPetRunMgr::Clear() {
  s_Entries.clear();
  for (std::vector<int>& group : s_Groups) group.clear();
}

void CPetRunMgr::AssignRecords(const BYTE* records, int size, int length) {
  Clear();
  if (size <= 0 || !records) return;  // a record size of 0 reads nothing
  // A last slice cut short is read as far as it goes.
  for (int at = 0; at < length; at += size) {
    CPetRunRecord entry;
    entry.AssignData(records + at, std::min(size, length - at));
    // The size before the push is the index the entry is about to get, so this line must stay
    // ahead of the push into s_Entries.
    s_Groups[entry.GetGroup()].push_back(static_cast<int>(s_Entries.size()));
    s_Entries.push_back(entry);
    // Leaves after the last slice without adding size once more, which could overflow for a very
    // large size. With size 44 and length 100 the slices are 44, 44 and 12 bytes.
    if (size >= length - at) break;
  }
}

void CPetRunMgr::UpdateRecord(const BYTE* record, int length) {
  if (!record || length <= 0) return;
  CPetRunRecord update;
  update.AssignData(record, length);
  for (CPetRunRecord& entry : s_Entries) {
    // Entries are replaced in place, so the indexes in s_Groups still point at the same positions.
    if (entry.GetId() == update.GetId()) entry = update;
  }
}

int CPetRunMgr::GetCount(int list) {
  if (list == kAll) return static_cast<int>(s_Entries.size());
  // Other list numbers wrap into 0 to 3: 5 becomes 1 and -1 becomes 3. kAll is tested first
  // because 4 would wrap to group 0.
  return static_cast<int>(s_Groups[((list % kGroups) + kGroups) % kGroups].size());
}

const CPetRunRecord* CPetRunMgr::GetRecord(int list, int i) {
  if (i < 0 || i >= GetCount(list)) return nullptr;
  if (list == kAll) return &s_Entries[static_cast<size_t>(i)];
  const int index = s_Groups[((list % kGroups) + kGroups) % kGroups][static_cast<size_t>(i)];
  return &s_Entries[static_cast<size_t>(index)];
}
