// The love board: the arc of the ring (66, 90 and 114 degrees, the first slot
// leftmost), its actions by the board's state, the fly-out (button i from
// 60·i ms, all out after 80 ms a button), what each action does, a press
// outside, and the message window's post with its length limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "net/handlers/FamilyFixture.h"
#include "controls/ArcLayout.h"
#include "controls/EmbedIE.h"
#include "shop/MessageBoardWnds.h"
#include "support/app/MsgBoxes.h"

namespace message_board_test {

using family_test::SPost;
using gamescript::Message;

// Goes into each SBBSInfo built here, and comes back as the first field of the 1408 and 1410
// messages the tests expect.
constexpr DWORD kBoardId = 52;
// The fake clock's time when a ring opens. It must not be 0, because a ring whose m_dwOpenTick is
// 0 counts as having finished its fly-out.
constexpr DWORD kOpenTick = 1000;

// Windows are opened and closed through root.Msg with type 1 or 0. The open helpers throw away the
// posts of the opening itself, so a later TakePosts shows only what the tested action posted.
class MessageBoardTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    clock.now = kOpenTick;
  }
  // Several tests end with a ring or board still open, so all three windows are closed while the
  // base fixture still stands.
  void TearDown() override {
    root.Msg(WND_LOVE_AD, 0, 0);
    root.Msg(WND_MESSAGE_BOARD, 0, 0);
    root.Msg(WND_MESSAGE_BOARD_EXPLAIN, 0, 0);
    FamilyTest::TearDown();
  }
  // The board travels as a pointer to a local, good only during the Msg call. Opening also records
  // it in CEmbedIE, whose m_BBS the tests read afterwards. The result is null when no ring came
  // up, so callers assert it before use.
  CLoveAdWnd* OpenRing(BYTE owner, DWORD topic, BYTE cakes = 0) {
    SBBSInfo board;
    board.dwBoardId = kBoardId;
    board.dwTopic = topic;
    board.bOwner = owner;
    board.bCakes = cakes;
    root.Msg(WND_LOVE_AD, 1, reinterpret_cast<intptr_t>(&board));
    TakePosts();
    return dynamic_cast<CLoveAdWnd*>(root.m_pLoveAd);
  }
  CMessageBoard* OpenBoard(BYTE owner, DWORD topic) {
    SBBSInfo board;
    board.dwBoardId = kBoardId;
    board.dwTopic = topic;
    board.bOwner = owner;
    // The open message of this window carries no board, its last argument being 0, so the board's
    // state has to stand in CEmbedIE before the message is sent.
    CEmbedIE::GetInstance()->SetBBSInfo(board);
    root.Msg(WND_MESSAGE_BOARD, 1, 0);
    TakePosts();
    return dynamic_cast<CMessageBoard*>(root.m_pMessageBoard);
  }
  static void Type(CCtrlMultiEdit* edit, const std::string& text) {
    edit->OnSetFocus();  // the hint goes
    // One OnChar per byte, so a double-byte character arrives as two calls. The cast to BYTE keeps
    // bytes above 127 from turning negative where char is signed.
    for (char c : text) edit->OnChar(static_cast<BYTE>(c));
  }
  static void Click(CControl* wnd, CCtrlButtonS* button) {
    ASSERT_NE(button, nullptr);
    // The notification goes straight to the window with the button's pointer, past any mouse hit
    // test. That is why a ring button can be clicked here while the fly-out still hides it.
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button));
  }
};

// Three points 24 degrees apart are centred on 90, hence 66, 90 and 114. Screen y grows downwards,
// so the sine is negated: at radius 100 the 66 degree point is (40, -91), cut towards zero from
// 40.67 and -91.35. Without the reversed flag slot 0 is that right-hand point; with it slot 0 is
// the left-hand one at x -40.
TEST(ArcLayoutTest, ThreePointsStandAt66And90And114DegreesTheFirstSlotLeftmost) {
  POINT points[3] = {}, reversed[3] = {};
  ArrangeButtonsOnArc(0, 0, 100, 3, 24, points, false);
  ArrangeButtonsOnArc(0, 0, 100, 3, 24, reversed, true);
  const int degrees[3] = {66, 90, 114};
  for (int i = 0; i < 3; i++) {
    const double a = degrees[i] * 3.14159265358979323846 / 180.0;
    EXPECT_EQ(points[i].x, static_cast<int>(std::cos(a) * 100)) << degrees[i];
    EXPECT_EQ(points[i].y, static_cast<int>(-std::sin(a) * 100)) << degrees[i];
    EXPECT_EQ(reversed[2 - i].x, points[i].x);
  }
  EXPECT_EQ(points[1].x, 0);
  EXPECT_EQ(points[1].y, -100);  // the middle straight above
  EXPECT_LT(reversed[0].x, reversed[1].x);
  EXPECT_LT(reversed[1].x, reversed[2].x);
}

// The result is part * value / whole cut towards zero: 240 * 100 / 320 is 75, 88 / 3 is 29 and -88
// * 2 / 3 is -58, not -59. A whole of 0 gives 0 instead of dividing.
TEST(ArcLayoutTest, ScaleByRatioTruncatesAFloatRatio) {
  const struct {
    int value, part, whole, out;
  } cases[] = {{100, 240, 320, 75}, {1, 88, 3, 29}, {2, -88, 3, -58}, {5, 10, 0, 0}};
  for (const auto& c : cases) {
    // Starts at a value no case expects, so an output left unwritten, as might happen with a whole
    // of 0, fails the check.
    int out = -1;
    ScaleByRatio(out, c.value, c.part, c.whole);
    EXPECT_EQ(out, c.out) << c.value << "/" << c.whole << " of " << c.part;
  }
}

// For the owner the topic decides only the first action, 0 without a topic and 1 with one, and
// both carry the same tip. A visitor gets the same two actions either way. No close is sent
// between cases, so each opening has to replace the previous ring's actions.
TEST_F(MessageBoardTest, TheRingOffersItsActionsByTopicAndOwner) {
  const struct {
    BYTE owner;
    DWORD topic;
    std::vector<int> actions;
    std::vector<std::string> tips;
  } cases[] = {
      {1, 0, {0, 2, 5, 4}, {"发言", "放置红豆糕", "销毁", "说明"}},
      {1, 7, {1, 2, 5, 4}, {"发言", "放置红豆糕", "销毁", "说明"}},
      {0, 0, {3, 4}, {"点评", "说明"}},
      {0, 7, {3, 4}, {"点评", "说明"}},
  };
  for (const auto& c : cases) {
    CLoveAdWnd* ring = OpenRing(c.owner, c.topic);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->m_Kinds, c.actions) << int(c.owner) << " " << c.topic;
    std::vector<std::string> tips;
    for (int action : ring->m_Kinds) {
      CCtrlButtonS* button = ring->ButtonOfKind(action);
      ASSERT_NE(button, nullptr);
      EXPECT_FALSE(button->IsShow());  // until the fly-out reaches it
      tips.push_back(button->GetTips());
    }
    EXPECT_EQ(tips, c.tips);
    EXPECT_EQ(CEmbedIE::GetInstance()->m_BBS.dwTopic, c.topic);
  }
}

// Four buttons at 80 ms each make 320 ms, and the fourth, index 3, leaves at 3 * 60 = 180 ms. The
// clock is set by hand before each FlyOut call, so both sides of a limit can be tested to the
// millisecond.
TEST_F(MessageBoardTest, FourButtonsFlyOutIn320MsTheFourthLeavingAt180) {
  CLoveAdWnd* ring = OpenRing(1, 0);
  ASSERT_NE(ring, nullptr);
  // The board is not on the map: the ring turns around (16, 0).
  EXPECT_EQ(ring->m_Centre.x, CLoveAdWnd::kShiftX);
  EXPECT_EQ(ring->m_Centre.y, 0);
  EXPECT_EQ(ring->m_nX, 0);
  EXPECT_EQ(ring->m_nY, 0);
  CCtrlButtonS* first = ring->ButtonOfKind(ring->m_Kinds[0]);
  CCtrlButtonS* fourth = ring->ButtonOfKind(ring->m_Kinds[3]);

  clock.now = kOpenTick + 100;
  ring->FlyOut(false);
  int dx = 0;
  // The first button leaves at 0 ms, so after 100 ms it has covered 100/320 of the way from its
  // inner to its outer point. The expected value uses ScaleByRatio so that both sides round alike.
  ScaleByRatio(dx, 100, ring->m_Outer[0].x - ring->m_Inner[0].x, 320);
  EXPECT_TRUE(first->IsShow());
  EXPECT_EQ(first->m_nX, ring->m_Inner[0].x + dx);
  EXPECT_FALSE(fourth->IsShow());

  clock.now = kOpenTick + 179;
  ring->FlyOut(false);
  EXPECT_FALSE(fourth->IsShow());
  // At its own start time the button has travelled for 0 ms, so it is shown exactly on its inner
  // point.
  clock.now = kOpenTick + 180;
  ring->FlyOut(false);
  EXPECT_TRUE(fourth->IsShow());
  EXPECT_EQ(fourth->m_nX, ring->m_Inner[3].x);
  EXPECT_EQ(fourth->m_nY, ring->m_Inner[3].y);

  clock.now = kOpenTick + 319;
  ring->FlyOut(false);
  // m_dwOpenTick doubles as the running flag: it keeps the opening time during the flight and
  // drops to 0 in the step that reaches 320 ms, when the buttons stand exactly on their outer
  // points.
  EXPECT_NE(ring->m_dwOpenTick, 0u);
  clock.now = kOpenTick + 320;
  ring->FlyOut(false);
  EXPECT_EQ(ring->m_dwOpenTick, 0u);
  for (int i = 0; i < 4; i++) {
    CCtrlButtonS* button = ring->ButtonOfKind(ring->m_Kinds[i]);
    EXPECT_EQ(button->m_nX, ring->m_Outer[i].x);
    EXPECT_EQ(button->m_nY, ring->m_Outer[i].y);
  }
  EXPECT_LT(ring->m_Outer[0].x, ring->m_Outer[3].x);  // the actions run from left to right
}

// The length follows the number of buttons: a visitor's ring has two, so 2 * 80 = 160 ms.
TEST_F(MessageBoardTest, TwoButtonsFlyOutIn160Ms) {
  CLoveAdWnd* ring = OpenRing(0, 0);
  ASSERT_NE(ring, nullptr);
  clock.now = kOpenTick + 159;
  ring->FlyOut(false);
  EXPECT_NE(ring->m_dwOpenTick, 0u);
  clock.now = kOpenTick + 160;
  ring->FlyOut(false);
  EXPECT_EQ(ring->m_dwOpenTick, 0u);
}

TEST_F(MessageBoardTest, EachActionActsAndClosesTheRing) {
  const struct {
    BYTE owner;
    DWORD topic;
    int action;
    std::vector<SPost> posts;  // before the ring's own close
    std::vector<std::string> sent;
  } cases[] = {
      {1, 0, CLoveAdWnd::ACTION_WRITE, {{WND_MESSAGE_BOARD, 1, 0}}, {}},
      {1, 7, CLoveAdWnd::ACTION_READ, {{WND_MESSAGE_BOARD, 1, 0}}, {}},  // the board object is not in view
      {0, 7, CLoveAdWnd::ACTION_REVIEW, {{WND_MESSAGE_BOARD, 1, 0}}, {}},
      {1, 0, CLoveAdWnd::ACTION_CAKE, {}, {Message(1408, kBoardId, 1)}},
      {1, 0, CLoveAdWnd::ACTION_EXPLAIN, {{WND_MESSAGE_BOARD_EXPLAIN, 1, 0}}, {}},
  };
  for (const auto& c : cases) {
    CLoveAdWnd* ring = OpenRing(c.owner, c.topic);
    ASSERT_NE(ring, nullptr);
    Click(ring, ring->ButtonOfKind(c.action));
    std::vector<SPost> expected = c.posts;
    // The ring's own close comes after the action's post. The vectors are compared in order, so a
    // close posted first would fail.
    expected.push_back({WND_LOVE_AD, 0, 0});
    EXPECT_EQ(TakePosts(), expected) << c.action;
    EXPECT_EQ(root.m_pLoveAd, nullptr) << c.action;
    EXPECT_EQ(TakeSent(), c.sent) << c.action;
    // Closes whatever window the action opened, so that the next case starts without it.
    root.Msg(WND_MESSAGE_BOARD, 0, 0);
    root.Msg(WND_MESSAGE_BOARD_EXPLAIN, 0, 0);
  }
}

// The click closes the ring at once but sends nothing. Only the answer to the message box sends
// 1408 with kind 2, so the board's id has to outlive the ring.
TEST_F(MessageBoardTest, DestroyAsksAndTheAnswerSendsKind2) {
  CLoveAdWnd* ring = OpenRing(1, 7);
  ASSERT_NE(ring, nullptr);
  Click(ring, ring->ButtonOfKind(CLoveAdWnd::ACTION_DESTROY));
  EXPECT_EQ(root.m_pLoveAd, nullptr);
  EXPECT_TRUE(TakeSent().empty());
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::AnswerMsgBox(box));
  EXPECT_EQ(box.strText, "销毁这个公告板，您在这个公告板上的所有内容都会消失，您要继续吗？");
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1408, kBoardId, 2)});
}

TEST_F(MessageBoardTest, APressOutsideTheButtonsClosesAndARequeryAsksAgain) {
  CLoveAdWnd* ring = OpenRing(1, 0);
  ASSERT_NE(ring, nullptr);
  root.Msg(WND_LOVE_AD, CLoveAdWnd::kRequeryType, 0);
  // TakeSent also empties the list, so the check at the end covers only the two presses outside,
  // which must close the ring without sending anything.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1408, kBoardId, 2)});
  ring = OpenRing(1, 0);
  ring->OnRightButtonDown(400, 500);
  EXPECT_EQ(root.m_pLoveAd, nullptr);
  ring = OpenRing(1, 0);
  ring->OnLeftButtonDown(400, 500);
  EXPECT_EQ(root.m_pLoveAd, nullptr);
  EXPECT_TRUE(TakeSent().empty());
}

// The limits count bytes, not characters: a Chinese character takes two, so 40 and 44 bytes are
// the 20 and 22 characters the refusals speak of. Each limit is tried at its last accepted length
// and one byte above it. A null result means the post is accepted.
TEST_F(MessageBoardTest, PostsAreCheckedAt40And44Bytes) {
  const std::string title40(40, 'a'), message44(44, 'b');
  const struct {
    std::string title, message;
    const char* refusal;
  } cases[] = {
      {title40, message44, nullptr},
      {std::string(20 * 2, '\xB0'), "x", nullptr},  // 20 Chinese characters
      {title40 + "a", "x", "您输入的标题过长，留言不能超过20个中文字。"},
      {"t", message44 + "b", "您输入的留言过长，留言不能超过22个中文字。"},
      {"", "x", "请至少输入一个字符！"},
      {"t", "", "请至少输入一个字符！"},
  };
  for (const auto& c : cases) {
    const char* refusal = CMessageBoard::CheckPost(c.title, c.message);
    if (c.refusal) EXPECT_STREQ(refusal, c.refusal) << c.title.size() << "/" << c.message.size();
    else EXPECT_EQ(refusal, nullptr) << c.title.size() << "/" << c.message.size();
  }
}

// Each OK is checked afresh: with hints only, then with a title but no message, the post is
// refused and the board stays open with its text. Once both are filled in, it is sent and the
// board closes.
TEST_F(MessageBoardTest, TheOwnersPostGoesOutTitleThen0x0CThenMessage) {
  CMessageBoard* board = OpenBoard(1, 0);
  ASSERT_NE(board, nullptr);
  // The hints alone are nothing typed.
  Click(board, board->m_pOk);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请至少输入一个字符！"});
  Type(board->m_pTitle, "Hi");
  Click(board, board->m_pOk);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请至少输入一个字符！"});
  ASSERT_EQ(root.m_pMessageBoard, board);  // kept for correction
  Type(board->m_pMessage, "love you");
  Click(board, board->m_pOk);
  // The hex escape ends at the l of love, which is no hex digit. A message starting with a digit
  // or a letter from a to f would be swallowed into the escape, so the literal would then need
  // splitting.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1410, kBoardId, 0, 0, 0, "Hi\x0Clove you")});
  EXPECT_EQ(root.m_pMessageBoard, nullptr);
}

TEST_F(MessageBoardTest, AVisitorsBoardClosesAndAUsedBoardRefuses) {
  CMessageBoard* board = OpenBoard(0, 7);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->m_pTitle->m_bEditable, 0);
  EXPECT_EQ(board->m_pMessage->m_bEditable, 0);
  // Types 3 and 4 fill in the title and the message from a string pointer, even though the fields
  // are read-only for the user.
  root.Msg(WND_MESSAGE_BOARD, 3, reinterpret_cast<intptr_t>("Title"));
  root.Msg(WND_MESSAGE_BOARD, 4, reinterpret_cast<intptr_t>("Words"));
  EXPECT_STREQ(board->m_pTitle->GetText(), "Title");
  EXPECT_STREQ(board->m_pMessage->GetText(), "Words");
  Click(board, board->m_pOk);
  EXPECT_EQ(root.m_pMessageBoard, nullptr);

  // This differs from the board that could post only in its topic: a non-zero topic marks it as
  // used. After the refusal it stays open, as the Cancel click still needs it.
  board = OpenBoard(1, 7);
  Type(board->m_pTitle, "Hi");
  Type(board->m_pMessage, "there");
  Click(board, board->m_pOk);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"这个留言板已经被使用了！"});
  EXPECT_TRUE(TakeSent().empty());
  Click(board, board->m_pCancel);
  EXPECT_EQ(root.m_pMessageBoard, nullptr);
}

TEST_F(MessageBoardTest, TheExplanationHoldsFourParagraphsAndItsOkCloses) {
  CEmbedIE::GetInstance()->m_BBS.bCakes = 3;
  root.Msg(WND_MESSAGE_BOARD_EXPLAIN, 1, 0);
  auto* explain = dynamic_cast<CMessageBoardExplainWnd*>(root.m_pMessageBoardExplain);
  ASSERT_NE(explain, nullptr);
  const std::string text = explain->m_pText->GetText();
  // Searching backwards from position 0 can match only at the start, so this tests that the text
  // begins with the indented first paragraph.
  EXPECT_EQ(text.rfind("    爱要大声说出来。", 0), 0u);
  int breaks = 0;
  for (size_t at = text.find("\r\n    "); at != std::string::npos; at = text.find("\r\n    ", at + 1)) breaks++;
  // Each break is a line end followed by the next paragraph's four-space indent, so three breaks
  // mean four paragraphs. The last one must not end in a line break of its own.
  EXPECT_EQ(breaks, 3);
  EXPECT_NE(text.substr(text.size() - 2), "\r\n");
  EXPECT_EQ(explain->m_pText->m_bEditable, 0);
  Click(explain, explain->m_pOk);
  EXPECT_EQ(root.m_pMessageBoardExplain, nullptr);
}

}  // namespace message_board_test
