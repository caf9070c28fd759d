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
