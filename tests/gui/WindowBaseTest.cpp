// The window bases driven through the main input queue: paged windows and
// their tab zones, the skinned window's placement, drag, attached windows,
// closing and class values, and the auto-managed window's title and help.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/WindowHelpMgr.h"
#include "support/app/XmlFixture.h"
#include "engine/core/Audio.h"
#include "engine/core/GbkText.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindowQ.h"
#include "gui/CtrlWindowS.h"
#include "gui/CtrlWindowSAuto.h"
#include "platform/audio/RecordingAudio.h"
#include "support/app/GuiHarness.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

using test::EventLog;
using test::FakeImage;
using test::FakeImages;
using test::FakeTexture;
using test::GuiTest;
using test::ImageKey;
using test::JoinEvents;
using test::Probe;

// The cast relies on the test setup handing out FakeTexture objects. A name reads "3:number", the
// same pair that ImageKey takes; a missing texture gives "null" instead of a crash.
std::string TexName(CTexture* tex) { return tex ? static_cast<FakeTexture*>(tex)->Name() : "null"; }

// A skinned window class with class values of its own; it records closes and
// rebuilds and, like the game's windows, stores where it was left.
class SkinWnd : public CCtrlWindowS {
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)

 public:
  ~SkinWnd() override {
    // Runs while the window part of the object still exists, so its fields can be read. Whatever
    // is stored here is where the next SkinWnd opens, which is why tests set the class values
    // again after removing one.
    SetClassPos(m_nScreenX, m_nScreenY);
    SetClassPage(m_nCurPage);
    SetClassState(m_nState);
  }
  // Called once by Create and again after a page change, so the count tells a rebuild from a
  // switch that did nothing.
  void OnCreate() override { m_nBuilds++; }
  // Counts instead of closing: the window stays alive, and one window can serve several close
  // attempts in a test.
  void OnClickCloseButton() override { m_nCloses++; }
  int m_nBuilds = 0;
  int m_nCloses = 0;
};

// A second class: attached windows keep their own class offsets.
class SideWnd : public CCtrlWindowS {
  // The values are x, y and frame style. They belong to the class, not to a window, so a SideWnd
  // never picks up what SkinWnd stored.
  DECLARE_WINDOW_CLASS_VALUES(0, 0, 0)
};

class AutoWnd : public CCtrlWindowSAuto {
  // The record gives the class the name that the help table's entry uses in the help test.
  DECLARE_TAG_CLASS()
  DECLARE_WINDOW_CLASS_VALUES(11, 21, 0)
};
CTagClass AutoWnd::s_TagClass("AutoWnd", &CCtrlWindowSAuto::s_TagClass, sizeof(AutoWnd), &NewTagObject<AutoWnd>,
                              "AutoWnd", 1);

class PagedWnd : public CCtrlWindowQ {
 public:
  // Tells a real page change from a switch to the current page.
  void OnCreate() override { m_nBuilds++; }
  int m_nBuilds = 0;
};

class WindowBaseTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Class values outlive a window and a test, and SkinWnd writes to them when destroyed. Without
    // this reset a test would open its windows where an earlier one left them.
    SkinWnd::ClassValues() = SWindowClassValues{};
    SideWnd::ClassValues() = SWindowClassValues{};
    AutoWnd::ClassValues() = SWindowClassValues{11, 21, 0};
    g_WindowHelpMgr.Clear();
    CSelfHelper::ClearFrameMsgs();
  }
  void TearDown() override {
    // A test's recorder is a local that is already gone here, while its windows live until the
    // base teardown; the global must not point at it by then.
    g_pAudio = nullptr;
    g_WindowHelpMgr.Clear();
    CSelfHelper::ClearFrameMsgs();
    GuiTest::TearDown();
  }
  // The root takes the window before Create places it from the class values. A test that must set
  // fields ahead of Create, such as the page count or the window code, does these steps by hand.
  template <class T>
  T* Open(int page = 0) {
    T* window = new T;
    m_pRoot->AddControl(window, 0);
    window->Create(m_pRoot, page);
    return window;
  }
  // The press happens where the pointer already is, and the window moves by the difference between
  // the two points, not to the second one.
  void Drag(int fromX, int fromY, int toX, int toY) {
    Feed(260, fromX, fromY);
    Feed(262, fromX, fromY);
    Feed(260, toX, toY);
    Feed(263, toX, toY);
  }
};

TEST(WindowFrameTest, FrameStyleGivesItsPicturePerState) {
  // Below 250 the picture is style x 2 + state: 249 in state 1 gives 499. From 250 on it is 20000
  // + (style - 250) x 2 + state: 455 in state 1 gives 20411. Styles 456 to 465 have pictures of
  // their own, and 30000 stands for itself.
  const struct {
    int style, state, picture;
  } cases[] = {{10, 0, 20},       {249, 1, 499},   {250, 0, 20000}, {455, 1, 20411}, {456, 1, 457},
               {457, 0, 21},      {458, 1, 20132}, {459, 0, 20133}, {460, 0, 20134}, {461, 1, 20133},
               {462, 0, 232},     {463, 1, 34011}, {464, 0, 34009}, {465, 1, 466},   {30000, 0, 30000}};
  for (const auto& c : cases) EXPECT_EQ(GetWindowFrameTexId(c.style, c.state), c.picture) << c.style;
}

// ---- paged windows ----------------------------------------------------------

TEST_F(WindowBaseTest, PagedWindowTabSwitchesPageAndDragsBodyPressOnlyDrags) {
  // A page owns four pictures in a row, so page 1 starts at 100 + 4 = 104. The two sizes differ to
  // show that the window follows its page's picture.
  FakeImages()[ImageKey(3, 100)] = FakeImage{120, 80};   // page 0 normal
  FakeImages()[ImageKey(3, 104)] = FakeImage{150, 90};   // page 1 normal
  auto* w = new PagedWnd;
  m_pRoot->AddControl(w, 0);
  ASSERT_TRUE(w->Create(m_pRoot, 100, 100, 100, 2, 0));
  EXPECT_EQ(w->m_nWidth, 120);
  // With no zones set, the width is shared evenly among the pages: 120 / 2 = 60.
  EXPECT_EQ(w->m_PageRects[1].left, 60);
  EXPECT_EQ(w->m_nBuilds, 1);

  // The tab strip of page 1 (a zone of the full height): page and size change,
  // and the press still drags.
  Drag(100 + 90, 100 + 10, 100 + 95, 100 + 15);
  EXPECT_EQ(w->m_nCurPage, 1);
  EXPECT_EQ(w->m_nWidth, 150);
  EXPECT_EQ(w->m_nBuilds, 2);
  EXPECT_EQ(w->m_nX, 105);
  EXPECT_EQ(w->m_nY, 105);

  // A zone replaced by a narrow strip: a press under it only drags.
  w->SetPageRect(0, 0, 0, 60, 10);
  w->SetPageRect(1, 60, 0, 120, 10);
  w->SetPageRect(2, 0, 0, 150, 90);  // beyond the count: ignored
  Drag(105 + 20, 105 + 40, 105 + 10, 105 + 40);
  EXPECT_EQ(w->m_nCurPage, 1);
  EXPECT_EQ(w->m_nX, 95);
  // Both points lie outside the tab zones, yet the results differ: -1 in the body and -2 at 85,
  // near the bottom of the 90-pixel window. A caller must treat both as no page.
  EXPECT_EQ(w->PointInPage(20, 40), -1);
  EXPECT_EQ(w->PointInPage(20, 85), -2);

  w->SwitchToPage(1);  // the current page: nothing is rebuilt
  EXPECT_EQ(w->m_nBuilds, 2);
}

TEST_F(WindowBaseTest, PagedWindowDrawsPictureAndOverlayPerStateAndChildrenOnlyWhenNormal) {
  auto* w = new CCtrlWindowQ;
  m_pRoot->AddControl(w, 0);
  ASSERT_TRUE(w->Create(m_pRoot, 10, 10, 200, 1, 1));  // a page equal to the count starts on page 0
  EXPECT_EQ(w->m_nCurPage, 0);
  AddProbe(w, "body", 5, 5, 10, 10);
  w->SetCloseButton(30, 0, 300);
  // The order is the window's picture, its overlay, the close button's pair, then the children.
  // Switching moves on two pictures, from 200 and 201 to 202 and 203, and drops the children but
  // keeps the close button.
  EXPECT_EQ(DrawFrame(), "tex(3:200)@10,10#FFFFFFFF tex(3:201)@10,10#FFFFFFFF tex(3:300)@40,10#FFFFFFFF "
                         "tex(3:301)@40,10#FFFFFFFF draw(body)");
  w->OnClickSwitchButton();
  EXPECT_EQ(w->m_nState, CCtrlWindowQ::STATE_SWITCHED);
  EXPECT_EQ(DrawFrame(), "tex(3:202)@10,10#FFFFFFFF tex(3:203)@10,10#FFFFFFFF tex(3:300)@40,10#FFFFFFFF "
                         "tex(3:301)@40,10#FFFFFFFF");
}

TEST_F(WindowBaseTest, FramedPagedWindowPicksPictureByPageStateAndVariant) {
  auto* w = new CCtrlWindowR;
  w->m_nFrameBase = 1000;
  m_pRoot->AddControl(w, 0);
  // The colour number counts from 1, so 1 selects variant 0 and 2 selects variant 1. The default,
  // -1, also gives variant 0. A page takes 8 pictures: page 1 starts at 1008 and page 2 at 1016.
  g_pGameData->m_Config.SetControlColor(CTRL_WINDOWR, 1);
  ASSERT_TRUE(w->Create(m_pRoot, 0, 0, 0, 3, 2));
  EXPECT_EQ(TexName(w->GetBack()), "3:1016");  // base + 4 x page x 2 + variant 0
  w->SwitchToPage(1);
  EXPECT_EQ(TexName(w->GetBack()), "3:1008");

  // The colour scheme changes while the window is open: the next draw follows.
  g_pGameData->m_Config.SetControlColor(CTRL_WINDOWR, 2);
  DrawFrame();
  EXPECT_EQ(TexName(w->GetBack()), "3:1009");
  g_pGameData->m_Config.SetControlColor(CTRL_WINDOWR, -1);
  DrawFrame();
  CTexture* back = w->GetBack();
  EXPECT_EQ(TexName(back), "3:1008");
  DrawFrame();
  // Comparing the pointer, not the name, shows that the texture was kept and not loaded again
  // under the same number.
  EXPECT_EQ(w->GetBack(), back);  // the default colour reloads nothing

  Probe* extra = AddProbe(w, "extra", 0, 0, 5, 5);
  w->AddAlwaysDraw(extra);
  // A control added twice is listed once, and removing null empties the whole list.
  w->AddAlwaysDraw(extra);
  EXPECT_EQ(w->m_AlwaysDraw.size(), 1u);
  w->RemoveAlwaysDraw(nullptr);
  EXPECT_TRUE(w->m_AlwaysDraw.empty());
}

TEST_F(WindowBaseTest, FocusItemSlotsExcludeEachOtherAndEmptyRecordsClear) {
  auto* w = new CCtrlWindowR;
  m_pRoot->AddControl(w, 0);
  w->Create(m_pRoot, 0, 0, 0, 1, 0);
  tagGood good;
  // A serial makes the record count as filled; the untouched one further down counts as empty.
  good.SetSerial(7);
  w->SetFocusGood(&good, 1);
  // The slot holds the caller's pointer, not a copy of the record.
  EXPECT_EQ(w->GetFocusGood(), &good);
  BYTE ex[4] = {1, 0, 0, 0};
  w->SetFocusGoodEx(ex, 1);
  EXPECT_EQ(w->GetFocusGood(), nullptr);
  EXPECT_EQ(w->GetFocusGoodEx(), ex);
  tagGood empty;
  // With 1 as the second argument an empty record clears both slots. With 0 it is held like any
  // other, as the last call shows.
  w->SetFocusGood(&empty, 1);
  EXPECT_EQ(w->GetFocusGood(), nullptr);
  EXPECT_EQ(w->GetFocusGoodEx(), nullptr);
  w->SetFocusGood(&empty, 0);
  EXPECT_EQ(w->GetFocusGood(), &empty);
}

// ---- skinned window ----------------------------------------------------------

TEST_F(WindowBaseTest, ClassPositionIsAPlacementCodeOnlyWithTheFlagOrRelativePlacement) {
  FakeImages()[ImageKey(3, 20)] = FakeImage{40, 20};
  // On the 800 x 600 screen a 40 x 20 window is placed by code: 0 centres it at (800 - 40) / 2 =
  // 380, a negative code counts from the far edge, 800 - 40 - 10 + 1 = 751, and a positive one
  // from the near edge, so 1 means 0. Without the flag the number is the coordinate itself.
  const struct {
    int code;
    bool flag;
    int x, y;
  } cases[] = {{-10, true, 751, 571}, {0, true, 380, 290}, {1, true, 0, 0}, {-10, false, -10, -10}, {1, false, 1, 1}};
  for (const auto& c : cases) {
    // Set anew for each case, because the window removed at the end of the previous round stored
    // its own position.
    SkinWnd::ClassValues() = SWindowClassValues{c.code, c.code, 10, c.flag};
    auto* w = Open<SkinWnd>();
    EXPECT_EQ(w->m_nX, c.x) << c.code << c.flag;
    EXPECT_EQ(w->m_nY, c.y) << c.code << c.flag;
    m_pRoot->RemoveControl(&w);
  }
  SkinWnd::ClassValues() = SWindowClassValues{0, 0, 10};
  auto* w = new SkinWnd;
  // Relative placement has to be chosen before Create, which reads the class position. Here it
  // makes 0 a code without the flag, and the window is centred.
  w->m_bAbsolutePos = 0;
  m_pRoot->AddControl(w, 0);
  w->Create(m_pRoot, 0);
  EXPECT_EQ(w->m_nX, 380);
}

TEST_F(WindowBaseTest, KeepInsideScreenMovesAWindowOnlyAsFarAsTheScreenNeeds) {
  const struct {
    // The far limits are 800 - 40 = 760 and 600 - 20 = 580. A window larger than the screen cannot
    // fit on both sides and goes to 0, 0, so its top left corner stays in view.
    int width, height, x, y, insideX, insideY;
  } cases[] = {{40, 20, 100, 100, 100, 100}, {40, 20, 790, 590, 760, 580}, {40, 20, -10, -5, 0, 0},
               {40, 20, 760, 580, 760, 580}, {900, 700, 50, 50, 0, 0}};
  for (const auto& c : cases) {
    FakeImages()[ImageKey(3, 20)] = FakeImage{c.width, c.height};
    SkinWnd::ClassValues() = SWindowClassValues{c.x, c.y, 10};
    auto* w = Open<SkinWnd>();
    // Puts the window at the exact point under test, whatever placement Create made of the class
    // values.
    w->MoveScreen(c.x, c.y);
    w->KeepInsideScreen();
    EXPECT_EQ(w->m_nScreenX, c.insideX) << c.width << " at " << c.x;
    EXPECT_EQ(w->m_nScreenY, c.insideY) << c.height << " at " << c.y;
    m_pRoot->RemoveControl(&w);
  }
}

TEST_F(WindowBaseTest, SkinnedWindowDragsWithItsAttachedWindowClosesOnEscAndReopensWhereLeft) {
  FakeImages()[ImageKey(3, 20)] = FakeImage{200, 100};
  SkinWnd::ClassValues() = SWindowClassValues{101, 51, 10};
  SideWnd::ClassValues() = SWindowClassValues{-5, 10, 10};
  auto* w = Open<SkinWnd>();
  w->SetCloseButton(180, 2, 40);
  auto* side = Open<SideWnd>();
  ASSERT_EQ(w->m_nX, 101);  // without the flag the class position stands as it is
  // The result tells whether the window was newly attached; a second call for the same one is
  // refused and changes nothing.
  ASSERT_TRUE(w->AddTabTarget(side));
  EXPECT_FALSE(w->AddTabTarget(side));
  EXPECT_EQ(side->m_nX, 101 + 200 + 1 - 5);  // a negative class x counts from the right edge
  EXPECT_EQ(side->m_nY, 51 + 10);

  // The press at (150, 90) falls on the holder's body, left of the attached window at 297. Both
  // windows move by 30 and 20.
  Drag(150, 90, 180, 110);
  EXPECT_EQ(w->m_nX, 131);
  EXPECT_EQ(w->m_nY, 71);
  EXPECT_EQ(side->m_nX, 327);
  EXPECT_EQ(side->m_nY, 81);
  // Dragging the attached window moves the holder and everything attached.
  Drag(side->m_nScreenX + 5, side->m_nScreenY + 5, side->m_nScreenX + 15, side->m_nScreenY + 5);
  EXPECT_EQ(w->m_nX, 141);
  EXPECT_EQ(side->m_nX, 337);
  // The holder's focus passes on to its attached windows, the last one keeps it.
  side->SetFocus();
  EXPECT_EQ(m_pRoot->GetFocusControl(), side);
  // The first child is the front window: the attached one comes to the front with its holder
  // directly behind it.
  EXPECT_EQ(m_pRoot->FirstChild(), side);
  EXPECT_EQ(m_pRoot->FirstChild()->m_pNext, w);

  m_pRoot->RemoveControl(&side);
  EXPECT_TRUE(w->m_TabTargets.empty());  // the attached window left no pointer behind
  w->SetFocus();
  Key(27);
  EXPECT_EQ(w->m_nCloses, 1);
  // The close above was merely counted, so the window is removed here. Its destructor stores 141,
  // 71, and the next window opens there.
  m_pRoot->RemoveControl(&w);
  auto* again = Open<SkinWnd>();
  EXPECT_EQ(again->m_nX, 141);
  EXPECT_EQ(again->m_nY, 71);
}

TEST_F(WindowBaseTest, EscClosesOnlyWithCloseButtonAndBroadcastOnlyWhenAsked) {
  SkinWnd::ClassValues() = SWindowClassValues{1, 1, 10};
  auto* w = Open<SkinWnd>();
  w->SetFocus();
  Key(27);
  EXPECT_EQ(w->m_nCloses, 0);
  // The message goes through the root to its windows. A window ignores it until m_bCloseOn1311 is
  // set, and then closes even without a close button.
  m_pRoot->Msg(1311, 0, 0);
  EXPECT_EQ(w->m_nCloses, 0);
  w->m_bCloseOn1311 = 1;
  m_pRoot->Msg(1311, 0, 0);
  EXPECT_EQ(w->m_nCloses, 1);
  w->SetCloseButton(0, 0, 40);
  // Esc needs both the close button and this flag, which is on unless a test clears it.
  w->m_bCloseOnEsc = 0;
  Key(27);
  EXPECT_EQ(w->m_nCloses, 1);
  w->m_bCloseOnEsc = 1;
  Key(27);
  EXPECT_EQ(w->m_nCloses, 2);
}

TEST_F(WindowBaseTest, SwitchedStateDrawsOnlyTheAlwaysDrawnControls) {
  FakeImages()[ImageKey(3, 20)] = FakeImage{200, 100};
  FakeImages()[ImageKey(3, 21)] = FakeImage{200, 30};
  SkinWnd::ClassValues() = SWindowClassValues{1, 1, 10};
  auto* w = Open<SkinWnd>();
  // Set so that a click on the switch button changes the state.
  w->m_bSwitchToggles = 1;
  w->SetSwitchButton(160, 2, 40);
  w->SetCloseButton(180, 2, 41);
  AddProbe(w, "body", 10, 40, 50, 20);
  EXPECT_NE(DrawFrame().find("draw(body)"), std::string::npos);
  Click(w->m_pSwitchButton->m_nScreenX + 2, w->m_pSwitchButton->m_nScreenY + 2);
  EXPECT_EQ(w->m_nState, 1);
  // The window takes the height of its second picture. Both buttons still draw after the switch,
  // as they are on the always-draw list, while the body is not.
  EXPECT_EQ(w->m_nHeight, 30);
  const std::string frame = DrawFrame();
  EXPECT_EQ(frame.find("draw(body)"), std::string::npos);
  EXPECT_NE(frame.find("tex(3:21)@1,1"), std::string::npos);
  EXPECT_NE(frame.find("3:620"), std::string::npos);  // switch button, skin 40
  EXPECT_NE(frame.find("3:623"), std::string::npos);  // close button, skin 41
}

TEST_F(WindowBaseTest, PageSwitchPlaysThePageSoundReloadsTheFrameAndRebuilds) {
  platform::RecordingAudio audio;
  g_pAudio = &audio;
  // The last value is the class page. It wins over the page 0 given to Create, so the window opens
  // on page 1 with picture 20 + 2 x 1 = 22.
  SkinWnd::ClassValues() = SWindowClassValues{1, 1, 10, false, 1};
  auto* w = new SkinWnd;
  // Set before Create, so that the class page lies within the page count when the window opens.
  w->m_nPageCount = 3;
  m_pRoot->AddControl(w, 0);
  w->Create(m_pRoot, 0);
  EXPECT_EQ(w->m_nCurPage, 1);  // the class page
  EXPECT_EQ(TexName(w->m_pStateTex[0]), "3:22");
  w->SetCloseButton(0, 0, 40);
  AddProbe(w, "body", 10, 40, 50, 20);
  w->SwitchToPage(2);
  EXPECT_EQ(TexName(w->m_pStateTex[0]), "3:24");
  EXPECT_EQ(TexName(w->m_pStateTex[1]), "3:25");
  // One call in total: opening the window on a page is silent, and the switch plays once.
  ASSERT_EQ(audio.calls.size(), 1u);
  EXPECT_EQ(audio.calls[0].args, (std::vector<intptr_t>{1, 5, 1, 0, 1, 6, 0}));
  EXPECT_EQ(w->m_nBuilds, 2);
  EXPECT_TRUE(w->HasChild(w->m_pCloseButton));
  EXPECT_EQ(w->FirstChild()->m_pNext, nullptr);  // the body went, the close button stayed
  EXPECT_EQ(w->m_AlwaysDraw.size(), 1u);
}

TEST_F(WindowBaseTest, ChangeTypeBelowOneHidesAndOtherwiseReloadsAndResizes) {
  // The last two numbers are the picture's offsets. They add to the size: 70 + 3 = 73 wide and 50
  // + 4 = 54 high.
  FakeImages()[ImageKey(3, 60)] = FakeImage{70, 50, 3, 4};
  SkinWnd::ClassValues() = SWindowClassValues{1, 1, 10};
  auto* w = Open<SkinWnd>();
  w->m_bSharedFrame = 1;
  w->ChangeType(30);
  EXPECT_EQ(TexName(w->m_pStateTex[0]), "3:60");
  EXPECT_EQ(w->m_nWidth, 73);
  EXPECT_EQ(w->m_nHeight, 54);
  // The window is hidden and disabled but not destroyed, so the pointer can still be read.
  w->ChangeType(0);
  EXPECT_FALSE(w->m_bVisible);
  EXPECT_FALSE(w->m_bEnabled);
}

TEST_F(WindowBaseTest, LinkTextClickSendsItsCommandAndKeepsItsTarget) {
  struct LinkWnd : SkinWnd {
    // Logs the link's command on arrival and then passes it on, so the window's own handling still
    // runs. LinkWnd declares no class values and therefore opens with those of SkinWnd.
    bool Msg(UINT code, intptr_t param, intptr_t data) override {
      if (code == 3000) EventLog().push_back("link(" + std::to_string(param) + ")");
      return SkinWnd::Msg(code, param, data);
    }
  };
  SkinWnd::ClassValues() = SWindowClassValues{100, 100, 10};
  auto* w = Open<LinkWnd>();
  w->AddLinkedText("AB", 10, 10, "target", CCtrlWindowS::SLinkCommand{3000, 7, 0}, "tip");
  w->AddLinkedText("CD", 10, 40, "dead", CCtrlWindowS::SLinkCommand{}, nullptr);
  // The pointer moves onto the link before the click.
  Feed(260, 100 + 12, 100 + 40);
  Click(100 + 12, 100 + 40);  // the link without a command is not clickable
  EXPECT_EQ(JoinEvents(), "");
  Click(100 + 12, 100 + 12);
  EXPECT_EQ(JoinEvents(), "link(7)");
  EXPECT_EQ(w->m_strClickedLink, "target");
  // The hovered link draws in its hover colour and offers its tip.
  Feed(260, 100 + 12, 100 + 12);
  const std::string frame = DrawFrame();
  // The expected colour is read from the window and written as eight hex digits, as in the draw
  // log, so the test does not depend on the colour's value.
  EXPECT_NE(frame.find("text(AB)@110,110#" + [&] {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(w->m_dwColors[CCtrlWindowS::COLOR_KIND2]));
    return std::string(hex);
  }()), std::string::npos);
  EXPECT_EQ(w->m_strHoverLinkTip, "tip");
}

TEST_F(WindowBaseTest, ButtonUpsCallTheNameStatusMenuOfItsWindow) {
  SkinWnd::ClassValues() = SWindowClassValues{101, 101, 10};
  auto* w = Open<SkinWnd>();
  CCharacter player;
  g_pCharacter = &player;
  CSelfHelper& helper = player.m_SelfHelper;
  // The helper answers for one window, so it must be told which one before the clicks are fed.
  helper.NameStatusWnd() = w;
  Click(110, 110);
  EXPECT_EQ(helper.LastNameStatusCall(), 0);
  Feed(265, 110, 110);
  Feed(266, 110, 110);
  EXPECT_EQ(helper.LastNameStatusCall(), 1);
  // The player is a local, while the window lives until the teardown; the global must be cleared
  // before the player goes away.
  g_pCharacter = nullptr;
}

// ---- auto-managed window ----------------------------------------------------------

TEST_F(WindowBaseTest, AutoWindowWithHelpEntryIsWiderByTheButtonAndQueuesItsHelp) {
  FakeImages()[ImageKey(3, 20)] = FakeImage{200, 100};
  FakeImages()[ImageKey(3, GetSkinTexId(451, 0))] = FakeImage{16, 16};
  AutoWnd::ClassValues() = SWindowClassValues{101, 101, 10};
  auto* plain = Open<AutoWnd>();
  // Without a help entry the window keeps its picture's width, gets no button and queues nothing.
  EXPECT_EQ(plain->m_nWidth, 200);
  EXPECT_EQ(plain->m_pHelpButton, nullptr);
  EXPECT_TRUE(CSelfHelper::FrameMsgs().empty());
  m_pRoot->RemoveControl(&plain);

  test::InitFromXml(g_WindowHelpMgr, "<help><wnd Name='AutoWnd'/></help>");
  auto* w = new AutoWnd;
  // The code must be set before Create, which queues the help message carrying it.
  w->SetWndCode(4400);
  m_pRoot->AddControl(w, 0);
  w->Create(m_pRoot, 0);
  ASSERT_NE(w->m_pHelpButton, nullptr);
  // The button sits just right of the 200-pixel frame and widens the window by its own 16.
  EXPECT_EQ(w->m_pHelpButton->m_nX, 200);
  EXPECT_EQ(w->m_nWidth, 216);
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  const SFrameMsg& msg = CSelfHelper::FrameMsgs()[0];
  EXPECT_EQ(msg.nCode, 4400u);
  EXPECT_EQ(msg.nType, 5);
  EXPECT_EQ(msg.nData, reinterpret_cast<intptr_t>(w));
  EXPECT_EQ(msg.pTarget, nullptr);

  // The help button asks the main window for this window's help.
  Click(100 + 205, 100 + 5);
  // The window is passed as a number in the message, so the receiver can tell whose help was asked
  // for.
  EXPECT_EQ(JoinEvents(), "root:920(1," + std::to_string(reinterpret_cast<intptr_t>(w)) + ")");
  // Hidden, the button's strip misses the window; the frame still hits.
  w->UpdateHelpStatus(1);
  EXPECT_FALSE(w->m_pHelpButton->m_bVisible);
  EXPECT_FALSE(w->HitTest(100 + 205, 100 + 5));
  EXPECT_TRUE(w->HitTest(100 + 150, 100 + 5));
}

TEST_F(WindowBaseTest, AutoWindowCloseButtonAsksTheMainWindowAndTitleIsCentred) {
  FakeImages()[ImageKey(3, 20)] = FakeImage{200, 100};
  AutoWnd::ClassValues() = SWindowClassValues{100, 100, 10};
  auto* w = Open<AutoWnd>();
  w->SetCloseButton(180, 2, 40);
  w->SetAutoTitle("ABCD");
  w->SetTitlePos(100, 6);
  // Drops what was logged while the window was set up, so the click's message stands alone.
  EventLog().clear();
  Click(w->m_pCloseButton->m_nScreenX + 2, w->m_pCloseButton->m_nScreenY + 2);
  // AutoWnd has no close handler of its own, so this is the base's answer: it asks the main window
  // and stays open, and the title can still be drawn below.
  EXPECT_EQ(JoinEvents(), "root:4353(0," + std::to_string(reinterpret_cast<intptr_t>(w)) + ")");
  // The title position gives the middle of the text, so drawing starts half the text's width to
  // its left.
  const int half = STRLEN("ABCD", 1) / 2;
  EXPECT_NE(DrawFrame().find("text(ABCD)@" + std::to_string(100 + 100 - half) + ",106#FFFFFFFF"),
            std::string::npos);
}

TEST_F(WindowBaseTest, WindowBasesAreRegisteredUnderTheirNames) {
  const struct {
    const char* name;
    const char* base;
  } cases[] = {{"CCtrlWindowQ", "CControlContainer"},
               {"CCtrlWindowR", "CCtrlWindowQ"},
               {"CCtrlWindowS", "CCtrlWindowR"},
               {"CCtrlWindowSAuto", "CCtrlWindowS"}};
  for (const auto& c : cases) {
    CTagClass* record = CTagClass::FindType(c.name);
    ASSERT_NE(record, nullptr) << c.name;
    // The four cases together spell out one chain, each class naming the one before it as its
    // base.
    EXPECT_STREQ(record->m_pBaseClass->m_szClassName, c.base);
    CCtrlBaseTag* object = record->m_pfnCreateObject();
    EXPECT_STREQ(object->GetDTIName(), c.name);
    delete object;
  }
}

}  // namespace

namespace {

TEST_F(WindowBaseTest, ClosingAHolderDetachesItsWindows) {
  SkinWnd::ClassValues() = SWindowClassValues{1, 1, 10};
  auto* w = Open<SkinWnd>();
  auto* side = Open<SideWnd>();
  w->AddTabTarget(side);
  m_pRoot->RemoveControl(&w);
  // Focus on an attached window goes by way of its holder, so a pointer left behind would lead
  // SetFocus to a destroyed window.
  EXPECT_EQ(side->m_pTabHolder, nullptr);
  EXPECT_TRUE(side->SetFocus());
  EXPECT_EQ(m_pRoot->GetFocusControl(), side);
}

}  // namespace

namespace {

TEST_F(WindowBaseTest, StateChangeResizesAndReplacesAttachedWindowsByTheSizeDifference) {
  FakeImages()[ImageKey(3, 20)] = FakeImage{200, 100};
  FakeImages()[ImageKey(3, 21)] = FakeImage{150, 30};
  SkinWnd::ClassValues() = SWindowClassValues{101, 51, 10};
  SideWnd::ClassValues() = SWindowClassValues{0, 20, 10};
  auto* w = Open<SkinWnd>();
  auto* side = Open<SideWnd>();
  w->AddTabTarget(side);
  w->ChangeState(1);
  EXPECT_EQ(w->m_nWidth, 150);
  EXPECT_EQ(w->m_nHeight, 30);
  // The state change shrinks the holder by 50 and 70. The window's y moves from 71 to 1, and going
  // back to state 0 adds the 70 again, so repeated switches do not make it drift.
  EXPECT_EQ(side->m_nX, 101);           // class x 0: not shifted
  EXPECT_EQ(side->m_nY, 51 + 20 - 70);  // shifted by the height difference
  w->ChangeState(0);
  EXPECT_EQ(side->m_nY, 71);
  w->ChangeState(2);  // not a state
  EXPECT_EQ(w->m_nState, 0);
}

}  // namespace
