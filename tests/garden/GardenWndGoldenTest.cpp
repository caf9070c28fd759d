// The garden window drawn by the real renderer on an 800 x 600 headless
// device against tests/garden/golden/garden_own.png: crops at several
// stages, weeds, bugs, an untilled land and an openable one, the function
// column and the operation row. Pictures are flat test blocks; the test fonts
// draw the texts as marks.
// Regenerate the image on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R garden.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPanels.h"
#include "controls/AutoTip.h"
#include "garden/GardenPlantItem.h"
#include "gui/HoverTipBox.h"
#include "garden/GardenResearchWnd.h"
#include "garden/PlantLvlUpWnd.h"
#include "platform/win32/Clock.h"
#include "garden/GardenStores.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "gui/GuiFrameFixture.h"
#include "controls/CtrlTip.h"
#include "platform/win32/Clock.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/XmlFixture.h"
#include "support/platform/Golden.h"
#include "tools/packwriter/GardenWriter.h"
#include "world/SelfHelper.h"

namespace garden_wnd_golden_test {

using gui_test::Block;
using gui_test::Framed;
using gui_test::FramedAt;
using namespace packwriter;

// Draws garden windows from generated pictures and compares the frames with stored images. SetUp
// fills two picture packs, starts the renderer on them, fixes the clock and loads the plant data;
// derived fixtures add pictures through AddPictures, which runs before the packs are used. A test
// then feeds a server message, runs the queued frame messages so that the window exists, brings it
// into the wanted state and draws. The manager, the plant data and the frame queue are shared by
// the tests, so SetUp and TearDown both reset them. Anything that changes a picture, a colour or
// the clock changes the stored images too.
class GardenWndGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    PackWriter ui;
    const int buttons[] = {845, 814, 815, 816, 817, 818, 819, 820, 805, 806, 807, 808, 809, 810, 811, 812, 813, 862, 878, 971, 870};
    for (int i = 0; i < static_cast<int>(std::size(buttons)); ++i) {
      // The three faces of a button get the same picture, so the images do not tell a hovered or
      // pressed button from an idle one; the colour tells the buttons apart.
      for (int face = 0; face < 3; ++face) {
        ui.Add(GetSkinTexId(buttons[i], face), Framed(38, 38, 0xFFFF, static_cast<uint16_t>(0xF258 + i * 0x0031)));
      }
    }
    PackWriter garden;
    garden.Add(301, Block(800, 600, 0xF243));
    for (int stage = 0; stage < 5; ++stage) {  // tiles of level 0 (ids 101-141) and the levels of stage 3+
      for (int level = 0; level < 6; ++level) {
        // Below stage 3 the level does not count: stage 2 gives 121 on each pass, while stage 4 at
        // level 5 gives 146.
        const int id = 101 + 10 * stage + (stage >= 3 ? level : 0);
        garden.Add(id, Framed(120, 60, 0xF864, static_cast<uint16_t>(0xF652 + stage * 0x0111)));
        // The second set lies 50 higher with another edge colour, 101 beside 151. The highest id
        // is 196, which stays clear of the crop pictures from 202 on.
        garden.Add(id + 50, Framed(120, 60, 0xF864, static_cast<uint16_t>(0xF735 + stage * 0x0111)));
      }
    }
    for (int stage = 2; stage <= 9; ++stage) {
      // The size grows with the stage, from 36 x 40 at stage 2 to 92 x 110 at stage 9, so a crop
      // drawn at the wrong stage shows in the image.
      garden.Add(200 + stage, Block(20 + stage * 8, 20 + stage * 10, 0xF3C3));
      garden.Add(210 + stage, Block(20 + stage * 8, 20 + stage * 10, 0xFC93));
    }
    garden.Add(1, Block(40, 16, 0xF8F2));
    garden.Add(2, Block(14, 10, 0xFE22));
    garden.Add(499, Framed(100, 40, 0xF642, 0xF531));
    // Has to come before the garden pack is written and the gui is started with the other one; a
    // picture added later would be in neither.
    AddPictures(ui, garden);
    ASSERT_TRUE(garden.Write(dir.Path() + "/data/garden.sgl"));
    for (int i = 2641; i <= 2650; ++i) ui.Add(i, Block(32, 16, static_cast<uint16_t>(0xFEEE - (i - 2641) * 0x0011)));
    StartGui(ui, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    // A fixed time keeps everything reckoned from the clock the same on each run.
    clock.unixTime = 1700006400;
    CGardenMgr::Construct();
    g_XmlGardenMgr.Clear();
    ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(DemoGardenPlants())));
    g_pGameData->SetCharName("hero");
    // Empties the queue left by the start, so ExecuteFrameMsg in a test runs what the test's own
    // data has queued.
    CSelfHelper::FrameMsgs().clear();
  }
  // Closes the window while the manager and the plant data it draws from are still filled, then
  // resets both; the renderer's own fixture goes last.
  void TearDown() override {
    g_pMainWnd->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
    CSelfHelper::FrameMsgs().clear();
    CGardenMgr::Construct();
    g_XmlGardenMgr.Clear();
    gui_test::GuiFrameTest::TearDown();
  }

  // Pictures a derived fixture draws beside the garden's own.
  virtual void AddPictures(PackWriter& /*ui*/, PackWriter& /*garden*/) {}

  static constexpr int kWidth = 800, kHeight = 600;
  platform::ScopedManualClock clock;
};

TEST_F(GardenWndGoldenTest, TheOwnGarden) {
  GardenInfo info;
  info.level = 2;
  info.wealth = 12345;
  info.love = 80;
  // The owner's name equals the character name set in SetUp, which makes this the own garden. The
  // crops stand on lands 1, 2 and 11, each of which is also in the land list.
  const std::string msg = GardenDataMsg(
      0, "hero", info,
      {GardenLandBytes(1, 0, 3, 1), GardenLandBytes(2, 0, 1, 1 | 0x8 | 0x4), GardenLandBytes(3, 0, 0, 2),
       GardenLandBytes(4, 0, 2, 1), GardenLandBytes(6, 0, 0, 0), GardenLandBytes(7, 0, 0, 0),
       GardenLandBytes(11, 0, 2, 1 | 0x8)},
      {GardenCropBytes(101, 1, 9 * 3600, "hero"), GardenCropBytes(102, 2, 2 * 3600, "hero"),
       GardenCropBytes(101, 11, 30, "hero")},
      {{101, 1}, {102, 1}});
  CGardenMgr::ParseMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  // The message alone is not enough: the window is looked up after the queued frame messages have
  // run.
  CSelfHelper::ExecuteFrameMsg();
  clock.now = 1250;  // the openable lands at half their pulse
  // The dynamic cast gives null for a missing window and for one of another class, so the next
  // check covers both.
  auto* garden = dynamic_cast<CGardenWnd*>(g_pMainWnd->FindAutoWnd(AUTO_GARDEN));
  ASSERT_NE(garden, nullptr);
  DrawRootLoaded();
  ExpectGuiGolden("garden_own", "tests/garden/golden/");
}

// A friend's garden: pick hints over the ripe lands past their guard, the
// notify button, "返回花园" in the column.
TEST_F(GardenWndGoldenTest, AVisitedGarden) {
  // The name "rose" differs from the character's "hero", so the same kind of message shows a
  // visited garden.
  GardenInfo info;
  info.level = 3;
  std::string msg = GardenDataMsg(
      0, "rose", info, {GardenLandBytes(1, 0, 3, 1), GardenLandBytes(2, 0, 3, 1), GardenLandBytes(3, 0, 0, 1)},
      {GardenCropBytes(101, 1, 12 * 3600, "rose"), GardenCropBytes(102, 2, 5 * 3600 + 60, "rose")}, {{101, 1}, {102, 1}});
  // Finds the info block by its own bytes, so the patch below does not depend on the length of
  // what comes before it.
  const size_t at = msg.find(GardenInfoBytes(info));
  // Needed before the write: npos plus 23 would wrap round to 22 and change some other byte of the
  // message.
  ASSERT_NE(at, std::string::npos);
  msg[at + 23] = 0x8;  // the owner takes notices
  CGardenMgr::ParseMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  CSelfHelper::ExecuteFrameMsg();
  auto* garden = dynamic_cast<CGardenWnd*>(g_pMainWnd->FindAutoWnd(AUTO_GARDEN));
  ASSERT_NE(garden, nullptr);
  // Plant 101 with 12 hours is past its guard time, plant 102 with 5 hours and a minute is not;
  // both lands are otherwise given alike.
  EXPECT_TRUE(garden->Plot(1)->ShowsStealHint());
  EXPECT_FALSE(garden->Plot(2)->ShowsStealHint());  // within its guard time
  EXPECT_TRUE(garden->NotifyButton()->IsShow());
  DrawRootLoaded();
  ExpectGuiGolden("garden_visited", "tests/garden/golden/");
}

// The garden's smaller windows, each cropped to itself: the header tip, the
// seed strip, the three paged stores and the research rule picture. The
// plants have their cell pictures here.
class GardenPanelsGoldenTest : public GardenWndGoldenTest {
 protected:
  void AddPictures(PackWriter& ui, PackWriter& garden) override {
    const int cellPictures[] = {200, 210, 220, 300, 400};
    for (int i = 0; i < static_cast<int>(std::size(cellPictures)); ++i) {
      // These ids fall into the gaps the base fixture leaves between its tiles and crop pictures.
      garden.Add(cellPictures[i], Framed(48, 40, 0xFFFF, static_cast<uint16_t>(0xF4A4 + i * 0x0203)));
    }
    for (int style : {1, 821, 822, 868, 869}) {
      for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(style, face), Framed(24, 24, 0xFFFF, 0xF4C8));
    }
    // Uses the window's own constants, so picture and window keep the same size when these change.
    ui.Add(CGardenResearchRuleWnd::kPicture, Framed(CGardenResearchRuleWnd::kWidth, CGardenResearchRuleWnd::kHeight, 0xFEEC, 0xF6A4));
  }
  // The own garden at level 3 with plants 101, 102, 103, 201 and a Christmas
  // tree, which the nursery leaves out.
  CGardenWnd* OwnGarden() {
    std::vector<GardenPlant> plants = DemoGardenPlants();
    plants.push_back({301, 400, "tree", 2, 1, 8});
    // Loads the plant data anew, since the tree is not in the set SetUp loaded.
    g_XmlGardenMgr.Clear();
    // ASSERT macros need a function returning void, so a failure is handed on as null, which the
    // callers check.
    if (!test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants))) return nullptr;
    GardenInfo info;
    info.level = 3;
    info.wealth = 1234567;
    info.totalWealth = 7654321;
    // The tree stands second in the list of kinds, not at its end, so the nursery has to skip it
    // and go on with the plants behind it.
    Feed(GardenDataMsg(0, "hero", info, {}, {}, {{101, 2}, {301, 1}, {102, 1}, {103, 4}, {201, 1}}));
    CSelfHelper::ExecuteFrameMsg();
    return dynamic_cast<CGardenWnd*>(g_pMainWnd->FindAutoWnd(AUTO_GARDEN));
  }
  static void Feed(const std::string& msg) {
    // The length comes from the string and not from a terminator, as the messages hold zero bytes.
    CGardenMgr::ParseMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  // Sends the notice a parent gets for a clicked child, without moving the pointer.
  static void Click(CControl* wnd, const CControl* button) {
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button));
  }
};

// The wealth zone of the header: the current and the total wealth in a tip
// box at the pointer.
TEST_F(GardenPanelsGoldenTest, HeaderTips) {
  CGardenWnd* garden = OwnGarden();
  ASSERT_NE(garden, nullptr);
  // The position has to be noted before the input is updated, and both before the frame that shows
  // the tip.
  platform::NoteCursorPos({120, 35});
  g_pInput->Acquire();
  g_pInput->UpdateCursorPos(0, 0);
  DrawRootLoaded();
  // Puts the pointer back before the checks, since a failed ASSERT leaves the test at once and a
  // later test would start with the pointer over the header.
  platform::NoteCursorPos({0, 0});
  const CCtrlTip* tip = garden->HeaderTip();
  ASSERT_TRUE(tip->m_bVisible);
  EXPECT_EQ(tip->m_nScreenX, 120);
  ExpectWindowGolden("garden_header_tip", tip, "tests/garden/golden/");
}

TEST_F(GardenPanelsGoldenTest, SeedStrip) {
  CGardenWnd* garden = OwnGarden();
  ASSERT_NE(garden, nullptr);
  Click(garden, garden->Button(808));
  std::vector<std::string> seeds;
  // A record is a 16-bit id and a 16-bit count, the four bytes named in the message below. Plant
  // 101 has three seeds, the others one; 999 is in no plant data, so the strip also meets an
  // unknown id.
  for (uint16_t id : {101, 102, 103, 201, 999}) seeds.push_back(GardenLe16(id) + GardenLe16(id == 101 ? 3 : 1));
  Feed(GardenCountedMsg(505, 4, seeds));
  const CControl* strip = garden->SlotWnd(CGardenWnd::SLOT_SEED);
  ASSERT_NE(strip, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("garden_seed_strip", strip, "tests/garden/golden/");
}

// Eight fruits: the first page of two, counts at the cells' right.
TEST_F(GardenPanelsGoldenTest, FruitStore) {
  CGardenWnd* garden = OwnGarden();
  ASSERT_NE(garden, nullptr);
  Click(garden, garden->Button(815));
  std::vector<std::string> fruits;
  // The ids run 101, 102, 103 and start again, while the counts rise from 7 to 56, so an entry in
  // the wrong cell is seen by its number.
  for (int i = 0; i < 8; ++i) fruits.push_back(GardenItemBytes(static_cast<uint16_t>(101 + i % 3), (i + 1) * 7, 5));
  Feed(GardenCountedMsg(506, 10, fruits));
  auto* store = dynamic_cast<CGardenFruitWnd*>(garden->SlotWnd(CGardenWnd::SLOT_FRUIT));
  ASSERT_NE(store, nullptr);
  // Checked before drawing, so a changed page size fails here with a number and not just as a
  // differing image.
  ASSERT_EQ(store->PageCount(), 2);
  DrawRootLoaded();
  ExpectWindowGolden("garden_fruit_store", store, "tests/garden/golden/");
}

TEST_F(GardenPanelsGoldenTest, Nursery) {
  CGardenWnd* garden = OwnGarden();
  ASSERT_NE(garden, nullptr);
  // No list is fed after this click: the nursery draws from the plant data and the kinds that
  // OwnGarden has loaded.
  Click(garden, garden->Button(816));
  const CControl* shop = garden->SlotWnd(CGardenWnd::SLOT_SHOP);
  ASSERT_NE(shop, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("garden_nursery", shop, "tests/garden/golden/");
}

TEST_F(GardenPanelsGoldenTest, PlantStatus) {
  CGardenWnd* garden = OwnGarden();
  ASSERT_NE(garden, nullptr);
  // The last argument of message 39 picks the list the status window opens with.
  garden->Msg(AUTO_GARDEN, 39, 5);
  auto* status = dynamic_cast<CGardenSeedInfoWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SEEDINFO));
  ASSERT_NE(status, nullptr);
  ASSERT_EQ(status->List(), 5);
  DrawRootLoaded();
  ExpectWindowGolden("garden_plant_status", status, "tests/garden/golden/");
}

// The rule picture sizes the window and stands in the garden's middle.
TEST_F(GardenPanelsGoldenTest, ResearchRule) {
  CGardenWnd* garden = OwnGarden();
  ASSERT_NE(garden, nullptr);
  // Message 38 to the garden opens the rule directly, so the research window is not needed first.
  garden->Msg(AUTO_GARDEN, 38, 0);
  const CControl* rule = garden->SlotWnd(CGardenWnd::SLOT_RULE);
  ASSERT_NE(rule, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("garden_research_rule", rule, "tests/garden/golden/");
}

// The farm-work windows and the research over the garden, with their
// pictures as flat blocks: plant cells of types 2, 3, 7 and 8, the picking
// row with its status tip, yield estimates, plot tips, the research in the
// middle of its slot show and the level-up window in modes 2, 6 and 7.
class GardenFarmGoldenTest : public GardenPanelsGoldenTest {
 protected:
  // The hover tip box is global; it is emptied before the renderer starts, so no tip from an
  // earlier test gets into the first frame.
  void SetUp() override {
    g_HoverTipBox.Reset();
    GardenPanelsGoldenTest::SetUp();
  }
  // The hover tips and the automatic tips drawn over the next test's frame.
  void TearDown() override {
    g_HoverTipBox.Reset();
    g_AutoTip.RemoveAllTips();
    GardenPanelsGoldenTest::TearDown();
  }
  void AddPictures(PackWriter& ui, PackWriter& garden) override {
    // The panels' pictures are needed here too, so the base version runs first.
    GardenPanelsGoldenTest::AddPictures(ui, garden);
    for (int id = 7818; id <= 7825; ++id) ui.Add(id, Framed(60, 60, 0xFFFF, static_cast<uint16_t>(0xF822 + (id - 7818) * 0x0111)));
    const int stars[] = {7924, 7925, 7927, 7928, 7929, 7930, 7932, 7933, 7963};
    for (int i = 0; i < static_cast<int>(std::size(stars)); ++i) {
      ui.Add(stars[i], Block(12, 12, static_cast<uint16_t>(0xFE40 + i * 0x0123)));
    }
    ui.Add(7926, Block(480, 8, 0xF9E7));
    for (int id = 7935; id <= 7944; ++id) ui.Add(id, Framed(70, 60, 0xFFFF, static_cast<uint16_t>(0xF318 + (id - 7935) * 0x0142)));
    for (int id : {7947, 7949, 7950, 7951, 7952, 7953, 7954, 7956, 7957, 7961}) ui.Add(id, Block(30, 30, 0xFB60));
    ui.Add(7836, Framed(82, 102, 0xFFFF, 0xF104));
    ui.Add(7986, Framed(104, 122, 0xFFE0, 0xF000));
    ui.Add(7988, Framed(200, 110, 0xFFFF, 0xF2A6));
    for (int style : {4, 5, 506, 835, 836, 837, 843, 857, 858, 859, 860, 861, 864, 865, 866, 867, 881, 882}) {
      for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(style, face), Framed(40, 24, 0xFFFF, static_cast<uint16_t>(0xF2C2 + style)));
    }
    for (int state = 0; state < 2; ++state) {
      ui.Add(GetWindowFrameTexId(302, state), Framed(620, 360, 0xFFFF, 0xF124));
      ui.Add(GetWindowFrameTexId(305, state), Framed(770, 540, 0xFFFF, 0xF124));
    }
    for (int id : {201, 211, 221, 301}) garden.Add(id, Framed(40, 40, 0xFFFF, static_cast<uint16_t>(0xF6E4 + id)));
  }
  // Sets up the state the farm tests share: land 1 carries a ripe crop, and lands 5 and 2 give the
  // undeveloped and the level-up tip. The fragments are a parameter because LevelUpModes needs
  // another number. Gives null when the window did not open.
  CGardenWnd* Garden(uint32_t fragments = 25) {
    GardenInfo info;
    info.level = 3;
    info.genePoints = 150;
    info.researchCost = 10;
    info.fragments = fragments;
    info.stamina = 6;
    info.pickExp = 40;
    Feed(GardenDataMsg(0, "hero", info,
                       {GardenLandBytes(1, 0, 3, 1), GardenLandBytes(2, 2, 1, 1 | 0x20), GardenLandBytes(5, 0, 0, 0x10)},
                       {GardenCropBytes(101, 1, 9 * 3600, "hero")}, {{101, 47}, {102, 0}, {103, 12}, {201, 2}}));
    CSelfHelper::ExecuteFrameMsg();
    return dynamic_cast<CGardenWnd*>(g_pMainWnd->FindAutoWnd(AUTO_GARDEN));
  }
};

TEST_F(GardenFarmGoldenTest, PlantItemTypes) {
  CGardenWnd* garden = Garden();
  ASSERT_NE(garden, nullptr);
  auto* holder = new CControlContainer;
  garden->AddControl(holder, 0);
  // The filled background hides the garden behind the cells, and the image is cropped to this
  // holder, so changes to the garden itself do not touch it.
  holder->Create(garden, 10, 10, 780, 470, CS_FILLBACK, 0xFF202830, nullptr);
  const SGardenItem fruit{103, 14, 15};
  const POINT at[] = {{0, 0}, {390, 0}, {0, 150}, {390, 150}, {0, 300}};
  const int types[] = {2, 3, 3, 7, 8};
  const WORD seeds[] = {103, 101, 201, 103, 201};
  Feed(GardenMsg(522, 0, 4));
  // The arrays run side by side: index 1 is a nursery cell at (390, 0) with seed 101. Index 0
  // takes the fruit, so its seed entry is not used.
  for (int i = 0; i < 5; ++i) {
    auto* item = new CGardenPlantItem;
    holder->AddControl(item, -1);
    item->Create(holder, at[i].x, at[i].y, 0, 0, CS_NOBACK, 0, nullptr);
    // The type is set before the content, as each type has a setter of its own.
    item->SetItemType(i, types[i]);
    if (types[i] == 2) item->SetFruit(&fruit);
    if (types[i] == 3) item->SetShop(seeds[i]);
    if (types[i] == 7) item->SetSeedTips(seeds[i]);
    if (types[i] == 8) item->SetSeedResearchTips(seeds[i]);
    ASSERT_TRUE(item->IsShow()) << i;
  }
  // The gene seed in the nursery is within reach; a second nursery item with
  // a plant beyond the garden's level shows the locked look.
  std::vector<GardenPlant> plants = DemoGardenPlants();
  plants.push_back({401, 301, "百合", 0, 5, 8});
  // The plant data changes while the five cells are alive, but the frame is drawn afterwards; the
  // new set keeps the demo plants, so those cells still find theirs.
  g_XmlGardenMgr.Clear();
  ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants)));
  Feed(GardenDataMsg(0, "hero", GardenInfo{}, {}, {}, {{101, 47}, {102, 0}, {103, 12}, {201, 2}, {401, 1}}));
  auto* locked = new CGardenPlantItem;
  holder->AddControl(locked, -1);
  // Takes the one free place of the grid, the right of the third row.
  locked->Create(holder, 390, 300, 0, 0, CS_NOBACK, 0, nullptr);
  locked->SetItemType(1, 3);
  locked->SetShop(401);
  ASSERT_FALSE(locked->IsAvailable());
  DrawRootLoaded();
  ExpectWindowGolden("garden_plant_items", holder, "tests/garden/golden/");
}

TEST_F(GardenFarmGoldenTest, PickingRowWithItsStatusTip) {
  CGardenWnd* garden = Garden();
  ASSERT_NE(garden, nullptr);
  // The hover is called directly and the pointer stays where it is: entering button 811 shows the
  // row, entering 861 in the row shows its tip.
  garden->OnMouseEnterChild(garden->Button(811));
  CGardenSubOperWnd* row = garden->SubOper();
  ASSERT_TRUE(row->IsShow());
  row->OnMouseEnterChild(row->Button(861));
  DrawRootLoaded();
  // The tip lies outside the row, so a crop to the row would miss it. The region starts 60 pixels
  // left of the row and 260 above it.
  ExpectRegionGolden("garden_sub_oper_row", row->m_nScreenX - 60, row->m_nScreenY - 260, 320, 320, "tests/garden/golden/");
}

TEST_F(GardenFarmGoldenTest, YieldEstimates) {
  clock.unixTime = 1700006400 + 12 * 3600;
  // Plant 101 gives the estimate with stars, the gene plant 201 the one in gene points. Each round
  // fetches the garden afresh, as feeding its data again may replace the window.
  for (WORD seed : {101, 201}) {
    CGardenWnd* garden = Garden();
    ASSERT_NE(garden, nullptr);
    Feed(GardenMsg(522, 0, 3));
    garden->Msg(AUTO_GARDEN, 22, seed);
    const CControl* estimate = garden->SlotWnd(CGardenWnd::SLOT_ESTIMATE);
    ASSERT_NE(estimate, nullptr);
    DrawRootLoaded();
    ExpectWindowGolden(seed == 101 ? "garden_estimate_stars" : "garden_estimate_gene", estimate, "tests/garden/golden/");
    // Message 22 carries a plant id to show an estimate; the round ends with 0 in its place.
    garden->Msg(AUTO_GARDEN, 22, 0);
  }
}

TEST_F(GardenFarmGoldenTest, PlotTips) {
  CGardenWnd* garden = Garden();
  ASSERT_NE(garden, nullptr);
  struct SCase {
    int land;
    const char* name;
  };
  for (const SCase& c : {SCase{5, "garden_tips_undeveloped"}, SCase{1, "garden_tips_ripe"}, SCase{2, "garden_tips_level_up"}}) {
    CGardenLandItem* plot = garden->Plot(c.land);
    plot->Tile()->OnMouseEnter(0, 0);
    CGardenTipsWnd* tips = plot->Tips();
    ASSERT_TRUE(tips->IsShow()) << c.name;
    // The first frame is there to measure the text; the image is taken from the second, after the
    // tip has been entered again.
    DrawRootLoaded();
    plot->Tile()->OnMouseEnter(0, 0);  // the height of the lines just drawn
    DrawRootLoaded();
    ExpectWindowGolden(c.name, tips, "tests/garden/golden/");
    // Lets go of the land, so the next case does not start with this one's tip.
    tips->SetHoverLand(nullptr);
  }
}

TEST_F(GardenFarmGoldenTest, ResearchMidShow) {
  CGardenWnd* garden = Garden();
  ASSERT_NE(garden, nullptr);
  Click(garden, garden->Button(813));
  auto* research = dynamic_cast<CGardenResearchWnd*>(garden->SlotWnd(CGardenWnd::SLOT_RESEARCH));
  ASSERT_NE(research, nullptr);
  // Seeded before the message and the click, so any random choice in the show falls the same way
  // on each run.
  platform::SeedRandom(3);
  Feed(GardenResearchMsg(0, 0, 0, {}, 2));
  Click(research, research->m_pSlot[0]);  // one slot opened, two waiting
  // Stops at the first frame with the slot in state 5. The limit of 40 turns a show that never
  // gets there into a failed check instead of an endless loop.
  for (int i = 0; i < 40 && research->SlotState(0) != 5; ++i) DrawRootLoaded();
  ASSERT_EQ(research->SlotState(0), 5);
  DrawRootLoaded();
  ExpectWindowGolden("garden_research_mid_show", research, "tests/garden/golden/");
}

TEST_F(GardenFarmGoldenTest, LevelUpModes) {
  // Uses 19 fragments in place of the usual 25.
  CGardenWnd* garden = Garden(19);
  ASSERT_NE(garden, nullptr);
  Click(garden, garden->Button(813));
  auto* research = dynamic_cast<CGardenResearchWnd*>(garden->SlotWnd(CGardenWnd::SLOT_RESEARCH));
  ASSERT_NE(research, nullptr);
  struct SCase {
    int kind;
    const char* name;
  };
  for (const SCase& c : {SCase{6, "garden_level_up_mode6"}, SCase{7, "garden_level_up_mode7"}, SCase{2, "garden_level_up_mode2"}}) {
    // Mode 7 is opened by a click in the research window; modes 6 and 2 follow from a server
    // message with the same five plants.
    if (c.kind == 7) {
      Click(research, research->m_pIntegrate[2]);
    } else {
      Feed(GardenResearchMsg(static_cast<uint16_t>(c.kind), 0, 0, {101, 102, 103, 201, 101}, 0));
      if (c.kind == 6) {
        // In mode 6 the window comes by itself after some frames, so the loop just draws until it
        // is there.
        for (int i = 0; i < 60 && !research->LevelUpWnd(); ++i) DrawRootLoaded();
      } else {
        // Mode 2 waits for the slots: all of them are clicked before the frames are drawn.
        for (CCtrlButtonS* slot : research->m_pSlot) Click(research, slot);
        for (int i = 0; i < 60 && !research->LevelUpWnd(); ++i) DrawRootLoaded();
      }
    }
    CPlantLvlUpWnd* lvl = research->LevelUpWnd();
    ASSERT_NE(lvl, nullptr) << c.name;
    for (int i = 0; i < 60; ++i) DrawRootLoaded();  // the cells slide in
    // Hovers the first cell in mode 7 and the second in the other two; this comes after the slide,
    // when the cells stand still.
    lvl->OnMouseEnterChild(lvl->Cells()[c.kind == 7 ? 0 : 1]);
    DrawRootLoaded();
    ExpectWindowGolden(c.name, research, "tests/garden/golden/");
    // Closes the level-up window before the next case. If it stayed, the waiting loops would end
    // at once and the old window would be taken for the new one.
    garden->Msg(AUTO_GARDEN, 40, 0);
    ASSERT_EQ(research->LevelUpWnd(), nullptr);
  }
}

}  // namespace garden_wnd_golden_test
