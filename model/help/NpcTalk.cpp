/*
 * Turns sectioned text into a table of talk entries and picks the entry that applies to the local
 * player. ParseNpcTalk cuts the text at each '[', and ReadTalkLine passes every "key=value;" line
 * to ReadTalkValue, which fills one entry per section. Job, sex, level and money are compared with
 * the player at each lookup, but the goods result is stored in the entry. UpdateNpcTalkGoods
 * therefore has to run after the packs change, or FindNpcTalkIn answers from the old result.
 */
#include "model/help/NpcTalk.h"

#include <cstdlib>

#include "world/GoodPacks.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GlobalData.h"
#include "model/help/HelpScriptor.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

constexpr uint32_t kTalkColourMask = 0xC0FFFFFF;
constexpr int kTalkStartSpread = 4000;
// The packs whose items count for the goods condition: equipment, bag, pets.
constexpr int kTalkGoodsPacks[] = {4, 1, 3};

enum TalkKey { TALK_JOB, TALK_START, TALK_COLOR, TALK_SEX, TALK_NON_MISSION, TALK_CUR_MISSION, TALK_END_MISSION,
               TALK_LVL, TALK_TIME, TALK_MONEY, TALK_GOODS, TALK_STR };

struct STalkKey {
  const char* name;
  TalkKey key;
};

const STalkKey kTalkKeys[] = {
    {"job", TALK_JOB},   {"start", TALK_START}, {"color", TALK_COLOR}, {"sex", TALK_SEX},
    {"non_mission", TALK_NON_MISSION}, {"cur_mission", TALK_CUR_MISSION}, {"end_mission", TALK_END_MISSION},
    {"lvl", TALK_LVL},   {"time", TALK_TIME},   {"money", TALK_MONEY}, {"goods", TALK_GOODS},
    {"str", TALK_STR},
};

bool IsTalkLineEnd(char c) { return c == '\r' || c == '\n'; }

// "0x..." hexadecimal, otherwise decimal; what does not read is 0.
int32_t TalkNumber(std::string_view text) {
  // Copied because strtol needs a terminated string, which a view does not promise.
  const std::string s(text);
  if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    // Read unsigned so that a value with the top bit set, such as 0xC0FFFFFF, keeps its bits
    // through the signed return and the cast back for the colour.
    return static_cast<int32_t>(strtoul(s.c_str() + 2, nullptr, 16));
  }
  return static_cast<int32_t>(strtol(s.c_str(), nullptr, 10));
}

// Reads "a~b" with either side optional: "10~20" gives 10 to 20, "10" gives 10 to INT_MAX, and
// "~20" gives 0 to 20.
void TalkRange(std::string_view value, NpcTalkCond& cond) {
  cond.present = 1;
  const size_t tilde = value.find('~');
  const std::string_view a = value.substr(0, tilde);
  const std::string_view b = tilde == std::string_view::npos ? std::string_view() : value.substr(tilde + 1);
  cond.a = a.empty() ? 0 : TalkNumber(a);
  cond.b = b.empty() ? INT_MAX : TalkNumber(b);
  // A reversed range becomes a to a + 1, so "20~10" ends as 20 to 21; INT_MAX is kept as it is
  // because adding 1 would overflow.
  if (cond.b < cond.a) cond.b = cond.a == INT_MAX ? INT_MAX : cond.a + 1;
}

// Only b is set, and TalkHolds compares b alone for job and sex.
void TalkSingle(std::string_view value, NpcTalkCond& cond) {
  cond.present = 1;
  cond.b = TalkNumber(value);
}

// The flag counts as satisfied as soon as the key is read; TalkHolds looks at the flag and not at
// the id.
void TalkMission(std::string_view value, NpcTalkFlag& flag, int32_t& id) {
  flag.present = 1;
  flag.satisfied = 1;
  id = TalkNumber(value);
}

void ReadTalkValue(TalkKey key, std::string_view value, NpcTalkEntry& entry) {
  switch (key) {
    case TALK_JOB: TalkSingle(value, entry.job); break;
    case TALK_SEX: TalkSingle(value, entry.sex); break;
    case TALK_START: entry.startDelay = static_cast<uint32_t>(TalkNumber(value)); break;
    // The mask clears the low six alpha bits: 0xFF112233 is stored as 0xC0112233.
    case TALK_COLOR: entry.colour = static_cast<uint32_t>(TalkNumber(value)) & kTalkColourMask; break;
    case TALK_NON_MISSION: TalkMission(value, entry.nonMission, entry.nonMissionId); break;
    case TALK_CUR_MISSION: TalkMission(value, entry.curMission, entry.curMissionId); break;
    case TALK_END_MISSION: TalkMission(value, entry.endMission, entry.endMissionId); break;
    case TALK_LVL: TalkRange(value, entry.lvl); break;
    case TALK_MONEY: TalkRange(value, entry.money); break;
    case TALK_TIME: TalkRange(value, entry.time); break;
    case TALK_GOODS: {
      // Present but not yet satisfied; UpdateEntryGoods settles it once the whole section is read.
      entry.goodsFlag = {1, 0};
      for (std::string_view rest = value;;) {
        const size_t comma = rest.find(',');
        const int32_t id = TalkNumber(rest.substr(0, comma));
        // Zero ids are dropped, so "101,,102" stores 101 and 102. A second goods line in the
        // section adds to the list.
        if (id != 0) entry.goods.push_back(id);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
      break;
    }
    case TALK_STR:
      for (std::string_view rest = value;;) {
        const size_t bar = rest.find('|');
        // Empty pieces are kept and take a turn: "Hi||Bye" makes three lines, and GetCurLine
        // returns null for the middle one.
        entry.lines.emplace_back(rest.substr(0, bar));
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
      }
      break;
  }
}

// One line "key=value;" of a section.
void ReadTalkLine(std::string_view line, NpcTalkEntry& entry) {
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;
  std::string key(line.substr(0, eq));
  // Only letter case is evened out; blanks stay, so "lvl =5" matches no key and is ignored.
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  std::string_view value = line.substr(eq + 1);
  // The value stops at the first ';', so a spoken line cannot contain one.
  value = value.substr(0, value.find(';'));
  for (const STalkKey& known : kTalkKeys) {
    if (key == known.name) {
      ReadTalkValue(known.key, value, entry);
      return;
    }
  }
}

bool PlayerCarries(int32_t kind) {
  for (int pack : kTalkGoodsPacks) {
    if (CGoodPacks::PackHasItemId(pack, kind)) return true;
  }
  return false;
}

// The packs do not change while the file is read, so checking each entry as
// it is read gives what checking all after each section would.
void UpdateEntryGoods(NpcTalkEntry& entry) {
  if (!entry.goodsFlag.present) return;
  // An empty list leaves this true, so a goods key without a usable id is satisfied. After the
  // first missing item the packs are no longer searched.
  bool all = true;
  for (int32_t kind : entry.goods) all = all && PlayerCarries(kind);
  entry.goodsFlag.satisfied = all ? 1 : 0;
}

// Both ends are included, and an absent condition passes.
bool InRange(const NpcTalkCond& cond, int value) { return !cond.present || (value >= cond.a && value <= cond.b); }

// Without a player each value counts as 0, so "lvl=1~10" fails while "job=0" holds. The time range
// is no condition here; it only feeds RandomInterval.
bool TalkHolds(const NpcTalkEntry& entry) {
  const CCharacter* player = g_pCharacter;
  const int job = player ? player->GetProfession() : 0;
  const int sex = player ? player->GetSex() : 0;
  const int level = player ? player->GetLevel() : 0;
  const int money = player ? player->GetCurrencyAmount(0) : 0;
  if (entry.job.present && entry.job.b != job) return false;
  if (entry.sex.present && entry.sex.b != sex) return false;
  if (!InRange(entry.lvl, level) || !InRange(entry.money, money)) return false;
  for (const NpcTalkFlag* flag : {&entry.nonMission, &entry.curMission, &entry.endMission, &entry.goodsFlag}) {
    if (flag->present && !flag->satisfied) return false;
  }
  return true;
}

}  // namespace

// The cast to unsigned keeps the remainder within 0 to 3,999 even for a negative random number. A
// "start" key replaces this draw.
NpcTalkEntry::NpcTalkEntry() : startDelay(static_cast<uint32_t>(static_cast<unsigned>(platform::Random()) % kTalkStartSpread)) {}

const char* NpcTalkEntry::GetCurLine() const {
  if (lines.empty()) return nullptr;
  // The unsigned cast keeps the index valid for a negative counter. With three lines, counter 4
  // gives the second line.
  const std::string& line = lines[static_cast<uint32_t>(counter) % lines.size()];
  return line.empty() ? nullptr : line.c_str();
}

int NpcTalkEntry::RandomInterval() const {
  // Equal ends would make the span 0, and the remainder below would divide by zero.
  if (!time.present || time.a >= time.b) return 0;
  // Widened to 64 bits since b - a can exceed an int when a is negative. "2000~5000" has span 3000
  // and yields 2000 to 4999.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(time.b) - time.a);
  return static_cast<int>(time.a + static_cast<int64_t>(static_cast<uint32_t>(platform::Random()) % span));
}

void ParseNpcTalk(std::string_view text, CNpcTalkTable& table) {
  GUARD("ParseNpcTalk");
  table.clear();
  // Text before the first '[' is ignored; without any '[' the table stays empty.
  size_t at = text.find('[');
  while (at != std::string_view::npos) {
    const size_t next = text.find('[', at + 1);
    std::string_view section = text.substr(at + 1, next == std::string_view::npos ? std::string_view::npos : next - at - 1);
    at = next;
    size_t nameEnd = 0;
    while (nameEnd < section.size() && section[nameEnd] != '=' && !IsTalkLineEnd(section[nameEnd])) nameEnd++;
    // The name ends at the first '=' or line end. A repeated name adds another entry to the same
    // list, and that order decides which entry FindNpcTalkIn tries first.
    std::vector<NpcTalkEntry>& entries = table[std::string(section.substr(0, nameEnd))];
    NpcTalkEntry entry;
    // The rest of the first line goes; each later line is one "key=value;".
    size_t p = section.find_first_of("\r\n", nameEnd);
    while (p != std::string_view::npos && p < section.size()) {
      while (p < section.size() && (IsTalkLineEnd(section[p]) || section[p] == ' ')) p++;
      if (p >= section.size()) break;
      const size_t end = section.find_first_of("\r\n", p);
      ReadTalkLine(section.substr(p, end == std::string_view::npos ? std::string_view::npos : end - p), entry);
      p = end;
    }
    // Must come before the push, which moves the entry away.
    UpdateEntryGoods(entry);
    entries.push_back(std::move(entry));
  }
}

bool LoadNpcTalkTable(const char* path, CNpcTalkTable& table) {
  std::string text;
  const bool opened = ReadHelpFile(path, text);
  // Runs even after a failed open, so entries of an earlier load do not survive.
  ParseNpcTalk(text, table);
  return opened;
}

int LoadNpcTalkFile(const char* path) {
  if (g_pGlobalData) LoadNpcTalkTable(path, g_pGlobalData->m_NpcTalk);
  return 0;
}

// The returned pointer points into the table and is good only until the table is parsed again.
NpcTalkEntry* FindNpcTalkIn(CNpcTalkTable& table, const char* name) {
  if (!name || table.empty()) return nullptr;
  auto found = table.find(name);
  if (found == table.end()) return nullptr;
  for (NpcTalkEntry& entry : found->second) {
    if (TalkHolds(entry)) return &entry;
    // Only entries ahead of the match are reset; those behind it are not visited and keep their
    // counters.
    entry.counter = 0;
  }
  return nullptr;
}

NpcTalkEntry* FindNpcTalk(const char* name) {
  return g_pGlobalData ? FindNpcTalkIn(g_pGlobalData->m_NpcTalk, name) : nullptr;
}

void UpdateNpcTalkGoods(CNpcTalkTable& table) {
  for (auto& [name, entries] : table) {
    for (NpcTalkEntry& entry : entries) UpdateEntryGoods(entry);
  }
}

void RefreshNpcTalkGoods() {
  if (g_pGlobalData) UpdateNpcTalkGoods(g_pGlobalData->m_NpcTalk);
}
