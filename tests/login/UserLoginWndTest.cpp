// The account window: what a submission checks and sends, the passcode of the
// "GM" setting, the automatic login with the command-line values, the soft
// keyboard's keys, the answers of the login server, the refresh counter, staff
// accounts and the saved-account file.
#include <cstring>

#include "login/LoginFixture.h"
#include "engine/core/MD5.h"
#include "tools/packwriter/PackWriter.h"
#include "tools/packwriter/TempIdWriter.h"

namespace user_login_test {

class UserLoginWndTest : public login_test::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    OpenLoginScreen();
    ASSERT_NE(Account(), nullptr);
    ClearSent();
  }
  // The fields take at most 20 bytes as typed; the tests reach the
  // submission's own check of longer texts past that limit.
  void Type(const char* account, const char* password) {
    Account()->m_pAccount->SetMaxLength(32);
    Account()->m_pPassword->SetMaxLength(32);
    Account()->m_pAccount->SetText(account);
    Account()->m_pPassword->SetText(password);
  }
  std::string Digest(const char* text) {
    char hex[CMD5::kHexSize];
    CMD5::UpperHex(text, std::strlen(text), hex);
    return hex;
  }
  std::string LoginRequest(const std::string& body) { return std::string("\0\0\0\0\xD1\0\0\0\0\0\0\0", 12) + body; }
};

TEST_F(UserLoginWndTest, SubmissionsCheckLengthsAndSpacesBeforeSending) {
  struct Case {
    const char* account;
    const char* password;
    bool sent;
    const char* alert;  // empty: none
  };
  const Case cases[] = {
      {"ab", "secret", false, ""},
      {"abc", "se", false, ""},
      {"abcdefghijklmnopqrstu", "secret", false, "很遗憾，该游戏账号与密码无法超过二十位！|0,0"},
      {"abc", "abcdefghijklmnopqrstu", false, "很遗憾，该游戏账号与密码无法超过二十位！|0,0"},
      {"ab c", "secret", false, ""},
      {"abc", "sec ret", false, ""},
      {"abc", "secret", true, ""},
      {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst", true, ""},
  };
  for (const Case& c : cases) {
    ClearSent();
    g_LoginState.bLoginSent = false;
    Type(c.account, c.password);
    EXPECT_EQ(Account()->SendUserPwd(), c.sent) << c.account << "/" << c.password;
    EXPECT_EQ(Sent().size(), c.sent ? 1u : 0u) << c.account;
    EXPECT_EQ(g_LoginState.bLoginSent, c.sent);
    const std::vector<std::string> boxes = Boxes();
    EXPECT_EQ(boxes.empty(), !*c.alert) << c.account;
    if (*c.alert) {
      EXPECT_EQ(boxes[0], c.alert);
    }
  }
  // A space refuses with the focus in the field that holds it; the account's text is selected.
  Type("ab c", "secret");
  Account()->SendUserPwd();
  EXPECT_EQ(m_pRoot->GetFocusControl(), Account()->m_pAccount);
  EXPECT_TRUE(Account()->m_pAccount->m_nSelStart != Account()->m_pAccount->m_nSelEnd);
  Type("abc", "sec ret");
  Account()->SendUserPwd();
  EXPECT_EQ(m_pRoot->GetFocusControl(), Account()->m_pPassword);
  // The last good submission carried the account and the digest.
  Type("abc", "secret");
  ClearSent();
  Account()->SendUserPwd();
  EXPECT_EQ(Sent(), std::vector<std::string>{LoginRequest("abc/" + Digest("secret"))});
}

TEST_F(UserLoginWndTest, StaffAccountsAreQxgmWithANumberFromOneToAHundred) {
  const struct {
    const char* account;
    bool staff;
  } cases[] = {{"Qxgm100", true}, {"qXGm001", true}, {"QXGM050", true}, {"Qxgm101", false},
               {"qxgm0", false},  {"Qxgm000", false}, {"Qxgn010", false}, {"Qxgm1000", false}};
  for (const auto& c : cases) EXPECT_EQ(CUserLoginWnd::IsStaffAccount(c.account), c.staff) << c.account;
  // A staff account only notes the fact for the name check of new characters.
  Type("Qxgm100", "secret");
  Account()->SendUserPwd();
  EXPECT_TRUE(g_LoginState.bStaffAccountLogin);
  EXPECT_EQ(Sent(), std::vector<std::string>{LoginRequest("Qxgm100/" + Digest("secret"))});
}

TEST_F(UserLoginWndTest, SideButtonsAreDisabledUntilTheLoginServerAnswers) {
  clock.now += 1000;  // more than half a second after the connection started
  Type("abc", "secret");
  Account()->SendUserPwd();
  EXPECT_FALSE(Account()->m_pHelp->IsEnable());
  EXPECT_FALSE(Account()->m_pPlus->m_pRegister->IsEnable());
  EXPECT_TRUE(Account()->m_pOk->IsEnable());
  m_pRoot->Msg(LOGIN_ANSWERED, 0, 0);
  EXPECT_TRUE(Account()->m_pHelp->IsEnable());
  EXPECT_TRUE(Account()->m_pPlus->m_pChangePassword->IsEnable());
}

TEST_F(UserLoginWndTest, WithTheGmSettingEnterAsksForThePasscodeWhichIsHashedWithThePassword) {
  g_pGameData->m_Config.m_bGM = 1;
  Type("abc", "secret");
  Account()->m_pPassword->SetFocus();
  Account()->Msg(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(Account()->m_pPassword));
  EXPECT_TRUE(Sent().empty());
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "请输入Passcode：");
  EXPECT_EQ(box.nOkCode, MB_PASSCODE);
  EXPECT_TRUE(box.dwFlags & MSGBOX_INPUT);
  EXPECT_TRUE(box.dwFlags & MSGBOX_MASKED);
  char passcode[] = "4711";
  EXPECT_TRUE(Account()->SendUserPwd(passcode));
  EXPECT_EQ(Sent(), std::vector<std::string>{LoginRequest("abc/" + Digest("secret/4711"))});
  EXPECT_EQ(passcode[0], 0);  // cleared after use
  g_pGameData->m_Config.m_bGM = 0;
}

TEST_F(UserLoginWndTest, EnterMovesFromTheAccountToThePasswordThenSubmits) {
  Type("abc", "secret");
  Account()->m_pAccount->SetFocus();
  Account()->Msg(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(Account()->m_pAccount));
  EXPECT_EQ(m_pRoot->GetFocusControl(), Account()->m_pPassword);
  EXPECT_TRUE(Sent().empty());
  Account()->Msg(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(Account()->m_pPassword));
  EXPECT_EQ(Sent().size(), 1u);
  Account()->Msg(CN_EDIT_ESCAPE, 0, reinterpret_cast<intptr_t>(Account()->m_pAccount));
  EXPECT_STREQ(Account()->m_pAccount->GetText(), "");
}

TEST_F(UserLoginWndTest, TheCommandLineLogsInOnceAndNotAgainAfterARefusal) {
  g_CommandLine.bGiven = true;
  std::snprintf(g_CommandLine.szUser, sizeof g_CommandLine.szUser, "auto");
  std::snprintf(g_CommandLine.szPassword, sizeof g_CommandLine.szPassword, "secret");
  Account()->Draw();
  Account()->Draw();
  EXPECT_EQ(Sent(), std::vector<std::string>{LoginRequest("auto/" + Digest("secret"))});
  // A refusal of the sent request ends the automatic login.
  control->GCL_DoMsg(reinterpret_cast<const BYTE*>(std::string("\x02\0\0\0\xD1\x02\0\0\0\0\0\0", 12).data()), 12);
  EXPECT_FALSE(g_LoginState.bAutoLoginEnabled);
  Account()->Draw();
  EXPECT_EQ(Sent().size(), 1u);
  Boxes();
}

TEST_F(UserLoginWndTest, TheAccountWindowStartsTheConnectionWhenTheLoginIsAsked) {
  EXPECT_FALSE(g_LoginState.bConnectStarted);
  Type("abc", "x");
  Account()->Draw();
  EXPECT_FALSE(g_LoginState.bConnectStarted) << "both fields hold text: the player may still be typing";
  Account()->m_pPassword->SetFocus();
  Account()->Msg(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(Account()->m_pPassword));
  EXPECT_TRUE(g_LoginState.bConnectStarted);
  EXPECT_EQ(g_LoginState.dwConnectTick, clock.now);
  EXPECT_EQ(net->GetSlot(0)->nPort, 7000);
  net->Close(0);
}

TEST_F(UserLoginWndTest, SoftKeysAndTheLoginServersAnswersActOnTheFields) {
  Type("abc", "secret");
  Account()->m_pPassword->SetFocus();
  m_pRoot->Msg(LOGIN_FOCUS_REQUEST, 0, 0);  // the current field is the password
  m_pRoot->Msg(LOGIN_SOFT_KEY, 0, 'x');
  EXPECT_STREQ(Account()->m_pPassword->GetText(), "secretx");
  m_pRoot->Msg(LOGIN_SOFT_KEY, 1, 0);
  m_pRoot->Msg(LOGIN_SOFT_KEY, 1, 0);
  EXPECT_STREQ(Account()->m_pPassword->GetText(), "secre");
  m_pRoot->Msg(LOGIN_WRONG_PASSWORD, 0, 0);
  EXPECT_STREQ(Account()->m_pPassword->GetText(), "");
  EXPECT_EQ(m_pRoot->GetFocusControl(), Account()->m_pPassword);
  Type("abc", "secret");
  m_pRoot->Msg(LOGIN_NO_ACCOUNT, 0, 0);
  EXPECT_STREQ(Account()->m_pAccount->GetText(), "");
  EXPECT_STREQ(Account()->m_pPassword->GetText(), "");
  EXPECT_EQ(m_pRoot->GetFocusControl(), Account()->m_pAccount);
  // The soft-keyboard button asks the container for the keyboard every frame.
  Click(Account(), Account()->m_pSoftKeyboard);
  Account()->Draw();
  ASSERT_NE(Login()->GetSoftKeyboard(), nullptr);
  EXPECT_TRUE(Login()->GetSoftKeyboard()->IsShow());
  Click(Account(), Account()->m_pSoftKeyboard);
  Account()->Draw();
  EXPECT_FALSE(Login()->GetSoftKeyboard()->IsShow());
}

TEST_F(UserLoginWndTest, PictureModeSendsTheAnswerAndRefreshesFiveTimesARun) {
  Login()->Msg(LOGIN_ACCOUNT_WND, 3, 0);
  ASSERT_EQ(Account()->GetMode(), CUserLoginWnd::MODE_PICTURE);
  Type("abc", "secret");
  Account()->m_pCode->SetText("K7Q2");
  Account()->SendUserPwd();
  EXPECT_EQ(Sent(), std::vector<std::string>{LoginRequest("abc/" + Digest("secret") + "/K7Q2")});
  ClearSent();
  for (int i = 0; i < 6; i++) Click(Account(), Account()->m_pRefresh);
  EXPECT_EQ(Sent(), std::vector<std::string>(5, std::string("\x01\0\0\0\xD7\0\0\0\0\0\0\0", 12)));
  EXPECT_FALSE(Account()->m_pRefresh->IsShow());
  EXPECT_FALSE(Account()->m_pRefresh->IsEnable());
  // The counter lasts the run: a new window does not start it again.
  Login()->Msg(LOGIN_ACCOUNT_WND, 3, 0);
  ClearSent();
  Click(Account(), Account()->m_pRefresh);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(UserLoginWndTest, TheSavedAccountRoundTripsThroughItsScrambledFile) {
  const std::string path = m_dir.File("data/tempid.bak");
  for (const char* account : {"hero", "a", "12345678901234567890", "英雄"}) {
    packwriter::WriteFileBytes(path, packwriter::TempIdFile(account));
    char loaded[32];
    Account()->LoadID(loaded, sizeof loaded);
    EXPECT_STREQ(loaded, account);
    Account()->m_pAccount->SetText(account);
    ASSERT_TRUE(Account()->SaveID());
    const packwriter::Bytes written = packwriter::TempIdFile(account);
    EXPECT_EQ(m_dir.Read("data/tempid.bak"), std::string(written.begin(), written.end()));
  }
  const std::vector<std::string> boxes = Boxes();
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back(), "保存成功!|0,0");
  // The file's bytes: the length and the letters in reverse, complemented.
  const packwriter::Bytes bytes = packwriter::TempIdFile("ab");
  ASSERT_EQ(bytes.size(), 22u);
  EXPECT_EQ(bytes[0], static_cast<uint8_t>(~2));
  EXPECT_EQ(bytes[1], static_cast<uint8_t>(~'b'));
  EXPECT_EQ(bytes[2], static_cast<uint8_t>(~'a'));
  EXPECT_EQ(bytes[3], 0);
  // Damaged or missing files leave the field empty.
  for (const packwriter::Bytes& damaged : {packwriter::Bytes{static_cast<uint8_t>(~30)}, packwriter::Bytes{}}) {
    packwriter::WriteFileBytes(path, damaged);
    char loaded[32] = "x";
    Account()->LoadID(loaded, sizeof loaded);
    EXPECT_STREQ(loaded, "");
  }
  // A new account window offers the saved account and moves on to the password.
  packwriter::WriteFileBytes(path, packwriter::TempIdFile("saved"));
  Login()->Msg(LOGIN_SERVER_GROUPS, 0, 0);
  m_pRoot->CloseMember(m_pRoot->m_pLoginWnd);
  m_pRoot->m_nGameState = 0;
  OpenLoginScreen();
  EXPECT_STREQ(Account()->m_pAccount->GetText(), "saved");
  EXPECT_EQ(m_pRoot->GetFocusControl(), Account()->m_pPassword);
}

}  // namespace user_login_test
