// The plant cell of the garden windows under the main root: which setters
// show it, what each type draws (the draw log) and what its buttons and
// clicks send.
#include <string>
#include <vector>

#include "engine/core/GbkText.h"
#include "garden/GardenExchangeWnd.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPlantItem.h"
#include "garden/GardenWndFixture.h"
#include "gui/CtrlButton.h"
#include "model/help/NewBieGuide.h"
#include "tools/packwriter/GardenWriter.h"
#include "world/SelfHelper.h"

namespace garden_plant_item_test {

using namespace packwriter;

// A parent that keeps every message its children send it.
class ItemParent : public CControlContainer {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    got.push_back({code, type, data});
    return true;
  }
  struct SGot {
    UINT code;
    intptr_t type, data;
  };
  std::vector<SGot> got;
};

class GardenPlantItemTest : public garden_test::GardenWndFixture {
 protected:
  void SetUp() override {
    GardenWndFixture::SetUp();
    std::vector<GardenPlant> plants = DemoGardenPlants();
    GardenPlant lily{401, 500, "百合", 0, 5, 8};
    plants.push_back(lily);
    GardenPlant bright{104, 230, "向阳花", 0, 1, 6};
    bright.light = 12;
    bright.humidity = 7;
    bright.adaptability = 9;
    plants.push_back(bright);
    g_XmlGardenMgr.Clear();
    ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants)));
    GardenInfo info;
    info.level = 3;
    Feed(GardenDataMsg(1, "hero", info, {}, {}, {{101, 47}, {102, 0}, {103, 12}, {104, 3}, {201, 2}, {401, 1}}));
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
    Feed(GardenCountedMsg(505, 4, {GardenLe16(101) + GardenLe16(6)}));
    TakeSent();
    CSelfHelper::FrameMsgs().clear();
    test::MissingImages().insert(test::ImageKey(kInterfacePack, CGardenPlantItem::PIC_TIP_BACK));
    test::MissingImages().insert(test::ImageKey(kInterfacePack, CGardenPlantItem::PIC_RESEARCH_TIP_BACK));
    parent = new ItemParent;
    m_pRoot->AddControl(parent, -1);
    parent->Create(m_pRoot, 0, 0, 800, 600, CS_NOBACK, 0, nullptr);
  }
  void TearDown() override {
    CControl* held = parent;
    m_pRoot->RemoveControl(&held);
    delete held;
    test::MissingImages().clear();
    g_GardenGuide.Clear();
    GardenWndFixture::TearDown();
  }
  CGardenPlantItem* Item(int type, int index = 0) {
    auto* item = new CGardenPlantItem;
    parent->AddControl(item, -1);
    item->Create(parent, 10, 10, 0, 0, CS_NOBACK, 0, nullptr);
    item->SetItemType(index, type);
    return item;
  }
  // What one item draws once its pictures are loaded.
  std::string Drawn(CGardenPlantItem* item) {
    for (int i = 0; i < 2; ++i) {
      DrawFrame();
      LoadQueuedTextures();
    }
    test::DrawLog().clear();
    item->Draw();
    return test::JoinDrawLog();
  }
  static int Count(const std::string& log, const std::string& what) {
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  }
  static bool Has(const std::string& log, const std::string& what) { return log.find(what) != std::string::npos; }
  ItemParent* parent = nullptr;
};

TEST_F(GardenPlantItemTest, TypesOutsideOneToEightHideTheItemAndEachTypeTakesItsSize) {
  struct SCase {
    int type, width, height;
    bool shown;
  };
  const SCase cases[] = {{9, 0, 0, false}, {0, 0, 0, false},    {1, 50, 50, true},   {2, 380, 140, true},
                         {3, 380, 140, true}, {4, 0, 0, false}, {5, 0, 0, false},    {6, 50, 50, true},
                         {7, 380, 170, true}, {8, 383, 141, true}};
  for (const SCase& c : cases) {
    CGardenPlantItem* item = Item(c.type);
    EXPECT_EQ(item->IsShow(), c.shown) << c.type;
    EXPECT_EQ(item->IsEnable(), c.shown) << c.type;
    EXPECT_EQ(item->Type(), c.type >= 1 && c.type <= 8 ? c.type : 0) << c.type;
    EXPECT_EQ(item->m_nWidth, c.width) << c.type;
    EXPECT_EQ(item->m_nHeight, c.height) << c.type;
    EXPECT_EQ(item->m_pBuy->IsShow(), c.type == 3) << c.type;
    EXPECT_EQ(item->m_pSale->IsShow() && item->m_pPresent->IsShow() && item->m_pSaleAll->IsShow(), c.type == 2)
        << c.type;
  }
  EXPECT_EQ(Item(9)->OnMouseMove(0, 0), true);
  EXPECT_FALSE(Item(7)->OnMouseMove(0, 0));  // a tips panel lets the mouse through
  // The first nursery item's buy button is the guide's target of step 6.
  EXPECT_EQ(Item(3, 0)->m_pBuy->m_nGardenGuideAimStep, 6);
  EXPECT_EQ(Item(3, 1)->m_pBuy->m_nGardenGuideAimStep, 0);
  // A background picture that exists sizes the tips panel.
  test::MissingImages().clear();
  test::FakeImages()[test::ImageKey(kInterfacePack, CGardenPlantItem::PIC_TIP_BACK)] = {390, 180};
  CGardenPlantItem* tip = Item(7);
  EXPECT_EQ(tip->m_nWidth, 390);
  EXPECT_EQ(tip->m_nHeight, 180);
}

TEST_F(GardenPlantItemTest, EverySetterHidesOnIdZeroUnknownPlantsAndMissingEntries) {
  const SGardenItem fruit{101, 4, 5}, noFruit{0, 4, 5}, strangeFruit{999, 4, 5};
  const SPlantKind rank{103, 12}, noRank{0, 1}, strangeRank{999, 1};
  struct SCase {
    const char* what;
    int type;
    void (*feed)(CGardenPlantItem&, int which);  // which: 0 good, 1 id 0, 2 unknown plant
  };
  static const SGardenItem* fruits[3] = {&fruit, &noFruit, &strangeFruit};
  static const SPlantKind* ranks[3] = {&rank, &noRank, &strangeRank};
  static const WORD seeds[3] = {101, 0, 999};
  const SCase cases[] = {
      {"SetSeed", 1, [](CGardenPlantItem& i, int w) { i.SetSeed(seeds[w]); }},
      {"SetFruit", 2, [](CGardenPlantItem& i, int w) { i.SetFruit(fruits[w]); }},
      {"SetShop", 3, [](CGardenPlantItem& i, int w) { i.SetShop(seeds[w]); }},
      {"SetSeedInfo4", 4, [](CGardenPlantItem& i, int w) { i.SetSeedInfo(seeds[w]); }},
      {"SetSeedInfo5", 5, [](CGardenPlantItem& i, int w) { i.SetSeedInfo(seeds[w]); }},
      {"SetSeedRank", 6, [](CGardenPlantItem& i, int w) { i.SetSeedRank(ranks[w]); }},
      {"SetSeedTips", 7, [](CGardenPlantItem& i, int w) { i.SetSeedTips(seeds[w]); }},
      {"SetSeedResearchTips", 8, [](CGardenPlantItem& i, int w) { i.SetSeedResearchTips(seeds[w]); }},
  };
  for (const SCase& c : cases) {
    CGardenPlantItem* item = Item(c.type);
    for (int which : {0, 1, 2, 0}) {
      c.feed(*item, which);
      EXPECT_EQ(item->IsShow(), which == 0) << c.what << " " << which;
      EXPECT_EQ(item->IsEnable(), which == 0) << c.what << " " << which;
    }
  }
  // The tips cell asks for the estimate each time it shows a seed.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(30, 0, 101), GardenMsg(30, 0, 101)}));
  // A seed the bag lacks, or a plant without an own level entry, hides too.
  CGardenPlantItem* seed = Item(1);
  seed->SetSeed(102);
  EXPECT_FALSE(seed->IsShow());
  CGardenPlantItem* shop = Item(3);
  shop->SetShop(302);
  EXPECT_FALSE(shop->IsShow());
}

TEST_F(GardenPlantItemTest, AShopSeedAboveTheGardenLevelShowsTheUnavailableLook) {
  CGardenPlantItem* item = Item(3);
  item->SetShop(401);  // needs garden level 5, the own garden is at 3
  ASSERT_TRUE(item->IsShow());
  EXPECT_FALSE(item->IsAvailable());
  EXPECT_FALSE(item->m_pBuy->IsShow());
  const std::string log = Drawn(item);
  EXPECT_TRUE(Has(log, "tex(3:7820)@14,14")) << log;
  EXPECT_TRUE(Has(log, "tex(3:7819)@15,15"));
  EXPECT_FALSE(Has(log, "tex(91:500)"));
  EXPECT_TRUE(Has(log, "text(花园需要升级到5级)@25,125#FFFF0000"));
  EXPECT_GE(Count(log, "text(???)"), 6);
  EXPECT_FALSE(Has(log, "text(等级："));  // level, bonus and guard lines draw nothing
  EXPECT_FALSE(Has(log, "text(等级加成："));
  // Within reach: the plant, its frame by level, the buy button.
  item->SetShop(103);
  EXPECT_TRUE(item->m_pBuy->IsShow());
  const std::string open = Drawn(item);
  EXPECT_TRUE(Has(open, "tex(3:7822)@14,14")) << open;  // level 12
  EXPECT_TRUE(Has(open, "tex(91:220)@14,14"));
  EXPECT_TRUE(Has(open, "text(草莓)"));
  EXPECT_TRUE(Has(open, "text(12%几率2倍产量)"));
  EXPECT_TRUE(Has(open, "text(120分钟)"));  // a 12-hour plant's guard time
  EXPECT_FALSE(Has(open, "text(花园需要升级到"));
}

TEST_F(GardenPlantItemTest, StarsFollowTheValuesAndTopLevelsGetTheirMark) {
  struct SCase {
    WORD plant;
    int full, half, humidityFull, humidityHalf, delicacy;
    bool topMark;
  };
  // 101: light 7, humidity 5, adaptability 3, level 47; 104: 12, 7, 9, level 3.
  const SCase cases[] = {{101, 3, 1, 2, 1, 3, true}, {104, 5, 0, 3, 1, 5, false}};
  for (const SCase& c : cases) {
    CGardenPlantItem* item = Item(5);
    item->SetSeedInfo(c.plant);
    const std::string log = Drawn(item);
    EXPECT_EQ(Count(log, "tex(3:7928)"), c.full) << c.plant;
    EXPECT_EQ(Count(log, "tex(3:7927)"), c.half) << c.plant;
    EXPECT_EQ(Count(log, "tex(3:7930)"), c.humidityFull) << c.plant;
    EXPECT_EQ(Count(log, "tex(3:7929)"), c.humidityHalf) << c.plant;
    EXPECT_EQ(Count(log, "tex(3:7932)"), c.delicacy) << c.plant;
    EXPECT_EQ(Has(log, "tex(3:7818)@75,12"), c.topMark) << c.plant;
  }
  // Stars sit 4 pixels above their line and advance by the picture width.
  CGardenPlantItem* item = Item(5);
  item->SetSeedInfo(104);
  const std::string log = Drawn(item);
  const int x = 10 + 230 + STRLEN("光照：", 1);
  EXPECT_TRUE(Has(log, "tex(3:7928)@" + std::to_string(x) + "," + std::to_string(10 + 48 - 4))) << log;
  EXPECT_TRUE(Has(log, "tex(3:7928)@" + std::to_string(x + 40) + "," + std::to_string(10 + 48 - 4)));
}

TEST_F(GardenPlantItemTest, AMissingStarPictureSkipsItsWholeRow) {
  test::MissingImages().insert(test::ImageKey(kInterfacePack, 7927));
  CGardenPlantItem* item = Item(5);
  item->SetSeedInfo(101);  // light 7: three full stars and the missing half
  const std::string log = Drawn(item);
  EXPECT_EQ(Count(log, "tex(3:7928)"), 0);
  EXPECT_EQ(Count(log, "tex(3:7930)"), 2);
}

TEST_F(GardenPlantItemTest, GenePlantsShowTheGeneLook) {
  CGardenPlantItem* item = Item(7);
  item->SetSeedTips(201);
  const std::string log = Drawn(item);
  EXPECT_TRUE(Has(log, "tex(3:7825)@14,14")) << log;
  EXPECT_TRUE(Has(log, "tex(3:7924)@317,45"));
  EXPECT_EQ(Count(log, "text(未知)"), 7);  // price, temperature, light, humidity, delicacy, level, estimate
  EXPECT_TRUE(Has(log, "text(收获时变为一种16小时作物，其等级效果保留)@25,127#FF00FF00"));
  EXPECT_TRUE(Has(log, "text(150%)"));
  EXPECT_FALSE(Has(log, "tex(3:7928)"));
  EXPECT_FALSE(Has(log, "text(等级加成："));
  // The level line of a gene plant starts six pixels further left.
  EXPECT_TRUE(Has(log, "text(等级：)@24,100")) << log;
}

TEST_F(GardenPlantItemTest, TheEstimateLineShowsTheServersStarsAndRisesAtLevelZero) {
  Feed(GardenMsg(522, 0, 7));  // an estimate above five draws five stars
  CGardenPlantItem* item = Item(7);
  item->SetSeedTips(101);
  std::string log = Drawn(item);
  EXPECT_EQ(Count(log, "tex(3:7933)"), 5);
  EXPECT_TRUE(Has(log, "text(产量预估：)@25,149")) << log;
  item->SetSeedTips(102);  // level 0: the line moves 10 pixels up, the bonus goes
  log = Drawn(item);
  EXPECT_TRUE(Has(log, "text(产量预估：)@25,139")) << log;
  EXPECT_FALSE(Has(log, "text(等级加成："));
  EXPECT_TRUE(Has(log, "text(植物名称：)@103,38"));
}

TEST_F(GardenPlantItemTest, ButtonsAndClicksSendTheirSequences) {
  // Buy: the parent first, then the exchange window on its buy page with the
  // plant, its focus deferred.
  CGardenPlantItem* shop = Item(3, 1);
  shop->SetShop(101);
  for (int number : {6, 7}) {
    auto* step = new CNewBieGuideSeq;
    step->m_wStep = static_cast<WORD>(number);
    g_GardenGuide.AddStep(step);
  }
  g_GardenGuide.GotoStep(6);
  ASSERT_TRUE(g_GardenGuide.m_nActive);
  shop->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(shop->m_pBuy));
  int clicks = 0;
  for (const auto& got : parent->got) clicks += got.code == CN_CLICK && got.data == reinterpret_cast<intptr_t>(shop);
  EXPECT_EQ(clicks, 1);
  auto* exchange = static_cast<CGardenExchangeWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN_EXCHANGE));
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->m_nCurPage, 2);
  EXPECT_EQ(exchange->m_wItemId, 101);
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nCode, static_cast<UINT>(AUTO_GARDEN_EXCHANGE));
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nType, 6);
  EXPECT_EQ(g_GardenGuide.m_nCurStep, 7);  // an item other than the first moves the guide on
  CSelfHelper::FrameMsgs().clear();
  m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_CLOSE, 0);

  // Present and sale hand the fruit record over; sale sets no page.
  const SGardenItem fruit{101, 6, 5};
  CGardenPlantItem* store = Item(2);
  store->SetFruit(&fruit);
  store->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(store->m_pPresent));
  exchange = static_cast<CGardenExchangeWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN_EXCHANGE));
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->m_nCurPage, 1);
  m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_CLOSE, 0);
  store->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(store->m_pSale));
  exchange = static_cast<CGardenExchangeWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN_EXCHANGE));
  ASSERT_NE(exchange, nullptr);
  EXPECT_EQ(exchange->m_nCurPage, 0);
  EXPECT_EQ(exchange->m_nMax, 6);
  m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_CLOSE, 0);
  CSelfHelper::FrameMsgs().clear();
  TakeSent();
  // Sale-all: the count in the value, the fruit in the first parameter, then
  // the store again.
  store->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(store->m_pSaleAll));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(12, 6, 101), GardenMsg(17)}));

  // A bag seed's click opens the estimate (deferred); a rank cell clicks its strip.
  CGardenPlantItem* seed = Item(1);
  seed->SetSeed(101);
  EXPECT_TRUE(seed->OnClick(0));
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nCode, static_cast<UINT>(AUTO_GARDEN));
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nType, 22);
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nData, 101);
  CSelfHelper::FrameMsgs().clear();
  parent->got.clear();
  const SPlantKind rank{103, 12};
  CGardenPlantItem* ranked = Item(6);
  ranked->SetSeedRank(&rank);
  EXPECT_TRUE(ranked->OnClick(0));
  ASSERT_FALSE(parent->got.empty());
  EXPECT_EQ(parent->got.back().code, 4465u);
  EXPECT_EQ(parent->got.back().type, 7);
  const std::string log = Drawn(ranked);
  EXPECT_TRUE(Has(log, "text(等级12)")) << log;
  EXPECT_TRUE(Has(log, "tex(91:221)@12,20"));  // the seed icon centred on (22, 20)
}

}  // namespace garden_plant_item_test
