#include "data/XmlObj.h"

#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "platform/win32/FileName.h"

CXmlItemMgr g_XmlItemMgr;
CTipsMgr g_TipsMgr;
CNpcListMgr g_NpcListMgr;
CXmlSimItemMgr g_XmlSimItemMgr;
CWishMgr g_WishMgr;
CWindowHelpMgr g_WindowHelpMgr;

bool CXmlObj::LoadFile(const char* path) {
  GUARD("CXmlObj::LoadFile");
  Unload();
  FILE* file = path ? platform::OpenFile(path, "rb") : nullptr;
  if (!file) return false;
  fclose(file);
  m_strSource = path;
  return true;
}

bool CXmlObj::AutoLoadFile(const char* path) {
  GUARD("CXmlObj::AutoLoadFile");
  if (!path) return false;
  std::string base = path;
  return LoadFile((base + ".pkt").c_str()) || LoadFile((base + ".xml").c_str());
}

void CXmlObj::Unload() { m_strSource.clear(); }

void CNpcListMgr::Unload() {
  CXmlObj::Unload();
  m_Maps.clear();
}

bool CNpcListMgr::GetNpc(uint16_t index, std::vector<CNpcNode>& npcs) const {
  auto it = m_Maps.find(index);
  if (it == m_Maps.end()) return false;
  npcs = it->second.m_Npcs;
  return true;
}

void CACMethodMgr::ResetUse() { m_bReload = true; }

void CXmlAutoPickMgr::SetStateFlag(int bit, bool on) {
  if (bit < 0 || bit > 31) return;
  if (on) {
    m_dwStateFlags |= 1u << bit;
  } else {
    m_dwStateFlags &= ~(1u << bit);
  }
}

bool CWindowHelpMgr::HasHelp(const char* className) const { return className && m_Names.count(className) != 0; }

void CWindowHelpMgr::AddHelp(const char* className) {
  if (className) m_Names.insert(className);
}

void CWindowHelpMgr::Unload() {
  m_Names.clear();
  CXmlObj::Unload();
}
