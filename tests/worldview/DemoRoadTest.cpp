// The demo's game server (the one `tools/dev run` starts) against the client
// through the real socket layer, the platform queue and the frame loop: the
// greeting's notice confirmed with its OK, the demo map's town around the
// player with its NPCs and Ann in her own looks (golden image), a step
// accepted, a chat line echoed as the player's near talk, the trade of Ann's
// player menu (Shift and a right click on her figure), her look and her
// wardrobe (Ctrl and a right click), the figures wandering on the server's
// ticks, the bulletins after the entry, the village head's story link and
// its team-room link, and the notary's links after new talks.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "model/character/ClothesMgr.h"
#include "character/OtherPlayerWnds.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "events/ActivityBulletinWnd.h"
#include "events/HundredGridWnd.h"
#include "model/events/PigData.h"
#include "model/events/TreasureGrid.h"
#include "model/events/VolcanoIsland.h"
#include "model/shop/ExchangeState.h"
#include "shop/TicketChange.h"
#include "shop/YuanBaoWnds.h"
#include "support/app/NpcLinks.h"
#include "events/StoryWnd.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMenuWndQ.h"
#include "guild/GuildCreateWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "help/TraceTitle.h"
#include "net/GameControl.h"
#include "tools/packwriter/MapWriter.h"
#include "social/TeamRooms.h"
#include "tools/server/DemoExchange.h"
#include "tools/server/DemoGame.h"
#include "tools/server/DemoItems.h"
#include "tools/server/DemoSocial.h"
#include "world/AutoFight.h"
#include "world/MapArray.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr int kDemoRoadTimeoutMs = 60000;
constexpr int32_t kDemoNpc = 2001, kDemoMonster = 3001;
constexpr int kCloseLook = 1;  // the windows' × button
constexpr int kSmallCloseLook = 4;  // the × of the hundred grid and the room list
constexpr int kWardrobeLook = 564;  // a look's wardrobe button
constexpr int kHotPanelButtonLook = 706;  // the hot-sale panel's 更多 and 隐藏
constexpr int kHundredGridLook = 884;  // the HUD's 百人藏宝格
constexpr size_t kMessageHeaderSize = 12;  // a message's header before its body

class DemoRoadTest : public DemoMapRoadTest {
 protected:
  DemoRoadTest() : DemoMapRoadTest(true) {}
  // The pop-up menu's entries, the windows' ×, a look's wardrobe button and
  // the hot-sale panel's 隐藏 get a picture, hence a size to be clicked.
  void AddInterfacePictures(packwriter::PackWriter& interface) override {
    for (int piece = 0; piece < 3; piece++) {
      interface.Add(GetSkinTexId(CCtrlMenuWndQ::kButtonLook, piece), gui_test::Framed(80, 18, 0xFFFF, 0xF468));
      interface.Add(GetSkinTexId(kCloseLook, piece), gui_test::Framed(16, 16, 0xFFFF, 0xF933));
      interface.Add(GetSkinTexId(kSmallCloseLook, piece), gui_test::Framed(16, 16, 0xFFFF, 0xF933));
      interface.Add(GetSkinTexId(kWardrobeLook, piece), gui_test::Framed(40, 20, 0xFFFF, 0xF468));
      interface.Add(GetSkinTexId(kHotPanelButtonLook, piece), gui_test::Framed(52, 20, 0xFFFF, 0xF468));
      interface.Add(GetSkinTexId(kHundredGridLook, piece), gui_test::Framed(40, 40, 0xFFFF, 0xF468));
      // The hundred grid's cells and the offer's "keep".
      for (int look : {CHundredGridWnd::kCellLook, CHundredGridWnd::kCellLook + 1, CHundredGridWnd::kCellLook + 2,
                       CHundredGridWnd::kCellLook + 3, CHundredGridSubWnd::kReceiveLook}) {
        interface.Add(GetSkinTexId(look, piece), gui_test::Framed(40, 40, 0xFFFF, 0xF468));
      }
    }
  }
  POINT PointAtAnn() { return PointAt(demogame::kDemoAnnId); }
  // The look requests the demo script answered, and the number of the
  // request that asked for the look a second time.
  struct SLookCount {
    std::atomic<unsigned> requests{0}, looks{0}, second{0};
  };
  std::vector<SServerStep> CountingLooks(SLookCount& count) {
    std::vector<SServerStep> script = demogame::Script(game);
    script.front().serve = [&count, serve = script.front().serve](const std::string& request,
                                                                 std::vector<std::string>& replies) {
      const unsigned number = ++count.requests;
      if (gamescript::TypeOf(request) == demogame::kLookPlayerInfo && ++count.looks == 2) count.second = number;
      return serve(request, replies);
    };
    return script;
  }
  // Ctrl and a right click on Ann: the press and the release of the right
  // button each ask for her look, and each answer opens the look afresh. Both
  // answers are taken and drawn, so that the look and its hot-sale panel
  // stay as they are for the keys and clicks that follow.
  void OpenAnnsLook(CScriptServer& server, SLookCount& count) {
    RightClickWith(VK_CONTROL, PointAtAnn());
    ASSERT_TRUE(RunUntil([] {
      return g_pMainWnd->FindAutoWnd(AUTO_OTHER_PLAYER) && g_pMainWnd->FindAutoWnd(AUTO_HOT_SALE_ITEM_OTHER);
    })) << server.Error();
    ASSERT_TRUE(Hold([&] { return count.second != 0; }) && TakeAnswers(server, count.second))
        << "looks asked " << count.looks << ": " << server.Error();
    RunUntilFrame();
    ASSERT_TRUE(RunUntil([] {
      return g_pMainWnd->FindAutoWnd(AUTO_OTHER_PLAYER) && g_pMainWnd->FindAutoWnd(AUTO_HOT_SALE_ITEM_OTHER);
    })) << server.Error();
  }
  // A click on the middle of the NPC window's link of that command, as drawn.
  void ClickLink(const std::string& command) {
    POINT at{};
    ASSERT_TRUE(RunUntil([&] { return NpcLinkCentre(command, at); })) << command;
    // A quick click, its press and release taken in one frame (as a tool or
    // a quick hand clicks): the press is never drawn.
    PointerTo(at);
    Click(at.x, at.y);
  }
  // A right click on the middle of a window, the pointer over it first.
  void RightClickOn(const CControl* wnd) {
    const POINT at = {wnd->m_nScreenX + wnd->m_nWidth / 2, wnd->m_nScreenY + wnd->m_nHeight / 2};
    PointerTo(at);
    Post(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
    Post(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  }
  // Whether the open talk shows a link of that command.
  static bool ShowsLink(const std::string& command) {
    const SExchangeState* state = GetExchangeState();
    if (!state || !g_pMainWnd->m_pNpcWnd) return false;
    for (const SDialogueLine& line : state->listB) {
      for (const SDialogueSegment& segment : line) {
        if (segment.strCommand == command) return true;
      }
    }
    return false;
  }
  // A right click with a modifier key held.
  void RightClickWith(int key, POINT p) {
    KeyDown(key);
    Post(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
    Post(WM_RBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    RunUntilFrame();
    KeyUp(key);
  }
  // Walks to the tile by left clicks on the ground, a few tiles of the view
  // at a time (away from the HUD at the view's edges), each leg awaited.
  void WalkByClicks(int x, int y) {
    for (int leg = 0; leg < 8 && (g_pCharacter->m_nX != x || g_pCharacter->m_nY != y); leg++) {
      const int dx = std::clamp(x - g_pCharacter->m_nX, -4, 4), dy = std::clamp(y - g_pCharacter->m_nY, -4, 4);
      const int toX = g_pCharacter->m_nX + dx, toY = g_pCharacter->m_nY + dy;
      ClickTile(toX, toY);
      ASSERT_TRUE(RunUntil([&] {
        const CCharacter& me = *g_pCharacter;
        return me.m_CurAction.nKind == 0 && me.m_nX == toX && me.m_nY == toY && me.m_nPixelX == 0 && me.m_nPixelY == 0;
      })) << "walking to " << toX << "," << toY << " from " << g_pCharacter->m_nX << "," << g_pCharacter->m_nY;
    }
    ASSERT_EQ(g_pCharacter->m_nX, x);
    ASSERT_EQ(g_pCharacter->m_nY, y);
  }
  // "hello" typed into the chat line (Return, the text, Return); its echo must
  // come into the chat list as the player's own line.
  void SayHelloAndAwaitTheEcho(CScriptServer& server) {
    Key(VK_RETURN);
    Type("hello");
    Key(VK_RETURN);
    const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
    // The echo is awaited among the lines: the server's own may come after it.
    const auto echo = [&] {
      return std::find_if(lines.begin(), lines.end(),
                          [](const STalkLine& line) { return line.strText == "hero: hello"; });
    };
    ASSERT_TRUE(RunUntil([&] { return echo() != lines.end(); })) << server.Error();
    EXPECT_EQ(echo()->nSpeaker, demogame::kPlayerId);
  }
  // A click on the figure, as the player talks to an NPC.
  void ClickFigure(int32_t id) {
    const POINT at = PointAt(id);
    Click(at.x, at.y);
  }
  // Enters the demo world; figures wander every `tickMs` once the player is in.
  void EnterDemo(CScriptServer& server, int tickMs) {
    g_TraceActivityTitle.ClearChildren();
    demogame::AddWandering(server, game, tickMs);
    ASSERT_TRUE(server.Start());
    // The trace list is the last message of the town's entry.
    Enter(server, demogame::kEntryX, [] { return !g_TraceActivityTitle.m_Entries.empty(); });
    ASSERT_NE(g_pGlobalData->m_MapArray.FindCharacter(kDemoMonster), nullptr);
  }
};

TEST_F(DemoRoadTest, TheTownShowsAStepIsAcceptedAndChatComesBack) {
  CScriptServer server(demogame::Script(game), kDemoRoadTimeoutMs);
  EnterDemo(server, kDemoRoadTimeoutMs);  // no wandering within the test
  EXPECT_EQ(std::to_string(packwriter::DEMO_MAP_NUMBER), g_pGameMap->GetMapName());
  EXPECT_EQ(g_pCharacter->m_nY, demogame::kEntryY);
  ASSERT_NE(g_pGlobalData->m_MapArray.FindCharacter(kDemoNpc), nullptr);
  int frames = 0;
  RunUntil([&] { return ++frames > 4; });  // the pictures the frames asked for arrive
  FrameAtWholeSecond();
  ExpectGuiGolden("demo_road_world", kRoadGoldenFolder);

  // A click on the tile to the right: the step is accepted and completes there.
  WalkByClicks(demogame::kEntryX + 1, demogame::kEntryY);
  if (HasFatalFailure()) return;

  // A line typed into the chat line comes back as the player's near talk.
  SayHelloAndAwaitTheEcho(server);
  if (HasFatalFailure()) return;

  // Ann stands in the town as a player, drawn in her own looks; Shift and a
  // right click on her figure bring her player menu, whose trade entry
  // opens the trade with her.
  const CSimpleCharacter* ann = g_pGlobalData->m_MapArray.FindCharacterByName(demogame::kDemoPartner, KIND_PLAYER);
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->GetId(), static_cast<DWORD>(demogame::kDemoAnnId));
  EXPECT_LE(std::abs(ann->m_nX - demogame::kEntryX) + std::abs(ann->m_nY - demogame::kEntryY), 4) << "near the start";
  EXPECT_EQ(ann->m_byInfo[CHAR_FIGURE], packwriter::DEMO_PARTNER_BODY);
  RightClickWith(VK_SHIFT, PointAtAnn());
  ASSERT_TRUE(RunUntil([] { return CCtrlMenuWndQ::GetOpenMenu() != nullptr; }));
  const CCtrlMenuWndQ* menu = CCtrlMenuWndQ::GetOpenMenu();
  size_t trade = 0;
  while (trade < menu->m_Items.size() && std::string(menu->m_Items[trade].szText) != "交易") trade++;
  ASSERT_LT(trade, menu->m_Buttons.size());
  ClickOn(menu->m_Buttons[trade]);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pTradeWnd != nullptr; })) << server.Error();
  EXPECT_EQ(CCtrlMenuWndQ::GetOpenMenu(), nullptr);
  EXPECT_EQ(g_pGameData->m_TradeData.m_strPeerName, demogame::kDemoPartner);
}

// Ctrl and a right click on Ann's figure ask for her look; the server's 751
// opens it, and her wardrobe button asks for her wardrobe by her id (the demo
// answers with the wardrobe of the owner asked for).
TEST_F(DemoRoadTest, AnnsFigureOpensHerLookAndHerWardrobe) {
  g_ClothesMgr.Clear();
  SLookCount count;
  CScriptServer server(CountingLooks(count), kDemoRoadTimeoutMs);
  EnterDemo(server, kDemoRoadTimeoutMs);  // no wandering within the test
  ASSERT_NO_FATAL_FAILURE(OpenAnnsLook(server, count));
  auto* look = dynamic_cast<COtherPlayerWndQ*>(g_pMainWnd->FindAutoWnd(AUTO_OTHER_PLAYER));
  ASSERT_NE(look, nullptr);
  EXPECT_STREQ(g_pGlobalData->m_OPInfo.GetInfoText(0), demogame::kDemoPartner);
  // The road's packs have no frame pictures: the look is a plain panel and
  // the hot-sale panel hangs over its right part. Its 隐藏 puts it away.
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(g_pMainWnd->FindAutoWnd(AUTO_HOT_SALE_ITEM_OTHER)->m_pCloseButton));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_HOT_SALE_ITEM_OTHER) == nullptr; }));
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(look->m_pWardrobe));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pClothes != nullptr; })) << server.Error();
  EXPECT_EQ(g_ClothesMgr.m_nOwnerId, demogame::kDemoAnnId);
  // Esc closes the wardrobe, and the next the look.
  Key(VK_ESCAPE);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pClothes == nullptr; }));
  Key(VK_ESCAPE);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_OTHER_PLAYER) == nullptr; }));
  g_ClothesMgr.Clear();
}

// Ann's look opens with her hot-sale panel beside it, the panel holding the
// focus: one Esc closes the look, and the panel goes with it.
TEST_F(DemoRoadTest, OneEscClosesAnnsLookWithThePanelBesideIt) {
  SLookCount count;
  CScriptServer server(CountingLooks(count), kDemoRoadTimeoutMs);
  EnterDemo(server, kDemoRoadTimeoutMs);
  ASSERT_NO_FATAL_FAILURE(OpenAnnsLook(server, count));
  Key(VK_ESCAPE);
  ASSERT_TRUE(RunUntil([] {
    return !g_pMainWnd->FindAutoWnd(AUTO_OTHER_PLAYER) && !g_pMainWnd->FindAutoWnd(AUTO_HOT_SALE_ITEM_OTHER);
  })) << "look " << g_pMainWnd->FindAutoWnd(AUTO_OTHER_PLAYER) << " panel "
      << g_pMainWnd->FindAutoWnd(AUTO_HOT_SALE_ITEM_OTHER);
}

// The demo run's first tick after the entry brings the social entry with the
// player's record: the player keeps the id of its entry, so a line typed into
// the chat line comes back over the player's head and into the chat box, and
// F1 casts the first skill with its ring around the player.
TEST_F(DemoRoadTest, ThePlayersOwnRecordKeepsItsIdForTalkAndCasts) {
  game->chatEntry = true;
  CScriptServer server(demogame::Script(game), kDemoRoadTimeoutMs);
  EnterDemo(server, 20);
  ASSERT_TRUE(RunUntil([] { return std::string(g_pCharacter->GetName()) == "hero"; })) << server.Error();
  EXPECT_EQ(g_pCharacter->GetId(), static_cast<DWORD>(demogame::kPlayerId));

  Key(VK_RETURN);
  Type("hello");
  Key(VK_RETURN);
  ASSERT_TRUE(RunUntil([] { return std::string(g_pCharacter->GetTalk(0)).find("hello") != std::string::npos; }))
      << server.Error();
  const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const STalkLine& line) { return line.strText == "hero: hello"; }));

  const CGameWnd* view = g_pMainWnd->m_pGameWnd;
  PointerTo({view->m_nCentreScreenX + 64, view->m_nCentreScreenY + 32});
  RunUntilFrame();
  Key(VK_F1);
  const uint16_t skill = packwriter::DEMO_SKILLS[0].id;
  ASSERT_TRUE(RunUntil([&] { return game->Casts() == std::vector<uint16_t>{skill}; })) << server.Error();
  EXPECT_NE(g_pCharacter->m_MagicShow.FindShowByMask(skill, g_pCharacter->GetId(), SHOW_OWN_CAST, nullptr), nullptr);
}

// A player record whose id field is 0 (as a server's record may come) leaves
// the player the id of its entry: the line typed into the chat line comes
// back into the chat box as the player's own and over the player's head.
TEST_F(DemoRoadTest, ARecordWithoutAnIdLeavesThePlayerItsOwnChatEcho) {
  CScriptServer server(demogame::Script(game), kDemoRoadTimeoutMs);
  server.SetTick(20, [game = game, sent = false](std::vector<std::string>& sends) mutable {
    if (!game->entered || sent) return;
    sent = true;
    std::string record = demogame::DemoPlayerRecord(game->character, 0);
    record.replace(kMessageHeaderSize, 4, gamescript::Le32(0));  // the record opens the body with its id
    sends.push_back(record);
  });
  ASSERT_TRUE(server.Start());
  Enter(server, demogame::kEntryX);
  constexpr int kGuildText = 5;  // the record's guild name
  ASSERT_TRUE(RunUntil([] {
    const char* guild = g_pCharacter->GetInfoText(kGuildText);
    return guild && std::string(guild) == demogame::kDemoGuildName;
  })) << "the record never came: " << server.Error();
  EXPECT_EQ(g_pCharacter->GetId(), static_cast<DWORD>(demogame::kPlayerId));

  SayHelloAndAwaitTheEcho(server);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(RunUntil([] { return std::string(g_pCharacter->GetTalk(0)).find("hello") != std::string::npos; }))
      << "the echo never came over the player's head";
}

// Out of the house through its door tile, the town is as the player left it:
// its NPCs, Ann and the monsters stand in it again, each under the pointer
// where the view draws it. The player walks in and out by clicks on the tiles.
TEST_F(DemoRoadTest, LeavingTheHouseFindsTheTownPeopled) {
  CScriptServer server(demogame::Script(game), kDemoRoadTimeoutMs);
  EnterDemo(server, kDemoRoadTimeoutMs);
  ClickTile(packwriter::DEMO_HOUSE_DOOR_X, packwriter::DEMO_HOUSE_DOOR_Y);
  ASSERT_TRUE(RunUntil([] { return g_pGameMap->GetMapName() == std::to_string(packwriter::DEMO_HOUSE_MAP); }))
      << server.Error();
  EXPECT_EQ(g_pGlobalData->m_MapArray.FindCharacter(kDemoNpc), nullptr);
  ASSERT_TRUE(RunUntil([] {
    return g_pGameMap->m_bLoaded && g_pCharacter->m_CurAction.nKind == 0 && g_pCharacter->m_nPixelX == 0 &&
           g_pCharacter->m_nPixelY == 0 && g_pCharacter->m_nY == packwriter::DEMO_HOUSE_ENTRY_Y;
  }));
  ClickTile(packwriter::DEMO_HOUSE_EXIT_X, packwriter::DEMO_HOUSE_EXIT_Y);
  ASSERT_TRUE(RunUntil([] { return g_pGameMap->GetMapName() == std::to_string(packwriter::DEMO_MAP_NUMBER); }))
      << server.Error();
  const std::vector<int32_t> figures = {kDemoNpc, kDemoMonster, demogame::kDemoAnnId};
  ASSERT_TRUE(RunUntil([&] {
    return std::all_of(figures.begin(), figures.end(),
                       [](int32_t id) { return g_pGlobalData->m_MapArray.FindCharacter(id) != nullptr; });
  })) << server.Error();
  for (int32_t id : figures) {
    SCOPED_TRACE(id);
    PointAt(id);  // fails when no place on the screen shows the figure under the pointer
  }
}

// A click on the village head opens its words; the first click on a link
// turns the page, and the next page's link is taken as well.
TEST_F(DemoRoadTest, TheFirstClickOnAnNpcsLinkIsTaken) {
  CScriptServer server(demogame::Script(game), kDemoRoadTimeoutMs);
  EnterDemo(server, kDemoRoadTimeoutMs);
  const POINT npc = PointAt(demogame::kDemoNpcId);
  Click(npc.x, npc.y);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pNpcWnd != nullptr && g_pMainWnd->m_pNpcWnd->IsShow(); }))
      << server.Error();
  ClickLink(demogame::kDemoNpcMoreCommand);
  ASSERT_TRUE(RunUntil([] { return ShowsLink(demogame::kDemoNpcStoryCommand); })) << server.Error();
  ClickLink(demogame::kDemoNpcStoryCommand);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pBuOuIntroduce != nullptr; })) << server.Error();
  // A right click skips the story.
  RightClickOn(g_pMainWnd->m_pBuOuIntroduce);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pBuOuIntroduce == nullptr; }));
}

// The guild envoy's talk opens the naming dialogue, whose edit takes a name
// typed without a click; Esc empties the edit and leaves the keys to the
// dialogue, and the next Esc closes it.
TEST_F(DemoRoadTest, TheEnvoysNamingDialogueTakesTheNameAndClosesByEsc) {
  CScriptServer server(demogame::Script(game), kDemoRoadTimeoutMs);
  EnterDemo(server, kDemoRoadTimeoutMs);
  ClickFigure(demogame::kGuildEnvoy);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pGuildCreate != nullptr; })) << server.Error();
  auto* naming = dynamic_cast<CGuildCreateWndQ*>(g_pMainWnd->m_pGuildCreate);
  ASSERT_NE(naming, nullptr);
  // Keys as the keyboard sends them: each also types its letter.
  for (char c : std::string("BOB")) Key(static_cast<UINT>(c));
  ASSERT_TRUE(RunUntil([&] { return std::string(naming->m_pName->GetText()) == "bob"; })) << naming->m_pName->GetText();
  Key(VK_ESCAPE);
  ASSERT_TRUE(RunUntil([&] {
    return std::string(naming->m_pName->GetText()).empty() && g_pMainWnd->GetFocusControl() == naming;
  }));
  Key(VK_ESCAPE);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pGuildCreate == nullptr; }));
}

// The notary's three links, each twice in a row, every window they open
// left open: a new talk (a click on the notary) brings its words above the
// purchase, sale and prize windows, so the next link is the talk's, and the
// server hears every choice.
TEST_F(DemoRoadTest, TheNotarysLinksAnswerEveryNewTalkWithItsWindowsLeftOpen) {
  std::vector<SServerStep> script = demogame::Script(game);
  auto heardLock = std::make_shared<std::mutex>();
  auto heardList = std::make_shared<std::vector<std::string>>();
  for (SServerStep& step : script) {
    if (step.kind != SServerStep::kServe) continue;
    step.serve = [serve = step.serve, heardList, heardLock](const std::string& request, std::vector<std::string>& replies) {
      const uint16_t type = gamescript::TypeOf(request);
      if (type == 1010 || type == 1011) {
        std::lock_guard<std::mutex> hold(*heardLock);
        heardList->push_back(type == 1010 ? "talk" : gamescript::BodyOf(request));
      }
      return serve(request, replies);
    };
  }
  const auto heard = [&] {
    std::lock_guard<std::mutex> hold(*heardLock);
    return *heardList;
  };
  // The NPC window lies above every other window that is open.
  const auto talkInFront = [] {
    for (CControl* c = g_pMainWnd->FirstChild(); c; c = c->m_pNext) {
      if (c == g_pMainWnd->m_pNpcWnd) return c->IsShow();
      if (c == g_pMainWnd->m_pYuanBaoBuy || c == g_pMainWnd->m_pYuanBaoSale ||
          c == g_pMainWnd->FindAutoWnd(AUTO_TICKET_CHANGE)) {
        return false;
      }
    }
    return false;
  };
  CScriptServer server(script, kDemoRoadTimeoutMs);
  EnterDemo(server, kDemoRoadTimeoutMs);
  CAutoFight::SetActive(0);
  // The notary at the view's right edge, clear of the windows its links open.
  WalkByClicks(demogame::kNotaryX - 5, demogame::kNotaryY - 1);
  if (HasFatalFailure()) return;
  std::vector<std::string> expected;
  for (int round = 0; round < 2; round++) {
    for (const std::string link : {demogame::kNotaryBuyLink, demogame::kNotarySellLink, demogame::kNotaryTicketLink}) {
      SCOPED_TRACE(link + " in round " + std::to_string(round));
      ClickFigure(demogame::kNotary);
      expected.push_back("talk");
      ASSERT_TRUE(RunUntil([&] { return heard() == expected; })) << ::testing::PrintToString(heard());
      ASSERT_TRUE(RunUntil(talkInFront)) << "the new talk's words stay under the windows it opened";
      ClickLink(link);
      expected.push_back(link);
      if (link == demogame::kNotaryTicketLink) expected.push_back("@exit");
      ASSERT_TRUE(RunUntil([&] { return heard() == expected; })) << ::testing::PrintToString(heard());
      ASSERT_TRUE(RunUntil([&] {
        if (link == demogame::kNotaryBuyLink) return g_pMainWnd->m_pYuanBaoBuy != nullptr;
        if (link == demogame::kNotarySellLink) return g_pMainWnd->m_pYuanBaoSale != nullptr;
        return g_pMainWnd->FindAutoWnd(AUTO_TICKET_CHANGE) != nullptr;
      })) << server.Error();
    }
  }
}

TEST_F(DemoRoadTest, FiguresWanderAroundTheirHomes) {
  CScriptServer server(demogame::Script(game), kDemoRoadTimeoutMs);
  EnterDemo(server, 20);
  const CSimpleCharacter* npc = g_pGlobalData->m_MapArray.FindCharacter(kDemoNpc);
  ASSERT_NE(npc, nullptr);
  const int homeX = npc->m_nX, homeY = npc->m_nY;
  ASSERT_TRUE(RunUntil([&] { return npc->m_nX != homeX || npc->m_nY != homeY; }));
  EXPECT_LE(std::abs(npc->m_nX - homeX), 1);
  EXPECT_LE(std::abs(npc->m_nY - homeY), 1);
}

// After the entry the player wears the pig amulet, the pig's record arrives
// and the HUD panel has it; the bag holds treasure-grid vouchers and the
// server plays a grid turn: two prizes, then the bomb.
// A monster wandering on the server's ticks falls to clicks at its figure
// where it stands; fallen, it lies on that tile (it never gets up while the
// other figures wander on) until the server takes it away. Its herb stays on
// the tile beside the player, and the backquote picks it up into the bag.
TEST_F(DemoRoadTest, AWanderingMonsterFallsWhereItStandsAndIsTakenAwayFromItsHerb) {
  CScriptServer server(demogame::Script(game), kDemoRoadTimeoutMs);
  EnterDemo(server, 20);
  WalkByClicks(demogame::kEntryX + 4, demogame::kEntryY + 1);
  const auto monster = [] { return g_pGlobalData->m_MapArray.FindCharacter(kDemoMonster); };
  ASSERT_NE(monster(), nullptr);
  for (int click = 0; click < 4 * demogame::kDemoHitsToKill && !monster()->IsDead(); click++) {
    const WORD health = monster()->GetHpPercent();
    const POINT at = PointAt(kDemoMonster);
    Click(at.x, at.y);
    // A click that brought no attack is given 120 frames; the frames an
    // attack stands waiting for its answer are not counted.
    int frames = 0;
    RunUntil([&] {
      return monster()->IsDead() || monster()->GetHpPercent() != health || (!ActionAwaitsServer() && ++frames > 120);
    });
  }
  ASSERT_TRUE(monster()->IsDead()) << "health " << monster()->GetHpPercent() << " " << server.Error();
  const int fellX = monster()->m_nX, fellY = monster()->m_nY;
  const tagMapGood* herb = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (herb = g_pGlobalData->m_MapArray.FindGood(demogame::kDemoFirstDrop)) != nullptr; }));
  EXPECT_EQ(herb->nX, fellX);
  EXPECT_EQ(herb->nY, fellY);
  EXPECT_LE(std::abs(herb->nX - g_pCharacter->m_nX), 1);
  EXPECT_LE(std::abs(herb->nY - g_pCharacter->m_nY), 1);
  // Looked up by id each frame: the figure goes once the server takes it away.
  ASSERT_TRUE(RunUntil([&] { return !monster() || monster()->m_CurAction.nKind == ACTION_DEATH; }));
  ASSERT_NE(monster(), nullptr) << "taken away before it fell";
  bool stoodUp = false;
  ASSERT_TRUE(RunUntil([&] {
    const CSimpleCharacter* lying = monster();
    if (!lying) return true;
    stoodUp |= lying->m_CurAction.nKind != ACTION_DEATH || lying->m_nX != fellX || lying->m_nY != fellY;
    return false;
  })) << "the fallen monster was never taken away";
  EXPECT_FALSE(stoodUp) << "the fallen monster got up or moved";
  herb = g_pGlobalData->m_MapArray.FindGood(demogame::kDemoFirstDrop);
  ASSERT_NE(herb, nullptr) << "the herb went with the monster";
  EXPECT_EQ(herb->nX, fellX);
  EXPECT_EQ(herb->nY, fellY);
  // The world has the keys after the clicks on the field: the backquote picks
  // up what lies around the player.
  Type("`");
  ASSERT_TRUE(RunUntil([] {
    return g_pGlobalData->m_MapArray.FindGood(demogame::kDemoFirstDrop) == nullptr &&
           g_pCharacter->m_SelfHelper.FindPackGoodByName(demogame::kDemoDropName) != nullptr;
  })) << server.Error();
}

TEST_F(DemoRoadTest, ThePigsRecordAndATreasureGridTurn) {
  g_PigData = PigData();
  CScriptServer server(demogame::Script(game), kDemoRoadTimeoutMs);
  EnterDemo(server, 20);
  ASSERT_TRUE(RunUntil([] { return g_PigData.m_bDataReceived != 0 && g_PigData.HasAmulet(); })) << server.Error();
  EXPECT_EQ(g_PigData.Level(), 4);
  EXPECT_NE(g_pMainWnd->FindAutoWnd(AUTO_PIG_MONITOR), nullptr);
  EXPECT_NE(g_pCharacter->m_SelfHelper.FindPackGoodByName("藏宝格凭证"), nullptr);
  g_TreasureGridMgr = CTreasureGridMgr();
  g_pMainWnd->Msg(AUTO_TREASURE_GRID, AUTO_TYPE_OPEN, 0);
  for (int cell : {1, 5, 7}) {
    const size_t before = g_TreasureGridMgr.m_Records.size();
    ASSERT_TRUE(g_TreasureGridMgr.OpenCell(cell));
    ASSERT_TRUE(RunUntil([&] { return g_TreasureGridMgr.m_Records.size() > before; })) << server.Error();
  }
  EXPECT_EQ(g_TreasureGridMgr.m_Won.size(), 2u);
  EXPECT_EQ(g_TreasureGridMgr.m_Records.size(), 9u);
  g_pMainWnd->Msg(AUTO_TREASURE_GRID, AUTO_TYPE_CLOSE, 0);
  CTreasureGridMgr::ClearPrizeItems();
  g_PigData = PigData();
}

// The hundred grid: the HUD joins, the board opens with the cells others
// dug, a dig plays the interlude and opens the offer; keeping the prize
// closes it and the cell stays the player's.
TEST_F(DemoRoadTest, TheHundredGridJoinDigAndKeep) {
  g_HundredGridMgr = CHundredGridMgr();
  CScriptServer server(demogame::Script(game), kDemoRoadTimeoutMs);
  EnterDemo(server, 20);
  ASSERT_TRUE(RunUntil([] { return g_pCharacter->m_SelfHelper.FindPackGoodByName("挖宝凭证") != nullptr; }))
      << server.Error();
  auto* monitor = dynamic_cast<CMonitorWndQ*>(g_pMainWnd->m_pMonitorWnd);
  ASSERT_NE(monitor, nullptr);
  CCtrlButtonS* join = monitor->m_pButtons[CMonitorWndQ::SLOT_HUNDRED_GRID];
  ASSERT_NE(join, nullptr);
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(join));
  ASSERT_TRUE(RunUntil([] { return g_pHundredGridWnd != nullptr && g_HundredGridMgr.GetCellState(31) == 2; }))
      << server.Error();
  CHundredGridWnd* board = g_pHundredGridWnd;
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(board->m_pCells[42]));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_HUNDRED_GRID_SUB) != nullptr; })) << server.Error();
  EXPECT_EQ(g_HundredGridMgr.GetCellState(42), CHundredGridMgr::CELL_OWN);
  auto* offer = dynamic_cast<CHundredGridSubWnd*>(g_pMainWnd->FindAutoWnd(AUTO_HUNDRED_GRID_SUB));
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(RunUntil([&] { return board->m_bInterlude == 0 && offer->m_pReceive->IsEnable(); }));
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(offer->m_pReceive));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_HUNDRED_GRID_SUB) == nullptr; })) << server.Error();
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(board->m_pCloseButton));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_HUNDRED_GRID) == nullptr; }));
  g_HundredGridMgr = CHundredGridMgr();
}

// The first tick after the entry brings a bulletin of each kind (words, a
// picture, an animation), shown one at a time in that order; the village
// head's story link plays the guide's story from its page 3.
TEST_F(DemoRoadTest, BulletinsOfEachKindAndTheVillageHeadsStory) {
  game->bulletins = true;
  CScriptServer server(demogame::Script(game), kDemoRoadTimeoutMs);
  EnterDemo(server, 20);
  CActivityBulletinMgr& bulletins = g_pGlobalData->m_ActivityBulletin;
  // The three come with one tick and are taken without frames: the first
  // one's window lives 30 s of the clock, which frames run while the others
  // are on their way would use up.
  ASSERT_TRUE(Hold([&] { return bulletins.m_Windows.size() + bulletins.m_Queue.size() == 3; })) << server.Error();
  ASSERT_TRUE(RunUntil([&] { return bulletins.m_Windows.size() == 1 && bulletins.m_Queue.size() == 2; }))
      << server.Error();
  const auto* shown = static_cast<CActivityBulletinWndQ*>(bulletins.m_Windows.front());
  EXPECT_EQ(shown->m_Bulletin.Kind(), 1);
  EXPECT_FALSE(shown->IsKindOf(&CActivityBulletinPicWndQ::s_TagClass));
  EXPECT_EQ(bulletins.m_Queue.front().Kind(), 2);
  EXPECT_EQ(bulletins.m_Queue.back().Kind(), 3);
  bulletins.Clear();

  // The village head's second page: its story link plays the story from
  // its page 3; a right click skips it.
  ClickFigure(demogame::kDemoNpcId);
  ClickLink(demogame::kDemoNpcMoreCommand);
  ASSERT_TRUE(RunUntil([] { return ShowsLink(demogame::kDemoNpcStoryCommand); })) << server.Error();
  ClickLink(demogame::kDemoNpcStoryCommand);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pBuOuIntroduce != nullptr; })) << server.Error();
  const auto* story = dynamic_cast<CBUOUIntroduceWnd*>(g_pMainWnd->m_pBuOuIntroduce);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->m_nPage, 3);
  RightClickOn(story);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pBuOuIntroduce == nullptr; }));

  // The village head's room link answers the list of team rooms; its ×
  // closes it.
  ClickFigure(demogame::kDemoNpcId);
  ClickLink(demogame::kDemoTeamRoomCommand);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pTeamRoom != nullptr; })) << server.Error();
  EXPECT_EQ(CTeamRoomMgr::Instance().m_Rooms.size(), 2u);
  auto* rooms = dynamic_cast<CCtrlWindowS*>(g_pMainWnd->m_pTeamRoom);
  ASSERT_NE(rooms, nullptr);
  ASSERT_NO_FATAL_FAILURE(ClickWhenShown(rooms->m_pCloseButton));
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pTeamRoom == nullptr; }));
  CTeamRoomMgr::Instance().Clear();

  // The volcano link of the second page puts the player on the island, then
  // opens a reward stage.
  ClickFigure(demogame::kDemoNpcId);
  ClickLink(demogame::kDemoNpcMoreCommand);
  ASSERT_TRUE(RunUntil([] { return ShowsLink(demogame::kDemoNpcVolcanoCommand); })) << server.Error();
  ClickLink(demogame::kDemoNpcVolcanoCommand);
  ASSERT_TRUE(RunUntil([] {
    return g_VolcanoIslandMgr.IsProp5On() && g_pMainWnd->FindAutoWnd(AUTO_ALTAR_GET_REWARD) != nullptr;
  })) << server.Error();
  EXPECT_EQ(g_VolcanoIslandMgr.m_dwGemExp, 750u);
  ASSERT_EQ(g_VolcanoIslandMgr.m_Rows.size(), 1u);
  EXPECT_EQ(g_VolcanoIslandMgr.m_Rows[0].dwExp, 5000u);
  // The chosen bag opens with its coins and the chooser's experience. Set-up
  // by code: the reward stage has no frame picture in this road's pack, so
  // its bags lie where no click reaches them; this is what the fourth bag's
  // click sends.
  g_pGameControl->SEND_Rebirth_Drug(6, 4, 0);
  ASSERT_TRUE(RunUntil([] { return g_VolcanoIslandMgr.IsBagOpened(4); })) << server.Error();
  EXPECT_EQ(g_VolcanoIslandMgr.m_Slots[0].wItem, 3121);
  ASSERT_EQ(g_VolcanoIslandMgr.m_Rows.size(), 2u);
  EXPECT_EQ(g_VolcanoIslandMgr.m_Rows[1].dwExp, 8000u);
  RunUntilFrame();
  Key(VK_ESCAPE);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->FindAutoWnd(AUTO_ALTAR_GET_REWARD) == nullptr; }));
  g_VolcanoIslandMgr = CVolcanoIslandMgr();
}

}  // namespace
}  // namespace test

