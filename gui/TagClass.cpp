#include "gui/TagClass.h"

#include <cstring>

#include "engine/core/ExceptionLog.h"

CTagClass* CTagClass::s_pHead = nullptr;

CTagClass::CTagClass(const char* className, CTagClass* base, int size, TagFactory factory, const char* tagName,
                     int body)
    : m_szClassName(className),
      m_pBaseClass(base),
      m_pNextClass(s_pHead),
      m_nObjectSize(size),
      m_pfnCreateObject(factory),
      m_szTagName(tagName),
      m_nHasBody(body) {
  s_pHead = this;
}

CTagClass* CTagClass::FindType(const char* name) {
  GUARD("CTagClass::FindType");
  // Naming the framework's own root record keeps its registration file in any
  // program that looks classes up by name; the app keeps the other layers'
  // registration files (engine/app/Registrations.cpp).
  if (!name || !CCtrlBaseTag::s_TagClass.m_szClassName) return nullptr;
  for (CTagClass* record = s_pHead; record; record = record->m_pNextClass) {
    if (record->m_szClassName && std::strcmp(record->m_szClassName, name) == 0) return record;
    if (record->m_szTagName && std::strcmp(record->m_szTagName, name) == 0) return record;
  }
  return nullptr;
}

bool CCtrlBaseTag::IsKindOf(const CTagClass* record) const {
  GUARD("CCtrlBaseTag::IsKindOf");
  for (const CTagClass* own = GetTagClass(); own; own = own->m_pBaseClass) {
    if (own == record) return true;
  }
  return false;
}

const char* CCtrlBaseTag::GetDTIName() const {
  GUARD("CCtrlBaseTag::GetDTIName");
  const CTagClass* own = GetTagClass();
  return own ? own->m_szClassName : nullptr;
}
