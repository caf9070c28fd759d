// The periphery tables: window help texts, magic wishes, NPC lists, the
// upgrade options of the enchanting ball and the after-image table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/LastShadow.h"
#include "data/NonsuchBallMgr.h"
#include "data/NpcListMgr.h"
#include "data/WindowHelpMgr.h"
#include "data/WishMgr.h"
#include "platform/win32/Clock.h"
#include "support/app/GameWorld.h"
#include "support/app/XmlFixture.h"

namespace periphery_data_test {

using packwriter::XmlElement;

TEST(WindowHelpData, EntriesByExactClassNameTheLastWinning) {
  XmlElement root("wndhelp");
  // The tag and the attribute names are matched without regard to case. A second entry of the same
  // class replaces the first as a whole, so the width of 100 is not carried over. The tag "help"
  // is ignored.
  root.Add(XmlElement("wnd")).Attr("Name", "CNpcListWnd").Attr("Width", 100).Text("first");
  root.Add(XmlElement("WND")).Attr("Name", "CNpcListWnd").Attr("Height", 90).Text("second");
  root.Add(XmlElement("Wnd")).Attr("NAME", "CDecoWnd").Text("装饰");
  root.Add(XmlElement("help")).Attr("Name", "CTreasureBoxWnd");
  CWindowHelpMgr help;
  ASSERT_TRUE(test::InitFromXml(help, root));
  const CXmlWndHelp* npc = help.FindHelp("CNpcListWnd");
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->m_strText, "second");
  EXPECT_EQ(npc->m_nWidth, 0);  // the later entry's size, whole
  EXPECT_EQ(npc->m_nHeight, 90);
  EXPECT_TRUE(help.HasHelp("CDecoWnd"));
  // The class name, unlike the tags, must match in case.
  EXPECT_FALSE(help.HasHelp("cdecownd"));
  EXPECT_FALSE(help.HasHelp("CTreasureBoxWnd"));
  EXPECT_FALSE(help.HasHelp(nullptr));
  EXPECT_EQ(help.FindHelp(nullptr), nullptr);
}

TEST(WindowHelpData, TheAutomaticRuleReadsThePackedFileFirst) {
  test::GameWorld world;
  XmlElement packed("wndhelp"), plain("wndhelp");
  packed.Add(XmlElement("wnd")).Attr("Name", "CPacked");
  plain.Add(XmlElement("wnd")).Attr("Name", "CPlain");
  // At first only the plain file exists, so the automatic load has to fall back to it.
  ASSERT_TRUE(packwriter::WriteXmlFile(world.dir.File("data/help/wndhelp.xml"), plain));
  CWindowHelpMgr help;
  help.AutoLoadFile("../data/help/wndhelp");
  EXPECT_TRUE(help.HasHelp("CPlain"));
  ASSERT_TRUE(packwriter::WritePktFile(world.dir.File("data/help/wndhelp.pkt"), packed));
  // Now both files exist. The packed one is taken and its entries replace the earlier ones, which
  // is why CPlain is gone.
  help.AutoLoadFile("../data/help/wndhelp");
  EXPECT_TRUE(help.HasHelp("CPacked"));
  EXPECT_FALSE(help.HasHelp("CPlain"));
}

// ---- Magic wishes ----------------------------------------------------------

XmlElement Wish(int id, const char* name, int open) {
  XmlElement w("wish");
  // "Open" has to stay the last attribute: the test of the offers closes wishes by overwriting the
  // last attribute of the element.
  w.Attr("Name", name).Attr("WishId", id).Attr("WishTex", 300 + id).Attr("Tips", "tip").Attr("Open", open).Text("desc");
  return w;
}

TEST(WishData, ALaterWishOfAnIdTakesTheIndexAndBothStay) {
  XmlElement root("wishes");
  root.Text("全部愿望");
  // Add returns the element just added, so the level becomes a child of the wish and the
  // attributes after it belong to the level.
  root.Add(Wish(4, "first", 1)).Add(XmlElement("LVL")).Attr("Effect", "经验").Attr("Dura", 90);
  root.Add(Wish(4, "second", 0));
  root.Add(Wish(6, "second", 1)).Add(XmlElement("lvl"));
  root.Add(XmlElement("WISH")).Attr("WishId", 8);
  CWishMgr wishes;
  ASSERT_TRUE(test::InitFromXml(wishes, root));
  EXPECT_STREQ(wishes.GetText(), "全部愿望");
  // All four wishes stay in the list in file order, and only the lookup by id moves to the later
  // of the two with id 4. The lookup by name works the other way: "second" finds the earlier wish,
  // id 4, and not id 6.
  EXPECT_EQ(wishes.GetWishCount(), 4);
  EXPECT_EQ(wishes.FindWish(4)->m_strName, "second");
  EXPECT_EQ(wishes.GetWishAt(0)->m_strName, "first");
  EXPECT_EQ(wishes.GetWishAt(4), nullptr);
  EXPECT_EQ(wishes.FindWishByName("second")->m_nWishId, 4);
  EXPECT_EQ(wishes.FindWishByName("third"), nullptr);
  const CWishLevel* level = wishes.GetWishAt(0)->GetLevel(0);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->m_strEffect, "经验");
  EXPECT_EQ(level->m_nDura, 90);
  EXPECT_EQ(wishes.FindWish(8)->GetLevel(0), nullptr);
}

TEST(WishData, LearnedIdsAndDurations) {
  CWishMgr wishes;
  // Each id is two bytes, low byte first, so 2, 1 reads as 0x102. Seven bytes make three ids, and
  // the odd last byte is ignored.
  const BYTE bytes[] = {1, 0, 2, 1, 3, 0, 9};
  wishes.SetLearned(bytes, 7);  // three ids
  EXPECT_EQ(wishes.GetLearnedCount(), 3);
  EXPECT_EQ(wishes.GetLearned(1), 0x102);
  EXPECT_EQ(wishes.GetLearned(3), 0);
  EXPECT_EQ(wishes.GetLearned(-1), 0);
  // Each call replaces the list: three bytes give one id, and the old second id can no longer be
  // read. A negative length leaves the list empty.
  wishes.SetLearned(bytes, 3);  // one id
  EXPECT_EQ(wishes.GetLearnedCount(), 1);
  EXPECT_EQ(wishes.GetLearned(1), 0);
  wishes.SetLearned(bytes, -5);
  EXPECT_EQ(wishes.GetLearnedCount(), 0);
  const struct {
    int minutes;
    const char* text;
  } durations[] = {{90, "1小时30分钟"}, {60, "1小时"}, {0, ""}, {45, "45分钟"}, {1500, "25小时"}};
  // A part that is zero is left out, so 60 minutes show hours only and 0 gives an empty text.
  // Hours do not roll over into days: 1500 / 60 is 25 hours.
  for (const auto& d : durations) EXPECT_STREQ(CWishMgr::FormatDuration(d.minutes), d.text) << d.minutes;
}

TEST(WishData, OffersAreTwentyDrawsOfTheGamesGeneratorKeepingOpenWishes) {
  XmlElement root("wishes");
  root.Add(Wish(10, "a", 1));
  root.Add(Wish(11, "b", 0));
  root.Add(Wish(12, "c", 1));
  CWishMgr wishes;
  ASSERT_TRUE(test::InitFromXml(wishes, root));
  platform::SeedRandom(7);
  std::vector<int> expected;
  // This replays the draws by hand. Position 1 is the closed wish 11; its draw is spent without a
  // second try, so there may be fewer than 20 offers, and the same id may appear more than once.
  for (int i = 0; i < 20; i++) {
    const int position = platform::Random() % 3;
    if (position != 1) expected.push_back(10 + position);
  }
  // The loop above has advanced the generator, so it must be seeded again with the same number for
  // GenerateRandomId to see the same draws.
  platform::SeedRandom(7);
  wishes.GenerateRandomId();
  EXPECT_EQ(wishes.GetOffers(), expected);
  // No open wish, or no wish at all: no offers (the list is rebuilt each time).
  root.children[0].attrs.back().second = "0";
  root.children[2].attrs.back().second = "0";
  ASSERT_TRUE(test::InitFromXml(wishes, root));
  EXPECT_EQ(wishes.GetOffers().size(), expected.size());  // reading the file leaves the offers
  wishes.GenerateRandomId();
  EXPECT_TRUE(wishes.GetOffers().empty());
  CWishMgr none;
  // Without any wish there is no position to draw, and a remainder by a count of 0 is undefined in
  // C++, so this case must end with an empty list before the division.
  none.GenerateRandomId();
  EXPECT_TRUE(none.GetOffers().empty());
}

// ---- NPC lists ----------------------------------------------------------------

TEST(NpcListData, MapsByTheLowSixteenBitsTheFirstStaying) {
  // Tags are matched by exact case here, unlike in the help and wish files, so "Npc" and "Map" are
  // left out.
  XmlElement root("npclist");
  XmlElement& town = root.Add(XmlElement("map"));
  town.Attr("Index", 5).Attr("Name", "小镇");
  town.Add(XmlElement("npc")).Attr("Name", "商人").Attr("Job", "杂货").Attr("Y", 20);
  town.Add(XmlElement("Npc")).Attr("Name", "不算");
  town.Add(XmlElement("monster")).Attr("Name", "野狼").Attr("X", 3).Attr("Y", 4);
  // 65541 is 65536 + 5, so its low sixteen bits are 5 again. That key is taken, and the first map
  // keeps its name and lists.
  root.Add(XmlElement("map")).Attr("Index", 65541).Attr("Name", "重复");
  root.Add(XmlElement("map")).Attr("Index", 2).Attr("Name", "野外");
  root.Add(XmlElement("Map")).Attr("Index", 9);
  CNpcListMgr npcs;
  ASSERT_TRUE(test::InitFromXml(npcs, root));
  EXPECT_STREQ(npcs.GetMapName(5), "小镇");
  EXPECT_STREQ(npcs.GetMapName(9), "");
  std::vector<uint16_t> keys;
  for (const auto& [key, map] : npcs.GetMaps()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<uint16_t>{2, 5}));
  // The list starts with one blank entry to show that GetNpc replaces the contents: appending
  // would give two.
  std::vector<CNpcNode> list(1);
  ASSERT_TRUE(npcs.GetNpc(5, list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].m_strJob, "杂货");
  EXPECT_EQ(list[0].m_nX, 0);
  EXPECT_EQ(list[0].m_nY, 20);
  EXPECT_EQ(npcs.GetMaps()[5].m_Monsters[0].m_nY, 4);
  // For an unknown map the call returns false and leaves the caller's list as it was.
  EXPECT_FALSE(npcs.GetNpc(9, list));
  EXPECT_EQ(list.size(), 1u);
}

// ---- Upgrade options --------------------------------------------------------------

TEST(UpgradeOptionData, TypesFillTheirSlotsAndSlotZeroOffersNothing) {
  test::GameWorld world;
  XmlElement root("nonsuchball");
  root.Attr("name", "选项");
  XmlElement& hat = root.Add(XmlElement("type"));
  hat.Attr("name", "帽子");
  hat.Add(XmlElement("stdmode")).Text("15");
  // Text that is no number is kept as 0 instead of being skipped, hence the pair 15 and 0 below.
  hat.Add(XmlElement("stdmode")).Text("abc");
  hat.Add(XmlElement("item")).Text("防御");
  hat.Add(XmlElement("Item")).Text("不算");
  // A type whose name is not one of the known slot names fills no slot, and its items are lost.
  root.Add(XmlElement("type")).Attr("name", "帽子2").Add(XmlElement("item")).Text("ignored");
  XmlElement& later = root.Add(XmlElement("type"));
  later.Attr("name", "玉佩1");
  later.Add(XmlElement("item")).Text("一");
  // A second element of the same type replaces the slot's items, so only the later one is found in
  // slot 17.
  root.Add(XmlElement("type")).Attr("name", "玉佩1").Add(XmlElement("item")).Text("二");
  ASSERT_TRUE(packwriter::WriteXmlFile(world.dir.File("data/help/nonsuchball.xml"), root));
  CNonsuchBallMgr balls;
  EXPECT_TRUE(balls.LoadFile("../data/help/nonsuchball.xml"));
  EXPECT_EQ(balls.m_strName, "选项");
  EXPECT_EQ(balls.GetSlotStdModes(3), (std::vector<int>{15, 0}));
  EXPECT_EQ(balls.GetSlotName(3), std::vector<std::string>{"防御"});
  EXPECT_EQ(balls.GetSlotName(17), std::vector<std::string>{"二"});
  // A slot number outside the table gives the same single line as slot 0, saying that there is
  // nothing to upgrade, so a caller always has a line to show.
  EXPECT_EQ(balls.GetSlotName(18), std::vector<std::string>{"没有可升级的选项"});
  EXPECT_EQ(balls.GetSlotName(-1), std::vector<std::string>{"没有可升级的选项"});
  EXPECT_TRUE(balls.GetSlotStdModes(0).empty());
  // The list runs from 1 to 17 and leaves out slot 0, which only carries the notice.
  ASSERT_EQ(balls.GetSlotList().size(), 17u);
  EXPECT_EQ(balls.GetSlotList().front(), 1);
  EXPECT_EQ(balls.GetSlotList().back(), 17);

  // Without the file: empty slots, the slot list, and slot 0 once.
  EXPECT_FALSE(balls.LoadFile("../data/help/none.xml"));
  EXPECT_TRUE(balls.GetSlotName(3).empty());
  EXPECT_EQ(balls.GetSlotName(0), std::vector<std::string>{"没有可升级的选项"});
  EXPECT_EQ(balls.GetSlotList().size(), 17u);
}

// ---- After-images ----------------------------------------------------------------

TEST(AfterImageData, RecordsOfTenNumbersTheFirstOfAKeyFound) {
  test::GameWorld world;
  std::string text = packwriter::AfterImageTable(
      {{7, 3, 5, {0xFF0000u, 1, 2, 3, 4, 5, 4000000000u}}, {7, 9, 9, {}}, {-2, 1, 2, {}}});
  world.dir.Write("data/lastshadow.txt", text);  // ends with a line feed: an empty row follows
  SLastShadowTable table;
  ASSERT_TRUE(LoadLastShadowTable(table, "../data/lastshadow.txt"));
  // Both records of key 7 are stored; it is the search that stops at the first, with count 3 and
  // cycle 5.
  ASSERT_EQ(table.records.size(), 3u);
  const tagLastShadow* seven = FindLastShadow(table, 7);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven->nCount, 3);
  EXPECT_EQ(seven->nCycle, 5);
  EXPECT_EQ(seven->dwValue[0], 0xFF0000u);
  // 4000000000 is above 2147483647, the largest signed 32-bit number, so the values have to be
  // read as unsigned.
  EXPECT_EQ(seven->dwValue[6], 4000000000u);
  EXPECT_EQ(FindLastShadow(table, -2)->nCycle, 2);
  EXPECT_EQ(FindLastShadow(table, 0), nullptr);  // the empty row makes no record of key 0
  // Freeing empties the table but leaves it usable, and a search in it then finds nothing.
  FreeLastShadowTable(table);
  EXPECT_EQ(FindLastShadow(table, 7), nullptr);
  EXPECT_FALSE(LoadLastShadowTable(table, "../data/missing.txt"));
}

TEST(AfterImageData, ShortRowsAndOtherHeadersAddNothing) {
  // The header decides whether the text is read at all: with nine columns even a row of ten
  // numbers is refused. In a valid table a row needs at least ten numeric cells, cells past the
  // tenth are ignored, and a bad row does not stop the ones after it. The last row needs no line
  // feed.
  const std::string header = "a\tb\tc\td\te\tf\tg\th\ti\tj\n";
  const struct {
    const char* name;
    std::string text;
    std::vector<int> keys;
  } cases[] = {
      {"short row", header + "1 2 3 4 5 6 7 8 9\n2 2 3 4 5 6 7 8 9 10\n", {2}},
      {"a cell that is no number", header + "1 2 x 4 5 6 7 8 9 10\n3 0 0 0 0 0 0 0 0 0", {3}},
      {"more cells than ten", header + "4 2 3 4 5 6 7 8 9 10 11 12\n", {4}},
      {"nine columns", "a\tb\tc\td\te\tf\tg\th\ti\n1 2 3 4 5 6 7 8 9 10\n", {}},
      {"header only", "a\tb\tc\td\te\tf\tg\th\ti\tj", {}},
      {"empty", "", {}},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh table, so no keys are carried over from the case before.
    SLastShadowTable table;
    ReadLastShadowTable(table, c.text);
    std::vector<int> keys;
    for (const tagLastShadow& r : table.records) keys.push_back(r.nKey);
    EXPECT_EQ(keys, c.keys) << c.name;
  }
}

}  // namespace periphery_data_test
