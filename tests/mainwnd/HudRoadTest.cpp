// The HUD end to end against the scripted game server, through the real
// platform message queue, the window procedure, CInput, the frame loop, the
// real connection and the hub: entering the game makes the game panel, which
// sends the first game frame; a line typed into the chat line reaches the
// server; F10 opens the pack, Ctrl+R asks to ride the released pet and Alt+Q
// asks before quitting.
#include <atomic>
#include <functional>

#include "engine/app/App.h"
#include "engine/core/WindowCodes.h"
#include "chat/PanelEdit.h"
#include "engine/game/GlobalData.h"
#include "events/HealthNotice.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlWindowSAuto.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/win32/Adapter.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/MsgBoxes.h"
#include "login/RoadFixture.h"
#include "chat/MessageWnd.h"
#include "chat/TalkNameWnd.h"
#include "model/chat/TalkMgr.h"
#include "chat/FaceWnd.h"
#include "engine/core/Clipboard.h"
#include "tools/packwriter/EmoteWriter.h"
#include "tools/server/DemoGame.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "data/ResourceVersion.h"

namespace hud_road_test {

using gamescript::Message;
using test::FrameRoad;

// The fake pictures load whatever is asked, so the resource probe finds the
// newest edition.
constexpr uint16_t kHudProbedVersion = 2207;
constexpr int kPanelFrame = 2;  // the game panel's frame on an 800-pixel screen

class HudRoadTest : public road_test::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    // The game panel's frame as wide as the screen and tall enough for its
    // buttons (the harness's stand-in picture is narrower than their row).
    for (int state = 0; state < 2; ++state) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(kPanelFrame, state))] = {800, 40};
    }
    g_pGlobalData = &global;
    g_pCharacter = &player;
    CSelfHelper::FrameMsgs().clear();
    g_pGameData->SetAccount("acct");
    g_pGameData->SetCharName("hero");
    g_pGameData->SetLoginSession(77);
    m_dir.Write("net/eth0/address", "52:54:00:12:34:56\n");
    m_dir.Write("net/eth0/flags", "0x1003\n");
    platform::SetAdapterRoot(m_dir.File("net"));
    CHealthNoticeWnd::s_dwFirstDrawn = 0;
    SetDetectedResourceVersion(0);
  }
  // The player confirms the greeting with a click on its notice's OK; the
  // notice closes.
  void ConfirmGreeting() {
    CHealthNoticeWnd* notice = nullptr;
    ASSERT_TRUE(Until([&] {
      notice = dynamic_cast<CHealthNoticeWnd*>(m_pRoot->m_pHealthNotice);
      return notice && notice->m_pOkButton && notice->m_pOkButton->m_nWidth > 0;
    }));
    road.RunUntilFrame();  // laid out and drawn once
    ClickOn(notice->m_pOkButton);
    ASSERT_TRUE(Until([&] { return m_pRoot->m_pHealthNotice == nullptr; }));
  }
  void TearDown() override {
    CHealthNoticeWnd::s_dwFirstDrawn = 0;
    SetDetectedResourceVersion(0);
    // The windows go while the player they read is still there.
    delete m_pRoot;
    g_pMainWnd = m_pRoot = nullptr;
    CSelfHelper::FrameMsgs().clear();
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
    platform::SetAdapterRoot("");
    RoadTest::TearDown();
  }

  // A key as the keyboard queues it: with a scan code, so that the window
  // system notes it as held (Ctrl, Alt) and makes characters of it.
  static void Key(UINT message, int key, bool up) {
    const LPARAM scanned = 1 | (0x1E << 16) | (up ? (3u << 30) : 0);
    PostMessage(g_App.hWnd, message, static_cast<WPARAM>(key), scanned);
  }
  static void Press(UINT down, UINT up, int key) {
    Key(down, key, false);
    Key(up, key, true);
  }
  // A key pressed while a modifier is held. The root reads the modifier's
  // state when it handles the key, a frame after the window system took the
  // messages from the queue: the modifier is let go once `acted` holds.
  bool Chord(UINT down, UINT up, int modifier, int key, const std::function<bool()>& acted) {
    Key(down, modifier, false);
    Press(down, up, key);
    const bool done = Until(acted);
    Key(up, modifier, true);
    return done;
  }
  // Starts the server and connects to it.
  void ConnectTo(CScriptServer& server) {
    ASSERT_TRUE(server.Start());
    g_pGameNet->SetServer(0, "127.0.0.1", server.Port());
    g_pGameNet->Connect(0, false);
    ASSERT_TRUE(Until([&] { return g_pGameNet->GetSlot(0)->bConnected != 0; }));
  }
  CControl* Pack() const { return m_pRoot->FindAutoWnd(static_cast<int>(AUTO_NEW_PACK)); }
  // A riding pet (kind 36, level 15) released from the pack, in the suit it fits.
  void GiveRidingPet() {
    tagGood& pet = player.m_Items[PACKS_PET_EGGS + 0];
    pet.Clear(5);
    pet.m_byWire[0] = 1;
    pet.m_byWire[78] = 36;
    pet.m_byWire[72] = 15;
    pet.m_byWire[GOOD_OFS_PET_MOOD] = 1;  // the current pet
    player.SetSex(0);
    player.m_wSuitType = 270;
  }

  CGlobalData global;
  CCharacter player;
};

TEST_F(HudRoadTest, EnteringTypingAndHotKeysReachTheGameServer) {
  std::atomic<bool> rideRead{false};
  // The server answers the first frame with its greeting; once the player
  // has confirmed it, the client enters the world.
  CScriptServer server({SServerStep::Expect("**acct/hero/77/20200824/0/52-54-00-12-34-56"),
                        SServerStep::Send(Message(658, 0, 3, 4)),
                        SServerStep::Expect(Message(1018)),
                        SServerStep::Expect(Message(2826, 0, kHudProbedVersion, 0, 1)),
                        SServerStep::Expect(Message(1033)),
                        SServerStep::Expect(Message(3030, 0, 100) + "hello all"),
                        // The pack that F10 opens reports itself and asks for the grid game.
                        SServerStep::Expect(Message(1538, 0, 23, 6)),
                        SServerStep::Expect(Message(1799, 3)),
                        SServerStep::Expect(Message(12)),
                        SServerStep::WaitUntil([&] { return rideRead = true; }),
                        SServerStep::AwaitClose()},
                       15000);
  ConnectTo(server);

  // The game state arrives as a deferred message: the frame opens the HUD.
  m_pRoot->m_nGameState = GAMESTATE_SELECT;
  CSelfHelper::PushFrameMsg(GAMESTATE_GAME, 0, 0, nullptr, 0);
  ASSERT_TRUE(Until([&] { return m_pRoot->m_pGamePanel != nullptr; }));
  auto* panel = static_cast<CGamePanelWndQ*>(m_pRoot->m_pGamePanel);
  EXPECT_EQ(m_pRoot->m_nGameState, GAMESTATE_GAME);
  ASSERT_NE(m_pRoot->m_pMonitorWnd, nullptr);
  EXPECT_TRUE(m_pRoot->m_pMonitorWnd->IsKindOf(&CMonitorWndQ::s_TagClass));
  ASSERT_TRUE(Until([] { return g_pCharacter->m_bInGreeting != 0; })) << server.Error();
  EXPECT_EQ(g_pGameData->GetGameSessionId(), 3);
  // The player confirms the greeting box, and Enter with no edit focused
  // activates the chat line.
  ASSERT_NO_FATAL_FAILURE(ConfirmGreeting());
  Type("\r");
  ASSERT_TRUE(Until([&] { return panel->IsEditFocus(); }));

  // A line typed into the chat line goes to the server as it was typed.
  Type("hello all");
  ASSERT_TRUE(Until([&] { return std::string(panel->GetEdit()->GetText()) == "hello all"; }));
  Press(WM_KEYDOWN, WM_KEYUP, VK_RETURN);
  ASSERT_TRUE(Until([&] { return std::string(panel->GetEdit()->GetText()).empty(); }));

  // F10 opens the pack whatever holds the focus.
  Press(WM_KEYDOWN, WM_KEYUP, 121);
  ASSERT_TRUE(Until([&] { return Pack() != nullptr; }));

  // Ctrl+R: the released riding pet is ridden (Enter left the chat line).
  GiveRidingPet();
  ASSERT_TRUE(Chord(WM_KEYDOWN, WM_KEYUP, VK_CONTROL, 'R', [&] { return rideRead.load(); })) << server.Error();

  // Alt+Q asks before quitting.
  ASSERT_TRUE(Chord(WM_SYSKEYDOWN, WM_SYSKEYUP, VK_MENU, 'Q',
                    [] { return CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount() == 1; }));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "确定退出奥维克境吗？");
  EXPECT_EQ(box.nOkCode, static_cast<int>(MB_QUIT));

  g_pGameNet->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The greeting holds the input until its notice has shown for a second; then
// a click on the notice's OK enters the game and closes the notice.
TEST_F(HudRoadTest, TheGreetingsNoticeOkEntersTheGameOnceItsLockHasPassed) {
  CScriptServer server({SServerStep::Expect("**acct/hero/77/20200824/0/52-54-00-12-34-56"),
                        SServerStep::Send(Message(658, 0, 3, 4, 0, "welcome")), SServerStep::Expect(Message(1018)),
                        SServerStep::Expect(Message(2826, 0, kHudProbedVersion, 0, 1)), SServerStep::Expect(Message(1033)),
                        SServerStep::AwaitClose()},
                       15000);
  ConnectTo(server);
  m_pRoot->m_nGameState = GAMESTATE_SELECT;
  CSelfHelper::PushFrameMsg(GAMESTATE_GAME, 0, 0, nullptr, 0);
  ASSERT_TRUE(Until([&] { return g_pCharacter->m_bInGreeting != 0 && m_pRoot->m_pHealthNotice != nullptr; }))
      << server.Error();
  auto* notice = static_cast<CHealthNoticeWnd*>(m_pRoot->m_pHealthNotice);
  ASSERT_TRUE(notice->IsKindOf(&CHealthNoticeWnd::s_TagClass));
  EXPECT_STREQ(notice->m_pText->GetText(), "welcome");
  ASSERT_TRUE(Until([] { return g_pCharacter->m_bInGreeting == 0; }));  // a second after it first showed
  EXPECT_EQ(m_pRoot->m_pHealthNotice, notice);

  ClickOn(notice->m_pOkButton);
  ASSERT_TRUE(Until([&] { return m_pRoot->m_pHealthNotice == nullptr; }));
  g_pGameNet->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();  // the enter-game and map-view requests went out
}

// The chat pane against the demo's game server: Ann's private line lights the
// private tab, "/" opens the partner list and a click there, or on her line,
// starts a private line to her in the chat line, the line typed goes out as 3030 byte for byte and her answer comes
// back; a selection dragged over her line reaches the clipboard.
TEST_F(HudRoadTest, ThePaneAnswersAnnsPrivateLine) {
  CScriptServer server({SServerStep::Expect("**acct/hero/77/20200824/0/52-54-00-12-34-56"),
                        SServerStep::Send(Message(658, 0, 3, 4)),
                        SServerStep::Expect(Message(1018)),
                        SServerStep::Expect(Message(2826, 0, kHudProbedVersion, 0, 1)),
                        SServerStep::Expect(Message(1033)),
                        SServerStep::Send(demogame::ChatEntry()[2]),
                        SServerStep::Expect(Message(3030) + "/Ann hi"),
                        SServerStep::Send(Message(103, 0, demogame::kDemoPrivateColor, 0, 0, "Ann: ok")),
                        SServerStep::AwaitClose()},
                       15000);
  ConnectTo(server);
  m_pRoot->m_nGameState = GAMESTATE_SELECT;
  CSelfHelper::PushFrameMsg(GAMESTATE_GAME, 0, 0, nullptr, 0);
  ASSERT_TRUE(Until([&] { return m_pRoot->m_pGamePanel != nullptr; }));
  auto* panel = static_cast<CGamePanelWndQ*>(m_pRoot->m_pGamePanel);
  ASSERT_TRUE(Until([] { return g_pCharacter->m_bInGreeting != 0; })) << server.Error();
  ASSERT_NO_FATAL_FAILURE(ConfirmGreeting());
  m_pRoot->Msg(WND_MESSAGE, 0, 0);
  auto* pane = dynamic_cast<CMessageWndS*>(m_pRoot->m_pMessageWnd);
  ASSERT_NE(pane, nullptr);

  CTalkMgr& talk = global.m_TalkMgr;
  ASSERT_TRUE(Until([&] { return talk.GetTalk(3)->GetCount() == 1; })) << server.Error();
  EXPECT_EQ(pane->TabState(3), 4) << "the private tab is lit";
  ASSERT_TRUE(Until([&] { return pane->m_nLastCount == 1; }));
  // "/" on the empty line opens the partner list; a click on Ann starts a
  // line to her.
  Type("/");
  ASSERT_TRUE(Until([&] { return m_pRoot->m_pTalkName != nullptr; }));
  const CControl* list = m_pRoot->m_pTalkName;
  const int rowX = list->m_nScreenX + 20, rowY = list->m_nScreenY + CTalkNameWndQ::kFirstRowY + 5;
  FrameRoad::Post(WM_MOUSEMOVE, 0, rowX, rowY);
  FrameRoad::Post(WM_LBUTTONDOWN, 0, rowX, rowY);
  FrameRoad::Post(WM_LBUTTONUP, 0, rowX, rowY);
  ASSERT_TRUE(Until([&] { return std::string(panel->GetEdit()->GetText()) == "/Ann "; }));
  EXPECT_EQ(m_pRoot->m_pTalkName, nullptr);
  // A click on her line in the pane does the same.
  panel->GetEdit()->ClearText();
  const int x = pane->m_nScreenX + CMessageWndS::kTextLeft + 4;
  const int y = pane->m_nScreenY + CMessageWndS::kHeaderHeight + CMessageWndS::kLineHeight / 2;
  FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
  FrameRoad::Post(WM_LBUTTONDOWN, 0, x, y);
  FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
  ASSERT_TRUE(Until([&] { return std::string(panel->GetEdit()->GetText()) == "/Ann "; }));
  EXPECT_TRUE(panel->IsEditFocus());
  Type("hi");
  ASSERT_TRUE(Until([&] { return std::string(panel->GetEdit()->GetText()) == "/Ann hi"; }));
  Press(WM_KEYDOWN, WM_KEYUP, VK_RETURN);
  // Her line, the line sent and her answer.
  ASSERT_TRUE(Until([&] { return talk.GetTalk(3)->GetCount() == 3; })) << server.Error();
  EXPECT_EQ(std::string(talk.GetTalk(3)->GetLine(2)->pszText).rfind("Ann: ok", 0), 0u);

  // A drag over the first word of her line copies it.
  const int from = pane->m_nScreenX + CMessageWndS::kTextLeft + 1;
  FrameRoad::Post(WM_MOUSEMOVE, 0, from, y);
  FrameRoad::Post(WM_LBUTTONDOWN, 0, from, y);
  FrameRoad::Post(WM_MOUSEMOVE, 1, from + 3 * 6, y);
  FrameRoad::Post(WM_LBUTTONUP, 0, from + 3 * 6, y);
  ASSERT_TRUE(Until([&] { return talk.GetTalk(0)->GetSelEnd().nOffset == 4; }));
  // Ctrl+C through the queue: the pane took the focus with the press.
  std::string copied;
  EXPECT_TRUE(Chord(WM_KEYDOWN, WM_KEYUP, VK_CONTROL, 'C', [&] { return ReadClipboardForPaste(copied) && copied == "Ann:"; }))
      << copied;

  g_pGameNet->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The demo's emote table and a private line from Ann: "^wave u" goes out as
// the sentence aimed at her, and "1" typed while the face picker shows its
// faces page goes out as the face's two bytes.
TEST_F(HudRoadTest, TypedEmotesAndFacesGoOutExpanded) {
  constexpr int kEmoteSentencesBit = 2;  // the status bit that expands typed emotes
  m_dir.Write("emotion.xml", packwriter::XmlDocumentText(packwriter::EmoteDocument(packwriter::DemoEmotes())));
  ASSERT_TRUE(global.m_EmoteMgr.LoadFile(m_dir.File("emotion.xml").c_str()));
  CFaceWndQ::ForgetRemembered();
  std::atomic<bool> faceRead{false};
  CScriptServer server({SServerStep::Expect("**acct/hero/77/20200824/0/52-54-00-12-34-56"),
                        SServerStep::Send(Message(658, 0, 3, 4)),
                        SServerStep::Expect(Message(1018)),
                        SServerStep::Expect(Message(2826, 0, kHudProbedVersion, 0, 1)),
                        SServerStep::Expect(Message(1033)),
                        SServerStep::Send(demogame::ChatEntry()[2]),
                        SServerStep::Expect(Message(3030, 0, 100) + " hero 向 Ann 挥手致意。"),
                        SServerStep::Expect(Message(3030, 0, 100) + "\xFF\x02"),
                        SServerStep::WaitUntil([&] { return faceRead = true; }),
                        SServerStep::AwaitClose()},
                       15000);
  ConnectTo(server);
  m_pRoot->m_nGameState = GAMESTATE_SELECT;
  CSelfHelper::PushFrameMsg(GAMESTATE_GAME, 0, 0, nullptr, 0);
  ASSERT_TRUE(Until([&] { return m_pRoot->m_pGamePanel != nullptr; }));
  auto* panel = static_cast<CGamePanelWndQ*>(m_pRoot->m_pGamePanel);
  ASSERT_TRUE(Until([] { return g_pCharacter->m_bInGreeting != 0; })) << server.Error();
  ASSERT_NO_FATAL_FAILURE(ConfirmGreeting());
  player.m_SelfHelper.SetStatus(kEmoteSentencesBit);
  player.SetName("hero");
  ASSERT_TRUE(Until([&] { return global.m_TalkMgr.GetTalk(3)->GetCount() == 1; })) << server.Error();

  Type("\r");
  ASSERT_TRUE(Until([&] { return panel->IsEditFocus(); }));
  Type("^wave u");
  ASSERT_TRUE(Until([&] { return std::string(panel->GetEdit()->GetText()) == "^wave u"; }));
  Press(WM_KEYDOWN, WM_KEYUP, VK_RETURN);
  ASSERT_TRUE(Until([&] { return std::string(panel->GetEdit()->GetText()).empty(); })) << server.Error();

  // A click on the emote button opens the picker on its faces page; a click
  // on the chat line gives it the keys, and a digit typed there becomes a
  // face.
  ClickOn(panel->m_pEmoteButton);
  ASSERT_TRUE(Until([&] { return m_pRoot->m_pFaceWnd != nullptr; }));
  EXPECT_EQ(static_cast<CFaceWndQ*>(m_pRoot->m_pFaceWnd)->m_nPage, CFaceWndQ::PAGE_FACES);
  ClickOn(panel->GetEdit());
  ASSERT_TRUE(Until([&] { return panel->IsEditFocus(); }));
  Type("1");
  ASSERT_TRUE(Until([&] { return std::string(panel->GetEdit()->GetText()) == "\xFF\x02"; }))
      << panel->GetEdit()->GetText();
  Press(WM_KEYDOWN, WM_KEYUP, VK_RETURN);
  ASSERT_TRUE(Until([&] { return faceRead.load(); })) << server.Error();

  m_pRoot->CloseMember(m_pRoot->m_pFaceWnd);
  g_pGameNet->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace hud_road_test
