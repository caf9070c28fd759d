// Per-login state of the help subsystem: the mission lists, the newbie guides
// and the notice scripts fetched over HTTP.
#pragma once

#include <string>
#include <vector>

#include "help/NewBieGuide.h"

// The seven mission lists of the task trace.
class CMissionMgr {
 public:
  static const int kListCount = 7;
  static void ClearAll();
  static std::vector<std::string>& List(int index);
};


// A notice script: the text fetched over HTTP, shown by the notice windows.
class CScriptData {
 public:
  void SetScript(const char* text) { m_strScript = text ? text : ""; }
  const std::string& GetScript() const { return m_strScript; }

 private:
  std::string m_strScript;
};

// Not 0 while the help assistant's question service is available; its window
// (code 918) acts only then.
extern int g_nHelpAssistantAvailable;
