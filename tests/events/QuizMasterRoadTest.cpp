// The demo's quiz master and capsule machine against the demo server's own
// answers, through the platform message queue: the talk shows the master's
// links, whose choices open the picture quiz and the mass quiz; the capsule
// selection's first machine is asked for and opens, and its start button
// turns it on the server's answer.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "events/ImageIdentify.h"
#include "events/NewEggWnd.h"
#include "events/TreasureBox.h"
#include "events/WanrenDati.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "net/GameControl.h"
#include "shop/ExchangeState.h"
#include "tools/server/DemoGame.h"
#include "tools/server/DemoQuizzes.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace quiz_master_road_test {

class QuizMasterRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void TearDown() override {
    if (m_pRoot) {
      m_pRoot->Msg(WND_IMAGE_IDENTIFY, 0, 0);
      m_pRoot->Msg(AUTO_WANREN_DATI, AUTO_TYPE_CLOSE, 0);
      // Type 0 opens these two when they are closed.
      if (m_pRoot->m_pNewEgg) m_pRoot->Msg(WND_NEW_EGG, 0, 0);
      if (m_pRoot->m_pNewEggSelect) m_pRoot->Msg(WND_NEW_EGG_SELECT, 0, 0);
    }
    g_CapsuleBox = CTreasureBoxMgr();
    MainWndRoadTest::TearDown();
  }
  // The demo server's quiz answers for every request, the requests kept.
  CScriptServer Server() {
    return CScriptServer({SServerStep::Serve([this](const std::string& request, std::vector<std::string>& replies) {
      {
        std::lock_guard<std::mutex> hold(lock);
        requests.push_back(gamescript::TypeOf(request));
      }
      demogame::ServeDemoQuizzes(request, replies);
      return done.load();
    })});
  }
  bool Received(uint16_t type) {
    std::lock_guard<std::mutex> hold(lock);
    return std::find(requests.begin(), requests.end(), type) != requests.end();
  }
  // The commands of the links of the NPC's open menu.
  static std::vector<std::string> MenuLinks() {
    std::vector<std::string> links;
    for (const SDialogueLine& line : GetExchangeState()->listB) {
      for (const SDialogueSegment& piece : line) {
        if (!piece.strCommand.empty()) links.push_back(piece.strCommand);
      }
    }
    return links;
  }
  void Connect(CScriptServer& server) {
    ASSERT_TRUE(server.Start());
    ConnectGame(server.Port());
    ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  }

  std::mutex lock;
  std::vector<uint16_t> requests;
  std::atomic<bool> done{false};
};

TEST_F(QuizMasterRoadTest, TheDemoTownHasTheQuizMaster) {
  bool standing = false;
  for (const std::string& appear : demogame::Appearances()) standing |= gamescript::TypeOf(appear) != 0 && appear.size() > 4 && appear.compare(0, 4, gamescript::Le32(demogame::kQuizMaster)) == 0;
  EXPECT_TRUE(standing);
}

TEST_F(QuizMasterRoadTest, TheMastersLinksOpenThePictureQuizAndTheMassQuiz) {
  CScriptServer server = Server();
  Connect(server);
  // What a click on the master in the world sends.
  g_pGameControl->SEND_Exchange_Goin(demogame::kQuizMaster);
  ASSERT_TRUE(FramesUntil([] { return GetExchangeState()->talkTargetId == static_cast<DWORD>(demogame::kQuizMaster); }))
      << server.Error();
  EXPECT_EQ(MenuLinks(), (std::vector<std::string>{demogame::kQuizPictureLink, demogame::kQuizMassLink, "@exit"}));

  g_pGameControl->SEND_Exchange_Menu_Click(demogame::kQuizMaster, demogame::kQuizPictureLink);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pImageIdentify != nullptr; })) << server.Error();
  auto* picture = dynamic_cast<CImageIdentifyWndQ*>(m_pRoot->m_pImageIdentify);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->data.questionString, "请找出三块红色的方格");
  m_pRoot->Msg(WND_IMAGE_IDENTIFY, 0, 0);

  g_pGameControl->SEND_Exchange_Goin(demogame::kQuizMaster);
  g_pGameControl->SEND_Exchange_Menu_Click(demogame::kQuizMaster, demogame::kQuizMassLink);
  ASSERT_TRUE(FramesUntil([&] {
    auto* quiz = dynamic_cast<CWanrenDatiWnd*>(m_pRoot->FindAutoWnd(AUTO_WANREN_DATI));
    return quiz && quiz->quizState == CWanrenDatiWnd::QUIZ_ANSWERING;
  })) << server.Error();
  auto* quiz = dynamic_cast<CWanrenDatiWnd*>(m_pRoot->FindAutoWnd(AUTO_WANREN_DATI));
  EXPECT_EQ(quiz->question[0], "奥维世界的主城叫什么？");
  EXPECT_EQ(quiz->question[3], "暮光城");
  // The first answer, clicked: the server judges it right and sends the board.
  ASSERT_TRUE(FramesUntil([&] { return quiz->answerBoxes[0]->m_nWidth > 0; }));
  ClickOn(quiz->answerBoxes[0]);
  ASSERT_TRUE(FramesUntil([&] { return quiz->quizState == CWanrenDatiWnd::QUIZ_RIGHT && quiz->rankingShown; }))
      << server.Error();
  EXPECT_EQ(quiz->score, 10);
  done = true;
}

TEST_F(QuizMasterRoadTest, TheCapsuleSelectionOpensTheDemoMachineWhichTurns) {
  CScriptServer server = Server();
  Connect(server);
  m_pRoot->Msg(WND_NEW_EGG_SELECT, 0, 0);  // what the HUD's capsule button posts (type 0 opens it when closed)
  auto* select = dynamic_cast<CNewEggSelectWnd*>(m_pRoot->m_pNewEggSelect);
  ASSERT_NE(select, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return select->machineButtons[0]->m_nWidth > 0; }));
  ClickOn(select->machineButtons[0]);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pNewEgg != nullptr && g_CapsuleBox.capsuleCounts.size() == 10; }))
      << server.Error();
  auto* machine = dynamic_cast<CNewEggWnd*>(m_pRoot->m_pNewEgg);
  ASSERT_NE(machine, nullptr);
  EXPECT_EQ(g_CapsuleBox.prizeRecords.size(), 10u);
  ASSERT_TRUE(FramesUntil([&] { return machine->startButton && machine->startButton->m_nWidth > 0; }));
  ClickOn(machine->startButton);
  ASSERT_TRUE(FramesUntil([&] { return machine->turning == 1; })) << server.Error();
  EXPECT_TRUE(Received(898)) << "the ordinary machine's turn";
  EXPECT_EQ(g_CapsuleBox.machineKind, 0);
  done = true;
}

}  // namespace quiz_master_road_test
