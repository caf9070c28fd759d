// The server-group window: one button a group with its load light and tip,
// the load requests every 500 frames, a click that waits for the hand-over
// (and gives up after ten seconds), and the choice by the command line.
#include "login/LoginFixture.h"

namespace select_server_test {

using test::DrawLog;
using test::JoinDrawLog;

// Tests of the server-group window drive it with no server: OpenGroups fills the global game data,
// opens the window by message and hands it back, then each test clicks, moves the clock or calls
// Draw itself. Draw is where the window does its timed work, so load requests, the time-out and
// the command-line choice happen only as frames are drawn. Results are read from the sent
// requests, the draw log and the pending flag in g_LoginState.
class SelectServerWndTest : public login_test::LoginTest {
 protected:
  // The groups must be in the game data before the message, since the buttons take their texts
  // from there. ClearSent drops whatever opening sent, so a test sees only its own requests.
  CSelectServerWnd* OpenGroups(int count) {
    g_pGameData->SetGroupCount(count);
    for (int i = 0; i < count; i++) {
      g_pGameData->SetGroup(i, ("group" + std::to_string(i)).c_str(), ("g" + std::to_string(i)).c_str());
    }
    OpenLoginScreen()->Msg(LOGIN_SERVER_GROUPS, 0, 0);
    ClearSent();
    return Login()->GetSelectServerWnd();
  }
  // The explicit length 12 is needed: the literal starts with a zero byte, and without the count
  // the string would end up empty.
  std::string Query() { return std::string("\0\0\0\0\xD6\0\0\0\0\0\0\0", 12); }
  // The request carries the group's second name, not the one on its button: group 2 shows "group2"
  // but sends "g2".
  std::string Choice(int group) {
    return std::string("\0\0\0\0\xD2\0\0\0\0\0\0\0", 12) + "g" + std::to_string(group);
  }
};

TEST_F(SelectServerWndTest, EightGroupsGetTheirButtonsDownTheWindow) {
  CSelectServerWnd* groups = OpenGroups(8);
  ASSERT_NE(groups, nullptr);
  for (int i = 0; i < 8; i++) {
    ASSERT_NE(groups->m_pGroupButtons[i], nullptr);
    EXPECT_EQ(groups->m_pGroupButtons[i]->m_nX, 34);
    EXPECT_EQ(groups->m_pGroupButtons[i]->m_nY, 62 + 29 * i);
    EXPECT_STREQ(groups->m_pGroupButtons[i]->GetText(), ("group" + std::to_string(i)).c_str());
  }
  EXPECT_EQ(groups->m_pGroupButtons[7]->m_nY, 265);
  ASSERT_NE(groups->m_pCloseButton, nullptr);
  EXPECT_STREQ(groups->m_pCloseButton->GetTips(), "退出游戏");
}

TEST_F(SelectServerWndTest, EachLoadShowsItsLightAndTheLightItsTip) {
  const struct {
    int load;
    // Picture numbers do not rise with the load: 70 to 89 gives 3167, while 90 and above gives
    // 3166.
    int picture;
  } cases[] = {{-1, 3164}, {0, 3165}, {69, 3165}, {70, 3167}, {89, 3167}, {90, 3166}, {500, 3166}};
  for (const auto& c : cases) EXPECT_EQ(CSelectServerWnd::LightPicture(c.load), c.picture) << c.load;
  EXPECT_STREQ(CSelectServerWnd::LightTip(3167), "黄色：服务器里的人数维持较为热闹的程度");

  CSelectServerWnd* groups = OpenGroups(2);
  g_pGameData->SetGroupLoad(0, 95);
  g_pGameData->SetGroupLoad(1, -1);
  CCtrlButtonS* second = groups->m_pGroupButtons[1];
  const int right = second->m_nX + second->m_nWidth;
  // The pointer rests on the second light.
  m_pRoot->m_nPointerX = groups->m_nScreenX + right + 20;
  m_pRoot->m_nPointerY = groups->m_nScreenY + second->m_nY + 5;
  DrawLog().clear();
  // This first draw only queues the pictures; once they are loaded, the log is cleared and the
  // next draw records them.
  groups->Draw();
  LoadQueuedTextures();
  DrawLog().clear();
  groups->Draw();
  const std::string frame = JoinDrawLog();
  EXPECT_NE(frame.find("tex(3:3166)@" + std::to_string(groups->m_nScreenX + right + 16)), std::string::npos) << frame;
  EXPECT_NE(frame.find("tex(3:3164)"), std::string::npos);
  EXPECT_STREQ(groups->GetTips(), "蓝色：服务器正在维护，不能进入游戏");
  m_pRoot->m_nPointerX = groups->m_nScreenX + right + 43;  // just outside the zone
  groups->Draw();
  // GetTips may give null or an empty text for no tip; building a std::string from null is
  // undefined, hence the check.
  EXPECT_EQ(std::string(groups->GetTips() ? groups->GetTips() : ""), "");
}

TEST_F(SelectServerWndTest, LoadsAreAskedForOnTheFirstFrameAndEvery500Frames) {
  CSelectServerWnd* groups = OpenGroups(1);
  // Draws 0, 500 and 1000 ask, so 1001 draws are the fewest that give three requests.
  for (int frame = 0; frame < 1001; frame++) groups->Draw();
  EXPECT_EQ(Sent(), std::vector<std::string>(3, Query()));
  // The loads' arrival enables disabled buttons.
  groups->m_pGroupButtons[0]->SetEnable(0);
  m_pRoot->Msg(LOGIN_GROUP_LOADS, 0, 0);
  EXPECT_TRUE(groups->m_pGroupButtons[0]->IsEnable());
}

TEST_F(SelectServerWndTest, AClickWaitsForTheHandOverAndGivesUpAfterTenSeconds) {
  CSelectServerWnd* groups = OpenGroups(3);
  g_nLoadRequestFrame = 1;  // no load requests in this test
  Click(groups, groups->m_pGroupButtons[2]);
  Click(groups, groups->m_pGroupButtons[1]);  // ignored while the first waits
  EXPECT_EQ(Sent(), std::vector<std::string>{Choice(2)});
  EXPECT_EQ(g_pGameData->GetSelectedGroup(), 2);
  EXPECT_STREQ(g_pGameData->GetSelectedGroupName(), "group2");
  EXPECT_TRUE(g_LoginState.bGroupSelectPending);
  // Exactly 10000 ms still waits; the wait ends at 10001.
  clock.now += 10000;
  groups->Draw();
  EXPECT_EQ(control->QueueCount(), 0);
  clock.now += 1;
  groups->Draw();
  EXPECT_FALSE(g_LoginState.bGroupSelectPending);
  ASSERT_EQ(control->QueueCount(), 1);
  // The failure is queued, so its box appears only once the queue is processed.
  control->ProcessMsgQueue();
  EXPECT_EQ(Boxes(), std::vector<std::string>{"连接服务器失败！|1550,0"});
  Click(groups, groups->m_pGroupButtons[1]);
  // The sent list still holds the first choice, so only its last entry is compared.
  EXPECT_EQ(Sent().back(), Choice(1));
}

TEST_F(SelectServerWndTest, TheCommandLineChoosesAGroupByNameWithoutShowingTheWindow) {
  g_CommandLine.bGiven = true;
  std::snprintf(g_CommandLine.szServerName, sizeof g_CommandLine.szServerName, "nowhere");
  CSelectServerWnd* groups = OpenGroups(3);
  DrawLog().clear();
  groups->Draw();
  EXPECT_TRUE(DrawLog().empty());
  EXPECT_TRUE(Sent().empty());
  std::snprintf(g_CommandLine.szServerName, sizeof g_CommandLine.szServerName, "group1");
  groups->Draw();
  // A second draw shows that the choice is sent once, not every frame.
  groups->Draw();
  EXPECT_EQ(Sent(), std::vector<std::string>{Choice(1)});
  EXPECT_TRUE(DrawLog().empty());
}

TEST_F(SelectServerWndTest, ClosingTheWindowEndsThePendingChoice) {
  CSelectServerWnd* groups = OpenGroups(1);
  Click(groups, groups->m_pGroupButtons[0]);
  EXPECT_TRUE(g_LoginState.bGroupSelectPending);
  m_pRoot->Msg(GAMESTATE_SELECT, 0, 0);
  EXPECT_FALSE(g_LoginState.bGroupSelectPending);
  EXPECT_EQ(m_pRoot->m_pLoginWnd, nullptr);
}

}  // namespace select_server_test
