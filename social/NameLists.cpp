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
