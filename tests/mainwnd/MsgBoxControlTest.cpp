// The message box controls answering: the skinned box to the asker, a guide
// or the server, after a time-out too, its text scrolling and its inputs; the
// root's question box by kind, its actions, keys, check box and the server
// record of reply type 1572.
#include <algorithm>

#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "controls/SymboledEdit.h"
#include "controls/CtrlMsgBoxQ.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "support/app/MainWndFixture.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "platform/win32/Clock.h"
#include "tools/server/GameScript.h"

namespace msgbox_control_test {

using gamescript::Message;
using test::EventLog;
using test::JoinEvents;

// Fixture for boxes opened through the message box manager. Whatever a box sends to the root ends
// up in the event log, and whatever it sends to the server waits as a payload in net, so a test
// proves where an answer went by reading both. Frames and time pass only when a test asks for
// them.
class MsgBoxControlTest : public mainwnd_test::MainWndTest {
 public:
  using GuiTest::Key;

 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    // The game code reaches the network and the game control through globals. They point at
    // members of this fixture, so TearDown has to reset them before the members are destroyed.
    g_pGameNet = &net;
    g_pGameControl = &control;
    EventLog().clear();
  }
  void TearDown() override {
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    // The record is global and outlives the test. Left filled, it would still be there for the
    // next one.
    g_ServerMsgBoxRecord = SServerMsgBoxRecord{};
    MainWndTest::TearDown();
  }
  // Opens a box for the request and returns it.
  CCtrlMsgBoxS* Open(const tagMsgBoxInfo& info) {
    CMsgBoxMgr::PushMsg(info);
    // Looks the box up by its exact class tag, so the result is null when the manager opened
    // another class, as it does for a guide request.
    return static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
  }
  // OK and Cancel get different codes, types and data, so the logged text alone tells which one
  // was answered: root:3100(1,2) for OK, root:3101(3,4) for Cancel. The flag bits used here are
  // 0x01 time-out, 0x02 input field, 0x20 Cancel button, 0x40 answer to the server and 0x80 guide
  // box.
  static tagMsgBoxInfo Request(uint32_t flags, const char* text = "t") {
    tagMsgBoxInfo info;
    info.strText = text;
    info.nOkCode = 3100;
    info.nOkType = 1;
    info.nOkData = 2;
    info.nCancelCode = 3101;
    info.nCancelType = 3;
    info.nCancelData = 4;
    info.dwFlags = flags;
    return info;
  }
  // The deferred frame messages due now (the root's frame delivers them).
  void NextFrame() { CSelfHelper::ExecuteFrameMsg(); }
  bool Open() const { return m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass) != nullptr; }
  // The root's events other than the box's own opening and closing.
  std::string Answers() {
    std::string out;
    for (const std::string& e : EventLog()) {
      // These are prefix matches, so every code beginning with 5 is dropped, not one single code.
      // An expected answer must not start with 5 or 878, or it would vanish from the result.
      if (e.rfind("root:878", 0) == 0 || e.rfind("root:5", 0) == 0) continue;
      out += (out.empty() ? "" : " ") + e;
    }
    return out;
  }

  platform::ScopedManualClock clock;
  CGameNet net{1, nullptr, 1124, 51};
  CGameControl control{static_cast<const CGameControl::SMsgHandler*>(nullptr), 0};
};

TEST_F(MsgBoxControlTest, AnswersGoToTheAskerOnceAndTheBoxClosesOnTheNextFrame) {
  struct Case {
    const char* how;
    uint32_t flags;
    // A plain function pointer, so the lambdas cannot capture and get the fixture as an argument.
    // They call Key through a base class reference, which needs Key to be public in the fixture.
    void (*answer)(MsgBoxControlTest&, CCtrlMsgBoxS*);
    const char* sent;
  };
  const Case cases[] = {
      {"OK clicked", 0x20, [](MsgBoxControlTest&, CCtrlMsgBoxS* b) { b->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(b->m_pOkButton)); },
       "root:3100(1,2)"},
      {"Cancel clicked", 0x20,
       [](MsgBoxControlTest&, CCtrlMsgBoxS* b) { b->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(b->m_pCancelButton)); },
       "root:3101(3,4)"},
      {"Enter", 0x20, [](MsgBoxControlTest& t, CCtrlMsgBoxS*) { t.Key(13); }, "root:3100(1,2)"},
      {"Esc with Cancel", 0x20, [](MsgBoxControlTest& t, CCtrlMsgBoxS*) { t.Key(27); }, "root:3101(3,4)"},
      {"Esc without Cancel", 0x00, [](MsgBoxControlTest& t, CCtrlMsgBoxS*) { t.Key(27); }, "root:3100(1,2)"},
      {"Enter in the input field", 0x22, [](MsgBoxControlTest& t, CCtrlMsgBoxS*) { t.Key(13); }, "root:3100(1,2)"},
      {"Esc in the input field", 0x22, [](MsgBoxControlTest& t, CCtrlMsgBoxS*) { t.Key(27); }, "root:3101(3,4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    CCtrlMsgBoxS* box = Open(Request(c.flags));
    ASSERT_NE(box, nullptr);
    // Opening the box logs events too; clearing here leaves only what the answers cause.
    EventLog().clear();
    c.answer(*this, box);
    c.answer(*this, box);  // a second answer before the box closes counts for nothing
    EXPECT_EQ(Answers(), c.sent);
    EXPECT_EQ(CMsgBoxMgr::GetLastAnswered(), box);
    // Answering only schedules the closing. The box must survive the rest of the frame because its
    // own handler is still running, and GetLastAnswered points at it until the next frame removes
    // it.
    EXPECT_TRUE(Open());
    NextFrame();
    EXPECT_FALSE(Open());
    EXPECT_EQ(CMsgBoxMgr::GetLastAnswered(), nullptr);
  }
}

// A box closes on the next frame even when it has no message to send.
TEST_F(MsgBoxControlTest, CodeZeroAndTheCloseButtonSendNothing) {
  tagMsgBoxInfo info = Request(0x20);
  info.nOkCode = 0;
  CCtrlMsgBoxS* box = Open(info);
  EventLog().clear();
  box->OnClickOkButton();
  NextFrame();
  EXPECT_FALSE(Open());
  box = Open(Request(0x20));
  EventLog().clear();
  box->OnClickCloseButton();
  NextFrame();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Answers(), "");
}

TEST_F(MsgBoxControlTest, ATimedBoxAnswersCancelWhenItsBarRunsOut) {
  tagMsgBoxInfo info = Request(0x21);
  info.dwTimeOut = 3000;
  CCtrlMsgBoxS* box = Open(info);
  // Absolute times work here because the box was opened with the clock at 0. One millisecond
  // before the limit, a draw must change nothing.
  clock.now = 2999;
  box->OnDraw();
  NextFrame();
  EXPECT_TRUE(Open());
  EventLog().clear();
  // Elapsed time equal to the time-out already counts as run out. The check sits in OnDraw, so the
  // time has no effect until the box is drawn.
  clock.now = 3000;
  box->OnDraw();
  box->OnDraw();  // once
  NextFrame();
  EXPECT_EQ(Answers(), "root:3101(3,4)");
  EXPECT_FALSE(Open());
}

TEST_F(MsgBoxControlTest, ServerBoxesAnswerTheServerWithTheInputAndTheExtraText) {
  struct Case {
    const char* typed;
    const char* extra;
    bool ok;
    std::string reply;
  };
  // The reply joins typed and extra text with the character 0x0C, but only when both are there:
  // "abc" and "tail" need it, while either one alone is sent bare. In the literal the escape ends
  // at the t of "tail"; an extra text starting with a hexadecimal digit would be swallowed by it.
  const Case cases[] = {
      {"abc", "tail", true, Message(2014, 3100, 0, 0, 0, "abc\x0ctail")},
      {"", "tail", true, Message(2014, 3100, 0, 0, 0, "tail")},
      {"abc", "", false, Message(2014, 3101, 0, 0, 0, "abc")},
  };
  for (const Case& c : cases) {
    CCtrlMsgBoxS* box = Open(Request(0x62));
    // The extra text is changed after the box has opened, which works because Request() refers to
    // the box's own copy and the text is read only when the answer is built.
    const_cast<tagMsgBoxInfo&>(box->Request()).strExtra = c.extra;
    Type(c.typed);
    if (c.ok) {
      box->OnClickOkButton();
    } else {
      box->OnClickCancelBt();
    }
    NextFrame();
    // Payloads pile up in net over the cases, so only the newest belongs to this one.
    EXPECT_EQ(PendingPayloads(net).back(), c.reply) << c.typed << "/" << c.extra;
  }
  // A timed server box that runs out answers the server with its Cancel code;
  // the server's codes never reach the root.
  tagMsgBoxInfo timed = Request(0x41);
  // The flags 0x41 include no Cancel button, yet running out still answers with the Cancel code
  // 3101.
  timed.dwTimeOut = 1000;
  CCtrlMsgBoxS* box = Open(timed);
  EventLog().clear();
  clock.now += 1000;
  box->OnDraw();
  NextFrame();  // the answer, a frame later
  NextFrame();  // the box closes
  EXPECT_FALSE(Open());
  EXPECT_EQ(PendingPayloads(net).back(), Message(2014, 3101));
  EXPECT_EQ(Answers(), "");
  // Code 4020 also tells the pig's play window.
  tagMsgBoxInfo pig = Request(0x40);
  pig.nOkCode = 4020;
  Open(pig)->OnClickOkButton();
  EXPECT_NE(JoinEvents().find("root:4388(1,0)"), std::string::npos);
}

// When both guides run, the restaurant guide takes the answer and the garden guide stays at step
// 1. An OK moves one guide by one step only.
TEST_F(MsgBoxControlTest, AGuideBoxAdvancesTheRestaurantGuideOrElseTheGardenGuide) {
  CNewBieGuide_Garden* garden = &g_GardenGuide;
  CNewBieGuide_Garden* restaurant = &g_RestaurantGuide;
  const struct {
    std::vector<CNewBieGuide_Garden*> running;
    CNewBieGuide_Garden* advanced;
  } cases[] = {{{garden}, garden}, {{restaurant}, restaurant}, {{garden, restaurant}, restaurant}};
  for (const auto& c : cases) {
    for (CNewBieGuide_Garden* guide : c.running) {
      for (WORD step : {1, 2}) {
        auto* seq = new CNewBieGuideSeq;
        seq->m_wStep = step;
        guide->AddStep(seq);
      }
      guide->GotoStep(1);
    }
    // Pushed directly instead of through Open, since a guide request creates a box with the
    // CNewbieMsgBox tag.
    CMsgBoxMgr::PushMsg(Request(0x80));
    auto* box = static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CNewbieMsgBox::s_TagClass));
    ASSERT_NE(box, nullptr);
    EventLog().clear();
    box->OnClickOkButton();
    for (CNewBieGuide_Garden* guide : c.running) EXPECT_EQ(guide->m_nCurStep, guide == c.advanced ? 2 : 1);
    EXPECT_EQ(Answers(), "root:3117(2,0)") << "only the next step's beginning";
    NextFrame();
    // Both guides are globals. Without clearing them, a guide from an earlier case would still run
    // and could take the next case's answer.
    for (CNewBieGuide_Garden* guide : c.running) guide->Clear();
  }
}

TEST_F(MsgBoxControlTest, InputsCheckBoxAndNumbersReadBack) {
  tagMsgBoxInfo info = Request(0x3E);  // input, check, limit, digits, cancel
  info.nMaxInput = 4;
  info.bChecked = 1;
  info.strCheckText = "again";
  CCtrlMsgBoxS* box = Open(info);
  ASSERT_NE(box->m_pEdit, nullptr);
  ASSERT_NE(box->m_pCheckBox, nullptr);
  EXPECT_EQ(m_pRoot->GetFocusControl(), box->m_pEdit);
  // The digits flag rejects the a, then the limit of 4 stops the input after 1234, so 5 and 6 are
  // lost.
  Type("12a3456");
  EXPECT_STREQ(box->GetInputString(), "1234");
  EXPECT_EQ(box->GetInputNumber(), 1234);
  EXPECT_TRUE(box->IsChecked());
  box->m_pCheckBox->OnClick(0);
  EXPECT_FALSE(box->IsChecked());
  // Without an input field or check box the getters still work and return null, 0 and false.
  CCtrlMsgBoxS* plain = Open(Request(0));
  EXPECT_EQ(plain->GetInputString(), nullptr);
  EXPECT_EQ(plain->GetInputNumber(), 0);
  EXPECT_FALSE(plain->IsChecked());
  EXPECT_EQ(plain->m_pCancelButton, nullptr);
}

// The offset grows by one per 128 ms and is updated in OnDraw, hence a draw after each move of the
// clock. 384 ms give 3; the 1280 ms of the pause add nothing; 256 ms after resuming give 5.
TEST_F(MsgBoxControlTest, ALongTextScrollsAfterFiveSecondsAndClicksPauseAndResumeIt) {
  CCtrlMsgBoxS* box = Open(Request(0, "long"));
  clock.now += 4999;
  box->OnDraw();
  EXPECT_EQ(box->ScrollOffset(), 0);
  clock.now += 1;
  box->OnDraw();  // starts scrolling
  clock.now += 128 * 3;
  box->OnDraw();
  EXPECT_EQ(box->ScrollOffset(), 3);
  box->OnLeftButtonUp(100, 50);  // inside the text: pauses
  clock.now += 1280;
  box->OnDraw();
  EXPECT_EQ(box->ScrollOffset(), 3);
  box->OnLeftButtonUp(100, 50);  // resumes from where it stood
  clock.now += 256;
  box->OnDraw();
  EXPECT_EQ(box->ScrollOffset(), 5);
  // Were the edge counted as inside, this click would pause the scrolling and the offset would
  // stay at 5 instead of reaching 6.
  box->OnLeftButtonUp(32, 50);  // on the text rectangle's edge: not inside
  clock.now += 128;
  box->OnDraw();
  EXPECT_EQ(box->ScrollOffset(), 6);
}

// ---- the root's question box ----------------------------------------------------------

// The boxes answer a code of their own: the root acts on the answers of its
// own box (1537) and would close the box under the test.
constexpr UINT kTestBoxCode = 1900;

// Builds the question box directly and stores it as the root's own message box. There is one such
// pointer, so CloseQ must run before the next OpenQ.
class MsgBoxQTest : public MsgBoxControlTest {
 protected:
  CCtrlMsgBoxQ* OpenQ(int kind, int replyType = 0, intptr_t data = 0) {
    auto* box = new CCtrlMsgBoxQ(kind, kTestBoxCode, replyType, data);
    m_pRoot->AddControl(box, -1);
    box->Create(m_pRoot, 0, 0);
    box->SetFocus();
    m_pRoot->m_pMsgBox = box;
    return box;
  }
  void CloseQ() {
    m_pRoot->RemoveControl(&m_pRoot->m_pMsgBox);
  }
};

TEST_F(MsgBoxQTest, KindsLayOutTheirControls) {
  struct Case {
    int kind, shown;
    bool cancel, input;
  };
  // Kinds 3 and 0 have no layout of their own and fall back to kind 1, a lone OK button.
  const Case cases[] = {{1, 1, false, false}, {2, 2, true, false}, {4, 4, false, true},
                        {8, 8, true, true},  {3, 1, false, false}, {0, 1, false, false}};
  for (const Case& c : cases) {
    CCtrlMsgBoxQ* box = OpenQ(c.kind);
    EXPECT_EQ(box->GetKind(), c.shown) << c.kind;
    EXPECT_EQ(box->m_pCancelButton != nullptr, c.cancel) << c.kind;
    EXPECT_EQ(box->m_pEdit != nullptr, c.input) << c.kind;
    ASSERT_NE(box->m_pOkButton, nullptr);
    EXPECT_EQ(box->m_pOkButton->m_nY, c.input ? 68 : 103);
    if (c.cancel) {
      // 100 pixels between the two buttons' centres.
      const int okCentre = box->m_pOkButton->m_nX + box->m_pOkButton->m_nWidth / 2;
      const int cancelCentre = box->m_pCancelButton->m_nX + box->m_pCancelButton->m_nWidth / 2;
      // Halving the integer widths can lose half a pixel, so the distance may be off by one.
      EXPECT_NEAR(cancelCentre - okCentre, 100, 1);
    }
    EXPECT_TRUE(g_dwOpenWindows & CCtrlMsgBoxQ::kOpenBit);
    EXPECT_EQ(box->m_bModal, 1);
    CloseQ();
    EXPECT_FALSE(g_dwOpenWindows & CCtrlMsgBoxQ::kOpenBit);
  }
  // The symbol reply swaps in an edit with symbols and makes the box non-modal. The focus belongs
  // to the edit inside it, not to the wrapper.
  CCtrlMsgBoxQ* symbol = OpenQ(4, CCtrlMsgBoxQ::REPLY_SYMBOL);
  EXPECT_EQ(symbol->m_bModal, 0);
  ASSERT_NE(symbol->m_pSymbolEdit, nullptr);
  EXPECT_EQ(m_pRoot->GetFocusControl(), symbol->m_pSymbolEdit->GetEdit());
  symbol->SetEditText("x");
  char text[8] = "";
  symbol->GetEditText(text, sizeof text);
  EXPECT_STREQ(text, "x");
  CloseQ();
}

// Without an action, OK sends the box's code with its reply type and data, and Cancel sends it
// with zeros. Once an action is set, the action's message goes first and the code follows with
// zeros, for OK as well. The box stays open throughout, so one box can answer repeatedly.
TEST_F(MsgBoxQTest, AnswersCarryTheReplyOrTheActionsThenTheCode) {
  CCtrlMsgBoxQ* box = OpenQ(2, 1541, 9);
  EventLog().clear();
  Key(13);
  Key(27);
  box->SetOkAction(3100, 5, 6);
  box->SetCancelAction(3101, 7, 8);
  box->OnClickOKButton();
  box->OnClickCancelButton();
  Key('a');  // consumed, nothing happens
  EXPECT_EQ(JoinEvents(), "root:1900(1541,9) root:1900(0,0) root:3100(5,6) root:1900(0,0) root:3101(7,8) root:1900(0,0)");
  CloseQ();

  // Enter clicks the default control; Esc of a box without Cancel answers OK.
  box = OpenQ(1, 1541, 9);
  // With another button as the default, Enter no longer reaches OK, so nothing is logged.
  auto* other = new CCtrlButtonS;
  box->AddControl(other, -1);
  other->Create(box, 0, 0, 4, 1);
  box->SetDefaultControl(other);
  EventLog().clear();
  Key(13);
  EXPECT_EQ(JoinEvents(), "");
  Key(27);
  EXPECT_EQ(JoinEvents(), "root:1900(1541,9)");
  CloseQ();
}

TEST_F(MsgBoxQTest, TheServerRecordAnswersReplyType1572AndTimesOut) {
  // The record has to be filled before the box opens, because the time-out is taken from it then:
  // 3 becomes 3000 ms.
  g_ServerMsgBoxRecord = {41, 42, 2, 3, "own"};
  CCtrlMsgBoxQ* box = OpenQ(8, CCtrlMsgBoxQ::REPLY_SERVER, 5);
  EXPECT_EQ(box->m_dwTimeOut, 3000u);
  box->OnClickOKButton();
  EventLog().clear();
  clock.now += 3000;
  box->Draw();
  box->Draw();  // the time-out is cleared: once
  EXPECT_EQ(JoinEvents(), "");
  NextFrame();  // the answer comes a frame later, out of the drawing
  EXPECT_EQ(JoinEvents(), "root:1900(0,0)");
  // The text kind is read when answering, so changing it on an open box makes the next reply carry
  // the typed text instead of the record's own.
  g_ServerMsgBoxRecord.byTextKind = 1;
  box->SetEditText("typed");
  box->OnClickOKButton();
  // The whole list is compared: OK, the time-out with the Cancel code 42, then OK with the typed
  // text, and no other payload.
  const std::vector<std::string> expected = {Message(2014, 41, 0, 0, 0, "own"), Message(2014, 42, 0, 0, 0, "own"),
                                             Message(2014, 41, 0, 0, 0, "typed")};
  EXPECT_EQ(PendingPayloads(net), expected);
  CloseQ();
}

TEST_F(MsgBoxQTest, TextLinesCheckCaptionAndTheLastText) {
  CCtrlMsgBoxQ* box = OpenQ(2);
  box->ShowText(("first <word> line\n" + std::string(70, 'x') + "\nend").c_str());
  // Three lines of 12 pixels each. The width follows the longest line, 70 characters at 6 pixels,
  // which is 420.
  EXPECT_EQ(box->m_nTextHeight, 12 * 3);
  EXPECT_EQ(box->m_nTextWidth, 12 * 70 / 2);
  // The last text is cut to 63 characters: 18 for the first line with its line break, then 45 of
  // the x's.
  EXPECT_EQ(std::string(g_szLastMsgBoxText), std::string("first <word> line\n" + std::string(70, 'x')).substr(0, 63));
  box->SetCheck("remember");
  EXPECT_TRUE(box->m_pCheckBox->IsShow());
  EXPECT_EQ(box->m_pCheckBox->m_nY, box->m_pOkButton->m_nY - box->m_pCheckBox->m_nHeight - 5);
  EXPECT_FALSE(box->IsChecked());
  box->m_pCheckBox->OnClick(0);
  EXPECT_TRUE(box->IsChecked());
  // A null caption hides the check box but keeps the control, so its pointer stays valid.
  box->SetCheck(nullptr);
  EXPECT_FALSE(box->m_pCheckBox->IsShow());
  CloseQ();
  // Closing the box also empties the remembered text.
  EXPECT_STREQ(g_szLastMsgBoxText, "");
}

}  // namespace msgbox_control_test
