// The help texts of the windows ("wndhelp", packed or plain XML), one entry
// per window class name with the size of its help pop-up. An automatically
// managed window shows its help button only when its class has an entry.
#pragma once

#include <map>
#include <string>

#include "data/XmlObj.h"

class CXmlWndHelp : public CXmlTextRecord {
  DECLARE_XML_ATTRS()

 public:
  std::string m_strName;  // the window's registered class name
  int m_nWidth = 0;       // of the help pop-up; 0 takes the pop-up's default
  int m_nHeight = 0;
};

class CWindowHelpMgr : public CXmlObj {
 public:
  void Clear() override { m_Helps.clear(); }
  // Children named "wnd" in any case; a later entry of a name replaces the
  // earlier one.
  bool InitChildElement(TiXmlElement* element) override;
  // By class name, byte for byte; null for a null name.
  const CXmlWndHelp* FindHelp(const char* className) const;
  bool HasHelp(const char* className) const { return FindHelp(className) != nullptr; }
  int GetCount() const { return static_cast<int>(m_Helps.size()); }

 private:
  std::map<std::string, CXmlWndHelp> m_Helps;
};

extern CWindowHelpMgr g_WindowHelpMgr;
