/*
 * Holds the text fields of a name card, collects player search replies together with a raw ranking
 * block, and keeps name lists ordered from oldest to newest. Search replies arrive as tagged
 * records that go to the newest result, while ranking entries stay as bytes and are decoded on
 * request. The name list methods share one exact-match lookup, and a push moves a known name to
 * the end before trimming from the front.
 */
#include "model/social/NameLists.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/bytes/ByteReader.h"

REGISTER_TAG_CLASS(CNameCard, CCtrlBaseTag, "CNameCard", 1);

void CNameCard::ClearInfo() {
  for (std::string& s : m_strInfo) s.clear();
}

bool CNameCard::AssignInfo(int index, const char* text) {
  if (index < 0 || index >= kFieldCount) return false;
  m_strInfo[index] = text ? text : "";
  return true;
}

const char* CNameCard::GetInfoText(int index) const {
  if (index < 0 || index >= kFieldCount) return nullptr;
  return m_strInfo[index].c_str();
}

CPLayerSearchMgr& CPLayerSearchMgr::Instance() {
  static CPLayerSearchMgr search;
  return search;
}

void CPLayerSearchMgr::ParseSearchResult(const BYTE* body, int length) {
  ByteReader r(body, body ? length : 0);
  while (r.Remaining() >= 4) {
    const int tag = r.U16(), size = r.U16();
    if (size > r.Remaining()) break;  // only whole records are read
    const BYTE* value = r.Span(size);
    // Results are added behind those already held, so ClearSearchData must come first when a reply
    // is to replace them.
    if (tag == CLoverData::TAG_NAME) m_Results.emplace_back();
    if (!m_Results.empty() && tag != CLoverData::TAG_BOND_LIST) m_Results.back().SetField(tag, value, size);
  }
}

void CPLayerSearchMgr::SetBuOuRankData(const BYTE* bytes, int length) {
  if (!bytes || length <= 0) return;
  std::memcpy(m_Ranking, bytes, static_cast<size_t>(std::min(length, static_cast<int>(kRankBytes))));
}

bool CPLayerSearchMgr::GetBuOuRankEntry(int i, SRankEntry& entry) const {
  if (i < 0 || i >= kRankEntries) return false;
  // Entry 9 covers bytes 180 to 199: the name at 180, the job at 196, a skipped byte at 197 and
  // the merit at 198.
  ByteReader r(m_Ranking + i * kRankEntrySize, kRankEntrySize);
  const char* name = reinterpret_cast<const char*>(r.Span(16));
  entry.strName.assign(name, strnlen(name, 15));
  entry.byJob = r.U8();
  r.U8();
  entry.wMerit = r.U16();
  return true;
}

int CNameHistory::FindName(const char* name) const {
  for (int i = 0; name && i < Count(); i++) {
    if (m_Names[i].strName == name) return i;
  }
  return -1;
}

namespace {

// Whether the name holds a character other than blanks: ASCII white space,
// and the full-width blank 0xA1 0x20 taken as one pair.
bool HasNonBlank(const char* name) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p;) {
    // The pair must be tested before the single byte, or its 0xA1 could count as content. If the
    // zero terminator follows 0xA1, the comparison fails and the scan does not step past the end.
    if (p[0] == 0xA1 && p[1] == 0x20) {
      p += 2;
    } else if (std::isspace(*p)) {
      p++;
    } else {
      return true;
    }
  }
  return false;
}

}  // namespace

bool CNameHistory::PushName(const char* name, uint64_t id, DWORD flags) {
  if (!name || !HasNonBlank(name)) return false;
  const int known = FindName(name);
  if (known >= 0) {
    id = m_Names[known].qwId;
    flags = m_Names[known].dwFlags;
    m_Names.erase(m_Names.begin() + known);
  }
  m_Names.push_back({name, id, flags});
  while (Count() > m_nCapacity) {
    // With a capacity of 50, a 51st name removes the frontmost entry without the lover bit. If all
    // 50 older entries carry it, that is the new name itself, unless it is marked too, and the
    // call still returns true.
    auto oldest = std::find_if(m_Names.begin(), m_Names.end(), [](const SEntry& e) { return !(e.dwFlags & kLoverFlag); });
    if (oldest == m_Names.end()) break;  // lovers' names only: the list stays above its capacity
    m_Names.erase(oldest);
  }
  return true;
}

bool CNameHistory::MarkName(const char* name, DWORD flags) {
  const int index = FindName(name);
  if (index < 0) return false;
  m_Names[index].dwFlags |= flags;
  return true;
}

bool CNameHistory::RemoveName(const char* name) {
  const int index = FindName(name);
  if (index < 0) return false;
  m_Names.erase(m_Names.begin() + index);
  return true;
}

void CNameHistory::SetLastTarget(const char* name, int key0, int key1) {
  m_strLastTarget = name ? name : "";
  m_LastTargetKey[0] = key0;
  m_LastTargetKey[1] = key1;
}
