// The social lists and the dating centre's windows drawn by the real
// renderer on the headless device: the wedding register, the common list and
// the vote result; the master search with a page of rows; the love tree on
// its friendship and love pages, the supplies and the gardener's page; the
// player search with results and the merit ranking; the blessings and the
// pet race with the own rows blinking at a fixed tick; the gift exchange's
// sending and receiving windows; the bottle being written and read, and the
// wish being made. Regenerate on purpose
// with ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "TempDir.h"
#include "engine/core/AppState.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "social/BlessingWnds.h"
#include "social/LoverSearchWnds.h"
#include "social/LoverWnd.h"
#include "social/MarkWnd.h"
#include "social/PopEditWnds.h"
#include "social/RecruitLoverWnd.h"
#include "social/GiftWnds.h"
#include "social/LoveTreeWnds.h"
#include "model/social/LoverData.h"
#include "social/MasterSearchWnd.h"
#include "model/social/NameLists.h"
#include "social/PlayerSearchWnds.h"
#include "social/ServerListWnds.h"
#include "social/ServerLists.h"
#include "social/SocialData.h"
#include "tools/packwriter/LoverWriter.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "tools/packwriter/SocialListWriter.h"
#include "tools/server/DemoDating.h"
#include "tools/server/GameScript.h"
#include "world/Character.h"

namespace dating_golden_test {

using gui_test::Framed;
using namespace packwriter;
// Passed to the golden comparisons below, so the pictures of these windows share one folder.
constexpr char kDatingFolder[] = "tests/mainwnd/golden/";

// Gives the tests a small skin of framed rectangles, a fixed clock and a player named "Me". A test
// fills the data managers through their parsers or the window directly, opens the window with
// Open, draws a frame and compares the picture. The managers outlive a test, so TearDown has to
// empty them.
class DatingGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    // Scrolling and blinking follow the clock, so it starts from a fixed value and moves when a
    // test changes it.
    clock.now = 50000;
    packwriter::PackWriter interface;
    // One row for each button look: its number, size and fill colour. A window that uses a further
    // look needs a row here.
    const struct {
      int look;
      int width, height;
      uint16_t inside;
    } buttons[] = {{1, 14, 14, 0xF846}, {4, 40, 18, 0xF446}, {5, 40, 18, 0xF844}, {90, 16, 16, 0xF628},
                   {91, 16, 16, 0xF628}, {97, 16, 16, 0xF628}, {98, 16, 16, 0xF628}, {146, 14, 14, 0xF4F4},
                   {430, 44, 18, 0xF0CF}, {434, 44, 18, 0xF0CF}, {436, 50, 18, 0xF484}, {437, 60, 18, 0xF484},
                   {438, 60, 18, 0xF484}, {439, 60, 18, 0xF484}, {547, 44, 18, 0xF0CF}, {549, 44, 18, 0xF0CF},
                   {312, 16, 16, 0xF628}, {313, 16, 16, 0xF628}, {404, 40, 18, 0xF844}, {469, 50, 18, 0xF484},
                   {531, 50, 18, 0xF484}, {532, 40, 16, 0xF4F4}, {425, 50, 18, 0xF484}, {426, 50, 18, 0xF844},
                   {428, 60, 18, 0xF0CF}, {429, 60, 18, 0xF0CF}, {431, 60, 18, 0xF4F4}, {432, 60, 18, 0xF484},
                   {433, 60, 18, 0xF484}};
    for (const auto& b : buttons) {
      // The three pieces of a look get the same picture, so the goldens cannot show which piece
      // was drawn, while looks of different size or fill can be told apart.
      for (int piece = 0; piece < 3; piece++) interface.Add(GetSkinTexId(b.look, piece), Framed(b.width, b.height, 0xFFFF, b.inside));
    }
    interface.Add(3230, Framed(12, 12, 0xFFFF, 0xFFE0));
    interface.Add(4457, Framed(520, 420, 0xFFFF, 0xF323));
    interface.Add(2626, Framed(8, 8, 0xF0F0, 0xF4F4));
    interface.Add(7373, Framed(110, 90, 0xFFFF, 0xFC8A));
    // Eight pictures with the ids 4910 to 4917, each with its own fill: stage 3 gives 0xF040 +
    // 0x33 = 0xF073. A wrong stage therefore changes the golden.
    for (int stage = 0; stage <= 7; stage++) interface.Add(4910 + stage, Framed(48, 64, 0xFFFF, static_cast<uint16_t>(0xF040 + stage * 0x11)));
    interface.Add(4920, Framed(32, 32, 0xFFFF, 0xFFF0));
    // Four pictures, 4950 to 4953, again told apart by the fill; the last one gets 0xF08F + 0x900
    // = 0xF98F.
    for (int op = 0; op < 4; op++) interface.Add(4950 + op, Framed(40, 40, 0xFFFF, static_cast<uint16_t>(0xF08F + op * 0x300)));
    // The pack is handed over here, so pictures have to be added above this line.
    StartGui(interface, 800, 600);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
    // The test data uses the same name for the player's own rows, such as those that blink in the
    // blessings and the pet race.
    player.SetName("Me");
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
  }
  void TearDown() override {
    // Pointers to members let one loop close windows of different tests. The list covers the whole
    // fixture, so a test that opens a window in another member should have that member added here.
    for (CControl* CMainWnd::*member : {&CMainWnd::m_pWeddingList, &CMainWnd::m_pCommonList, &CMainWnd::m_pVoteResult,
                                        &CMainWnd::m_pLookForMaster, &CMainWnd::m_pLoveTree, &CMainWnd::m_pLoveTreeStock,
                                        &CMainWnd::m_pLoveTreeConsign, &CMainWnd::m_pPlayerSearch, &CMainWnd::m_pBuOuRank,
                                        &CMainWnd::m_pXmasBless, &CMainWnd::m_pPetRun, &CMainWnd::m_pDrifterSend,
                                        &CMainWnd::m_pDrifterRecv, &CMainWnd::m_pMakeAWish, &CMainWnd::m_pDatingPage,
                                        &CMainWnd::m_pDatingPage2, &CMainWnd::m_pRecruitLover, &CMainWnd::m_pEditPop,
                                        &CMainWnd::m_pBlackName, &CMainWnd::m_pMarkWnd}) {
      g_pMainWnd->CloseMember(g_pMainWnd->*member);
    }
    CWeddingListMgr::Instance().Clear();
    CCommonListMgr::Instance().Clear();
    // The note is emptied by hand as well, so that the "Weekly" of one test cannot appear in
    // another.
    CCommonListMgr::Instance().m_strNote.clear();
    CVoteMgr::Instance().Clear();
    CPLayerSearchMgr::Instance().ClearSearchData();
    // The ranking is a plain array inside the manager, so it is zeroed byte by byte over its full
    // length, apart from the search data.
    std::fill(std::begin(CPLayerSearchMgr::Instance().m_Ranking), std::end(CPLayerSearchMgr::Instance().m_Ranking), BYTE{0});
    player.m_LoverData.Clear(0);
    CPetRunMgr::Clear();
    CXmasBlessMgr::Clear();
    // The gift windows are found by their code and not through a member, so a message with type 0
    // closes them instead of CloseMember.
    for (int code : {AUTO_VALENTINE_DAY_SEND, AUTO_VALENTINE_DAY_RESV}) g_pMainWnd->Msg(code, 0, 0);
    CGiftMgr::Instance().Clear();
    gui_test::GuiFrameTest::TearDown();
    // The pointer is cleared before the object is freed, and both come after the base teardown, so
    // nothing run there meets a dangling pointer.
    g_pGlobalData = nullptr;
    global.reset();
    g_pCharacter = nullptr;
  }
  // Sends the opening message and then reads the member, since the message itself does not hand
  // back the window. A window is moved to a fixed place so the picture does not depend on where it
  // opens. The result is null if nothing opened, which callers check. What type and data mean
  // depends on the code.
  CControl* Open(UINT code, CControl* CMainWnd::*member, intptr_t type = 1, intptr_t data = 0) {
    g_pMainWnd->Msg(code, type, data);
    CControl* wnd = g_pMainWnd->*member;
    if (wnd) wnd->Move(60, 40);
    return wnd;
  }
  platform::ScopedManualClock clock;
  CCharacter player;
  // Created in SetUp after the interface has started, not together with the fixture, and released
  // at the end of TearDown.
  std::unique_ptr<CGlobalData> global;
};

TEST_F(DatingGoldenTest, TheThreeServerLists) {
  std::vector<WeddingCouple> couples;
  // The day runs from 1 to 9 and starts again, so the fixed "0" in front always gives two digits:
  // i = 8 makes 09 and i = 9 makes 01.
  for (int i = 0; i < 12; i++) couples.push_back({"2026-05-0" + std::to_string(i % 9 + 1), "Groom" + std::to_string(i), "Bride" + std::to_string(i), ""});
  const std::string weddings = WeddingListBody(couples);
  CWeddingListMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(weddings.data()), static_cast<int>(weddings.size()));
  // The data argument carries the address of the line's text. A literal lives as long as the
  // program, so the window may keep the pointer.
  CControl* wnd = Open(WND_WEDDING_LIST, &CMainWnd::m_pWeddingList, 1, reinterpret_cast<intptr_t>("Twelve couples this month"));
  ASSERT_NE(wnd, nullptr);
  // The clock moves after the window is open, so the scrolling has time to show: 1280 ms at 128 ms
  // a pixel.
  clock.now += 128 * 10;  // the line scrolled ten pixels
  DrawRootLoaded();
  ExpectWindowGolden("wedding_register", wnd, kDatingFolder);

  // Seven cells for three columns make two full rows and a third with a name alone, so the golden
  // also covers a row that ends early.
  const std::string common = CommonListBody({"Heroes", {"name", "level", "wins"}, {"Ann", "45", "120", "Bob", "38", "96", "Cy"}, "Weekly"});
  CCommonListMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(common.data()), static_cast<int>(common.size()));
  wnd = Open(WND_COMMON_LIST, &CMainWnd::m_pCommonList);
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("common_list", wnd, kDatingFolder);

  // Two entries tie at 30, one has no votes and one has a single vote of 71, so the picture holds
  // equal, empty and very small shares.
  const std::string votes = VoteListBody({{1, "Ann", 30}, {2, "Bob", 10}, {3, "Cy", 30}, {4, "Di", 0}, {5, "Ed", 1}});
  CVoteMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(votes.data()), static_cast<int>(votes.size()));
  // The text goes in with its length; 19 counts the characters without the closing zero.
  CVoteMgr::Instance().SetText(reinterpret_cast<const BYTE*>("Who is the kindest?"), 19);
  wnd = Open(WND_VOTE_RESULT, &CMainWnd::m_pVoteResult);
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("vote_result", wnd, kDatingFolder);
}

TEST_F(DatingGoldenTest, MasterSearchWithAPageOfRows) {
  auto* wnd = dynamic_cast<CLookForMasterWnd*>(Open(WND_LOOK_FOR_MASTER, &CMainWnd::m_pLookForMaster, 0));
  ASSERT_NE(wnd, nullptr);
  const std::string rows = demogame::DemoMasterRows(1, 0);
  // These rows go to the window itself, not to a manager, so it has to be open first. The size
  // travels in the first argument and the address in the second.
  wnd->Msg(3092, static_cast<intptr_t>(rows.size()), reinterpret_cast<intptr_t>(rows.data()));
  wnd->m_nSelected = 1;
  DrawRootLoaded();
  ExpectWindowGolden("master_search", wnd, kDatingFolder);
}

TEST_F(DatingGoldenTest, LoveTreePagesSuppliesAndGardener) {
  // The demo gives whole messages: the first holds the lover data, the second the trees. The 12
  // bytes of the header are cut off because the parsers take the body alone.
  const std::vector<std::string> tree = demogame::DemoLoveTree("Me");
  CLoverDataMgr& lover = player.m_LoverData;
  const std::string block = tree[0].substr(12), trees = tree[1].substr(12);
  lover.InitialData(reinterpret_cast<const BYTE*>(block.data()), static_cast<int>(block.size()));
  lover.InitialTreeData(reinterpret_cast<const BYTE*>(trees.data()), static_cast<int>(trees.size()));
  CControl* wnd = Open(WND_LOVE_TREE, &CMainWnd::m_pLoveTree);
  ASSERT_NE(wnd, nullptr);
  // Two frames are drawn before the comparison, so changes the window makes during the first one
  // are in the picture.
  DrawRootLoaded();
  DrawRootLoaded();
  ExpectWindowGolden("love_tree_love_page", wnd, kDatingFolder);
  // The same tree as a young friendship tree short of water.
  TreeFields young{demogame::kDemoTreeId, "Ann", "Me", 3, 12, 100};
  // The young tree has the same id as the demo's, and the window stays open, so the second golden
  // shows that new data alone moves it to the other page.
  const std::string youngTree = TreeSectionOf(young);
  lover.InitialTreeData(reinterpret_cast<const BYTE*>(youngTree.data()), static_cast<int>(youngTree.size()));
  DrawRootLoaded();
  DrawRootLoaded();
  ExpectWindowGolden("love_tree_friend_page", wnd, kDatingFolder);

  // The tree window is not closed first, so the supplies open over it at the same place. Closing
  // it could change this picture.
  auto* stock = dynamic_cast<CLoveTreeStockWnd*>(Open(WND_LOVE_TREE_STOCK, &CMainWnd::m_pLoveTreeStock));
  ASSERT_NE(stock, nullptr);
  stock->m_pEdits[0]->SetText("20");
  stock->m_pEdits[1]->SetText("3");
  DrawRootLoaded();
  ExpectWindowGolden("love_tree_stock", stock, kDatingFolder);

  auto* care = dynamic_cast<CLoveTreeConsignWnd*>(Open(WND_LOVE_TREE_CONSIGN, &CMainWnd::m_pLoveTreeConsign));
  ASSERT_NE(care, nullptr);
  // Follows the link to the gardener's page by a direct call. The edit for the days is checked
  // after it because it belongs to that page, and a null pointer would end the test before
  // SetText.
  care->OnLink(CLoveTreeConsignWnd::LINK_GARDENER);
  ASSERT_NE(care->m_pDays, nullptr);
  care->m_pDays->SetText("5");
  DrawRootLoaded();
  ExpectWindowGolden("love_tree_gardener", care, kDatingFolder);
}

TEST_F(DatingGoldenTest, PlayerSearchAndMeritRanking) {
  auto* search = dynamic_cast<CPlayerSearchWnd*>(Open(WND_PLAYER_SEARCH, &CMainWnd::m_pPlayerSearch));
  ASSERT_NE(search, nullptr);
  const std::string reply = demogame::DemoSearchReply().substr(12);
  // The result is parsed while the window is already open, so the picture shows that the window
  // takes its rows from the manager when it draws.
  CPLayerSearchMgr::Instance().ParseSearchResult(reinterpret_cast<const BYTE*>(reply.data()), static_cast<int>(reply.size()));
  search->m_nSelected = 2;
  DrawRootLoaded();
  ExpectWindowGolden("player_search", search, kDatingFolder);

  std::string ranking;
  const char* const names[] = {"Ann", "Bob", "Cy", "Di"};
  // Builds records of 20 bytes: the name filled with zeros to 16, one byte counting from 1, a zero
  // byte and a 16-bit number. Bob gets 2 and 800. A name longer than 16 would make the unsigned
  // subtraction wrap to a huge length.
  for (int i = 0; i < 4; i++) ranking += std::string(names[i]) + std::string(16 - std::string(names[i]).size(), '\0') + char(1 + i) + '\0' + U16Bytes(static_cast<uint16_t>(900 - i * 100));
  CPLayerSearchMgr::Instance().SetBuOuRankData(reinterpret_cast<const BYTE*>(ranking.data()), static_cast<int>(ranking.size()));
  CControl* rank = Open(WND_BUOU_RANK, &CMainWnd::m_pBuOuRank);
  ASSERT_NE(rank, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("merit_ranking", rank, kDatingFolder);
}

TEST_F(DatingGoldenTest, BlessingsAndPetRaceBlinkingAtAFixedTick) {
  // Sets the phase within the 768 ms blink: 50000 % 768 is 80, so the clock becomes 49920 + 150 =
  // 50070. Changing the start time by itself keeps the phase at 150.
  clock.now = 50000 - 50000 % 768 + 150;  // the own rows near their faintest
  std::vector<BlessingFields> blessings;
  const char* const senders[] = {"Ann", "Bob", "Cy", "Di", "Ed"};
  // The second entry names "Me", the player's own name, which gives the page a row that blinks.
  for (uint32_t i = 0; i < 5; i++) blessings.push_back({i + 1, senders[i], i == 1 ? "Me" : (i == 3 ? "Ann" : ""), "Merry days to all"});
  const std::string page = BlessingsBody(blessings);
  CXmasBlessMgr::AssignData(reinterpret_cast<const BYTE*>(page.data()), static_cast<int>(page.size()), 2, 1);
  // The selection is a static of the manager here, unlike the other windows, so it can be set
  // before the window opens.
  CXmasBlessMgr::s_nSelected = 3;
  CControl* bless = Open(WND_XMAS_BLESS, &CMainWnd::m_pXmasBless);
  ASSERT_NE(bless, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("blessings", bless, kDatingFolder);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pXmasBless);  // its panel would show through the next one

  std::vector<PetRunFields> entries;
  const char* const pets[] = {"Fluffy", "Rex", "Mimi", "Spot", "Tiger", "Bun", "Kiki", "Lulu", "Momo", "Nana", "Pip", "Zed"};
  // The third entry is the player's own; the others take the five senders in turn. The falling
  // value stays positive to the end, 120 - 77 = 43, so the unsigned subtraction does not wrap.
  for (uint32_t i = 0; i < 12; i++) entries.push_back({i + 1, i == 2 ? "Me" : senders[i % 5], pets[i], static_cast<uint16_t>(120 - i * 7), static_cast<uint16_t>(i), static_cast<uint8_t>(i)});
  // The record size of 48 is given to the writer and again to the parser below; the two must agree
  // or the later records are read from the wrong place.
  const std::string records = PetRunRecords(entries, 48);
  CPetRunMgr::AssignRecords(reinterpret_cast<const BYTE*>(records.data()), 48, static_cast<int>(records.size()));
  auto* race = dynamic_cast<CPetRunWnd*>(Open(WND_PET_RUN, &CMainWnd::m_pPetRun));
  ASSERT_NE(race, nullptr);
  race->m_nSelected = 5;
  DrawRootLoaded();
  ExpectWindowGolden("pet_race", race, kDatingFolder);
}

TEST_F(DatingGoldenTest, GiftSendingAndReceiving) {
  // Empties the manager before parsing, so the texts for receiving do not mix with those left from
  // sending.
  const auto parse = [](const PropEntries& records) {
    CGiftMgr::Instance().Clear();
    const std::string body = PropList(records);
    CGiftMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  };
  parse({{1, "A gift for your sweetheart"}, {2, "Write a few words"}, {3, "Put the gift in the slot and say who it is for"}, {16, "\x01"}});
  g_pMainWnd->Msg(AUTO_VALENTINE_DAY_SEND, 1, 0);
  // This window has no member to read, so Open cannot be used: it is looked up by its code,
  // checked by type and moved by hand to the usual place.
  CControl* send = g_pMainWnd->FindAutoWnd(AUTO_VALENTINE_DAY_SEND);
  ASSERT_NE(dynamic_cast<CValentineDaySendWnd*>(send), nullptr);
  send->Move(60, 40);
  DrawRootLoaded();
  ExpectWindowGolden("gift_send", send, kDatingFolder);

  parse({{8, "A gift for you"}, {9, "Someone thinks of you"}, {10, "Take the gift and answer if you like"}, {11, "Your answer"}, {14, "Bo"}, {16, "\x02"}});
  // The sending window is closed after its texts have been replaced, but no frame is drawn in
  // between, so it is never pictured with the receiver's data.
  g_pMainWnd->Msg(AUTO_VALENTINE_DAY_SEND, 0, 0);
  g_pMainWnd->Msg(AUTO_VALENTINE_DAY_RESV, 1, 0);
  CControl* resv = g_pMainWnd->FindAutoWnd(AUTO_VALENTINE_DAY_RESV);
  ASSERT_NE(dynamic_cast<CValentineDayResvWnd*>(resv), nullptr);
  resv->Move(60, 40);
  DrawRootLoaded();
  ExpectWindowGolden("gift_receive", resv, kDatingFolder);
}

TEST_F(DatingGoldenTest, BottleWrittenAndReadAndAWish) {
  // The type argument chooses the mode, and the assertion below makes sure the window took it
  // before its picture is compared.
  auto* bottle = dynamic_cast<CDrifterSendWnd*>(Open(WND_DRIFTER_SEND, &CMainWnd::m_pDrifterSend, CDrifterSendWnd::MODE_BOTTLE));
  ASSERT_NE(bottle, nullptr);
  ASSERT_EQ(bottle->m_nMode, CDrifterSendWnd::MODE_BOTTLE);
  bottle->m_pEdit->SetText("See you by the sea");
  DrawRootLoaded();
  ExpectWindowGolden("bottle_send", bottle, kDatingFolder);
  // Closed before the next window opens at the same place, so nothing of it can remain behind that
  // one.
  g_pMainWnd->CloseMember(g_pMainWnd->m_pDrifterSend);

  auto* found = dynamic_cast<CDrifterRecvWnd*>(Open(WND_DRIFTER_RECV, &CMainWnd::m_pDrifterRecv));
  ASSERT_NE(found, nullptr);
  // The sender and the text are put straight into the window, so this golden covers the drawing
  // and not the arrival of a bottle from the server.
  found->m_strSender = "Ann";
  found->m_pEdit->SetText("Whoever finds this: hello");
  DrawRootLoaded();
  ExpectWindowGolden("bottle_received", found, kDatingFolder);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pDrifterRecv);

  auto* wish = dynamic_cast<CMakeAWishWnd*>(Open(WND_MAKE_A_WISH, &CMainWnd::m_pMakeAWish));
  ASSERT_NE(wish, nullptr);
  wish->m_pEdit->SetText("A house by the lake");
  DrawRootLoaded();
  ExpectWindowGolden("make_a_wish", wish, kDatingFolder);
}

TEST_F(DatingGoldenTest, TheDatingCentrePagesAndTheSocialDialogs) {
  ProfileFields own{"Me", 45, 0, 1, 1, "上海", "19900704", "喜欢在长乐城的海边钓鱼。", "愿意一起去冒险的人", "每天", "18:00以后", "555"};
  const std::string block = ProfileSection(own);
  // The profile is loaded before the registration opens, so the pages can show the stored values.
  player.m_LoverData.InitialData(reinterpret_cast<const BYTE*>(block.data()), static_cast<int>(block.size()));
  CControl* wnd = Open(WND_DATING_CENTRE, &CMainWnd::m_pDatingPage, 0);
  ASSERT_NE(dynamic_cast<CRegister1*>(wnd), nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("dating_register1", wnd, kDatingFolder);
  // The type is the step counted from zero, so 2 opens the third. It uses the same member as the
  // first step, which is why Open reads the member again.
  wnd = Open(WND_DATING_CENTRE, &CMainWnd::m_pDatingPage, 2);
  DrawRootLoaded();
  ExpectWindowGolden("dating_register3", wnd, kDatingFolder);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pDatingPage);

  const std::string results = demogame::DemoDatingResults().substr(12);
  auto* age = dynamic_cast<CSearchAge*>(Open(WND_DATING_CENTRE_PAGE2, &CMainWnd::m_pDatingPage2, 4));
  ASSERT_NE(age, nullptr);
  // The results go in once the page is open, so an opening that empties the list could not take
  // them away. The home page below gets them again for the same reason.
  player.m_LoverData.AddSearchData(1, reinterpret_cast<const BYTE*>(results.data()), static_cast<int>(results.size()));
  age->m_nSelected = 2;
  DrawRootLoaded();
  ExpectWindowGolden("dating_search_age", age, kDatingFolder);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pDatingPage2);
  auto* home = dynamic_cast<CSearchDefault*>(Open(WND_DATING_CENTRE_PAGE2, &CMainWnd::m_pDatingPage2, 6));
  ASSERT_NE(home, nullptr);
  player.m_LoverData.AddSearchData(1, reinterpret_cast<const BYTE*>(results.data()), static_cast<int>(results.size()));
  home->m_nSelected = 0;
  DrawRootLoaded();
  ExpectWindowGolden("dating_home", home, kDatingFolder);

  *CLoverWnd::Card() = *player.m_LoverData.GetSearchResult(1, 0);
  // The profile shows the shared card, which has just been filled with the first search result, so
  // the card has to be set before this opening.
  wnd = Open(WND_DATING_CENTRE, &CMainWnd::m_pDatingPage, 7);
  ASSERT_NE(dynamic_cast<CInfo1*>(wnd), nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("dating_profile", wnd, kDatingFolder);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pDatingPage);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pDatingPage2);

  auto* recruit = dynamic_cast<CRecruitLoverWndQ*>(Open(WND_RECRUIT_LOVER, &CMainWnd::m_pRecruitLover));
  ASSERT_NE(recruit, nullptr);
  // The rows have five, three and four cells, so the golden also shows how missing cells at the
  // end of a row are drawn.
  const std::string batch = gamescript::Message(1094, 3, 0, 0, 0,
                                                RecordRows({{"Ann", "北京", "0", "45", "在线"}, {"Bea", "上海", "1"}, {"Cleo", "广东", "9", "52"}}));
  // Unlike the parsers above, this call gets the whole message with its header, and the size
  // counts the header too.
  recruit->Msg(BC_RECORD_DATA, static_cast<intptr_t>(batch.size()), reinterpret_cast<intptr_t>(batch.data()));
  recruit->m_nSelected = 1;
  // Moved again after the data has arrived, so the place in the picture does not depend on what
  // the window did with it.
  recruit->Move(60, 40);
  DrawRootLoaded();
  ExpectWindowGolden("recruit_list", recruit, kDatingFolder);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pRecruitLover);

  const std::string prompt = "你的心上人是谁？";
  // The type carries the length of the prompt in bytes and the data its address; the string stays
  // alive until the window is closed.
  wnd = Open(WND_EDIT_POP, &CMainWnd::m_pEditPop, static_cast<intptr_t>(prompt.size()), reinterpret_cast<intptr_t>(prompt.data()));
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("pop_up_edit", wnd, kDatingFolder);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pEditPop);
  wnd = Open(WND_BLACK_NAME, &CMainWnd::m_pBlackName);
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("black_list", wnd, kDatingFolder);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pBlackName);

  const std::string mark = gamescript::Message(1099, 2, 0, 0, 0, MarkRequestBody("vote7", "选出你喜欢的季节", {"春", "夏", "秋"}));
  // The type packs two values: 2, the number of choices allowed, in the upper half and the length
  // of the body without its 12-byte header in the lower. The address still points to the header,
  // so length and pointer do not start at the same place. The body has to stay below 65536 bytes
  // or it would spill into the upper half.
  wnd = Open(WND_MARK, &CMainWnd::m_pMarkWnd, (2 << 16) | static_cast<intptr_t>(mark.size() - 12), reinterpret_cast<intptr_t>(mark.data()));
  auto* marks = dynamic_cast<CMarkWnd*>(wnd);
  ASSERT_NE(marks, nullptr);
  // The state is set on the button itself and no click is run, so the picture has one chosen entry
  // without going through the input path that the road test covers.
  marks->m_Choices[1].button->SetState(1);
  DrawRootLoaded();
  ExpectWindowGolden("mark_window", wnd, kDatingFolder);
}

}  // namespace dating_golden_test
