/*
 * Exercises the button controls through a fake window, where textures, audio, events and draw
 * calls are recorded as plain data and compared as strings. Most tests put a button into the
 * window, call Create, feed clicks or draw a frame, and then check its images, state and logs.
 * Image ids carry much of the proof, since state, colour variant and skin type all shift the id.
 * Configuration, image tables, guides and the exclusive input group are globals, so a test sets
 * them before the call that reads them. The last tests cover the style id table and the exclusive
 * input group.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Audio.h"
#include "gui/CtrlButton.h"
#include "gui/ExclusiveInput.h"
#include "gui/NewbieAim.h"
#include "model/help/NewBieGuide.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/win32/Clock.h"
#include "support/app/GuiHarness.h"

namespace {

using test::DrawLog;
using test::EventLog;
using test::FakeTexture;
using test::GuiTest;
using test::JoinEvents;
using test::Probe;

// Reads exactly three entries, so the array must hold at least that many. An empty slot gives
// "null", which lets a test tell a missing image from a wrong one.
std::string Faces(CTexture* const* faces) {
  std::string out;
  for (int i = 0; i < 3; i++) out += (i ? "," : "") + (faces[i] ? static_cast<FakeTexture*>(faces[i])->Name() : "null");
  return out;
}

// The window's origin is at screen (100, 100). A button created at (10, 10) therefore starts at
// screen (110, 110), and a click at (115, 115) lands 5 pixels inside it.
class ButtonTest : public test::WindowedGuiTest {
 protected:
  // Hands the button back with its own type so that a test can add and configure it in one go.
  // Callers must not delete it: removing it from the window also releases its textures.
  template <class T>
  T* Add(T* button) {
    window->AddControl(button, -1);
    return button;
  }
};

TEST_F(ButtonTest, StateButtonCyclesAndShowsItsStateImages) {
  g_pGameData->m_Config.SetControlColor(CTRL_WINDOWR, 2);  // the variant follows: 1
  auto* b = Add(new CCtrlButtonR);
  ASSERT_TRUE(b->Create(window, 10, 10, 1000, 2));
  EXPECT_EQ(Faces(b->m_pFace), "3:1003,3:1004,3:1005");  // base + 12 x state + 3 x variant + face
  // Variant 1 adds 3 and each state adds 12: state 1 starts at 1000 + 12 + 3 = 1015, state 2 at
  // 1027. The third click wraps to state 0. The 2 passed to Create is thus the highest state, not
  // the number of states.
  const char* expected[] = {"3:1015,3:1016,3:1017", "3:1027,3:1028,3:1029", "3:1003,3:1004,3:1005"};
  for (const char* faces : expected) {
    Click(115, 115);
    EXPECT_EQ(Faces(b->m_pFace), faces);
  }
  EXPECT_EQ(b->GetState(), 0);
  EXPECT_EQ(audio.calls.size(), 3u);
  EXPECT_EQ(audio.calls[0].args, (std::vector<intptr_t>{1, 5, 1, 0, 1, 6, 0}));
  // SetState clamps.
  b->SetState(9);
  EXPECT_EQ(b->GetState(), 2);
}

TEST_F(ButtonTest, ClicksNotifyTheParentAndPostCommandRecords) {
  auto* b = Add(new CCtrlButtonR);
  ASSERT_TRUE(b->Create(window, 10, 10, 1000, 0));
  EXPECT_TRUE(b->SetStateMsg(0, 1500, 7, 8, 1));
  EXPECT_TRUE(b->SetStateMsg(1, 1501, 9, 10, 0));
  // Refused calls must leave the two records set above as they were; the clicks below still post
  // 1500 and 1501.
  EXPECT_FALSE(b->SetStateMsg(3, 1502, 0, 0, 0));
  EXPECT_FALSE(b->SetStateMsg(2, 513, 0, 0, 0));
  const std::string self = std::to_string(reinterpret_cast<intptr_t>(b));
  Click(115, 115);
  // The order matters: the parent hears of the click first, then the root gets the posted record.
  EXPECT_EQ(JoinEvents(), "w:513(0) root:1500(7,8)");
  // A right click posts record 1 only with the right-click flag.
  EventLog().clear();
  Feed(265, 115, 115);
  Feed(266, 115, 115);
  EXPECT_EQ(JoinEvents(), "");
  b->m_bRightClick = 1;
  Feed(265, 115, 115);
  Feed(266, 115, 115);
  EXPECT_EQ(JoinEvents(), "w:513(1) root:1501(9,10)");
  // Index 3 and above tell the parent but post nothing.
  EventLog().clear();
  EXPECT_TRUE(b->OnClick(3));
  EXPECT_EQ(JoinEvents(), "w:513(3)");
  EXPECT_EQ(b->GetState(), 0);  // one state: a plain push button
  // 33 is not taken; the field still reads 5 afterwards.
  b->SetClickSound(33);
  EXPECT_EQ(b->m_nClickSound, 5);
  // Without a parent both calls must fail cleanly by returning false, as there is nobody to
  // notify.
  CCtrlButtonR orphan;
  EXPECT_FALSE(orphan.Create(nullptr, 0, 0, 1000, 0));
  EXPECT_FALSE(orphan.OnClick(0));
}

TEST_F(ButtonTest, ControlColourChoosesTheVariantAtRunTime) {
  auto* b = Add(new CCtrlButtonR);
  b->m_pRootInput = nullptr;
  ASSERT_TRUE(b->Create(window, 10, 10, 1000, 0));
  const struct {
    int color;
    int variant;
  } cases[] = {{0, 0}, {4, 0}, {-1, 0}, {2, 1}, {3, 2}, {-1, 2}, {1, 0}};
  for (const auto& c : cases) {
    g_pGameData->m_Config.SetControlColor(CTRL_WINDOWR, c.color);
    // The button is not created again after a colour change; a draw is enough for it to show the
    // new variant.
    b->Draw();
    EXPECT_EQ(b->m_nVariant, c.variant) << c.color;
  }
  EXPECT_EQ(Faces(b->m_pFace), "3:1000,3:1001,3:1002");
}

TEST_F(ButtonTest, StateButtonCaptionSitsByFace) {
  auto* b = Add(new CCtrlButtonR);
  ASSERT_TRUE(b->Create(window, 10, 10, 1000, 0));  // 40 x 20
  b->SetText("ok");
  // Keeps the pointer off the button, so that the normal face, image 1000, is drawn.
  m_pRoot->m_nPointerX = m_pRoot->m_nPointerY = 0;
  DrawFrame();
  // "ok" is 12 pixels wide, so centring it in 40 leaves 14 on the left: 110 + 14 = 124.
  EXPECT_NE(test::JoinDrawLog().find("tex(3:1000)@110,110#FFFFFFFF text(ok)@124,114#"), std::string::npos)
      << test::JoinDrawLog();
  b->SetAppText("+1");
  DrawFrame();
  // Both texts are placed as one block: 12 + 5 + 12 = 29 pixels, which leaves 5 on the left of 40.
  // The first starts at 115 and the second at 115 + 12 + 5 = 132.
  EXPECT_NE(test::JoinDrawLog().find("text(ok)@115,114#"), std::string::npos);
  EXPECT_NE(test::JoinDrawLog().find("text(+1)@132,114#"), std::string::npos);
}

TEST_F(ButtonTest, SkinnedButtonTakesSkinImagesAndTheirOffsets) {
  // Must be registered before Create, which takes the button's size and offsets from this image.
  test::FakeImages()[test::ImageKey(3, GetSkinTexId(4, 0))] = test::FakeImage{60, 24, 3, 2};
  auto* b = Add(new CCtrlButtonS);
  ASSERT_TRUE(b->Create(window, 10, 10, 4, 2));
  EXPECT_EQ(Faces(b->m_pTex), "3:512,3:513,3:514");
  EXPECT_EQ(static_cast<FakeTexture*>(b->m_pTex[0])->m_nVariant, 1);  // follows the colour scheme
  EXPECT_EQ(b->m_nWidth, 60);
  EXPECT_EQ(b->m_nX, 13);  // placed at (x, y) + the normal face's offsets
  EXPECT_EQ(b->m_nY, 12);
  b->SetState(1);  // the next state takes the next skin type
  EXPECT_EQ(Faces(b->m_pTex), "3:515,3:516,3:517");
  b->ChangeType(700);
  // The state survives the type change: state 1 on type 700 shows type 701, hence 10003 and not
  // 10000.
  EXPECT_EQ(Faces(b->m_pTex), "3:10003,3:10004,3:10005");
  const struct {
    int type, piece, id;
  } ids[] = {{699, 0, 2597}, {699, 2, 2599}, {700, 0, 10000}, {700, 1, 10001}, {1, 0, 503}};
  // Ids run in threes, 500 + 3 x type + piece, up to type 699: 500 + 2097 = 2597. From type 700 on
  // they restart at 10000.
  for (const auto& c : ids) EXPECT_EQ(GetSkinTexId(c.type, c.piece), c.id) << c.type;
  auto* none = Add(new CCtrlButtonS);
  // Type 0 has no images, so the size must come from these defaults, set before Create.
  none->m_nDefaultWidth = 30;
  none->m_nDefaultHeight = 12;
  ASSERT_TRUE(none->Create(window, 0, 0, 0, 1));
  EXPECT_EQ(Faces(none->m_pTex), "null,null,null");
  EXPECT_EQ(none->m_nWidth, 30);
}

TEST_F(ButtonTest, CheckBoxKeepsImagesAndShowsPressedWhileSet) {
  auto* b = Add(new CCtrlButtonS);
  b->m_bCheckBox = 1;
  ASSERT_TRUE(b->Create(window, 10, 10, 4, 2));
  Click(115, 115);
  EXPECT_EQ(b->GetState(), 1);
  // A check box stays on type 4 in state 1, where a plain skinned button would move on to 3:515.
  // Only the drawn face tells the states apart.
  EXPECT_EQ(Faces(b->m_pTex), "3:512,3:513,3:514");
  m_pRoot->m_nPointerX = m_pRoot->m_nPointerY = 0;
  DrawFrame();
  EXPECT_EQ(b->m_nCurFace, 2);
  b->SetState(0);
  DrawFrame();
  EXPECT_EQ(b->m_nCurFace, 0);
}

TEST_F(ButtonTest, DisabledSkinnedButtonTurnsGreyUnlessCheckBox) {
  const int before = test::LiveTextures();  // the root's own (the automatic tips' button)
  for (BYTE checkbox : {0, 1}) {
    auto* b = Add(new CCtrlButtonS);
    b->m_bCheckBox = checkbox;
    ASSERT_TRUE(b->Create(window, 10, 10, 4, 1));
    b->SetEnable(0);
    // The "~" marks a greyed texture. Enabling must bring the plain images back, and the count
    // after the loop proves that neither set leaks.
    EXPECT_EQ(Faces(b->m_pTex), checkbox ? "3:512,3:513,3:514" : "3:512~,3:513~,3:514~");
    b->SetEnable(1);
    EXPECT_EQ(Faces(b->m_pTex), "3:512,3:513,3:514");
    window->RemoveAll();
  }
  EXPECT_EQ(test::LiveTextures(), before);
}

TEST_F(ButtonTest, ButtonOutsideItsClipControlIsDisabledAndNotDrawn) {
  Probe* clip = AddProbe(window, "clip", 0, 0, 100, 100);
  auto* b = Add(new CCtrlButtonS);
  ASSERT_TRUE(b->Create(window, 80, 10, 4, 1));  // 40 wide: half outside
  b->m_pClipCtrl = clip;
  b->SetText("go");
  // The enabled flag follows from drawing, so each check of it comes after a frame. Here the
  // button spans 80 to 120 and crosses the clip edge at 100.
  EXPECT_EQ(DrawFrame().find("go"), std::string::npos);
  EXPECT_FALSE(b->IsEnable());
  b->Move(10, 10);
  EXPECT_NE(DrawFrame().find("text(go)"), std::string::npos);
  EXPECT_TRUE(b->IsEnable());
  // A button that covers its clip control passes too.
  clip->ReSize(10, 5);
  // The clip now spans 15 to 25 by 15 to 20, wholly within the button's 10 to 50 by 10 to 30.
  clip->Move(15, 15);
  DrawFrame();
  EXPECT_TRUE(b->IsEnable());
}

TEST_F(ButtonTest, SkinnedCaptionColoursFollowTheFace) {
  g_pGameData->m_dwColorTable[255] = 0xFF111111;
  g_pGameData->m_Config.m_dwCurColor[0] = 0xFF000022;
  g_pGameData->m_Config.m_dwCurColor[2] = 0xFF000033;
  auto* b = Add(new CCtrlButtonS);
  ASSERT_TRUE(b->Create(window, 10, 10, 4, 1));  // 40 x 20 at screen (110, 110)
  b->SetText("ab");                               // 12 pixels
  m_pRoot->m_nPointerX = m_pRoot->m_nPointerY = 0;
  EXPECT_NE(DrawFrame().find("text(ab)@124,114#FF111111"), std::string::npos);
  b->m_bHighlight = 1;
  // A highlighted caption moves one pixel up and left of its normal place; a pressed one, below,
  // moves one down and right.
  EXPECT_NE(DrawFrame().find("text(ab)@123,113#FF000033"), std::string::npos);
  // The press is put together by hand so that the button is still held when the frame is drawn.
  // The highlight flag stays set, which shows that the pressed look wins.
  b->m_bLeftHeld = 1;
  g_pInput->WndMessage(0x0200, 0, PackXY(115, 115));
  m_pRoot->m_nPointerX = m_pRoot->m_nPointerY = 115;
  b->m_bPointerInside = 1;
  EXPECT_NE(DrawFrame().find("text(ab)@125,115#FF000022"), std::string::npos);
  b->m_nCaptionOffsetX = 3;
  b->m_bAbsCaption = 1;
  // An absolute caption is not centred: x is 110 + 3 = 113, and the pressed shift no longer
  // applies.
  EXPECT_NE(DrawFrame().find("scroll(ab)@113,114#FF000022/800x600"), std::string::npos) << test::JoinDrawLog();
}

TEST_F(ButtonTest, GuidedButtonPulsesUntilClickedAndCompletesTheStep) {
  platform::ScopedManualClock clock;
  clock.now = 1250;  // 250 of 500: alpha 80
  auto* step = new CNewBieGuideSeq;
  step->m_wStep = 3;
  g_NewBieGuide.AddStep(step);
  g_NewBieGuide.GotoStep(3);
  auto* b = Add(new CCtrlButtonS);
  ASSERT_TRUE(b->Create(window, 10, 10, 4, 1));
  b->m_nNewbieAimStep = 3;
  m_pRoot->m_nPointerX = m_pRoot->m_nPointerY = 0;
  // The pulse draws the third face, 512 + 2, over the button with alpha 0x50 = 80, then puts the
  // blend mode back to 0 for whatever is drawn next.
  EXPECT_NE(DrawFrame().find("blend(3) tex(3:514)@110,110#50FFFFFF blend(0)"), std::string::npos)
      << test::JoinDrawLog();
  Click(115, 115);
  // Read through the test's own pointer, so the guide must keep this very object alive after the
  // step is done.
  EXPECT_EQ(step->m_dwFlags & 1, 1u);
  EXPECT_FALSE(b->AnalyseNewbieAim());
  EXPECT_EQ(DrawFrame().find("blend(3)"), std::string::npos);
}

TEST_F(ButtonTest, GardenButtonAdvancesItsGuide) {
  for (int number : {4, 5}) {
    auto* step = new CNewBieGuideSeq;
    step->m_wStep = static_cast<WORD>(number);
    g_GardenGuide.AddStep(step);
  }
  g_GardenGuide.GotoStep(4);
  auto* b = Add(new CCtrlButtonS);
  ASSERT_TRUE(b->Create(window, 10, 10, 4, 1));
  b->m_nGardenGuideAimStep = 4;
  Click(115, 115);
  EXPECT_EQ(g_GardenGuide.m_nCurStep, 5);
  Click(115, 115);  // no longer aimed
  EXPECT_EQ(g_GardenGuide.m_nCurStep, 5);
}

TEST_F(ButtonTest, TextureButtonFallsBackToEarlierImagesAndToggles) {
  test::MissingImages() = {test::ImageKey(3, 202), test::ImageKey(3, 203), test::ImageKey(3, 205)};
  const int before = test::LiveTextures();  // the root's own (the automatic tips' button)
  auto* b = Add(new CCtrlButton);
  ASSERT_TRUE(b->Create(window, 10, 10, 200, 1));
  std::string names;
  for (CTexture* t : b->m_pTex) names += (t ? static_cast<FakeTexture*>(t)->Name() : "null") + " ";
  // An empty slot takes the image two slots earlier: slot 2 takes 200, slot 3 takes 201, and slot
  // 5 takes what slot 3 ended up with. Shared images count once, hence only 3 new textures.
  EXPECT_EQ(names, "3:200 3:201 3:200 3:201 3:204 3:201 ");
  EXPECT_EQ(test::LiveTextures(), before + 3);
  EXPECT_FALSE(b->IsOn());
  Click(115, 115);
  EXPECT_TRUE(b->IsOn());
  // Switched on, the button uses the next block of six images: 200 + 6 = 206.
  EXPECT_EQ(static_cast<FakeTexture*>(b->m_pTex[0])->Name(), "3:206");
  EXPECT_EQ(JoinEvents(), "w:513(0)");
  EXPECT_EQ(b->GetTagClass(), &CControl::s_TagClass);
  window->RemoveAll();
  EXPECT_EQ(test::LiveTextures(), before);
}

TEST(StyleTexTest, StyleTableAndItsGaps) {
  const struct {
    int style, id;
  } cases[] = {{0, 10001}, {9, 10133}, {10, -1},     {11, 10109}, {46, 10501}, {47, -1},   {99, -1},
               {100, 11001}, {107, 12425}, {233, 10421}, {234, -1}, {-1, -1}};
  for (const auto& c : cases) EXPECT_EQ(GetStyleTexId(c.style), c.id) << c.style;
  int known = 0;
  for (int style = 0; style < 300; style++) known += GetStyleTexId(style) != -1;
  // The total catches an entry added or dropped in a range that the rows above don't sample.
  EXPECT_EQ(known, 180);
}

TEST_F(ButtonTest, ExclusiveGroupSwallowsKeysAndButtonsButNotMovesOrWheel) {
  Probe* member = AddProbe(window, "member", 0, 0, 50, 50);
  Probe* other = AddProbe(window, "other", 200, 0, 50, 50);
  ASSERT_TRUE(other->SetFocus());
  other->m_bTakeKeys = true;
  g_ExclusiveInput.Reset(7);
  g_ExclusiveInput.Add(member);
  g_ExclusiveInput.Add(nullptr);
  EventLog().clear();
  const struct {
    UINT code;
    bool swallowed;
  } cases[] = {{257, true}, {258, true}, {259, false}, {260, false}, {261, false}, {262, true},
               {263, true}, {264, true}, {265, true},  {266, true},  {267, false}, {268, false}};
  // The point lies over the other probe, which also has the focus and takes keys, yet it must
  // receive nothing.
  for (const auto& c : cases) EXPECT_EQ(g_ExclusiveInput.Msg(c.code, PackXY(310, 110), 0), c.swallowed) << c.code;
  // Key 54 is the low byte of the packed position, 310 - 256, because the loop passes the same
  // argument for every code.
  EXPECT_EQ(JoinEvents(), "member:key54");  // offered, refused, swallowed all the same
  EventLog().clear();
  EXPECT_TRUE(g_ExclusiveInput.Msg(262, PackXY(110, 110), 0));
  // A press on a member is swallowed too, but the member gets it first, along with the focus and
  // in its own coordinates.
  EXPECT_EQ(JoinEvents(), "w:blur other:blur member:focus member:down@10,10");
  // Through the main window: a key goes nowhere else, a move still reaches the tree.
  EventLog().clear();
  Key('Q');
  Feed(260, 310, 110);
  EXPECT_EQ(JoinEvents(), "member:key81");
  EXPECT_EQ(m_pRoot->m_pLastMoveTaker, window);
  // Destroying a member ends the group.
  CControl* held = member;
  // RemoveControl takes the address of a CControl pointer, which a Probe pointer can't supply,
  // hence the copy. The group must drop the member by itself, or its list would keep a dangling
  // pointer.
  window->RemoveControl(&held);
  EXPECT_EQ(g_ExclusiveInput.GetId(), 0);
  EXPECT_TRUE(g_ExclusiveInput.m_List.empty());
}

}  // namespace
