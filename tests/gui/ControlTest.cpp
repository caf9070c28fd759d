/*
 * Checks what a single control does by itself: when it answers messages, how focus and held
 * buttons behave, and how text, fading, backgrounds and hit masks work. Messages go either
 * straight to a control's Msg, which leaves out the root's routing, or through the root where
 * hovering matters. Results are read from the control's fields and from the shared event and draw
 * logs. The mask tests add a stream that reads small mask files written into the fixture's
 * directory.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Config.h"
#include "engine/gfx/Stream.h"
#include "gui/NewbieAim.h"
#include "model/help/NewBieGuide.h"
#include "support/app/GuiHarness.h"
#include "tools/packwriter/PackWriter.h"

namespace {

using test::AddGuideStep;
using test::DrawLog;
using test::EventLog;
using test::GuiTest;
using test::JoinEvents;
using test::Probe;

class ControlTest : public GuiTest {
 protected:
  // A window of two probes side by side: left at (100, 100), right at (300, 100).
  void TwoWindows() {
    left = AddProbe(m_pRoot, "left", 100, 100, 100, 100);
    right = AddProbe(m_pRoot, "right", 300, 100, 100, 100);
  }
  // Both stay null until a test calls TwoWindows.
  Probe* left = nullptr;
  Probe* right = nullptr;
};


TEST_F(ControlTest, DisabledHiddenOrGuideMaskedControlAnswersNothing) {
  AddGuideStep(g_NewBieGuide, 3);
  // Both guides stand at step 3, so a mask step of 5 is still ahead and blocks the control. The
  // lambdas capture nothing, which lets them convert to plain function pointers.
  const struct {
    const char* name;
    void (*setup)(Probe&);
  } cases[] = {
      {"disabled", [](Probe& p) { p.SetEnable(0); }},
      {"hidden", [](Probe& p) { p.SetShow(0); }},
      {"masked by the basic guide", [](Probe& p) { p.m_nNewbieMaskStep = 5; }},
      {"masked by the house guide", [](Probe& p) { p.m_nHomeGuideMaskStep = 5; }},
  };
  for (const auto& c : cases) {
    g_NewBieGuide.GotoStep(3);
    g_HouseGuide.GotoStep(3);
    Probe* outer = AddProbe(m_pRoot, "outer", 0, 0, 200, 200);
    Probe* inner = AddProbe(outer, "inner", 10, 10, 50, 50);
    c.setup(*outer);
    EventLog().clear();
    // The point 20,20 lies inside inner, so a refusal by outer must also keep the message from its
    // child.
    for (UINT code : {257u, 259u, 260u, 261u, 262u, 263u, 513u}) {
      EXPECT_FALSE(outer->Msg(code, PackXY(20, 20), 0)) << c.name << " " << code;
    }
    EXPECT_EQ(JoinEvents().find("inner"), std::string::npos) << c.name;
    EXPECT_FALSE(inner->IsFocused()) << c.name;
    m_pRoot->RemoveAll();
  }
}

TEST_F(ControlTest, GuideMaskLiftsAtItsStepAndWithoutGuide) {
  AddGuideStep(g_NewBieGuide, 4);
  AddGuideStep(g_NewBieGuide, 5);
  Probe* p = AddProbe(m_pRoot, "p", 0, 0, 50, 50);
  p->m_nNewbieMaskStep = 5;
  // The mask holds while a guide is running and its step is below 5. Step 5 itself already lifts
  // it, and step 0 means no guide is running, so nothing is masked.
  const struct {
    int step;
    bool shown;
  } cases[] = {{1, false}, {4, false}, {5, true}, {6, true}, {0, true}};
  for (const auto& c : cases) {
    g_NewBieGuide.m_nCurStep = c.step;
    EXPECT_EQ(p->IsShow(), c.shown) << c.step;
    EXPECT_EQ(p->IsEnable(), c.shown) << c.step;
  }
}

TEST_F(ControlTest, HeldLeftUpClicksEvenOutsideOthersIgnoreIt) {
  TwoWindows();
  EXPECT_TRUE(left->Msg(262, PackXY(150, 150), 0));
  EXPECT_TRUE(left->m_bLeftHeld);
  // The point lies outside both probes. right never got the press and refuses the release, while
  // left is held and accepts it as a click.
  EXPECT_FALSE(right->Msg(263, PackXY(10, 10), 0));
  EXPECT_TRUE(left->Msg(263, PackXY(10, 10), 0));
  EXPECT_EQ(JoinEvents(), "left:focus left:down@50,50 left:click");
  EXPECT_FALSE(left->m_bLeftHeld);
}

TEST_F(ControlTest, HeldRightUpOutsideIsOfferedToChildrenFirst) {
  Probe* outer = AddProbe(m_pRoot, "outer", 100, 100, 100, 100);
  Probe* child = AddProbe(outer, "child", 10, 10, 20, 20);
  // Both flags are set by hand. The child takes the release and clears its own flag, which ends
  // the handling before outer's flag is touched.
  outer->m_bRightHeld = child->m_bRightHeld = 1;
  EXPECT_TRUE(outer->Msg(266, PackXY(5, 5), 0));
  EXPECT_FALSE(child->m_bRightHeld);
  EXPECT_TRUE(outer->m_bRightHeld);  // the child took it
  // Without right held an up outside is refused at once.
  EXPECT_FALSE(child->Msg(266, PackXY(5, 5), 0));
}

TEST_F(ControlTest, TabMovesToNextEditAndWraps) {
  Probe* window = AddProbe(m_pRoot, "w", 0, 0, 400, 300);
  Probe* first = AddProbe(window, "e1", 0, 0, 50, 20);
  Probe* button = AddProbe(window, "b", 0, 30, 50, 20);
  Probe* skipped = AddProbe(window, "e-parent", 0, 60, 50, 20);
  Probe* last = AddProbe(window, "e2", 0, 90, 50, 20);
  // Tab looks for the next edit among the siblings. From e2 it wraps to e1, and from e1 it passes
  // over b, which is no edit, and e-parent, which hands its focus to the parent.
  first->m_nKind = last->m_nKind = CTRL_EDIT;
  skipped->m_nKind = CTRL_MULTIEDIT;
  skipped->m_bFocusToParent = 1;
  ASSERT_TRUE(last->SetFocus());
  EXPECT_TRUE(last->Msg(257, 9, 0));
  EXPECT_EQ(m_pRoot->GetFocusControl(), first);
  EXPECT_TRUE(first->Msg(257, 9, 0));
  EXPECT_EQ(m_pRoot->GetFocusControl(), last);
  // The only edit of its parent keeps the focus.
  Probe* lone = AddProbe(button, "lone", 0, 0, 10, 10);
  lone->m_nKind = CTRL_EDIT;
  ASSERT_TRUE(lone->SetFocus());
  EXPECT_TRUE(lone->Msg(257, 9, 0));
  EXPECT_EQ(m_pRoot->GetFocusControl(), lone);
}

TEST_F(ControlTest, ModalFocusRefusesNonModalExceptItsOwnDescendants) {
  Probe* dialog = AddProbe(m_pRoot, "dialog", 0, 0, 200, 200);
  Probe* inside = AddProbe(dialog, "inside", 10, 10, 20, 20);
  Probe* other = AddProbe(m_pRoot, "other", 300, 0, 50, 50);
  Probe* modal = AddProbe(m_pRoot, "modal", 400, 0, 50, 50);
  // While a modal control has the focus, another control gets it only by being modal too or by
  // lying inside the holder.
  dialog->m_bModal = modal->m_bModal = 1;
  ASSERT_TRUE(dialog->SetFocus());
  EXPECT_FALSE(other->SetFocus());
  EXPECT_EQ(m_pRoot->GetFocusControl(), dialog);
  EXPECT_TRUE(inside->SetFocus());
  // The focus goes back to the dialog first, so that the last check again starts from a modal
  // holder.
  ASSERT_TRUE(dialog->SetFocus());
  EXPECT_TRUE(modal->SetFocus());
}

TEST_F(ControlTest, HeldButtonKeepsFocusExceptFromAnEdit) {
  TwoWindows();
  ASSERT_TRUE(left->SetFocus());
  // The flag is set directly, without a press, to isolate the focus rule: a held button blocks the
  // change unless the control asking for the focus is an edit.
  left->m_bLeftHeld = 1;
  EXPECT_FALSE(right->SetFocus());
  right->m_nKind = CTRL_EDIT;
  EXPECT_TRUE(right->SetFocus());
}

TEST_F(ControlTest, TextIsCopiedUpToTheLimit) {
  Probe* p = AddProbe(m_pRoot, "p", 0, 0, 10, 10);
  p->SetText("abc");
  EXPECT_STREQ(p->GetText(), "abc");
  p->SetText("");
  // An empty text is stored as none at all, so callers have to expect null from GetText.
  EXPECT_EQ(p->GetText(), nullptr);
  p->SetText(std::string(70000, 'x').c_str());
  ASSERT_NE(p->GetText(), nullptr);
  // The excess is cut off and not refused: 70000 bytes go in and the first 65535 stay.
  EXPECT_EQ(std::string(p->GetText()).size(), 65535u);
  p->SetTips(nullptr);
  EXPECT_EQ(p->GetTips(), nullptr);
}

TEST_F(ControlTest, FadeStepDependsOnSmoothSetting) {
  const struct {
    // With the setting at 0 the step is doubled and capped at 255: 10 becomes 20 and 200 becomes
    // 255. 0x80 is the smallest step that needs the cap, since 128 doubles to 256. With 2 the step
    // is kept as given.
    int smooth, step, stored;
  } cases[] = {{0, 200, 255}, {0, 10, 20}, {0, 0x80, 255}, {2, 200, 200}, {2, 10, 10}};
  for (const auto& c : cases) {
    g_pGameData->m_Config.m_nFrameFactor = c.smooth;
    CControl control;
    control.SetFadeStep(c.step);
    EXPECT_EQ(control.m_byFadeStep, c.stored) << c.smooth << "/" << c.step;
  }
}

TEST_F(ControlTest, FadeRaisesAlphaToTargetAndDisablesMeanwhile) {
  // This setting keeps the step at 100 and does not double it, which the alpha values below rely
  // on.
  g_pGameData->m_Config.m_nFrameFactor = 2;
  Probe* p = new Probe("p");
  p->SetFadeStep(100);
  p->m_bDisableWhileFading = 1;
  m_pRoot->AddControl(p, -1);
  // The step is already set, so Create keeps the alpha 0xC0 as the target and starts from 0. The
  // first draw adds 100, which is 0x64; the second would reach 200 and stops at the target, 192.
  // The step then falls to 0 and the control is enabled again.
  p->Create(m_pRoot, 0, 0, 10, 10, CS_FILLBACK, 0xC0123456, nullptr);
  EXPECT_EQ(p->m_dwBackColor, 0x00123456u);
  p->Draw();
  EXPECT_EQ(p->m_dwBackColor, 0x64123456u);
  EXPECT_FALSE(p->IsEnable());
  p->Draw();
  EXPECT_EQ(p->m_dwBackColor, 0xC0123456u);
  EXPECT_EQ(p->m_byFadeStep, 0);
  EXPECT_TRUE(p->IsEnable());
}

TEST_F(ControlTest, BackgroundFollowsStyleBits) {
  test::FakeImages()[test::ImageKey(3, 7)] = test::FakeImage{40, 20, 4, 6};
  CTexture* tex = MakePicture(3, 7);
  // CS_NOBACK wins over the fill. The picture starts at the control's corner less the back offset,
  // 10 - 2 = 8 and 20 - 2 = 18, and a frame of 3 shifts it to 11,21. At half scale half of the
  // picture's own 4,6 is added, which gives 10,21.
  const struct {
    DWORD style;
    int frame;
    float scale;
    const char* expected;
  } cases[] = {
      {CS_NOBACK | CS_FILLBACK, 2, 1, ""},
      {CS_FILLBACK, 0, 1, "fill(10,20,49,39)#80FF0000"},
      {CS_FILLBACK, 2, 1, "frame(10,20,49,39/2)#FF00FF00#80FF0000"},
      {CS_TEXBACK, 0, 1, "tex(3:7)@8,18#80FF0000"},
      {CS_TEXBACK, 3, 1, "rect(10,20,49,39/1)#FF00FF00 tex(3:7)@11,21#80FF0000"},
      {CS_TEXBACK, 0, 0.5f, "blend(20) zoom(3:7)@10,21x0.50,0.50#80FF0000 blend(21)"},
  };
  for (const auto& c : cases) {
    Probe* p = AddProbe(m_pRoot, "p", 10, 20, 40, 20);
    p->m_dwStyle = c.style;
    p->SetBack(0x80FF0000, tex);
    p->SetFrame(c.frame, 0xFF00FF00);
    p->m_nBackOffsetX = 2;
    p->m_nBackOffsetY = 2;
    p->m_fScale = c.scale;
    DrawLog().clear();
    // The qualified call skips the probe's own Draw, so the log holds nothing but what the base
    // class draws.
    p->CControl::Draw();
    EXPECT_EQ(test::JoinDrawLog(), c.expected) << c.style << "/" << c.frame;
    m_pRoot->RemoveAll();
  }
}

TEST_F(ControlTest, HoveredControlWithTipAsksRootAfterDelay) {
  Probe* p = AddProbe(m_pRoot, "p", 10, 10, 50, 50);
  p->SetTips("tip");
  // Hovering starts at frame 100, so the tip is still held back at 111 and is given at 112.
  m_pGraphic->SetFrameCount(100);
  Feed(260, 20, 20);
  EXPECT_EQ(m_pRoot->GetHoverWnd(), p);
  EXPECT_EQ(p->GetHoverTip(111), nullptr);
  EXPECT_STREQ(p->GetHoverTip(112), "tip");
  // While the pointer counts as outside, drawing a hovered control must not claim the cursor; with
  // the flag cleared the same call does.
  m_pRoot->m_nMouseOutside = 1;
  p->CControl::Draw();
  EXPECT_EQ(m_pRoot->m_pCursorOwner, nullptr);
  m_pRoot->m_nMouseOutside = 0;
  p->CControl::Draw();
  EXPECT_EQ(m_pRoot->m_pCursorOwner, p);
  EXPECT_EQ(m_pRoot->m_nCursorType, -1);
  // Deleting the owner clears the cursor state, the hover and the focus.
  ASSERT_TRUE(p->SetFocus());
  // RemoveControl needs the address of a CControl pointer and clears that one. p keeps the old
  // address and must not be used afterwards.
  CControl* held = p;
  m_pRoot->RemoveControl(&held);
  EXPECT_EQ(m_pRoot->m_pCursorOwner, nullptr);
  EXPECT_EQ(m_pRoot->m_nCursorType, -2);
  EXPECT_EQ(m_pRoot->GetHoverWnd(), nullptr);
  EXPECT_EQ(m_pRoot->GetFocusControl(), m_pRoot);
}

TEST_F(ControlTest, TextHelpersAlignWithinTheirWidth) {
  Probe* p = AddProbe(m_pRoot, "p", 10, 20, 100, 20);
  DrawLog().clear();
  // The text starts from 10 + 5 = 15 and has 60 - 24 = 36 pixels to spare: none of it goes in
  // front for 0, half for 1, giving 33, and all for 2, giving 51.
  for (int align : {0, 1, 2}) p->TextOutAlign(5, 0, 60, "abcd", align, 0xFF010203, 0, 0, 0, 1);  // 24 pixels
  // The pair is centred as one text of 24 pixels: the first half starts at 10 + 18 = 28 and the
  // second follows 12 pixels later at 40.
  p->TextOutPair(0, 5, 60, "ab", 1, 0xFF000001, "cd", 0xFF000002, 0, 0, 0, 1);
  // Null text draws nothing, so the expected log has no entry for it.
  p->TextOut(0, 0, nullptr, 0, 0, 0, 0, 1);
  EXPECT_EQ(test::JoinDrawLog(),
            "text(abcd)@15,20#FF010203/f1 text(abcd)@33,20#FF010203/f1 text(abcd)@51,20#FF010203/f1 "
            "text(ab)@28,25#FF000001/f1 text(cd)@40,25#FF000002/f1");
}

TEST_F(ControlTest, BarsAndInputFramesComeFromInterfacePieces) {
  test::FakeImages()[test::ImageKey(3, 2144)] = test::FakeImage{4, 10, 0, 0};
  test::FakeImages()[test::ImageKey(3, 2145)] = test::FakeImage{1, 10, 0, 0};
  test::FakeImages()[test::ImageKey(3, 2146)] = test::FakeImage{6, 10, 0, 0};
  Probe* p = AddProbe(m_pRoot, "p", 10, 20, 100, 20);
  auto draw = [p] {
    p->DrawRowBar(0, 0, 50, 0);
    p->DrawInputBackground(0, 0, 10, 500);  // clamped to 20 x 400
  };
  // The first pass merely gets the pictures queued. They are loaded afterwards, and the second
  // pass is the one compared.
  draw();
  LoadQueuedTextures();
  DrawLog().clear();
  draw();
  const std::string log = test::JoinDrawLog();
  // The end pieces are 4 and 6 wide, so the middle one is stretched over the remaining 50 - 10 =
  // 40 pixels, from 14 to 54.
  EXPECT_NE(log.find("tex(3:2144)@10,20#FFFFFFFF zoom(3:2145)@14,20x40.00,1.00#FFFFFFFF tex(3:2146)@54,20#"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("zoom(3:4501)@10,20x1.00,1.00"), std::string::npos) << log;
  // The clamped frame is 20 x 400. With pieces of 8 pixels the middle covers 4 x 384, a scale of
  // 0.5 and 48, and the last corner sits at 10 + 20 - 8 = 22 and 20 + 400 - 8 = 412.
  EXPECT_NE(log.find("zoom(3:4505)@18,28x0.50,48.00"), std::string::npos) << log;
  EXPECT_NE(log.find("zoom(3:4509)@22,412x1.00,1.00"), std::string::npos) << log;
}

TEST_F(ControlTest, PointInRectExcludesLeftAndTopEdges) {
  // The last four arguments are left, top, width and height. The range is moved by one pixel: x
  // from 11 to 30 hits, which is still 20 columns.
  EXPECT_FALSE(CControl::PointInRect(10, 15, 10, 10, 20, 20));
  EXPECT_TRUE(CControl::PointInRect(11, 11, 10, 10, 20, 20));
  EXPECT_TRUE(CControl::PointInRect(30, 30, 10, 10, 20, 20));
  EXPECT_FALSE(CControl::PointInRect(31, 30, 10, 10, 20, 20));
}

// Masks come from pack 2 ("mask"): width x height bits, most significant first.
class MaskTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    // The stream exists for these tests alone. It is deleted before the base teardown, and the
    // global is cleared so that later tests do not find a dead pointer.
    g_pStream = new CStream;
  }
  void TearDown() override {
    delete g_pStream;
    g_pStream = nullptr;
    ControlTest::TearDown();
  }
  void WriteMask(int index, const packwriter::Bytes& bytes) {
    // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
    ASSERT_TRUE(packwriter::WriteLooseFile(m_dir.Path(), "mask", index, "tex", bytes));
  }
};

TEST_F(MaskTest, MaskBitsDecideHitsRowByRow) {
  // 10 x 2: row 0 = 1100000000, row 1 = 0000000011 (rows are not padded).
  WriteMask(5, {0xC0, 0x00, 0x30});
  Probe* p = AddProbe(m_pRoot, "p", 100, 100, 10, 2);
  ASSERT_TRUE(p->SetMask(5, 10, 2));
  const struct {
    int x, y;
    bool hit;
  } cases[] = {{0, 0, true}, {1, 0, true}, {2, 0, false}, {9, 0, false},
               {7, 1, false}, {8, 1, true}, {9, 1, true}, {10, 1, false}, {-1, 0, false}};
  // The bit index is y * 10 + x. Point 8,1 is bit 18, the third bit of the last byte 0x30, and it
  // is set; 7,1 is bit 17 and is clear. Columns -1 and 10 lie outside the mask and miss.
  for (const auto& c : cases) EXPECT_EQ(p->IsInMask(c.x, c.y), c.hit) << c.x << "," << c.y;
  // HitTest and Msg take screen points and subtract the control's corner at 100,100, so 102 is
  // column 2, a clear bit, and the press there is refused.
  EXPECT_TRUE(p->HitTest(101, 100));
  EXPECT_FALSE(p->HitTest(102, 100));
  EXPECT_FALSE(p->Msg(262, PackXY(102, 100), 0));
  EXPECT_TRUE(p->Msg(262, PackXY(100, 100), 0));
}

TEST_F(MaskTest, ShortOrMissingMaskIsRefusedAndLogged) {
  WriteMask(1, packwriter::Bytes(24, 0xFF));  // 14 x 14 = 196 bits = 25 bytes
  WriteMask(2, packwriter::Bytes(23, 0xFF));
  Probe* p = AddProbe(m_pRoot, "p", 0, 0, 14, 14);
  EXPECT_TRUE(p->SetMask(1, 14, 14));  // one byte short is accepted
  EXPECT_FALSE(p->SetMask(2, 14, 14));
  // A refused mask also drops the one set before it, so the control goes back to having none.
  EXPECT_EQ(p->m_nMaskWidth, 0);
  EXPECT_TRUE(p->IsInMask(13, 13));  // no mask: every point hits
  EXPECT_FALSE(p->SetMask(70000, 14, 14));
  EXPECT_FALSE(p->SetMask(1, 0, 14));
  // Asked again frame after frame, each complaint stays one line.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(p->SetMask(2, 14, 14));
    EXPECT_FALSE(p->SetMask(70000, 14, 14));
  }
  // The log shows the index as 4464 because it is cut to 16 bits: 70000 - 65536. The order is that
  // of the first complaints, and the repeats in the loop add no lines.
  EXPECT_EQ(FocusErrLog(), "LenErr: i=23, len=25\nMaskIndexErr: wMask=4464\nInSizeErr: w=0, h=14\n");
}

TEST_F(ControlTest, AlphaHitTestAsksTheBackTexture) {
  Probe* p = AddProbe(m_pRoot, "p", 0, 0, 40, 20);
  p->SetBack(0xFFFFFFFF, MakePicture(3, 9));
  // With this flag set and no bit mask loaded, the alpha of the back picture decides what counts
  // as a hit.
  p->m_dwAlphaHitTest = 1;
  EXPECT_TRUE(p->IsInMask(5, 5));    // opaque half of the fake picture
  EXPECT_FALSE(p->IsInMask(30, 5));  // transparent half
}

}  // namespace
