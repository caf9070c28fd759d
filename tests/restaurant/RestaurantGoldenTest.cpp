// The restaurant screen drawn by the real renderer on the headless device:
// the own sample restaurant laid out from the server's messages, with its
// scene, tables, bar and information panel. Regenerate on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R restaurant.
#include <filesystem>
#include <gtest/gtest.h>

#include "controls/AutoTip.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlEdit.h"
#include "gui/GuiFrameFixture.h"
#include "gui/HoverTipBox.h"
#include "gui/MsgTimer.h"
#include "platform/win32/Window.h"
#include "gui/CtrlMenuWndQ.h"
#include "restaurant/EmployeeReEnhanceWnd.h"
#include "restaurant/RestaurantEmployeeEquipWnd.h"
#include "restaurant/RestaurantEnhanceSetWnd.h"
#include "restaurant/RestaurantTieJiangPuWnd.h"
#include "gui/CtrlRadioGroup.h"
#include "restaurant/RestaurantIllusmationWnd.h"
#include "restaurant/RestaurantEmployeeInfo.h"
#include "restaurant/RestaurantUpgradeWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantEmployeeRecruit.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "model/restaurant/RestaurantMgr.h"
#include "restaurant/RestaurantChampionWnd.h"
#include "restaurant/RestaurantChooseChefEatWnd.h"
#include "restaurant/RestaurantFriendWnd.h"
#include "restaurant/RestaurantInfoWnd.h"
#include "restaurant/RestaurantRankWnd.h"
#include "restaurant/RestaurantSetWnd.h"
#include "restaurant/RestaurantWashWnd.h"
#include "world/SelfHelper.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantMenuWnd.h"
#include "restaurant/RestaurantQuickBuyWnd.h"
#include "restaurant/RestaurantNpcTimeWnd.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantStorageWnd.h"
#include "restaurant/RestaurantTableCtrl.h"
#include "restaurant/RestaurantWnd.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/DemoInterface.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "world/Character.h"

namespace {

using gui_test::Framed;

constexpr char kRestaurantGoldenFolder[] = "tests/restaurant/golden/";

// The fixture the restaurant tests share. State reaches the screen the way it does in play: byte
// messages go through g_RestaurantMgr.ParseRestaurantMsg, which fills the manager and brings up
// g_pRestaurantWnd, and a drawn frame is then compared with a golden picture or probed pixel by
// pixel. Nearly everything it touches is global (manager, equipment manager, data file, tips,
// timers, the champion flag), so whatever SetUp or a test changes has to be put back before the
// next test.
class RestaurantGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    // The base fixture goes first: the temporary folder and the GUI start used below come from it.
    gui_test::GuiFrameTest::SetUp();
    // The scene's pictures are the same for every test: painted once a process.
    static const packwriter::PackWriter pack = [] {
      packwriter::PackWriter pack;
      // Each shade packs four bits each of alpha, red, green and blue. 0xF4C4 for picture 8981
      // becomes 0xFF44CC44 on screen, the colour KitchenwareAndChampionCells searches for, so
      // changing that entry means changing that constant as well.
      const struct {
        int picture, width, height;
        uint16_t shade;
      } scene[] = {{9001, 800, 70, 0xF6A4}, {9002, 800, 530, 0xF864}, {9004, 460, 40, 0xF754}, {9005, 460, 103, 0xF975},
                   {9006, 50, 111, 0xFCC8}, {9007, 20, 20, 0xF444},  {8804, 130, 56, 0xF742}, {8805, 130, 60, 0xF853},
                   {8806, 130, 164, 0xF000}, {8807, 175, 164, 0xF000}, {8800, 130, 56, 0xF567}, {8801, 130, 60, 0xF678},
                   {8802, 130, 164, 0xF111}, {8803, 175, 164, 0xF111}, {8061, 40, 30, 0xFFFF},
                   {8981, 78, 150, 0xF4C4}, {8082, 30, 26, 0xF0F8}, {8083, 30, 26, 0xF8F0}, {8085, 60, 30, 0xFF00},
                   {8060, 12, 12, 0xF0F0}, {3257, 50, 50, 0xF333}, {8062, 56, 56, 0xF227}, {8063, 56, 56, 0xF272},
                   {8064, 56, 56, 0xF722}, {8065, 56, 56, 0xF777}};
      // White borders round a flat inside make a picture's exact edges visible, both in the
      // goldens and to the tests that count border pixels.
      for (const auto& s : scene) pack.Add(s.picture, Framed(s.width, s.height, 0xFFFF, s.shade));
      packwriter::AddRestaurantProgressBar(pack);  // the smithy's, the order's and the experience's bars
      // The bar's, the tables' and the purchase window's buttons.
      for (int style : {906, 900, 901, 898, 908, 907, 905, 904, 903, 899, 971, 902, 982, 998, 996, 929, 994, 968, 4, 911, 912,
                        953, 954, 955, 974, 923, 956, 1018, 995, 405, 935, 936, 917, 918, 919, 920, 921, 922, 732, 506, 584, 585, 925, 926,
                        927, 928, 930, 931, 932, 933, 934, 937, 938, 939, 940, 941, 967, 969, 1000, 1001, 1012, 975, 976,
                        977, 519, 88, 89}) {
        // A style's three faces get the same picture, so the goldens do not depend on which of
        // them a button is showing.
        for (int face = 0; face < 3; face++) {
          // The shade varies with the style modulo 64: style 906 gives 0xF448 + 10 = 0xF452.
          // Styles 64 apart, such as 904 and 968, look alike. The largest sum is 0xF487, so the
          // alpha digit stays F and the buttons stay opaque.
          pack.Add(GetSkinTexId(style, face), Framed(40, 36, 0xFFFF, static_cast<uint16_t>(0xF448 + style % 64)));
        }
      }
      return pack;
    }();
    // The dish package: the picture of dish 6, the one after its "tex" 106
    // (a dish no table of the samples orders).
    packwriter::PackWriter dishes;
    dishes.Add(107, Framed(40, 40, 0xFFFF, 0xFE60));
    std::filesystem::create_directories(dir.Path() + "/data");
    ASSERT_TRUE(dishes.Write(dir.Path() + "/data/garden.sgl"));
    // The pixel positions in the tests assume this 800 by 600 screen, including (795, 595), the
    // bottom right corner where several tests park the pointer.
    StartGui(pack, 800, 600);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    player.SetName("Ann");
    // The global points at a member of the fixture, so it is valid only for the length of one
    // test. The name has to be in step with Enter, which treats the restaurant of "Ann" as the
    // player's own.
    g_pCharacter = &player;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pMainWnd->InitAutoMsgList();
    // The default data file. Tests that need further cards, dishes or events load a changed copy
    // over it, and do so before the windows that show them are opened.
    ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, packwriter::RestaurantDataXml()));
    CRestaurantWnd::ChampionShown() = true;  // the champions' window stays shut
    // Tips and timed notes other tests left behind would be drawn too.
    CMsgTimer::Clear();
    g_AutoTip.RemoveAllTips();
    g_HoverTipBox.Reset();
  }
  void TearDown() override {
    // The window is closed first, while the manager's records, the data file and the player it may
    // still refer to exist; only then are they reset.
    g_pMainWnd->Msg(AUTO_RESTAURANT, AUTO_TYPE_CLOSE, 0);
    CRestaurantWnd::ChampionShown() = false;
    CMsgTimer::Clear();
    g_AutoTip.RemoveAllTips();
    g_RestaurantMgr.Reset();
    g_RestaurantEquipMgr.Clear();
    g_XmlRestaurantMgr.Clear();
    gui_test::GuiFrameTest::TearDown();
    // The player is destroyed along with the fixture, so the pointer must not survive into the
    // next test.
    g_pCharacter = nullptr;
  }

  // The sample restaurant of `owner` laid out from the server's messages.
  CRestaurantWnd* Enter(const std::string& owner, int tables = 4) {
    // With the default of four tables part of the room stays closed. Tests pass 10 when they need
    // a wider choice of open tables, or 1 when they need closed ones.
    const packwriter::RestaurantScene scene = packwriter::SampleRestaurant(owner, owner + "'s Diner", 5, tables);
    // The messages are parsed in the order the writer returns them, as they would arrive. Only
    // Ann's are marked as the player's own, which decides between MODE_OWN and MODE_VISITED. A
    // test may call Enter twice to go from one restaurant to the other; it must then use the newly
    // returned window.
    for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, owner == "Ann")) {
      // The length is passed separately because messages are binary and may contain zero bytes.
      g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
    }
    // The result may be null if the messages opened no window, so callers check it before use.
    return g_pRestaurantWnd;
  }

  // Static, so that static helpers such as FeedPayoff can call it without a fixture object.
  static void Feed(const std::string& msg) {
    g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  // A goods cell of that kind and index on the root.
  CRestaurantGoodCtrl* Cell(int x, int y, int kind, int index) {
    // The cell is handed to the root window and not deleted here; the caller's pointer is only for
    // looking at it.
    auto* cell = new CRestaurantGoodCtrl;
    g_pMainWnd->AddControl(cell, -1);
    // An EXPECT and not an ASSERT: the fatal form returns without a value, which does not compile
    // in a function that returns a pointer.
    EXPECT_TRUE(cell->Create(g_pMainWnd, x, y, kind, index));
    return cell;
  }
  // The cursor moved there: the input's position and the root's hover.
  void PointAt(int x, int y) {
    // Both halves are needed. The input object answers where the cursor is, while message 260 lets
    // the root work out which control is under it. The tests draw a frame afterwards before they
    // look at cursor, tip or frame colours.
    g_pInput->WndMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    g_pMainWnd->Msg(260, PackXY(x, y), 0);
  }
  // The pixels of the rectangle that are of that colour (the fonts draw
  // text in its colour).
  int CountColour(uint32_t colour, int x, int y, int w, int h) {
    // The back buffer is read directly, row by row, m_nWidth texels to a row. The rectangle must
    // lie wholly on the screen, since nothing here clips it.
    const uint32_t* all = BackTexels();
    int n = 0;
    for (int row = y; row < y + h; row++) {
      // Alpha is forced to 0xFF before comparing, so the colour asked for must itself be written
      // with 0xFF on top, such as 0xFFFFFF00 for yellow; with any other alpha the count is 0.
      for (int col = x; col < x + w; col++) n += (all[static_cast<size_t>(row) * m_nWidth + col] | 0xFF000000u) == colour;
    }
    return n;
  }
  // The rightmost column of the rectangle holding that colour, or -1.
  int RightmostOf(uint32_t colour, int x, int y, int w, int h) {
    // Scans one-pixel columns from the right and stops at the first hit, so the result is an
    // absolute screen column and not an offset into the rectangle.
    for (int col = x + w - 1; col >= x; col--) {
      if (CountColour(colour, col, y, 1, h)) return col;
    }
    return -1;
  }

  // The tops of the runs of rows holding that colour in a rectangle,
  // relative to its top.
  std::vector<int> LineTops(uint32_t colour, int x, int y, int w, int h) {
    // Used to measure line spacing: each line of text shows up as one run of lit rows. With rows 3
    // to 9 and 19 to 25 lit, the result is {3, 19} and the spacing 16. A gap of a single dark row
    // already starts a new run.
    std::vector<int> tops;
    bool in = false;
    for (int row = y; row < y + h; row++) {
      const bool lit = CountColour(colour, x, row, w, 1) > 0;
      // A top is noted only on the change from dark to lit. As the scan starts out dark, a run
      // that touches the rectangle's first row is reported as 0.
      if (lit && !in) tops.push_back(row - y);
      in = lit;
    }
    return tops;
  }

  // The kitchen opened from the bar, the sample menu answered.
  CRestaurantKitchenWnd* OpenKitchen(CRestaurantWnd* wnd) {
    // Expects to be in Ann's restaurant already, since the menu fed below is hers. Whatever sub
    // window is up goes first, so that the one read back afterwards is the one the click opened.
    wnd->CloseSubWnd();
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->GetButton(1)));
    // The cast gives null when the click opened nothing or a window of another type; callers
    // assert on it.
    auto* kitchen = dynamic_cast<CRestaurantKitchenWnd*>(wnd->GetSubWnd());
    const packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Ann's Diner");
    // The menu arrives after the window is open, as an answer does, so this also covers filling a
    // kitchen that is already on show.
    Feed(packwriter::RestaurantMsg(4, 0, 0, 12, packwriter::RestaurantMenuBytes(scene.menu)));
    return kitchen;
  }

  CCharacter player;
};

// The messages are fed directly with the writer's default level and table count, which makes this
// golden independent of the values Enter picks.
TEST_F(RestaurantGoldenTest, TheOwnRestaurantWithItsTablesBarAndPanel) {
  const packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Ann's Diner");
  for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, true)) {
    g_RestaurantMgr.ParseRestaurantMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  ASSERT_NE(g_pRestaurantWnd, nullptr);
  ASSERT_EQ(g_pRestaurantWnd->GetMode(), CRestaurantWnd::MODE_OWN);
  // A sub window would cover the scene, and the golden would then record the wrong thing.
  ASSERT_EQ(g_pRestaurantWnd->GetSubWnd(), nullptr);
  DrawRootLoaded();
  ExpectGuiGolden("restaurant_own", kRestaurantGoldenFolder);
}

// A visited restaurant: a click on a free table of one seat raises "吃饭".
TEST_F(RestaurantGoldenTest, AVisitedRestaurantWithTheEatButton) {
  // Ten tables, so that the search below can find one that is open, unoccupied and of the wanted
  // shape.
  CRestaurantWnd* wnd = Enter("Bo", 10);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->GetMode(), CRestaurantWnd::MODE_VISITED);
  CRestaurantTableCtrl* table = nullptr;
  for (int i = 0; i < CRestaurantWnd::TABLES && !table; i++) {
    CRestaurantTableCtrl* t = wnd->GetTable(i);
    // Record() is tested before GetShape() because a table may have none. Shape 0 is the table
    // with one seat.
    if (t->IsTableOpen() && t->HasFreeSeat() && t->Record() && t->Record()->GetShape() == 0) table = t;
  }
  ASSERT_NE(table, nullptr) << "the sample has a free table of one seat";
  // The position is relative to the table, not to the screen, because the handler is called
  // directly.
  table->OnLeftButtonUp(60, 150);
  ASSERT_NE(table->m_pEatButton, nullptr);
  // Without these frames the golden would catch the button on its way up.
  for (int frame = 0; frame < 16; frame++) DrawRoot();  // the button rises to the table's top
  DrawRootLoaded();
  ExpectGuiGolden("restaurant_visited_eat", kRestaurantGoldenFolder);
}

// The own restaurant with the tip of a closed table under the cursor.
TEST_F(RestaurantGoldenTest, TheTipOfATableThatMayOpen) {
  // With a single table open, the rest are closed, and the loop takes the first of them that may
  // be opened now.
  CRestaurantWnd* wnd = Enter("Ann", 1);
  ASSERT_NE(wnd, nullptr);
  CRestaurantTableCtrl* table = nullptr;
  for (int i = 0; i < CRestaurantWnd::TABLES && !table; i++) {
    if (!wnd->GetTable(i)->IsTableOpen() && wnd->GetTable(i)->CanOpenTable()) table = wnd->GetTable(i);
  }
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(table->OnMouseMove(60, 150));
  DrawRootLoaded();
  ExpectGuiGolden("restaurant_table_tip", kRestaurantGoldenFolder);
}

// A closed restaurant says so across the middle of the scene.
TEST_F(RestaurantGoldenTest, TheClosedNotice) {
  packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Bo", "Bo's Diner", 5, 4);
  // Changed before the messages are built, so the closed state reaches the client through the
  // parser like any other field.
  scene.record.open = 0;
  for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, false)) Feed(msg);
  ASSERT_NE(g_pRestaurantWnd, nullptr);
  DrawRootLoaded();
  // Only the strip round the notice is compared. It spans x 300 to 500 and y 290 to 314, centred
  // on the 800-pixel width, so changes elsewhere in the scene do not disturb this golden.
  ExpectRegionGolden("restaurant_closed", 300, 290, 200, 24, kRestaurantGoldenFolder);
}

// The level-up arrow's tip: the requirements and what a level brings.
TEST_F(RestaurantGoldenTest, TheLevelUpTip) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  CControl* arrow = wnd->GetArrow();
  ASSERT_NE(arrow, nullptr);
  g_RestaurantMgr.GetRestaurant(true).SetGardenLevel(0);  // the garden's level is not the restaurant's record
  // Two pixels in from the arrow's corner, to be inside it and not on its edge.
  const int x = arrow->m_nScreenX + 2, y = arrow->m_nScreenY + 2;
  g_pInput->WndMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  // The tip builder takes window coordinates, hence the subtraction; the mouse message above takes
  // screen coordinates.
  wnd->BuildHoverTip(x - wnd->m_nScreenX, y - wnd->m_nScreenY);
  // Makes sure that the tip really was filled before its picture is compared; an empty panel would
  // otherwise only show up as a pixel difference.
  ASSERT_GT(g_HoverTipBox.GetLineCount(), 6);
  DrawRootLoaded();
  ExpectRegionGolden("restaurant_levelup_tip", 0, 0, 180, 210, kRestaurantGoldenFolder);  // the tip panel
}

// The storage (its panel, without its picture) over the own restaurant.
TEST_F(RestaurantGoldenTest, TheStorage) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  // The storage is opened through the root's message route, the same one TearDown uses to close
  // the restaurant.
  g_pMainWnd->Msg(AUTO_RESTAURANT, 105, 0);
  auto* storage = dynamic_cast<CRestaurantStorageWnd*>(wnd->GetSubWnd());
  ASSERT_NE(storage, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_storage", storage, kRestaurantGoldenFolder);
}

// Customer time: the first page of the invitation cards.
TEST_F(RestaurantGoldenTest, CustomerTime) {
  packwriter::XmlElement data = packwriter::RestaurantDataXml();
  // Cards 2 and 3 join the one the data file already has, so the first page has the three rows
  // that the loop at the end examines.
  for (int id = 2; id <= 3; id++) {
    data.Add(packwriter::XmlElement("npctime")).Attr("id", id).Attr("name", "card" + std::to_string(id)).Attr("num", "2").Text("x");
  }
  ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, data));
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  wnd->CloseSubWnd();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->GetButton(13)));
  auto* cards = dynamic_cast<CRestaurantNpcTimeWnd*>(wnd->GetSubWnd());
  ASSERT_NE(cards, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_customer_time", cards, kRestaurantGoldenFolder);

  // The invitation card's item tip, strictly inside its icon only.
  PointAt(cards->m_nScreenX + 35, cards->m_nScreenY + 450);  // the icon's left edge
  DrawRoot();
  // Cursor type -3 is how the root signals that an item's tip is shown; the edge itself must not
  // trigger it.
  EXPECT_NE(g_pMainWnd->m_nCursorType, -3);
  PointAt(cards->m_nScreenX + 50, cards->m_nScreenY + 450);
  DrawRoot();
  EXPECT_EQ(g_pMainWnd->m_nCursorType, -3);
  // The cursor's owner tells which item is described, so this catches a tip raised by some other
  // row's icon.
  EXPECT_EQ(g_pMainWnd->m_pCursorOwner, &cards->m_Display);
  char name[GOOD_NAME_SIZE];
  cards->m_Display.GetName(name, sizeof name);
  EXPECT_STREQ(name, "富豪邀请卡");

  // The running card's row offers only its end; once the server has ended
  // it, the row offers its use again.
  packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Ann's Diner");
  // Both buttons go into one string, so a row that wrongly shows both gives "useend" and a row
  // that shows none gives "", and neither matches.
  const auto offers = [cards](int row) {
    const CNpcTimeItem* r = cards->m_pRows[row];
    return std::string(r->m_pUse->IsShow() ? "use" : "") + (r->m_pEnd->IsShow() ? "end" : "");
  };
  // Card numbers start at 1 and rows at 0. With 2 running, row 1 offers "end" and rows 0 and 2
  // "use"; with 0, no row + 1 can match, so all three offer "use".
  for (const int running : {2, 0}) {
    scene.record.cardInUse = static_cast<uint8_t>(running);
    // Only the restaurant's own record is sent again, with the changed card. The open window has
    // to pick it up without being reopened.
    Feed(packwriter::RestaurantMsg(3, 0, 0, 0, packwriter::PropList({{1, packwriter::RestaurantRecordBytes(scene.record)}})));
    DrawRoot();
    for (int row = 0; row < 3; row++) {
      EXPECT_EQ(offers(row), row + 1 == running ? "end" : "use") << "running " << running << ", row " << row;
      EXPECT_EQ(cards->m_pRows[row]->m_pEnd->IsEnable(), row + 1 == running) << row;
    }
  }
}

// A card's text and a dish's description run 16 pixels a line.
TEST_F(RestaurantGoldenTest, CardTextsAndDishDescriptionsRunSixteenPixelsALine) {
  packwriter::XmlElement data = packwriter::RestaurantDataXml();
  // The explicit line break gives exactly two lines, whatever the width of the text box.
  data.Add(packwriter::XmlElement("npctime")).Attr("id", 2).Attr("name", "card2").Attr("num", "2").Text("AB\nAB");
  data.Add(packwriter::XmlElement("dish")).Attr("id", 201).Attr("name", "dish").Attr("price", 10).Text("AB\nAB");
  ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, data));
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  // The tops of the runs of white rows in a rectangle.
  const auto lineTops = [this](int x, int y, int w, int h) {
    // The same scan as LineTops, with the colour fixed to white.
    std::vector<int> tops;
    bool in = false;
    for (int row = y; row < y + h; row++) {
      const bool white = CountColour(0xFFFFFFFFu, x, row, w, 1) > 0;
      if (white && !in) tops.push_back(row - y);
      in = white;
    }
    return tops;
  };
  wnd->CloseSubWnd();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->GetButton(13)));
  auto* cards = dynamic_cast<CRestaurantNpcTimeWnd*>(wnd->GetSubWnd());
  ASSERT_NE(cards, nullptr);
  DrawRootLoaded();
  // Row 1 holds card 2, the one added above with the two-line text.
  const CNpcTimeItem* row = cards->m_pRows[1];
  std::vector<int> tops = lineTops(row->m_nScreenX + 72, row->m_nScreenY + 25, 295, 40);
  // The count is asserted before tops[1] is read; it also shows that the rectangle takes in no
  // other white text.
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_EQ(tops[1] - tops[0], 16);

  packwriter::RestaurantMenuEntry entry;
  // The menu is replaced by this single dish, so the first row, which the window selects by
  // itself, is the one with the two-line description.
  entry.dish = 201;
  Feed(packwriter::RestaurantMsg(4, 0, 0, 12, packwriter::RestaurantMenuBytes({entry})));
  wnd->CloseSubWnd();
  g_pMainWnd->Msg(AUTO_RESTAURANT, 108, 0);
  auto* menu = dynamic_cast<CRestaurantMenuWnd*>(wnd->GetSubWnd());
  ASSERT_NE(menu, nullptr);
  DrawRootLoaded();
  DrawRootLoaded();  // the first frame selects the first row
  tops = lineTops(menu->m_nScreenX + 518, menu->m_nScreenY + 80, 153, 94);
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_EQ(tops[1] - tops[0], 16);
}

// The stored goods' cells: entry i of the stock, read against the goods list.
TEST_F(RestaurantGoldenTest, StoredCellsCountTheirStockEntryAndFrameTheIconStrictlyInside) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  // The restaurant is hidden so that only the cells on the root are drawn; its own yellow and red
  // pixels would spoil the counts.
  wnd->m_bVisible = 0;
  // Article 480 is not in the data file: no record, no picture, no count.
  Feed(packwriter::RestaurantMsg(5, 0, 0, 0, packwriter::RestaurantStockBytes({{101, 1}, {102, 0}, {480, 5}})));
  // Entry 0 is an article with a count. Entry 1 is known, but its stock is 0, so no number is
  // drawn. Entry 2 has an id the data file does not know. Entry 3 is past the end of the three
  // entries and is the only one without goods.
  const struct {
    int index;
    bool count, hasGood;
  } cases[] = {{0, true, true}, {1, false, true}, {2, false, true}, {3, false, false}};
  std::vector<CRestaurantGoodCtrl*> cells;
  // The cells stand 60 pixels apart and 49 are examined for each, so no cell's number can be
  // counted for its neighbour.
  for (const auto& c : cases) cells.push_back(Cell(20 + 60 * c.index, 20, CRestaurantGoodCtrl::KIND_STUFF, c.index));
  DrawRootLoaded();
  for (size_t i = 0; i < cells.size(); i++) {
    const int yellow = CountColour(0xFFFFFF00, cells[i]->m_nScreenX, 20, 49, 48);
    EXPECT_EQ(yellow > 0, cases[i].count) << "cell " << i;
    EXPECT_EQ(cells[i]->m_bHasGood, cases[i].hasGood) << "cell " << i;
  }
  // "1", not more: the yellow ends within one glyph of x 4.
  EXPECT_LT(RightmostOf(0xFFFFFF00, 20, 20, 49, 48), 20 + 4 + 7);
  EXPECT_EQ(cells[2]->m_wGoodId, 480) << "the stock's id is kept for the destroy request";
  // An unknown article leaves the goods record blank even though the cell still remembers the id.
  EXPECT_EQ(cells[2]->m_Good.wGoodId, 0);

  // The red frame only while the pointer is strictly inside the icon.
  PointAt(20, 40);  // on the left border
  DrawRoot();
  // The area reaches five pixels beyond the cell on the left and top, so a frame drawn outside the
  // icon would be noticed too. It ends at x 74, short of the next cell at 80.
  EXPECT_EQ(CountColour(0xFFFF0000, 15, 15, 60, 60), 0);
  PointAt(21, 40);
  DrawRoot();
  // One column at the icon's left edge, 48 rows high. More than 40 red ones means a continuous
  // vertical line and not just a corner.
  EXPECT_GT(CountColour(0xFFFF0000, 20, 20, 1, 48), 40) << "the frame runs down the icon's left edge";
}

// Kitchenware offers (bought, on sale, past the list) and the champion's
// cookware (not equipped, enhanced, plain).
TEST_F(RestaurantGoldenTest, KitchenwareAndChampionCells) {
  packwriter::ItemImage wok;
  wok.name = "铁锅";
  wok.stdMode = 63;
  wok.ac2 = 3;
  wok.mac1 = 500;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(wok);
  // Built from iterators because the image contains zero bytes, at which a C string would end.
  const std::string image(bytes.begin(), bytes.end());
  // The byte in front of each image says whether the offer has been bought: 1 for the first, 0 for
  // the second. The zero needs std::string(1, '\0'), since a "\0" literal would count as an empty
  // string and drop the byte.
  Feed(packwriter::RestaurantMsg(60, 0, 0, 0, packwriter::PropList({{0, "\1" + image}, {0, std::string(1, '\0') + image}})));
  std::string info(CRestaurantMgr::kChampionInfoSize, '\0');
  // Writes one cookware description of 36 bytes into the champion's block. They follow each other
  // from offset 132, so number 0 starts at 132, number 1 at 168 and number 2 at 204.
  const auto cookware = [&info](int i, uint16_t picture, uint16_t quality, uint8_t level) {
    std::string desc(36, '\0');
    // The name has to encode to exactly the four bytes it replaces; otherwise the offsets below
    // and the 36-byte spacing in the block would shift.
    desc.replace(0, 4, "砧板");
    // The picture is stored low byte first: 77 becomes 77, 0. A picture of 0 is what marks the
    // slot as not equipped.
    desc[16] = static_cast<char>(picture & 0xFF), desc[17] = static_cast<char>(picture >> 8);
    desc[20] = static_cast<char>(quality);
    desc[22] = 60;
    desc[24] = static_cast<char>(level);
    info.replace(132 + 36 * i, 36, desc);
  };
  cookware(0, 0, 4, 5);  // not equipped whatever its level
  cookware(1, 77, 4, 3);
  cookware(2, 77, 2, 0);
  Feed(packwriter::RestaurantMsg(33, 0, CRestaurantMgr::kChampionInfoSize, 0, info));
  ASSERT_EQ(g_RestaurantMgr.Kitchenware().size(), 2u);
  // 132 + 36 + 24 = 192 is the level byte of the second description, so this confirms that the
  // block was laid out as intended before any cell reads it.
  ASSERT_EQ(g_RestaurantMgr.ChampionInfo()[132 + 36 + 24], 3);

  CRestaurantGoodCtrl* bought = Cell(5, 5, CRestaurantGoodCtrl::KIND_BUY_KITCHENWARE, 0);
  CRestaurantGoodCtrl* onSale = Cell(90, 5, CRestaurantGoodCtrl::KIND_BUY_KITCHENWARE, 1);
  Cell(175, 5, CRestaurantGoodCtrl::KIND_BUY_KITCHENWARE, 2);  // past the list: nothing
  // Placed at x 260, 315 and 370, the columns that the green level checks below use.
  for (int i = 0; i < 3; i++) Cell(260 + 55 * i, 5, CRestaurantGoodCtrl::KIND_CHAMPION, i);
  // The point (95, 145) is inside the 78 by 150 offer at (90, 5) but under its icon, so the hover
  // picture appears without a tip.
  PointAt(90 + 5, 5 + 140);  // in the unbought offer, below its icon
  DrawRootLoaded();
  ExpectRegionGolden("restaurant_good_cells", 0, 0, 430, 160, kRestaurantGoldenFolder);
  constexpr uint32_t kHoverPicture = 0xFF44CC44;  // the inside of picture 8981
  EXPECT_GT(CountColour(kHoverPicture, 90, 5, 78, 150), 0);
  // The champion's unequipped slot draws no level however high its level byte.
  EXPECT_EQ(CountColour(0xFF00FF00, 260, 5, 49, 48), 0);
  // The slot at 315 is the control case: with picture 77 and level 3 it must draw its green level,
  // which shows that the zero counts on either side are not just a wrong colour.
  EXPECT_GT(CountColour(0xFF00FF00, 315, 5, 49, 48), 0);
  EXPECT_EQ(CountColour(0xFF00FF00, 370, 5, 49, 48), 0) << "level 0 shows no level";
  PointAt(5 + 5, 5 + 140);
  DrawRoot();
  EXPECT_EQ(CountColour(kHoverPicture, 0, 0, 430, 160), 0) << "a bought offer has no hover picture";
  // The price line: digits in white for the offer on sale, none for the
  // bought one (its words have no digits).
  EXPECT_GT(CountColour(0xFFFFFFFF, 90, 5 + 85, 78, 14), 0);
  EXPECT_EQ(CountColour(0xFFFFFFFF, 5, 5 + 85, 78, 14), 0);
  EXPECT_EQ(g_HoverTipBox.GetLineCount(), 0) << "outside the icon: no tip";

  // The cookware tip under the pointer, strictly inside the icon.
  ASSERT_EQ(onSale->m_nIconX, 15);
  PointAt(90 + 15, 5 + 30);  // the icon's left edge
  DrawRoot();
  // The cell is already hovered while the pointer is on the edge; it is the icon's stricter bounds
  // that hold the tip back.
  EXPECT_EQ(g_pMainWnd->GetHoverWnd(), onSale);
  EXPECT_EQ(g_HoverTipBox.GetLineCount(), 0);
  PointAt(90 + 30, 5 + 30);
  DrawRoot();
  ASSERT_GT(g_HoverTipBox.GetLineCount(), 0);
  EXPECT_EQ(g_HoverTipBox.LineText(0), "铁锅");
  (void)bought;
}

// The purchase window's three pages (its panel, without its pictures): the
// materials with typed quantities and the total, the garden fruits with
// their garden counts, and the kitchenware offers, one bought.
TEST_F(RestaurantGoldenTest, PurchasePages) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  Feed(packwriter::RestaurantMsg(5, 0, 3, 0, packwriter::RestaurantStockBytes({{7, 9}, {8, 3}})));
  wnd->CloseSubWnd();
  g_pMainWnd->Msg(AUTO_RESTAURANT, 109, 0);
  auto* buy = dynamic_cast<CRestaurantResBuyWnd*>(wnd->GetSubWnd());
  ASSERT_NE(buy, nullptr);
  // Field 0 costs 8 apiece and field 2 costs 10, so 12 and 30 come to 96 + 300 = 396. Field 1 is
  // left alone and adds nothing to the total.
  buy->QuantityField(0)->SetText("12");
  buy->QuantityField(2)->SetText("30");
  DrawRootLoaded();
  EXPECT_EQ(buy->GetTotal(), 12 * 8 + 30 * 10);
  EXPECT_EQ(buy->GetTotalColour(), 0xFFFF0000u) << "300 coupons are short of 396";
  ExpectWindowGolden("restaurant_purchase_stuff", buy, kRestaurantGoldenFolder);

  // Message 139 turns the open purchase window to the page given in its parameter, so the same
  // pointer serves for all three goldens.
  g_pMainWnd->Msg(AUTO_RESTAURANT, 139, 1);
  buy->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(buy->FillButton()));
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_purchase_garden", buy, kRestaurantGoldenFolder);

  g_pMainWnd->Msg(AUTO_RESTAURANT, 139, 2);
  packwriter::PropEntries offers;
  for (int i = 0; i < 3; i++) {
    packwriter::ItemImage item;
    item.name = i == 0 ? "铁锅" : "菜刀";
    item.stdMode = 63;
    item.ac2 = static_cast<uint16_t>(2 + i);
    item.mac1 = static_cast<uint16_t>(100 * (i + 1));
    item.serial = 7001 + static_cast<uint32_t>(i);
    const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
    // The leading byte marks the second offer as bought, as in KitchenwareAndChampionCells.
    // Serials 7001 to 7003 keep the three offers apart although the last two share a name.
    offers.push_back({0, std::string(1, i == 1 ? '\1' : '\0') + std::string(bytes.begin(), bytes.end())});
  }
  // The offers arrive once their page is already showing, so the page must fill itself from the
  // message.
  Feed(packwriter::RestaurantMsg(60, 21600 + 1800, 0, 20, packwriter::PropList(offers)));
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_purchase_kitchenware", buy, kRestaurantGoldenFolder);
}

// The kitchen with its second dish selected and the chef list open.
TEST_F(RestaurantGoldenTest, KitchenWithTheChefListOpen) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  CRestaurantKitchenWnd* kitchen = OpenKitchen(wnd);
  ASSERT_NE(kitchen, nullptr);
  ASSERT_EQ(g_RestaurantMgr.GetRestaurant(true).ShownMenu().size(), 6u);
  // The rows start at y 83 and are 21 pixels high, so 83 + 21 + 5 = 109 falls five pixels into the
  // second row, index 1.
  kitchen->OnLeftButtonUp(60, 83 + 21 + 5);
  ASSERT_EQ(kitchen->GetSelRow(), 1);
  PointAt(795, 595);  // no row of the list under the pointer
  kitchen->OnPopChef();
  // The chef list hangs on the root window and not on the kitchen, which is why it is looked up
  // there.
  ASSERT_NE(g_pMainWnd->GetSonCtrl(&CEditPoper::s_TagClass), nullptr) << "the chef list is open";
  DrawRootLoaded();
  EXPECT_GT(kitchen->GetQuality(), 0.0f);
  ExpectWindowGolden("restaurant_kitchen", kitchen, kRestaurantGoldenFolder);
  // The popup's choice is static, so it is cleared here and does not follow into the next test.
  CEditPoper::ClearChoice();
}

// The kitchen's first dish (6) shows its picture, the one after its "tex",
// white-framed at (17, 407).
TEST_F(RestaurantGoldenTest, KitchenDrawsTheDishPictureAfterItsTex) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  CRestaurantKitchenWnd* kitchen = OpenKitchen(wnd);
  ASSERT_NE(kitchen, nullptr);
  ASSERT_NE(kitchen->Selected(), nullptr);
  ASSERT_EQ(kitchen->Selected()->m_nId, 6);
  PointAt(795, 595);
  DrawRootLoaded();
  // All 40 pixels of the column must be white, which is the left border of the 40 by 40 picture
  // stored as 107. Had the "tex" number 106 been used as it stands, there would be no picture to
  // draw.
  EXPECT_EQ(CountColour(0xFFFFFFFF, kitchen->m_nScreenX + 17, kitchen->m_nScreenY + 407, 1, 40), 40);
}

// A guest's side in Bo's restaurant: the employee list (one still full),
// then the menu as a plain list and as the order form with its bar.
TEST_F(RestaurantGoldenTest, ChooseEaterAndMenu) {
  // Ann's restaurant is fed first because the list offers her employees, and the visit to Bo comes
  // second so that his is the one on the screen. The 600 seconds left of a meal are what disables
  // the second employee's button.
  packwriter::RestaurantScene own = packwriter::SampleRestaurant("Ann", "Ann's Diner");
  own.employees[1].mealSeconds = 600;
  for (const std::string& msg : packwriter::RestaurantSceneMessages(own, true)) Feed(msg);
  CRestaurantWnd* wnd = Enter("Bo");
  ASSERT_NE(wnd, nullptr);
  wnd->CloseSubWnd();
  g_pMainWnd->Msg(AUTO_RESTAURANT, 104, 0);
  auto* eaters = dynamic_cast<CRestaurantChooseChefEatWnd*>(wnd->GetSubWnd());
  ASSERT_NE(eaters, nullptr);
  PointAt(795, 595);
  DrawRootLoaded();
  EXPECT_TRUE(eaters->RowButton(0)->IsEnable());
  EXPECT_TRUE(eaters->RowButton(1)->IsShow());
  EXPECT_FALSE(eaters->RowButton(1)->IsEnable()) << "still full";
  ExpectWindowGolden("restaurant_choose_eater", eaters, kRestaurantGoldenFolder);

  wnd->CloseSubWnd();
  g_pMainWnd->Msg(AUTO_RESTAURANT, 108, 0);
  auto* menu = dynamic_cast<CRestaurantMenuWnd*>(wnd->GetSubWnd());
  ASSERT_NE(menu, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_menu", menu, kRestaurantGoldenFolder);

  wnd->CloseSubWnd();
  CRestaurantMgr& m = g_RestaurantMgr;
  // The order is set straight in the manager instead of being played through with messages. With
  // it active, the same message 108 that brought up the plain list now brings up the order form.
  m.m_bOrderActive = 1;
  m.m_bOrderAccepted = 1;  // closing sends nothing
  m.m_dwChosenChef = 101;
  // Moves the start of the order 30 seconds into the past, so that the bar is drawn under way and
  // not at its beginning.
  m.m_dwOrderTick = GetTickCount() - 30000;
  g_pMainWnd->Msg(AUTO_RESTAURANT, 108, 0);
  menu = dynamic_cast<CRestaurantMenuWnd*>(wnd->GetSubWnd());
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->OrderButton(), nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_order_form", menu, kRestaurantGoldenFolder);
  // The order is withdrawn before TearDown closes the window.
  m.m_bOrderActive = m.m_bOrderAccepted = 0;
}

// The kitchen's quick purchase of a dish, four portions.
TEST_F(RestaurantGoldenTest, QuickBuy) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  CRestaurantKitchenWnd* kitchen = OpenKitchen(wnd);
  ASSERT_NE(kitchen, nullptr);
  kitchen->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(kitchen->QuickBuyButton()));
  // The purchase window belongs to the kitchen, so it is fetched from there and not from the
  // restaurant's sub window.
  auto* buy = dynamic_cast<CRestaurantQuickBuyWnd*>(kitchen->QuickBuyWnd());
  ASSERT_NE(buy, nullptr);
  buy->QuantityEdit()->SetText("4");
  PointAt(795, 595);
  DrawRootLoaded();
  EXPECT_EQ(buy->GetQuantity(), 4);
  ExpectWindowGolden("restaurant_quick_buy", buy, kRestaurantGoldenFolder);
}

// The staff sheet's employees: Ann's sample with employee 102 on show and
// employee 101 carrying a +3 board for its first attribute.
class RestaurantStaffGoldenTest : public RestaurantGoldenTest {
 protected:
  // Enters Ann's restaurant, replaces employee 101 with the one built here, puts 102 on show and
  // opens sub window 2. The dishes can be chosen so that a test can give 101 a dish of its own.
  // Returns null when a step fails, as ASSERT cannot be used in a function with a result.
  CRestaurantEmployeeManage* OpenStaff(std::vector<uint16_t> dishes = {1, 2, 3}) {
    CRestaurantWnd* wnd = Enter("Ann");
    if (!wnd) return nullptr;
    packwriter::RestaurantEmployeeImage e;
    e.id = 101;
    e.name = "老王";
    e.level = 12;
    e.talent = 35;
    e.role = 1;
    e.dishesAtOnce = 2;
    // Five different values, 20, 25, 30, 35 and 40, so that attributes shown in the wrong order
    // would be visible in the golden.
    for (int i = 0; i < 5; i++) e.attributes[i] = static_cast<uint16_t>(20 + 5 * i);
    e.attributes[5] = 6;
    e.dishes = std::move(dishes);
    e.trainingsLeft = 4;
    std::string bytes = packwriter::RestaurantEmployeeBytes(e);
    // The same 36-byte description as the champion's cookware: picture at 16, quality at 20 and
    // strengthening level at 24. The name again has to fill exactly four bytes.
    std::string desc(36, '\0');
    desc.replace(0, 4, "砧板");
    desc[16] = 7, desc[18] = 8, desc[20] = 3, desc[24] = 3;
    // Bytes 102 to 137 of the employee's record hold the cookware of the first attribute. The
    // replacement must be as long as what it replaces, or the rest of the record moves.
    bytes.replace(102, 36, desc);
    Feed(packwriter::RestaurantMsg(3, 0, 0, 0, packwriter::PropList({{2, bytes}})));
    Feed(packwriter::RestaurantMsg(8, 102, 5));
    wnd->CloseSubWnd();
    wnd->SwitchSubWnd(2);
    return dynamic_cast<CRestaurantEmployeeManage*>(wnd->GetSubWnd());
  }
};

TEST_F(RestaurantStaffGoldenTest, TheStaffSheetWithASelectionAndItsMenu) {
  // Must be paired with FreeShareText, which is called once the menu has been drawn.
  BuildShareText();  // the menu's entries
  CRestaurantEmployeeManage* manage = OpenStaff();
  ASSERT_NE(manage, nullptr);
  PointAt(manage->m_nScreenX + 250, manage->m_nScreenY + 72 + 21 + 10);
  // The rows start at y 72 and are 21 pixels high, so y 103 is in the second row. The left button
  // selects it and the right button then opens the menu for the selection.
  manage->OnLeftButtonDown(250, 72 + 21 + 10);
  manage->OnRightButtonUp(250, 72 + 21 + 10);
  DrawRootLoaded();
  // Kept in a variable so that the shared text can be freed before the assertion; a failing ASSERT
  // leaves the function at once and would skip the release.
  const bool menuOpen = CCtrlMenuWndQ::GetOpenMenu() != nullptr;
  if (menuOpen) ExpectWindowGolden("restaurant_staff_sheet", manage, kRestaurantGoldenFolder);
  FreeShareText();
  ASSERT_TRUE(menuOpen);
}

TEST_F(RestaurantStaffGoldenTest, TheInformationSheetWithItsCookware) {
  CRestaurantEmployeeManage* manage = OpenStaff();
  ASSERT_NE(manage, nullptr);
  manage->SwitchSubWnd(CRestaurantEmployeeManage::SUB_INFO);
  auto* info = dynamic_cast<CRestaurantEmployeeInfo*>(manage->SubWnd(CRestaurantEmployeeManage::SUB_INFO));
  ASSERT_NE(info, nullptr);
  info->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(info->PlusButton(1)));
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_staff_info", info, kRestaurantGoldenFolder);
}

// A dish's text in the kitchen and on the employee's sheet, and the
// washing window's introduction, run 16 pixels a line.
TEST_F(RestaurantStaffGoldenTest, DishTextsAndTheWashingIntroductionRunSixteenPixelsALine) {
  packwriter::XmlElement data = packwriter::RestaurantDataXml();
  data.Add(packwriter::XmlElement("dish")).Attr("id", 201).Attr("name", "dish").Attr("price", 10).Text("AB\nAB");
  ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, data));
  // Dish 201 is the employee's only dish, so its two-line text is the one on the sheet.
  CRestaurantEmployeeManage* manage = OpenStaff({201});
  ASSERT_NE(manage, nullptr);
  manage->SwitchSubWnd(CRestaurantEmployeeManage::SUB_INFO);
  auto* info = dynamic_cast<CRestaurantEmployeeInfo*>(manage->SubWnd(CRestaurantEmployeeManage::SUB_INFO));
  ASSERT_NE(info, nullptr);
  DrawRootLoaded();
  std::vector<int> tops = LineTops(0xFFFFFFFFu, info->m_nScreenX + 308, info->m_nScreenY + 306, 304, 40);  // above the requirements
  ASSERT_EQ(tops.size(), 2u) << "the employee's dish text";
  EXPECT_EQ(tops[1] - tops[0], 16) << "the employee's dish text";

  CRestaurantWnd* wnd = g_pRestaurantWnd;
  wnd->CloseSubWnd();
  // OpenKitchen is not used here because it would feed the sample menu; this check needs a menu
  // whose first dish is 201.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->GetButton(1)));
  auto* kitchen = dynamic_cast<CRestaurantKitchenWnd*>(wnd->GetSubWnd());
  ASSERT_NE(kitchen, nullptr);
  packwriter::RestaurantMenuEntry entry;
  entry.dish = 201;
  Feed(packwriter::RestaurantMsg(4, 0, 0, 12, packwriter::RestaurantMenuBytes({entry})));
  ASSERT_NE(kitchen->Selected(), nullptr);
  PointAt(795, 595);
  DrawRootLoaded();
  tops = LineTops(0xFFFFFFFFu, kitchen->m_nScreenX + 124, kitchen->m_nScreenY + 428, 240, 48);
  ASSERT_EQ(tops.size(), 2u) << "the kitchen's dish description";
  EXPECT_EQ(tops[1] - tops[0], 16) << "the kitchen's dish description";

  wnd->CloseSubWnd();
  wnd->ToggleWashWnd();
  // The washing window is kept apart from the sub windows and has its own toggle and getter.
  auto* wash = dynamic_cast<CRestaurantWashWnd*>(wnd->GetWashWnd());
  ASSERT_NE(wash, nullptr);
  DrawRootLoaded();
  // The test font draws few of the texts' glyphs: the lit lines are some
  // whole lines apart (four in both texts).
  tops = LineTops(0xFFFFFFFFu, wash->m_nScreenX + 21, wash->m_nScreenY + 68, 205, 120);
  ASSERT_GE(tops.size(), 2u) << "the washing introduction";
  // Two lit lines that are four lines apart measure 4 * 16 = 64 pixels, so a wrong line height
  // shows up fourfold.
  EXPECT_EQ(tops[1] - tops[0], 4 * 16) << "the washing introduction";
  tops = LineTops(0xFFFF0000u, wash->m_nScreenX + 21, wash->m_nScreenY + 194, 205, 100);
  ASSERT_GE(tops.size(), 2u) << "the washing bonus note";
  EXPECT_EQ(tops[1] - tops[0], 4 * 16) << "the washing bonus note";
}

TEST_F(RestaurantStaffGoldenTest, RecruitWithAHiredCandidate) {
  CRestaurantEmployeeManage* manage = OpenStaff();
  ASSERT_NE(manage, nullptr);
  manage->SwitchSubWnd(CRestaurantEmployeeManage::SUB_RECRUIT);
  packwriter::PropEntries entries;
  // Candidates 501 to 503 with talents 10, 30 and 50. The middle one differs in two ways: it alone
  // has decoration 1, and it alone carries the leading 1 that marks it as hired.
  for (uint32_t i = 0; i < 3; i++) {
    packwriter::RestaurantEmployeeImage c;
    c.id = 501 + i;
    c.name = "Cand" + std::to_string(i);
    c.talent = static_cast<uint16_t>(10 + 20 * i);
    c.decoration = static_cast<uint8_t>(i % 2);
    entries.push_back({2, std::string(1, i == 1 ? '\1' : '\0') + packwriter::RestaurantEmployeeBytes(c)});
  }
  // The list is preceded by a four-byte number, so the parser has to step over it before it reads
  // the entries.
  Feed(packwriter::RestaurantMsg(8, 0, 0, 0, packwriter::U32Bytes(1200) + packwriter::PropList(entries)));
  auto* recruit = manage->SubWnd(CRestaurantEmployeeManage::SUB_RECRUIT);
  ASSERT_NE(recruit, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_staff_recruit", recruit, kRestaurantGoldenFolder);
}

TEST_F(RestaurantStaffGoldenTest, ReTrainingInBothModes) {
  CRestaurantEmployeeManage* manage = OpenStaff();
  ASSERT_NE(manage, nullptr);
  for (int mode : {0, 1}) {
    manage->SwitchSubWnd(CRestaurantEmployeeManage::SUB_RETRAIN, mode);
    CRestaurantContainer* wnd = manage->SubWnd(CRestaurantEmployeeManage::SUB_RETRAIN);
    ASSERT_NE(wnd, nullptr);
    DrawRootLoaded();
    ExpectWindowGolden(mode ? "restaurant_staff_retrain_senior" : "restaurant_staff_retrain", wnd,
                       kRestaurantGoldenFolder);
    // Closed between the rounds, so that the second mode is built from the start and not laid over
    // the first.
    manage->CloseSubWnd(CRestaurantEmployeeManage::SUB_RETRAIN);
  }
}

TEST_F(RestaurantStaffGoldenTest, TheWardrobeOnItsDecorationAndEquipmentTypesAndTheUpgrade) {
  CRestaurantEmployeeManage* manage = OpenStaff();
  ASSERT_NE(manage, nullptr);
  // The chosen type lives in the global equipment manager. It is set before the wardrobe opens so
  // that the first golden does not depend on earlier choices, and set back at the end.
  g_RestaurantEquipMgr.SubmitType(0, 0);
  manage->SwitchSubWnd(CRestaurantEmployeeManage::SUB_EQUIP);
  auto* wardrobe = dynamic_cast<CRestaurantEmployeeEquipWnd*>(manage->SubWnd(CRestaurantEmployeeManage::SUB_EQUIP));
  ASSERT_NE(wardrobe, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_staff_wardrobe", wardrobe, kRestaurantGoldenFolder);
  // The click message carries the index of the tab, here 2 for the equipment type.
  wardrobe->Msg(CN_CLICK, 2, reinterpret_cast<intptr_t>(wardrobe->TypeTabs()));
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_staff_wardrobe_equipment", wardrobe, kRestaurantGoldenFolder);
  wardrobe->OperUpgrade(wardrobe->Cell(0));
  ASSERT_NE(wardrobe->UpgradeWnd(), nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_staff_upgrade", wardrobe->UpgradeWnd(), kRestaurantGoldenFolder);
  g_RestaurantEquipMgr.SubmitType(0, 0);
}

// The smithy's help page and its target-level choice over the restaurant.
TEST_F(RestaurantGoldenTest, StrengtheningHelpAndTargetLevel) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  wnd->CloseSubWnd();
  // Creates a window directly as a child of the restaurant, without SwitchSubWnd. GetSubWnd
  // therefore does not know about it, and the test has to remove it itself.
  const auto open = [wnd](CRestaurantContainer* child) {
    wnd->AddControl(child, 0);
    child->Create(wnd, 0, 0, 0, 0, CS_NOBACK, 0xFFFFFFFF, nullptr);
    return child;
  };
  CRestaurantContainer* help = open(new CRestaurantIllusmationWnd);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_strengthen_help", help, kRestaurantGoldenFolder);
  // RemoveControl takes the address of a CControl pointer, and the address of a
  // CRestaurantContainer pointer does not convert to that, hence the extra variable.
  CControl* gone = help;
  wnd->RemoveControl(&gone);
  CRestaurantContainer* level = open(new CRestaurantEnhanceSetWnd);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_strengthen_target", level, kRestaurantGoldenFolder);
  gone = level;
  wnd->RemoveControl(&gone);
}

// The smithy on its kitchen knives: idle with the first piece taken, then a
// single strengthening half counted down.
TEST_F(RestaurantGoldenTest, SmithyIdleAndCounting) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  packwriter::PropEntries pieces;
  // Six knives with qualities 1, 2, 3, 0, 1, 2 and strengthening levels 2 to 12, so that
  // neighbouring cells differ in the golden.
  for (uint16_t i = 1; i < 7; i++) {
    packwriter::ItemImage knife;
    knife.serial = 9100 + i;
    knife.name = "菜刀";
    knife.stdMode = 61;
    knife.looks = 120;
    knife.ac2 = i % 4;  // the quality behind the cell
    knife.price = static_cast<int32_t>(100 * i);
    auto entry = packwriter::RestaurantPackEntry(static_cast<uint16_t>(6 * 48 + i), &knife);
    // The level is written into the finished entry, two bytes of prefix and then byte 141 of the
    // item.
    entry.second[2 + 141] = static_cast<char>(i * 2);  // the strengthening level
    pieces.push_back(entry);
  }
  Feed(packwriter::RestaurantMsg(57, 0, 0, 0, packwriter::PropList(pieces)));
  wnd->CloseSubWnd();
  wnd->SwitchSubWnd(14);
  auto* smithy = dynamic_cast<CRestaurantTieJiangPuWnd*>(wnd->GetSubWnd());
  ASSERT_NE(smithy, nullptr);
  smithy->Msg(AUTO_RESTAURANT, 133, 0);
  // Setting the selection only changes the radio group; the click message after it is what makes
  // the smithy list the new kind.
  smithy->KindGroup()->m_nSelected = 1;
  smithy->Msg(CN_CLICK, 1, reinterpret_cast<intptr_t>(smithy->KindGroup()));
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_smithy", smithy, kRestaurantGoldenFolder);
  // The selected cell's red frame: 54 pixels square, two pixels around the
  // 50-pixel cell at (349, 70) on every side.
  const std::vector<uint32_t> pixels = BackBuffer();
  // Takes positions relative to the smithy and ignores alpha, which the mask removes.
  const auto red = [&](int x, int y) {
    return (pixels[static_cast<size_t>((smithy->m_nScreenY + y) * m_nWidth + smithy->m_nScreenX + x)] & 0xFFFFFFu) ==
           0xFF0000u;
  };
  // The cell covers x 349 to 398. Two pixels more on each side give 347 as the first column of the
  // frame and 400 as the last.
  for (const int side : {347, 400}) EXPECT_TRUE(red(side, 95)) << side;
  // Likewise in height: 70 - 2 = 68 and 70 + 50 + 1 = 121.
  for (const int side : {68, 121}) EXPECT_TRUE(red(370, side)) << side;
  // One pixel beyond the frame, here and in the next check, to prove that it is not wider than
  // stated.
  EXPECT_FALSE(red(401, 95));
  EXPECT_FALSE(red(370, 122));
  smithy->SelectCell(2);
  smithy->StoneOption()->SetState(0);
  smithy->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(smithy->StrengthenButton()));
  ASSERT_EQ(smithy->Mode(), CRestaurantTieJiangPuWnd::MODE_SINGLE);
  // OnDraw is called directly to move the countdown on without painting the whole screen each
  // time; DrawRootLoaded then paints the frame that is compared.
  for (int i = 0; i < 74; i++) smithy->OnDraw();
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_smithy_counting", smithy, kRestaurantGoldenFolder);
  // Ends the run, so that TearDown does not close the smithy in the middle of a countdown.
  smithy->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(smithy->StopButton()));
}

}  // namespace

namespace {

// Drawn without their pictures: each of these windows shows its plain panel.
class RestaurantNeighboursGoldenTest : public RestaurantGoldenTest {
 protected:
  // Replaces whatever sub window is open with the one at that index. The type has to match the
  // index, such as 0 for CRestaurantInfoWnd; otherwise the cast gives null and the caller's ASSERT
  // fails.
  template <typename Wnd>
  Wnd* Open(CRestaurantWnd* wnd, int index) {
    wnd->CloseSubWnd();
    wnd->SwitchSubWnd(index);
    return dynamic_cast<Wnd*>(wnd->GetSubWnd());
  }
  static std::string Series(std::initializer_list<uint32_t> values) {
    std::string out;
    for (uint32_t v : values) out += packwriter::U32Bytes(v);
    return out;
  }
  // Sends three series: entry 0 with seven values, which are different for first 0 and first 1,
  // and entries 1 and 2, which are the same for both. The argument also travels in the message and
  // tells the client which of the two sets this is.
  static void FeedPayoff(int first) {
    Feed(packwriter::RestaurantMsg(
        35, 0, static_cast<uint16_t>(first), 0,
        packwriter::PropList({{0, first ? Series({300, 900, 400, 1200, 800, 100, 60}) : Series({100, 200, 600, 700, 1500, 900, 300})},
                              {1, Series({5000, 4000, 4500, 3000, 2000, 2500, 1000})},
                              {2, Series({20000, 30000, 25000, 9000})}})));
  }
};

TEST_F(RestaurantNeighboursGoldenTest, InformationOwnAndVisitedAndTheRecordList) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  // The length is given because the text holds two zero-terminated records: 18 + 1 and 11 + 1 make
  // 31 bytes. Without it the string would end after the first.
  Feed(packwriter::RestaurantMsg(11, 0, 0, 0, std::string("Bo washed 5 plates\0Cy ate fish\0", 31)));
  auto* info = Open<CRestaurantInfoWnd>(wnd, 0);
  ASSERT_NE(info, nullptr);
  FeedPayoff(0);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_info_own", info, kRestaurantGoldenFolder);
  auto* list = Open<CRestaurantDynamicInfoWnd>(wnd, 16);
  ASSERT_NE(list, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_record_list", list, kRestaurantGoldenFolder);
  wnd->CloseSubWnd();
  // Ann's half is finished; its frame messages are dropped so that they cannot appear in Bo's
  // picture.
  CSelfHelper::ClearFrameMsgs();

  // A new restaurant is laid out, so both the window and the information pointer are fetched
  // again.
  wnd = Enter("Bo");
  ASSERT_NE(wnd, nullptr);
  info = Open<CRestaurantInfoWnd>(wnd, 0);
  ASSERT_NE(info, nullptr);
  FeedPayoff(0);
  FeedPayoff(1);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_info_visited", info, kRestaurantGoldenFolder);
}

TEST_F(RestaurantNeighboursGoldenTest, WashingPagesAndEvents) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  wnd->CloseSubWnd();
  wnd->ToggleWashWnd();
  auto* wash = dynamic_cast<CRestaurantWashWnd*>(wnd->GetWashWnd());
  ASSERT_NE(wash, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_wash_0", wash, kRestaurantGoldenFolder);
  // A page is brought up by naming it to OnHide and then showing the window again; the clean and
  // no-energy pages below follow the same pattern.
  wash->OnHide(CRestaurantWashWnd::PAGE_WASHING);  // a run (its bar drawn empty once the time is up)
  wash->SetShow(1);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_wash_1", wash, kRestaurantGoldenFolder);
  // The result page is reached through the server's message and not through OnHide, because it
  // needs the outcome the message brings.
  Feed(packwriter::RestaurantMsg(51, 0, 6));
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_wash_2", wash, kRestaurantGoldenFolder);
  wash->OnHide(CRestaurantWashWnd::PAGE_CLEAN);
  wash->SetShow(1);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_wash_3", wash, kRestaurantGoldenFolder);
  wash->OnHide(CRestaurantWashWnd::PAGE_NO_ENERGY);
  wash->SetShow(1);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_wash_4", wash, kRestaurantGoldenFolder);
  // Two events of different types, so that the window has more than one to count and page through.
  Feed(packwriter::RestaurantMsg(19, 0, 0));
  Feed(packwriter::RestaurantMsg(19, 0, 1));
  auto* events = dynamic_cast<CRestaurantWashEventWnd*>(wnd->GetWashEventWnd());
  ASSERT_NE(events, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_wash_events", events, kRestaurantGoldenFolder);
}

// An event of a type the data file does not describe is still counted in
// the title, only its picture is missing.
TEST_F(RestaurantNeighboursGoldenTest, AWashingEventOfAnUndescribedTypeIsCountedInTheTitle) {
  // Returns the number of white pixels in the title for one event of the given type, or -1 when a
  // window did not open.
  const auto titlePixels = [this](uint16_t type) {
    CRestaurantWnd* wnd = Enter("Ann");
    if (!wnd) return -1;
    wnd->CloseSubWnd();
    // Toggling an open window would close it, so it is toggled only if it is not there yet.
    if (!wnd->GetWashWnd()) wnd->ToggleWashWnd();
    Feed(packwriter::RestaurantMsg(19, 0, type));
    const CControl* events = wnd->GetWashEventWnd();
    if (!events) return -1;
    DrawRootLoaded();
    const int n = CountColour(0xFFFFFFFFu, events->m_nScreenX + 70, events->m_nScreenY + 16, 160, 16);
    wnd->ToggleWashWnd();  // closing forgets the events
    return n;
  };
  packwriter::XmlElement data("RestaurantMgr");  // a data file knowing only the events of type 0
  data.Add(packwriter::XmlElement("washevent")).Attr("type", 0).Attr("tex", 8974).Text("text");
  ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, data));
  const int known = titlePixels(0);
  // Rules out that both calls failed with -1 or drew no title, in which case the comparison below
  // would pass without proving anything.
  ASSERT_GT(known, 0);
  // Equal pixel counts stand for equal titles: were the undescribed event left out of the count,
  // the digits would differ.
  EXPECT_EQ(titlePixels(1), known) << "\"特殊事件1/1\" either way";
}

TEST_F(RestaurantNeighboursGoldenTest, SettingsPagesExperienceAndVisitList) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  auto* set = Open<CRestaurantSetWnd>(wnd, 6);
  ASSERT_NE(set, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_settings_base", set, kRestaurantGoldenFolder);
  // As with the smithy's radio group, the selection is set first and the click message then makes
  // the window change its page.
  set->PageGroup()->m_nSelected = 1;
  set->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(set->PageGroup()));
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_settings_stamina", set, kRestaurantGoldenFolder);
  auto* exp = Open<CRestaurantExpWnd>(wnd, 13);
  ASSERT_NE(exp, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_experience", exp, kRestaurantGoldenFolder);
  auto* visit = Open<CRestaurantFriendWnd>(wnd, 8);
  ASSERT_NE(visit, nullptr);
  std::string friends;
  // Only Cyd gets the flag, so the golden shows a marked row between two plain ones.
  for (const char* name : {"Bo", "Cyd", "Dee"}) friends += packwriter::RestaurantFriendBytes(name, name[0] == 'C');
  Feed(packwriter::RestaurantMsg(31, 0, 0, 17, friends));
  visit->OnMouseMove(30, 59 + 21 + 3);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_visit_list", visit, kRestaurantGoldenFolder);
}

TEST_F(RestaurantNeighboursGoldenTest, RankTabsWordsAndTheChampion) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  std::string money;
  // The sums begin at 3000000000, above the 2147483647 a signed 32-bit number can hold, so a
  // signed reading would show up as negative funds. They fall by 1000 a row, which keeps the
  // twelve rows distinct.
  for (uint32_t i = 0; i < 12; i++) {
    money += packwriter::RestaurantRankRowBytes(0, "P" + std::to_string(i), 3000000000u - 1000 * i, "Inn", "Come eat", 5);
  }
  const std::string dishes = packwriter::RestaurantDishRankRowBytes(0, "Ann", 4, "Diner");
  // One compressed message carries two of the tables, 0 for the funds and 3 for the dishes, so
  // both tabs can be drawn without another answer.
  Feed(packwriter::RestaurantMsg(34, 0, 0, 0, packwriter::RestaurantCompressed(packwriter::PropList({{0, money}, {3, dishes}}))));
  // The time of the last request is static and outlives the window, so it is cleared before
  // opening to be independent of earlier tests.
  CRestaurantRankWnd::RequestTick() = 0;
  auto* rank = Open<CRestaurantRankWnd>(wnd, 7);
  ASSERT_NE(rank, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_rank_funds", rank, kRestaurantGoldenFolder);
  rank->Tabs()->m_nSelected = CRestaurantRankWnd::TAB_DISHES;
  rank->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(rank->Tabs()));
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_rank_dishes", rank, kRestaurantGoldenFolder);
  rank->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(rank->WordsButton()));
  ASSERT_NE(rank->WordsWnd(), nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("restaurant_rank_words", rank->WordsWnd(), kRestaurantGoldenFolder);
  // The last tab is remembered in static storage, which TearDown does not reset; left alone, a
  // later rank window could open on the dishes.
  CRestaurantRankWnd::StoredTab() = 0;

  // The window is opened anew for each owner: Ann's is the player's own restaurant as champion,
  // Bo's is somebody else's.
  for (const char* owner : {"Ann", "Bo"}) {
    auto* champion = Open<CRestaurantChampionWnd>(wnd, 12);
    ASSERT_NE(champion, nullptr);
    packwriter::ChampionInfo info;
    info.owner = owner;
    info.level = 6;
    info.money = 2500000;
    info.fame = 880;
    info.income = 45000;
    info.ownIncome = 12000;
    info.chef = "Chef";
    info.talent = 55;
    info.guests = 320;
    info.ownGuests = 90;
    info.chefFame = 1234;
    // The two curves run in opposite directions, 2000 up to 14000 and 4900 down to 700, so that
    // swapping or reversing them changes the picture.
    for (int i = 0; i < 7; i++) info.curve[i] = 2000u * (i + 1), info.ownCurve[i] = 700u * (7 - i);
    Feed(packwriter::RestaurantMsg(33, 0, 278, 0, packwriter::ChampionInfoBytes(info)));
    DrawRootLoaded();
    ExpectWindowGolden(std::string("restaurant_champion_") + (owner[0] == 'A' ? "own" : "other"), champion,
                       kRestaurantGoldenFolder);
  }
}

}  // namespace
