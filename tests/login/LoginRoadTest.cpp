// The login road end to end against the scripted login server, through the
// real platform message queue, the window procedure, CInput, the frame loop,
// the real connection and the hub: the account typed into the account window,
// a refusal, the verification picture and its answer, the server groups with
// their loads, the group chosen by a click and the hand-over to the character
// server with the character selection shown.
#include "gui/CtrlButton.h"
#include "login/RoadFixture.h"
#include "platform/win32/Clock.h"
#include "tools/server/LoginScript.h"

namespace login_road_test {

using LoginRoadTest = road_test::RoadTest;

const char kDigestOfSecret[] = "5EBE2294ECD0E0F08EAB7690D2A6EE69";

TEST_F(LoginRoadTest, FromTheAccountTypedToTheCharacterSelection) {
  CScriptServer chars({SServerStep::AwaitClose()});
  ASSERT_TRUE(chars.Start());
  loginscript::SLoginServer login;
  login.account = "10001";
  login.digest = kDigestOfSecret;
  login.numeric = "10086";
  login.refusals = {{2, 0}};
  login.picture = "BM a verification picture";
  login.answer = "K7Q2";
  login.loads = {{"east", 50}, {"w1", 95}};
  login.groupNick = "w1";
  login.charPort = chars.Port();
  login.session = 777;
  auto log = std::make_shared<loginscript::SLoginLog>();
  CScriptServer server(loginscript::Script(login, log));
  ASSERT_TRUE(server.Start());
  WriteServerSettings(server.Port(), "GroupNum=2\r\nGroup0=east\r\nGroupNick0=e1\r\nGroup1=west\r\nGroupNick1=w1\r\n");

  ASSERT_TRUE(LoginScreenReady());
  ASSERT_EQ(m_pRoot->GetFocusControl(), Account()->m_pAccount);

  // The account, Enter, a wrong password, Enter: the server refuses.
  Type("10001");
  Enter();
  Type("wrong!");
  ASSERT_TRUE(Until([&] { return std::string(Text(Account()->m_pPassword)) == "wrong!"; }));
  Enter();
  std::string box;
  ASSERT_TRUE(Until([&] { return !(box = TakeBox()).empty(); }));
  EXPECT_EQ(box, "密码不正确，请重新输入密码");
  EXPECT_STREQ(Text(Account()->m_pPassword), "");  // emptied and focused
  ASSERT_TRUE(Until([&] { return m_pRoot->GetFocusControl() == Account()->m_pPassword; }));

  // The right password: the server wants the picture answered.
  Type("secret");
  Enter();
  ASSERT_TRUE(Until([&] { return !(box = TakeBox()).empty(); }));
  EXPECT_EQ(box, "验证错误！三次验证错误系统将锁定十分钟！");
  ASSERT_EQ(Account()->GetMode(), CUserLoginWnd::MODE_PICTURE);
  EXPECT_EQ(g_LoginState.nCodeErrorCount, 1);
  EXPECT_EQ(g_pGameData->GetCodeImageSize(), static_cast<int>(login.picture.size()));

  // Picture mode: the account, the password, then the answer in its field
  // (the alert took the focus: a click gives it back).
  ClickOn(Account()->m_pAccount);
  ASSERT_TRUE(Until([&] { return m_pRoot->GetFocusControl() == Account()->m_pAccount; }));
  Type("10001");
  Enter();
  Type("secret");
  ASSERT_TRUE(Until([&] { return std::string(Text(Account()->m_pPassword)) == "secret"; }));
  ClickOn(Account()->m_pCode);
  ASSERT_TRUE(Until([&] { return m_pRoot->GetFocusControl() == Account()->m_pCode; }));
  Type("K7Q2");
  Enter();

  // Accepted: the groups with their lights.
  ASSERT_TRUE(Until([&] { return Login()->GetSelectServerWnd() != nullptr; }));
  CSelectServerWnd* groups = Login()->GetSelectServerWnd();
  EXPECT_EQ(Account(), nullptr);
  EXPECT_EQ(groups->m_strNumericAccount, "10086");
  ASSERT_TRUE(Until([&] { return g_pGameData->GetGroupLoad(1) == 95; }));
  EXPECT_EQ(g_pGameData->GetGroupLoad(0), 50);
  test::DrawLog().clear();
  ASSERT_TRUE(Until([&] {
    const std::string frame = test::JoinDrawLog();
    return frame.find("tex(3:3165)") != std::string::npos && frame.find("tex(3:3166)") != std::string::npos;
  }));

  // A click on the second group: the hand-over to the character server.
  ClickOn(groups->m_pGroupButtons[1]);
  ASSERT_TRUE(Until([&] { return m_pRoot->m_nGameState == GAMESTATE_SELECT; })) << server.Error();
  EXPECT_EQ(m_pRoot->m_pLoginWnd, nullptr);
  ASSERT_NE(m_pRoot->m_pSelectCharWnd, nullptr);
  EXPECT_EQ(clock->slept, std::vector<DWORD>{1000});
  EXPECT_STREQ(g_pGameData->GetCharServerIp(), "127.0.0.1");
  EXPECT_EQ(g_pGameData->GetCharServerPort(), chars.Port());
  EXPECT_EQ(g_pGameData->GetLoginSession(), 777);
  ASSERT_TRUE(Until([&] { return g_pGameNet->GetSlot(0)->bConnected != 0; }));
  EXPECT_EQ(g_pGameNet->GetSlot(0)->nPort, chars.Port());
  EXPECT_TRUE(server.Wait()) << server.Error();
  g_pGameNet->Close(0);
  EXPECT_TRUE(chars.Wait()) << chars.Error();

  // The bytes the login server read: the digit flag and the digest, then the answer.
  ASSERT_GE(log->requests.size(), 4u);
  EXPECT_EQ(log->requests[0], std::string("\0\0\x01\0\xD1\0\0\0\0\0\0\0", 12) + "10001/" +
                                  "46C81BFA01FFE20E61AAE62B2F76BC74");
  EXPECT_EQ(log->requests[1], loginscript::LoginRequest("10001", kDigestOfSecret));
  EXPECT_EQ(log->requests[2], loginscript::LoginRequest("10001", kDigestOfSecret, "K7Q2"));
  EXPECT_EQ(log->requests.back(), std::string("\0\0\0\0\xD2\0\0\0\0\0\0\0", 12) + "w1");
  EXPECT_STREQ(g_pGameData->GetSelectedGroupName(), "west");
}

// A login server that reads the group choice and never answers: the choice
// waits its ten seconds, then ends as a failed connection does, with the
// alert, and the groups may be chosen again.
TEST_F(LoginRoadTest, AGroupChoiceTheServerNeverAnswersGivesUpAfterTenSeconds) {
  loginscript::SLoginServer login;
  login.account = "10001";
  login.digest = kDigestOfSecret;
  login.loads = {{"east", 50}, {"w1", 95}};
  login.groupNick = "w1";
  login.stallOnGroup = true;
  CScriptServer server(loginscript::Script(login));
  ASSERT_TRUE(server.Start());
  WriteServerSettings(server.Port(), "GroupNum=2\r\nGroup0=east\r\nGroupNick0=e1\r\nGroup1=west\r\nGroupNick1=w1\r\n");
  ASSERT_TRUE(LoginScreenReady());
  Type("10001");
  Enter();
  Type("secret");
  ASSERT_TRUE(Until([&] { return std::string(Text(Account()->m_pPassword)) == "secret"; }));
  Enter();
  ASSERT_TRUE(Until([&] { return Login()->GetSelectServerWnd() != nullptr; })) << server.Error();
  CSelectServerWnd* groups = Login()->GetSelectServerWnd();
  ASSERT_TRUE(Until([&] { return g_pGameData->GetGroupLoad(1) == 95; })) << server.Error();
  ClickOn(groups->m_pGroupButtons[1]);
  ASSERT_TRUE(Until([] { return g_LoginState.bGroupSelectPending; }));

  // Nine seconds on, the choice still waits and nothing is said. The clock
  // stands at that moment while the passes run (each pass's sleep moves it a
  // millisecond): a busy machine's real time would run on into the tenth.
  platform::ManualClock nineSecondsOn;
  nineSecondsOn.now = groups->m_dwClickTick + CSelectServerWnd::kPendingTimeoutMs - 1000;
  platform::SetClockSource(&nineSecondsOn);
  int passes = 0;
  const bool passesRan = Until([&] { return ++passes > 20; });
  platform::SetClockSource(clock.get());
  ASSERT_TRUE(passesRan);
  EXPECT_TRUE(g_LoginState.bGroupSelectPending);
  EXPECT_EQ(TakeBox(), "");
  // Past ten seconds it gives up with the alert of a failed connection.
  clock->skipped += CSelectServerWnd::kPendingTimeoutMs + 100;
  std::string box;
  ASSERT_TRUE(Until([&] { return !(box = TakeBox()).empty(); }));
  EXPECT_EQ(box, "连接服务器失败！");
  EXPECT_FALSE(g_LoginState.bGroupSelectPending);
  EXPECT_TRUE(server.Error().empty()) << server.Error();
}

// The soft keyboard, opened by the account window's button, types an account
// click by click through the platform queue; its caps key makes capitals.
TEST_F(LoginRoadTest, SoftKeyboardClicksTypeAnAccount) {
  for (int k = 0; k < CSoftKBQ::kKeyCount; k++) {
    for (int piece = 0; piece < 3; piece++) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(CSoftKBQ::kFirstKeyLook + k, piece))] = {24, 24};
    }
  }
  ASSERT_TRUE(LoginScreenReady());
  ClickOn(Account()->m_pSoftKeyboard);
  ASSERT_TRUE(Until([&] { return Login()->GetSoftKeyboard() && Login()->GetSoftKeyboard()->IsShow(); }));
  CSoftKBQ* kb = Login()->GetSoftKeyboard();
  auto letter = [&](char c) { return kb->m_pKeys[CSoftKBQ::KEY_FIRST_LETTER + (c - 'a')]; };
  auto digit = [&](char c) { return kb->m_pKeys[CSoftKBQ::KEY_FIRST_DIGIT + (c - '0')]; };
  for (CControl* key : {letter('h'), letter('e'), kb->m_pKeys[CSoftKBQ::KEY_CAPS], letter('r'), letter('o'),
                        kb->m_pKeys[CSoftKBQ::KEY_UNDERSCORE], digit('7')}) {
    ClickOn(key);
  }
  ASSERT_TRUE(Until([&] { return std::string(Text(Account()->m_pAccount)) == "heRO_7"; }))
      << Text(Account()->m_pAccount);
  EXPECT_EQ(m_pRoot->GetFocusControl(), Account()->m_pAccount);
  ClickOn(kb->m_pKeys[CSoftKBQ::KEY_BACK]);
  ASSERT_TRUE(Until([&] { return std::string(Text(Account()->m_pAccount)) == "heRO_"; }));
}

}  // namespace login_road_test
