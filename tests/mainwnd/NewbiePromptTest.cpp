// The newbie guides' prompt window and the guide's message box.
#include <string>

#include "gui/CtrlButton.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "model/help/NewBieGuide.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/NewbiePrompt.h"
#include "support/app/MainWndFixture.h"

namespace {

// Each test starts with the three guides holding the same five steps and with a blank prompt
// manager. These objects are globals, so the fixture resets them both before and after a test, and
// nothing one test sets is seen by the next.
class NewbiePromptTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    g_NewbiePromptMsgMgr = CNewbiePromptMsgMgr();
    for (CNewBieGuide* guide : std::initializer_list<CNewBieGuide*>{&g_HouseGuide, &g_NewBieGuide, &g_GardenGuide}) {
      AddSteps(*guide);
    }
  }
  // The guide afresh with the steps 3, 5, 6, 20 and 26.
  static void AddSteps(CNewBieGuide& guide) {
    // The guide may still hold steps from an earlier call: the guide box test refills the house
    // guide after each case, whether or not that case emptied it.
    guide.Clear();
    for (WORD step : {3, 5, 6, 20, 26}) {
      // The step goes to the guide by pointer and is not deleted here, so it has to come from new
      // and cannot be a local.
      auto* seq = new CNewBieGuideSeq;
      seq->m_wStep = step;
      guide.AddStep(seq);
    }
  }
  void TearDown() override {
    for (CNewBieGuide* guide : std::initializer_list<CNewBieGuide*>{&g_HouseGuide, &g_NewBieGuide, &g_GardenGuide}) {
      guide->Clear();
    }
    g_NewbiePromptMsgMgr = CNewbiePromptMsgMgr();
    MainWndTest::TearDown();
  }
  // Looked up afresh on each call, since SetMsg opens a new window; null when no prompt is open.
  CNewbiePromptMsgWnd* Prompt() {
    return static_cast<CNewbiePromptMsgWnd*>(m_pRoot->FindAutoWnd(AUTO_NEWBIE_PROMPT_MSG));
  }
  void SetPrompt(BYTE kind, WORD step, const std::string& text = "go on") {
    // The length is passed apart from the text and leaves out the closing zero.
    g_NewbiePromptMsgMgr.SetMsg(kind, 2, step, text.c_str(), static_cast<int>(text.size()));
  }
};

TEST_F(NewbiePromptTest, SetMsgOpensThePromptAnewBesideTheLowerLeftCorner) {
  SetPrompt(CNewbiePromptMsgMgr::GUIDE_HOUSE, 5, "first");
  CNewbiePromptMsgWnd* first = Prompt();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->IsEnable()) << "it takes no input";
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_strText, "first");
  EXPECT_EQ(first->m_nScreenX, 80);
  // The bottom edge is tested, not the top, so the check holds for any window height: 100 above
  // the end of a 600 high screen is 500.
  EXPECT_EQ(first->m_nScreenY + first->m_nHeight, 600 - 100);
  // The window behind "first" is replaced here, so the checks below call Prompt() again.
  SetPrompt(CNewbiePromptMsgMgr::GUIDE_HOUSE, 6, "second");
  ASSERT_NE(Prompt(), nullptr);
  EXPECT_EQ(g_NewbiePromptMsgMgr.m_wStep, 6);
  EXPECT_EQ(Prompt()->m_pViewer->GetDoc()->m_nHeight > 0, true);
  // A null text with a length of 40 must leave the stored text empty; the length alone may not
  // cause a read.
  g_NewbiePromptMsgMgr.SetMsg(CNewbiePromptMsgMgr::GUIDE_BASIC, 1, 3, nullptr, 40);
  EXPECT_TRUE(g_NewbiePromptMsgMgr.m_strText.empty());
}

// The prompt stays while its guide is at its step and goes when the guide
// moves on or stops, or has no step of its own.
TEST_F(NewbiePromptTest, CheckMsgKeepsThePromptOnlyAtItsGuidesStep) {
  const struct {
    BYTE kind;
    WORD promptStep;
    CNewBieGuide* guide;
    int guideStep;
    bool stays;
  } cases[] = {
      {CNewbiePromptMsgMgr::GUIDE_HOUSE, 5, &g_HouseGuide, 5, true},
      {CNewbiePromptMsgMgr::GUIDE_HOUSE, 5, &g_HouseGuide, 6, false},
      {CNewbiePromptMsgMgr::GUIDE_HOUSE, 5, &g_NewBieGuide, 5, false},  // the other guide is at 5
      {CNewbiePromptMsgMgr::GUIDE_BASIC, 3, &g_NewBieGuide, 3, true},
      {CNewbiePromptMsgMgr::GUIDE_BASIC, 3, &g_NewBieGuide, 0, false},  // stopped
      {CNewbiePromptMsgMgr::GUIDE_BASIC, 4, &g_NewBieGuide, 4, false},  // a step the guide lacks
      {CNewbiePromptMsgMgr::GUIDE_NONE, 5, &g_HouseGuide, 5, false},
  };
  for (const auto& c : cases) {
    // Both guides are stopped first, so a step left by the case before cannot keep the prompt. The
    // third case needs this: the house guide must be at 0 while the other is at 5.
    g_HouseGuide.m_nCurStep = g_NewBieGuide.m_nCurStep = 0;
    // The step is written straight into the field because GotoStep would check the prompt by
    // itself, as the end of this test shows.
    c.guide->m_nCurStep = c.guideStep;
    SetPrompt(c.kind, c.promptStep);
    ASSERT_NE(Prompt(), nullptr);
    g_NewbiePromptMsgMgr.CheckMsg();
    // The kind is a BYTE and would print as a character without the cast.
    EXPECT_EQ(Prompt() != nullptr, c.stays) << int(c.kind) << " " << c.promptStep << " " << c.guideStep;
    EXPECT_EQ(g_NewbiePromptMsgMgr.m_wStep, c.stays ? c.promptStep : 0);
  }
  // A guide's move to another step checks the prompt by itself.
  g_HouseGuide.m_nCurStep = 5;
  SetPrompt(CNewbiePromptMsgMgr::GUIDE_HOUSE, 5);
  g_HouseGuide.GotoStep(6);
  EXPECT_EQ(Prompt(), nullptr);
  EXPECT_TRUE(g_NewbiePromptMsgMgr.m_strText.empty());
}

TEST_F(NewbiePromptTest, TheGuideBoxsOkLookFollowsTheGuidesProgress) {
  // The house guide at its last step, 26, gives look 693 and ends; the garden guide at 20 gives
  // look 4. The other cases give 692, even with both guides stopped.
  const struct {
    int houseStep, gardenStep, look;
    bool houseEnds;
  } cases[] = {{5, 0, 692, false}, {26, 0, 693, true}, {0, 20, 4, false}, {0, 3, 692, false}, {0, 0, 692, false}};
  for (const auto& c : cases) {
    g_HouseGuide.m_nCurStep = c.houseStep;
    g_GardenGuide.m_nCurStep = c.gardenStep;
    tagMsgBoxInfo info;
    info.strText = "the guide says";
    info.dwFlags = MSGBOX_GUIDE | MSGBOX_PORTRAIT | MSGBOX_CANCEL;
    info.wValue1 = 3;
    CMsgBoxMgr::PushMsg(info);
    auto* box = static_cast<CNewbieMsgBox*>(m_pRoot->GetSonCtrl(&CNewbieMsgBox::s_TagClass));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->m_pOkButton, nullptr);
    EXPECT_EQ(box->m_pOkButton->m_nSkinType, c.look) << c.houseStep << "/" << c.gardenStep;
    EXPECT_EQ(box->m_pOkButton->m_nY, 207);
    EXPECT_EQ(box->m_pCancelButton->m_nY, 207);
    EXPECT_EQ(box->GetClassFrame(), 231);
    EXPECT_TRUE(box->m_pViewer->IsShow());
    // A step count of 0 is how an ended guide shows: its steps are gone, which is expected in the
    // second case alone.
    EXPECT_EQ(g_HouseGuide.m_nStepCount == 0, c.houseEnds);
    // The box is found by its class, which could not tell two boxes apart, so this one goes before
    // the next case pushes its own.
    CMsgBoxMgr::Clear();
    // The case at step 26 empties the house guide, and the later cases need its steps again.
    AddSteps(g_HouseGuide);
  }
}

TEST_F(NewbiePromptTest, AGuideBoxWithAPictureKindHidesItsText) {
  tagMsgBoxInfo info;
  info.strText = "hidden";
  info.dwFlags = MSGBOX_GUIDE;
  info.wValue2 = CNewbieMsgBox::kPictureKindBanner;
  CMsgBoxMgr::PushMsg(info);
  auto* box = static_cast<CNewbieMsgBox*>(m_pRoot->GetSonCtrl(&CNewbieMsgBox::s_TagClass));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->m_pViewer->IsShow());
  EXPECT_FALSE(box->m_pViewer->IsEnable());
  // The picture kind changes the frame as well: 243 here, against 231 for the portrait box above.
  EXPECT_EQ(box->GetClassFrame(), 243);
  EXPECT_EQ(box->m_pOkButton->m_nSkinType, 4) << "without the guide flag the look stays";
  CMsgBoxMgr::Clear();
}

}  // namespace
