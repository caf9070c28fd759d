#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/core/Audio.h"
#include "engine/game/GameData.h"
#include "engine/core/Input.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Window.h"
#include "support/app/Recording.h"
#include "support/app/Globals.h"

namespace {

using test::CallLog;

class WndProcTest : public ::testing::Test {
 protected:
  // The call log and g_App are cleared before the window is created, so overlay switches and
  // handles from an earlier test can't leak in. If creation fails, the fatal assertion skips the
  // test body, though TearDown still runs.
  void SetUp() override {
    platform::ResetWindowSystem();
    CallLog().clear();
    g_App = SAppState{};
    ASSERT_NE(test::CreateMainWindow(), nullptr);
    g_pGraphic = new test::RecordingGraphic;
    g_pMainWnd = new test::RecordingMainWnd;
    g_pGameData = new CGameData;
    g_pInput = new CInput;
    g_pChatInput = new CInput;
    g_pAudio = &audio;
  }
  // The audio recorder is a fixture member, not a heap object, so its global pointer is only
  // cleared here. The other objects are freed only while the window still exists, because closing
  // it already releases them.
  void TearDown() override {
    g_pAudio = nullptr;
    if (IsWindow(g_App.hWnd)) {
      test::Free(g_pGraphic);
      test::Free(g_pMainWnd);
      test::Free(g_pGameData);
      test::Free(g_pInput);
      test::Free(g_pChatInput);
    }
    platform::ResetWindowSystem();
  }

  // SendMessage returns after the window procedure has finished, so expectations can follow
  // directly. The handle is read from g_App on each call.
  LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) { return SendMessage(g_App.hWnd, msg, w, l); }

  platform::RecordingAudio audio;
};

}  // namespace

TEST_F(WndProcTest, PrivateMessagesToggleTheOverlays) {
  platform::ScopedManualClock clock;
  clock.now = 777;
  struct {
    UINT msg;
    // A pointer to member lets one loop check four separate overlays. For WM_GAME_TOGGLE_FPS, the
    // first send must set fps.bOn and stamp fps.dwTick with the manual clock's 777, and the second
    // must clear bOn.
    SOverlay SAppState::*overlay;
  } cases[] = {{WM_GAME_TOGGLE_FPS, &SAppState::fps},
               {WM_GAME_TOGGLE_NET, &SAppState::net},
               {WM_GAME_TOGGLE_TEX, &SAppState::tex},
               {WM_GAME_TOGGLE_PROF, &SAppState::prof}};
  for (const auto& c : cases) {
    Send(c.msg);
    EXPECT_TRUE((g_App.*(c.overlay)).bOn) << c.msg;
    EXPECT_EQ((g_App.*(c.overlay)).dwTick, 777u);
    Send(c.msg);
    EXPECT_FALSE((g_App.*(c.overlay)).bOn) << c.msg;
  }
  Send(1078);  // no handling of its own
  Send(1080);
}

TEST_F(WndProcTest, MinimisingPausesAudioAndDrawing) {
  Send(WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_EQ(g_App.bWindowShown, 0);
  EXPECT_EQ(g_pGraphic->IsDrawEnabled(), 0);
  Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(800, 600));
  EXPECT_EQ(g_App.bWindowShown, 1);
  EXPECT_EQ(g_pGraphic->IsDrawEnabled(), 1);
  // Exactly two audio calls may be recorded, one per size message. The fatal check also protects
  // the indexing below.
  ASSERT_EQ(audio.calls.size(), 2u);
  EXPECT_EQ(audio.calls[0].position, AUDIO_OP_PAUSE_ALL);
  EXPECT_EQ(audio.calls[1].position, AUDIO_OP_RESUME_ALL);
}

TEST_F(WndProcTest, CloseButtonClosesAnOpenWebWindowFirst) {
  struct {
    int SWebWindowOpenFlags::*flag;
    const char* expected;
  } cases[] = {{&SWebWindowOpenFlags::nWebMall, "root.Msg(876)"},
               {&SWebWindowOpenFlags::nWardrobe, "root.Msg(904)"},
               {&SWebWindowOpenFlags::nForum, "root.Msg(909)"}};
  for (const auto& c : cases) {
    // Only one flag is set per round. With nWebMall at 1, closing must log just "root.Msg(876)",
    // return 1 and leave the window alive.
    WebWindowOpenFlags = SWebWindowOpenFlags{};
    WebWindowOpenFlags.*(c.flag) = 1;
    CallLog().clear();
    EXPECT_EQ(Send(WM_SYSCOMMAND, SC_CLOSE), 1);
    ASSERT_EQ(CallLog().size(), 1u);
    EXPECT_EQ(CallLog()[0], c.expected);
    EXPECT_TRUE(IsWindow(g_App.hWnd));
  }
  // The fixture doesn't reset these flags, and one left set would divert the close request in the
  // next test away from shutdown.
  WebWindowOpenFlags = SWebWindowOpenFlags{};
}

TEST_F(WndProcTest, CloseButtonShutsDownInOrder) {
  Send(WM_SYSCOMMAND, SC_CLOSE);
  EXPECT_FALSE(IsWindow(g_App.hWnd));
  EXPECT_EQ(g_pGraphic, nullptr);
  EXPECT_EQ(g_pMainWnd, nullptr);
  EXPECT_EQ(g_pGameData, nullptr);
  EXPECT_EQ(g_pInput, nullptr);
  EXPECT_EQ(g_pAudio, nullptr);  // released
  MSG msg;
  // GetMessage returns zero only for WM_QUIT, so this proves that the shutdown posted it; wParam
  // carries the exit code.
  ASSERT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 0u);
  // The last-run values were written after the audio engine was released.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SoftWare\\hvrk\\Orvek", 0, KEY_READ, &key), ERROR_SUCCESS);
  char when[64] = {};
  DWORD size = sizeof(when);
  EXPECT_EQ(RegQueryValueEx(key, "LastRunTime", nullptr, nullptr, reinterpret_cast<BYTE*>(when), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::string(when).size(), 19u);
  RegCloseKey(key);
  // The recorder belongs to the fixture, so its calls remain readable after g_pAudio has become
  // null.
  EXPECT_EQ(audio.calls.back().position, AUDIO_OP_RELEASE);
}

TEST_F(WndProcTest, ChatWindowOpensOnceAndCloses) {
  Send(WM_GAME_CHAT_WINDOW, 1);
  ASSERT_NE(g_App.hChatWnd, nullptr);
  ASSERT_NE(g_pChatMainWnd, nullptr);
  HWND first = g_App.hChatWnd;
  Send(WM_GAME_CHAT_WINDOW, 1);  // already open: nothing
  EXPECT_EQ(g_App.hChatWnd, first);
  RECT main{}, chat{};
  GetWindowRect(g_App.hWnd, &main);
  GetWindowRect(g_App.hChatWnd, &chat);
  EXPECT_EQ(chat.left, main.right);  // docked at the right edge
  EXPECT_EQ(chat.top, main.top);
  Send(WM_GAME_CHAT_WINDOW, 0);
  EXPECT_EQ(g_App.hChatWnd, nullptr);
  EXPECT_EQ(g_pChatMainWnd, nullptr);
  Send(WM_GAME_CHAT_WINDOW, 0);  // already closed: nothing
}

TEST_F(WndProcTest, KeysTypedInTheChatWindowGoToTheMainWindow) {
  Send(WM_GAME_CHAT_WINDOW, 1);
  HWND chat = g_App.hChatWnd;
  SendMessage(chat, WM_KEYDOWN, 'A', 0);
  SendMessage(chat, WM_KEYDOWN, 'C', 0);
  SendMessage(chat, WM_KEYDOWN, VK_CONTROL, 0);
  int code;
  intptr_t param;
  // Of the three keys, only 'A' may reach the main queue, so the second pop must fail. 'C' and
  // Control stay in the chat queue in the order sent.
  ASSERT_TRUE(g_pInput->PopMsg(code, param));
  EXPECT_EQ(param, 'A');
  EXPECT_FALSE(g_pInput->PopMsg(code, param));
  EXPECT_EQ(GetFocus(), g_App.hWnd);
  ASSERT_TRUE(g_pChatInput->PopMsg(code, param));
  EXPECT_EQ(param, 'C');
  ASSERT_TRUE(g_pChatInput->PopMsg(code, param));
  EXPECT_EQ(param, static_cast<intptr_t>(VK_CONTROL));
  Send(WM_GAME_CHAT_WINDOW, 0);
}

TEST_F(WndProcTest, ChatCloseButtonAsksTheRootToCloseIt) {
  Send(WM_GAME_CHAT_WINDOW, 1);
  // Drops whatever opening the chat window logged, so the single expected entry can come only from
  // the close request.
  CallLog().clear();
  SendMessage(g_App.hChatWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_EQ(CallLog().size(), 1u);
  EXPECT_EQ(CallLog()[0], "root.Msg(857)");
  Send(WM_GAME_CHAT_WINDOW, 0);
}
