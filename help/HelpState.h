// Per-login state of the help subsystem: the mission lists, the newbie guides
// and the notice scripts fetched over HTTP.
#pragma once

#include <string>
#include <vector>

// The seven mission lists of the task trace.
class CMissionMgr {
 public:
  static const int kListCount = 7;
  static void ClearAll();
  static std::vector<std::string>& List(int index);
};

class CNewBieGuide {
 public:
  // Ends the guide: no step is active.
  void Clear() { m_nStep = 0; }
  int m_nStep = 0;
};

// The guide of the house, and the one the volcano and house sequences share.
extern CNewBieGuide g_HouseNewBieGuide;
extern CNewBieGuide g_NewBieGuide;

// A notice script: the text fetched over HTTP, shown by the notice windows.
class CScriptData {
 public:
  void SetScript(const char* text) { m_strScript = text ? text : ""; }
  const std::string& GetScript() const { return m_strScript; }

 private:
  std::string m_strScript;
};
