// The mass quiz window: opening from message 401, questions, standings,
// judgements and items through code 3138, the answers and items sent.
#include <gtest/gtest.h>

#include "events/EventsFixture.h"
#include "events/WanrenDati.h"
#include "gui/CtrlButton.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

class WanrenDatiTest : public EventsTest {
 protected:
  void FeedQuiz(int sub, int second, int third, const std::string& body = "") {
    const std::string msg = gamescript::Message(401, 0, static_cast<uint16_t>(sub), static_cast<uint16_t>(second),
                                                static_cast<uint16_t>(third), body);
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  CWanrenDatiWnd* Quiz() { return dynamic_cast<CWanrenDatiWnd*>(Auto(AUTO_WANREN_DATI)); }
  // The quiz requests sent: {first, second, third}.
  std::vector<std::array<int, 3>> QuizRequests() {
    std::vector<std::array<int, 3>> out;
    for (const hud_test::SRequest& r : Sent()) {
      if (r.type == 401) out.push_back({r.p1, r.p2, r.p3});
    }
    return out;
  }
};

std::string RankEntry(const std::string& name, int score) {
  std::string entry = name;
  entry.resize(16, '\0');
  return entry + gamescript::Le32(static_cast<uint32_t>(score));
}

TEST_F(WanrenDatiTest, OpensWithItsCountdownAndTakesQuestionsAndStandings) {
  CWanrenDatiWnd::StartTimer() = clock.now;
  FeedQuiz(2, 1, 1);  // no window yet: nothing
  FeedQuiz(0, 30, 10);
  CWanrenDatiWnd* wnd = Quiz();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->quizState, CWanrenDatiWnd::QUIZ_WAITING);
  EXPECT_EQ(wnd->startSeconds, 30);
  EXPECT_EQ(wnd->questionTotal, 10);
  // The start countdown goes down once a second.
  Frames(5, 400);
  EXPECT_EQ(wnd->startSeconds, 29);

  // A question whose body has fewer than four zero bytes and no terminator.
  FeedQuiz(1, 3, 20, std::string("Q\0A\0B", 5));
  EXPECT_EQ(wnd->quizState, CWanrenDatiWnd::QUIZ_ANSWERING);
  EXPECT_EQ(wnd->questionNumber, 3);
  EXPECT_EQ(wnd->answerSeconds, 20);
  EXPECT_EQ(wnd->question[0], "Q");
  EXPECT_EQ(wnd->question[2], "B");
  EXPECT_EQ(wnd->question[3], "");
  EXPECT_TRUE(wnd->answerBoxes[0]->IsShow());

  const struct {
    std::string body;
    int entries;
  } standings[] = {
      {RankEntry("a", 30) + RankEntry("b", 20) + RankEntry("c", 10), 3},
      {RankEntry("a", 30) + std::string(7, 'x'), 2},  // a short entry reads as zeroes after its bytes
      {"", 0},
  };
  for (const auto& s : standings) {
    FeedQuiz(2, 55, 4, s.body);
    EXPECT_EQ(wnd->score, 55);
    EXPECT_EQ(wnd->rank, 4);
    int entries = 0;
    while (entries < 20 && !wnd->RankName(entries).empty()) ++entries;
    EXPECT_EQ(entries, s.entries) << s.body.size();
  }
  FeedQuiz(2, 0, 0, RankEntry(std::string(20, 'n'), 7));
  EXPECT_EQ(wnd->RankName(0), std::string(16, 'n'));  // the name ends within its field

  FeedQuiz(4, 1, 0, gamescript::Le16(1) + gamescript::Le16(0) + gamescript::Le16(3));
  EXPECT_EQ((std::vector<WORD>(std::begin(wnd->items), std::end(wnd->items))), (std::vector<WORD>{1, 0, 3, 0, 0}));
  FeedQuiz(3, 0, 1);
  EXPECT_EQ(wnd->quizState, CWanrenDatiWnd::QUIZ_RIGHT);
  FeedQuiz(3, 0, 0);
  EXPECT_EQ(wnd->quizState, CWanrenDatiWnd::QUIZ_WRONG);
  Frame();
  FeedQuiz(5, 0, 0);
  EXPECT_EQ(Quiz(), nullptr);
}

TEST(WanrenDatiLayout, RankingColumnsLieSideBySideInTheirOwnWidths) {
  // Rank, name and score from x 495, 76, 129 and 75 pixels wide: the name's
  // column is the wide one, and each starts where the one before ends.
  const int widths[] = {76, 129, 75};
  int x = 495;
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(CWanrenDatiWnd::kRankColumnX[c], x) << c;
    EXPECT_EQ(CWanrenDatiWnd::kRankColumnWidth[c], widths[c]) << c;
    x += widths[c];
  }
}

TEST_F(WanrenDatiTest, OneAnswerAQuestionOneItemAndLeaving) {
  FeedQuiz(0, 30, 10);
  CWanrenDatiWnd* wnd = Quiz();
  ASSERT_NE(wnd, nullptr);
  FeedQuiz(1, 3, 20, std::string("Q\0A\0B\0C\0D", 9));
  ForgetSent();
  wnd->answerBoxes[2]->SetState(1);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->answerBoxes[2]));
  wnd->answerBoxes[1]->SetState(1);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->answerBoxes[1]));  // answered already
  EXPECT_EQ(QuizRequests(), (std::vector<std::array<int, 3>>{{1, 3, 2}}));
  EXPECT_FALSE(wnd->answerBoxes[0]->IsEnable());
  ForgetSent();
  // An empty slot still sends and blocks the other slots for the question.
  wnd->OnLeftButtonDClick(80, 440);
  wnd->OnLeftButtonDClick(25, 440);
  EXPECT_EQ(QuizRequests(), (std::vector<std::array<int, 3>>{{0, 1, 0}}));
  EXPECT_EQ(wnd->itemUsed, 1);
  EXPECT_EQ(CWanrenDatiWnd::SlotAt(15, 440), -1);
  EXPECT_EQ(CWanrenDatiWnd::SlotAt(16, 440), 0);
  ForgetSent();
  wnd->OnClickCloseButton();
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"你确定退出智力竞赛吗?"}));
  Send(BC_WANREN_DATI, CWanrenDatiWnd::kLeaveType, 0);
  EXPECT_EQ(QuizRequests(), (std::vector<std::array<int, 3>>{{2, 0, 0}}));
  EXPECT_EQ(Quiz(), nullptr);
}

}  // namespace
}  // namespace events_test
