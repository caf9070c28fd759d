// Entering the game, changing servers and leaving, against the scripted game
// server through the real socket layer; and the entry handlers fed directly.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/game/GlobalData.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "net/GameNet.h"
#include "net/WireCodec.h"
#include "platform/win32/Adapter.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Shell.h"
#include "platform/win32/Window.h"
#include "support/app/GameState.h"
#include "support/app/GameWorld.h"
#include "support/app/MsgBoxes.h"
#include "support/app/Recording.h"
#include "support/app/SkippingClock.h"
#include "tools/packwriter/DemoWorld.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/server/GameScript.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "net/KeepingControl.h"
#include "net/handlers/SocketWindow.h"
#include "world/SelfHelper.h"
#include "data/ResourceVersion.h"

namespace {

using gamescript::Message;

using handler_test::kSocketMessage;

// A game connection that notes the type of every payload it queues.
class NotingNet : public CGameNet {
 public:
  NotingNet(HWND wnd) : CGameNet(1, wnd, kSocketMessage, 51) {}
  // The type is the little-endian word in bytes 4 and 5, so a payload shorter than six bytes has
  // none to note and is passed on unnoted. The note is taken before the base class queues the
  // payload and does not depend on what the base returns.
  bool AddMsg(const BYTE* payload, int length) override {
    if (length >= 6) types.push_back(static_cast<WORD>(payload[4] | payload[5] << 8));
    return CGameNet::AddMsg(payload, length);
  }
  std::vector<WORD> types;
};


// Puts the demo world, a connection, a message control and a recording main window behind the
// game's global pointers. The code under test reaches them through those globals, so a test that
// swaps one for a local object must put the fixture's object back before the local one dies.
class GameEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The entry hint comes once a run, so without this reset an earlier test could use it up and
    // the check for 853 would depend on the order of the tests.
    ResetEnterGameHint();
    platform::ResetWindowSystem();
    wnd = handler_test::CreateSocketWindow("EntryTest");
    ASSERT_NE(wnd, nullptr);
    // The demo world: the player reads its magic catalogue when it is made.
    ASSERT_TRUE(packwriter::WriteDemoWorld(world.dir.File("data")));
    // Has to follow the writing of the demo world, whose files it reads, and come before the
    // game-wide reset that needs the loaded data.
    ASSERT_TRUE(LoadGameData());
    test::ResetGameWideState();
    g_pGameMap = &map;
    g_pGameData->SetAccount("acct");
    g_pGameData->SetCharName("hero");
    g_pGameData->SetLoginSession(77);
    // One directory per adapter with an address and a flags file, as Linux lays them out under
    // sysfs. The eth0 address comes back in the expected greeting, with dashes for the colons.
    world.dir.Write("net/eth0/address", "52:54:00:12:34:56\n");
    world.dir.Write("net/eth0/flags", "0x1003\n");
    world.dir.Write("net/lo/address", "00:00:00:00:00:00\n");
    world.dir.Write("net/lo/flags", "0x9\n");
    platform::SetAdapterRoot(world.dir.File("net"));
    net = std::make_unique<NotingNet>(wnd);
    control = std::make_unique<CGameControl>(kMsgFamilies, kMsgFamilyCount);
    g_pGameNet = net.get();
    g_pGameControl = control.get();
    g_pMainWnd = &root;
    // Sleeps asked for through the platform clock end up in the list slept, which the tests
    // compare as a whole, so an extra sleep fails them as well as a missing one.
    clock = std::make_unique<test::SkippingClock>(platform::Clock());
    platform::SetClockSource(clock.get());
    // Cleared at the end of the setup, so that Posted answers for the test alone and not for calls
    // logged while the world was being built.
    test::CallLog().clear();
    CMsgBoxMgr::Clear();
  }
  // The globals are emptied before the objects they point to go away. The clock source is unhooked
  // while the clock still exists, and the connection is destroyed before the window system,
  // because it was made with a window from there.
  void TearDown() override {
    g_pGameMap = nullptr;
    platform::SetClockSource(nullptr);
    platform::SetAdapterRoot("");
    SetDetectedResourceVersion(0);
    g_pMainWnd = nullptr;
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    test::ResetGameWideState();
    net.reset();
    platform::ResetWindowSystem();
  }

  bool PumpUntil(const std::function<bool()>& done) { return handler_test::PumpUntil(*control, done); }
  // Looks for the exact log entry, such as root.Msg(900). The log grows until it is cleared, so a
  // code posted earlier in the same test still counts; clear it first when checking that something
  // is not posted again.
  bool Posted(const std::string& code) const {
    for (const std::string& s : test::CallLog())
      if (s == "root.Msg(" + code + ")") return true;
    return false;
  }
  // Hands one payload straight to the dispatcher, past the socket and the queue. The length comes
  // from the string's size, so zero bytes inside the header or body do not end the message.
  void Feed(const std::string& payload) {
    control->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }

  test::GameWorld world;
  CGameMap map;
  HWND wnd = nullptr;
  std::unique_ptr<NotingNet> net;
  std::unique_ptr<CGameControl> control;
  std::unique_ptr<test::SkippingClock> clock;
  test::RecordingMainWnd root;
};

// Plays the whole route: connect, greeting, confirmation, map entry, then the move to a second
// server. The two scripted servers check what the client sends, while the test checks the state
// left in the globals.
TEST_F(GameEntryTest, EnterTheDemoWorldThenMoveToTheAnnouncedServerWhichClosesTheSession) {
  EXPECT_NE(g_pCharacter->m_MagicShow.GetMagicDes(350), nullptr);
  gamescript::EntryScript entry;
  // Account, character name and session number 77 are the values from SetUp, and the last field is
  // the eth0 address.
  entry.greeting = "**acct/hero/77/20200824/0/52-54-00-12-34-56";
  entry.welcome = "Welcome, hero";
  entry.sessionId = 5;
  entry.serverId = 9;
  entry.serverTime = 0x00012345;
  entry.area = 4;
  entry.playerId = 1234;
  entry.x = 10;
  entry.y = 20;
  entry.map = std::to_string(packwriter::DEMO_MAP_NUMBER);
  entry.announceSwitch = true;
  CScriptServer game(gamescript::Entry(entry));
  // The greeting to the second server has a different fourth field and no adapter address. Message
  // 44 then brings the experience of 500 the test waits for, and the close step causes the connect
  // error checked at the end.
  CScriptServer next(gamescript::SwitchTarget(
      "**acct/hero/77/20031111/0", {SServerStep::Send(Message(44, 500, 25)), SServerStep::Close()}));
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(next.Start());
  g_pGameData->SetSwitchServerIp("127.0.0.1");
  g_pGameData->SetSwitchServerPort(next.Port());
  // The switch has to be marked as announced: without this mark a server change is ignored, as the
  // last test of the fixture checks with message 543.
  g_pGameData->SetServerSwitch(1);

  net->SetServer(0, "127.0.0.1", game.Port());
  net->Connect(0, false);
  control->SEND_Game_Connect();
  // Connecting raises the waiting mark, and the arrival of the greeting swaps it for the
  // in-greeting mark.
  EXPECT_TRUE(g_pCharacter->m_bWaitingGreeting);
  ASSERT_TRUE(PumpUntil([] { return g_pCharacter->m_bInGreeting != 0; }));
  EXPECT_FALSE(g_pCharacter->m_bWaitingGreeting);
  EXPECT_EQ(g_pGameData->GetGameSessionId(), 5);
  EXPECT_EQ(g_pGameData->GetGameServerId(), 9);
  EXPECT_STREQ(control->GetGreetingText(), "Welcome, hero");
  EXPECT_TRUE(Posted("900"));

  Self_EnterGame();  // the player confirms the greeting box
  EXPECT_FALSE(g_pCharacter->m_bInGreeting);
  // The 500 comes from the second server's message 44, so reaching it means the switch is complete
  // and not merely begun.
  ASSERT_TRUE(PumpUntil([] { return g_pCharacter->GetExp() == 500; }));
  EXPECT_TRUE(game.Wait()) << game.Error();
  EXPECT_TRUE(next.Wait()) << next.Error();
  EXPECT_EQ(g_pGameData->m_nServerAreaId, 4);
  EXPECT_EQ(g_pGameData->GetServerPort(), next.Port());
  EXPECT_EQ(clock->slept, std::vector<DWORD>{2000});
  EXPECT_TRUE(Posted("887"));
  EXPECT_TRUE(Posted("1287"));
  // The switch cleared the player; the map entry before it had placed it.
  EXPECT_EQ(g_pCharacter->GetId(), 0u);
  // The map name and the loaded map stay after the switch, although the player's id went back to
  // 0.
  EXPECT_STREQ(g_pGameData->GetMapName(), "1");
  EXPECT_STREQ(map.GetMapName(), "1");
  EXPECT_TRUE(map.m_bLoaded);
  EXPECT_EQ(map.m_nWidth, packwriter::DEMO_MAP_WIDTH);
  EXPECT_TRUE(map.IsBlocked(2, 10));  // the demo map's border
  EXPECT_FALSE(map.IsBlocked(10, 10));
  // The second server's close reaches the client as a queued connect error. The wait looks at the
  // last noted type, so nothing may be queued after it; the empty check keeps back() valid.
  ASSERT_TRUE(PumpUntil([&] { return !net->types.empty() && net->types.back() == kMsgConnectError; }));
}

// The script expects the three messages in this order: item positions, chat names, leave. After
// them the same connection slot is used again for the character server.
TEST_F(GameEntryTest, LeavingSendsThePositionsChatListAndLeaveThenReconnectsToTheCharacterServer) {
  g_pCharacter->m_Items[20].SetSerial(0x44);  // one item in the bag, id 0x44
  g_pCharacter->m_NameHistory.PushName("amy");
  g_pCharacter->m_NameHistory.PushName("bo");
  // Bag slot 20 is slot 1 of the bag's range.
  std::string positions = Message(69, 0, 0, 0, 1, std::string("\x44\0\0\0\x01\0", 6));
  // The names go out joined by a slash in the order they were pushed, amy before bo.
  CScriptServer game({SServerStep::Expect(positions), SServerStep::Expect(Message(75, 0, 0, 0, 0, "amy/bo")),
                      SServerStep::Expect(Message(1009))});
  // The pause keeps this connection open for a while, so that the pump can see the slot connected
  // before the server ends.
  CScriptServer chars({SServerStep::Pause(300)});
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(chars.Start());
  g_pGameData->SetCharServerIp("127.0.0.1");
  g_pGameData->SetCharServerPort(chars.Port());
  net->SetServer(0, "127.0.0.1", game.Port());
  net->Connect(0, false);
  ASSERT_TRUE(PumpUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  // Leaves one unhandled message in the control's queue, a bare header of 12 bytes. The later
  // count of 0 then shows that leaving drops what was still waiting.
  control->AddMsg(reinterpret_cast<const BYTE*>(Message(44).data()), 12);

  control->SEND_Out_Game(false);
  EXPECT_EQ(clock->slept, std::vector<DWORD>{1000});
  EXPECT_EQ(control->QueueCount(), 0);
  EXPECT_TRUE(Posted("770"));
  EXPECT_EQ(g_pCharacter->m_Items[20].GetSerial(), 0u);  // the game data was reset
  EXPECT_EQ(g_pCharacter->m_NameHistory.Count(), 0);
  EXPECT_TRUE(game.Wait()) << game.Error();
  ASSERT_TRUE(PumpUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  // Slot 0 served the game server before, so being connected proves little; the port tells which
  // server it now belongs to.
  EXPECT_EQ(net->GetSlot(0)->nPort, chars.Port());
}

// An adapter whose address is all zeros is passed over, so eth0 is used when eth1 has no address.
// With two usable ones the last wins, and its capitals become small: AA:bb:cc:dd:ee:0f gives
// aa-bb-cc-dd-ee-0f. With none the greeting still ends in its slash.
TEST_F(GameEntryTest, GreetingCarriesTheLastAdapterAddressOrNone) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> adapters;  // name, address
    std::string tail;
  };
  const Case cases[] = {
      {{}, ""},
      {{{"lo", "00:00:00:00:00:00"}}, ""},
      {{{"eth0", "02:00:00:00:00:01"}, {"wlan0", "AA:bb:cc:dd:ee:0f"}}, "aa-bb-cc-dd-ee-0f"},
      {{{"eth0", "02:00:00:00:00:01"}, {"eth1", "00:00:00:00:00:00"}}, "02-00-00-00-00-01"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A new directory for each case, so the adapters of the case before are not found again.
    std::string root = "adapters" + std::to_string(n++);
    std::filesystem::create_directories(world.dir.File(root));
    for (const auto& a : c.adapters) {
      world.dir.Write(root + "/" + a.first + "/address", a.second + "\n");
      world.dir.Write(root + "/" + a.first + "/flags", a.first == "lo" ? "0x9\n" : "0x1003\n");
    }
    platform::SetAdapterRoot(world.dir.File(root));
    // This connection is never opened, so the greeting stays queued where PendingPayloads can read
    // it, and being new it holds just this case's payload.
    NotingNet idle(wnd);
    g_pGameNet = &idle;
    control->SEND_Game_Connect();
    std::vector<std::string> sent = PendingPayloads(idle);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], "**acct/hero/77/20200824/0/" + c.tail);
    // idle dies at the end of this pass, so the global must stop pointing to it first.
    g_pGameNet = net.get();
  }
  const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().strText, "您的角色正在登陆中，请等待20秒，不要立即退出。");
  EXPECT_EQ(lines.back().nChannel, 12);
  EXPECT_EQ(lines.back().dwColor, 251u);
}

TEST_F(GameEntryTest, EnterGameNamesThePatchOfTheResourceVersion) {
  struct Case {
    int version;
    const char* patch;  // none: no alert
  };
  const Case cases[] = {{0, nullptr}, {1, "2.0.0.0"}, {2002, "2.0.0.3"}, {2003, "2.1.0.2"},
                        {2108, "2.1.0.8"}, {2115, "2.1.1.6"}, {2116, nullptr}};
  g_App.nScreenWidth = 1024;
  for (const Case& c : cases) {
    NotingNet idle(wnd);
    g_pGameNet = &idle;
    CMsgBoxMgr::Clear();
    SetDetectedResourceVersion(c.version);
    control->SEND_Game_EnterGame();
    std::vector<std::string> sent = PendingPayloads(idle);
    // Both messages go out whether or not there is an alert, and the version is reported even when
    // it is 0.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], Message(1018));
    EXPECT_EQ(sent[1], Message(2826, 0, static_cast<uint16_t>(c.version), 0, 2));
    tagMsgBoxInfo box;
    EXPECT_EQ(test::TakeMsgBox(box), c.patch != nullptr) << c.version;
    if (c.patch) {
      EXPECT_NE(box.strText.find(c.patch), std::string::npos);
      EXPECT_EQ(box.nOkCode, 1625);
    }
  }
  // g_App outlives the test, so its width is set back by hand, and the global connection leaves
  // the last idle one.
  g_App.nScreenWidth = 800;
  g_pGameNet = net.get();
}

TEST_F(GameEntryTest, EnteringPostsTheHintsTheStatusWordsAsk) {
  g_pCharacter->m_SelfHelper.SetStatus(7);
  g_pCharacter->SetLevel(13);
  // Bits 16 and 8 of the status word ask for hints; the second entry below runs with the word at
  // 0.
  g_pCharacter->m_dwStatus2 = (1u << 16) | (1u << 8);
  g_pCharacter->m_bWaitingGreeting = 1;
  Self_EnterGame();
  EXPECT_TRUE(Posted("853"));
  EXPECT_TRUE(Posted("817"));
  EXPECT_TRUE(Posted("2056"));
  EXPECT_TRUE(Posted("1608"));
  EXPECT_TRUE(CAutoFight::IsActive());
  EXPECT_FALSE(g_pCharacter->m_bWaitingGreeting);
  // Without this the 853 of the first entry would still be in the log and the check that it is not
  // repeated would fail.
  test::CallLog().clear();
  g_pCharacter->m_dwStatus2 = 0;
  Self_EnterGame();
  EXPECT_FALSE(Posted("853"));  // once a run
  EXPECT_EQ(CSelfHelper::FrameMsgs().back().nCode, 1334u);
}

// The frame loop enters on its own when the greeting is late; the greeting
// box answered afterwards lets the held input through without a second entry.
// A new connection enters again.
TEST_F(GameEntryTest, AGreetingLaterThanTheWaitEntersOnlyOnce) {
  for (int connection = 1; connection <= 2; ++connection) {
    control->SEND_Game_Connect();
    Self_EnterGame();  // the wait ran out
    Feed(Message(658, 0, 5, 9, 0, "Welcome"));
    g_pCharacter->m_bInGreeting = 1;
    Self_EnterGame();  // the greeting box's answer
    int entries = 0, mapViews = 0;
    // Nothing is connected, and reading the pending payloads does not remove them, so they add up
    // over the passes: one entry after the first connection, two after the second. A double entry
    // in the first pass would already give 2.
    for (const std::string& payload : PendingPayloads(*net)) {
      entries += payload == Message(1018);
      mapViews += payload == Message(1033);
    }
    EXPECT_EQ(entries, connection);
    EXPECT_EQ(mapViews, connection);
    EXPECT_FALSE(g_pCharacter->m_bInGreeting);
  }
}

// The words after the type choose the reason: 1 and 1 mark the player as suspected of using an
// illegal program, 0 and 0 report a broken connection and clear that mark again.
TEST_F(GameEntryTest, ServerClosingTheSessionTellsThePlayerWhy) {
  // Stands for a box already open when the server ends the session; the handler has to close it
  // before showing its own.
  CMsgBoxMgr::AddMsgBoxTrack(&root);
  Feed(Message(528, 0, 1, 1));
  EXPECT_TRUE(g_pCharacter->m_bKickedForCheating);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(CMsgBoxMgr::TrackedCount(), 0);  // the box open before is gone
  EXPECT_EQ(box.strText, "你涉嫌使用非法程序！\n系统强制你下线。");
  EXPECT_EQ(box.nOkCode, 1550);
  Feed(Message(528, 0, 0, 0));
  EXPECT_FALSE(g_pCharacter->m_bKickedForCheating);
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, " 与服务器的连接被强行中断！\n连接时间可能超过限制，\n或者用户请求重新连接。");
  Feed(Message(528).substr(0, 8));  // short: dropped
  EXPECT_FALSE(test::TakeMsgBox(box));
}

TEST_F(GameEntryTest, PushedTextsReachTheirWindowsCutToTheirLimits) {
  std::vector<std::string> opened;
  // The hook is a plain function pointer and cannot capture, so the list travels through the
  // context argument.
  platform::SetWebPageHook([](const char* a, void* ctx) { static_cast<std::vector<std::string>*>(ctx)->push_back(a); },
                           &opened);
  Feed(Message(1158));
  Feed(Message(1158, 0, 0, 0, 0, "http://example.org/x"));
  platform::SetWebPageHook(nullptr, nullptr);
  // The first message had no text and opened nothing, so the list holds one entry.
  EXPECT_EQ(opened, std::vector<std::string>{"http://example.org/x"});

  Feed(Message(899, 0, 0, 0, 0, std::string(150, 'c')));
  EXPECT_TRUE(Posted("941"));
  Feed(Message(891, 0, 0, 0, 0, "rest now"));
  EXPECT_TRUE(Posted("925"));

  // The number picks the target: 0 and 1 are notice scripts, 2 the linked help, 3 the tutorial
  // page and 4 the board. The error for 0 comes last and puts its read-error text into notice 0,
  // which had arrived empty.
  control->MSG_ADD_Internet_Msg("notice", 1);
  control->MSG_ADD_Internet_Msg("", 0);
  control->MSG_ADD_Internet_Msg("linked", 2);
  control->MSG_ADD_Internet_Msg("tutorial link", 3);
  control->MSG_ADD_Internet_Msg("events", 4);
  control->MSG_Internet_Error(0);
  EXPECT_EQ(g_pGameData->m_NoticeScript[1].GetScript(), "notice");
  EXPECT_EQ(g_pGameData->m_NoticeScript[0].GetScript(), "数据读取错误。");
  EXPECT_EQ(g_pGlobalData->m_ImportHelp.GetLinkedHelp(), "linked");
  EXPECT_EQ(g_pGlobalData->m_ImportHelp.LinkedNewBiePage().GetScript(), "tutorial link");
  EXPECT_EQ(g_pGlobalData->m_Board.Paragraphs(), std::vector<std::string>{"events"});
}

TEST_F(GameEntryTest, ServerChangeWithoutAnnouncedSwitchDoesNothingAndOversizedGreetingIsFatal) {
  Feed(Message(543));
  EXPECT_FALSE(Posted("1287"));
  // A port of 0 shows that the slot was never pointed at a server.
  EXPECT_EQ(net->GetSlot(0)->nPort, 0);
  // 10229 bytes of text and the 12-byte header make 10241 bytes; the handler ends the program on
  // this, which shows up here as the ExitCalled exception.
  std::string huge = Message(658, 0, 0, 0, 0, std::string(10229, 'g'));
  EXPECT_THROW(Feed(huge), test::ExitCalled);
}

}  // namespace
