// Lists the server sends for social windows (gifts, weddings, votes and the
// common lists), kept as the server sent them for the windows that show them.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

// One list kept as a sequence of bodies: ParseData appends a body.
class CServerList {
 public:
  void Clear() { m_Bodies.clear(); }
  void ParseData(const BYTE* body, int length) {
    m_Bodies.emplace_back(body && length > 0 ? std::string(reinterpret_cast<const char*>(body), length) : std::string());
  }
  std::vector<std::string> m_Bodies;
};

class CGiftMgr : public CServerList {
 public:
  static CGiftMgr& Instance();
};

class CWeddingListMgr : public CServerList {
 public:
  static CWeddingListMgr& Instance();
};

class CCommonListMgr : public CServerList {
 public:
  static CCommonListMgr& Instance();
};

class CVoteMgr : public CServerList {
 public:
  static CVoteMgr& Instance();
  void SetText(const BYTE* text, int length) {
    m_strText.assign(reinterpret_cast<const char*>(text), text && length > 0 ? length : 0);
  }
  std::string m_strText;
};
