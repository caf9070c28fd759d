// The alerts of a failed login against a server that refuses or drops the
// connection, logged in with Enter pressed as the keyboard presses it: the
// key down, the carriage return it types, the key up, all read in one frame.
#include "gui/CtrlButton.h"
#include "login/RoadFixture.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "support/core/LogCapture.h"
#include "support/platform/RefusingPort.h"
#include "tools/server/ScriptServer.h"

namespace login_alert_test {

class LoginAlertTest : public road_test::RoadTest {
 protected:
  // The account window of the login screen, the game set to reach the port.
  void OpenLogin(int port) {
    m_dir.Write("data/game.ini", "[Config]\r\nServerIP=127.0.0.1\r\nServerPort=" + std::to_string(port) +
                                     "\r\nGroupNum=1\r\nGroup0=east\r\nGroupNick0=e1\r\n");
    m_pRoot->m_nGameState = 0;
    m_pRoot->Msg(GAMESTATE_LOGIN, 0, 0);
    ASSERT_TRUE(Until([&] { return Login()->GetLogoIndex() == 1 && Login()->IsEnable(); }));
    ASSERT_EQ(m_pRoot->GetFocusControl(), Account()->m_pAccount);
  }
  // Enter as a keyboard sends it: the scan code in the position word's high
  // half makes the queue type the carriage return after the key down; the key
  // comes up a tenth of a second later, five frames on.
  static void KeyboardEnter() {
    test::FrameRoad::Post(WM_KEYDOWN, VK_RETURN, 1, kReturnScan);
    int frames = 0;
    Until([&] { return ++frames > 5; });
    test::FrameRoad::Post(WM_KEYUP, VK_RETURN, 1, kReturnScan | 0xC000);
  }
  // Types the account and password, each closed with Enter (with no password
  // only the last Enter, after fields typed before); returns the open box
  // after the frames that follow (null when none is open).
  CCtrlMsgBoxS* LogInWithEnter(const std::string& password = "secret") {
    if (!password.empty()) {
      Type("10001");
      KeyboardEnter();
      Type(password.c_str());
    }
    KeyboardEnter();
    // The alert, then frames for a late answer of the Enter to show.
    int frames = 0;
    Until([&] { return m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass) != nullptr; });
    Until([&] { return ++frames > 25; });
    return static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
  }
  static constexpr int kReturnScan = 0x1C;
};

TEST_F(LoginAlertTest, TheEnterThatLogsInDoesNotAnswerTheRefusalAlert) {
  const test::RefusingPort refusing;
  const int port = refusing.Port();
  ASSERT_NE(port, 0);
  OpenLogin(port);
  CCtrlMsgBoxS* box = LogInWithEnter();
  ASSERT_NE(box, nullptr) << "the alert was answered by the Enter that logged in";
  EXPECT_EQ(box->Request().strText, "连接服务器失败！");
  EXPECT_TRUE(IsWindow(g_App.hWnd));
  EXPECT_NE(Account(), nullptr);
}

TEST_F(LoginAlertTest, TheEnterThatLogsInDoesNotAnswerTheDroppedConnectionAlert) {
  CScriptServer server({SServerStep::Close()});
  ASSERT_TRUE(server.Start());
  OpenLogin(server.Port());
  CCtrlMsgBoxS* box = LogInWithEnter();
  ASSERT_NE(box, nullptr) << "the alert was answered by the Enter that logged in";
  EXPECT_FALSE(box->Request().strText.empty());
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The player types the account and the password while the login server is
// away: nothing reaches for it before Enter asks for the login, so no alert
// comes up mid-typing and every key lands in its field. The refusal's alert
// then waits for the player's click, the client running and the failed
// connection in the log; its OK closes the program, as on the login screen it
// does (the window goes down first, then the program's end is queued).
TEST_F(LoginAlertTest, TheServerIsReachedOnlyWhenTheLoginIsAskedAndItsRefusalWaitsForAClick) {
  const test::RefusingPort refusing;
  const int port = refusing.Port();
  ASSERT_NE(port, 0);
  test::ExceptionLogCapture log;
  // The box's frame at a size that holds its OK, so that the OK takes clicks.
  for (int state : {0, 1}) {
    test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(CCtrlMsgBoxS::kFrame, state))] = {300, 150};
  }
  OpenLogin(port);
  auto noConnectAfterEachKey = [&](const std::string& text) {
    for (char c : text) {
      Type(std::string(1, c).c_str());
      int frames = 0;
      Until([&] { return ++frames > 5; });
      ASSERT_FALSE(g_LoginState.bConnectStarted) << "connected after '" << c << "' of " << text;
      const tagNetSlot* slot = g_pGameNet ? g_pGameNet->GetSlot(0) : nullptr;
      ASSERT_TRUE(!slot || slot->nSocket == 0) << "a socket after '" << c << "' of " << text;
      ASSERT_EQ(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass), nullptr) << "a box after '" << c << "' of " << text;
    }
  };
  noConnectAfterEachKey("10001");
  KeyboardEnter();
  ASSERT_TRUE(Until([&] { return m_pRoot->GetFocusControl() == Account()->m_pPassword; }));
  EXPECT_FALSE(g_LoginState.bConnectStarted) << "Enter in the account field moves on, it asks for no login";
  noConnectAfterEachKey("secret");
  EXPECT_STREQ(Text(Account()->m_pAccount), "10001");
  EXPECT_STREQ(Text(Account()->m_pPassword), "secret");

  CCtrlMsgBoxS* box = LogInWithEnter("");
  EXPECT_TRUE(g_LoginState.bConnectStarted);
  ASSERT_NE(box, nullptr) << "the alert was answered by the Enter that logged in";
  EXPECT_EQ(box->Request().strText, "连接服务器失败！");
  EXPECT_TRUE(IsWindow(g_App.hWnd));
  EXPECT_FALSE(IsIconic(g_App.hWnd));
  EXPECT_NE(log.Text().find("connection to 127.0.0.1:" + std::to_string(port) + " failed"), std::string::npos)
      << log.Text();

  ASSERT_TRUE(Until([&] { return box->m_pOkButton && box->m_pOkButton->m_nWidth > 0; }));
  ClickOn(box->m_pOkButton);
  EXPECT_TRUE(Until([&] { return IsIconic(g_App.hWnd); })) << "the OK did not close the program";
  MSG end;
  EXPECT_TRUE(PeekMessage(&end, g_App.hWnd, WM_DESTROY, WM_DESTROY, PM_NOREMOVE));
}

}  // namespace login_alert_test
