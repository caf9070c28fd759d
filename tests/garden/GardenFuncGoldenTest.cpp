// The hive and the garden's function windows drawn by the real renderer over
// the garden window, each cropped to itself against tests/garden/golden/:
// the own hive (selected cell's panel, totals, activating overlay, wait
// marks, the fairy's balloon) and a visited one, the daily tasks, records,
// leave words, friends, tool cards and the rankings on tabs 0 and 4.
// Pictures are flat test blocks; the test fonts draw the texts as marks.
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R garden.
#include <gtest/gtest.h>

#include "controls/CtrlTemplateIcon.h"
#include "data/Good.h"
#include "garden/GardenCellMgr.h"
#include "garden/GardenFuncState.h"
#include "garden/GardenCellWnd.h"
#include "garden/GardenFriendWnd.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRank.h"
#include "garden/GardenSetWnd.h"
#include "garden/GardenToolCardWnd.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/GuiFrameFixture.h"
#include "gui/HoverTipBox.h"
#include "platform/win32/Clock.h"
#include "support/app/XmlFixture.h"
#include "support/platform/Golden.h"
#include "tools/packwriter/GardenWriter.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace garden_func_golden_test {

using gui_test::Block;
using gui_test::Framed;
using namespace packwriter;

// Every picture check below passes this folder, so the reference images of all these windows lie
// together.
constexpr char kFuncGoldenFolder[] = "tests/garden/golden/";

// A honey record with needs and property values.
std::string HiveGoldenRecord(uint16_t id, uint16_t state, int32_t seconds, uint16_t needPlant, uint16_t needCount,
                             std::vector<uint16_t> values = {}) {
  // All fields are written low byte first. The seconds pass through an unsigned cast, which keeps
  // the bits of a negative value.
  std::string out = GardenLe16(id) + GardenLe16(state) + GardenLe32(static_cast<uint32_t>(seconds));
  // Makes the list exactly ten values long, filling with zeros or cutting off the rest, so every
  // record has the same length of 44 bytes.
  values.resize(10, 0);
  for (uint16_t v : values) out += GardenLe16(v);
  out += GardenLe16(needPlant) + GardenLe16(needCount) + std::string(8, '\0');
  return out + GardenLe16(30) + GardenLe16(12);
}

// Fixture that makes each picture repeatable: flat pictures with fixed ids, pattern fonts, a
// manual clock and garden data built in code. A test opens the garden through ShowGarden, switches
// to one function window, feeds its data, draws until the textures are loaded and compares that
// window alone. The manager, hint and player pointers are global, so SetUp and TearDown both reset
// them.
class GardenFuncGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    g_HoverTipBox.Reset();
    PackWriter ui;
    const int buttons[] = {845, 814, 815, 816, 817, 818, 819, 820, 805, 806, 807, 808, 809, 810, 811, 812, 813, 862, 878, 971, 870};
    for (int i = 0; i < static_cast<int>(std::size(buttons)); ++i) {
      for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(buttons[i], face), Framed(38, 38, 0xFFFF, 0xF258));
    }
    for (int style : {1, 4, 5, 146, 405, 455, 831, 841, 844}) {
      for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(style, face), Framed(24, 20, 0xFFFF, 0xF4C8));
    }
    for (int tab = 825; tab <= 829; ++tab) {
      // Each face gets a slightly different fill, so a tab drawn with the wrong face changes the
      // picture.
      for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(tab, face), Framed(80, 22, 0xFFFF, static_cast<uint16_t>(0xF468 + face * 0x0222)));
    }
    for (int tab : {846, 847, 848, 852, 853, 854}) {
      for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(tab, face), Framed(60, 22, 0xFFFF, static_cast<uint16_t>(0xF468 + face * 0x0222)));
    }
    // The hive: cell buttons by level, cell pictures by state, level and
    // frame pictures, the marks and the open and activate buttons.
    for (int level = 1; level <= 3; ++level) {
      for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(871 + level, face), Framed(40, 46, 0xF888, 0xF444));
      // These ids must agree with the tex and frame_tex values in Document. Level 2, for example,
      // uses 9020, 9021 for the hover and 9025 for the frame.
      ui.Add(9000 + 10 * level, Framed(40, 46, 0xFFF0, 0xF870));      // level picture
      ui.Add(9000 + 10 * level + 1, Framed(40, 46, 0xFFF0, 0xFA90));  // its hover picture
      ui.Add(9005 + 10 * level, Framed(48, 54, 0xFF00, 0xF000));      // frame
    }
    // Document gives every cell the base picture 9100; the four pictures from there on differ in
    // colour, so the state of a cell can be seen in the image.
    for (int k = 0; k < 4; ++k) ui.Add(9100 + k, Framed(40, 46, 0xFFFF, static_cast<uint16_t>(0xF4A4 + k * 0x0203)));
    ui.Add(7996, Block(12, 12, 0xF0F0));
    ui.Add(7997, Block(16, 16, 0xFF44));
    ui.Add(7998, Block(60, 24, 0xF666));
    ui.Add(7999, Block(60, 24, 0xF777));
    for (int style : {876, 877}) {
      for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(style, face), Framed(60, 24, 0xFFFF, 0xF3A3));
    }
    for (int i = 2641; i <= 2650; ++i) ui.Add(i, Block(32, 16, static_cast<uint16_t>(0xFEEE - (i - 2641) * 0x0011)));
    for (int i = 0; i < 20; ++i) ui.Add(6380 + i, Block(24, 24, 0xFF8C));
    // Belongs to the shape 0x0102 that the tool card test gives its goods; the picture id is the
    // shape added to 5900.
    ui.Add(5900 + 0x0102, Framed(82, 94, 0xFFFF, 0xF55A));
    ui.Add(7959, Block(20, 20, 0xF888));
    ui.Add(7749, Framed(320, 20, 0xF999, 0xF111));
    PackWriter garden;
    garden.Add(301, Block(800, 600, 0xF243));
    // Written before StartGui, so that the garden's background is already on disk when the
    // interface starts.
    ASSERT_TRUE(garden.Write(dir.Path() + "/data/garden.sgl"));
    StartGui(ui, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    // Both the calendar time and the running clock are fixed, so texts and animations that depend
    // on them come out the same in every run.
    clock.unixTime = 1700006400;
    clock.now = 100000;
    CGardenMgr::Construct();
    garden_test::ResetGardenFuncState();
    g_XmlGardenMgr.Clear();
    ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, Document()));
    g_pGameData->SetCharName("hero");
    // Points at a member of the fixture, so TearDown has to clear it before the fixture is
    // destroyed.
    g_pCharacter = &m_Player;
    CSelfHelper::FrameMsgs().clear();
  }
  void TearDown() override {
    // The garden is closed first, while the player and the garden data it may use are still in
    // place.
    g_pMainWnd->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
    g_pCharacter = nullptr;
    CSelfHelper::FrameMsgs().clear();
    CGardenMgr::Construct();
    garden_test::ResetGardenFuncState();
    g_HoverTipBox.Reset();
    g_XmlGardenMgr.Clear();
    gui_test::GuiFrameTest::TearDown();
  }
  // Two rows of cells with a gap, the final cell at grid 49, and the
  // properties 0-3 and 6-9 (the pair 4/5 missing, so skipped whole).
  static XmlElement Document() {
    XmlElement root("garden");
    for (const GardenPlant& p : DemoGardenPlants()) root.Add(GardenPlantElement(p));
    for (int level = 1; level <= 3; ++level) {
      // The id ranges follow the level: 0 to 9 for level 1, 10 to 19 for level 2, and only 98 for
      // level 3. The honey values are 10, 20 and 30.
      root.Add(XmlElement("celllevel").Attr("level", level).Attr("honey", 10 * level).Attr("min_id", level == 3 ? 98 : 10 * (level - 1))
                   .Attr("max_id", level == 3 ? 98 : 10 * level - 1).Attr("tex", 9000 + 10 * level).Attr("frame_tex", 9005 + 10 * level));
    }
    // Eleven cells make a row, so number 13 lies in row 1, column 2. Numbers 4 and 7 to 10 are
    // left out to make the gaps. Odd numbers are level 2 and even ones level 1, which spreads both
    // levels over the two rows.
    for (int n : {0, 1, 2, 3, 5, 6, 11, 12, 13, 14, 16}) {
      root.Add(XmlElement("cell").Attr("row", n / 11).Attr("col", n % 11).Attr("number", n).Attr("id", -1).Attr("level", n % 2 ? 2 : 1));
    }
    // Follows the same grid rule, as 4 * 11 + 5 = 49. It is the only cell of level 3 and so
    // belongs to id 98.
    root.Add(XmlElement("cell").Attr("row", 4).Attr("col", 5).Attr("number", 49).Attr("id", -1).Attr("level", 3));
    // Covers ids 0 to 98, so the final cell has a picture as well.
    for (int id = 0; id < 99; ++id) root.Add(XmlElement("celltex").Attr("id", id).Attr("tex0", 9100).Attr("tex1", 9100));
    // Properties go in pairs, and half the id gives the position: 2 and 3 share position 1, while
    // 6 and 7 share position 3. Position 2 stays without an entry.
    const int properties[] = {0, 1, 2, 3, 6, 7, 8, 9};
    for (int id : properties) {
      root.Add(XmlElement("cellproperty").Attr("id", id).Attr("name0", "P" + std::to_string(id)).Attr("name1", "Q").Attr("tex0", 0)
                   .Attr("tex1", 0).Attr("pos", id / 2));
    }
    root.Add(XmlElement("visitcellhint").Attr("id", 0).Attr("str", "Welcome, visitor"));
    return root;
  }
  static void Feed(const std::string& msg) {
    CGardenMgr::ParseMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  CGardenWnd* ShowGarden(const std::string& owner) {
    GardenInfo info;
    info.level = 3;
    // With 40 honey the garden has more than the highest level value of 30 in the cell data.
    info.honey = 40;
    Feed(GardenDataMsg(0, owner, info, {}, {}, {{101, 1}}));
    CSelfHelper::ExecuteFrameMsg();
    return dynamic_cast<CGardenWnd*>(g_pMainWnd->FindAutoWnd(AUTO_GARDEN));
  }
  CGardenCellWnd* OpenHive(const std::string& owner) {
    CGardenWnd* garden = ShowGarden(owner);
    if (!garden) return nullptr;
    // The stock of plant 101 is set to 9 before the cells arrive. It decides which waiting cells
    // have what they need: 3 and 2 are covered, 20 is not.
    Feed(GardenCountedMsg(506, 10, {GardenItemBytes(101, 9, 0)}));
    // The arguments are id, state, seconds, needed plant, needed count and property values. States
    // 0 to 3 all occur, so each cell picture is used. The last record has the id 0xFFFF, outside
    // the range of the cells, and carries the totals.
    std::vector<std::string> records = {HiveGoldenRecord(0, 2, 0, 0, 0, {0, 5}), HiveGoldenRecord(1, 1, 0, 101, 3),
                                        HiveGoldenRecord(2, 3, 600, 0, 0), HiveGoldenRecord(3, 1, 0, 101, 20),
                                        HiveGoldenRecord(4, 0, 0, 0, 0), HiveGoldenRecord(10, 2, 0, 0, 0, {0, 0, 0, 4}),
                                        HiveGoldenRecord(11, 1, 0, 101, 2), HiveGoldenRecord(12, 0, 0, 0, 0),
                                        HiveGoldenRecord(98, 1, 0, 0, 0),
                                        HiveGoldenRecord(0xFFFF, 0, 0, 0, 0, {2, 5, 1, 3, 7, 9, 4, 6, 10, 12})};
    Feed(GardenCellMsg(534, records));
    return dynamic_cast<CGardenCellWnd*>(garden->SlotWnd(CGardenWnd::SLOT_CELL));
  }
  // Frames until the fairy has landed and her balloon shows.
  void DrawSettled() {
    // Eight steps of 250 move the clock on by 2000. Drawing after each step lets the animation
    // pass through its stages instead of jumping once.
    for (int i = 0; i < 8; ++i) {
      clock.now += 250;
      DrawRootLoaded();
    }
  }

  static constexpr int kWidth = 800, kHeight = 600;
  platform::ScopedManualClock clock;
  CCharacter m_Player;
};

TEST_F(GardenFuncGoldenTest, OwnHive) {
  m_Player.SetLevel(20);
  CGardenCellWnd* hive = OpenHive("hero");
  ASSERT_NE(hive, nullptr);
  hive->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(hive->CellButton(2)));
  // Four records are in state 1: ids 1, 3, 11 and 98. With ids given out in number order within
  // each level, they belong to cells 2, 12, 3 and 49. Cell 12 needs 20 plants where 9 are held, so
  // it is not in the list.
  ASSERT_EQ(hive->WaitList(), (std::vector<WORD>{2, 3, 49}));
  DrawSettled();
  ExpectWindowGolden("garden_hive_own", hive, kFuncGoldenFolder);
}

TEST_F(GardenFuncGoldenTest, VisitedHive) {
  CGardenCellWnd* hive = OpenHive("rose");
  ASSERT_NE(hive, nullptr);
  // Seeded just before the click, so that any random choice made from here on is the same in every
  // run and the picture stays stable.
  platform::SeedRandom(3);
  hive->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(hive->CellButton(0)));
  // The records are the same as in the own hive, yet a visitor gets no waiting cells.
  EXPECT_TRUE(hive->WaitList().empty());
  DrawSettled();
  ExpectWindowGolden("garden_hive_visited", hive, kFuncGoldenFolder);
}

TEST_F(GardenFuncGoldenTest, Tasks) {
  CGardenWnd* garden = ShowGarden("hero");
  ASSERT_NE(garden, nullptr);
  garden->DoSwitchFuncWnd(CGardenWnd::SLOT_TASK, 0);
  // The window is already open when its data arrives. Besides two ordinary tasks the list has one
  // with unusual numbers and one with a text of 140 letters, far longer than the others, to fix
  // how such rows are drawn.
  Feed(GardenMsg(528, 0, 0, 0,
                 GardenTaskItem(1, 5, 0, "Water 3 plots") + GardenTaskItem(2, 300, 1, "Pick fruit") +
                     GardenTaskItem(9, 1, 7, "Odd values") + GardenTaskItem(4, 1, 0, std::string(140, 'L'))));
  const CControl* tasks = garden->SlotWnd(CGardenWnd::SLOT_TASK);
  ASSERT_NE(tasks, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("garden_tasks", tasks, kFuncGoldenFolder);
}

TEST_F(GardenFuncGoldenTest, Records) {
  CGardenWnd* garden = ShowGarden("hero");
  ASSERT_NE(garden, nullptr);
  // The length is given because the text contains zero bytes, at which a plain string would end.
  // The three entries have 21, 19 and 15 characters; with the two zeros between them this makes
  // 57. The records are fed before the window opens.
  Feed(GardenMsg(515, 0, 0, 0, std::string("Ann watered your plot\0Bob picked 3 fruits\0Cid caught bugs", 57)));
  garden->DoSwitchFuncWnd(CGardenWnd::SLOT_RECORD, 0);
  const CControl* records = garden->SlotWnd(CGardenWnd::SLOT_RECORD);
  ASSERT_NE(records, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("garden_records", records, kFuncGoldenFolder);
}

TEST_F(GardenFuncGoldenTest, SettingsLeaveWords) {
  CGardenWnd* garden = ShowGarden("hero");
  ASSERT_NE(garden, nullptr);
  CGardenSetWnd::SSwitchRecord page{1, 0, 0};
  // The page to show is passed as the address of a local record, cast to an integer. The record
  // must stay alive during the call, and the type must match what this slot expects.
  garden->DoSwitchFuncWnd(CGardenWnd::SLOT_SET, reinterpret_cast<intptr_t>(&page));
  auto* set = dynamic_cast<CGardenSetWnd*>(garden->SlotWnd(CGardenWnd::SLOT_SET));
  ASSERT_NE(set, nullptr);
  // The first and third fields are filled and the second is left as it was, so the picture holds
  // edited fields next to an untouched one.
  set->WordEdit(0)->SetText("Thanks for the water");
  set->WordEdit(2)->SetText("Take one, leave one");
  DrawRootLoaded();
  ExpectWindowGolden("garden_settings_words", set, kFuncGoldenFolder);
}

TEST_F(GardenFuncGoldenTest, Friends) {
  CGardenWnd* garden = ShowGarden("hero");
  ASSERT_NE(garden, nullptr);
  garden->DoSwitchFuncWnd(CGardenWnd::SLOT_FRIEND, 0);
  auto* friends = dynamic_cast<CGardenFriendWnd*>(garden->SlotWnd(CGardenWnd::SLOT_FRIEND));
  ASSERT_NE(friends, nullptr);
  std::vector<std::string> rows;
  // The second value runs through 0 to 3 and starts again, so each of the four appears three times
  // among the twelve rows.
  for (int i = 0; i < 12; ++i) rows.push_back(GardenFriendBytes("friend" + std::to_string(i), static_cast<uint8_t>(i % 4)));
  Feed(GardenCountedMsg(512, 17, rows));
  // The height 85 is made up of 59, one step of 21 and 5 more, so the mouse rests a little inside
  // the second step and not on its edge.
  friends->OnMouseMove(40, 59 + 21 + 5);
  DrawRootLoaded();
  ExpectWindowGolden("garden_friends", friends, kFuncGoldenFolder);
}

TEST_F(GardenFuncGoldenTest, ToolCards) {
  CGardenWnd* garden = ShowGarden("hero");
  ASSERT_NE(garden, nullptr);
  for (int i = 0; i < 7; ++i) {
    BYTE image[GOOD_IMAGE_SIZE] = {};
    tagGood& good = m_Player.m_Items[CGardenToolCardWnd::kFirstSlot + i];
    // The blank image comes first and the single fields are set after it, so they are not
    // overwritten. Serials run from 100 to 106 and amounts from 1 to 7, while the index alternates
    // between two kinds of card.
    good.SetWire(image, 1);
    good.SetSerial(static_cast<DWORD>(100 + i));
    good.SetIndex(i % 2 ? 7438 : 7440);
    good.SetAmount(i + 1);
    good.SetShape(0x0102);
    good.SetName("Card");
  }
  garden->DoSwitchFuncWnd(CGardenWnd::SLOT_TOOLCARD, 0);
  auto* cards = dynamic_cast<CGardenToolCardWnd*>(garden->SlotWnd(CGardenWnd::SLOT_TOOLCARD));
  ASSERT_NE(cards, nullptr);
  // The click is given in screen coordinates, so the window's own screen position is added. The
  // point 200,100 inside the window must select card 1, which the next check confirms before the
  // picture is compared.
  cards->Msg(INPUT_LBUTTONDOWN, PackXY(cards->m_nScreenX + 200, cards->m_nScreenY + 100), 0);
  ASSERT_EQ(cards->Selected(), 1);
  DrawRootLoaded();
  ExpectWindowGolden("garden_tool_cards", cards, kFuncGoldenFolder);
  // Empties the slots again, so the player holds none of these goods when TearDown closes the
  // garden.
  for (int i = 0; i < 7; ++i) m_Player.m_Items[CGardenToolCardWnd::kFirstSlot + i].Clear();
}

TEST_F(GardenFuncGoldenTest, RankingTabs) {
  CGardenWnd* garden = ShowGarden("hero");
  ASSERT_NE(garden, nullptr);
  std::string wealth, plants;
  // The amounts fall by 777 from row to row, from 1000000 to 999223 and on, so the ranks and the
  // values agree in order.
  for (int i = 0; i < 12; ++i) wealth += GardenWealthRankBytes(static_cast<uint8_t>(i + 1), "rich" + std::to_string(i), 1000000 - i * 777, 6, "gift");
  for (int i = 0; i < 4; ++i) plants += GardenPlantRankBytes(static_cast<uint8_t>(i + 1), "grower" + std::to_string(i), "所有植物", "seed", static_cast<uint16_t>(40 - i));
  // The wealth list goes in as plain bytes under 16, while the plant list under 23 is deflated
  // first. One message therefore covers both forms.
  Feed(GardenRankMsg(GardenItem(16, wealth) + GardenItem(23, GardenDeflate(plants))));
  garden->DoSwitchFuncWnd(CGardenWnd::SLOT_RANK, 0);
  auto* rank = dynamic_cast<CGardenRank*>(garden->SlotWnd(CGardenWnd::SLOT_RANK));
  ASSERT_NE(rank, nullptr);
  rank->OnMouseMove(100, 130);
  DrawRootLoaded();
  ExpectWindowGolden("garden_rank_wealth", rank, kFuncGoldenFolder);
  // Setting the selected tab does not by itself tell the ranking window. The click message that
  // follows makes it switch, as a real click on the tabs would.
  rank->Tabs()->m_nSelected = 4;
  rank->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(rank->Tabs()));
  // Moves the mouse away from the rows, and the hover tip is emptied next, so nothing of the first
  // tab's hover remains in the second picture.
  rank->OnMouseMove(0, 0);
  g_HoverTipBox.Reset();
  DrawRootLoaded();
  ExpectWindowGolden("garden_rank_plants", rank, kFuncGoldenFolder);
}

}  // namespace garden_func_golden_test
