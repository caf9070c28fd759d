// The message boxes in frames driven through the program's input road on the
// headless renderer: the skinned box's controls in every combination and the
// question box's kinds as golden frames, answers by click, Enter, Esc and
// time-out to the asking window, and a server's box answered to the scripted
// game server.
#include <gtest/gtest.h>

#include <time.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/DrivenFrameFixture.h"
#include "model/help/NewBieGuide.h"
#include "controls/CtrlMsgBoxQ.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "controls/MsgBoxLayout.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameNet.h"
#include "support/app/GuiHarness.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace msgbox_frame_test {

using gamescript::Message;

constexpr UINT kAskCode = 3100, kAskCancel = 3101;  // codes every open window is offered

// The window that asked: notes the answers it is offered.
class AskerWnd : public CControlContainer {
 public:
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (code == kAskCode || code == kAskCancel) {
      answers.push_back(std::to_string(code) + "(" + std::to_string(type) + "," + std::to_string(data) + ")");
      return true;
    }
    return CControlContainer::Msg(code, type, data);
  }
  std::vector<std::string> answers;
};

class MsgBoxFrameTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    packwriter::PackWriter pack;
    gui_test::AddMsgBoxPictures(pack);
    StartDriven(pack, 600, 300);
    g_pCharacter = &player;
    CMsgBoxMgr::Clear();
    CSelfHelper::FrameMsgs().clear();
    asker = new AskerWnd;
    g_pMainWnd->AddControl(asker, -1);
    asker->Create(g_pMainWnd, 0, 0, 1, 1, CS_NOBACK, 0xFFFFFFFF, nullptr);
  }
  void TearDown() override {
    CMsgBoxMgr::Clear();
    g_ServerMsgBoxRecord = SServerMsgBoxRecord{};
    gui_test::DrivenFrameTest::TearDown();
    test::Free(g_pGameNet);
    g_pCharacter = nullptr;
  }
  static tagMsgBoxInfo Request(uint32_t flags, const char* text) {
    tagMsgBoxInfo info;
    info.strText = text;
    info.nOkCode = kAskCode;
    info.nOkType = 1;
    info.nCancelCode = kAskCancel;
    info.nCancelType = 2;
    info.dwFlags = flags;
    return info;
  }
  CCtrlMsgBoxS* Newest() {
    return static_cast<CCtrlMsgBoxS*>(g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
  }
  int BoxCount() { return CMsgBoxMgr::TrackedCount(); }
  bool BoxWithText(const std::string& text) {
    for (CControl* c = g_pMainWnd->FirstChild(); c; c = c->m_pNext) {
      if (c->IsKindOf(&CCtrlMsgBoxS::s_TagClass) && static_cast<CCtrlMsgBoxS*>(c)->Request().strText == text) {
        return true;
      }
    }
    return false;
  }
  std::string Answers() {
    std::string out;
    for (const std::string& a : asker->answers) out += (out.empty() ? "" : " ") + a;
    asker->answers.clear();
    return out;
  }
  CCtrlMsgBoxQ* OpenQ(int kind, int replyType) {
    auto* box = new CCtrlMsgBoxQ(kind, kAskCode, replyType, 7);
    g_pMainWnd->AddControl(box, -1);
    box->Create(g_pMainWnd, 0, 0);
    box->SetFocus();
    return box;
  }

  CCharacter player;
  AskerWnd* asker = nullptr;
};

TEST_F(MsgBoxFrameTest, SkinnedBoxesLayOutTheirControls) {
  // The fixture's fonts draw "A", "B" and "中" only.
  tagMsgBoxInfo timed = Request(0x25, "B中B BB AAAB");
  timed.dwTimeOut = 4000;
  timed.strCheckText = "BA";
  tagMsgBoxInfo confirm = Request(0x24, "BA BB");
  confirm.strCheckText = "AB";
  confirm.bChecked = 1;
  const tagMsgBoxInfo requests[] = {
      Request(0x00, "AB AAB 中 ABBA"),
      confirm,
      Request(0x22, "AAA"),
      timed,
  };
  const int places[4][2] = {{0, 0}, {300, 0}, {0, 150}, {300, 150}};
  for (int i = 0; i < 4; i++) {
    CMsgBoxMgr::PushMsg(requests[i]);
    Newest()->MoveScreen(places[i][0], places[i][1]);
    if (Newest()->m_pEdit) Newest()->m_pEdit->SetText("AB");
  }
  ASSERT_EQ(BoxCount(), 4);
  Settle();
  SetTime(2000);
  Settle();
  ExpectGuiGolden("msgbox_skinned", "tests/mainwnd/golden/");
}

TEST_F(MsgBoxFrameTest, QuestionBoxKindsLayOutTheirControlsAndHighlights) {
  g_ServerMsgBoxRecord.bySeconds = 4;
  CCtrlMsgBoxQ* boxes[] = {OpenQ(1, 0), OpenQ(2, 0), OpenQ(4, 0), OpenQ(8, CCtrlMsgBoxQ::REPLY_SERVER)};
  // The fixture's fonts draw "A", "B" and "中" only; the brackets mark the highlights.
  const char* texts[] = {"AA <BB> AA", "A <B中> A\nBBB", "AB", "<AB> B"};
  const int places[4][2] = {{0, 0}, {300, 0}, {0, 150}, {300, 150}};
  for (int i = 0; i < 4; i++) {
    boxes[i]->ShowText(texts[i]);
    boxes[i]->MoveScreen(places[i][0], places[i][1]);
  }
  boxes[1]->SetCheck("AB");
  boxes[2]->SetEditText("BA");
  boxes[3]->SetEditText("AA");
  Settle();
  SetTime(2000);
  Settle();
  ExpectGuiGolden("msgbox_question", "tests/mainwnd/golden/");
  for (CCtrlMsgBoxQ* box : boxes) {
    CControl* c = box;
    g_pMainWnd->RemoveControl(&c);
  }
}

TEST_F(MsgBoxFrameTest, SkinnedBoxesAnswerByClickEnterEscAndTimeOut) {
  CMsgBoxMgr::PushMsg(Request(0x20, "click"));
  Settle();
  ClickOn(Newest()->m_pCancelButton);
  Settle();
  EXPECT_EQ(Answers(), "3101(2,0)");
  EXPECT_EQ(BoxCount(), 0);

  CMsgBoxMgr::PushMsg(Request(0x22, "enter"));
  Settle();
  Type("42");
  Key(VK_RETURN);
  Settle();
  EXPECT_EQ(Answers(), "3100(1,0)");
  EXPECT_EQ(BoxCount(), 0);

  CMsgBoxMgr::PushMsg(Request(0x00, "escape"));
  Settle();
  Key(VK_ESCAPE);
  Settle();
  EXPECT_EQ(Answers(), "3100(1,0)");  // no Cancel button: Esc answers OK

  tagMsgBoxInfo timed = Request(0x21, "time");
  timed.dwTimeOut = 1000;
  CMsgBoxMgr::PushMsg(timed);
  Settle();
  SetTime(clock.now + 1000);
  Settle();
  EXPECT_EQ(Answers(), "3101(2,0)");
  EXPECT_EQ(BoxCount(), 0);

  // A guide's box advances the running garden guide instead of answering.
  for (WORD step : {1, 2}) {
    auto* seq = new CNewBieGuideSeq;
    seq->m_wStep = step;
    g_GardenGuide.AddStep(seq);
  }
  g_GardenGuide.GotoStep(1);
  CMsgBoxMgr::PushMsg(Request(0x80, "guide"));
  Settle();
  Key(VK_RETURN);
  Settle();
  EXPECT_EQ(g_GardenGuide.m_nCurStep, 2);
  EXPECT_EQ(Answers(), "");
  EXPECT_EQ(BoxCount(), 0);
  g_GardenGuide.Clear();
}

TEST_F(MsgBoxFrameTest, QuestionBoxAnswersByClickEnterEscAndTimeOut) {
  CCtrlMsgBoxQ* box = OpenQ(8, 0);
  Settle();
  Type("9");
  Key(VK_RETURN);
  RunUntilFrame();
  ClickOn(box->m_pCancelButton);
  RunUntilFrame();
  Key(VK_ESCAPE);
  RunUntilFrame();
  ClickOn(box->m_pOkButton);
  RunUntilFrame();
  EXPECT_EQ(Answers(), "3100(0,7) 3100(0,0) 3100(0,0) 3100(0,7)");
  CControl* c = box;
  g_pMainWnd->RemoveControl(&c);

  g_ServerMsgBoxRecord.bySeconds = 1;
  box = OpenQ(1, CCtrlMsgBoxQ::REPLY_SERVER);
  Settle();
  SetTime(clock.now + 1000);
  Settle();
  EXPECT_EQ(Answers(), "3100(0,0)");
  c = box;
  g_pMainWnd->RemoveControl(&c);
}

// A box made while the frame hands out its input (by a key of that round)
// answers keys only from the next round on: the carriage return that the
// same Enter typed was read before the box could be seen.
TEST_F(MsgBoxFrameTest, KeysAnswerOnlyOnceTheBoxCanHaveBeenSeen) {
  BeginInputRound();
  CCtrlMsgBoxQ* box = OpenQ(1, 0);
  EXPECT_TRUE(box->OnKeyDown(0, msgbox::kEnter));
  EndInputRound();
  EXPECT_EQ(Answers(), "");
  BeginInputRound();
  box->OnKeyDown(0, msgbox::kEnter);
  EndInputRound();
  EXPECT_EQ(Answers(), "3100(0,7)");
  CControl* c = box;
  g_pMainWnd->RemoveControl(&c);

  // A box made outside a round (by a server's message) takes the next key.
  box = OpenQ(1, 0);
  Key(VK_RETURN);
  RunUntilFrame();
  EXPECT_EQ(Answers(), "3100(0,7)");
  c = box;
  g_pMainWnd->RemoveControl(&c);
}

// The scripted game server sends a box with an input field and takes the answer.
TEST_F(MsgBoxFrameTest, AServersBoxAnswersTheScriptedServer) {
  const int32_t recog = 20100;
  CScriptServer server({SServerStep::Send(Message(2810, recog, 20101, 0, 0x0003, "Your name?\x0c" "from-box")),
                        SServerStep::Expect(Message(2014, recog, 0, 0, 0, "Ann\x0c" "from-box")),
                        SServerStep::Send(Message(2810, recog, 20101, 0, 0x0100, "Quick!")),
                        SServerStep::Expect(Message(2014, 20101))});
  ASSERT_TRUE(server.Start());
  g_pGameNet = new CGameNet(1, g_App.hWnd, 1124, 51);
  g_pGameNet->SetServer(0, "127.0.0.1", server.Port());
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(FramesUntil([&] { return BoxCount() == 1; }));
  Settle();
  EXPECT_EQ(Newest()->Request().strText, "Your name?");
  Type("Ann");
  ClickOn(Newest()->m_pOkButton);
  ASSERT_TRUE(FramesUntil([&] { return BoxCount() == 0; }));
  // The second box runs out after a second and answers with its Cancel code.
  ASSERT_TRUE(FramesUntil([&] { return BoxCount() == 1; }));
  // The server closes when its script ends, which may close every box and
  // open the connection's own alert: the test waits for this box alone.
  EXPECT_EQ(Newest()->Request().strText, "Quick!");
  SetTime(clock.now + 1000);
  ASSERT_TRUE(FramesUntil([&] { return !BoxWithText("Quick!"); }));
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_EQ(Answers(), "");  // the server's codes never reach the windows
}

}  // namespace msgbox_frame_test
