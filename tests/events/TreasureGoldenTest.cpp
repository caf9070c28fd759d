// The treasure card, wheel, ranking, capsule, quiz and picture windows drawn
// by the real renderer against golden images in tests/events/golden/.
// Pictures are flat test blocks; the test fonts draw the texts as marks.
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game/GlobalData.h"
#include "events/EXPBallBoxWnd.h"
#include "model/events/EventData.h"
#include "events/ImageIdentify.h"
#include "events/NewEggWnd.h"
#include "events/OrvekSortWnd.h"
#include "model/events/TreasureBox.h"
#include "events/TreasureBoxRec.h"
#include "events/TreasureBoxWnd.h"
#include "events/WanrenDati.h"
#include "gui/GuiFrameFixture.h"
#include "tools/packwriter/DdsWriter.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/ElementStreamWriter.h"
#include "tools/server/GameScript.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace treasure_golden_test {

using gui_test::Block;
using gui_test::Framed;

// Compares windows drawn in a fixed state with stored images, feeding them prize and message bytes
// built by the packwriter and gamescript helpers. The fixture fills a texture pack with plain
// blocks, starts the GUI and points the program's globals at its own objects. TearDown undoes
// that, because the boxes, the opener ranking and the global pointers outlive a test. Each test
// opens a window by message, loads data or sets fields directly, then draws before it compares.
// The manual clock and the hand-set fields keep time and chance out of the images.
constexpr const char* kTreasureGolden = "tests/events/golden/";

// The serial is the same number as the looks, so two prizes with equal looks also share a serial.
// The string is built from a byte range, which keeps the zero bytes inside the item image.
std::string GoldenPrize(int looks, uint16_t stdMode = 5, uint16_t amount = 0) {
  packwriter::ItemImage item;
  item.serial = static_cast<uint32_t>(looks);
  item.stdMode = stdMode;
  item.looks = static_cast<uint16_t>(looks);
  item.amount = amount;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
  return std::string(bytes.begin(), bytes.end());
}

// The base class supplies the drawing and comparing helpers. The members here are what the global
// pointers refer to during a test, so they have to outlive every use through those pointers.
class TreasureGoldenTest : public gui_test::GuiFrameTest {
 protected:
  // The order matters: the textures are collected first, the GUI is started with them, and the
  // globals are set last. A failed ASSERT here leaves SetUp early, and gtest then skips the test
  // body but still runs TearDown.
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    // A fixed start time makes anything timed from the clock the same on each run.
    clock.now = 500000;
    packwriter::PackWriter ui;
    for (int skin : {4, 146, 406, 455, 706, 707, 762, 763, 764, 765, 4081, 4082, 4083, 4084, 312, 313, 407, 408, 1}) {
      for (int face = 0; face < 3; ++face) {
        // The face is not part of the picture, so the three faces of a skin look alike and the
        // images cannot tell a pressed button from an idle one. The skin number does change the
        // colour.
        ui.Add(GetSkinTexId(skin, face), Framed(skin >= 4081 ? 120 : 40, 20, 0xFFF0, static_cast<uint16_t>(0xF505 + skin * 7)));
      }
    }
    for (int state = 0; state < 2; ++state) ui.Add(GetWindowFrameTexId(124, state), Framed(360, 340, 0xFFFF, 0xF234));
    ui.Add(CTreasureBoxWnd::kHighlight, Framed(240, 268, 0xFF80, 0x0000));
    ui.Add(CTreasureBoxWnd::kTrailPicture, Framed(232, 272, 0xF8F8, 0x0000));
    ui.Add(CTreasureBoxWnd::kExpBar, Block(206, 10, 0xF0C0));
    ui.Add(7751, Framed(100, 130, 0xFFFF, 0xF96A));
    // The colour steps by 0x0010 per picture, from 0xFE00 for 7762 to 0xFE70 for 7769, so a wrong
    // picture number shows up in the image.
    for (int c = 7762; c <= 7769; ++c) ui.Add(c, Block(30, 30, static_cast<uint16_t>(0xFE00 + (c - 7762) * 0x0010)));
    ui.Add(7775, Framed(325, 420, 0xFFFF, 0xF223));
    ui.Add(7776, Framed(325, 420, 0xFFFF, 0xF532));
    for (int k = 0; k <= 8; ++k) ui.Add(7780 + k, Framed(32, 32, 0xFFF0, static_cast<uint16_t>(0xF404 + k * 0x0110)));
    // The remainders of the four numbers are 12, 9, 10 and 11, so each background gets its own
    // colour: 20124 gives 0xF312 + 0x0C0C = 0xFF1E.
    for (int p : {20124, 20137, 20138, 20139}) ui.Add(p, Framed(800, 600, 0xFFFF, static_cast<uint16_t>(0xF312 + (p % 16) * 0x0101)));
    for (int p = 20125; p <= 20129; ++p) ui.Add(p, Framed(60, 60, 0xFFF0, static_cast<uint16_t>(0xF0A0 + (p - 20125) * 0x0202)));
    // 5476 is a thin bar of 220 by 4; the other pictures of the run are 40 by 30.
    for (int p = 5471; p <= 5479; ++p) ui.Add(p, Framed(p == 5476 ? 220 : 40, p == 5476 ? 4 : 30, 0xFFFF, static_cast<uint16_t>(0xF808 + (p - 5471) * 0x0100)));
    // Two runs of ten pictures, one per value of d. The colour grows with d, so a wrong digit
    // changes the image.
    for (int d = 0; d < 10; ++d) {
      ui.Add(7319 + d, Framed(20, 28, 0xFFFF, static_cast<uint16_t>(0xFA00 + d * 0x0011)));
      ui.Add(4330 + d, Framed(14, 20, 0xFFFF, static_cast<uint16_t>(0xF0A0 + d * 0x0011)));
    }
    ui.Add(CImageIdentifyWndQ::kBarPicture, Block(8, 10, 0xF0F0));
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    packwriter::PackWriter items;
    // Looks 500 to 518, which matches the 19 prizes that ReadPrizes numbers from 500.
    for (int i = 0; i < 19; ++i) items.Add(500 + i, Framed(30, 30, 0xF840, static_cast<uint16_t>(0xF100 + i * 0x0701)));
    ASSERT_TRUE(items.Write(data + "/items.sgl"));
    StartGui(ui, kWidth, kHeight);
    gui_test::UsePatternFonts(data);
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    // The globals borrow the fixture's members; TearDown has to clear them before the members are
    // destroyed.
    g_pGlobalData = &global;
    g_pCharacter = &player;
    player.SetName("tester");
    CSelfHelper::FrameMsgs().clear();
    g_TreasureBox = CTreasureBoxMgr();
  }
  // Puts the global boxes, rankings and messages back to empty so that no test sees the data of
  // the one before it. The base TearDown comes last, after the pointers to this fixture's members
  // are cleared.
  void TearDown() override {
    CSelfHelper::FrameMsgs().clear();
    g_TreasureBox = CTreasureBoxMgr();
    g_CapsuleBox = CTreasureBoxMgr();
    CTreasureBoxRecMgr::Clear();
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }
  // Builds one element 25 per prize, closes the body with a single element 30 holding two 32-bit
  // numbers, and passes it all to the box's own reader. Place 5 reuses looks 501, so it shares
  // picture and serial with place 1.
  void ReadPrizes(CTreasureBoxMgr& box, int count) {
    std::string body;
    for (int i = 0; i < count; ++i) {
      // A coin prize of 4, a stack of 55 and a stack of 9 coins among the items.
      const std::string image = i == 3 ? GoldenPrize(14010, 5, 4) : i == 5 ? GoldenPrize(501, 5, 55) : GoldenPrize(500 + i);
      body += packwriter::Element(25, image);
    }
    body += packwriter::Element(30, gamescript::Le32(300) + gamescript::Le32(500));
    box.ReadData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  }
  static constexpr int kWidth = 800, kHeight = 600;
  platform::ScopedManualClock clock;
  CGlobalData global;
  CCharacter player;
};

// Follows one card window through its states in order: ready, spinning, result, and then the
// separate settings window. Each image depends on the state the steps before it left behind.
TEST_F(TreasureGoldenTest, CardWindowReadySpinningAndResultAndSettings) {
  tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
  ASSERT_NE(bag, nullptr);
  const std::string key = GoldenPrize(1, 175);
  // The key item goes into the third slot of pack 1 before the window is opened.
  bag[2].SetData(reinterpret_cast<const BYTE*>(key.data()));
  bag[2].SetShape(1);
  g_TreasureBox.SetOpenMode(1, 77);
  g_pMainWnd->Msg(AUTO_TREASURE_BOX, AUTO_TYPE_OPEN, 0);
  auto* wnd = dynamic_cast<CTreasureBoxWnd*>(g_pMainWnd->FindAutoWnd(AUTO_TREASURE_BOX));
  ASSERT_NE(wnd, nullptr);
  ReadPrizes(g_TreasureBox, 19);
  g_TreasureBox.dataArrived = 1;
  DrawRootLoaded();
  wnd->Move(200, 60);
  // The order, the result places and the targets are overwritten after the first draw, so the
  // image does not depend on what the window chose for itself.
  for (int p = 0; p < 19; ++p) wnd->slotOrder[p] = p;
  for (int k = 0; k < 4; ++k) wnd->resultPlaces[k] = wnd->spinTargets[k] = 4 + k;
  // Swaps the first four entries with the next four: the order becomes 4, 5, 6, 7, 0, 1, 2, 3, 8
  // and so on. Places 4 to 7, the targets set above, therefore hold prizes 0 to 3.
  for (int k = 0; k < 4; ++k) std::swap(wnd->slotOrder[4 + k], wnd->slotOrder[k]);
  DrawRootLoaded();
  ExpectWindowGolden("treasure_card_ready", wnd, kTreasureGolden);
  // The ring and the flight are the program's: start them afresh.
  CTreasureBoxWnd::Ring() = STreasureRing();
  CTreasureBoxWnd::Flight() = CTreasureBoxWnd::SFlight();
  wnd->StartFirst();
  // Stops partway through the spin; the loop below carries it on to its end.
  clock.now += 1500;
  DrawRootLoaded();
  ExpectWindowGolden("treasure_card_spinning", wnd, kTreasureGolden);
  // Steps 10 ms per frame so the window moves on as it would in play. The limit of 600 frames, 6
  // s, makes a spin that does not end fail at the ASSERT below instead of hanging.
  for (int i = 0; i < 600 && wnd->boxState == CTreasureBoxWnd::STATE_SPIN; ++i) {
    clock.now += 10;
    DrawRoot();
  }
  ASSERT_EQ(wnd->boxState, CTreasureBoxWnd::STATE_RESULT);
  // Another 230 frames of 10 ms, 2.3 s in all, pass before the result is compared, so the image
  // shows a fixed moment after the spin.
  for (int i = 0; i < 230; ++i) {
    clock.now += 10;
    DrawRoot();
  }
  DrawRootLoaded();
  ExpectWindowGolden("treasure_card_result", wnd, kTreasureGolden);

  g_pMainWnd->Msg(AUTO_TREASURE_BOX_SET, AUTO_TYPE_OPEN, 0);
  CCtrlWindowSAuto* set = g_pMainWnd->FindAutoWnd(AUTO_TREASURE_BOX_SET);
  ASSERT_NE(set, nullptr);
  set->Move(20, 20);
  DrawRootLoaded();
  ExpectWindowGolden("treasure_card_settings", set, kTreasureGolden);
}

// The won image is made without a spin: the state, target and start time are written straight into
// the window.
TEST_F(TreasureGoldenTest, WheelIdleAndWon) {
  g_pMainWnd->Msg(AUTO_EXP_BALL_BOX, AUTO_TYPE_OPEN, 0);
  auto* wheel = dynamic_cast<CEXPBallBoxWnd*>(g_pMainWnd->FindAutoWnd(AUTO_EXP_BALL_BOX));
  ASSERT_NE(wheel, nullptr);
  wheel->Move(100, 60);
  wheel->OnLeftButtonUp(120, 345);  // the third stake, in the window's own coordinates
  DrawRootLoaded();
  ExpectWindowGolden("wheel_idle", wheel, kTreasureGolden);
  // The ring is shared by the whole program, so it is started afresh to keep an earlier test's
  // state out of the image.
  CEXPBallBoxWnd::Ring() = STreasureRing();
  wheel->wheelState = CEXPBallBoxWnd::WHEEL_RESULT;
  wheel->spinTarget = 10;
  // With the start equal to the current time, no time has passed in the result state when the
  // frame is drawn.
  wheel->spinStart = clock.now;
  DrawRootLoaded();
  ExpectWindowGolden("wheel_won", wheel, kTreasureGolden);
}

// Draws the window first without data and then with a ranking that arrives while it is open.
TEST_F(TreasureGoldenTest, OpenerRankingLists) {
  g_pMainWnd->Msg(AUTO_TREASURE_BOX_REC, AUTO_TYPE_OPEN, 0);
  auto* rec = dynamic_cast<CTreasureBoxRecWnd*>(g_pMainWnd->FindAutoWnd(AUTO_TREASURE_BOX_REC));
  ASSERT_NE(rec, nullptr);
  rec->Move(40, 40);
  DrawRootLoaded();
  ExpectWindowGolden("opener_ranking_waiting", rec, kTreasureGolden);
  std::string body;
  for (int i = 0; i < 13; ++i) {
    std::string name = "opener" + std::to_string(i);
    name.resize(32, '\0');
    // Each entry has 40 bytes: a 32-byte name, a 32-bit number falling from 40 to 28, two bytes
    // and a 16-bit list number. The first of the two bytes is 0 for every third opener, else 20 +
    // i, so opener 1 has 21. Twelve openers go to list 4 and the last to list 1.
    body += packwriter::Element(29, name + gamescript::Le32(40 - i) + std::string{char(i % 3 ? 20 + i : 0), 0} + gamescript::Le16(i < 12 ? 4 : 1));
  }
  CTreasureBoxRecMgr::ReadData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  rec->selectedList = 4;
  DrawRootLoaded();
  ExpectWindowGolden("opener_ranking_bags", rec, kTreasureGolden);
}

// These two images cover the whole GUI, not one window, so anything else left open would show up
// in them.
TEST_F(TreasureGoldenTest, CapsuleSelectionAndMachine) {
  g_pMainWnd->Msg(WND_NEW_EGG_SELECT, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pNewEggSelect, nullptr);
  DrawRootLoaded();
  ExpectGuiGolden("capsule_selection", kTreasureGolden);
  // The selection is closed first so that it does not appear in the image of the machine.
  g_pMainWnd->Msg(WND_NEW_EGG_SELECT, 0, 0);
  ReadPrizes(g_CapsuleBox, 10);
  g_CapsuleBox.machineKind = 2;
  // One pair for each of the ten prizes read above, keyed by the prize's place.
  for (int i = 0; i < 10; ++i) g_CapsuleBox.capsuleCounts.emplace_back(i, 10);
  g_CapsuleBox.capsuleTitle = "capsule title";
  g_CapsuleBox.capsuleNotice = "first line;second line;third line;fourth";
  g_pMainWnd->Msg(WND_NEW_EGG, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pNewEgg, nullptr);
  DrawRootLoaded();
  ExpectGuiGolden("capsule_machine", kTreasureGolden);
  g_pMainWnd->Msg(WND_NEW_EGG, 0, 0);
}

// Feeds the quiz window its messages in the order question, standing, items, judgement, and
// compares the frame before the first and after the last.
TEST_F(TreasureGoldenTest, QuizWaitingAndJudged) {
  // Two numbers packed in one argument: 25 in the low 16 bits and 10 in the high 16 bits.
  g_pMainWnd->Msg(AUTO_WANREN_DATI, AUTO_TYPE_OPEN, 25 | (10 << 16));
  auto* quiz = dynamic_cast<CWanrenDatiWnd*>(g_pMainWnd->FindAutoWnd(AUTO_WANREN_DATI));
  ASSERT_NE(quiz, nullptr);
  CWanrenDatiWnd::StartTimer() = clock.now;
  // The answer count-down's last second lives for the program: here it is a
  // new run's, long ago, so the first frame of the question counts one down.
  CWanrenDatiWnd::AnswerTimer() = 0;
  quiz->Move(40, 10);
  DrawRootLoaded();
  ExpectWindowGolden("quiz_waiting", quiz, kTreasureGolden);
  // The explicit length is needed because the text holds zero bytes: the question and four
  // answers, each with its closing zero, make 14 + 6 + 4 + 6 + 4 = 34. Without it the string would
  // end after the question.
  const std::string question = gamescript::Message(401, 0, 1, 4, 15, std::string("Which is red?\0apple\0sky\0grass\0sea", 34));
  quiz->ParseQuizMessage(reinterpret_cast<const BYTE*>(question.data()), static_cast<int>(question.size()));
  std::string ranking;
  for (const char* name : {"alpha", "beta", "gamma"}) {
    std::string entry = name;
    // Names are padded with zeros to 16 bytes, so each entry is 20 bytes long with its 32-bit
    // number.
    entry.resize(16, '\0');
    ranking += entry + gamescript::Le32(90);
  }
  const std::string standing = gamescript::Message(401, 0, 2, 90, 1, ranking);
  quiz->ParseQuizMessage(reinterpret_cast<const BYTE*>(standing.data()), static_cast<int>(standing.size()));
  const std::string items = gamescript::Message(401, 0, 4, 0, 0, gamescript::Le16(1) + gamescript::Le16(0) + gamescript::Le16(1));
  quiz->ParseQuizMessage(reinterpret_cast<const BYTE*>(items.data()), static_cast<int>(items.size()));
  const std::string judged = gamescript::Message(401, 0, 3, 0, 1);
  quiz->ParseQuizMessage(reinterpret_cast<const BYTE*>(judged.data()), static_cast<int>(judged.size()));
  DrawRootLoaded();
  ExpectWindowGolden("quiz_judged", quiz, kTreasureGolden);
}

// Checks the picture window first, then the ranking boards with one set of rows sent for two
// different boards.
TEST_F(TreasureGoldenTest, PictureWithMarksAndRankingBoards) {
  const std::string dds = packwriter::DdsDxt1(128, 128, 0xFBE0, 0x041F);
  std::string body = gamescript::Le32(11) + "Find three";
  // The number takes 4 bytes and the zero-padded text 128, so the picture data starts at byte 132.
  body.resize(132, '\0');
  body.append(dds.begin(), dds.end());
  // The leading size counts the body alone, not the 12 bytes of header in front of it.
  const std::string msg = gamescript::Le32(static_cast<uint32_t>(body.size())) + gamescript::Le16(1302) +
                          gamescript::Le16(1) + gamescript::Le32(0) + body;
  g_pMainWnd->Msg(WND_IMAGE_IDENTIFY, 1, 0);
  auto* picture = dynamic_cast<CImageIdentifyWndQ*>(g_pMainWnd->m_pImageIdentify);
  ASSERT_NE(picture, nullptr);
  picture->Move(20, 20);
  picture->Msg(CImageIdentifyWndQ::kDataCode, static_cast<intptr_t>(msg.size()), reinterpret_cast<intptr_t>(msg.data()));
  // The marks and the progress are set directly, so no clicks or waiting are involved.
  for (int k : {0, 4, 8}) picture->squares[k].marked = true;
  picture->progress = 50;
  DrawRootLoaded();
  ExpectWindowGolden("picture_marks", picture, kTreasureGolden);
  g_pMainWnd->Msg(WND_IMAGE_IDENTIFY, 0, 0);

  g_pMainWnd->Msg(WND_SORT, 1, 0);
  auto* sort = dynamic_cast<COrvekSortWndQ*>(g_pMainWnd->m_pSortWnd);
  ASSERT_NE(sort, nullptr);
  sort->Move(100, 60);
  std::string rows;
  // Fields end in 0x0C and a row in 0x0D; the first row is runner0, 60, 900, 1. The separators are
  // literals of their own because a hex escape would swallow digits written straight after it.
  for (int i = 0; i < 12; ++i) rows += "runner" + std::to_string(i) + "\x0c" + std::to_string(60 + i) + "\x0c" + std::to_string(900 - i) + "\x0c" + std::to_string(i + 1) + "\x0d";
  for (int b : {1, 3}) {
    // The first field is a bit for the board: board 1 sends 2 and board 3 sends 8. The rows are
    // the same for both.
    const std::string reply = gamescript::Le32(1u << b) + gamescript::Le16(1303) + gamescript::Le32(0) + gamescript::Le16(40) + rows;
    sort->Msg(COrvekSortWndQ::kReplyCode, static_cast<intptr_t>(reply.size()), reinterpret_cast<intptr_t>(reply.data()));
    sort->board = b;
    DrawRootLoaded();
    ExpectWindowGolden("ranking_board" + std::to_string(b), sort, kTreasureGolden);
  }
}

}  // namespace treasure_golden_test
