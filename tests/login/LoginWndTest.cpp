// The login screen container: the logo phase on the frame counter, the
// scenery of the login half, and the login codes that open, replace and
// close its windows.
#include <algorithm>

#include <utility>

#include "engine/game/LoginTimeStat.h"
#include "login/LoginFixture.h"
#include "platform/modules/Modules.h"

namespace login_wnd_test {

using test::DrawLog;

// Drives the login container by drawing frames and sending it login codes, then checks the text
// log of what was drawn and which child windows exist. The codes go through Msg with a number and
// a pointer carried as an integer, often a length and its bytes. Scenery() is static state shared
// between login screens, so tests that need a known start set it first.
class LoginWndTest : public login_test::LoginTest {
 protected:
  // Frames until the logo has played; the number of frames that drew it.
  int PlayLogo() {
    int logoFrames = 0;
    // The limit of 1000 ends the loop if the logo index never leaves 0. The prefix matches 2601
    // and 2602, the logos of the two screen widths.
    for (int i = 0; i < 1000 && Login()->GetLogoIndex() == 0; i++) {
      const std::string frame = DrawFrame();
      if (frame.find("tex(3:260") != std::string::npos) logoFrames++;
    }
    return logoFrames;
  }
  bool Drew(const std::string& frame, const std::string& what) { return frame.find(what) != std::string::npos; }
};

TEST_F(LoginWndTest, TheLogoFadesInAndOutOverItsCountsThenTheAccountWindowTakesTheFocus) {
  OpenLoginScreen();
  ASSERT_NE(Account(), nullptr);
  std::string first = DrawFrame();
  // White behind the logo until the focus is asked for; the logo fades in.
  EXPECT_TRUE(Drew(first, "fill(0,0,800,600)#FFFFFFFF"));
  EXPECT_TRUE(Drew(first, "tex(3:2601)@0,0#1EFFFFFF")) << first;  // count 2: alpha 0x1E
  // The count rises by 2 a frame here: 2 in the first frame, 18 after these eight, 20 in the tenth
  // frame below.
  for (int i = 0; i < 8; i++) DrawFrame();
  EXPECT_TRUE(Drew(DrawFrame(), "tex(3:2601)@0,0#FFFFFFFF"));  // count 20: opaque
  // PlayLogo counts from the eleventh frame, so the ten before are added. At 2 a frame, 59 frames
  // end at count 118, the last below 120.
  EXPECT_EQ(PlayLogo() + 10, 59);
  EXPECT_FALSE(Login()->IsEnable());
  const std::string after = DrawFrame();
  EXPECT_TRUE(Login()->IsEnable());
  EXPECT_FALSE(Drew(after, "tex(3:2601)"));
  EXPECT_EQ(m_pRoot->GetFocusControl(), Account()->m_pAccount);
}

TEST_F(LoginWndTest, SmoothMotionPlaysTheLogoForTwiceAsManyFrames) {
  // The count now rises by 1 a frame, so the counts 1 to 119 take 119 frames where steps of 2 took
  // 59.
  g_pGameData->m_Config.m_nFrameFactor = 2;
  OpenLoginScreen();
  EXPECT_EQ(PlayLogo(), 119);
  EXPECT_EQ(CLoginWnd::Scenery().nRate, 1);
}

TEST_F(LoginWndTest, TheLoginHalfOfTheSceneryAtEitherScreenWidth) {
  struct Case {
    int width, height;
    const char* logo;
    std::vector<std::string> pictures;
  };
  // The second panorama tile starts at half the width, 400 or 512, and the zoom sits 20 pixels
  // from the right and 10 from the bottom: 800 - 20 = 780, 600 - 10 = 590. An entry starting with
  // a bracket leaves the texture id open.
  const Case cases[] = {
      {800, 600, "tex(3:2601)",
       {"tex(3:5310)@0,0", "tex(3:5311)@400,0", ")@428,489", "tex(3:5400)@0,0", "tex(3:5401)@0,-40",
        "tex(3:5405)@0,0", "tex(3:5335)@0,0", "zoom(3:2604)@780,590x0.50,0.50"}},
      {1024, 768, "tex(3:2602)",
       {"tex(3:6310)@0,0", "tex(3:6311)@512,0", ")@570,643", "tex(3:6401)@0,-50", "tex(3:6335)@0,0",
        "zoom(3:2604)@1004,758x0.50,0.50"}},
  };
  for (const Case& c : cases) {
    // Otherwise the second width would start with the scroll and band positions left by the first.
    CLoginWnd::Scenery() = SLoginScenery{};
    m_pGraphic->SetSize(c.width, c.height);
    OpenLoginScreen();
    EXPECT_TRUE(Drew(DrawFrame(), c.logo)) << c.width;
    PlayLogo();
    // This frame asks for the scenery's textures; they can be found in the log only after loading
    // and a second frame.
    DrawFrame();
    LoadQueuedTextures();
    const std::string frame = DrawFrame();
    for (const std::string& picture : c.pictures) EXPECT_TRUE(Drew(frame, picture)) << c.width << " " << picture;
    // The band's frame: from the base, 100 on.
    const int band = CLoginWnd::Scenery().nBase + 100 + CLoginWnd::Scenery().nBand;
    // nBand is read after the frame, when drawing may already have moved it on by 2, so the number
    // before that step counts too.
    EXPECT_TRUE(Drew(frame, "tex(3:" + std::to_string(band) + ")") || Drew(frame, "tex(3:" + std::to_string(band - 2) + ")"));
    // The effects are drawn with their blend modes, alpha again at the end.
    EXPECT_TRUE(Drew(frame, "blend(4)"));
    EXPECT_TRUE(Drew(frame, "blend(2)"));
    m_pRoot->CloseMember(m_pRoot->m_pLoginWnd);
  }
}

TEST_F(LoginWndTest, TheBandSwingsThroughItsFramesEveryThirdDraw) {
  CLoginWnd::Scenery().nBandRate = 2;
  std::vector<int> frames;
  // Twenty groups of three draws, sampled after the second of each. At 2 a step the 17th sample,
  // frames[16], reaches 17 * 2 = 34; the next is already 32.
  for (int i = 0; i < 3 * 20; i++) {
    CLoginWnd::DrawBand(m_pRoot, 0, false);
    if (i % 3 == 1) frames.push_back(CLoginWnd::Scenery().nBand);
  }
  EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 34);
  EXPECT_EQ(frames[16], 34);
  EXPECT_EQ(frames[17], 32);  // and back
  CLoginWnd::DrawBand(m_pRoot, 0, true);  // a still frame does not step
  EXPECT_EQ(CLoginWnd::Scenery().nBandSub, 0);
}

TEST_F(LoginWndTest, ThePanoramaShowsTheTilesTheScrollHasReached) {
  struct Case {
    int pos;
    std::vector<std::string> tiles;
  };
  // Tiles are 400 wide. At 100 they start at -100, 300 and 700, so a third is needed to reach the
  // right edge at 800; at 400 the first has left the screen and 5311 starts at 0. A position below
  // 0 draws nothing.
  const Case cases[] = {
      {0, {"tex(3:5310)@0,0", "tex(3:5311)@400,0"}},
      {100, {"tex(3:5310)@-100,0", "tex(3:5311)@300,0", "tex(3:5312)@700,0"}},
      {400, {"tex(3:5311)@0,0", "tex(3:5312)@400,0"}},
      {500, {"tex(3:5311)@-100,0", "tex(3:5312)@300,0", "tex(3:5313)@700,0"}},
      {-5, {}},
  };
  for (int id = 5310; id <= 5313; id++) GetInterfaceTex(id);
  LoadQueuedTextures();
  for (const Case& c : cases) {
    DrawLog().clear();
    CLoginWnd::DrawPanorama(m_pRoot, 5310, c.pos);
    // The exact count catches an extra tile, which the search below would miss.
    EXPECT_EQ(DrawLog().size(), c.tiles.size()) << c.pos;
    for (const std::string& tile : c.tiles) EXPECT_TRUE(Drew(test::JoinDrawLog(), tile)) << c.pos << " " << tile;
  }
}

TEST_F(LoginWndTest, TheDecorationHasItsParticlesAndTheFairyWhoseStepTheCodesSet) {
  for (const auto& [width, count] : {std::pair{800, 50}, std::pair{1024, 60}}) {
    m_pGraphic->SetSize(width, width * 3 / 4);
    OpenLoginScreen();
    EXPECT_EQ(CParticle::s_nPoolSize, count) << width;
    DrawFrame();
    m_pRoot->CloseMember(m_pRoot->m_pLoginWnd);
    EXPECT_EQ(CParticle::s_pParticles, nullptr);  // released with the screen
  }
  m_pGraphic->SetSize(800, 600);
  OpenLoginScreen();
  PlayLogo();
  DrawFrame();
  LoadQueuedTextures();
  const std::string frame = DrawFrame();
  // The still scenery steps and draws the particles (every third starts on
  // the run's first step) and draws the fairy on her entry flight.
  EXPECT_TRUE(Drew(frame, "zoom(3:316")) << frame;
  EXPECT_TRUE(Drew(frame, "tex(3:634")) << frame;
  ASSERT_NE(g_pFairy, nullptr);
  EXPECT_EQ(g_pFairy->m_nStep, 0);
  Login()->Msg(LOGIN_TOKEN, 2, reinterpret_cast<intptr_t>("\x01\x02"));
  EXPECT_EQ(g_pFairy->m_nStep, 9);
  Login()->Msg(LOGIN_SERVER_GROUPS, 0, 0);
  EXPECT_EQ(g_pFairy->m_nStep, 3);
}

TEST_F(LoginWndTest, TheScrollToTheSelectionHalfWaitsForTheFairyToRestAndFollowsHerExit) {
  g_pFairy = nullptr;
  EXPECT_FALSE(CLoginWnd::DrawExtra(m_pRoot, false, 1.0f, 1.0f));  // no fairy: nothing drawn
  EXPECT_EQ(DrawLog().size(), 0u);
  CLoginWnd::DrawBand(m_pRoot, 0, true);  // makes her
  ASSERT_NE(g_pFairy, nullptr);
  CFairy& fairy = *g_pFairy;
  // Resting at the end of her entry flight: hovering, nothing left to fly.
  fairy.m_Path.clear();
  fairy.m_fX = 540, fairy.m_fY = 180;
  fairy.m_nMode = CFairy::MODE_HOVER, fairy.m_nBase = CFairy::BASE_HOVER, fairy.m_nFrame = 5;
  // She hovers with an empty path, so this call gives her the exit: three points, from x 540 where
  // she rests to 560. The same call starts the scroll.
  CLoginWnd::DrawExtra(m_pRoot, false, 1.0f, 1.0f);
  ASSERT_EQ(fairy.m_Path.size(), 3u);
  EXPECT_EQ(fairy.m_Path[0].nX, 540);
  EXPECT_EQ(fairy.m_Path[0].nMode, CFairy::MODE_HOVER);
  EXPECT_EQ(fairy.m_Path[2].nX, 560);
  EXPECT_EQ(fairy.m_nSpread, -50);
  EXPECT_TRUE(CLoginWnd::Scenery().bFairyPath);
  EXPECT_GT(CLoginWnd::Scenery().fPos, 0.0f);  // the scroll has started
  // Meanwhile she turns back to flying and leaves to the right.
  float farthest = 0;
  // The scroll must advance on each of the hundred frames, while her largest x ends exactly at the
  // last path point: she reaches 560 and does not pass it.
  for (int frame = 0; frame < 100; frame++) {
    const float before = CLoginWnd::Scenery().fPos;
    CLoginWnd::DrawExtra(m_pRoot, false, 1.0f, 1.0f);
    ASSERT_GT(CLoginWnd::Scenery().fPos, before);
    farthest = std::max(farthest, fairy.m_fX);
  }
  EXPECT_FLOAT_EQ(farthest, 560.0f);
}

TEST_F(LoginWndTest, TheContainerIsTimedFromTheStartStep) {
  platform::SetModuleMissing(platform::MODULE_IDENT, false);
  KvIdent_Init();
  g_LoginTimeStat.Reset();
  // Step 101 marks the start on the test clock; opening the screen 250 ms later stores that
  // difference under id 4001.
  g_LoginTimeStat.OnStep(101);
  clock.now += 250;
  OpenLoginScreen();
  EXPECT_EQ(KvIdent_Get(4001), 250);
  KvIdent_Fin();
  g_LoginTimeStat.Reset();
}

TEST_F(LoginWndTest, TheServerGroupWindowReplacesTheAccountWindowOnce) {
  CLoginWnd* login = OpenLoginScreen();
  // A keyboard, a token window and a box are opened first so that the server groups code has each
  // of them to close.
  login->Msg(LOGIN_SOFT_KEYBOARD, 0, 0);
  login->Msg(LOGIN_TOKEN, 3, reinterpret_cast<intptr_t>("136"));
  CMsgBoxMgr::PopSimpleAlert("open box", 0, 0, 0, 0);
  login->Msg(LOGIN_SERVER_GROUPS, reinterpret_cast<intptr_t>("10086"), 0);
  CSelectServerWnd* groups = login->GetSelectServerWnd();
  ASSERT_NE(groups, nullptr);
  EXPECT_EQ(groups->m_strNumericAccount, "10086");
  EXPECT_EQ(g_LoginState.nNumericAccount, 10086);
  EXPECT_EQ(login->GetUserLoginWnd(), nullptr);
  EXPECT_EQ(login->GetSoftKeyboard(), nullptr);
  EXPECT_EQ(login->GetSelkoWnd(), nullptr);
  EXPECT_TRUE(Boxes().empty());  // every box closed
  // The window is open already, so the code is ignored and the account does not change to 1.
  login->Msg(LOGIN_SERVER_GROUPS, reinterpret_cast<intptr_t>("1"), 0);
  EXPECT_EQ(login->GetSelectServerWnd(), groups);
  EXPECT_EQ(groups->m_strNumericAccount, "10086");
}

TEST_F(LoginWndTest, TheTokenWindowOpensHidingTheAccountWindowAndASecondCodeClosesIt) {
  CLoginWnd* login = OpenLoginScreen();
  login->Msg(LOGIN_TOKEN, 0, 0);  // nothing to ask
  EXPECT_EQ(login->GetSelkoWnd(), nullptr);
  login->Msg(LOGIN_TOKEN, 3, reinterpret_cast<intptr_t>("136"));
  ASSERT_NE(login->GetSelkoWnd(), nullptr);
  EXPECT_EQ(login->GetSelkoWnd()->m_strPrompt, "1 3 6 ");
  EXPECT_EQ(g_nSelkoDigitCount, 3);
  EXPECT_FALSE(Account()->IsShow());
  EXPECT_FALSE(Account()->IsEnable());
  // The code works as a switch: with its window open it closes it and gives the account window
  // back.
  login->Msg(LOGIN_TOKEN, 3, reinterpret_cast<intptr_t>("136"));
  EXPECT_EQ(login->GetSelkoWnd(), nullptr);
  EXPECT_TRUE(Account()->IsShow());
  EXPECT_TRUE(Account()->IsEnable());
  // The security card the same way.
  login->Msg(LOGIN_SAFE_CARD, 6, reinterpret_cast<intptr_t>("\2A1|B2"));
  ASSERT_NE(login->GetSafeCardWnd(), nullptr);
  EXPECT_EQ(login->GetSafeCardWnd()->m_Coordinates[1].strText, "B2");
  EXPECT_FALSE(Account()->IsShow());
  login->Msg(LOGIN_SAFE_CARD, 0, 0);
  EXPECT_EQ(login->GetSafeCardWnd(), nullptr);
  EXPECT_TRUE(Account()->IsShow());
  // The reply has zero bytes inside, so only the length passed with it tells where it ends.
  login->Msg(LOGIN_SAFE_CARD_RESULT, 6, reinterpret_cast<intptr_t>("\5\0\7\0\1\0"));
  ASSERT_EQ(Boxes().size(), 1u);  // the card's report
}

TEST_F(LoginWndTest, TheSoftKeyboardOpensAboveTheAccountWindowOrInTheCorner) {
  CLoginWnd* login = OpenLoginScreen();
  login->Msg(LOGIN_SOFT_KEYBOARD, 0, 0);
  ASSERT_NE(login->GetSoftKeyboard(), nullptr);
  EXPECT_EQ(login->GetSoftKeyboard()->m_nX, Account()->m_nX);
  EXPECT_EQ(login->GetSoftKeyboard()->m_nY, Account()->m_nY - 170);
  EXPECT_EQ(login->FirstChild(), login->GetSoftKeyboard());
  EXPECT_STREQ(login->GetSoftKeyboard()->GetTips(), "填写密码的时候，使用\n软键盘输入会更安全");
  login->Msg(LOGIN_SOFT_KEYBOARD, 1, 0);
  EXPECT_FALSE(login->GetSoftKeyboard()->IsShow());
  // Without an account window it opens at the corner.
  login->Msg(LOGIN_SERVER_GROUPS, 0, 0);
  // The server groups code removed the account window and the keyboard, so this one is made anew
  // with no window to sit above.
  login->Msg(LOGIN_SOFT_KEYBOARD, 0, 0);
  EXPECT_EQ(login->GetSoftKeyboard()->m_nX, 0);
  EXPECT_EQ(login->GetSoftKeyboard()->m_nY, 0);
}

TEST_F(LoginWndTest, AccountWindowCodesRegistrationAndTheRepliesOfTheInputBoxes) {
  CLoginWnd* login = OpenLoginScreen();
  CUserLoginWnd* normal = Account();
  login->Msg(LOGIN_ACCOUNT_WND, 0, 0);  // one is open: nothing
  EXPECT_EQ(Account(), normal);
  login->Msg(LOGIN_ACCOUNT_WND, 3, 0);
  ASSERT_NE(Account(), nullptr);
  EXPECT_EQ(Account()->GetMode(), CUserLoginWnd::MODE_PICTURE);
  EXPECT_NE(Account()->m_pCode, nullptr);
  EXPECT_NE(Account()->m_pRefresh, nullptr);

  // With 1 the code carries a new account name and the password gets the focus next; with 0 it
  // opens a box instead.
  login->Msg(LOGIN_REGISTRATION, 1, reinterpret_cast<intptr_t>("newbie"));
  EXPECT_STREQ(Account()->m_pAccount->GetText(), "newbie");
  EXPECT_EQ(m_pRoot->GetFocusControl(), Account()->m_pPassword);
  login->Msg(LOGIN_REGISTRATION, 0, 0);
  login->Msg(LOGIN_REGISTERED, 0, 0);
  login->Msg(LOGIN_CHANGE_PASSWORD, 0, 0);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "    点击“确定”按钮登录相关网站进行注册|2579,0",
                         "    包括“奥维克境”在内的多款海卓网络游戏均使用海卓通行证进行游戏，点击“确定”按钮登录相关网站进行注册|2579,0",
                         "    请登录相关网页进行密码的修改点击确定按钮将链接至相关页面|2580,0"}));

  ClearSent();
  m_pRoot->Msg(LOGIN_CARD_NUMBER, reinterpret_cast<intptr_t>("654321"), 0);
  m_pRoot->Msg(LOGIN_CHALLENGE_ANSWER, reinterpret_cast<intptr_t>("778899"), 0);
  // A packet is a 12-byte header and then the text. The explicit length keeps the header's zero
  // bytes, and the two headers differ only in the fifth byte.
  EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\0\0\0\0\xDC\x07\0\0\0\0\0\0", 12) + "654321",
                                              std::string("\0\0\0\0\xFE\x07\0\0\0\0\0\0", 12) + "778899"}));
}

TEST_F(LoginWndTest, WebAuthenticationOpensBothWindowsAndItsSuccessSubmitsAgain) {
  CLoginWnd* login = OpenLoginScreen();
  Account()->m_pAccount->SetText("acct");
  Account()->m_pPassword->SetText("secret");
  login->Msg(LOGIN_AUTHEN, 0, reinterpret_cast<intptr_t>("https://example.org/a"));
  ASSERT_NE(login->GetAuthenRequestWnd(), nullptr);
  ASSERT_NE(login->GetFullInfoWnd(), nullptr);
  EXPECT_EQ(login->GetFullInfoWnd()->m_strUrl, "https://example.org/a");
  EXPECT_FALSE(Account()->IsShow());
  login->Msg(LOGIN_AUTHEN, 1, 0);
  EXPECT_EQ(login->GetFullInfoWnd(), nullptr);
  // Code 2 brings the page back without an address, so the container must keep the one that came
  // with code 0.
  login->Msg(LOGIN_AUTHEN, 2, 0);
  ASSERT_NE(login->GetFullInfoWnd(), nullptr);
  EXPECT_EQ(login->GetFullInfoWnd()->m_strUrl, "https://example.org/a");
  ClearSent();
  // Success closes both windows and submits the account form once more. The text after the 12-byte
  // header starts with the account edit's content and a slash.
  login->Msg(LOGIN_AUTHEN, 4, 0);
  EXPECT_EQ(login->GetAuthenRequestWnd(), nullptr);
  EXPECT_EQ(login->GetFullInfoWnd(), nullptr);
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].substr(12, 5), "acct/");
  login->Msg(LOGIN_AUTHEN, 0, reinterpret_cast<intptr_t>("x"));
  login->Msg(LOGIN_AUTHEN, 3, 0);
  EXPECT_TRUE(Account()->IsShow());
  EXPECT_EQ(login->GetAuthenRequestWnd(), nullptr);
}

}  // namespace login_wnd_test
