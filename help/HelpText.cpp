/*
 * Loads and looks up the help texts. The talk table is filled from name=line text and searched by
 * name, help scripts are stored under a packed number pair, and tips are picked from a loaded list
 * into a short record of what was shown.
 */
#include "help/HelpText.h"

#include "engine/core/TextFile.h"
#include "engine/game/GlobalData.h"
#include "platform/win32/Clock.h"

bool LoadNpcTalkTable(const char* path, CNpcTalkTable& table) {
  table.clear();
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) return false;
  for (const std::string& line : lines) {
    // Split at the first '=': "a=b=c" gives name a and line b=c. A repeated name gains another
    // line but keeps its first start delay.
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    auto [it, added] = table.try_emplace(line.substr(0, eq));
    if (added) it->second.startDelay = static_cast<uint32_t>(platform::Random() % 4000);
    it->second.lines.push_back(line.substr(eq + 1));
  }
  return true;
}

const char* NpcTalkEntry::GetCurLine() const {
  if (lines.empty()) return nullptr;
  const std::string& line = lines[static_cast<size_t>(counter) % lines.size()];
  return line.empty() ? nullptr : line.c_str();
}

int NpcTalkEntry::RandomInterval() const {
  // An empty or reversed range gives 0, and the upper bound itself is not reached.
  if (intervalMin >= intervalMax) return 0;
  return intervalMin + platform::Random() % (intervalMax - intervalMin);
}

NpcTalkEntry* FindNpcTalk(const char* name) {
  if (!g_pGlobalData || !name) return nullptr;
  auto it = g_pGlobalData->m_NpcTalk.find(name);
  return it == g_pGlobalData->m_NpcTalk.end() ? nullptr : &it->second;
}

bool CImportHelpMgr::LoadFile(const char* path) { return ReadDataFile(path, m_strText); }

bool CAssTipMgr::LoadFile(const char* path) { return ReadTextLines(path, m_Tips); }

bool CImportHelpMgr::AddImportHelp(int id1, int id2, int kind) {
  // Ids 1 and 2 with kind 3 pack to 0x100020003; the result is false when that notice is already
  // in the set.
  const uint64_t key = static_cast<uint64_t>(static_cast<uint16_t>(id1)) << 32 |
                       static_cast<uint64_t>(static_cast<uint16_t>(id2)) << 16 | static_cast<uint16_t>(kind);
  return m_Notices.insert(key).second;
}

const char* CImportHelpMgr::GetHelpScript(int group, int index) const {
  const auto found = m_Scripts.find(static_cast<uint32_t>(static_cast<uint16_t>(group)) << 16 | static_cast<uint16_t>(index));
  return found == m_Scripts.end() ? nullptr : found->second.c_str();
}

void CImportHelpMgr::AddHelpScript(int group, int index, const std::string& script) {
  m_Scripts[static_cast<uint32_t>(static_cast<uint16_t>(group)) << 16 | static_cast<uint16_t>(index)] = script;
}

void CAssTipMgr::PushAssTip(int kind, const char* text, int) {
  constexpr int kRandomShortTip = 3;
  // A null text is filled in only for kind 3 with tips loaded; otherwise it is dropped.
  if (!text && kind == kRandomShortTip && !m_Tips.empty()) text = m_Tips[static_cast<size_t>(platform::Random()) % m_Tips.size()].c_str();
  if (!text) return;
  m_Shown.push_back(text);
  if (m_Shown.size() > 32) m_Shown.erase(m_Shown.begin());
}
