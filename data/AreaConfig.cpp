/*
 * Turns the area's award text, read from a packed file, into a finished line. LoadFile fills
 * m_OnlineAward through InitChildElement, and FormatOnlineAward hands that text to snprintf only
 * after IsOnlineAwardFormat accepts it. Until a text is loaded the format is empty and is refused,
 * so the caller gets false.
 */
#include "data/AreaConfig.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>

#include "engine/core/ExceptionLog.h"

CAreaConfigMgrMgr g_AreaConfigMgr;

namespace {

const tagXmlAttr kOnlineAwardAttrs[] = {XmlAttr<&COnlineAward::m_strContent>("content"), kXmlAttrEnd};

}  // namespace

const tagXmlAttrTable COnlineAward::s_AttrTable = {&CXmlObj::s_AttrTable, kOnlineAwardAttrs};

void CAreaConfigMgrMgr::LoadFile(const char* path) {
  GUARD("CAreaConfigMgrMgr::LoadFile");
  if (m_bLoaded) return;
  bool opened = false;
  LoadPackedFile(path, &opened);
  if (opened) m_bLoaded = 1;
}

bool CAreaConfigMgrMgr::InitChildElement(TiXmlElement* element) {
  if (!CmpName(element, "OnlineAward", false)) return false;
  m_OnlineAward.Init(element);
  DebugPrint("OnlineAward:%s\n", m_OnlineAward.m_strContent.c_str());
  return true;
}

bool IsOnlineAwardFormat(const char* format) {
  if (!format) return false;
  const char kWanted[] = {'s', 'd'};
  size_t seen = 0;
  for (const char* p = strchr(format, '%'); p; p = strchr(p, '%')) {
    if (p[1] == '%') {
      p += 2;
      continue;
    }
    // Testing seen first keeps a third conversion from indexing past kWanted. A lone "%" at the
    // end fails too, since p[1] is then the NUL, so p += 2 cannot jump beyond it.
    if (seen == sizeof kWanted || p[1] != kWanted[seen]) return false;
    seen++;
    p += 2;
  }
  return seen == sizeof kWanted;
}

bool CAreaConfigMgrMgr::FormatOnlineAward(char* out, int size, const char* timeText, int award) const {
  if (!out || size <= 0) return false;
  out[0] = '\0';
  const char* format = GetOnlineAwardText();
  if (!IsOnlineAwardFormat(format)) return false;
  snprintf(out, static_cast<size_t>(size), format, timeText ? timeText : "", award);
  return true;
}
