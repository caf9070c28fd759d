// The quest list on the whole road: the root's code 821 opens the list, whose
// page query reaches the scripted game server byte for byte; the server's
// records (274) come back through the socket and fill the lines, and a click
// on a line through the platform queue opens its detail beside the list. The
// demo game's server takes an abandon confirmed with the box's OK (272),
// answers it (400) with the chat line's result, and leaves the task out of
// the fresh copy the list asks for.
#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "help/HelpWnd.h"
#include "help/MissionWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/MainWndRoad.h"
#include "tools/packwriter/HelpFileWriter.h"
#include "tools/server/DemoGame.h"
#include "tools/server/GameScript.h"
#include "tools/server/MissionScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

class MissionRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &m_Global;  // the chat lines are kept there
    SizeMsgBoxFrames();  // the abandon's box is answered by a click
  }
  void TearDown() override {
    m_pRoot->CloseMember(m_pRoot->m_pMissionPlus);
    m_pRoot->CloseMember(m_pRoot->m_pMissionWnd);
    CMissionWndQ::ListKind() = 0;
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  CMissionWndQ* List() const { return dynamic_cast<CMissionWndQ*>(m_pRoot->m_pMissionWnd); }
  // Clicks the first line through the queue; returns its detail once open.
  CMissionWndQPlus* OpenFirstDetail() {
    road.RunUntilFrame();
    ClickOn(List()->m_pName[0]);
    CMissionWndQPlus* detail = nullptr;
    FramesUntil([&] { return (detail = dynamic_cast<CMissionWndQPlus*>(m_pRoot->m_pMissionPlus)) != nullptr; });
    return detail;
  }
  // Clicks the detail's link through the queue.
  void ClickLink(const CMissionWndQPlus* detail) {
    road.RunUntilFrame();
    ClickAt(detail->m_nScreenX + CMissionWndQPlus::kLinkX + 20, detail->m_nScreenY + CMissionWndQPlus::kLinkY + 6);
  }
  // Opens the list against a server that answers the first task page with
  // the given replies and then waits for done; returns once the page is in.
  std::unique_ptr<CScriptServer> OpenListServedWith(std::vector<std::string> replies, std::atomic<bool>& done,
                                                    std::atomic<bool>& asked) {
    const std::string query = Message(273, 0, 0, 10, 1, "taskinfo");
    auto server = std::make_unique<CScriptServer>(
        std::vector<SServerStep>{
            SServerStep::Serve([query, replies, &asked](const std::string& request, std::vector<std::string>& out) {
              if (request != query) return false;
              out = replies;
              return asked = true;
            }),
            SServerStep::WaitUntil([&done] { return done.load(); })},
        20000);
    EXPECT_TRUE(server->Start());
    ConnectGame(server->Port());
    m_pRoot->m_nGameState = GAMESTATE_GAME;
    PostWnd(WND_MISSION, 1, 0);
    EXPECT_TRUE(List() && FramesUntil([&] { return List()->m_nExpected == 0; })) << server->Error();
    return server;
  }
  static std::string TextOf(CControl* control) {
    const char* text = control ? control->GetText() : nullptr;
    return text ? text : "";
  }

  CGlobalData m_Global;
};

TEST_F(MissionRoadTest, TheListAsksTheServerForItsPageAndALineOpensItsDetail) {
  std::atomic<bool> asked{false}, done{false};
  const std::unique_ptr<CScriptServer> server =
      OpenListServedWith(gamescript::AnswerMissionQuery(Message(273, 0, 0, 10, 1, "taskinfo")), done, asked);
  ASSERT_NE(List(), nullptr);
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
  EXPECT_TRUE(server->Wait()) << server->Error();
}

TEST_F(MissionRoadTest, AnAbandonConfirmedWithOKReachesTheServerAndItsResultWritesTheChatLine) {
  // The demo game's own answers; the mission requests kept for the checks.
  demogame::SDemoGame game;
  std::mutex lock;
  std::vector<std::string> asked;
  std::atomic<bool> refreshed{false}, done{false};
  CScriptServer server({SServerStep::Serve([&](const std::string& request, std::vector<std::string>& replies) {
                          const uint16_t type = gamescript::TypeOf(request);
                          if (type != 272 && type != 273) return false;
                          {
                            std::lock_guard<std::mutex> hold(lock);
                            asked.push_back(request);
                          }
                          demogame::Serve(game, request, replies);
                          // The fresh copy after the abandon: one record after id 100.
                          return refreshed = request == Message(273, 0, 100, 1, 1, "taskinfo");
                        }),
                        SServerStep::WaitUntil([&] { return done.load(); })},
                       20000);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  PostWnd(WND_MISSION, 1, 0);
  ASSERT_NE(List(), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return List()->m_nExpected == 0; })) << server.Error();
  const gamescript::SMissionRecord wolves = gamescript::DemoMissions()[0];
  ASSERT_EQ(TextOf(List()->m_pName[0]), wolves.name);
  ASSERT_TRUE(wolves.abandonable);

  CMissionWndQPlus* detail = OpenFirstDetail();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->m_strLink, "<停止任务>");
  ClickLink(detail);
  CCtrlMsgBoxS* box = nullptr;
  ASSERT_TRUE(FramesUntil([&] { return (box = static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass))); }));
  EXPECT_EQ(box->Request().strText, "确定要删除当前任务吗？");
  ASSERT_GT(box->m_pOkButton->m_nWidth, 0);
  road.RunUntilFrame();
  ClickOn(box->m_pOkButton);

  // 400 "成功" writes the chat line; the fresh copy no longer holds the task.
  ASSERT_TRUE(FramesUntil([&] { return TextOf(List()->m_pStatus[0]) == "已删除"; })) << server.Error();
  const std::vector<STalkLine> lines(m_Global.m_TalkMgr.Lines().begin(), m_Global.m_TalkMgr.Lines().end());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().strText, "删除“" + wolves.name + "”任务成功");
  EXPECT_EQ(lines.back().nChannel, 12);
  EXPECT_EQ(m_pRoot->m_pMissionPlus, nullptr);
  done = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_TRUE(refreshed.load());
  // The page, the abandon with the task's param and id, and the fresh copy.
  EXPECT_EQ(asked, (std::vector<std::string>{Message(273, 0, 0, 10, 1, "taskinfo"),
                                            Message(272, 1, 0, 101, 7, "taskinfo101"),
                                            Message(273, 0, 100, 1, 1, "taskinfo")}));
  EXPECT_EQ(game.abandonedMissions, std::set<uint16_t>{101});
}

// An honour task has no abandon: its detail's link, clicked through the
// queue, opens the help viewer on the page of the player's level range.
TEST_F(MissionRoadTest, AnHonourTasksLinkOpensTheLevelRangesHelpPage) {
  m_dir.Write("data/game.ini", "[Config]\r\nHelp=help/main.txt\r\n");
  m_dir.Write("data/help/main.txt", packwriter::PageLink("Start", "help/start.txt") + "\r\n");
  m_dir.Write("data/help/start.txt", "the start page");
  m_dir.Write("data/help/21-40.txt", "levels 21 to 40");
  CHelpWndQ::PendingLink() = CHelpWndQ::SPendingLink();
  BuildShareText();  // the page's name goes through the shared text, as after start-up
  g_pCharacter->SetLevel(35);
  const gamescript::SMissionRecord honour{301, 35, 1, 0, 0, "进行中", "荣誉任务", "guide"};
  std::atomic<bool> asked{false}, done{false};
  const std::unique_ptr<CScriptServer> server = OpenListServedWith(
      {gamescript::MissionRecordMessage(honour), gamescript::MissionEndMessage()}, done, asked);
  ASSERT_NE(List(), nullptr);
  CMissionWndQPlus* detail = OpenFirstDetail();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->m_strLink, "<怪物信息>");
  ClickLink(detail);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pHelpWnd != nullptr; }));
  EXPECT_TRUE(FramesUntil([&] { return CHelpWndQ::Page(CHelpWndQ::PANE_RIGHT)->GetScript() == "levels 21 to 40"; }))
      << CHelpWndQ::Page(CHelpWndQ::PANE_RIGHT)->GetScript();
  m_pRoot->CloseMember(m_pRoot->m_pHelpWnd);
  done = true;
  EXPECT_TRUE(server->Wait()) << server->Error();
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

// An abandon succeeds once, for an abandonable task named by its list, and
// the task is then left out of the list.
TEST(DemoMissionTest, TheDemoTakesAnAbandonOnceAndLeavesTheTaskOut) {
  demogame::SDemoGame game;
  const struct {
    std::string request;
    uint16_t questNo;
    const char* word;
  } cases[] = {
      {Message(272, 1, 0, 102, 0, "taskinfo102"), 102, "失败"},  // not abandonable
      {Message(272, 1, 0, 101, 7, "jobinfo101"), 101, "失败"},   // another list
      {Message(272, 1, 0, 101, 7, "taskinfo101"), 101, "成功"},
      {Message(272, 1, 0, 101, 7, "taskinfo101"), 101, "失败"},  // already gone
  };
  for (const auto& c : cases) {
    std::vector<std::string> replies;
    demogame::Serve(game, c.request, replies);
    EXPECT_EQ(replies, std::vector<std::string>{gamescript::MissionResultMessage(c.questNo, c.word)}) << c.request.substr(12);
  }
  std::vector<std::string> replies;
  demogame::Serve(game, Message(273, 0, 100, 1, 1, "taskinfo"), replies);
  EXPECT_EQ(replies, std::vector<std::string>{gamescript::MissionRecordMessage(gamescript::DemoMissions()[1])});
}

}  // namespace
