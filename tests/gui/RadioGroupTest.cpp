// The radio group: button skins and layout, selection by click and by
// SetState, the order of its children, and a frame driven through the
// program's input road.
#include <gtest/gtest.h>

#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/DrivenFrameFixture.h"
#include "support/app/GuiHarness.h"

// Named, not anonymous: the test folder builds in unity batches.
namespace radio_group_test {

using test::EventLog;

// The notifications that reached the window, without its focus and mouse events.
std::string Notices() {
  std::string out;
  for (const std::string& e : EventLog()) {
    // The colon ties the match to the start of the event code, so a 5 inside a parameter does not
    // let an event through.
    if (e.find(":5") != std::string::npos) out += (out.empty() ? "" : " ") + e;
  }
  return out;
}

class RadioGroupTest : public test::WindowedGuiTest {
 protected:
  CCtrlRadioGroup* AddGroup(int count, int selected, int spacing, BYTE sameType, BYTE fit = 0) {
    auto* group = new CCtrlRadioGroup;
    window->AddControl(group, -1);
    // The flag has to be set before Create, which lays the buttons out and sets the group's size.
    group->m_bFitToButton = fit;
    EXPECT_TRUE(group->Create(window, 10, 20, 100, count, selected, spacing, sameType));
    EventLog().clear();
    return group;
  }
  // State, enabled flag and skin of every button: "1d100 0e101 ...".
  static std::string Buttons(const CCtrlRadioGroup* group) {
    std::string out;
    for (CCtrlButtonS* b : group->m_Buttons) {
      out += (out.empty() ? "" : " ") + std::to_string(b->GetState()) + (b->m_bEnabled ? "e" : "d") +
             std::to_string(b->m_nSkinType);
    }
    return out;
  }
  // Lists the buttons in child order, which changes with the selection, while m_Buttons keeps the
  // index order. Comparing the two shows which button was moved to the front.
  static std::vector<CControl*> Children(const CCtrlRadioGroup* group) {
    std::vector<CControl*> out;
    for (CControl* c = group->FirstChild(); c; c = c->m_pNext) out.push_back(c);
    return out;
  }
};

TEST_F(RadioGroupTest, SkinsAndLayoutFollowTheTypeFlagTheSpacingAndTheFit) {
  // Only the second button's skin gets a picture of its own size; the others measure 40 x 20. With
  // the fit flag the buttons touch: 0, 40, 40 + 30 = 70, and 110 in total. Without it the spacing
  // alone is the step, so 3 x 24 = 72. A negative spacing stacks the buttons downwards.
  test::FakeImages()[test::ImageKey(3, GetSkinTexId(101, 0))] = {30, 16};
  const struct {
    int spacing;
    BYTE sameType, fit;
    const char* buttons;
    const char* places;  // x,y of each button, then the group's size
  } cases[] = {
      {24, 0, 0, "0e100 1e101 0e102", "0,0 24,0 48,0 72x20"},
      {24, 1, 0, "0e100 1e100 0e100", "0,0 24,0 48,0 72x20"},
      {-30, 0, 0, "0e100 1e101 0e102", "0,0 0,30 0,60 40x90"},
      {0, 0, 1, "0e100 1e101 0e102", "0,0 40,0 70,0 110x20"},
      {-1, 0, 1, "0e100 1e101 0e102", "0,0 0,20 0,36 40x56"},
  };
  for (const auto& c : cases) {
    CCtrlRadioGroup* group = AddGroup(3, 1, c.spacing, c.sameType, c.fit);
    std::string places;
    for (CCtrlButtonS* b : group->m_Buttons) places += std::to_string(b->m_nX) + "," + std::to_string(b->m_nY) + " ";
    places += std::to_string(group->m_nWidth) + "x" + std::to_string(group->m_nHeight);
    EXPECT_EQ(Buttons(group), c.buttons) << c.spacing;  // the selected one is pressed but still enabled
    EXPECT_EQ(places, c.places) << c.spacing;
    EXPECT_EQ(Children(group).front(), group->m_Buttons[1]);
    // Value and size are measured along the group's direction: y and height in a column, x and
    // width in a row. An index outside the buttons gives -1.
    EXPECT_EQ(group->GetRadioValue(2), c.spacing < 0 ? group->m_Buttons[2]->m_nY : group->m_Buttons[2]->m_nX);
    EXPECT_EQ(group->GetRadioSize(0), c.spacing < 0 ? 20 : 40);
    EXPECT_EQ(group->GetRadioSize(3), -1);
    EXPECT_EQ(group->GetRadioValue(-1), -1);
    window->RemoveControl(&group);
  }
}

// An index past the end becomes the last button and a negative one the first. An empty group keeps
// 0, although no button has that index, so the count must be checked before the index is used.
TEST_F(RadioGroupTest, SelectedIndexIsLimitedToTheButtons) {
  EXPECT_EQ(AddGroup(3, 5, 24, 0)->m_nSelected, 2);
  EXPECT_EQ(AddGroup(3, -2, 24, 0)->m_nSelected, 0);
  CCtrlRadioGroup* empty = AddGroup(0, 4, 24, 0);
  EXPECT_EQ(empty->m_nSelected, 0);
  EXPECT_EQ(empty->GetRadioCount(), 0);
}

TEST_F(RadioGroupTest, ClicksSelectAndReportAndTheSelectedTabReportsAgain) {
  CCtrlRadioGroup* group = AddGroup(3, 0, 24, 0);  // screen (110, 120), buttons 40 x 20 every 24
  // Local x 70 lies only in the third button, which spans 48 to 88; the second ends at 64. The
  // clicked button moves to the front of the children and the other two keep their order.
  Click(110 + 70, 125);
  EXPECT_EQ(Buttons(group), "0e100 0e101 1d102");
  EXPECT_EQ(Children(group), (std::vector<CControl*>{group->m_Buttons[2], group->m_Buttons[0], group->m_Buttons[1]}));
  Click(110 + 5, 125);
  EXPECT_EQ(Buttons(group), "1d100 0e101 0e102");
  Click(110 + 10, 130);  // the selected, disabled tab: its click reaches the group
  Click(110, 130);       // its edge is not inside
  // Four clicks give three notices: the one on the edge reports nothing, while the one on the
  // selected tab reports its index again.
  EXPECT_EQ(Notices(), "w:513(2) w:513(0) w:513(0)");
  EXPECT_EQ(group->m_nSelected, 0);
}

// After SetState the pressed button is also disabled, unlike the one selected by Create. Index 3
// releases all the buttons but leaves m_nSelected at 1, so that field alone does not tell whether
// a button is pressed. A negative index selects the first button.
TEST_F(RadioGroupTest, SetStateSelectsWithoutNoticeAndAnIndexPastTheEndDeselectsAll) {
  CCtrlRadioGroup* group = AddGroup(3, 0, 24, 0);
  group->SetState(1);
  EXPECT_EQ(Buttons(group), "0e100 1d101 0e102");
  EXPECT_EQ(Children(group).front(), group->m_Buttons[1]);
  group->SetState(3);
  EXPECT_EQ(Buttons(group), "0e100 0e101 0e102");
  EXPECT_EQ(group->m_nSelected, 1);
  group->SetState(-4);
  EXPECT_EQ(Buttons(group), "1d100 0e101 0e102");
  EXPECT_EQ(Notices(), "");
}

// The argument order differs between the setters: SetRadioByttonType takes the skin and then the
// index, SetRadioType the index and then the value. The indexes -1 and 2 lie just outside the two
// buttons, and the checks below show that neither button took their values.
TEST_F(RadioGroupTest, SettersReachOneButtonAndIgnoreOthers) {
  CCtrlRadioGroup* group = AddGroup(2, 0, 24, 1);
  group->SetRadioText("A", 1);
  group->SetRadioTips("tip", 0);
  group->SetRadioByttonType(7, 1);
  group->SetRadioType(0, 1);
  for (int outside : {-1, 2}) {
    group->SetRadioText("x", outside);
    group->SetRadioTips("x", outside);
    group->SetRadioByttonType(9, outside);
    group->SetRadioType(outside, 1);
  }
  EXPECT_STREQ(group->m_Buttons[1]->GetText(), "A");
  EXPECT_STREQ(group->m_Buttons[0]->GetTips(), "tip");
  EXPECT_EQ(Buttons(group), "1e100 0e7");
  EXPECT_EQ(group->m_Buttons[0]->m_bBlink, 1);
  EXPECT_EQ(group->m_Buttons[1]->m_bBlink, 0);
}

// The factory returns a base pointer, so the cast is what proves the real class. The test owns the
// object and deletes it through that base pointer.
TEST_F(RadioGroupTest, MadeByClassName) {
  CCtrlBaseTag* made = CTagClass::FindType("CCtrlRadioGroup")->m_pfnCreateObject();
  ASSERT_NE(dynamic_cast<CCtrlRadioGroup*>(made), nullptr);
  delete made;
}

// ---- driven frames ----------------------------------------------------------

class RadioGroupFrameTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    packwriter::PackWriter pack;
    // One row for each skin type and one column for each face. All nine colours differ, so the
    // golden picture shows which skin and which face were drawn.
    const uint16_t kFaces[3][3] = {{0xF800, 0xFA00, 0xFF00}, {0xF080, 0xF0A0, 0xF0F0}, {0xF008, 0xF00A, 0xF00F}};
    for (int type = 0; type < 3; type++) {
      for (int face = 0; face < 3; face++) pack.Add(GetSkinTexId(100 + type, face), gui_test::Framed(20, 12, 0xFFFF, kFaces[type][face]));
    }
    // The pack is handed over here, so its pictures have to be added before this call.
    StartDriven(pack, 96, 64);
    test::EventLog().clear();
    window = new test::Probe("w");
    g_pMainWnd->AddControl(window, 0);
    window->Create(g_pMainWnd, 0, 0, 96, 64, CS_FILLBACK, 0xFF303850, nullptr);
  }
  // Makes three buttons with the first selected. The window lies at (0, 0), so x and y can be used
  // directly in the click positions.
  CCtrlRadioGroup* AddGroup(int x, int y, int spacing, BYTE sameType) {
    auto* group = new CCtrlRadioGroup;
    window->AddControl(group, -1);
    group->Create(window, x, y, 100, 3, 0, spacing, sameType);
    return group;
  }
  test::Probe* window = nullptr;
};

TEST_F(RadioGroupFrameTest, TabRowAndOptionColumnAfterClicks) {
  CCtrlRadioGroup* row = AddGroup(4, 4, 16, 0);     // overlapping tabs: the selected one lies on top
  CCtrlRadioGroup* column = AddGroup(70, 4, -14, 1);
  // Tabs are 20 wide and 16 apart, so local x 34 is past the first tab's end at 20. It also lies
  // in the third tab, which starts at 32, but the second comes earlier among the children and
  // takes the click.
  Click(4 + 16 + 18, 8);  // the second tab's part that the first does not cover
  // Options are 12 high and 14 apart, so the third spans local y 28 to 40 and the click at 31 hits
  // it alone.
  Click(72, 4 + 28 + 3);  // the third option
  Click(72, 4 + 28 + 3);  // again: the selected option reports once more
  RunUntilFrame();
  EXPECT_EQ(Notices(), "w:513(1) w:513(2) w:513(2)");
  EXPECT_EQ(row->m_nSelected, 1);
  EXPECT_EQ(column->m_nSelected, 2);
  ExpectGuiGolden("radio_groups");
}

}  // namespace radio_group_test
