// The choice edit and its drop-down list: opening through the parent and the
// main window, 20 and 21 choices, the arrows and the scroll bar, hovering,
// choosing, closing on a second request or when the focus leaves, and frames
// driven through the program's input road.
#include <gtest/gtest.h>

#include <string>

#include "engine/game/GameData.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/DrivenFrameFixture.h"
#include "gui/FrameMsg.h"
#include "support/app/GuiHarness.h"

// Named, not anonymous: the test folder builds in unity batches.
namespace choice_edit_test {

using test::EventLog;

// A window that fills the choice list when one of its edits asks (826) and
// has the main window open it.
class ChoiceParent : public test::Probe {
 public:
  using test::Probe::Probe;
  bool Msg(UINT code, intptr_t param, intptr_t data) override {
    if (code != WND_CHOICE_FILL) return test::Probe::Msg(code, param, data);
    EventLog().push_back(m_strName + ":826");
    for (int i = 0; i < m_nChoices; i++) {
      std::string text = i == m_nLong ? std::string(30, 'B') : "A" + std::to_string(i);
      CEditPoper::PushChoice(text.c_str(), 0xFF000000u | static_cast<DWORD>(0x203040 * (i + 1)));
    }
    g_pMainWnd->Msg(WND_CHOICE_LIST, 1, data);
    return true;
  }
  int m_nChoices = 3;
  int m_nLong = -1;  // the index of a 30-byte choice
};

// The list's notices and the 826 request, without focus and mouse events.
std::string Notices() {
  std::string out;
  for (const std::string& e : EventLog()) {
    if (e.find(":52") == std::string::npos && e.find(":826") == std::string::npos) continue;
    out += (out.empty() ? "" : " ") + e.substr(0, e.find_first_of(",)")) + (e.find('(') != std::string::npos ? ")" : "");
  }
  return out;
}

class ChoiceEditTest : public test::WindowedGuiTest {
 protected:
  void SetUp() override {
    test::WindowedGuiTest::SetUp();
    FrameMsgQueue().clear();
    window->RemoveAll();
    parent = new ChoiceParent("p");
    window->AddControl(parent, -1);
    parent->Create(window, 0, 0, 400, 300, CS_NOBACK, 0, nullptr);
    edit = AddEdit(10, 10);
  }
  void TearDown() override {
    test::WindowedGuiTest::TearDown();
    FrameMsgQueue().clear();  // the edits going away queue a close
    CEditPoper::ClearChoice();
  }
  // A choice edit at parent-local (x, y), 100 x 14, on screen at (100 + x, 100 + y).
  CChoiceEdit* AddEdit(int x, int y) {
    auto* e = new CChoiceEdit;
    parent->AddControl(e, -1);
    EXPECT_TRUE(e->Create(parent, 1, -1, 0xFFFFFFFF, CS_NOBACK, x, y, 100, 14));
    return e;
  }
  CEditPoper* List() const { return static_cast<CMainWnd*>(m_pRoot)->m_pEditPoper; }
  bool Open() const { return List() && List()->GetOwner() && List()->IsShow(); }
  // Opens the list with n choices by focusing the edit.
  void OpenWith(int n, CChoiceEdit* e = nullptr) {
    parent->m_nChoices = n;
    (e ? e : edit)->SetFocus();
    EventLog().clear();
  }

  ChoiceParent* parent = nullptr;
  CChoiceEdit* edit = nullptr;
};

TEST_F(ChoiceEditTest, FocusAsksTheParentAndTheListOpensUnderTheEdit) {
  EXPECT_FALSE(edit->IsFocused());  // made without taking the focus
  edit->SetFocus();
  EXPECT_NE(Notices().find("p:826"), std::string::npos);
  ASSERT_TRUE(Open());
  CEditPoper* list = List();
  EXPECT_EQ(list->GetOwner(), edit);
  EXPECT_EQ(list->m_nScreenX, 110);
  EXPECT_EQ(list->m_nScreenY, 124);
  EXPECT_EQ(list->m_nWidth, 100);
  EXPECT_EQ(list->m_nHeight, 3 * 14);
  EXPECT_EQ(m_pRoot->GetFocusControl(), list);
  EXPECT_TRUE(list->m_bFixed);
}

TEST_F(ChoiceEditTest, TwentyChoicesShowWithoutArrowsAndTwentyOneWithArrowsAndABar) {
  const struct {
    int choices, shown, width;
    bool arrows;
    int range;
  } cases[] = {{20, 20, 100, false, 0}, {21, 20, 140, true, 1}, {0, 0, 100, false, 0}};
  for (const auto& c : cases) {
    CChoiceEdit* e = AddEdit(10, 40);
    OpenWith(c.choices, e);
    CEditPoper* list = List();
    ASSERT_EQ(list->GetOwner(), e) << c.choices;
    EXPECT_EQ(list->m_nShownRows, c.shown);
    EXPECT_EQ(list->m_nWidth, c.width);  // widened by the arrows
    EXPECT_EQ(list->m_nHeight, c.shown * 14);
    for (CControl* part : {static_cast<CControl*>(list->m_pUpButton), static_cast<CControl*>(list->m_pDownButton),
                           static_cast<CControl*>(list->m_pScroll)}) {
      EXPECT_EQ(part->IsShow(), c.arrows) << c.choices;
      EXPECT_EQ(part->IsEnable(), c.arrows) << c.choices;
    }
    if (c.arrows) {
      EXPECT_EQ(list->m_pUpButton->m_nX, 100);
      EXPECT_EQ(list->m_pDownButton->m_nY, 280 - 20);
      EXPECT_EQ(list->m_pScroll->m_nY, 20);
      EXPECT_EQ(list->m_pScroll->m_nHeight, 240);
      EXPECT_EQ(list->m_pScroll->m_nRange, c.range);
    }
    parent->RemoveControl(&e);
  }
}

TEST_F(ChoiceEditTest, ALongChoiceWidensTheListToHalfTheFontSizeAByte) {
  parent->m_nLong = 1;
  OpenWith(3);
  EXPECT_EQ(List()->m_nWidth, 30 * 6);
}

TEST_F(ChoiceEditTest, ArrowsStopAtTheEndsAndTheBarFollows) {
  OpenWith(23);
  CEditPoper* list = List();
  const int ax = list->m_nScreenX + 100 + 5;
  const int downY = list->m_nScreenY + 280 - 10, upY = list->m_nScreenY + 5;
  const int tops[] = {1, 2, 3, 3};
  for (int top : tops) {
    Click(ax, downY);
    EXPECT_EQ(list->m_nTop, top);
    EXPECT_EQ(list->m_pScroll->GetPos(), top);
  }
  for (int top : {2, 1, 0, 0}) {
    Click(ax, upY);
    EXPECT_EQ(list->m_nTop, top);
  }
  list->Msg(CN_SCROLL, 2, reinterpret_cast<intptr_t>(list->m_pScroll));
  EXPECT_EQ(list->m_nTop, 2);
  EXPECT_EQ(list->GetChoice(5, 14 * 3 + 2), 5);
  EXPECT_EQ(list->GetChoice(99, 3), 2);
  EXPECT_EQ(list->GetChoice(100, 3), -1);  // over the bar's width
  EXPECT_EQ(list->GetChoice(0, 3), -1);
  EXPECT_EQ(list->GetChoice(5, 14 * 20), -1);
}

TEST_F(ChoiceEditTest, HoverLeaveAndChoiceReachTheEditsParent) {
  CEditPoper::ChoiceAlign = CEditPoper::ALIGN_RIGHT;
  OpenWith(5);
  CEditPoper* list = List();
  const int x = list->m_nScreenX + 20, y = list->m_nScreenY;
  Feed(260, x, y + 14 * 2 + 3);
  Feed(260, x, y + 14 * 2 + 8);  // the same row again: no notice
  Feed(260, x, y + 14 * 3 + 3);
  Feed(260, 300, 300);  // onto the parent
  Click(x, y + 14 * 4 + 3);
  EXPECT_EQ(Notices(), "p:524(2) p:524(3) p:525(0) p:523(4)");
  EXPECT_STREQ(edit->GetText(), "A4");
  EXPECT_FALSE(Open());
  EXPECT_EQ(CEditPoper::ChoiceAlign, CEditPoper::ALIGN_LEFT);
  EXPECT_TRUE(CEditPoper::Choices().empty());
}

TEST_F(ChoiceEditTest, SecondRequestForTheSameEditOrNoneCloses) {
  OpenWith(3);
  m_pRoot->Msg(WND_CHOICE_LIST, 1, reinterpret_cast<intptr_t>(edit));
  EXPECT_FALSE(Open());
  EXPECT_FALSE(List()->IsEnable());
  OpenWith(3);
  ASSERT_TRUE(Open());
  m_pRoot->Msg(WND_CHOICE_LIST, 0, 0);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(CEditPoper::Choices().empty());
}

TEST_F(ChoiceEditTest, TheListClosesWhenTheFocusLeavesIt) {
  OpenWith(3);
  m_pRoot->Draw();
  EXPECT_TRUE(Open());
  parent->SetFocus();
  m_pRoot->Draw();
  EXPECT_FALSE(Open());
}

TEST_F(ChoiceEditTest, WithoutTheTypingFlagOnlyChoosingChangesTheValue) {
  edit->m_bTyping = 0;
  OpenWith(2);
  EXPECT_TRUE(Open());  // the list still opens
  edit->SetFocus();
  Type("xy");
  Key(8);
  EXPECT_STREQ(edit->GetText(), "");
  edit->m_bTyping = 1;
  Type("xy");
  EXPECT_STREQ(edit->GetText(), "xy");
}

TEST_F(ChoiceEditTest, AnEditGoingAwayClosesTheListAtOnceAndQueuesTheClose) {
  OpenWith(3);
  CEditPoper::ChoiceAlign = CEditPoper::ALIGN_CENTER;
  parent->RemoveControl(&edit);
  EXPECT_FALSE(Open());
  EXPECT_EQ(CEditPoper::ChoiceAlign, CEditPoper::ALIGN_LEFT);
  ASSERT_EQ(FrameMsgQueue().size(), 1u);
  EXPECT_EQ(FrameMsgQueue()[0].nCode, static_cast<UINT>(WND_CHOICE_LIST));
  EXPECT_EQ(FrameMsgQueue()[0].nData, 0);
  EXPECT_EQ(FrameMsgQueue()[0].nFrames, 1);
}

TEST_F(ChoiceEditTest, PushedNullChoicesAreIgnoredAndClassesAreRegistered) {
  CEditPoper::ClearChoice();
  EXPECT_EQ(CEditPoper::PushChoice("a", 0), 1);
  EXPECT_EQ(CEditPoper::PushChoice(nullptr, 0), 1);
  for (const char* name : {"CChoiceEdit", "CEditPoper"}) {
    CCtrlBaseTag* made = CTagClass::FindType(name)->m_pfnCreateObject();
    EXPECT_NE(made, nullptr) << name;
    delete made;
  }
}

// ---- driven frames ----------------------------------------------------------

class ChoiceFrameTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    packwriter::PackWriter pack;
    for (int i = 0; i < 3; i++) {
      pack.Add(GetSkinTexId(86, i), gui_test::Framed(10, 10, 0xFFFF, 0xF4A4));
      pack.Add(GetSkinTexId(87, i), gui_test::Framed(10, 10, 0xFFFF, 0xF44A));
    }
    StartDriven(pack, 96, 320);
    g_pGameData->m_dwColorTable[50] = 0xFF203060;
    g_pGameData->m_Config.m_dwCurColor[0] = 0xFF00FF00;
    g_pGameData->m_Config.m_dwCurColor[2] = 0xFFFFFF00;
    EventLog().clear();
    window = new ChoiceParent("p");
    g_pMainWnd->AddControl(window, 0);
    window->Create(g_pMainWnd, 0, 0, 96, 320, CS_FILLBACK, 0xFF303030, nullptr);
    edit = new CChoiceEdit;
    window->AddControl(edit, -1);
    edit->Create(window, 1, -1, 0xFFFFFFFF, CS_NOBACK, 4, 4, 60, 14);
  }
  void TearDown() override {
    gui_test::DrivenFrameTest::TearDown();
    FrameMsgQueue().clear();  // the edit going away queues a close
    CEditPoper::ClearChoice();
  }
  CEditPoper* List() const { return g_pMainWnd->m_pEditPoper; }
  ChoiceParent* window = nullptr;
  CChoiceEdit* edit = nullptr;
};

TEST_F(ChoiceFrameTest, TwentyOneChoicesScrolledByTheArrowWithTheHoveredRow) {
  window->m_nChoices = 21;
  Click(10, 8);  // the edit takes the focus and the list opens under it
  RunUntilFrame();
  ASSERT_TRUE(List() && List()->GetOwner() == edit);
  Click(64 + 5, 18 + 280 - 5);  // the down arrow
  MouseTo(20, 18 + 14 * 2 + 5);
  RunUntilFrame();
  EXPECT_EQ(List()->m_nTop, 1);
  EXPECT_EQ(List()->m_nHoverRow, 3);
  EXPECT_EQ(Notices(), "p:826 p:524(3)");
  ExpectGuiGolden("choice_list");
}

TEST_F(ChoiceFrameTest, TwentyChoicesChosenByClickAndAListLeftByTheFocus) {
  window->m_nChoices = 20;
  Click(10, 8);
  Click(20, 18 + 14 * 19 + 5);  // the last row
  RunUntilFrame();
  EXPECT_STREQ(edit->GetText(), "A19");
  EXPECT_FALSE(List()->IsShow());
  Click(10, 8);
  RunUntilFrame();
  ASSERT_TRUE(List()->IsShow());
  Click(80, 4);  // the window takes the focus: the list closes as it draws
  RunUntilFrame();
  RunUntilFrame();
  EXPECT_FALSE(List()->IsShow());
  EXPECT_EQ(Notices(), "p:826 p:524(19) p:523(19) p:826");
}

}  // namespace choice_edit_test
