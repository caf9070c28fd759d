// The garden model: the data file's tables and growth rules, the garden
// messages by sub-type through the program's hub (with the window codes and
// requests they cause), the honey-cell board and the forecast periods.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/AutoTip.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "mainwnd/MonitorWnd.h"
#include "net/handlers/FamilyFixture.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/GardenWriter.h"

namespace garden_test {

using family_test::SPost;
using namespace packwriter;

// The window code under which the garden's posts arrive; the expected post lists below are built
// on it.
constexpr UINT kGarden = 4453;
// Posts of this type carry the address of a GardenNotice as their data, unlike the plain refresh
// posts whose data is 0.
constexpr intptr_t kNotice = 16;

// The garden data of the tests: the demo plants (101-103 ordinary, 201 a gene
// plant) and a plant 104 that needs garden level 5.
void LoadTestGardenData() {
  std::vector<GardenPlant> plants = DemoGardenPlants();
  plants.push_back({104, 230, "Pear", 0, 5, 16});
  // The table is global, so it is emptied before it is filled. A failed assert here leaves only
  // this helper, and the calling test goes on.
  g_XmlGardenMgr.Clear();
  ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants)));
}

// Tests feed whole messages and then look at three things: the model's static state, the posts to
// windows (TakePosts) and the requests sent back (TakeSent). Taking either list also empties it,
// so a test takes once before the step it wants to look at alone.
class GardenMgrTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    LoadTestGardenData();
    g_pGameData->SetCharName("hero");
    CGardenMgr::Construct();
    CGardenCellMgr::Clear();
  }
  void TearDown() override {
    // The model, board and table are static and would carry over into the next test, so they are
    // reset before the base fixture goes.
    CGardenMgr::Construct();
    CGardenCellMgr::Clear();
    g_XmlGardenMgr.Clear();
    FamilyTest::TearDown();
  }
  // The garden notices among the posts taken: (child code, child type).
  std::vector<std::pair<int, int>> TakeNotices() {
    std::vector<std::pair<int, int>> notices;
    for (const SPost& p : TakePosts()) {
      // The n-th notice post is matched with the n-th entry the hook noted. NoteNotices must
      // therefore run before the first notice, and notices must be taken through this method: a
      // plain TakePosts would drop the posts but leave their entries, and later pairs would shift.
      if (p.code == kGarden && p.type == kNotice) notices.push_back(m_Notices[notices.size()]);
    }
    m_Notices.clear();
    return notices;
  }
  void NoteNotices() {
    // The data is only an address, so the hook copies what the tests need while the post is being
    // made instead of reading it afterwards.
    root.onPost = [this](UINT code, intptr_t type, intptr_t data) {
      if (code != kGarden || type != kNotice) return;
      const auto* notice = reinterpret_cast<const GardenNotice*>(data);
      m_Notices.push_back({notice->wCode, notice->wType});
      // Notice 4463 of type 6 carries a text. Its length is taken from wB, so the bytes need no
      // closing zero.
      if (notice->wCode == 4463 && notice->wType == 6) {
        m_Texts.emplace_back(reinterpret_cast<const char*>(notice->value), notice->wB);
      }
    };
  }
  // Returns the owners in the model's order. Lists 0, 1 and 2 are those filled by messages 512,
  // 523 and 524.
  static std::vector<std::string> Friends(int list) {
    std::vector<std::string> names;
    for (const SFriendGarden& f : CGardenMgr::FriendGardens(list)) names.push_back(f.strOwner);
    return names;
  }
  std::vector<std::pair<int, int>> m_Notices;
  std::vector<std::string> m_Texts;
};

// With T the whole cycle and Q a quarter of it, stage 3 starts at 20 s, 4 at Q/2 = 3600, 5 at Q =
// 7200 and 8 at T = 28800. The plant stays at 8 up to and including 315,360,000 s after T; one
// second later it is at 9.
TEST(PlantGrowthTest, StagesPicturesAndTimeLeft) {
  CPlantItem plant;
  plant.m_nTex = 200;
  plant.m_nGrowthCycle = 8;  // T = 28,800, Q = 7,200
  const struct {
    DWORD t;
    int stage;
  } cases[] = {{0, 2},     {19, 2},        {20, 3},        {3599, 3},          {3600, 4},
               {7200, 5},  {28799, 7},     {28800, 8},     {28800 + 315360000, 8}, {28801 + 315360000, 9}};
  for (const auto& c : cases) EXPECT_EQ(plant.GetGrowStage(c.t), c.stage) << c.t;
  // Stage 4 gives 200 + 4, but the ripe stage 8 gives 200 + 7, so the picture is not simply the
  // base plus the stage. Stage 9 leaves that run altogether.
  EXPECT_EQ(plant.GetCurTex(3600), 204);
  EXPECT_EQ(plant.GetCurTex(28800), 207);
  EXPECT_EQ(plant.GetCurTex(28801 + 315360000), 499);
  EXPECT_EQ(plant.GetStageRemain(10, 2), 7200 - 10);  // stages 2-4 count as 4
  // The time left runs to the end of the stage's quarter: stage 5 ends at 2Q = 14400, so 8000 s
  // leaves 6400.
  EXPECT_EQ(plant.GetStageRemain(8000, 5), 14400 - 8000);
  // A cycle of 0 is read as one hour, not a division by zero.
  plant.m_nGrowthCycle = 0;
  EXPECT_EQ(plant.GetGrowStage(3600), 8);
  // 2700 s is three quarters of that hour and still gives stage 3, not 7; only the ripe moment at
  // 3600 s follows the assumed hour.
  EXPECT_EQ(plant.GetGrowStage(2700), 3);
}

// Repeated elements are treated differently by kind, and each rule is pinned: the first plant of
// an id wins, level details are all kept in file order, and the last tool card rule replaces the
// earlier one.
TEST(GardenDataFileTest, KeysOrderDefaultsAndCase) {
  XmlElement root("g");
  root.Add(GardenPlantElement({7, 100, "first"}));
  root.Add(GardenPlantElement({7, 200, "second"}));
  root.Add(XmlElement("Plant").Attr("id", 8));  // names are compared case by case
  root.Add(XmlElement("lvldetail").Attr("lvl", 1).Attr("LoveNeed", 10));
  root.Add(XmlElement("lvldetail").Attr("lvl", 1).Attr("LoveNeed", 20));
  // An element without attributes is still a record. It becomes level 1 with 99999 experience and
  // strength 10, as checked below.
  root.Add(XmlElement("steal"));
  root.Add(XmlElement("steal").Attr("lvl", 2).Attr("strength", 30));
  root.Add(XmlElement("animation").Attr("id", 3));
  root.Add(XmlElement("landkaifa").Attr("garden_level", 2).Attr("kaifa_price", 500));
  root.Add(XmlElement("landoper").Attr("cur_level", 1).Attr("levelup_plus", 5).Attr("levelup_price", 900));
  root.Add(XmlElement("background").Attr("id", 4).Attr("name", "Lake").Attr("tex", 50));
  root.Add(XmlElement("toolcardstore").Attr("rule", "one"));
  root.Add(XmlElement("toolcardstore").Attr("rule", "two"));
  CXmlGardenMgr data;
  ASSERT_TRUE(test::InitFromXml(data, root));
  EXPECT_EQ(data.GetPlantName(7), "first");
  EXPECT_EQ(data.FindPlant(8), nullptr);
  // The icon is the first plant's picture plus one, 100 + 1. An unknown id gives 0 rather than an
  // error.
  EXPECT_EQ(data.GetGeneChangePlantIcon(7), 101);
  EXPECT_EQ(data.GetGeneChangePlantIcon(9), 0);
  ASSERT_EQ(data.GetLevelDetails().size(), 2u);
  EXPECT_EQ(data.GetLevelDetails()[1].m_nLoveNeed, 20);
  // Records are found by their level, not their place in the file. Levels 0 and 3 have none and
  // give null, so callers have to check the pointer.
  EXPECT_EQ(data.GetStealConfig(0), nullptr);
  ASSERT_NE(data.GetStealConfig(1), nullptr);
  EXPECT_EQ(data.GetStealConfig(1)->m_nLvl, 1);
  EXPECT_EQ(data.GetStealConfig(1)->m_nExp, 99999);
  EXPECT_EQ(data.GetStealConfig(1)->m_nStrength, 10);
  EXPECT_EQ(data.GetStealConfig(2)->m_nStrength, 30);
  EXPECT_EQ(data.GetStealConfig(3), nullptr);
  const CAnimationItem* animation = data.FindAnimation(3);
  ASSERT_NE(animation, nullptr);
  // Only the id was given, so name, speed and loop come from the defaults.
  EXPECT_EQ(animation->m_strName, "操作动画");
  EXPECT_EQ(animation->m_nSpeed, 100);
  EXPECT_EQ(animation->m_nLoop, 1);
  EXPECT_EQ(data.GetKaifaPrice(2), 500);
  EXPECT_EQ(data.GetKaifaPrice(0x102), 500);  // the low byte
  EXPECT_EQ(data.GetLevelupPlus(1), 5);
  EXPECT_EQ(data.GetLevelupPrice(1), 900);
  // A level without a landoper record costs 0, which a caller cannot tell from a price of 0 in the
  // file.
  EXPECT_EQ(data.GetLevelupPrice(2), 0);
  EXPECT_EQ(data.GetToolCardRule().m_strRule, "two");
  std::string name;
  EXPECT_TRUE(data.GetBackground(4, name));
  EXPECT_EQ(name, "Lake");
  EXPECT_FALSE(data.GetBackground(5, name));
}

// A failed load must leave the table unloaded, or the later file would never be read. A successful
// one blocks further reading until the table is cleared.
TEST(GardenDataFileTest, LoadsOnceAndTriesAgainAfterAFailure) {
  TempDir dir;
  CXmlGardenMgr data;
  EXPECT_FALSE(data.LoadFile(dir.File("GardenMgr.xml").c_str()));
  EXPECT_FALSE(data.IsLoaded());
  ASSERT_TRUE(WriteXmlFile(dir.File("GardenMgr.xml"), GardenDataDocument(DemoGardenPlants())));
  EXPECT_TRUE(data.LoadFile(dir.File("GardenMgr.xml").c_str()));
  EXPECT_EQ(data.GetPlantName(101), "向日葵");
  // The file is overwritten with an empty document, so a second reading would lose plant 101 and
  // the last check would notice it.
  ASSERT_TRUE(WriteXmlFile(dir.File("GardenMgr.xml"), XmlElement("g")));
  EXPECT_TRUE(data.LoadFile(dir.File("GardenMgr.xml").c_str()));  // loaded: not read again
  EXPECT_EQ(data.GetPlantName(101), "向日葵");
}

// Ordinary plants are guarded by their cycle, while gene plant 201 has its own value of 48.
// Message 536 takes the guard from the ordinary plant and leaves the gene plant's as it was.
TEST_F(GardenMgrTest, GuardTimesByCycleAndSpecialPlantsAndAfter536) {
  CLevel level;
  ASSERT_TRUE(g_XmlGardenMgr.GetLevel(1, level));
  CPlantItem plant;
  // The four listed cycles give ten times their hours. This is no general formula: a cycle of 6
  // gives 0.
  const struct {
    int cycle, guard;
  } cases[] = {{5, 50}, {8, 80}, {12, 120}, {16, 160}, {6, 0}};
  for (const auto& c : cases) {
    plant.m_nGrowthCycle = c.cycle;
    EXPECT_EQ(level.GetGuardTime(plant), c.guard) << c.cycle;
  }
  ASSERT_TRUE(g_XmlGardenMgr.GetPlant(201, plant));
  EXPECT_EQ(level.GetGuardTime(plant), 48);
  // Only the test's copy is changed, and GetPlant fills it afresh below. Type 4 has no guard time.
  plant.m_nType = 4;
  EXPECT_EQ(level.GetGuardTime(plant), 0);
  Feed(GardenMsg(536));
  // level and plant are copies taken before the message, so both are fetched again to see its
  // effect.
  ASSERT_TRUE(g_XmlGardenMgr.GetLevel(1, level));
  ASSERT_TRUE(g_XmlGardenMgr.GetPlant(102, plant));
  EXPECT_EQ(level.GetGuardTime(plant), 0);
  ASSERT_TRUE(g_XmlGardenMgr.GetPlant(201, plant));
  EXPECT_EQ(level.GetGuardTime(plant), 48);
}

TEST_F(GardenMgrTest, GardenDataWalksOwnerInfoListsAndKinds) {
  GardenInfo info;
  info.level = 2;
  info.wealth = 300;
  // Only lands 1 and 12 are listed. A land that is not in the list, such as 3, counts as not
  // opened.
  const std::vector<std::string> lands = {GardenLandBytes(1, 2, 3, 1), GardenLandBytes(12, 0, 0, 2)};
  const std::vector<std::string> crops = {GardenCropBytes(101, 1, 28800, "Ann")};
  // Kinds: 0 dropped; 103 and 104 (need levels 3 and 5) locked, by that
  // level; the others by kind level.
  Feed(GardenDataMsg(0, "hero", info, lands, crops, {{101, 3}, {0, 9}, {104, 1}, {102, 7}, {103, 7}}));
  EXPECT_TRUE(CGardenMgr::IsOwnGarden());
  EXPECT_EQ(CGardenMgr::OwnInfo().Wealth(), 300);
  EXPECT_EQ(CGardenMgr::ShownInfo().Level(), 2);
  EXPECT_TRUE(CGardenMgr::IsLandOpened(1));
  EXPECT_TRUE(CGardenMgr::IsLandFullWatered(1));
  EXPECT_TRUE(CGardenMgr::IsLandNeedPlow(12));
  EXPECT_FALSE(CGardenMgr::IsLandOpened(3));
  EXPECT_TRUE(CGardenMgr::IsPlantMature(1));
  CropRecord crop;
  ASSERT_TRUE(CGardenMgr::GetCrop(1, crop));
  EXPECT_EQ(crop.Sower(), "Ann");
  std::vector<std::pair<int, int>> kinds;
  for (const SPlantKind& k : CGardenMgr::OwnPlantKinds()) kinds.push_back({k.wPlantId, k.wKindLevel});
  // At garden level 2, plants 102 and 101 are usable and sorted by falling kind level, 7 before 3.
  // The locked ones follow by the level they need, 3 then 5, so 103 stays behind 101 although its
  // kind level is 7.
  EXPECT_EQ(kinds, (std::vector<std::pair<int, int>>{{102, 7}, {101, 3}, {103, 7}, {104, 1}}));
  // The garden guide's first step begins (3117) as the garden opens.
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{kGarden, 1, 0}, {BC_GUIDE_STEP, 1, 0}, {kGarden, 14, 0}, {kGarden, 6, 0}}));

  // Another owner: the shown garden changes, the own garden stays.
  info.wealth = 5;
  // The same message now names Bo. OwnInfo and OwnPlantKinds keep what hero's message brought,
  // while the empty land list replaces the one shown before.
  Feed(GardenDataMsg(1, "Bo", info, {}, {}, {{101, 1}}));
  EXPECT_FALSE(CGardenMgr::IsOwnGarden());
  EXPECT_EQ(CGardenMgr::ShownInfo().Wealth(), 5);
  EXPECT_EQ(CGardenMgr::OwnInfo().Wealth(), 300);
  EXPECT_EQ(CGardenMgr::OwnPlantKinds().size(), 4u);
  EXPECT_TRUE(CGardenMgr::Lands().empty());
  // p2 not 0: the garden window is refreshed, never opened.
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{kGarden, 14, 0}, {kGarden, 6, 0}}));

  // Without an owner item the owner and the own flag stay.
  Feed(GardenMsg(501, 0, 1, 0, GardenItem(7, GardenInfoBytes(info))));
  EXPECT_EQ(CGardenMgr::GetOwner(), "Bo");
  EXPECT_FALSE(CGardenMgr::IsOwnGarden());
  // A list whose count claims more records than the message holds reads what it holds.
  Feed(GardenMsg(501, 0, 1, 0, GardenLe16(5) + GardenLe16(9) + GardenLe16(17) + GardenLandBytes(4, 1, 0, 1)));
  EXPECT_EQ(CGardenMgr::Lands().size(), 1u);
  // With a record size of 0 the walk would never advance, so no record is read. The earlier land
  // is gone all the same, as the list is emptied first.
  Feed(GardenMsg(501, 0, 1, 0, GardenLe16(5) + GardenLe16(3) + GardenLe16(0)));  // size 0: nothing
  EXPECT_TRUE(CGardenMgr::Lands().empty());
}

TEST_F(GardenMgrTest, StoresCountsAndTheirRefreshes) {
  // The ids arrive as 5, 9, 7 and are stored from high to low as 9, 7, 5, so a place in the store
  // says nothing about the order of arrival.
  Feed(GardenCountedMsg(505, 4, {GardenLe16(5) + GardenLe16(1), GardenLe16(9) + GardenLe16(2), GardenLe16(7) + GardenLe16(3)}));
  ASSERT_EQ(CGardenMgr::SeedStore().size(), 3u);
  EXPECT_EQ(CGardenMgr::SeedStore()[0].wSeedId, 9);
  EXPECT_EQ(CGardenMgr::SeedStore()[2].wSeedId, 5);
  SSeedStock stock;
  EXPECT_TRUE(CGardenMgr::GetSeedStock(7, stock));
  EXPECT_EQ(stock.wCount, 3);
  TakePosts();
  Feed(GardenMsg(505));  // p2 = 0: the store empties; the garden window is closed
  EXPECT_TRUE(CGardenMgr::SeedStore().empty());
  EXPECT_TRUE(TakePosts().empty());
  // With the garden window open (and no seed strip in it) the window opens the strip.
  root.Msg(kGarden, 1, 0);
  ASSERT_NE(root.FindAutoWnd(kGarden), nullptr);
  TakePosts();
  // The same empty store as above, but now with a window to tell: post 9 appears only while the
  // garden window is open.
  Feed(GardenMsg(505));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{kGarden, 9, 0}}));
  root.Msg(kGarden, 0, 0);
  TakePosts();

  // Each record is 10 bytes: a word for the id and two 32-bit values. The fruit store keeps the
  // order in which they arrive.
  Feed(GardenCountedMsg(506, 10, {GardenItemBytes(101, 3, 5), GardenItemBytes(102, 700, 8)}));
  ASSERT_EQ(CGardenMgr::FruitStore().size(), 2u);
  EXPECT_EQ(CGardenMgr::FruitStore()[1].nValue2, 8);
  Feed(GardenMsg(509, 0, 103, 4));  // an id not stored: nothing
  // The id is in p2 and the count is split: its low half in p3 and its high half in the two body
  // bytes. Here 12 and 0 make 12, which replaces the stored 3 and is not added to it.
  Feed(GardenMsg(510, 0, 101, 12, GardenLe16(0)));
  EXPECT_EQ(CGardenMgr::FruitStore()[0].nValue1, 12);
  Feed(GardenMsg(509, 0, 101, 0, GardenLe16(0)));  // count 0: removed
  ASSERT_EQ(CGardenMgr::FruitStore().size(), 1u);
  EXPECT_EQ(CGardenMgr::FruitStore()[0].wId, 102);
  Feed(GardenMsg(509, 0, 102, 0));  // the count's high half missing: dropped
  EXPECT_EQ(CGardenMgr::FruitStore().size(), 1u);

  // The shop is a plain row of words. The odd byte at the end makes no whole word and is dropped.
  Feed(GardenMsg(504, 0, 0, 0, GardenLe16(101) + GardenLe16(102) + "x"));
  EXPECT_EQ(CGardenMgr::SeedShop(), (std::vector<WORD>{101, 102}));
  Feed(GardenCountedMsg(513, 10, {GardenItemBytes(1, 2, 3)}));
  // Six bytes hold the id and the first value only, so nValue2 reads 0 and the record is still
  // kept.
  Feed(GardenCountedMsg(517, 6, {GardenItemBytes(4, 5, 6).substr(0, 6)}));  // short: zero-filled
  EXPECT_EQ(CGardenMgr::ToolCardStore()[0].nValue2, 3);
  EXPECT_EQ(CGardenMgr::MyToolCards()[0].nValue1, 5);
  EXPECT_EQ(CGardenMgr::MyToolCards()[0].nValue2, 0);

  // A purchase's answer sets the wealth and asks for the seed store.
  TakeSent();
  // The new wealth, 77, is in p1. Sub-type 16 is the request for the seed store that follows.
  Feed(GardenMsg(503, 77));
  EXPECT_EQ(CGardenMgr::OwnInfo().Wealth(), 77);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(16)}));
}

TEST_F(GardenMgrTest, GardenInfoItemsAndTextNotices) {
  NoteNotices();
  Feed(GardenDataMsg(1, "hero", GardenInfo{}, {GardenLandBytes(2, 0, 0, 1)}, {GardenCropBytes(101, 2, 5, "Ann")}, {}));
  TakePosts();
  GardenInfo info;
  info.love = 40;
  // One message carries several typed items, handled in order: 7 is the garden info, 13 a crop, 21
  // the land whose crop goes, 15 a text. The text ends at its first zero byte, so the seven bytes
  // here give just "Hi".
  Feed(GardenMsg(502, 0, 2, 0,
                 GardenItem(7, GardenInfoBytes(info)) + GardenItem(13, GardenCropBytes(102, 3, 0, "")) +
                     GardenItem(21, GardenLe16(9)) + GardenItem(15, std::string("Hi\0junk", 7))));
  EXPECT_EQ(CGardenMgr::OwnInfo().Love(), 40u);
  EXPECT_TRUE(CGardenMgr::HasCrop(2));  // 21 for land 9, which has no crop: nothing
  EXPECT_TRUE(CGardenMgr::HasCrop(3));
  EXPECT_EQ(TakeNotices(), (std::vector<std::pair<int, int>>{{4463, 6}}));
  EXPECT_EQ(m_Texts.back(), "Hi");
  // The same item 21, now for a land that has a crop, removes it.
  Feed(GardenMsg(502, 0, 0, 0, GardenItem(21, GardenLe16(2))));
  EXPECT_FALSE(CGardenMgr::HasCrop(2));

  // Harvest: each land and its text, then the fruit store is asked for.
  TakeSent();
  // p2 is the harvested amount and goes into the text; the land itself comes in the body. Sub-type
  // 17 then asks for the fruit store.
  Feed(GardenMsg(507, 0, 6, 0, GardenItem(12, GardenLandBytes(2, 1, 0, 1))));
  EXPECT_EQ(m_Texts.back(), "收获数量：6");
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(17)}));
  Feed(GardenMsg(507, 0, 6));  // no body: nothing
  EXPECT_TRUE(TakeSent().empty());

  // Picking results.
  const struct {
    bool card;
    std::string body, text;
  } steals[] = {{true, "\x01\x01", "采摘数量：2，由于使用幻影助收卡，获得了5个果实"},
                {false, "\x01\x01", "采摘数量：5"},
                {true, std::string("\x00\x01", 2), "采摘时被人发现后逃跑，采摘数量：5"}};
  for (const auto& s : steals) {
    // The text depends on this flag as well as on the message, so it has to be set before each
    // Feed.
    CGardenMgr::s_bPickingCard = s.card;
    Feed(GardenMsg(508, 0, 4, 5, s.body));
    EXPECT_EQ(m_Texts.back(), s.text);
  }
  Feed(GardenMsg(542, 0, 11, 0, std::string("Love\0", 5)));
  EXPECT_EQ(m_Texts.back(), "Love");
  TakeNotices();
  // Without a body this message still gives a notice, of type 9 and not the text type 6, so
  // m_Texts does not grow.
  Feed(GardenMsg(535, 3, 4, 5));
  EXPECT_EQ(TakeNotices(), (std::vector<std::pair<int, int>>{{4463, 9}}));
}

TEST_F(GardenMgrTest, RankingsInflateIntoTheirListsAndTheirOwnRoom) {
  // A wealth row has 73 bytes, with the name from byte 1 and the level at byte 21. The item holds
  // no count: the number of rows follows from its size.
  std::string row(73, '\0');
  row[0] = 1;
  row.replace(1, 3, "Ann");
  row[21] = 4;
  // A plant row has 84 bytes, with the plant's name from byte 18, which is also the key its rows
  // are grouped by.
  std::string plantRow(84, '\0');
  plantRow[1] = 6;
  plantRow.replace(18, 4, "Rose");
  std::string allRow = plantRow;
  // The four characters must take exactly 8 bytes, two each. A longer encoding would stretch the
  // row past 84 bytes and shift the row behind it.
  allRow.replace(18, 8, std::string("所有植物"));
  allRow[68] = 9;
  Feed(GardenRankMsg(GardenItem(16, row + row) + GardenItem(17, std::string(75, 'a')) +
                     GardenItem(23, GardenDeflate(plantRow + allRow + plantRow))));
  // Item 23 holds its rows compressed by themselves, so they are inflated in a step of their own
  // before being split into 84-byte rows.
  ASSERT_EQ(CGardenMgr::WealthRanking().size(), 2u);
  EXPECT_EQ(CGardenMgr::WealthRanking()[0].Name(), "Ann");
  EXPECT_EQ(CGardenMgr::WealthRanking()[0].Level(), 4);
  EXPECT_EQ(CGardenMgr::CountRanking(CGardenMgr::RANK_PICK).size(), 1u);
  ASSERT_EQ(CGardenMgr::PlantRankings().size(), 2u);
  // Both Rose rows share one key and the row for all plants has another, which is why three rows
  // make two rankings.
  EXPECT_EQ(CGardenMgr::PlantRankings().at("Rose").size(), 2u);
  EXPECT_EQ(CGardenMgr::PlantRankings().at("Rose")[0].PlantLevel(), 6);  // 0 at 68: byte 1
  // Byte 68 is 9 here and wins over the 6 in byte 1.
  EXPECT_EQ(CGardenMgr::PlantRankings().at("所有植物")[0].PlantLevel(), 9);

  // A type-16 item of 74 bytes leaves the wealth ranking empty.
  Feed(GardenRankMsg(GardenItem(16, row + "x")));
  EXPECT_TRUE(CGardenMgr::WealthRanking().empty());
  // Damaged data, or more than the room of the rankings, changes nothing.
  Feed(GardenRankMsg(GardenItem(17, std::string(75, 'b'))));
  Feed(GardenMsg(516, 0, 0, 0, "not zlib"));
  // The data is valid but inflates to 300,000 bytes, so the limit is checked on the inflated size
  // and not on the size of the message.
  Feed(GardenMsg(516, 0, 0, 0, GardenDeflate(std::string(300000, '\0'))));
  EXPECT_EQ(CGardenMgr::CountRanking(CGardenMgr::RANK_PICK)[0].Name(), std::string(16, 'b'));
  EXPECT_EQ(CGardenMgr::CountRanking(CGardenMgr::RANK_PICK).size(), 1u);
}

// The start, 1700000000, is 06:13:20 at UTC+8. The first period thus ends at 14:00, and the others
// begin at 14:00, 22:00 and 06:00, each 28,800 s after the one before.
TEST_F(GardenMgrTest, ForecastOfTheServerAndOfTheLocalClock) {
  clock.zoneMinutes = 480;
  const GardenPeriod periods[4] = {{3, 5, 2, -4}, {1, 0, 0, 20}, {9, 1, 1, 1}, {6, 2, 2, 2}};
  const int32_t start = 1700000000;
  Feed(GardenWeatherMsg(start, periods) + "x");  // 49 bytes: ignored
  EXPECT_EQ(CGardenMgr::Forecast(0).m_wKind, 0);
  Feed(GardenWeatherMsg(start, periods));
  // This refers to the model's own slot and is no copy, so the checks after the later messages see
  // the new values through it.
  CGardenWeather& now = CGardenMgr::Forecast(0);
  EXPECT_EQ(now.GetKind(), 3);
  EXPECT_EQ(now.m_nTemperature, -4);
  EXPECT_EQ(now.m_nStart, start);
  EXPECT_EQ(now.m_nEnd, now.GetEndTime());
  EXPECT_EQ(CGardenMgr::Forecast(1).m_nStart, now.m_nEnd);
  EXPECT_EQ(CGardenMgr::Forecast(2).m_nStart, now.m_nEnd + 28800);
  EXPECT_EQ(CGardenMgr::Forecast(3).m_nStart, now.m_nEnd + 57600);
  EXPECT_EQ(CGardenMgr::Forecast(3).m_nIndex, 3);
  EXPECT_EQ(CGardenMgr::Forecast(2).GetKindName(), std::string("晴"));  // 9 reads as 0
  // The unknown kind 9 is replaced in the stored value too, not only when its name is asked for.
  EXPECT_EQ(CGardenMgr::Forecast(2).m_wKind, 0);
  // A server time of 0 keeps the times and takes the weather.
  const GardenPeriod other[4] = {{4, 0, 0, 0}, {}, {}, {}};
  Feed(GardenWeatherMsg(0, other));
  EXPECT_EQ(now.m_wKind, 4);
  EXPECT_EQ(now.m_nStart, start);
  // Before any answer the report takes the local clock's periods.
  clock.unixTime = start + 100000;
  // The start now follows the manual clock, moved on by 100,000 s, in place of the server's time.
  CGardenMgr::InitWeatherTime();
  EXPECT_EQ(now.m_nStart, start + 100000);
}

// Periods change at 06:00, 14:00 and 22:00 local time. A start exactly on a change belongs to the
// new period, so 06:00:00 runs to 14:00 while one second earlier ends at 06:00.
TEST(GardenWeatherTest, PeriodsEndAtTheNextChangeAndSayWhenItIsTheNextDay) {
  platform::ScopedManualClock clock;
  clock.zoneMinutes = 480;
  // 2023-11-15 is a Wednesday; 05:59:59 at UTC+8 is 21:59:59 UTC the day before.
  const int32_t day = 1700006400;  // 2023-11-15 08:00 at UTC+8 (00:00 UTC)
  // The UTC date is still the 14th here. The text must say the 15th, which shows that the date is
  // formed after the zone is added.
  const int32_t at0559 = day - 2 * 3600 - 1;
  const struct {
    int32_t start, end;
    const char* text;
  } cases[] = {
      {at0559, day - 7200, "[2023.11.15 星期三 05:59 - 06:00]"},
      {day - 7200, day + 21600, "[2023.11.15 星期三 06:00 - 14:00]"},
      {day + 6 * 3600, day + 14 * 3600, "[2023.11.15 星期三 14:00 - 22:00]"},
      {day + 14 * 3600 + 60, day + 22 * 3600, "[2023.11.15 星期三 22:01 - 次日 06:00]"},
  };
  for (const auto& c : cases) {
    CGardenWeather period;
    period.SetTime(c.start);
    EXPECT_EQ(period.m_nEnd, c.end) << c.start;
    EXPECT_EQ(period.GetDateText(), c.text);
  }
}

// Flag 2 puts an owner in the first group and flag 1 in the second. Owner e has both flags yet
// stays behind c, because within a group the order of arrival is kept.
TEST_F(GardenMgrTest, FriendListsPutLoveLandsFirstThenRipeCropsStably) {
  NoteNotices();
  const auto f = [](const char* name, int flags) { return GardenText(name, 16) + std::string(1, static_cast<char>(flags)); };
  Feed(GardenCountedMsg(512, 17, {f("a", 0), f("b", 1), f("c", 2), f("d", 0), f("e", 3), f("f", 1)}));
  EXPECT_EQ(Friends(0), (std::vector<std::string>{"c", "e", "b", "f", "a", "d"}));
  Feed(GardenCountedMsg(523, 17, {f("x", 0)}));
  // These records are the 16 name bytes alone. The missing flag byte reads as no flags and must
  // not be taken from past the record.
  Feed(GardenCountedMsg(524, 16, {GardenText("yy", 16)}));  // short records: no flags
  EXPECT_EQ(Friends(1), (std::vector<std::string>{"x"}));
  EXPECT_EQ(Friends(2), (std::vector<std::string>{"yy"}));
  EXPECT_EQ(TakeNotices(), (std::vector<std::pair<int, int>>{{43, 0}, {43, 1}, {43, 2}}));
}

TEST_F(GardenMgrTest, ListsOfTextsTasksBackgroundsAndFlags) {
  NoteNotices();
  Feed(GardenMsg(515, 0, 0, 0, std::string("one\0two", 7) + std::string(1030, 'x')));
  // Texts are parted by zero bytes. The second has 12 letters and four two-byte characters, 20
  // bytes in all. It is kept as 18, 12 + 3 * 2, since the last character no longer fits whole and
  // half of one would be unreadable.
  Feed(GardenMsg(519, 0, 0, 0, std::string("Ann\0", 4) + std::string(12, 'x') + "\xD6\xD0\xB9\xFA\xD6\xD0\xB9\xFA"));
  EXPECT_EQ(CGardenMgr::GardenRecords().size(), 2u);
  EXPECT_EQ(CGardenMgr::PresentFriends()[0], "Ann");
  EXPECT_EQ(CGardenMgr::PresentFriends()[1].size(), 18u);  // cut before a split character
  // A task item is three words followed by its text. "short" has 5 bytes, fewer than the 6 of the
  // words, so it is skipped; item 24 is no task. One task of three items remains.
  Feed(GardenMsg(528, 0, 0, 0,
                 GardenItem(25, GardenLe16(2) + GardenLe16(50) + GardenLe16(1) + std::string("Water\0", 6)) +
                     GardenItem(25, "short") + GardenItem(24, "other item")));
  ASSERT_EQ(CGardenMgr::GetTaskCount(), 1);
  EXPECT_EQ(CGardenMgr::Tasks()[0].wAmount, 50);
  EXPECT_EQ(CGardenMgr::Tasks()[0].strText, "Water");
  EXPECT_EQ(TakeNotices(), (std::vector<std::pair<int, int>>{{4456, 6}, {4464, 6}}));

  Feed(GardenMsg(530, 0, 0, 0, std::string(6, '\1')));  // p2 = 0: empty
  EXPECT_TRUE(CGardenMgr::Backgrounds().empty());
  // p2 is the count, and each record has 6 bytes: a word for the id and 32 bits of seconds left.
  // The 12 bytes here make two records.
  Feed(GardenMsg(530, 0, 3, 0, std::string("\x04\x00", 2) + GardenLe32(86400) + std::string(6, '\0')));
  ASSERT_EQ(CGardenMgr::Backgrounds().size(), 2u);  // three claimed, two carried
  EXPECT_EQ(CGardenMgr::Backgrounds()[0].nSecondsLeft, 86400);

  // Item 14 gives a value that stays in force for the texts after it, so the second text also
  // carries 7.
  Feed(GardenMsg(511, 0, 0, 0, GardenItem(14, GardenLe32(7)) + GardenItem(15, "hello") + GardenItem(15, "bye")));
  ASSERT_EQ(CGardenMgr::GardenWords().size(), 2u);
  EXPECT_EQ(CGardenMgr::GardenWords()[1].dwValue, 7u);
  EXPECT_EQ(CGardenMgr::GardenWords()[1].strText, "bye");

  EXPECT_EQ(CGardenMgr::GetEventOverlayPicture(), 7900);
  Feed(GardenMsg(537, 0, 1));
  EXPECT_EQ(CGardenMgr::GetEventOverlayPicture(), 7901);
  // The flag of 537 is still set here, so 7898 shows that 540 takes precedence over it.
  Feed(GardenMsg(540, 0, 1));
  EXPECT_EQ(CGardenMgr::GetEventOverlayPicture(), 7898);
  Feed(GardenMsg(538));
  Feed(GardenMsg(541));
  EXPECT_TRUE(g_bChristmasTreeHint && g_bMoneyTreeHint);
  Feed(GardenMsg(522, 0, 4));
  EXPECT_EQ(CGardenMgr::GetYieldEstimate(), 4);
  // The body is packed: a word, one byte, then a word at the odd offset 3, which is where U16
  // reads the 12.
  Feed(GardenMsg(527, 0, 0, 0, GardenLe16(101) + std::string(1, '\0') + GardenLe16(12) + "1234"));
  EXPECT_EQ(CGardenMgr::PlantLevelUp().U16(3), 12);

  // Forgetting the garden keeps the stores, lists and forecast named to stay.
  CGardenMgr::OutGame();
  EXPECT_EQ(CGardenMgr::GetTaskCount(), 0);
  EXPECT_TRUE(CGardenMgr::GardenRecords().empty());
  EXPECT_EQ(CGardenMgr::GetEventOverlayPicture(), 7900);
  EXPECT_EQ(CGardenMgr::Backgrounds().size(), 2u);
  EXPECT_EQ(CGardenMgr::PresentFriends().size(), 2u);
  EXPECT_EQ(CGardenMgr::GetYieldEstimate(), 4);
}

TEST_F(GardenMgrTest, PickingLevelUpTipAndResultNotices) {
  g_AutoTip.RemoveAllTips();
  // p2 counts from 0, so 1 means level 2. The recovery line compares the new value with the base:
  // 20 against 10 gives 200%.
  Feed(GardenMsg(529, 0, 1));  // level 2: strength 15, recovery 20 against 10
  ASSERT_EQ(g_AutoTip.TipCount(), 1);
  // The reference points into the tip list, so every check on it has to come before RemoveAllTips
  // below.
  const STip& tip = g_AutoTip.Tips().front();
  EXPECT_EQ(tip.dwFrames, 300u);
  ASSERT_EQ(tip.lines.size(), 4u);
  EXPECT_EQ(tip.lines[0].strText, "采摘术升至2级!");
  EXPECT_EQ(tip.lines[0].dwColor, 0xFFFFFF00u);
  EXPECT_EQ(tip.lines[0].nFont, 2);
  EXPECT_EQ(tip.lines[1].strText, "最大体力值提升至：15");
  EXPECT_EQ(tip.lines[2].strText, "体力恢复速度：200%(1.2小时恢复1点)");
  EXPECT_EQ(tip.lines[3].strText, "采摘2级以下土地作物成功率极高");
  EXPECT_EQ(tip.lines[3].dwColor, 0xFF00FFFFu);
  Feed(GardenMsg(529, 0, 2));  // no record of level 3: nothing
  EXPECT_EQ(g_AutoTip.TipCount(), 1);
  g_AutoTip.RemoveAllTips();

  // The garden hint goes to the HUD's monitor (a state above 4 reads as 0).
  CMonitorWndQ monitor;
  root.m_pMonitorWnd = &monitor;
  Feed(GardenMsg(531, 0, 3));
  EXPECT_EQ(monitor.m_nGardenState, 3);
  // The state is put together from p2 as the low half and p3 as the high half. The whole value,
  // 0x10003, is what gets tested, so its low half of 3 is not used.
  Feed(GardenMsg(531, 0, 3, 1));  // 0x10003
  EXPECT_EQ(monitor.m_nGardenState, 0);
  // The monitor is a local object, so the main window must let go of it before the test ends.
  root.m_pMonitorWnd = nullptr;
  Feed(GardenMsg(531, 0, 2));  // no monitor: nothing

  TakePosts();
  Feed(GardenMsg(526, 0, 0, 0, std::string(24, '\x07')));
  EXPECT_EQ(CGardenMgr::ResearchResult().U8(19), 7);
  // The body is shorter than the full level-up record, and window post 37 is made nevertheless.
  Feed(GardenMsg(527, 0, 0, 0, GardenLe16(101)));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{kGarden, 34, 0}, {kGarden, 37, 0}}));
}

TEST_F(GardenMgrTest, BackgroundCardAndOwnInfoWalks) {
  GardenInfo info;
  info.wealth = 10;
  Feed(GardenDataMsg(1, "Bo", info, {}, {}, {}));
  info.wealth = 20;
  // The info always goes to the player's own garden. It goes to the shown one only if the owner
  // item names the garden on screen, and Zed is not Bo.
  Feed(GardenMsg(520, 0, 0, 0, GardenItem(11, "Zed") + GardenItem(7, GardenInfoBytes(info))));
  EXPECT_EQ(CGardenMgr::OwnInfo().Wealth(), 20);
  EXPECT_EQ(CGardenMgr::ShownInfo().Wealth(), 10);  // another owner
  info.wealth = 30;
  TakePosts();
  Feed(GardenMsg(520, 0, 0, 0, GardenItem(11, "Bo") + GardenItem(7, GardenInfoBytes(info))));
  EXPECT_EQ(CGardenMgr::ShownInfo().Wealth(), 30);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{kGarden, 6, 0}}));
  // 525 steps over land and crop lists whole and reads the info after them.
  info.wealth = 40;
  // If the land list were not stepped over by its full length, its bytes would be read as item
  // heads and the info behind it would be lost.
  Feed(GardenMsg(525, 0, 0, 0,
                 GardenList(5, 17, {GardenLandBytes(1, 0, 0, 1)}) + GardenItem(11, "x") +
                     GardenItem(7, GardenInfoBytes(info))));
  EXPECT_EQ(CGardenMgr::OwnInfo().Wealth(), 40);
  EXPECT_EQ(CGardenMgr::ShownInfo().Wealth(), 30);
}

TEST_F(GardenMgrTest, AllCellsFillTheBoardByLevelInPositionOrder) {
  // Board: positions 0 and 2 of level 1, position 1 of level 2.
  TakePosts();
  // Records are placed by level in their order of arrival: 3 and 4 take level 1's positions 0 and
  // 2, and 12 takes position 1. Id 0xFFFF is no cell but the summary.
  Feed(GardenCellMsg(534, {GardenHoneyBytes(3, 1), GardenHoneyBytes(4, 2), GardenHoneyBytes(5, 3),
                           GardenHoneyBytes(12, 2, 30, 7), GardenHoneyBytes(0xFFFF, 9), GardenHoneyBytes(50, 1)},
                     std::string("\x01", 1) + "board"));
  CCell cell;
  ASSERT_TRUE(g_XmlGardenMgr.GetCell(0, cell));
  EXPECT_EQ(cell.m_nId, 3);
  ASSERT_TRUE(g_XmlGardenMgr.GetCell(2, cell));
  EXPECT_EQ(cell.m_nId, 4);
  ASSERT_TRUE(g_XmlGardenMgr.GetCell(1, cell));
  EXPECT_EQ(cell.m_nId, 12);
  EXPECT_EQ(CGardenCellMgr::GetCellState(3), 1);
  EXPECT_EQ(CGardenCellMgr::GetCellState(5), 0);  // a third of its level: no position, state unchanged
  EXPECT_EQ(CGardenCellMgr::GetCellState(99), 4);
  EXPECT_EQ(CGardenCellMgr::GetSummary().State(), 9);
  // Six records were sent. The summary is not counted, while cell 5 is, although it got no
  // position.
  EXPECT_EQ(CGardenCellMgr::GetRecordCount(), 5);
  SHoneyRecord record;
  ASSERT_TRUE(CGardenCellMgr::GetCellRecord(12, record));
  EXPECT_EQ(record.HoneyNeeded(), 30);
  EXPECT_EQ(record.LevelNeeded(), 7);
  // The bytes after the records are one byte for the variant and then the board's text.
  EXPECT_EQ(CGardenCellMgr::GetBoardVariant(), 1);
  EXPECT_EQ(CGardenCellMgr::GetBoardText(), "board");
  EXPECT_FALSE(CGardenCellMgr::AreAllCellsActive());
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{kGarden, 42, 0}}));

  // N = 0: the board empties and the window is still told.
  Feed(GardenCellMsg(534, {}));
  EXPECT_EQ(CGardenCellMgr::GetRecordCount(), 0);
  ASSERT_TRUE(g_XmlGardenMgr.GetCell(0, cell));
  // -1 marks a position without a cell; 0 could not serve, as it would look like an id.
  EXPECT_EQ(cell.m_nId, -1);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{kGarden, 42, 0}}));
}

TEST_F(GardenMgrTest, CellUpdatesReplaceKnownRecordsOnly) {
  NoteNotices();
  Feed(GardenCellMsg(534, {GardenHoneyBytes(3, 0), GardenHoneyBytes(12, 0)}));
  TakeNotices();
  // 533 changes only records that 534 brought. Cell 7 is not added, while the summary is replaced
  // as before.
  Feed(GardenCellMsg(533, {GardenHoneyBytes(12, 2), GardenHoneyBytes(7, 2), GardenHoneyBytes(0xFFFF, 5)}));
  EXPECT_EQ(CGardenCellMgr::GetCellState(12), 2);
  EXPECT_EQ(CGardenCellMgr::GetCellState(7), 0);  // unknown id: nothing
  SHoneyRecord record;
  EXPECT_FALSE(CGardenCellMgr::GetCellRecord(7, record));
  EXPECT_EQ(CGardenCellMgr::GetSummary().State(), 5);
  EXPECT_EQ(TakeNotices(), (std::vector<std::pair<int, int>>{{4469, 7}}));
  // A record size of 0, or a count past the message, reads no more than it holds.
  Feed(GardenMsg(533, 0, 0, 5, GardenHoneyBytes(3, 2)));
  EXPECT_EQ(CGardenCellMgr::GetCellState(3), 0);
  // A proper size of 44 with a count of 9: the one record held is used, and the eight missing ones
  // are ignored.
  Feed(GardenMsg(533, 0, 44, 9, GardenHoneyBytes(3, 2)));
  EXPECT_EQ(CGardenCellMgr::GetCellState(3), 2);
  // Both known records, 3 and 12, are at 2 by now. Cell 7 has no record and so does not stand in
  // the way.
  EXPECT_TRUE(CGardenCellMgr::AreAllCellsActive());
  // 120 is not accepted as a cell and the selection reads -1, while 12 is taken.
  CGardenCellMgr::SetSelectedCell(120);
  EXPECT_EQ(CGardenCellMgr::GetSelectedCell(), -1);
  CGardenCellMgr::SetSelectedCell(12);
  EXPECT_EQ(CGardenCellMgr::GetSelectedCell(), 12);
}

TEST_F(GardenMgrTest, PicturesAndLookUps) {
  const struct {
    int level, tex;
  } levels[] = {{0, 7821}, {10, 7821}, {11, 7822}, {30, 7823}, {50, 7825}, {51, 7820}};
  for (const auto& l : levels) EXPECT_EQ(CGardenMgr::GetPlantLevelTex(l.level), l.tex) << l.level;
  CGardenMgr::InitLandTex();
  EXPECT_EQ(CGardenMgr::GetLandTexId(false, 0), 101);
  // The index is stage * 6 + level. The picture is 101 + 10 * stage, plus the level in stages 3
  // and 4: 101 + 20 = 121 here, and 101 + 30 + 4 = 135 next. The true flag adds 50, as in 101 + 50
  // + 40 + 5 = 196.
  EXPECT_EQ(CGardenMgr::GetLandTexId(false, 2 * 6 + 4), 121);  // stage 2: no level step
  EXPECT_EQ(CGardenMgr::GetLandTexId(false, 3 * 6 + 4), 135);
  EXPECT_EQ(CGardenMgr::GetLandTexId(true, 4 * 6 + 5), 196);
  LandRecord land;
  land.Assign(reinterpret_cast<const BYTE*>(GardenLandBytes(16, 0, 0, 1).data()), 17);
  EXPECT_EQ(CGardenMgr::GetLandTex(land, 0), nullptr);
  // Undoes the InitLandTex above, so the land pictures do not stay for later tests.
  CGardenMgr::ClearLandTex();
  GardenInfo info;
  info.level = 2;
  Feed(GardenDataMsg(1, "hero", info, {}, {}, {}));
  EXPECT_TRUE(CGardenMgr::CanPlantKind(101));
  EXPECT_TRUE(CGardenMgr::CanPlantKind(999));  // not in the data: level 0
  // The garden is at level 2 and plant 104 needs level 5.
  EXPECT_FALSE(CGardenMgr::CanPlantKind(104));
  EXPECT_FALSE(CGardenMgr::HasStealCard());
}

}  // namespace garden_test
