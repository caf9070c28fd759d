// The help texts loaded at start: the NPC talk table, the important help and
// the assistant's local tips. A missing file leaves its manager empty.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// NPC name → talk lines, from "NpcTalk.txt" (lines "name=text").
using CNpcTalkTable = std::map<std::string, std::vector<std::string>>;
bool LoadNpcTalkTable(const char* path, CNpcTalkTable& table);

class CImportHelpMgr {
 public:
  bool LoadFile(const char* path);
  // The help text fetched over HTTP that the important help links to.
  void SetLinkedHelp(const char* text) { m_strLinkedHelp = text ? text : ""; }
  const std::string& GetText() const { return m_strText; }
  const std::string& GetLinkedHelp() const { return m_strLinkedHelp; }
  // An important-help notice (two help ids and a kind); true when it is new.
  bool AddImportHelp(int id1, int id2, int kind);

 private:
  std::string m_strText;
  std::string m_strLinkedHelp;
  std::set<uint64_t> m_Notices;
};

class CAssTipMgr {
 public:
  bool LoadFile(const char* path);
  const std::vector<std::string>& GetTips() const { return m_Tips; }
  // Shows a tip of the assistant (the newest 32 are kept).
  void PushAssTip(int kind, const char* text, int flag);
  bool HasTip() const { return !m_Shown.empty(); }
  // Empties the queue of tips shown.
  void ClearTips() { m_Shown.clear(); }
  const std::vector<std::string>& Shown() const { return m_Shown; }

 private:
  std::vector<std::string> m_Tips;
  std::vector<std::string> m_Shown;
};
