// The NPCs' idle talk file, hostile: the whole input is data/help/NpcTalk.txt
// of a scratch game, read by the program's own reader. Every entry keeps its
// colour inside the mask and its ranges in order, an interval drawn from a
// time range lies inside it, every line of an entry can be shown, and each
// NPC's talk can be looked up.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "model/help/NpcTalk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::string content(reinterpret_cast<const char*>(data), size);
  fuzz::WriteGameFile("data/help/NpcTalk.txt", content.data(), content.size());
  CNpcTalkTable table;
  if (!LoadNpcTalkTable("../data/help/NpcTalk.txt", table)) fuzz::Fail("the talk file did not open");
  size_t lines = 0;
  for (auto& [name, entries] : table) {
    if (name.find_first_of("\r\n=[") != std::string::npos) fuzz::Fail("a section name past its line");
    for (NpcTalkEntry& entry : entries) {
      if ((entry.colour & ~0xC0FFFFFFu) != 0) fuzz::Fail("colour bits outside the mask");
      for (const NpcTalkCond* range : {&entry.lvl, &entry.money, &entry.time}) {
        if (range->b < range->a) fuzz::Fail("a range that ends before it starts");
      }
      const int interval = entry.RandomInterval();
      if (interval && (interval < entry.time.a || interval >= entry.time.b)) fuzz::Fail("an interval out of range");
      lines += entry.lines.size();
      for (size_t i = 0; i <= entry.lines.size(); i++, entry.NextLine()) entry.GetCurLine();
    }
    FindNpcTalkIn(table, name.c_str());
  }
  if (lines > content.size() + table.size()) fuzz::Fail("more talk lines than the file has separators");
  return 0;
}
