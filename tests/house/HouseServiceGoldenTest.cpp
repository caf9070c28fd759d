// The house service windows drawn by the real renderer with the demo
// interface on an 800 x 600 headless device, each cropped to itself: the
// repair window on the bag's furniture, the recycle bin with a pick, the power
// window on both pages, the popularity window on its pages, the wish window
// as owner and as visitor, the learning run mid-way and chosen, the wish
// settings and help, and the help assistant. The test fonts draw texts as
// marks. Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R house.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/WishMgr.h"
#include "data/XmlDocument.h"
#include "engine/gfx/FontCache.h"
#include "gui/ChoiceEdit.h"
#include "gui/GuiFrameFixture.h"
#include "house/HouseGoldenFixture.h"
#include "model/house/HElement.h"
#include "model/house/HomeDetail.h"
#include "model/house/HomeHelp.h"
#include "house/HomeHelpAssisWnd.h"
#include "model/house/HouseData.h"
#include "model/house/HouseMiscMgr.h"
#include "house/HousePopularityWnd.h"
#include "house/HousePowerWnd.h"
#include "house/HouseRepairWnd.h"
#include "model/house/HouseScene.h"
#include "house/MagicWishWnd.h"
#include "model/house/PropRecord.h"
#include "platform/win32/Clock.h"
#include "support/platform/Golden.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/packwriter/DemoInterface.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace house_service_golden_test {

// The wish ids 7, 9 and 11 are the ones the tests put into the house records and into the learning
// run, so an id changed here must change there too. Sun has a second level, which names a
// NeedGeoIndex of 200; Moon and Star have one level each.
const char kHsgWishes[] =
    "<magicwish>Each house may hold one magic wish. Its owner raises it with feng-shui; anyone inside may use it "
    "for a while at a cost in house energy, and a visitor pays the owner's fee as well."
    "<wish Name=\"Sun\" WishId=\"7\" WishTex=\"3\" Open=\"1\">"
    "<lvl Effect=\"Strength\" EffectNum=\"5\" PowerCost=\"10\" Dura=\"30\"/>"
    "<lvl Effect=\"Strength\" EffectNum=\"8\" PowerCost=\"12\" Dura=\"40\" NeedGeoIndex=\"200\"/></wish>"
    "<wish Name=\"Moon\" WishId=\"9\" WishTex=\"4\" Open=\"1\"><lvl Effect=\"Luck\" Dura=\"60\"/></wish>"
    "<wish Name=\"Star\" WishId=\"11\" WishTex=\"5\" Open=\"1\"><lvl Effect=\"Speed\" Dura=\"60\"/></wish>"
    "</magicwish>";

// The last test looks up four of these sentences word for word among the drawn texts, so rewording
// one breaks that test as well as the golden images.
const char kHsgContents[] =
    "<content Name=\"Book\"><solar_power>Sunlight fills the house a little every hour.</solar_power>"
    "<crystal_power>An energy crystal charges the house at once.</crystal_power>"
    "<popularity_today Name=\"Today\" SurName=\"pts\">Visitors today.</popularity_today>"
    "<popularity_accu Name=\"Total\" SurName=\"pts\">All visits.</popularity_accu>"
    "<popularity_rank Name=\"Rank\" SurName=\"th\">Among all houses.</popularity_rank>"
    "<candy_available Name=\"Candies\" SurName=\"left\">To hand out.</candy_available>"
    "<candy_award Name=\"Per visitor\" SurName=\"each\">Given to each visitor.</candy_award>"
    "<candy_today Name=\"Given\" SurName=\"today\">Handed out today.</candy_today>"
    "<extra_power>Upgraded furniture makes the wish cost more energy.</extra_power>"
    "</content>";

class HouseServiceGoldenTest : public house_golden::HouseGoldenBase {
 protected:
  // The base comes first, then the two global managers are filled. They outlive the test, which is
  // why TearDown empties them again.
  void SetUp() override {
    house_golden::HouseGoldenBase::SetUp();
    Read(g_WishMgr, kHsgWishes);
    Read(g_SeriesContentMgr, kHsgContents);
  }
  void TearDown() override {
    // The windows close before the bag, the ranking and the managers are emptied, so none of those
    // listed is left open over data that is gone.
    for (UINT code : {AUTO_HOUSE_POPULARITY, AUTO_MAGIC_WISH, AUTO_MAGIC_WISH_LEARN, AUTO_MAGIC_WISH_CFG,
                      AUTO_MAGIC_WISH_HELP, AUTO_HOME_HELP_ASSIS}) {
      g_pMainWnd->Msg(code, AUTO_TYPE_CLOSE, 0);
    }
    int slots = 0;
    // With no pack 47 the pointer is null and the loop does not run; otherwise each slot is
    // overwritten with an empty good, so that no furniture reaches the next test.
    tagGood* bag = CCtrlGoodIcon::FindPack(47, slots);
    for (int i = 0; bag && i < slots; i++) bag[i] = tagGood();
    CHomeDetailMgr::PopRand().Clear();
    // The offers are drained one by one in addition to the Clear, so a learning run that a failed
    // test left half done does not go on in the next one.
    g_WishMgr.Clear();
    while (!g_WishMgr.GetOffers().empty()) g_WishMgr.DropLastOffer();
    g_SeriesContentMgr.Clear();
    TakeHouseText();
    house_golden::HouseGoldenBase::TearDown();
  }
  // The parsed document lives only for this call, so Init has to finish with it before returning.
  // A failed ASSERT_TRUE leaves Read alone: the failure is recorded, but SetUp carries on with the
  // object not filled.
  static void Read(CXmlObj& object, const char* text) {
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(text, std::strlen(text)));
    object.Init(doc.RootElement());
  }
  // Makes a slot of pack 47 a chair that differs from the others only in serial and durability,
  // out of a maximum of 3000. The slot must exist, as the index is used unchecked.
  static void BagFurniture(int slot, DWORD serial, int dura) {
    tagGood& good = CCtrlGoodIcon::FindPackHead(47)[slot];
    good.SetSerial(serial);
    good.SetStdMode(CHouseMiscMgr::FURNITURE_MODE);
    good.SetAC1(packwriter::DEMO_ELEMENT_CHAIR);
    good.SetDura(dura);
    good.SetDuraMax(3000);
    good.SetName("chair");
  }
  // Sets up a house that holds wish 7 in the first of its three u16 wish slots. The first values
  // of records 34 and 54 make the energy cost, 5 + 2 = 7, against the 80 energy of record 52;
  // record 27 is the fee of 30, and records 55 and 56 fill the oil bar to 6 of 10.
  void WishHouse() {
    // Each pair is a record id and its raw bytes, with Le giving the value and its width in bytes.
    // Strings with zero bytes need their length spelled out, or they would end at the first zero.
    Props({{26, std::string(1, '\0')},
           {27, Le(30, 4)},
           {29, Le(7, 2) + Le(0, 4)},
           {30, Le(150, 4)},
           {34, Le(5, 4) + Le(0, 8)},
           {35, std::string("\x01\x00\x00", 3)},
           {52, Le(80, 4)},
           {54, Le(2, 4) + Le(0, 8)},
           {55, Le(6, 4)},
           {56, Le(10, 4)}});
  }
};

TEST_F(HouseServiceGoldenTest, TheRepairWindowOnTheBagAndTheRecycleBin) {
  // Slots 0 to 3 get the serials 9700 to 9703 and the durabilities 3000, 2300, 1600 and 900, so
  // the image covers a whole piece and three worn ones.
  for (int i = 0; i < 4; i++) BagFurniture(i, 9700 + i, 3000 - 700 * i);
  // The repair window lists mapped items, not the bag itself, so the mapping has to be renewed
  // after the slots are filled and before the window opens.
  CHouseMiscMgr::UpdateMappedItems();
  auto* repair = Open<CHouseRepairWnd>(AUTO_HOUSE_REPAIR, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(repair, nullptr);
  // A tab click is a CN_CLICK message with the tab's index first and the address of the tab group
  // second.
  repair->Msg(CN_CLICK, CHouseMiscMgr::LOC_PACK, reinterpret_cast<intptr_t>(repair->m_pLocations));
  repair->SetPickIconId(CHouseMiscMgr::GetLocGood(CHouseMiscMgr::LOC_PACK, 1));
  Expect("house_repair_pack", repair);
  // Nothing is clicked or picked in the bin, so its image shows the window just as it opens.
  auto* bin = Open<CHouseRecycleWnd>(AUTO_HOUSE_RECYCLE, CHouseMiscMgr::MODE_OWN_OUTSIDE);
  ASSERT_NE(bin, nullptr);
  Expect("house_recycle_empty", bin);
}

TEST_F(HouseServiceGoldenTest, ThePowerWindowOnBothPages) {
  // Record 13 is the house's energy, here 4200, which the meter shows on both pages. It is set
  // before the window opens.
  Props({{13, Le(4200, 4)}, {19, Le(30000, 4)}});
  auto* power = Open<CHousePowerWnd>(AUTO_HOUSE_POWER, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(power, nullptr);
  Expect("house_power_solar", power);
  power->SetTab(CHousePowerWnd::TAB_CRYSTAL);
  Expect("house_power_crystal", power);
}

TEST_F(HouseServiceGoldenTest, ThePopularityWindowOnItsPages) {
  std::string ranking;
  // The trend is a u16 on the wire but is read signed, so 65535 stands for -1. The three rows thus
  // cover a rise, no change and a fall.
  const struct {
    const char* name;
    uint16_t trend;
    uint32_t value;
  } rows[] = {{"Rose", 1, 980}, {"Lily", 0, 870}, {"Iris", 65535, 640}};
  for (const auto& r : rows) {
    // A row is written as the records 0 (name), 1 (trend) and 2 (popularity). The strings made by
    // Le live until the end of each call, long enough for their bytes to be appended.
    AppendPropRecord(ranking, 0, static_cast<int>(std::strlen(r.name)), r.name);
    AppendPropRecord(ranking, 1, 2, Le(r.trend, 2).data());
    AppendPropRecord(ranking, 2, 4, Le(r.value, 4).data());
  }
  // The ranking is parsed straight into the shared list, without a server message; it has to be
  // there before the window opens on its ranking page.
  CHomeDetailMgr::PopRand().ParseRecord(reinterpret_cast<const BYTE*>(ranking.data()), static_cast<int>(ranking.size()));
  Props({{40, Le(12, 4)}, {41, Le(340, 4)}, {42, Le(3, 4)}, {43, Le(20, 4)}, {44, std::string(1, '\x02')},
         {46, Le(4, 4)}, {47, Le(2, 4)}});
  auto* pop = Open<CHousePopularityWnd>(AUTO_HOUSE_POPULARITY, CHouseMiscMgr::MODE_OWN_OUTSIDE);
  ASSERT_NE(pop, nullptr);
  Expect("house_popularity_ranking", pop);
  pop->Msg(CN_CLICK, CHousePopularityWnd::TAB_POPULARITY, reinterpret_cast<intptr_t>(pop->m_pTabs));
  Expect("house_popularity_figures", pop);
  pop->Msg(CN_CLICK, CHousePopularityWnd::TAB_CANDY, reinterpret_cast<intptr_t>(pop->m_pTabs));
  Expect("house_popularity_candy", pop);
}

TEST_F(HouseServiceGoldenTest, TheWishWindowAsOwnerAndAsVisitor) {
  WishHouse();
  // The 5 is the wish's key. The owner's image is taken before the second Open, which uses the
  // same window code; the first pointer is not used after that.
  auto* owner = Open<CMagicWishWnd>(AUTO_MAGIC_WISH, CHouseMiscMgr::MODE_OWN_INSIDE, 5);
  ASSERT_NE(owner, nullptr);
  Expect("house_wish_owner", owner);
  auto* visitor = Open<CMagicWishWnd>(AUTO_MAGIC_WISH, CHouseMiscMgr::MODE_VISITOR, 5);
  ASSERT_NE(visitor, nullptr);
  visitor->m_pDuration->Msg(CN_CHOICE, 6, reinterpret_cast<intptr_t>("6小时"));
  Expect("house_wish_visitor", visitor);
}

TEST_F(HouseServiceGoldenTest, TheLearningRunMidWayAndChosen) {
  // Three u16 wish ids, low byte first: 7, 9 and 11.
  const BYTE offered[] = {7, 0, 9, 0, 11, 0};
  g_WishMgr.SetLearned(offered, sizeof offered);
  platform::SeedRandom(5);  // the run's pictures are drawn at random
  // Must follow the seed: the row of offers drawn here is then the same on every run, and the two
  // images can match.
  g_WishMgr.GenerateRandomId();
  auto* learn = Open<CMagicWishLearnWnd>(AUTO_MAGIC_WISH_LEARN, CHouseMiscMgr::MODE_OWN_INSIDE, 3);
  ASSERT_NE(learn, nullptr);
  // Four steps are far fewer than the run needs, so the icons are caught while still moving. The
  // loop further down steps on until no offer is left, which ends the run.
  for (int i = 0; i < 4; i++) learn->UpdateIconPos();
  Expect("house_wish_learn_run", learn);
  while (!g_WishMgr.GetOffers().empty()) learn->UpdateIconPos();
  // The icons take a choice only once the run is over, hence the click after the loop.
  learn->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(learn->m_pIcons[1]));
  Expect("house_wish_learn_chosen", learn);
}

TEST_F(HouseServiceGoldenTest, TheWishSettingsAndHelp) {
  WishHouse();
  // These records come on top of those of WishHouse: 25 lets visitors use the wish, and 28 is the
  // 90 in fees received.
  Props({{25, std::string(1, '\x01')}, {28, Le(90, 4)}, {53, Le(1000, 4)}});
  auto* cfg = Open<CMagicWishCfgWnd>(AUTO_MAGIC_WISH_CFG, CHouseMiscMgr::MODE_OWN_INSIDE, 5);
  ASSERT_NE(cfg, nullptr);
  Expect("house_wish_settings", cfg);
  auto* help = Open<CMagicWishHelpWnd>(AUTO_MAGIC_WISH_HELP, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(help, nullptr);
  Expect("house_wish_help", help);
}

TEST_F(HouseServiceGoldenTest, TheHelpAssistantWithALongText) {
  const std::string text =
      "Welcome to the furniture handbook. Pick a series on the left to see its furniture, or put a bookmark card in "
      "the slot to identify it. Cards copy into bookmarks on the page window.";
  // The text is collected before the assistant opens, so the window has it from its first frame.
  AppendHouseText(reinterpret_cast<const BYTE*>(text.data()), static_cast<int>(text.size()));
  auto* assistant = Open<CHomeHelpAssisWnd>(AUTO_HOME_HELP_ASSIS, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(assistant, nullptr);
  assistant->MoveScreen(200, 300);
  // The text climbs one pixel every 128 ms, and 1280 / 128 = 10. The test's own clock keeps the
  // offset the same however slow the machine is.
  clock.now += 1280;  // 10 pixels up
  Expect("house_help_assistant", assistant);
}

// The popularity figures, the power pages and a visitor's wish notes are
// written as the house windows' text boxes: lines 4 pixels more than the
// font apart, a gap of 16 before a taller text repeats.
TEST_F(HouseServiceGoldenTest, TheServiceWindowsTextBoxesKeepTheHouseSpacing) {
  // The spy is in place before any window draws, because it can only report calls made after it.
  house_golden::ScrollTextSpy* spy = SpyScrollText();
  WishHouse();
  auto* pop = Open<CHousePopularityWnd>(AUTO_HOUSE_POPULARITY, CHouseMiscMgr::MODE_OWN_OUTSIDE);
  ASSERT_NE(pop, nullptr);
  pop->Msg(CN_CLICK, CHousePopularityWnd::TAB_CANDY, reinterpret_cast<intptr_t>(pop->m_pTabs));
  auto* power = Open<CHousePowerWnd>(AUTO_HOUSE_POWER, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(power, nullptr);
  // The power window shows one page at a time, so the sunlight text has to be drawn before the tab
  // changes. The second draw then catches the crystal page and the visitor's wish notes.
  DrawRootLoaded();
  power->SetTab(CHousePowerWnd::TAB_CRYSTAL);
  ASSERT_NE(Open<CMagicWishWnd>(AUTO_MAGIC_WISH, CHouseMiscMgr::MODE_VISITOR, 5), nullptr);
  DrawRootLoaded();
  std::set<std::string> texts;
  // Spacing and gap are checked on every recorded call, while the texts are gathered in a set.
  for (const auto& call : spy->calls) {
    texts.insert(call.text);
    EXPECT_EQ(call.gap, 16) << call.text;
    EXPECT_EQ(call.spacing, 4) << call.text;
  }
  for (const char* text : {"Given to each visitor.", "Sunlight fills the house a little every hour.",
                           "An energy crystal charges the house at once.",
                           "Upgraded furniture makes the wish cost more energy."}) {
    // A set holds a text once at most, so a count of 1 means drawn at least once, over however
    // many draws.
    EXPECT_EQ(texts.count(text), 1u) << text;
  }
}

}  // namespace house_service_golden_test
