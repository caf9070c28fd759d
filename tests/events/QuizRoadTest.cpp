// The demo's quizzes against the demo server's own answers, through the
// platform message queue: the village head's second page carries the two
// quiz links, whose clicks open the picture quiz and the mass quiz (the first
// answer, clicked, is judged right). (The capsule machine, from the HUD's
// button: DemoRoadFeaturesTest.TheCapsuleButtonOpensTheMachineWhoseStartTurnsIt.)
#include <gtest/gtest.h>

#include <atomic>

#include "events/ImageIdentify.h"
#include "events/WanrenDati.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "net/GameControl.h"
#include "model/shop/ExchangeState.h"
#include "support/app/MainWndFixture.h"
#include "support/app/NpcLinks.h"
#include "tools/server/DemoGame.h"
#include "tools/server/DemoQuizzes.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace quiz_road_test {

class QuizRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    mainwnd_test::SizeNpcWindowFrames();  // the talk window lays out its links
  }
  void TearDown() override {
    if (m_pRoot) {
      m_pRoot->Msg(WND_IMAGE_IDENTIFY, 0, 0);
      m_pRoot->Msg(AUTO_WANREN_DATI, AUTO_TYPE_CLOSE, 0);
    }
    MainWndRoadTest::TearDown();
  }
  // The demo server's answers: the village head's pages as the demo sends
  // them and the quizzes' answers.
  CScriptServer Server() {
    return CScriptServer({SServerStep::Serve([this](const std::string& request, std::vector<std::string>& replies) {
      const uint16_t type = gamescript::TypeOf(request);
      if (!demogame::ServeDemoQuizzes(request, replies) &&
          (type == 1010 || (type == 1011 && gamescript::BodyOf(request) == demogame::kDemoNpcMoreCommand))) {
        const std::string page = type == 1010 ? demogame::kDemoNpcGreeting : demogame::kDemoNpcMore;
        replies.push_back(gamescript::Message(643, demogame::kDemoNpcId, 0, 1, 0, page + std::string(1, '\0')));
      }
      return done.load();
    })});
  }
  // A click on the village head's link of that command, once its page shows it.
  bool ClickNpcLink(const char* command) {
    POINT link{};
    if (!FramesUntil([&] { return test::NpcLinkCentre(command, link); })) return false;
    ClickAt(link.x, link.y);
    return true;
  }
  // The talk with the village head and its second page, then the link of
  // that command. Set-up by code: this fixture has no world view, so no
  // figure to click; the talk is what a click on him sends.
  bool ChooseOnTheSecondPage(const char* command) {
    g_pGameControl->SEND_Exchange_Goin(demogame::kDemoNpcId);
    return ClickNpcLink(demogame::kDemoNpcMoreCommand) && ClickNpcLink(command);
  }
  void Connect(CScriptServer& server) {
    ASSERT_TRUE(server.Start());
    ConnectGame(server.Port());
    ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  }

  std::atomic<bool> done{false};
};

TEST_F(QuizRoadTest, TheVillageHeadsLinksOpenThePictureQuizAndTheMassQuiz) {
  CScriptServer server = Server();
  Connect(server);
  ASSERT_TRUE(ChooseOnTheSecondPage(demogame::kQuizPictureLink)) << server.Error();
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pImageIdentify != nullptr; })) << server.Error();
  auto* picture = dynamic_cast<CImageIdentifyWndQ*>(m_pRoot->m_pImageIdentify);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->data.questionString, "请找出三块蓝色的方格");
  m_pRoot->Msg(WND_IMAGE_IDENTIFY, 0, 0);

  ASSERT_TRUE(ChooseOnTheSecondPage(demogame::kQuizMassLink)) << server.Error();
  ASSERT_TRUE(FramesUntil([&] {
    auto* quiz = dynamic_cast<CWanrenDatiWnd*>(m_pRoot->FindAutoWnd(AUTO_WANREN_DATI));
    return quiz && quiz->quizState == CWanrenDatiWnd::QUIZ_ANSWERING;
  })) << server.Error();
  auto* quiz = dynamic_cast<CWanrenDatiWnd*>(m_pRoot->FindAutoWnd(AUTO_WANREN_DATI));
  EXPECT_EQ(quiz->question[0], "奥维世界的主城叫什么？");
  EXPECT_EQ(quiz->question[3], "暮光城");
  EXPECT_EQ(quiz->question[4], "月影城");  // every answer box has its answer
  // A double click on the first item slot, the window away from the screen's
  // corner, uses that slot for the question.
  quiz->Move(40, 30);
  ASSERT_TRUE(FramesUntil([&] { return quiz->m_nScreenX == 40 && quiz->m_nScreenY == 30; }));
  DoubleClickIn(quiz, 30, 445);
  ASSERT_TRUE(FramesUntil([&] { return quiz->itemUsed == 0; })) << quiz->itemUsed;
  // The first answer, clicked: the server judges it right and sends the board.
  ASSERT_TRUE(FramesUntil([&] { return quiz->answerBoxes[0]->m_nWidth > 0; }));
  ClickOn(quiz->answerBoxes[0]);
  ASSERT_TRUE(FramesUntil([&] { return quiz->quizState == CWanrenDatiWnd::QUIZ_RIGHT && quiz->rankingShown; }))
      << server.Error();
  EXPECT_EQ(quiz->score, 10);
  done = true;
}

}  // namespace quiz_road_test
