// The arena windows drawn by the real renderer on an 800 x 600 headless
// device, each cropped to itself, against tests/pk/golden/: the single list
// and the stake list, the match announcement sliding in (0 ms), bouncing
// (350 ms) and settled (400 ms), the board with its details collapsed and
// expanded, and the skill study with active skills, passive skills and none.
// Pictures are flat test blocks; the test fonts draw the texts as marks.
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R pk.
#include <gtest/gtest.h>

#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "mainwnd/KnownSkill.h"
#include "pk/ArenaWnds.h"
#include "model/pk/PKMgr.h"
#include "pk/PKSkillStudyWnd.h"
#include "pk/PkBoardMgr.h"
#include "pk/PkBoardWnds.h"
#include "platform/win32/Clock.h"
#include "support/app/XmlFixture.h"
#include "support/platform/Golden.h"
#include "tools/packwriter/ElementStreamWriter.h"
#include "tools/packwriter/PkBoardWriter.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlMultiEdit.h"

namespace arena_golden_test {

using gui_test::Block;
using gui_test::Framed;
using packwriter::PackWriter;

// Fills the arena data with made-up lists, opens the windows through the root's Msg, draws a frame
// and compares it with a stored picture or, in places, reads single pixels. SetUp puts flat
// pictures in a pack under the ids the windows ask for, starts the GUI on it and installs the
// player. The lists sit in CPKMgr, CPkBoardMgr and other globals, so they are filled before the
// frame is drawn, and both managers are cleared before and after a test. A manual clock supplies
// the time, which keeps countdowns and slides repeatable.
const char kFolder[] = "tests/pk/golden/";

class ArenaGoldenTest : public gui_test::GuiFrameTest {
 protected:
  // The order matters: the pack is filled before StartGui takes it, and the root window is used
  // only after that call. The managers are cleared here as well as in TearDown, so a test does not
  // depend on how the one before it ended.
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    PackWriter ui;
    const struct {
      int style, width, height;
    } frames[] = {{162, 350, 430}, {185, 420, 430}, {166, 200, 230}, {184, 790, 595}, {165, 350, 440},
                  {164, 350, 430}, {167, 350, 430}, {163, 330, 190}, {44, 300, 150},  {178, 570, 510},
                  {179, 520, 530}};
    // Each style and state gets its own colour, which keeps the frames apart in the pictures:
    // style 162 gives 0xF2D6 in state 0 and 0xF5D6 in state 1. The top four bits stay F, full
    // alpha in these 16-bit pixels.
    for (const auto& f : frames) {
      for (int state = 0; state < 2; ++state) {
        ui.Add(GetWindowFrameTexId(f.style, state),
               Framed(f.width, f.height, 0xFFFF, static_cast<uint16_t>(0xF234 + f.style + state * 0x0300)));
      }
    }
    // A button's colour comes from its place in this array, not from its id, and moves on by 0x31
    // per entry. New ids belong at the end: one put in the middle would shift the colours of those
    // behind it and so change stored pictures.
    const int buttons[] = {4,   90,  91,  97,  98,  403, 404, 470, 471, 472, 473, 474, 475, 476, 477, 478, 479,
                           483, 484, 485, 486, 487, 488, 524, 541, 542, 543, 99,  101, 299, 311, 312, 313, 469,
                           489, 490, 491, 492};
    for (int i = 0; i < static_cast<int>(std::size(buttons)); ++i) {
      // The three faces of a button share one colour, so the stored pictures cannot tell which
      // face was drawn.
      for (int face = 0; face < 3; ++face) {
        ui.Add(GetSkinTexId(buttons[i], face), Framed(40, 18, 0xFFFF, static_cast<uint16_t>(0xF258 + i * 0x0031)));
      }
    }
    ui.Add(2807, Block(90, 110, 0xF8A4));  // the NPC's portrait
    packwriter::ImageFrame halves;         // the teacher's: blue, then red
    halves.width = 90;
    halves.height = 110;
    for (int y = 0; y < 110; ++y) {
      // Columns 0 to 44 are 0xF00F, opaque blue, and 45 to 89 are 0xFF00, opaque red, with four
      // bits each for alpha, red, green and blue. The single sharp edge is what makes filtering
      // visible when the portrait is zoomed.
      for (int x = 0; x < 90; ++x) halves.pixels.push_back(x < 45 ? 0xF00F : 0xFF00);
    }
    ui.Add(2809, packwriter::ImageRecord({halves}, packwriter::ImageOptions{}));
    ui.Add(3190, Block(295, 36, 0xF37B));  // the highlights
    ui.Add(4352, Block(360, 36, 0xF3B7));
    ui.Add(3192, Block(120, 40, 0xFE60));  // the announcement's marks
    ui.Add(4353, Framed(188, 94, 0xFFFF, 0xF4A6));
    ui.Add(4391, Framed(188, 94, 0xFFFF, 0xF469));
    ui.Add(4392, Block(30, 20, 0xFC44));
    for (int piece : {4354, 4355, 4356}) ui.Add(piece, Block(362, 4, 0xF999));
    ui.Add(4995, Block(200, 200, 0xF555));
    ui.Add(3191, Block(300, 66, 0xF3A7));
    ui.Add(3194, Block(300, 50, 0xF37A));
    ui.Add(4343, Block(280, 30, 0xF666));
    for (int mark : {4348, 4349, 4350}) ui.Add(mark, Block(40, 40, static_cast<uint16_t>(0xF400 + (mark - 4348) * 0x0110)));
    for (int bar : {4342, 4347}) ui.Add(bar, Block(120, 14, bar == 4342 ? 0xF444 : 0xF888));
    ui.Add(4346, Block(120, 10, 0xF4C4));
    for (int icon = 3400; icon < 3420; ++icon) ui.Add(icon, Block(40, 40, static_cast<uint16_t>(0xF0F0 + icon)));
    StartGui(ui, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    // The global points into the fixture, so TearDown sets it back to null before the player is
    // destroyed.
    g_pCharacter = &player;
    player.SetName("hero");
    // A fixed start from which the tests count forward, so that nothing drawn depends on the real
    // time.
    clock.now = 10000;
    CPKMgr::Clear();
    CPkBoardMgr::Get().Clear();
    CSelfHelper::FrameMsgs().clear();
  }
  // The windows are closed first, while the data and the player they draw from still exist; the
  // base class takes the GUI down after that. Type 0 closes a window by its code, and the board is
  // closed through its member pointer. TheOtherArenaWindows closes the further windows it opens
  // itself.
  void TearDown() override {
    for (UINT code : {WND_SINGLE_ARENA, WND_ARENA, WND_PK_SKILL_STUDY}) g_pMainWnd->Msg(code, 0, 0);
    static_cast<CMainWnd*>(g_pMainWnd)->CloseMember(static_cast<CMainWnd*>(g_pMainWnd)->m_pPkBoard);
    CSelfHelper::FrameMsgs().clear();
    CPKMgr::Clear();
    CPkBoardMgr::Get().Clear();
    gui_test::GuiFrameTest::TearDown();
    g_pCharacter = nullptr;
  }
  CMainWnd& Root() { return *static_cast<CMainWnd*>(g_pMainWnd); }

  static constexpr int kWidth = 800, kHeight = 600;
  platform::ScopedManualClock clock;
  CCharacter player;
};

TEST_F(ArenaGoldenTest, SingleAndStakeLists) {
  std::string players;
  // With i % 5, nine rows take each value from 0 to 4 at least once, and the money runs from 0 to
  // 98,760.
  for (int i = 0; i < 9; i++) {
    players += packwriter::ArenaPlayer("P" + std::to_string(i), 20 + i, i % 5, i % 5, 12345u * static_cast<uint32_t>(i));
  }
  players += packwriter::ElementEnd();
  CPKMgr::ReadSingleList(reinterpret_cast<const BYTE*>(players.data()), static_cast<int>(players.size()), 7, 0, 0);
  Root().Msg(WND_SINGLE_ARENA, 1, 0);
  auto* list = dynamic_cast<CSingleArenaWndS*>(Root().m_pSingleArena);
  ASSERT_NE(list, nullptr);
  list->OnLeftButtonUp(60, 97 + 38 + 5);
  DrawRootLoaded();
  ExpectWindowGolden("arena_single_list", list, kFolder);
  Root().Msg(WND_SINGLE_ARENA, 4, 0);
  // Looked up again because the message may have put a new window in the member; the earlier
  // pointer must not be used after it.
  list = dynamic_cast<CSingleArenaWndS*>(Root().m_pSingleArena);
  ASSERT_NE(list, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("arena_stake_list", list, kFolder);
}

TEST_F(ArenaGoldenTest, MatchAnnouncementSlidesInAndSettles) {
  const std::string sides = packwriter::ArenaPlayer("hero", 30, 1, 2, 0) + packwriter::ArenaPlayer("Bo", 31, 2, 1, 0) +
                            packwriter::ElementEnd();
  CPKMgr::ReadChallengerList(reinterpret_cast<const BYTE*>(sides.data()), static_cast<int>(sides.size()), 2, 0, 0, 0);
  Root().Msg(WND_ARENA, 3, 0);
  auto* wnd = dynamic_cast<CMatchChallengeWnds*>(Root().m_pArenaWnd);
  ASSERT_NE(wnd, nullptr);
  // The times count from the window's own start stamp, not from when the test sent the message.
  // The clock is set to start + ms and not advanced step by step, so 350 means 350 ms after the
  // start whatever came before.
  const DWORD start = wnd->m_dwCountdownStart;
  for (const auto& [ms, name] : {std::pair<DWORD, const char*>{0, "arena_announce_0ms"}, {350, "arena_announce_350ms"},
                                 {400, "arena_announce_400ms"}}) {
    clock.now = start + ms;
    DrawRootLoaded();
    // The strip starts at x = 0 and spans the full 800 pixels, so the window's horizontal position
    // is part of the picture. A crop that followed the window would hide an error in the slide.
    ExpectRegionGolden(name, 0, wnd->m_nScreenY, kWidth, wnd->m_nHeight, kFolder);
  }
  EXPECT_TRUE(wnd->m_pCloseButton->IsShow());
}

TEST_F(ArenaGoldenTest, BoardCollapsedAndExpanded) {
  CPkBoardMgr& board = CPkBoardMgr::Get();
  // The contestants' names take the player's name colour: a palette entry of
  // its own, apart from the list text style's.
  g_pGameData->InitColorTable();
  player.SetInfoByte(PLAYER_NAME_COLOUR, 253);
  // The window is opened while the board is still empty. What is parsed afterwards is brought in
  // by the Update call before the first draw.
  Root().Msg(WND_PK_BOARD, 1, 0);
  auto* wnd = dynamic_cast<CPkBoardWnd*>(Root().m_pPkBoard);
  ASSERT_NE(wnd, nullptr);
  const std::string info = packwriter::BoardInfo("final", "arena", {{1, "junior"}, {2, "senior"}});
  board.ParseData(130, reinterpret_cast<const BYTE*>(info.data()), static_cast<int>(info.size()));
  std::string groups;
  // Twelve teams in a ring: the last argument names the next team, and i % 12 + 1 leads from T12
  // back to T1. 1 + i % 2 gives odd teams 2 and even teams 1, the two numbers named in the board
  // info. The computed bytes stay in range: for i = 12, 100 - 84 is 16 and 12 * 8 is 96.
  for (int i = 1; i <= 12; i++) {
    const std::string name = "T" + std::to_string(i);
    groups += packwriter::BoardGroup(name, i, 1 + i % 2,
                                     {{name, 1, static_cast<uint8_t>(100 - i * 7), static_cast<uint8_t>(i % 5), 3, 0, 5, 1},
                                      {name + "b", 0, static_cast<uint8_t>(i * 8), 1, 2, 0, 1, 1}},
                                     "T" + std::to_string(i % 12 + 1));
  }
  groups += packwriter::PropRecord(7, std::string("\x2C\x01", 2));
  board.ParseData(128, reinterpret_cast<const BYTE*>(groups.data()), static_cast<int>(groups.size()));
  board.ParseData(132, reinterpret_cast<const BYTE*>("T1"), 2);
  for (int i = 0; i < 4; i++) board.PushLivingMsg(("T" + std::to_string(i) + " strikes").c_str());
  wnd->Update(false);
  DrawRootLoaded();
  ExpectWindowGolden("arena_board_collapsed", wnd, kFolder);
  // Stands in for a click on the m_pDetail control: the window gets the notification with the
  // control's address as data, and handles it before the call returns.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pDetail));
  // Checked ahead of the picture, so that a click which failed to open the details is told apart
  // from details drawn wrongly.
  EXPECT_EQ(wnd->m_nDetailHeight, 2 * 50 + 20);
  DrawRootLoaded();
  ExpectWindowGolden("arena_board_expanded", wnd, kFolder);
}

TEST_F(ArenaGoldenTest, SkillStudyActivePassiveAndEmpty) {
  ASSERT_TRUE(test::InitFromXml(player.m_PKMgr.m_XmlPKMagicMgr,
                                "<r><magic Id='63' Name='pierce'><level Lvl='20' Money='500' Reputation='30'>one</level></magic>"
                                "<magic Id='64' Name='guard'><level Lvl='90' Money='900' Reputation='60'>two</level></magic>"
                                "<magic Id='70' Passive='1' Name='calm'><level Lvl='1'>three</level></magic></r>"));
  // The skills are added out of id order, 64 before 63, and 70 is the passive one. The player's
  // level of 30, set next, lies between the Lvl 20 of skill 63 and the Lvl 90 of skill 64.
  for (int id : {64, 63, 70}) player.m_MagicData.Add(mainwnd_test::KnownSkill(id, 2, 1));
  player.SetInfoByte(PLAYER_LEVEL, 30);
  player.SetInfoByte(PLAYER_PROFESSION, 3);
  // The teacher, face 9: its portrait is blue on the left, red on the right.
  g_pGlobalData = new CGlobalData;
  CSimpleCharacter* teacher = g_pGlobalData->m_MapArray.AddCharacter(1, 1, 77, false);
  BYTE record[CHAR_RECORD_SIZE] = {};
  record[CHAR_PATTERN] = 9;
  teacher->SetInfo(record, sizeof record);
  // The record's id bytes are zero, so the id is set again after SetInfo; it has to match the talk
  // target below for the teacher to be found.
  teacher->SetId(77);
  // Set before the window is opened, since the portrait depends on the character it names. It is
  // put back to 0 at the end of the test.
  GetExchangeState()->talkTargetId = 77;
  Root().Msg(WND_PK_SKILL_STUDY, 1, 0);
  auto* wnd = dynamic_cast<CPKSkillStudyNPCWndS*>(Root().m_pPKSkillStudy);
  ASSERT_NE(wnd, nullptr);
  // Face 9 leads to picture 2809, the two-coloured one from SetUp, and not to the plain 2807.
  EXPECT_EQ(wnd->m_nPortrait, 2809);
  // The description box holds three 12-pixel lines.
  ASSERT_NE(wnd->m_pDesc, nullptr);
  EXPECT_EQ(wnd->m_pDesc->LineHeight(), 12);
  EXPECT_LE(3 * wnd->m_pDesc->LineHeight(), wnd->m_pDesc->m_nHeight);
  // The coordinates are the window's own: y = 107 is 5 pixels into the first row, whose top is at
  // 102.
  wnd->OnLeftButtonUp(100, 102 + 5);
  DrawRootLoaded();
  // The portrait is zoomed to 0.7 with linear filtering: where blue meets
  // red, a pixel is mixed of both.
  const int portraitX = wnd->m_nScreenX - 63 + 90, portraitY = wnd->m_nScreenY - 77 + 88;
  // At 0.7 the 90 x 110 portrait is 63 x 77 pixels, and its right and bottom edges lie 90 and 88
  // from the window's corner, hence the subtraction. The colours meet at 45 * 0.7 = 31.5, so
  // offset 2 is well inside the blue and offset 60 well inside the red.
  EXPECT_EQ(Pixel(portraitX + 2, portraitY + 30), 0xFF0000FFu);
  EXPECT_EQ(Pixel(portraitX + 60, portraitY + 30), 0xFFFF0000u);
  // Without filtering the row would step from pure blue to pure red, and no pixel would hold both.
  EXPECT_TRUE(RowMixesRedAndBlue(portraitX, portraitY + 30, 63));
  ExpectWindowGolden("arena_skill_active", wnd, kFolder);
  // The last argument picks the page, 0 for active and 1 for passive skills. The test goes on
  // using wnd, so the message has to switch the page in the open window and not build a new one.
  Root().Msg(WND_PK_SKILL_STUDY, 1, 1);
  DrawRootLoaded();
  ExpectWindowGolden("arena_skill_passive", wnd, kFolder);
  // Empties the player's skills behind the open window, which has to read them afresh at the next
  // draw to show none.
  player.m_MagicData.ShutDown();
  DrawRootLoaded();
  ExpectWindowGolden("arena_skill_empty", wnd, kFolder);
  GetExchangeState()->talkTargetId = 0;
  test::Free(g_pGlobalData);
}

// The row under the pointer takes the hover fill and the selected row the
// selected fill over it: the selected row under the pointer is filled twice.
TEST_F(ArenaGoldenTest, SkillStudySelectedRowUnderThePointerTakesBothFills) {
  // Two skills give two rows: row 0 is selected, and row 1 stays unselected for comparison.
  ASSERT_TRUE(test::InitFromXml(player.m_PKMgr.m_XmlPKMagicMgr,
                                "<r><magic Id='63' Name='a'><level Lvl='1'/></magic>"
                                "<magic Id='64' Name='b'><level Lvl='1'/></magic></r>"));
  for (int id : {63, 64}) player.m_MagicData.Add(mainwnd_test::KnownSkill(id, 2, 1));
  g_pGameData->m_Config.m_dwCurColor[2] = 0xFF3399FF;  // the scheme's list highlight
  Root().Msg(WND_PK_SKILL_STUDY, 1, 0);
  auto* wnd = dynamic_cast<CPKSkillStudyNPCWndS*>(Root().m_pPKSkillStudy);
  ASSERT_NE(wnd, nullptr);
  // A point of each row's fill that no text or icon covers.
  const int x = wnd->m_nScreenX + 300;
  // Rows are 49 pixels high and the point lies 40 below a row's top, so rows 0 and 1 are read 142
  // and 191 pixels below the window's top.
  auto rowY = [wnd](int row) { return wnd->m_nScreenY + 102 + 49 * row + 40; };
  // Takes screen coordinates, unlike the click below. A move shows only in a newly drawn frame, so
  // each one is followed by a draw before a pixel is read.
  auto pointAt = [](int px, int py) { g_pInput->WndMessage(WM_MOUSEMOVE, 0, MAKELPARAM(px, py)); };
  wnd->OnLeftButtonUp(100, 102 + 5);  // row 0 selected
  // Parks the pointer in the screen's corner, so that the first two samples carry no hover fill.
  pointAt(0, 0);
  DrawRootLoaded();
  const uint32_t selected = Pixel(x, rowY(0)), plain = Pixel(x, rowY(1));
  pointAt(x, rowY(1));
  DrawRootLoaded();
  const uint32_t hovered = Pixel(x, rowY(1));
  pointAt(x, rowY(0));
  DrawRootLoaded();
  const uint32_t both = Pixel(x, rowY(0));
  // Only differences are checked, not exact blends: each fill alone must change the plain row, and
  // the two together must match neither one alone. If one fill replaced the other, one of the last
  // two checks would fail.
  EXPECT_NE(selected, plain);
  EXPECT_NE(hovered, plain);
  EXPECT_NE(both, selected);
  EXPECT_NE(both, hovered);
  player.m_MagicData.ShutDown();
}

// The other members of the family, each in its usual state: the team list,
// the fights to watch, the colour-ball maps, a single challenger's question,
// the question after a fight, the PK score and the ranking's first page.
TEST_F(ArenaGoldenTest, TheOtherArenaWindows) {
  using packwriter::ArenaPlayer;
  using packwriter::Element;
  using packwriter::ElementEnd;
  using packwriter::ElementU8;
  auto bytes = [](const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); };
  auto size = [](const std::string& s) { return static_cast<int>(s.size()); };
  std::string teams;
  // The name, tag 2, opens a team's record and the numbers behind it belong to that team, so it
  // has to come first. The team sizes, tag 9, run from 2 to 6.
  for (int i = 0; i < 5; i++) {
    teams += Element(2, "team" + std::to_string(i)) + ElementU8(1, 30 + i) + ElementU8(8, i % 5) + ElementU8(9, 2 + i) +
             ElementU8(10, 40 + i);
  }
  teams += ElementEnd();
  CPKMgr::ReadGroupList(bytes(teams), size(teams), 0, 7, 0, 0);
  Root().Msg(WND_GROUP_ARENA, 1, 0);
  DrawRootLoaded();
  ExpectWindowGolden("arena_group_list", Root().m_pGroupArena, kFolder);
  // Closed before the next window opens, so that it cannot show in a later picture; TearDown does
  // not close this one.
  Root().Msg(WND_GROUP_ARENA, 0, 0);

  const std::string fights = ArenaPlayer("Ann", 30, 1, 2, 0) + ArenaPlayer("Bo", 31, 2, 2, 0) +
                             ArenaPlayer("Cy", 40, 3, 2, 0) + ArenaPlayer("Di", 41, 4, 2, 0) + ElementEnd();
  // Set by hand because the stream goes straight to ReadData here, while the lists before and
  // after pass through CPKMgr's own readers.
  CPKMgr::m_ObserveList.m_nSelector = 1;
  CPKMgr::m_ObserveList.ReadData(bytes(fights), size(fights));
  Root().Msg(WND_ARENA_OBSERVE_LIST, 1, 0);
  Root().Msg(WND_ARENA_OBSERVE_LIST, 2, 0);
  DrawRootLoaded();
  ExpectWindowGolden("arena_observe_list", Root().m_pArenaObserveList, kFolder);
  Root().Msg(WND_ARENA_OBSERVE_LIST, 0, 0);

  // A map's record opens with tag 12, not tag 2 as in the player and team lists, and its key,
  // count and state follow. The count takes 16 bits, the state 8.
  const std::string maps = Element(12, "red") + Element(11, "k1") + packwriter::ElementU16(13, 12) + ElementU8(14, 0) +
                           Element(12, "blue") + Element(11, "k2") + packwriter::ElementU16(13, 30) + ElementU8(14, 2) +
                           ElementEnd();
  CPKMgr::ReadMeleeMap(bytes(maps), size(maps), 0, 7, 2, 0);
  Root().Msg(WND_MELEE_ARENA, 1, 0);
  DrawRootLoaded();
  ExpectWindowGolden("arena_melee_maps", Root().m_pMeleeArena, kFolder);
  Root().Msg(WND_MELEE_ARENA, 0, 0);

  const std::string challenger = ArenaPlayer("Ann", 30, 1, 2, 0) + ElementEnd();
  CPKMgr::ReadChallengerList(bytes(challenger), size(challenger), 1, 7, 0, 0);
  Root().Msg(WND_ARENA, 1, 0);
  // The question is drawn as it stands 12 seconds after it was opened, with the clock at 22000.
  clock.now += 12000;
  DrawRootLoaded();
  ExpectWindowGolden("arena_single_challenge", Root().m_pArenaWnd, kFolder);
  Root().Msg(WND_ARENA, 0, 0);
  // The temporary string lives until the call returns, which covers the read. The length 2 leaves
  // out the closing zero.
  CPKMgr::SetServerComment(bytes(std::string("ok")), 2, 7, 1, 0);
  Root().Msg(WND_ARENA, 5, 0);
  DrawRootLoaded();
  ExpectWindowGolden("arena_leave", Root().m_pArenaWnd, kFolder);
  Root().Msg(WND_ARENA, 0, 0);

  CPkScore& score = CPKMgr::m_Score;
  // The score is written straight into its fields, so this mark has to be set by hand; ReadData
  // would have set it.
  score.m_bHasData = 1;
  std::snprintf(score.m_Teams[0].m_szName, sizeof score.m_Teams[0].m_szName, "Wolves");
  score.m_Teams[0].m_byTeamSize = 2;
  score.m_Teams[0].m_byResult = 1;
  score.m_Teams[1].m_byResult = 4;
  // M0 and M1 go to the first team and M2 to the second. The scores are 40, 90 and 140, so M2
  // alone is past the level score of 100, and the changes -1, 0 and 1 cover a loss, a draw and a
  // gain.
  for (int i = 0; i < 3; i++) {
    CPkScore::CMemberScore m;
    std::snprintf(m.m_szName, sizeof m.m_szName, "M%d", i);
    m.m_byLevel = static_cast<BYTE>(30 + i);
    m.m_nFlags = i == 1 ? 2 : 0;
    m.m_nLevelFloor = 0;
    m.m_nLevelScore = 100;
    m.m_nNextLevelScore = 200;
    m.m_nScore = 40 + 50 * i;
    m.m_nScoreChange = i - 1;
    m.m_byScoreLevel = static_cast<BYTE>(i);
    score.m_Members[i == 2 ? 1 : 0].push_back(m);
    // The ranking gets its own copy of each member, so the three stand in one list there,
    // whichever team they play for.
    CPKMgr::m_ScoreRank.m_RankList.push_back(m);
  }
  Root().Msg(WND_PK_SCORE, 1, 0);
  DrawRootLoaded();
  ExpectWindowGolden("arena_pk_score", Root().m_pPKScore, kFolder);
  Root().Msg(WND_PK_SCORE, 0, 0);
  Root().Msg(WND_PK_SCORE_RANK, 1, 0);
  DrawRootLoaded();
  ExpectWindowGolden("arena_score_rank", Root().m_pPKScoreRank, kFolder);
  Root().Msg(WND_PK_SCORE_RANK, 0, 0);
}

}  // namespace arena_golden_test
