/*
 * Keeps the name lists and raw message bytes behind the social windows, all in memory. Names are
 * matched byte for byte by linear search, and a null name matches nothing. Lookups report a miss
 * as -1 or null, and writes outside a card's fields are dropped. Message bodies are stored
 * unparsed as byte strings: some calls replace the held body and others append one.
 */
#include "social/NameLists.h"

void CNameCard::ClearInfo() {
  for (std::string& s : m_strInfo) s.clear();
}

void CNameCard::AssignInfo(int index, const char* text) {
  if (index < 0 || index >= kFieldCount) return;
  m_strInfo[index] = text ? text : "";
}

const char* CNameCard::GetInfoText(int index) const {
  if (index < 0 || index >= kFieldCount) return nullptr;
  return m_strInfo[index].c_str();
}

namespace {

// The length is passed on, so zero bytes inside the body survive; a null body or a length of 0 or
// less gives an empty string instead of a read.
std::string BodyBytes(const BYTE* body, int length) {
  return body && length > 0 ? std::string(reinterpret_cast<const char*>(body), length) : std::string();
}

}  // namespace

void CLoverDataMgr::Clear(int) {
  m_Entries.clear();
  m_strData.clear();
  m_SearchData.clear();
  m_strTreeData.clear();
}

void CLoverDataMgr::InitialData(const BYTE* body, int length) { m_strData = BodyBytes(body, length); }

void CLoverDataMgr::AddSearchData(int, const BYTE* body, int length) { m_SearchData.push_back(BodyBytes(body, length)); }

void CLoverDataMgr::InitialTreeData(const BYTE* body, int length) { m_strTreeData = BodyBytes(body, length); }

CPLayerSearchMgr& CPLayerSearchMgr::Instance() {
  static CPLayerSearchMgr search;
  return search;
}

void CPLayerSearchMgr::ParseSearchResult(const BYTE* body, int length) { m_Results.push_back(BodyBytes(body, length)); }

int CNameHistory::FindName(const char* name) const {
  for (int i = 0; name && i < Count(); i++) {
    if (m_Names[i].strName == name) return i;
  }
  return -1;
}

// Room is made before the append, so with 50 names held the oldest, at the front, goes and the
// count stays 50. A name already listed is not looked for: a caller that wants it once calls
// RemoveName first.
bool CNameHistory::PushName(const char* name, uint64_t id, DWORD flags) {
  if (!name || !*name) return false;
  if (Count() >= kCapacity) m_Names.erase(m_Names.begin());
  m_Names.push_back({name, id, flags});
  return true;
}

void CNameHistory::RemoveName(const char* name) {
  if (!name) return;
  std::erase_if(m_Names, [name](const SEntry& e) { return e.strName == name; });
}

int CNameBase::FindMember(const char* name) const {
  for (size_t i = 0; name && i < m_Members.size(); i++) {
    if (m_Members[i].strName == name) return static_cast<int>(i);
  }
  return -1;
}

DWORD CNameBase::GetMemberFlags(int index) const {
  return index >= 0 && index < static_cast<int>(m_Members.size()) ? m_Members[index].dwFlags : 0;
}

// A known name only gets its flags replaced, so it stands in the list once and keeps its index.
void CNameBase::AddMemberName(const char* name, DWORD flags) {
  if (!name) return;
  const int index = FindMember(name);
  if (index >= 0) m_Members[index].dwFlags = flags;
  else m_Members.push_back({name, flags});
}

void CNameBase::DelMemberName(const char* name) {
  const int index = FindMember(name);
  if (index >= 0) m_Members.erase(m_Members.begin() + index);
}

CNameBase* CNameGroup::AddTeam() {
  m_Teams.emplace_back();
  return &m_Teams.back();
}

CNameBase* CNameGroup::FindTeam(const char* name) {
  for (CNameBase& team : m_Teams) {
    if (name && team.GetName() == name) return &team;
  }
  return nullptr;
}

void CNameGroup::DelTeam(const char* name) {
  for (auto it = m_Teams.begin(); it != m_Teams.end(); ++it) {
    if (name && it->GetName() == name) {
      m_Teams.erase(it);
      return;
    }
  }
}

void CNameHistory::SetLastTarget(const char* name, int key0, int key1) {
  m_strLastTarget = name ? name : "";
  m_LastTargetKey[0] = key0;
  m_LastTargetKey[1] = key1;
}

// The pointer is into the entry itself and lasts only until m_Entries changes.
const char* CLoverDataMgr::FindByName(const char* name) const {
  for (const std::string& entry : m_Entries) {
    if (name && entry == name) return entry.c_str();
  }
  return nullptr;
}
