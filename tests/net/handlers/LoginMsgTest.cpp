// The login server's messages fed to the hub, and the login requests read back
// from the connection's pending area: the account with its digest, the reply
// tables, the server groups, the hand-over and the verification picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CommandLine.h"
#include "engine/core/Compress.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Stream.h"
#include "login/LoginState.h"
#include "engine/core/MD5.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "support/app/GameWorld.h"
#include "support/app/MsgBoxes.h"
#include "tools/server/GameScript.h"

namespace login_msg_test {

using gamescript::Message;

// A root that notes every window code with its type and data (the text of
// the codes that carry one; 2564 carries its text in the type word).
class NotingRoot : public CMainWnd {
 public:
  // The entry is stored before the base class runs, so a code that CMainWnd::Msg raises in turn is
  // listed after the one that caused it. The base result is returned unchanged, which keeps the
  // real window behaviour under test.
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    std::string entry = std::to_string(code) + "(" + std::to_string(type);
    // A zero type word means no text was sent, so the message falls to the plain number form at
    // the end and reads "2564(0,0)".
    if (code == LOGIN_SERVER_GROUPS && type) {
      entry += ",\"" + std::string(reinterpret_cast<const char*>(type)) + "\")";
      // The type word is a pointer here and its digits differ from run to run. They are swapped
      // for the word "text", so that the entry can be compared, as in 2564(text,"10086").
      entry.replace(entry.find('(') + 1, std::to_string(type).size(), "text");
    } else if (code == LOGIN_AUTHEN && data) {
      entry += ",\"" + std::string(reinterpret_cast<const char*>(data)) + "\")";
    } else if ((code == LOGIN_TOKEN || code == LOGIN_SAFE_CARD || code == LOGIN_SAFE_CARD_RESULT) && data) {
      // For these codes the type word is the length of the text, so the copy does not depend on a
      // terminator: six bytes give 2583(6,"A1B2C3").
      entry += ",\"" + std::string(reinterpret_cast<const char*>(data), type) + "\")";
    } else {
      entry += "," + std::to_string(data) + ")";
    }
    // Message box codes are left out of the list but still passed on to the base class; tests
    // check the boxes through Alerts() instead.
    if (code != WND_MSGBOX) codes.push_back(entry);
    return CMainWnd::Msg(code, type, data);
  }
  std::vector<std::string> codes;
};

// NoteBox is a plain function without an object to write to, so its list is a function static. It
// outlives each test, which is why SetUp clears it.
std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
// Stands in for the system message box, which would wait for a user. It keeps the text alone and
// answers 1, the value of IDOK.
int NoteBox(HWND, const char* text, const char*, UINT) {
  Boxes().push_back(text);
  return 1;
}

class LoginMsgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three groups with a name and a nick each, and no server address, port or area. Tests that
    // need other settings overwrite the whole file.
    world.dir.Write("data/game.ini",
                    "[Config]\r\nGroupNum=3\r\nGroup0=east\r\nGroupNick0=e1\r\nGroup1=west\r\nGroupNick1=w1\r\n"
                    "Group2=north\r\nGroupNick2=n1\r\n");
    SetMessageBoxFunction(NoteBox);
    Boxes().clear();
    // The handlers reach the connection, the hub and the main window through globals, so these
    // must point at the fixture's own objects before the first Feed().
    net = std::make_unique<CGameNet>(1, nullptr, 1124, 0);
    g_pGameNet = net.get();
    g_pGameControl = &control;
    g_pMainWnd = &root;
    g_LoginState = SLoginState{};
    CMsgBoxMgr::Clear();
    // A fixed starting time lets the hand-over test read the length of the wait from the clock:
    // 1000 becomes 2000.
    clock.now = 1000;
  }
  // The globals are cleared before the connection is destroyed, so none of them is left pointing
  // at a dead object.
  void TearDown() override {
    CMsgBoxMgr::Clear();
    g_pMainWnd = nullptr;
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    net.reset();
    g_LoginState = SLoginState{};
  }
  // Hands the payload straight to the hub's dispatcher without a socket. The size is passed along,
  // so bodies with zero bytes inside arrive whole.
  void Feed(const std::string& payload) {
    control.GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }
  // The boxes opened so far (text, reply code, reply type), oldest first;
  // they are closed.
  std::vector<std::string> Alerts() {
    std::vector<std::string> out;
    tagMsgBoxInfo box;
    // Boxes are taken newest first, hence the insertion at the front. Taking them also empties the
    // store, so a second call reports just the boxes opened since.
    while (test::TakeMsgBox(box)) {
      out.insert(out.begin(), box.strText + "|" + std::to_string(box.nOkCode) + "," + std::to_string(box.nOkType));
    }
    return out;
  }
  std::vector<std::string> Sent() { return PendingPayloads(*net); }

  test::GameWorld world;
  platform::ScopedManualClock clock;
  std::unique_ptr<CGameNet> net;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  NotingRoot root;
};

std::string Body(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) out += p;
  return out;
}

// An account without a single non-digit sets the high half of the first number to 1: "12345" does,
// and so does the empty account, while "abc" and "a12345" do not. The optional last argument
// follows the digest after another slash.
TEST_F(LoginMsgTest, TheLoginRequestCarriesTheAccountAndTheUpperCaseDigest) {
  control.SEND_Login_UserPwd("abc", "secret");
  control.SEND_Login_UserPwd("12345", "secret");
  control.SEND_Login_UserPwd("", "secret");
  control.SEND_Login_UserPwd("a12345", "secret", "x7Kq");
  const std::string digest = "5EF50BDFAEBA5BE9DABDC9804099A663";  // MD5 of "secret"
  EXPECT_EQ(Sent(), (std::vector<std::string>{Message(209, 0, 0, 0, 0, "abc/" + digest),
                                              Message(209, 1 << 16, 0, 0, 0, "12345/" + digest),
                                              Message(209, 1 << 16, 0, 0, 0, "/" + digest),
                                              Message(209, 0, 0, 0, 0, "a12345/" + digest + "/x7Kq")}));
  // The account of the latest request is the one remembered.
  EXPECT_STREQ(g_pGameData->GetAccount(), "a12345");
}

TEST_F(LoginMsgTest, TheOtherRequestsOfTheLoginRoad) {
  // The nick "e1" goes to the server, while the name "east" stays on the client as the selected
  // group.
  control.SEND_Login_ServerName("e1", "east");
  control.SEND_Query_ServerPlayerNum();
  control.SEND_Query_CodeGen();
  control.SEND_PasswordReserve("123456");
  // A null password sends nothing: in the expected list 2012 appears once and 2045 follows it
  // directly.
  control.SEND_PasswordReserve(nullptr);
  control.SEND_SafeCard("A1B2");
  control.SEND_PasswordProtection("778899");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Message(210, 0, 0, 0, 0, "e1"), Message(214), Message(215, 1),
                                              Message(2012, 0, 0, 0, 0, "123456"), Message(2045, 0, 0, 0, 0, "A1B2"),
                                              Message(2046, 0, 0, 0, 0, "778899")}));
  EXPECT_STREQ(g_pGameData->GetSelectedGroupName(), "east");
}

TEST_F(LoginMsgTest, TheLoginServerComesFromGameIniOrTheCommandLine) {
  control.SEND_Login_LoginInServer();  // no "ServerIP": the loopback address
  EXPECT_EQ(net->GetSlot(0)->strAddr, "127.0.0.1");
  EXPECT_EQ(net->GetSlot(0)->nPort, 7000);
  EXPECT_STREQ(g_pGameData->GetAreaName(), "area");
  // The file is rewritten between two calls to show that the settings are read again at each
  // connection. The area name comes back in lower case.
  world.dir.Write("data/game.ini", "[Config]\r\nServerIP=localhost\r\nServerPort=7123\r\nArea=East Zone\r\nAreaID=4\r\n");
  control.SEND_Login_LoginInServer();
  EXPECT_EQ(net->GetSlot(0)->strAddr, "127.0.0.1");  // the name, resolved
  EXPECT_EQ(net->GetSlot(0)->nPort, 7123);
  EXPECT_STREQ(g_pGameData->GetAreaName(), "east zone");
  EXPECT_EQ(g_pGameData->m_nAreaId, 4);
  // The command line is global and outlives the test, so it is copied here and put back at the
  // end. The checks in between are EXPECTs, which do not leave the function on failure, so the
  // restore is reached.
  const SCommandLine saved = g_CommandLine;
  // With this flag set the command line wins over game.ini, which still names localhost and port
  // 7123.
  g_CommandLine.bGiven = true;
  snprintf(g_CommandLine.szIp, sizeof g_CommandLine.szIp, "127.0.0.9");
  g_CommandLine.nPort = 7300;
  control.SEND_Login_LoginInServer();
  EXPECT_EQ(net->GetSlot(0)->strAddr, "127.0.0.9");
  EXPECT_EQ(net->GetSlot(0)->nPort, 7300);
  g_CommandLine = saved;
  net->Close(0);
}

TEST_F(LoginMsgTest, EachRefusalPostsItsCodeShowsItsAlertAndEnablesTheButtons) {
  struct Case {
    // The sub-reason matters for reason 255. The row {0, 3} gets the same general alert as {4, 0}.
    int reason, sub;
    const char* post;  // the code posted before the alert, or empty
    const char* alert;
  };
  const Case cases[] = {
      {1, 0, "2570(0,0)", "该帐号不存在，请重新输入帐号。"},
      {2, 0, "2569(0,0)", "密码不正确，请重新输入密码"},
      {3, 0, "", "    您的帐号、密保或是安全卡已被暂时锁定\n请关闭客户端并于3分钟后重新登陆"},
      {255, 0, "2576(0,0)", "动态密码不正确，请重试"},
      {255, 1, "", "帐号格式错误"},
      {255, 2, "", "网络繁忙请稍候再试"},
      {255, 5, "", "网络繁忙请稍候再试"},
      {255, 6, "", "网络繁忙请稍候再试"},
      {255, 7, "", "该帐号已经在其他区登录，请使用本区帐号登录"},
      {255, 8, "", "服务器拒绝认证该帐号"},
      {255, 9, "", "未知错误，请稍后重试。"},
      {255, 200, "", "未知错误，请稍后重试。"},
      {4, 0, "", "    帐号或密保被锁定\n请稍后重试或联系相关人员"},
      {0, 3, "", "    帐号或密保被锁定\n请稍后重试或联系相关人员"},
  };
  // Both message types must behave alike, so the whole table runs once for each.
  for (WORD type : {721, 728}) {
    for (const Case& c : cases) {
      root.codes.clear();
      g_LoginState.bLoginSent = true;
      g_LoginState.bAutoLoginEnabled = true;
      // The reason sits in the low byte and the sub-reason in the next one. The shift binds
      // tighter than the or, so 255 with sub-reason 1 gives 255 + 256 = 511.
      const int32_t recog = c.reason | c.sub << 8;
      Feed(Message(type, recog));
      std::vector<std::string> expected;
      if (*c.post) expected.push_back(c.post);
      // 2568 carries the whole packed number and comes after the code that belongs to the reason,
      // if there is one.
      expected.push_back("2568(" + std::to_string(recog) + ",0)");
      EXPECT_EQ(root.codes, expected) << type << " " << c.reason << "/" << c.sub;
      // The ending "|0,0" means the box has no reply code, so closing it asks for no further step.
      EXPECT_EQ(Alerts(), std::vector<std::string>{std::string(c.alert) + "|0,0"}) << c.reason << "/" << c.sub;
      EXPECT_FALSE(g_LoginState.bLoginSent);
      EXPECT_FALSE(g_LoginState.bAutoLoginEnabled);
    }
  }
  // A refusal while no request waits leaves the automatic login on.
  Feed(Message(721, 2));
  EXPECT_TRUE(g_LoginState.bAutoLoginEnabled == false);
  // The loop left bLoginSent false. Only the automatic login is switched on again here, so the
  // next refusal meets no waiting request and must not touch it.
  g_LoginState.bAutoLoginEnabled = true;
  Feed(Message(721, 2));
  EXPECT_TRUE(g_LoginState.bAutoLoginEnabled);
}

TEST_F(LoginMsgTest, AnAcceptedLoginReadsTheGroupsAndOpensTheServerGroupWindow) {
  // The message that follows has an empty body, so the account typed earlier must survive it.
  g_pGameData->SetAccount("typed");
  Feed(Message(465));
  EXPECT_EQ(root.codes, (std::vector<std::string>{"2568(0,0)", "2564(0,0)"}));
  EXPECT_STREQ(g_pGameData->GetAccount(), "typed");
  ASSERT_EQ(g_pGameData->GetGroupCount(), 3);
  EXPECT_STREQ(g_pGameData->GetGroupName(1), "west");
  EXPECT_STREQ(g_pGameData->GetGroupNick(2), "n1");

  root.codes.clear();
  // The length is given because the body holds a zero byte: 5 + 1 + 5 = 11. The first field
  // travels with 2564 and the second replaces the account.
  Feed(Message(472, 0, 0, 0, 0, std::string("10086\0Typed", 11)));
  EXPECT_EQ(root.codes, (std::vector<std::string>{"2568(0,0)", "2564(text,\"10086\")"}));
  EXPECT_STREQ(g_pGameData->GetAccount(), "Typed");
  EXPECT_STREQ(g_pGameData->GetAccountName(), "Typed");

  // A body that starts with its terminator opens nothing.
  root.codes.clear();
  Feed(Message(465, 0, 0, 0, 0, std::string("\0other", 6)));
  EXPECT_EQ(root.codes, std::vector<std::string>{"2568(0,0)"});
  EXPECT_STREQ(g_pGameData->GetAccount(), "Typed");

  // Without groups the road stops at a message box.
  world.dir.Write("data/game.ini", "[Config]\r\nGroupNum=0\r\n");
  root.codes.clear();
  g_LoginState.bLoginSent = true;
  Feed(Message(465));
  // Not even 2568 is posted in this case, yet the waiting flag is cleared. The error arrives
  // through NoteBox and not through the box manager.
  EXPECT_TRUE(root.codes.empty());
  EXPECT_EQ(Boxes(), std::vector<std::string>{"错误：配置文件中无组信息！"});
  EXPECT_FALSE(g_LoginState.bLoginSent);
}

TEST_F(LoginMsgTest, GroupLoadsMatchNamesAndNicksUntilAFieldIsMissingOrNotDigits) {
  // The accepted login loads the group table; the names and nicks in the load list are matched
  // against it.
  Feed(Message(465));
  // A leftover load of 77 makes the reset visible: group 2 gets no valid number from the list and
  // must end at 0.
  g_pGameData->SetGroupLoad(2, 77);
  root.codes.clear();
  // Read as pairs: "w1" is the nick of group 1 and gets 95, "east" is the name of group 0 and gets
  // 69, "ghost" matches no group and is skipped, and "abc" stops the reading.
  Feed(Message(470, 0, 0, 0, 0, "w1/95/east/69/ghost/10/north/abc/west/3"));
  EXPECT_EQ(g_pGameData->GetGroupLoad(0), 69);
  EXPECT_EQ(g_pGameData->GetGroupLoad(1), 95);  // the later "west" was never read
  EXPECT_EQ(g_pGameData->GetGroupLoad(2), 0);   // reset first; "abc" ends the list
  EXPECT_EQ(root.codes, std::vector<std::string>{"2575(0,0)"});
  Feed(Message(470, 0, 0, 0, 0, "east/"));  // an empty load counts as 0
  EXPECT_EQ(g_pGameData->GetGroupLoad(0), 0);
}

TEST_F(LoginMsgTest, TheHandOverNoticeIsTheFirstRuleThatHolds) {
  struct Case {
    int32_t recog;  // account days (low half), account hours (high half)
    uint16_t ipDays, ipHours, authorised;
    const char* notice;  // empty: none
  };
  // Authorisation comes before all counts. Account days win over address days, and days win over
  // hours for the same address: {0, 1, 9, 0} speaks of the day, not of 9 hours. A count of 1 day
  // reads as "today". 7 << 16 leaves the day half at 0 and puts 7 in the hours.
  const Case cases[] = {
      {0, 0, 0, 1, "您享受IP授权服务"},
      {5, 3, 0, 1, "您享受IP授权服务"},
      {1, 4, 0, 0, "您的付费将于今天到期！"},
      {12, 4, 0, 0, "您的账户所剩余的天数：12天"},
      {0, 1, 9, 0, "当前IP的付费将于今天到期！"},
      {0, 30, 0, 0, "当前IP所剩余的天数：30天"},
      {7 << 16, 0, 2, 0, "你的账户所剩余的时间：7小时"},
      {0, 0, 2, 0, "当前IP所剩余的时间：2小时"},
      {0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    Feed(Message(466, c.recog, c.ipDays, c.ipHours, c.authorised, "127.0.0.1/7100/55"));
    const std::vector<std::string> alerts = Alerts();
    if (*c.notice) {
      EXPECT_EQ(alerts, std::vector<std::string>{std::string(c.notice) + "|0,0"});
    } else {
      EXPECT_TRUE(alerts.empty());
    }
  }
  net->Close(0);
}

TEST_F(LoginMsgTest, TheHandOverMovesTheConnectionAfterASecondAndSelectsCharacters) {
  g_LoginState.bGroupSelectPending = true;
  // The body is address, port and session. The session lies above 2147483647, the largest signed
  // 32-bit value, so the check below compares it as unsigned.
  Feed(Message(466, 0, 0, 0, 0, "127.0.0.1/7100/4000000000"));
  EXPECT_FALSE(g_LoginState.bGroupSelectPending);
  EXPECT_STREQ(g_pGameData->GetCharServerIp(), "127.0.0.1");
  EXPECT_EQ(g_pGameData->GetCharServerPort(), 7100);
  EXPECT_STREQ(g_pGameData->GetServerIp(), "127.0.0.1");
  EXPECT_EQ(g_pGameData->GetServerPort(), 7100);
  EXPECT_EQ(static_cast<unsigned>(g_pGameData->GetLoginSession()), 4000000000u);
  EXPECT_EQ(clock.now, 2000u);  // the wait of a second
  EXPECT_EQ(net->GetSlot(0)->nPort, 7100);
  EXPECT_EQ(root.codes, std::vector<std::string>{"770(0,0)"});
  net->Close(0);

  // Fields missing, a port that is not a number, or a body past its field: dropped.
  for (const std::string& body : {std::string("127.0.0.1/7100"), std::string("127.0.0.1/x/5"),
                                  std::string(120, '1') + "/7100/5", std::string("1234567890123456789012345678901234/1/1")}) {
    root.codes.clear();
    Feed(Message(466, 0, 0, 0, 0, body));
    EXPECT_TRUE(root.codes.empty()) << body;
  }
  // The dropped bodies must leave the values of the last good hand-over untouched.
  EXPECT_EQ(g_pGameData->GetCharServerPort(), 7100);
  const std::string log = world.Log();
  EXPECT_NE(log.find("CGameControl::MSG_Login_CharServer"), std::string::npos);
}

// On a development network the character server kept from the last
// hand-over stands in for the servers named later; elsewhere the named ones
// are used.
TEST_F(LoginMsgTest, ADevelopmentNetworksKeptServerStandsInForTheNamedOnes) {
  world.dir.Write("data/game.ini", "[Config]\r\nDevServerIP=10.1.2.3\r\n");
  g_pGameData->SetCharServerIp("10.1.2.3");
  g_pGameData->SetCharServerPort(7001);
  Feed(Message(466, 0, 0, 0, 0, "127.0.0.1/7100/55"));
  EXPECT_STREQ(g_pGameData->GetCharServerIp(), "10.1.2.3");
  EXPECT_EQ(g_pGameData->GetCharServerPort(), 7001);
  // The connection goes to the kept port 7001, not to the 7100 named in the message.
  EXPECT_EQ(net->GetSlot(0)->nPort, 7001);
  net->Close(0);
  root.codes.clear();
  Feed(Message(525, 0, 0, 0, 0, "game.example/7300"));
  EXPECT_STREQ(g_pGameData->GetServerIp(), "10.1.2.3");
  EXPECT_EQ(g_pGameData->GetServerPort(), 7001);
  EXPECT_EQ(root.codes, std::vector<std::string>{"2824(0,0)"});
  // A kept server that is not the development address, or no such setting.
  for (const char* ini : {"[Config]\r\nDevServerIP=10.9.9.9\r\n", "[Config]\r\n"}) {
    world.dir.Write("data/game.ini", ini);
    g_pGameData->SetCharServerIp("10.1.2.3");
    // The kept address is set but no longer matches the setting, so the named host is stored, as
    // text and with its own port.
    Feed(Message(525, 0, 0, 0, 0, "game.example/7300"));
    EXPECT_STREQ(g_pGameData->GetServerIp(), "game.example") << ini;
    EXPECT_EQ(g_pGameData->GetServerPort(), 7300) << ini;
  }
}

std::string Packed(const std::string& picture) {
  // Very short input can grow when compressed, so the buffer has 64 spare bytes. The length goes
  // in as the capacity and is then used as the packed size.
  std::vector<unsigned char> out(picture.size() + 64);
  unsigned long length = out.size();
  CompressBuffer(out.data(), length, reinterpret_cast<const unsigned char*>(picture.data()), picture.size(), 3);
  return std::string(reinterpret_cast<const char*>(out.data()), length);
}

TEST_F(LoginMsgTest, VerificationPicturesCountWrongAnswersAndLockOnTheFourth) {
  const std::string picture = "BM picture bytes";
  const std::string kind1 = Message(725, 1, 0, 0, 0, Packed(picture));
  // The first three wrong answers give the same warning and still load a picture. The fourth
  // brings another text with a reply code, 1626 with type 2.
  for (int i = 1; i <= 3; i++) {
    root.codes.clear();
    Feed(kind1);
    EXPECT_EQ(root.codes, std::vector<std::string>{"2561(3,0)"});
    EXPECT_EQ(Alerts(), std::vector<std::string>{"验证错误！三次验证错误系统将锁定十分钟！|0,0"});
  }
  EXPECT_EQ(g_pGameData->GetCodeImageSize(), static_cast<int>(picture.size()));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_pGameData->GetCodeImage()), picture.size()), picture);
  Feed(kind1);
  EXPECT_EQ(Alerts(), std::vector<std::string>{"验证码再次错误，系统将锁定十分钟，请稍后登陆......|1626,2"});
  EXPECT_EQ(g_LoginState.nCodeErrorCount, 4);

  // Kind 2 counts without a picture; kind 3 loads one and counts nothing.
  root.codes.clear();
  // This raises the count from 4 to 5. The kind 3 message after it posts 2561 with 4 instead of 3
  // and leaves the count at 5.
  Feed(Message(725, 2));
  EXPECT_EQ(Alerts(), std::vector<std::string>{"验证码再次错误，系统将锁定十分钟，请稍后登陆......|1626,2"});
  Feed(Message(725, 3, 0, 0, 0, Packed("another")));
  EXPECT_EQ(root.codes, std::vector<std::string>{"2561(4,0)"});
  EXPECT_EQ(g_LoginState.nCodeErrorCount, 5);
  EXPECT_EQ(g_pGameData->GetCodeImageSize(), 7);

  // Too long, undecompressable, or a kind of its own: nothing.
  root.codes.clear();
  Feed(Message(725, 3, 0, 0, 0, std::string(20480, 'z')));
  Feed(Message(725, 3, 0, 0, 0, "not zlib"));
  Feed(Message(725, 9, 0, 0, 0, Packed("x")));
  EXPECT_TRUE(root.codes.empty());
  EXPECT_TRUE(Alerts().empty());
  EXPECT_EQ(g_LoginState.nCodeErrorCount, 5);
}

TEST_F(LoginMsgTest, TokenAndCardQuestionsReachTheirWindowsAndBoxes) {
  // The second byte of the first number selects the question. 2568 with -2 is posted for each of
  // these five messages, even for the short card result and the unknown kind 7.
  Feed(Message(508, 0 << 8, 0, 0, 0, "136"));
  Feed(Message(508, 2 << 8, 0, 0, 0, "A1B2C3"));
  Feed(Message(508, 3 << 8, 0, 0, 0, "123456"));
  Feed(Message(508, 3 << 8, 0, 0, 0, "12345"));  // short of the card result's three numbers: dropped
  Feed(Message(508, 7 << 8, 0, 0, 0, "x"));
  EXPECT_EQ(root.codes, (std::vector<std::string>{"2568(-2,0)", "2576(3,\"136\")", "2568(-2,0)", "2583(6,\"A1B2C3\")",
                                                  "2568(-2,0)", "2584(6,\"123456\")", "2568(-2,0)", "2568(-2,0)"}));
  // The challenge text is cut to 63 bytes without splitting a character.
  Feed(Message(508, 1 << 8, 0, 0, 0, std::string(62, 'c') + "中文"));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "请在钥珀中输入括号内的挑战码(" + std::string(62, 'c') + ")\n并提交相关结果");
  EXPECT_EQ(box.nOkCode, MB_INPUT_TO_LOGIN);
  EXPECT_EQ(box.nOkType, LOGIN_CHALLENGE_ANSWER);
  // The input limit differs by question: 8 for the challenge answer here, 6 for the card number
  // below.
  EXPECT_EQ(box.nMaxInput, 8u);
  Feed(Message(2808));
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "请输入钥珀用户卡号的后6位");
  EXPECT_EQ(box.nOkType, LOGIN_CARD_NUMBER);
  EXPECT_EQ(box.nMaxInput, 6u);
  root.codes.clear();
  // An empty body posts nothing, so the list below holds the entry of the second message alone.
  Feed(Message(729));
  Feed(Message(729, 0, 0, 0, 0, "https://example.org/authen"));
  EXPECT_EQ(root.codes, std::vector<std::string>{"2585(0,\"https://example.org/authen\")"});
}

TEST_F(LoginMsgTest, AccountAndPasswordServicesAndTheEndsOfTheRoad) {
  struct Case {
    std::string payload;
    const char* alert;  // text|reply code,type; empty: none
  };
  // Codes are packed as in the login refusals: 255 | 2 << 8 is 767. In the 469 row with 1 << 16
  // the low half is still 2, but the set high half keeps the alert away.
  const Case cases[] = {
      {Message(467), "创建帐号成功！|0,0"},
      {Message(467, 0, 0, 0, 0, "x"),
       "     恭喜您已经成功地注册了《奥维克境》的新帐号，请登陆官方网站相关页面查看“手机修改密码、开关账号”的功能说明。|0,0"},
      {Message(723, 1), "帐号已存在，请重新创建！|0,0"},
      {Message(723, 3), "帐号注册服务器拒绝注册！|0,0"},
      {Message(723, 255 | 2 << 8), "注册功能暂未开放|0,0"},
      {Message(723, 255 | 1 << 8), "网络繁忙请稍候再试|0,0"},
      {Message(723, 255 | 4 << 8), "未知错误，请稍后再试|0,0"},
      {Message(723, 7), ""},
      {Message(468), "修改密码成功！|0,0"},
      {Message(724, 2), "    你提交的密码有问题：这个密码不正确，请\n务必填写密码内容！|0,0"},
      {Message(724, 255 | 0 << 8), "动态密码错误，请重试|0,0"},
      {Message(724, 255 | 4 << 8), "网络繁忙请稍候再试|0,0"},
      {Message(724, 255 | 7 << 8), "该帐号已经在其他区登录，请使用本区帐号登录|0,0"},
      {Message(724, 255 | 9 << 8), "未知错误，请稍后重试。|0,0"},
      {Message(724, 6), "未知错误，请稍后重试。|0,0"},
      {Message(469, 255), "网络繁忙请稍候再试|0,0"},
      {Message(469, 1), "恭喜您，这个帐号名尚无人使用，请您务必详细\n填写注册资料。|0,0"},
      {Message(469, 2), "您好，这个帐号名已经存在，请您另选一个帐号\n名注册。|0,0"},
      {Message(469, 2 | 1 << 16), ""},
      {Message(722), "服务器人数已满，请稍后再试！|1550,0"},
      {Message(527), "这个帐号不可用，服务器认证失败！|1550,0"},
      {Message(65533), "连接服务器失败！|1550,0"},
  };
  for (const Case& c : cases) {
    Feed(c.payload);
    const std::vector<std::string> alerts = Alerts();
    if (*c.alert) {
      EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
    } else {
      EXPECT_TRUE(alerts.empty());
    }
  }
  // The noted codes are not cleared between rows, so this counts over the whole table.
  EXPECT_EQ(std::count(root.codes.begin(), root.codes.end(), "2562(0,0)"), 2);
  Feed(Message(65501));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  // Finding the text at position 0 makes this a check of the beginning; what follows the first
  // line is left open.
  EXPECT_EQ(box.strText.rfind("您的客户端版本过旧，无法登陆服务器进行游戏。\n", 0), 0u);
  EXPECT_EQ(box.nOkCode, MB_BACK_TO_LOGIN);
}

}  // namespace login_msg_test
