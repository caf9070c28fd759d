#include "help/HelpText.h"

#include "engine/core/TextFile.h"

bool LoadNpcTalkTable(const char* path, CNpcTalkTable& table) {
  table.clear();
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) return false;
  for (const std::string& line : lines) {
    size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0) continue;
    table[line.substr(0, eq)].push_back(line.substr(eq + 1));
  }
  return true;
}

bool CImportHelpMgr::LoadFile(const char* path) { return ReadDataFile(path, m_strText); }

bool CAssTipMgr::LoadFile(const char* path) { return ReadTextLines(path, m_Tips); }

bool CImportHelpMgr::AddImportHelp(int id1, int id2, int kind) {
  const uint64_t key = static_cast<uint64_t>(static_cast<uint16_t>(id1)) << 32 |
                       static_cast<uint64_t>(static_cast<uint16_t>(id2)) << 16 | static_cast<uint16_t>(kind);
  return m_Notices.insert(key).second;
}

void CAssTipMgr::PushAssTip(int, const char* text, int) {
  if (!text) return;
  m_Shown.push_back(text);
  if (m_Shown.size() > 32) m_Shown.erase(m_Shown.begin());
}
