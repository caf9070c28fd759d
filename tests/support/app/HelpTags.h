// A help file naming every help tag class, by tag name where it has one: each
// tag carries two numbers, and a tag whose class has a body holds one page.
#pragma once

#include <string>

#include "gui/TagClass.h"

namespace test {

struct SHelpTag {
  const char* tag;
  const char* className;
};
inline constexpr SHelpTag kEveryHelpTag[] = {
    {"importhelp", "CImportHelp"},       {"testscript", "CScripterTester"}, {"newbie", "CNewBieHelp"},
    {"localtips", "CLocalTips"},         {"localfreq", "CLocalFreq"},       {"goodbye", "CGoodByeTip"},
    {"CHelpScriptor", "CHelpScriptor"},  {"CAssTipMgr", "CAssTipMgr"},      {"CImportHelpMgr", "CImportHelpMgr"}};

// Empty when a tag has no class record.
inline std::string HelpFileOfEveryTag() {
  std::string file;
  for (const SHelpTag& t : kEveryHelpTag) {
    const CTagClass* record = CTagClass::FindType(t.tag);
    if (!record) return "";
    file += std::string("<") + t.tag + " 1 2>";
    if (record->m_nHasBody) file += std::string("page</") + t.tag + ">";
  }
  return file;
}

}  // namespace test
