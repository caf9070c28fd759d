// The quest list on the whole road: the root's code 821 opens the list, whose
// page query reaches the scripted game server byte for byte; the server's
// records (274) come back through the socket and fill the lines, and a click
// on a line through the platform queue opens its detail beside the list.
#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "gui/CtrlButton.h"
#include "help/MissionWnd.h"
#include "mainwnd/MainWndRoad.h"
#include "tools/server/DemoGame.h"
#include "tools/server/GameScript.h"
#include "tools/server/MissionScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

class MissionRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void TearDown() override {
    m_pRoot->CloseMember(m_pRoot->m_pMissionPlus);
    m_pRoot->CloseMember(m_pRoot->m_pMissionWnd);
    CMissionWndQ::ListKind() = 0;
    MainWndRoadTest::TearDown();
  }
  CMissionWndQ* List() const { return dynamic_cast<CMissionWndQ*>(m_pRoot->m_pMissionWnd); }
  static std::string TextOf(CControl* control) {
    const char* text = control ? control->GetText() : nullptr;
    return text ? text : "";
  }
};

TEST_F(MissionRoadTest, TheListAsksTheServerForItsPageAndALineOpensItsDetail) {
  const std::string query = Message(273, 0, 0, 10, 1, "taskinfo");
  std::atomic<bool> asked{false}, done{false};
  CScriptServer server({SServerStep::Serve([&](const std::string& request, std::vector<std::string>& replies) {
                          if (request != query) return false;
                          replies = gamescript::AnswerMissionQuery(request);
                          return asked = true;
                        }),
                        SServerStep::WaitUntil([&] { return done.load(); })},
                       20000);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  m_pRoot->m_nGameState = GAMESTATE_GAME;
  PostWnd(WND_MISSION, 1, 0);
  ASSERT_NE(List(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return List()->m_nExpected == 0; })) << server.Error();
  EXPECT_TRUE(asked.load());
  const std::vector<gamescript::SMissionRecord> tasks = gamescript::DemoMissions();
  for (size_t line = 0; line < tasks.size(); line++) EXPECT_EQ(TextOf(List()->m_pName[line]), tasks[line].name) << line;
  EXPECT_TRUE(g_pCharacter->m_MissionMgr.List(0).complete);

  road.RunUntilFrame();
  ClickOn(List()->m_pName[1]);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pMissionPlus != nullptr; }));
  auto* detail = dynamic_cast<CMissionWndQPlus*>(m_pRoot->m_pMissionPlus);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->m_byDemand, CMissionWndQPlus::DEMAND_NONE);
  EXPECT_EQ(detail->m_nY, List()->m_nY + CMissionWndQ::kLineY + CMissionWndQ::kLineStep);
  done = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The demo's game server keeps a task list of three: the first page answers
// them and the end mark, a later query only the end mark.
TEST(DemoMissionTest, TheDemoAnswersTheTaskListWithThreeTasks) {
  demogame::SDemoGame game;
  std::vector<std::string> replies;
  demogame::Serve(game, Message(273, 0, 0, 10, 1, "taskinfo"), replies);
  ASSERT_EQ(replies.size(), 4u);
  EXPECT_EQ(replies.back(), gamescript::MissionEndMessage());
  replies.clear();
  demogame::Serve(game, Message(273, 0, 103, 7, 1, "taskinfo"), replies);
  EXPECT_EQ(replies, std::vector<std::string>{gamescript::MissionEndMessage()});
}

}  // namespace
