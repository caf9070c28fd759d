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

void CLoverDataMgr::Clear(int) { m_Entries.clear(); }

int CNameHistory::FindName(const char* name) const {
  for (int i = 0; name && i < Count(); i++) {
    if (m_Names[i] == name) return i;
  }
  return -1;
}

bool CNameHistory::PushName(const char* name) {
  if (!name || !*name) return false;
  if (Count() >= kCapacity) m_Names.erase(m_Names.begin());
  m_Names.push_back(name);
  return true;
}

void CNameHistory::RemoveName(const char* name) {
  if (!name) return;
  std::erase(m_Names, std::string(name));
}

void CNameHistory::SetLastTarget(const char* name, int key0, int key1) {
  m_strLastTarget = name ? name : "";
  m_LastTargetKey[0] = key0;
  m_LastTargetKey[1] = key1;
}

const char* CLoverDataMgr::FindByName(const char* name) const {
  for (const std::string& entry : m_Entries) {
    if (name && entry == name) return entry.c_str();
  }
  return nullptr;
}
