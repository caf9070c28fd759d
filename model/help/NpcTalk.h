// The idle lines of the NPCs: which lines an NPC says over its head, in which
// colour, after which delay and under which conditions (the player's job,
// sex, level, money and carried goods), from the NPC talk file. A name may
// hold several entries; the first whose conditions hold is used.
#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct NpcTalkCond {
  int32_t present = 0;
  int32_t a = 0;
  int32_t b = 0;
};

struct NpcTalkFlag {
  int32_t present = 0;
  int32_t satisfied = 0;
};

struct NpcTalkEntry {
  NpcTalkEntry();

  uint32_t colour = 0xC00000FF;  // ARGB; only the top two bits of the alpha survive a read
  uint32_t startDelay = 0;       // ms in view before the first line; drawn from 0-3,999
  NpcTalkCond job, sex;
  NpcTalkCond lvl{0, 0, INT_MAX};
  NpcTalkCond money{0, 0, INT_MAX};
  NpcTalkFlag nonMission, curMission, endMission;
  int32_t nonMissionId = 0, curMissionId = 0, endMissionId = 0;
  NpcTalkFlag goodsFlag;
  std::vector<int32_t> goods;  // item kinds that must all be carried
  NpcTalkCond time{0, 0, INT_MAX};  // the interval between lines, [a, b) ms
  std::vector<std::string> lines;
  int32_t counter = 0;

  // The line at the counter (modulo the lines); null without lines or for an
  // empty line.
  const char* GetCurLine() const;
  void NextLine() { counter++; }
  // a + a random share of [a, b) when a time range is set; else 0.
  int RandomInterval() const;
};

// Section name -> its entries in file order.
using CNpcTalkTable = std::map<std::string, std::vector<NpcTalkEntry>>;

// Parses the talk text into the table (emptied first).
void ParseNpcTalk(std::string_view text, CNpcTalkTable& table);
// False when the file does not open (the table is then empty).
bool LoadNpcTalkTable(const char* path, CNpcTalkTable& table);
// Into the game's table.
int LoadNpcTalkFile(const char* path);

// The first entry of the NPC whose conditions hold for the local player now;
// the entries that fail start again from their first line.
NpcTalkEntry* FindNpcTalk(const char* name);
NpcTalkEntry* FindNpcTalkIn(CNpcTalkTable& table, const char* name);

// Re-checks the goods of every entry against the player's packs 4, 1 and 3.
void UpdateNpcTalkGoods(CNpcTalkTable& table);
void RefreshNpcTalkGoods();
