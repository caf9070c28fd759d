// The guild's group list: one group-list message (201) of 10 groups of 50
// members each, read into the guild manager with its titles and keys, the
// contributions sorted and the chat list built; and a frame of the guild
// function window.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchGameRoot.h"
#include "gui/CtrlButton.h"
#include "guild/GuildFunWnd.h"
#include "model/guild/GuildMgr.h"
#include "tools/packwriter/GuildWriter.h"
#include "tools/packwriter/ImageWriter.h"

namespace {

// The message is built once outside the timed loop, so an iteration costs only the parse and what
// the manager derives from it. One manager takes every pass, so passes after the first work on
// lists that are already filled, as a repeated group-list message would.
void BM_GuildGroupList(benchmark::State& state) {
  constexpr int kGroups = 10, kMembers = 50;
  std::vector<packwriter::GuildGroupFields> groups;
  for (int g = 0; g < kGroups; g++) {
    packwriter::GuildGroupFields group{g == 0 ? "<XXX>" : "group" + std::to_string(g), {}};
    for (int m = 0; m < kMembers; m++) {
      packwriter::GuildMemberData data;
      // Levels run from 1 to 120 across group borders: member 119 gets 120 and member 120 starts
      // again at 1.
      data.level = static_cast<uint8_t>(1 + (g * kMembers + m) % 120);
      data.online = m % 3 == 0;
      data.stars = static_cast<uint8_t>(m % 7);
      // Weekly values wrap at 500, so they do not arrive in order: m = 13 gives 481 and m = 14
      // gives 18. Totals never reach their modulus, as 49 * 91 is 4459. Both depend on m alone, so
      // each pair occurs once in every group, ten times in all.
      data.week = static_cast<uint16_t>(m * 37 % 500);
      data.total = static_cast<uint16_t>(m * 91 % 5000);
      group.members.push_back({"member" + std::to_string(g * kMembers + m), data});
    }
    groups.push_back(group);
  }
  const std::string message = packwriter::GuildMessage(201, 0, 0, packwriter::GuildGroupsBody(groups));
  CGuildMgr guild;
  // Both names belong to members of the first group, so the head and sub-head names match entries
  // in the parsed list. They are set before the loop because the message built here carries only
  // the groups.
  guild.info.headName = "member0";
  guild.info.subHeadNames[0] = "member1";
  for (auto _ : state) {
    guild.ParseData(reinterpret_cast<const BYTE*>(message.data()), static_cast<int>(message.size()));
    benchmark::DoNotOptimize(guild.chatList.data());
  }
  // Taken after the last pass; a chat list that grew from pass to pass instead of being rebuilt
  // would show up here as a count above 500.
  state.counters["members"] = static_cast<double>(guild.chatList.size());
}
BENCHMARK(BM_GuildGroupList)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The guild function window of a head over the headless renderer: the three
// building cards with their wrapped descriptions and requirement lines, the
// guild's figures, a four-line announcement and 15 events.

void WriteGuildFolder(const TempDir& dir) {
  WriteBenchFonts(dir);
  packwriter::PackWriter pack;
  for (int look : {1, 779, 795, 781, 782, 783, 791, 787, 788, 780, 789, 790}) {
    for (int piece = 0; piece < 3; piece++) pack.Add(GetSkinTexId(look, piece), packwriter::SolidImageRecord(60, 22, 0xFFFF));
  }
  pack.Add(4140, packwriter::SolidImageRecord(137, 196, 0x8C63));
  for (int i = 1; i <= 5; i++) pack.Add(4143 + i, packwriter::SolidImageRecord(80, 60, 0xFC00));
  pack.Write(dir.File("data/interface.sgl"));
  std::vector<packwriter::GuildCard> cards;
  for (int id = 1; id <= 5; id++) {
    packwriter::GuildCard card{"Building", "Building " + std::to_string(id), id, 0, 0,
                               "A building of the guild that grows with every level the head pays for.", {}};
    // The first two fields rise together, from 100 and 0 for the first entry to 500 and 4 for the
    // fifth.
    for (int level = 0; level < 5; level++) card.levels.push_back({100 * (level + 1), level, 0, 0, 0, 0, ""});
    cards.push_back(card);
  }
  packwriter::WriteXmlFile(dir.File("guildcard.xml"), packwriter::GuildCardDocument(cards));
}

void BM_GuildFunctionFrame(benchmark::State& state) {
  BenchGameRoot game(WriteGuildFolder);
  CCharacter& player = game.Player();
  // The same name goes into headName below, which makes the player the guild's head.
  player.SetName("head");
  // The path has no extension, although the folder writer stored the cards as guildcard.xml; the
  // two base names have to stay equal.
  player.m_GuildCardData.AutoLoadFile((std::string(g_szBasePath) + "guildcard").c_str());
  // This must stay a reference: a copy would take the values below and leave the player's own
  // manager empty.
  CGuildMgr& guild = player.m_GuildMgr;
  guild.info.headName = "head";
  guild.info.guildName = "Morning Star";
  guild.info.announcement = "Meet at the castle gate at eight; bring cores for the school and the store.";
  guild.memberCount = 37;
  guild.stateBlock.memberLimit = 40;
  guild.stateBlock.coreStock = 250;
  for (int id = 1; id <= 3; id++) guild.buildings[static_cast<BYTE>(id)] = SkillLevel{static_cast<BYTE>(id), 2};
  // The modulo keeps the day to one digit after the fixed 0: i = 8 gives 12-09 and i = 9 returns
  // to 12-01.
  for (int i = 0; i < 15; i++) guild.events.push_back("12-0" + std::to_string(i % 9 + 1) + " member" + std::to_string(i) + " gave 5 cores");
  // A toggle opens the window here because the new root has not opened it yet; a second one would
  // close it again. The guild is filled first, so the window has its data from the start.
  game.Root().Msg(AUTO_GUILD_FUN, AUTO_TYPE_TOGGLE, 0);
  game.MeasureFrames(state, game.Root().FindAutoWnd(AUTO_GUILD_FUN) != nullptr,
                     "the guild function window did not open");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuildFunctionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
