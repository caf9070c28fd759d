// The message-box service: the request each pop helper queues, one box per
// request through code 878, the list of open boxes, and closing them all.
#include <algorithm>

#include "mainwnd/CtrlMsgBoxS.h"
#include "support/app/MainWndFixture.h"

namespace {

using test::EventLog;
using test::JoinEvents;

// Drives the message-box manager through its static pop helpers and through code 878 sent to the
// root, then reads back either the queued requests or the boxes found among the root's children.
// While g_pMainWnd is set, a request has become a box by the time the helper returns; while it is
// null, the request waits in the queue until PopMsg takes it. Besides the queue, the manager keeps
// a count of tracked boxes and a last-answered pointer, and the tests check that both follow the
// boxes as they close.
class MsgBoxTest : public mainwnd_test::MainWndTest {
 protected:
  // The open boxes from the front (the newest first).
  std::vector<CCtrlMsgBoxS*> Boxes() {
    std::vector<CCtrlMsgBoxS*> boxes;
    for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) {
      // The kind check also accepts derived classes, so a guide box (CNewbieMsgBox) is returned
      // along with the plain ones.
      if (c->IsKindOf(&CCtrlMsgBoxS::s_TagClass)) boxes.push_back(static_cast<CCtrlMsgBoxS*>(c));
    }
    return boxes;
  }
};

TEST_F(MsgBoxTest, EveryPopHelperQueuesItsFlagsAndAnswers) {
  g_pMainWnd = nullptr;  // the requests stay queued
  struct Case {
    const char* name;
    void (*pop)();
    uint32_t flags;
    intptr_t cancelCode;
    uint32_t duration, maxInput;
    // Helpers that take no style arguments (alert, check, edit) must fill in 4 for OK and 5 for
    // cancel themselves; the others pass on what they are given.
    int okStyle, cancelStyle;
  };
  // The expected flags add up bit by bit: a confirm is 0x20 and a guide box adds 0x80, so a guide
  // confirm is 0xA0. On top of 0x20 the check box adds 0x04, the edit 0x02, an input limit 0x08,
  // digits 0x10 and a second choice 0x01. A limit of 0 leaves 0x08 out, and an item box without a
  // second choice has no flags at all.
  const Case cases[] = {
      {"alert", [] { CMsgBoxMgr::PopSimpleAlert("t", 1600, 1, 2, 0); }, 0x00, 0, 0, 0, 4, 5},
      {"guide alert", [] { CMsgBoxMgr::PopSimpleAlert("t", 1600, 1, 2, 1); }, 0x80, 0, 0, 0, 4, 5},
      {"confirm", [] { CMsgBoxMgr::PopSimpleComfirm("t", 1600, 1, 2, 0, 769, 768); }, 0x20, 0, 0, 0, 769, 768},
      {"guide confirm", [] { CMsgBoxMgr::PopSimpleComfirm("t", 1600, 1, 2, 1, 4, 5); }, 0xA0, 0, 0, 0, 4, 5},
      {"check", [] { CMsgBoxMgr::PopCheckedBox("t", 1600, 1, 2, "c", 1601, 3, 4); }, 0x24, 1601, 0, 0, 4, 5},
      {"edit", [] { CMsgBoxMgr::PopEditBox("t", 1600, 1, 2, false, 0, 1601, 3, 4); }, 0x22, 1601, 0, 0, 4, 5},
      {"edit limited", [] { CMsgBoxMgr::PopEditBox("t", 1600, 1, 2, false, 12, 1601, 3, 4); }, 0x2A, 1601, 0, 12, 4,
       5},
      {"digits", [] { CMsgBoxMgr::PopEditBox("t", 1600, 1, 2, true, 0, 0, 0, 0); }, 0x32, 0, 0, 0, 4, 5},
      {"two choices", [] { CMsgBoxMgr::PopItemBox("t", 4371, 1, 2, 4439, 1, 0, 30000, 769, 768); }, 0x21, 4439, 30000,
       0, 769, 768},
      {"one choice", [] { CMsgBoxMgr::PopItemBox("t", 4371, 1, 2, 0, 0, 0, 0, 4, 5); }, 0x00, 0, 0, 0, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.pop();
    tagMsgBoxInfo box;
    ASSERT_TRUE(CMsgBoxMgr::PopMsg(box));
    // The second PopMsg must fail: the helper queued exactly one request, and the next case starts
    // with an empty queue.
    EXPECT_FALSE(CMsgBoxMgr::PopMsg(box));
    EXPECT_EQ(box.dwFlags, c.flags);
    EXPECT_EQ(box.strText, "t");
    EXPECT_EQ(box.nOkType, 1);
    EXPECT_EQ(box.nOkData, 2);
    EXPECT_EQ(box.nCancelCode, c.cancelCode);
    EXPECT_EQ(box.dwTimeOut, c.duration);
    EXPECT_EQ(box.nMaxInput, c.maxInput);
    EXPECT_EQ(box.nOkStyle, c.okStyle);
    EXPECT_EQ(box.nCancelStyle, c.cancelStyle);
  }
  // The table has no column for the check caption, so it gets a request of its own.
  CMsgBoxMgr::PopCheckedBox("t", 1, 0, 0, "caption", 2, 0, 0);
  tagMsgBoxInfo box;
  ASSERT_TRUE(CMsgBoxMgr::PopMsg(box));
  EXPECT_EQ(box.strCheckText, "caption");
}

TEST_F(MsgBoxTest, EachRequestOpensOneBoxPlacedBesideThePreviousOne) {
  CMsgBoxMgr::PopSimpleAlert("first", 0, 0, 0, 0);
  CMsgBoxMgr::PopSimpleAlert("second", 0, 0, 0, 0);
  CMsgBoxMgr::PopSimpleComfirm("guide", 0, 0, 0, 1, 4, 5);
  // The newest box comes first, so index 2 is the first request and index 0 the last.
  std::vector<CCtrlMsgBoxS*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(CMsgBoxMgr::QueuedCount(), 0);
  EXPECT_EQ(boxes[2]->Request().strText, "first");
  EXPECT_EQ(boxes[1]->Request().strText, "second");
  EXPECT_EQ(boxes[0]->Request().strText, "guide");
  EXPECT_TRUE(boxes[0]->IsKindOf(&CNewbieMsgBox::s_TagClass));
  EXPECT_FALSE(boxes[1]->IsKindOf(&CNewbieMsgBox::s_TagClass));
  // Each box 20 pixels right of and below the one before it.
  EXPECT_EQ(boxes[1]->m_nScreenX - boxes[2]->m_nScreenX, 20);
  EXPECT_EQ(boxes[1]->m_nScreenY - boxes[2]->m_nScreenY, 20);
  EXPECT_EQ(boxes[0]->m_nScreenX - boxes[1]->m_nScreenX, 20);
  EXPECT_EQ(m_pRoot->GetFocusControl(), boxes[0]);
  // The newest box but one is the one a new box is placed by.
  EXPECT_EQ(CMsgBoxMgr::GetTrackedBox(), boxes[1]);
  EXPECT_EQ(CMsgBoxMgr::TrackedCount(), 3);
}

// A box with no other open stands in the middle of the screen, with or
// without an input field (frames 44 and 45).
TEST_F(MsgBoxTest, ALoneBoxStandsInTheMiddleOfTheScreen) {
  for (const bool input : {false, true}) {
    if (input) {
      CMsgBoxMgr::PopEditBox("name?", 0, 0, 0, false, 12, 0, 0, 0);
    } else {
      CMsgBoxMgr::PopSimpleAlert("alone", 0, 0, 0, 0);
    }
    ASSERT_EQ(Boxes().size(), 1u);
    CCtrlMsgBoxS* box = Boxes()[0];
    ASSERT_GT(box->m_nWidth, 0);
    // The fixture's screen is 800 by 600; a box 300 wide would stand at x 250.
    EXPECT_EQ(box->m_nScreenX, (800 - box->m_nWidth) / 2) << input;
    EXPECT_EQ(box->m_nScreenY, (600 - box->m_nHeight) / 2) << input;
    // The box has to go before the next round, or the edit box would be placed beside it instead
    // of in the middle.
    EXPECT_TRUE(Send(WND_MSGBOX, 0, reinterpret_cast<intptr_t>(box)));
    ASSERT_TRUE(Boxes().empty());
  }
}

TEST_F(MsgBoxTest, ABoxNearTheScreenEdgeWrapsAroundIt) {
  CMsgBoxMgr::PopSimpleAlert("a", 0, 0, 0, 0);
  CCtrlMsgBoxS* first = Boxes()[0];
  const int w = first->m_nWidth, h = first->m_nHeight;
  // The usual step of 20 would put the next box's right edge at 810 and its bottom at 615. What
  // sticks out past 800 and 600 becomes the new position: x 10 and y 15.
  first->MoveScreen(800 - w - 10, 600 - h - 5);
  CMsgBoxMgr::PopSimpleAlert("b", 0, 0, 0, 0);
  CCtrlMsgBoxS* second = Boxes()[0];
  EXPECT_EQ(second->m_nScreenX, 10);
  EXPECT_EQ(second->m_nScreenY, 15);
}

TEST_F(MsgBoxTest, ABoxWithoutARequestIsEmptyAndTheCodeWithABoxClosesIt) {
  // Type 1 opens a box; the null second argument means that no request comes with it.
  EXPECT_TRUE(Send(WND_MSGBOX, 1, 0));
  ASSERT_EQ(Boxes().size(), 1u);
  CCtrlMsgBoxS* box = Boxes()[0];
  EXPECT_EQ(box->Request().strText, "");
  EXPECT_EQ(box->Request().nOkCode, 0);
  // An address that is no box of the root is left alone.
  int notABox = 0;
  // The address is that of a plain int, so using it as a box would read foreign memory. The code
  // still counts as handled, and the open box stays.
  EXPECT_TRUE(Send(WND_MSGBOX, 0, reinterpret_cast<intptr_t>(&notABox)));
  EXPECT_EQ(Boxes().size(), 1u);
  EXPECT_TRUE(Send(WND_MSGBOX, 0, reinterpret_cast<intptr_t>(box)));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CMsgBoxMgr::TrackedCount(), 0);
}

TEST_F(MsgBoxTest, ClosingEveryBoxForgetsTheLastAnsweredOne) {
  CMsgBoxMgr::ClearAllExistMsgBox();  // none open: nothing happens
  EXPECT_TRUE(Boxes().empty());
  CMsgBoxMgr::PopSimpleAlert("a", 0, 0, 0, 0);
  CMsgBoxMgr::PopSimpleAlert("b", 0, 0, 0, 0);
  // The older box, "a", is marked as answered so that the close has a pointer to forget.
  CMsgBoxMgr::SetLastAnswered(Boxes()[1]);
  // Drops the events logged while the boxes opened, so that the count below sees only the closing
  // ones.
  EventLog().clear();
  CMsgBoxMgr::ClearAllExistMsgBox();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CMsgBoxMgr::TrackedCount(), 0);
  EXPECT_EQ(CMsgBoxMgr::GetLastAnswered(), nullptr);
  // One 878 with type 0 for each box, the newest first.
  const std::string events = JoinEvents();
  // Each logged event holds one colon, so counting colons counts the messages.
  EXPECT_EQ(std::count(events.begin(), events.end(), ':'), 2) << events;
  EXPECT_EQ(events.find("root:878(0,"), 0u) << events;
}

TEST_F(MsgBoxTest, ABoxAnsweredOutsideTheCloseKeepsTheLastAnsweredPointer) {
  CMsgBoxMgr::PopSimpleAlert("a", 0, 0, 0, 0);
  CMsgBoxMgr::PopSimpleAlert("b", 0, 0, 0, 0);
  CCtrlMsgBoxS* answered = Boxes()[1];
  CMsgBoxMgr::SetLastAnswered(answered);
  // Closing the other box must leave the pointer alone; only closing the answered box itself
  // resets it, so that it does not outlive its box.
  Send(WND_MSGBOX, 0, reinterpret_cast<intptr_t>(Boxes()[0]));
  EXPECT_EQ(CMsgBoxMgr::GetLastAnswered(), answered);
  Send(WND_MSGBOX, 0, reinterpret_cast<intptr_t>(answered));
  EXPECT_EQ(CMsgBoxMgr::GetLastAnswered(), nullptr);
}

TEST_F(MsgBoxTest, ClearEmptiesTheQueueAndClosesTheBoxes) {
  CMsgBoxMgr::PopSimpleAlert("open", 0, 0, 0, 0);
  // Without a main window the second request cannot open, which gives Clear one open box and one
  // queued request to deal with. The window is set back before Clear is called.
  g_pMainWnd = nullptr;
  CMsgBoxMgr::PopSimpleAlert("queued", 0, 0, 0, 0);
  g_pMainWnd = m_pRoot;
  CMsgBoxMgr::Clear();
  EXPECT_EQ(CMsgBoxMgr::QueuedCount(), 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(CMsgBoxMgr::TrackedCount(), 0);
}

}  // namespace
