// The help texts loaded at start: the NPC talk table, the important help and
// the assistant's local tips. A missing file leaves its manager empty.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "help/ScriptData.h"

// The idle talk of one NPC: its lines in turn, their colour, how long after
// the NPC appears the first line comes, and the range [min, max) of the
// interval between lines.
struct NpcTalkEntry {
  std::vector<std::string> lines;
  uint32_t colour = 0xC00000FF;
  uint32_t startDelay = 0;  // ms; drawn from 0-3,999 for a new entry
  int intervalMin = 0, intervalMax = 0;
  int counter = 0;

  // The line at the counter (modulo the lines); null without lines or for an empty line.
  const char* GetCurLine() const;
  void NextLine() { counter++; }
  // min + a random share of the range; 0 when no range is set.
  int RandomInterval() const;
};

// NPC name → idle talk, from "NpcTalk.txt" (lines "name=text").
using CNpcTalkTable = std::map<std::string, NpcTalkEntry>;
bool LoadNpcTalkTable(const char* path, CNpcTalkTable& table);
// The entry of the NPC of that name in the game's table; null when it has none.
NpcTalkEntry* FindNpcTalk(const char* name);

class CImportHelpMgr {
 public:
  bool LoadFile(const char* path);
  // The pages that the links of the important help and of the tutorial open
  // (fetched over HTTP or read from a local file), 175 pixels wide.
  void SetLinkedHelp(const char* text) { SetLinkedPage(m_LinkedHelp, text); }
  void SetLinkedNewBie(const char* text) { SetLinkedPage(m_LinkedNewBie, text); }
  CScriptData& LinkedHelpPage() { return m_LinkedHelp; }
  CScriptData& LinkedNewBiePage() { return m_LinkedNewBie; }
  const std::string& GetText() const { return m_strText; }
  const std::string& GetLinkedHelp() const { return m_LinkedHelp.GetScript(); }
  // An important-help notice (two help ids and a kind); true when it is new.
  bool AddImportHelp(int id1, int id2, int kind);
  // 1 when the first pending entry asks for attention, else 0.
  int GetTopHelp() const { return m_nTopHelp; }
  void SetTopHelp(int attention) { m_nTopHelp = attention; }
  // The help script of a key (group, index); null when there is none.
  const char* GetHelpScript(int group, int index) const;
  void AddHelpScript(int group, int index, const std::string& script);

 private:
  int m_nTopHelp = 0;
  std::map<uint32_t, std::string> m_Scripts;
  std::string m_strText;
  CScriptData m_LinkedHelp;
  CScriptData m_LinkedNewBie;

  static void SetLinkedPage(CScriptData& page, const char* text) {
    page.Layout(kLinkedPageWidth);
    page.SetScript(text);
  }
  static const int kLinkedPageWidth = 175;
  std::set<uint64_t> m_Notices;
};

class CAssTipMgr {
 public:
  bool LoadFile(const char* path);
  const std::vector<std::string>& GetTips() const { return m_Tips; }
  // Shows a tip of the assistant (the newest 32 are kept); kind 3 without a
  // text takes a random one of the loaded short tips.
  void PushAssTip(int kind, const char* text, int flag);
  // Removes the front tip, when there is one.
  void PopTip() {
    if (!m_Shown.empty()) m_Shown.erase(m_Shown.begin());
  }
  bool HasTip() const { return !m_Shown.empty(); }
  // Empties the queue of tips shown.
  void ClearTips() { m_Shown.clear(); }
  const std::vector<std::string>& Shown() const { return m_Shown; }

 private:
  std::vector<std::string> m_Tips;
  std::vector<std::string> m_Shown;
};
