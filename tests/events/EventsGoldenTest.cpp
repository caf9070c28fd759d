// The events' windows drawn by the real renderer on an 800 x 600 headless
// device, each against a golden image of its own region in
// tests/events/golden/. Pictures are flat test blocks; the test fonts draw
// the texts as marks.
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R events.
#include <gtest/gtest.h>

#include "engine/game/GlobalData.h"
#include "events/ActivityBulletinWnd.h"
#include "events/AltarReward.h"
#include "events/ActivityForms.h"
#include "events/BabyNameWnd.h"
#include "events/HealthNotice.h"
#include "events/PrizeWnds.h"
#include "events/PuppetWnds.h"
#include "events/StoryWnd.h"
#include "events/ReviveCountDown.h"
#include "events/VolcanoHud.h"
#include "model/events/VolcanoIsland.h"
#include "events/VolcanoWnds.h"
#include "events/RegisterSuccess.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace events_golden_test {

using gui_test::Block;
using gui_test::Framed;
using namespace packwriter;

// Opens the events' windows by messages to the main root, sets their state and the manual clock,
// draws them and compares a region or a window with a stored image. SetUp starts the GUI on a pack
// of made-up pictures and points the program's globals at the fixture's own objects. What a
// picture shows depends on the clock steps between opening and drawing, so their order and size
// are part of each test. The volcano managers are program-wide and not reset by TearDown, so the
// tests that use them put them back themselves.
class EventsGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    clock.now = 500000;
    // The pictures are the same for every test: painted once a process.
    static const PackWriter ui = Pictures();
    // The pack is a static that outlives the test, while the GUI is started afresh for each one.
    StartGui(ui, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    // These globals point into the fixture, which ends with the test; TearDown sets them back to
    // null for that reason.
    g_pGlobalData = &global;
    g_pCharacter = &player;
    // The queue of deferred messages is shared by the whole process, so one left by an earlier
    // test could be delivered in this one's first frame.
    CSelfHelper::FrameMsgs().clear();
  }
  // Paints the pictures under the ids that the windows ask for. Sizes and colours vary between
  // pictures so that a swapped or misplaced one shows in the golden image.
  static PackWriter Pictures() {
    PackWriter ui;
    const struct {
      int style, width, height;
      uint16_t inside;
    } frames[] = {{156, 170, 70, 0xF336}, {189, 200, 110, 0xF363}, {112, 280, 190, 0xF246}, {93, 280, 220, 0xF264},
                  {44, 300, 140, 0xF426}, {92, 280, 280, 0xF642},
                  {111, 280, 190, 0xF2A6}, {113, 280, 190, 0xF26A}, {114, 280, 220, 0xF6A2}, {154, 280, 220, 0xF62A}};
    for (const auto& f : frames) {
      // Both states of a frame get the same picture, so these images do not tell the states apart.
      for (int state = 0; state < 2; ++state) ui.Add(GetWindowFrameTexId(f.style, state), Framed(f.width, f.height, 0xFFFF, f.inside));
    }
    for (int skin : {4, 5, 455, 1020, 146, 90, 91, 0}) {
      for (int face = 0; face < 3; ++face) {
        // The three faces of a skin look alike, so a button's face is not checked. Adding the skin
        // number gives each skin its own inside: 0xF555 for skin 0 and 0xF951 for skin 1020.
        ui.Add(GetSkinTexId(skin, face), Framed(skin == 146 ? 70 : 40, 20, 0xFFF0, static_cast<uint16_t>(0xF555 + skin)));
      }
    }
    ui.Add(CHealthNoticeWnd::kPicture, Framed(404, 428, 0xFEEE, 0xF123));
    ui.Add(CRegisterSuccess::kPicture, Framed(420, 130, 0xFEEE, 0xF213));
    ui.Add(CActivityBulletinPicWndQ::kFirstPicture + 3, Block(120, 60, 0xF4A4));
    ui.Add(CActivityWndQ::kSlotCover, Block(44, 44, 0xF777));
    // The puppet banner's frame, strip and layers, the board's digits and grades.
    for (int state = 0; state < 2; ++state) {
      ui.Add(GetWindowFrameTexId(187, state), Framed(560, 300, 0xFFFF, 0xF222));
      ui.Add(GetWindowFrameTexId(188, state), Framed(460, 300, 0xFFFF, 0xF234));
    }
    ui.Add(CPuppetEffectWnd::kFramePicture, Framed(560, 300, 0xFF00, 0x0000));
    ui.Add(CPuppetEffectWnd::kStripPicture, Block(900, 129, 0xF5A5));
    // The layers share a width but shrink in height, 129, 109, 89, 69 and 49, and go from 0xF300
    // to 0xF744, so each can be told from the others.
    for (int i = 0; i < 5; ++i) ui.Add(CPuppetEffectWnd::kFirstLayer + i, Block(1906, 129 - 20 * i, static_cast<uint16_t>(0xF300 + 0x0111 * i)));
    ui.Add(CPuppetEffectWnd::kSlider, Block(60, 60, 0xFF55));
    // The id is built from the character code, not the digit: '0' is 48, so the digits take
    // pictures 4330 to 4339.
    for (int c = '0'; c <= '9'; ++c) ui.Add(4282 + c, Framed(15, 20, 0xFFFF, static_cast<uint16_t>(0xF400 + (c - '0') * 0x0011)));
    // The story's pictures, portrait, bubble, page-turn overlay and dots.
    ui.Add(4960, Framed(560, 300, 0xFFFF, 0xF468));
    ui.Add(4961, Framed(560, 300, 0xFFFF, 0xF846));
    ui.Add(7400, Framed(560, 300, 0xFFFF, 0xF684));
    ui.Add(4971, Framed(192, 240, 0xFFF0, 0xFA88));
    ui.Add(4959, Framed(412, 70, 0xFFFF, 0xFEEE));
    for (int r = 0; r < 8; ++r) {
      // The picture to show can be read from its size: these widen from 60 to 200 as r grows, and
      // the set below gets shorter, from 300 to 90.
      ui.Add(4820 + r, Block(60 + 20 * r, 300, 0xF888));
      ui.Add(4800 + r, Block(40, 300 - 30 * r, 0xF0F0));
    }
    for (int d = 0; d < 10; ++d) {
      // Both dot sets widen by 10 per step, 10 to 100, so the step reached shows as a length.
      ui.Add(4840 + d, Block(10 + 10 * d, 6, 0xFFF0));
      ui.Add(4860 + d, Block(10 + 10 * d, 6, 0xF0FF));
    }
    for (int g = 4383; g <= 4388; ++g) ui.Add(g, Framed(40, 30, 0xFFF0, static_cast<uint16_t>(0xF800 + (g - 4383) * 0x0020)));
    // The volcano island's frames, pictures and buttons.
    for (int state = 0; state < 2; ++state) {
      ui.Add(GetWindowFrameTexId(255, state), Framed(300, 110, 0xFFFF, 0xF533));
      ui.Add(GetWindowFrameTexId(39, state), Framed(160, 170, 0xFFFF, 0xF353));
      ui.Add(GetWindowFrameTexId(256, state), Framed(360, 500, 0xFFFF, 0xF335));
    }
    // Fourteen pictures, 2771 to 2784, that differ by one colour step each, a difference hard to
    // see by eye.
    for (int i = 0; i < 14; ++i) ui.Add(2771 + i, Block(6, 6, static_cast<uint16_t>(0xF840 + i)));
    for (int state = 0; state < 2; ++state) {
      ui.Add(GetWindowFrameTexId(259, state), Framed(470, 350, 0xFFFF, 0xF8C8));
      ui.Add(GetWindowFrameTexId(243, state), Framed(380, 240, 0xFFFF, 0xFCC8));
    }
    for (int skin : {729, 732, 733, 745, 746}) {
      // As with the skins above, the number is added to the colour: 729 gives 0xF79D and 746 gives
      // 0xF7AE.
      for (int face = 0; face < 3; ++face) ui.Add(GetSkinTexId(skin, face), Framed(60, 22, 0xFFF0, static_cast<uint16_t>(0xF4C4 + skin)));
    }
    ui.Add(7704, Framed(40, 20, 0xFFFF, 0xFC84));
    ui.Add(7705, Framed(292, 100, 0xF0F0, 0x0000));
    ui.Add(7706, Block(46, 56, 0xF4F4));
    ui.Add(7707, Block(38, 45, 0xF44F));
    ui.Add(7318, Block(20, 12, 0xFFF4));
    ui.Add(7398, Framed(48, 48, 0xFF80, 0x0000));
    // Fourteen window pictures, 7713 to 7726, with insides from 0xF600 to 0xF6DD.
    for (int w = 7713; w <= 7726; ++w) ui.Add(w, Framed(140, 110, 0xFFFF, static_cast<uint16_t>(0xF600 + (w - 7713) * 0x0011)));
    ui.Add(3207, Block(30, 20, 0xF8AF));
    // The large countdown digits 0 to 9 are pictures 7319 to 7328.
    for (int d = 0; d < 10; ++d) ui.Add(7319 + d, Framed(120, 160, 0xFFFF, static_cast<uint16_t>(0xFA00 + d * 0x0011)));
    return ui;
  }
  void TearDown() override {
    global.m_ActivityBulletin.Clear();
    // A failed ASSERT leaves the test at once and skips its own closing message, so an open form
    // is closed here, while the root still exists.
    g_pMainWnd->Msg(WND_SEND_EGG, 0, 1);
    CSelfHelper::FrameMsgs().clear();
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }
  static constexpr int kWidth = 800, kHeight = 600;
  // Stands in for the platform clock as long as the fixture lives. Time moves only where a test
  // changes now, which keeps fades and glides the same on every run.
  platform::ScopedManualClock clock;
  CGlobalData global;
  CCharacter player;
};

// Two bulletins in the stack, the lower one fading in and the picture one
// above it fully shown, half-way through their glides.
TEST_F(EventsGoldenTest, BulletinStackMidFade) {
  CActivityBulletinMgr& mgr = global.m_ActivityBulletin;
  mgr.PushActivity("picture news", 5, 3, 0);
  DrawRoot();  // the picture bulletin's window
  // The picture bulletin gets 1500 ms before the text one exists and 500 more with it, so the two
  // are drawn at ages 2000 and 500.
  clock.now += 1500;
  DrawRootLoaded();
  // The text window is made by hand, not pushed through the manager, so the test chooses the
  // moment it appears.
  CControl* text = mgr.CreateWnd(1);
  CActivityBulletin words;
  words.SetWords("a long text bulletin that scrolls in its box");
  words.m_dwColor = 0xFFFFFF00;
  // The cast is not checked: it relies on CreateWnd(1) making the text kind. The words are set
  // before Create.
  static_cast<CActivityBulletinWndQ*>(text)->SetAB(words);
  g_pMainWnd->AddControl(text, -1);
  static_cast<CCtrlWindowS*>(text)->Create(g_pMainWnd, 0);
  clock.now += 500;
  DrawRootLoaded();
  // Only the lower right quarter of the 800 x 600 screen is compared.
  ExpectRegionGolden("bulletin_stack", 400, 300, 400, 300, "tests/events/golden/");
}

TEST_F(EventsGoldenTest, NoticeWithLinks) {
  const char* text = "Welcome back*see <http://example.org/a>.*rest well";
  // The text travels as a plain number holding its address. A string literal lasts for the whole
  // program, so the window may read it at any later draw.
  g_pMainWnd->Msg(WND_NEW_HEALTH_NOTICE, reinterpret_cast<intptr_t>(text), 0);
  ASSERT_NE(g_pMainWnd->m_pNewHealthNotice, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("notice_links", g_pMainWnd->m_pNewHealthNotice, "tests/events/golden/");
}

TEST_F(EventsGoldenTest, BabyNameAndRegistrationNotice) {
  // A first value of 2 opens the window here and 0 closes it.
  g_pMainWnd->Msg(WND_BABY_NAME, 2, 0);
  auto* baby = static_cast<CBabyNameWndQ*>(g_pMainWnd->m_pBabyName);
  ASSERT_NE(baby, nullptr);
  baby->m_pName->SetText("Lulu");
  DrawRootLoaded();
  ExpectWindowGolden("baby_name", baby, "tests/events/golden/");
  g_pMainWnd->Msg(WND_BABY_NAME, 0, 0);

  // Both values are addresses of texts, and two zeros close the window again.
  g_pMainWnd->Msg(WND_REGISTER_SUCCESS, reinterpret_cast<intptr_t>("account10b"), reinterpret_cast<intptr_t>("13800000000"));
  ASSERT_NE(g_pMainWnd->m_pRegisterSuccess, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("register_notice", g_pMainWnd->m_pRegisterSuccess, "tests/events/golden/");
  g_pMainWnd->Msg(WND_REGISTER_SUCCESS, 0, 0);
}

TEST_F(EventsGoldenTest, FormsAndTeleportList) {
  // The first value picks the form and a second value of 0 opens it; (0, 1) closes whichever is
  // open. With a first value of 0 the second one decides, as (0, 0) opens the egg form below.
  g_pMainWnd->Msg(WND_SEND_EGG, 3, 0);
  auto* form = static_cast<CActivityWndQ*>(g_pMainWnd->m_pActivityWnd);
  ASSERT_NE(form, nullptr);
  const char* texts[] = {"alice", "alice@example.org", "room 3"};
  for (int i = 0; i < 3; ++i) form->m_Edits[i]->SetText(texts[i]);
  DrawRootLoaded();
  ExpectWindowGolden("activity_form", form, "tests/events/golden/");
  g_pMainWnd->Msg(WND_SEND_EGG, 0, 1);

  // The other four sign-up forms, their fields filled: the zone and account
  // choices, the game room beside the zone, and the note under the fields of
  // the form without slots.
  const struct {
    int kind;
    const char* name;
    std::vector<const char*> texts;
  } variants[] = {
      {2, "activity_form_zones", {"zone B01", "bob", "bob@example.org"}},
      {4, "activity_form_accounts", {"carol", "normal", "13800000000"}},
      {5, "activity_form_rooms", {"dave", "zone 1", "room go", "dave@example.org"}},
      {6, "activity_form_note", {"erin", "13900000000", "erin@example.org", "100000"}},
  };
  for (const auto& v : variants) {
    // Names the variant in a failure message, which would otherwise not tell which round of the
    // loop failed.
    SCOPED_TRACE(v.name);
    g_pMainWnd->Msg(WND_SEND_EGG, v.kind, 0);
    auto* variant = static_cast<CActivityWndQ*>(g_pMainWnd->m_pActivityWnd);
    ASSERT_NE(variant, nullptr);
    ASSERT_EQ(variant->m_nKind, v.kind);
    // Guards the loop below, which indexes m_Edits by the number of texts. Kinds 5 and 6 have four
    // fields, kinds 2 and 4 three.
    ASSERT_EQ(variant->m_Edits.size(), v.texts.size());
    for (size_t i = 0; i < v.texts.size(); ++i) variant->m_Edits[i]->SetText(v.texts[i]);
    // The note exists in one form class alone; for the others the cast gives null and the step is
    // skipped.
    if (auto* kiltor = dynamic_cast<CActivityKiltorWndQ*>(variant)) kiltor->m_pNote->SetText("a note on two lines of the form");
    DrawRootLoaded();
    ExpectWindowGolden(v.name, variant, "tests/events/golden/");
    g_pMainWnd->Msg(WND_SEND_EGG, 0, 1);
  }

  g_pMainWnd->Msg(WND_SEND_EGG, 0, 0);
  ASSERT_NE(g_pMainWnd->m_pSendEgg, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("egg_form", g_pMainWnd->m_pSendEgg, "tests/events/golden/");
  g_pMainWnd->Msg(WND_SEND_EGG, 0, 1);

  g_pMainWnd->Msg(WND_SEND_EGG, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pMailInfo, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("mail_form", g_pMainWnd->m_pMailInfo, "tests/events/golden/");
  g_pMainWnd->Msg(WND_SEND_EGG, 0, 1);

  g_pMainWnd->Msg(WND_JUMP_ITEM, 1, 0);
  auto* list = static_cast<CJumpItemWnd*>(g_pMainWnd->m_pJumpItem);
  ASSERT_NE(list, nullptr);
  std::string records;
  for (int i = 0; i < 11; ++i) {
    std::string r(20, '\0');
    r[0] = static_cast<char>(i + 1);
    // A record is 20 bytes: a number from 1 to 11 in the first byte and the name from byte 4. The
    // modulo keeps the name at six characters, so replacing six bytes leaves the length alone.
    // Record 10 is "place0" again; "place10" would make it 21 bytes long.
    r.replace(4, 6, "place" + std::to_string(i % 10));
    records += r;
  }
  list->AssignData(reinterpret_cast<const BYTE*>(records.data()), static_cast<int>(records.size()));
  // Clicks the fifth choice, so the list is drawn after a selection.
  list->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(list->m_pChoices[4]));
  DrawRootLoaded();
  ExpectWindowGolden("teleport_list", list, "tests/events/golden/");
  g_pMainWnd->Msg(WND_JUMP_ITEM, 0, 0);
}

TEST_F(EventsGoldenTest, PuppetBannerPhasesAndFinishedBoard) {
  for (int phase = 0; phase < 2; ++phase) {
    // Opens the banner with 3000 ms to run; the message with 3 then picks the phase, and 0 closes
    // it. 600 ms later a fifth of the time is gone.
    g_pMainWnd->Msg(WND_PUPPET_EFFECT, 1, 3000);
    g_pMainWnd->Msg(WND_PUPPET_EFFECT, 3, phase);
    auto* banner = dynamic_cast<CPuppetEffectWnd*>(g_pMainWnd->m_pPuppetEffect);
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->m_nPhase, phase);
    DrawRootLoaded();
    clock.now += 600;  // a fifth of its time
    DrawRootLoaded();
    ExpectWindowGolden(phase == 0 ? "puppet_banner_strip" : "puppet_banner_layers", banner, "tests/events/golden/");
    g_pMainWnd->Msg(WND_PUPPET_EFFECT, 0, 0);
  }
  g_pMainWnd->Msg(WND_PUPPET_SCORE, 0, 0);
  auto* board = dynamic_cast<CPuppetScoreWnd*>(g_pMainWnd->m_pPuppetScore);
  ASSERT_NE(board, nullptr);
  // Seven values of four bytes each.
  BYTE values[28] = {};
  const uint32_t targets[7] = {1234, 567, 89, 0, 3599, 0, 960};
  for (int i = 0; i < 7; ++i) {
    // Writes each number low byte first, whatever the machine's own order: 1234 is 0x04D2 and
    // becomes D2 04 00 00.
    for (int b = 0; b < 4; ++b) values[i * 4 + b] = static_cast<BYTE>(targets[i] >> (8 * b));
  }
  // For the score board 0 opens, 3 hands over the values and 1 closes, unlike the banner, where 0
  // closes.
  g_pMainWnd->Msg(WND_PUPPET_SCORE, 3, reinterpret_cast<intptr_t>(values));
  // The clock stands still here, so progress towards the targets can come only from the draws. The
  // assertion below stops the test before an image of a half-counted board is compared.
  for (int i = 0; i < 30; ++i) DrawRoot();
  DrawRootLoaded();
  ASSERT_TRUE(board->IsFinished(0));
  ExpectWindowGolden("puppet_board", board, "tests/events/golden/");
  g_pMainWnd->Msg(WND_PUPPET_SCORE, 1, 0);
}

// The story's opening (portrait and bubble), a page turn during picture 0's
// fade-out, and the manual's first slide.
TEST_F(EventsGoldenTest, StoryOpeningPageTurnAndManualSlide) {
  g_pMainWnd->Msg(WND_STORY, 0, 35);
  auto* story = dynamic_cast<CBUOUIntroduceWnd*>(g_pMainWnd->m_pBuOuIntroduce);
  ASSERT_NE(story, nullptr);
  clock.now += 3000;
  DrawRootLoaded();
  ExpectRegionGolden("story_opening", 0, 0, kWidth, kHeight, "tests/events/golden/");
  clock.now += 5000;
  // This draw has to come between the two clock steps: the pictures start when it runs, and the
  // next 6700 ms count from there. As one step of 11700 ms they would only start in the final draw
  // and show no fade.
  DrawRoot();  // the pictures start
  clock.now += 6700;  // picture 0's fade-out, 700 ms in
  DrawRootLoaded();
  // The page turn is compared within the story window alone, while the opening and the manual
  // cover the whole screen.
  ExpectRegionGolden("story_page_turn", story->m_nScreenX, story->m_nScreenY, story->m_nWidth, story->m_nHeight,
                     "tests/events/golden/");
  g_pMainWnd->Msg(WND_STORY, 0, 0);

  // A first value of 1 opens the manual instead of the story. Both are closed by (0, 0) and use
  // the same root pointer, so the first one is closed before this.
  g_pMainWnd->Msg(WND_STORY, 1, 60);
  story = dynamic_cast<CBUOUIntroduceWnd*>(g_pMainWnd->m_pBuOuIntroduce);
  ASSERT_NE(story, nullptr);
  clock.now += 3000;
  DrawRootLoaded();
  ExpectRegionGolden("story_manual_slide", 0, 0, kWidth, kHeight, "tests/events/golden/");
  g_pMainWnd->Msg(WND_STORY, 0, 0);
}

// The volcano island's windows: the monitor in its three modes, the wizard,
// a script window, the quick purchase and the death countdown.
TEST_F(EventsGoldenTest, VolcanoIslandWindows) {
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  // Starts from a fresh manager, since an earlier test in the process may have changed it.
  island = CVolcanoIslandMgr();
  island.m_byIsland = 1;
  // The gem stands at 750 of 1000, three quarters, and the ball at 10 of 40, a quarter, so the two
  // cannot be mistaken for each other.
  island.m_dwGemExp = 750;
  island.m_dwGemCap = 1000;
  island.m_dwBallExp = 10;
  island.m_dwBallCap = 40;
  island.m_byWave = 3;
  island.m_dwWaveSec = 75;
  island.m_dwCoinTotal = 12;
  // The player's frame tick and the stamp below get the same moment, so no time lies between them.
  player.m_dwFrameTick = clock.now;
  island.m_dwStamps[2] = clock.now;
  // These windows are opened by id and looked up with FindAutoWnd, not through a pointer of their
  // own in the root.
  g_pMainWnd->Msg(AUTO_VOLCANO_ISLAND_MON, AUTO_TYPE_OPEN, 0);
  CCtrlWindowSAuto* monitor = g_pMainWnd->FindAutoWnd(AUTO_VOLCANO_ISLAND_MON);
  ASSERT_NE(monitor, nullptr);
  monitor->Move(20, 20);
  for (BYTE mode : {0, 1, 2}) {
    // The open monitor takes its mode from the manager when drawn, so one window gives all three
    // images without being opened again.
    island.m_byMonitorMode = mode;
    DrawRootLoaded();
    ExpectWindowGolden("volcano_monitor_mode" + std::to_string(mode), monitor, "tests/events/golden/");
  }
  g_pMainWnd->Msg(AUTO_VOLCANO_ISLAND_MON, AUTO_TYPE_CLOSE, 0);

  island.m_byAltar = 1;
  island.m_byWizardMana = 6;
  island.m_byWave = 4;
  g_pMainWnd->Msg(AUTO_VOLCANO_WIZARD, AUTO_TYPE_OPEN, 0);
  CCtrlWindowSAuto* wizard = g_pMainWnd->FindAutoWnd(AUTO_VOLCANO_WIZARD);
  ASSERT_NE(wizard, nullptr);
  wizard->Move(600, 20);
  DrawRootLoaded();
  ExpectWindowGolden("volcano_wizard", wizard, "tests/events/golden/");
  g_pMainWnd->Msg(AUTO_VOLCANO_WIZARD, AUTO_TYPE_CLOSE, 0);
  island = CVolcanoIslandMgr();

  g_XmlVolcanoMgr.m_strScripts[0] = "The gem gathers the souls of the monsters you defeat.";
  g_XmlVolcanoMgr.m_strScripts[11] = "A revive coin brings you back where you fell.";
  // The last value packs 100 into each 16-bit half, as 0x64 is 100.
  g_pMainWnd->Msg(AUTO_SOLE_BALL, AUTO_TYPE_OPEN, 0x00640064);
  CCtrlWindowSAuto* gem = g_pMainWnd->FindAutoWnd(AUTO_SOLE_BALL);
  ASSERT_NE(gem, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("volcano_script_window", gem, "tests/events/golden/");
  g_pMainWnd->Msg(AUTO_SOLE_BALL, AUTO_TYPE_CLOSE, 0);

  PopNoticeData coin{3121, 0, 0, ""};
  // The message carries the address of a local, which stays valid until the window has been
  // closed.
  g_pMainWnd->Msg(AUTO_AUTO_SALE, AUTO_TYPE_OPEN, reinterpret_cast<intptr_t>(&coin));
  CCtrlWindowSAuto* sale = g_pMainWnd->FindAutoWnd(AUTO_AUTO_SALE);
  ASSERT_NE(sale, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("volcano_quick_purchase", sale, "tests/events/golden/");
  g_pMainWnd->Msg(AUTO_AUTO_SALE, AUTO_TYPE_CLOSE, 0);

  // Closing at the end of each round makes the second variant count from its own opening, so both
  // are drawn 5.3 s into 20 s.
  for (int variant : {0, 4}) {
    g_CountDownReliveMgr.m_nVariant = variant;
    g_CountDownReliveMgr.m_dwLostExp = 4321;
    g_pMainWnd->Msg(AUTO_COUNT_DOWN_RELIVE, AUTO_TYPE_OPEN, 0);
    CCtrlWindowSAuto* countdown = g_pMainWnd->FindAutoWnd(AUTO_COUNT_DOWN_RELIVE);
    ASSERT_NE(countdown, nullptr);
    countdown->Move(200, 40);
    clock.now += 5300;  // 14.7 s left: 15, part-way through its shrink
    DrawRootLoaded();
    ExpectWindowGolden("volcano_countdown_variant" + std::to_string(variant), countdown, "tests/events/golden/");
    g_pMainWnd->Msg(AUTO_COUNT_DOWN_RELIVE, AUTO_TYPE_CLOSE, 0);
  }
  // The reset keeps the last variant and its lost experience out of later tests.
  g_CountDownReliveMgr = CCountDownReliveMgr();
  g_XmlVolcanoMgr.Clear();
}

// The altar's reward window for the chooser (rows, a reward, opened bags, the
// choose countdown), for the others (waiting), with the opening count's
// digit part-way through its fade, and the lucky clover window without a
// clover.
TEST_F(EventsGoldenTest, AltarRewardWindows) {
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  // Whether the window shows the chooser's view depends on this name matching m_strChooser.
  player.SetName("Ann");
  island.Reset();
  island.m_strChooser = "Ann";
  island.m_Rows = {{"Bob", 1200, 0}, {"Ann", 5000, 0}, {"Cid", 800, 0}};
  island.m_Slots[0] = {3121, 2};
  island.m_OpenedBags = {2, 5};
  g_pMainWnd->Msg(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_OPEN, 0);
  CCtrlWindowSAuto* reward = g_pMainWnd->FindAutoWnd(AUTO_ALTAR_GET_REWARD);
  ASSERT_NE(reward, nullptr);
  reward->Move(10, 10);
  // The choice runs for 30 s, so 18 s in leaves the 12.
  clock.now += 18000;  // 12 s left to choose; the rows have counted up
  DrawRootLoaded();
  ExpectWindowGolden("altar_reward_chooser", reward, "tests/events/golden/");
  // Changing the name in the manager is enough: the window already open draws the waiting view for
  // a player who is not the chooser.
  island.m_strChooser = "Bob";
  DrawRootLoaded();
  ExpectWindowGolden("altar_reward_waiting", reward, "tests/events/golden/");
  island.m_byChosenBag = 4;
  island.StartBagOpen(0);
  // Set after StartBagOpen, so nothing that call stores can replace it. The stamp lies 1300 ms
  // back in a count of 3 s.
  island.m_dwOpenStamp = clock.now - 1300;  // 1.7 s left: 2, part-way through its shrink
  DrawRootLoaded();
  ExpectWindowGolden("altar_reward_digit", reward, "tests/events/golden/");
  // Ends the opening by hand before the window is closed, since the clock is not moved on to
  // finish it.
  island.m_bOpening = 0;
  g_pMainWnd->Msg(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_CLOSE, 0);

  g_pMainWnd->Msg(AUTO_USE_LUCKY, AUTO_TYPE_OPEN, 0);
  CCtrlWindowSAuto* clover = g_pMainWnd->FindAutoWnd(AUTO_USE_LUCKY);
  ASSERT_NE(clover, nullptr);
  clover->Move(200, 100);
  DrawRootLoaded();
  ExpectWindowGolden("altar_clover", clover, "tests/events/golden/");
  g_pMainWnd->Msg(AUTO_USE_LUCKY, AUTO_TYPE_CLOSE, 0);
  // Takes the rows, slots and opened bags out of the shared manager again.
  island = CVolcanoIslandMgr();
}

}  // namespace events_golden_test
