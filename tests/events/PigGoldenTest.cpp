// The fortune pig's windows, its HUD panel, its two games and the number
// guessing window drawn by the real renderer against golden images in
// tests/events/golden/. Pictures are flat test blocks; the test fonts draw
// the texts as marks. Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game/GlobalData.h"
#include "events/GuessDigitWnd.h"
#include "events/HundredGridWnd.h"
#include "model/events/PigData.h"
#include "events/PigGames.h"
#include "events/PigMonitorWnd.h"
#include "events/PigWnds.h"
#include "model/events/TreasureBox.h"
#include "events/TreasureGridWnd.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/EventScript.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace pig_golden_test {

using gui_test::Block;
using gui_test::Framed;

constexpr const char* kPigGolden = "tests/events/golden/";

// Every picture here is made up in SetUp, so a golden depends on layout and drawing order, not on
// the game's art. The global pointers borrow this fixture's members between SetUp and TearDown, so
// no test may keep them longer.
class PigGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    // Time moves only when a test adds to this tick, which makes each animated frame repeatable.
    clock.now = 500000;
    packwriter::PackWriter ui;
    // The border colour is computed from the skin number so that skins can be told apart in a
    // golden. The cast is needed because the sum may pass 16 bits: skin 710 gives 0xF404 + 0x18F6
    // = 0x10CFA, stored as 0x0CFA. The three faces of one skin look the same.
    for (int skin : {710, 708, 747, 748, 449, 713, 714, 146, 741, 711, 712, 707, 1, 723, 722, 774, 796, 797, 798, 799, 800}) {
      for (int face = 0; face < 3; ++face) {
        ui.Add(GetSkinTexId(skin, face), Framed(skin == 1 ? 16 : 60, 22, 0xFFF0, static_cast<uint16_t>(0xF404 + skin * 9)));
      }
    }
    for (int t = 0; t < 9; ++t) ui.Add(4460 + t, Framed(36, 20, 0xFEEE, 0xFFFF));
    ui.Add(4469, Block(10, 8, 0xFDDD));
    ui.Add(4470, Block(10, 8, 0xFBBB));
    for (int c = 0; c < 21; ++c) ui.Add(7343 + c, Framed(30, 30, 0xFFC0, static_cast<uint16_t>(0xFC80 + c * 0x0003)));
    ui.Add(7339, Framed(240, 250, 0xFFFF, 0xF468));
    ui.Add(7337, Block(21, 26, 0xF0F8));
    for (int d = 1; d <= 8; ++d) ui.Add(3900 + d, Framed(8, 10, 0xFFFF, static_cast<uint16_t>(0xF800 + d * 0x0011)));
    // These are the panel's pig pictures, each with a border of its own. From 7375 on the sum
    // wraps: 7382 gives 0xF600 + 0x1111 = 0x10711, stored as 0x0711.
    for (int p = 7365; p <= 7382; ++p) ui.Add(p, Framed(50, 44, 0xF8F8, static_cast<uint16_t>(0xF600 + (p - 7365) * 0x0101)));
    for (int b = 2626; b <= 2629; ++b) ui.Add(b, Block(b == 2628 ? 1 : 8, 8, static_cast<uint16_t>(0xF0A0 + (b - 2626) * 0x0111)));
    for (int p : {7340, 7341, 7342}) ui.Add(p, Framed(300, 500, 0xFFFF, static_cast<uint16_t>(0xF246 + (p - 7340) * 0x0100)));
    ui.Add(7390, Framed(680, 22, 0xFFFF, 0xF642));
    ui.Add(3205, Framed(36, 36, 0xFFFF, 0xF333));
    for (int p : {7700, 7701, 7702}) ui.Add(p, Framed(60, 40, 0xFFFF, static_cast<uint16_t>(0xF4A0 + (p - 7700) * 0x0120)));
    ui.Add(7743, Framed(40, 40, 0xFFFF, 0xF765));
    ui.Add(7744, Framed(40, 40, 0xF888, 0xF567));
    ui.Add(7745, Block(120, 120, 0xF420));
    // The hundred grid: cell buttons by area, the closed and dug marks, the
    // interlude's pictures, the offer window's frame and wheel highlight.
    for (int area = 0; area < 4; ++area) {
      // Unlike the skins above, each face has its own border here, so a button drawn with the
      // wrong face changes the golden. Area 3, face 2 gives 0xF358 + 0x0360 + 0x0022 = 0xF6DA.
      for (int face = 0; face < 3; ++face) {
        ui.Add(GetSkinTexId(801 + area, face), Framed(48, 48, 0xFFFF, static_cast<uint16_t>(0xF358 + area * 0x0120 + face * 0x0011)));
      }
      ui.Add(7758 + area, Framed(48, 48, 0xFEEE, static_cast<uint16_t>(0xF8A4 + area * 0x0102)));
      ui.Add(7796 + area, Framed(160, 120, 0xFFFF, static_cast<uint16_t>(0xFA52 + area * 0x0210)));
    }
    ui.Add(7739, Framed(48, 48, 0xF444, 0xF999));
    ui.Add(7757, Framed(320, 30, 0xFFFF, 0xF730));
    ui.Add(7740, Framed(150, 170, 0xFFF0, 0xF111));
    // The item and pig packs are written as files, so their directory has to exist before Write.
    // The interface pack is passed to StartGui instead.
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    packwriter::PackWriter items;
    // The remainders by 7 are 0, 6, 1, 3 and 4, so these five pictures keep different borders. A
    // picture added here should leave a remainder not yet used.
    for (int p : {2366, 2372, 2164, 500, 501}) items.Add(p, Framed(32, 32, 0xF840, static_cast<uint16_t>(0xF100 + (p % 7) * 0x0701)));
    ASSERT_TRUE(items.Write(data + "/items.sgl"));
    packwriter::PackWriter pigs;
    for (int p : {10843, 10896, 10946}) pigs.Add(p, Framed(120, 140, 0xFFFF, static_cast<uint16_t>(0xFA70 + (p % 5) * 0x0111)));
    ASSERT_TRUE(pigs.Write(data + "/magic2.sgl"));
    StartGui(ui, kWidth, kHeight);
    gui_test::UsePatternFonts(data);
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pGlobalData = &global;
    g_pCharacter = &player;
    player.m_wNewbie = 1;
    CSelfHelper::FrameMsgs().clear();
    // Both managers are process-wide and would carry one test's record or verdict into the next,
    // so they are emptied here and again in TearDown.
    g_PigData = PigData();
    g_TreasureBox = CTreasureBoxMgr();
    // A fixed seed repeats the random draws. An additional draw before a compared frame can still
    // change the picture.
    platform::SeedRandom(3);
  }
  void TearDown() override {
    CSelfHelper::FrameMsgs().clear();
    g_PigData = PigData();
    g_TreasureBox = CTreasureBoxMgr();
    // The pointers are dropped while the fixture still exists; its members are destroyed after
    // TearDown and would leave them dangling.
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }
  // Feeds the record straight to PigData in the server's byte layout, without going through the
  // message hub. The local string keeps the bytes alive for the length of the call.
  void GivePig(const gamescript::PigRecord& pig) {
    const std::string bytes = gamescript::PigRecordBytes(pig);
    g_PigData.Update(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()));
  }
  // Takes an absolute index into the player's items, so callers add PACKS_EQUIP or PACKS_BAG
  // themselves; it fills bag slots just as well as worn positions. The item has full durability,
  // 1000 of 1000.
  void Wear(int position, DWORD serial, uint16_t looks = 0, uint16_t amount = 1) {
    packwriter::ItemImage image;
    image.serial = serial;
    image.stdMode = 31;
    image.looks = looks;
    image.amount = amount;
    image.dura = image.duraMax = 1000;
    player.m_Items[position].SetWire(packwriter::ItemImageBytes(image).data(), 1);
  }
  // Returns null when the window did not open, which callers must check. The fixed position
  // matters because region goldens use screen coordinates.
  CCtrlWindowSAuto* Open(UINT code, int x, int y) {
    g_pMainWnd->Msg(code, AUTO_TYPE_OPEN, 0);
    CCtrlWindowSAuto* wnd = g_pMainWnd->FindAutoWnd(static_cast<int>(code));
    if (wnd) wnd->Move(x, y);
    return wnd;
  }
  void Close(UINT code) { g_pMainWnd->Msg(code, AUTO_TYPE_CLOSE, 0); }
  static constexpr int kWidth = 800, kHeight = 600;
  platform::ScopedManualClock clock;
  CGlobalData global;
  CCharacter player;
};

TEST_F(PigGoldenTest, PigWindowWithCollectableCoinAndItsSmallWindows) {
  gamescript::PigRecord pig;
  // At level 4 the limits are 2000 satiety and 30000 growth, so the bars stand at 60% and 30%. Of
  // the three coins only the experience coin is at 100 and can be collected.
  pig.level = 4;
  pig.satiety = 1200;
  pig.growth = 9000;
  pig.expFill = 100;
  pig.skillFill = 45;
  pig.mysteryFill = 85;
  pig.expValue = 8800;
  pig.expFull = 20000;
  pig.rate = 5;
  pig.rates = {5, 8};
  pig.flags = PigData::FLAG_AUTO_FEED;
  GivePig(pig);
  auto* wnd = Open(AUTO_PIG, 300, 60);
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  // The window and the bubble above its experience coin.
  ExpectRegionGolden("pig_window", 240, 60, 360, wnd->m_nHeight + 20, kPigGolden);
  // Each window is closed before the next one opens. The leave picture at the end covers the whole
  // screen, so a window left open would appear in it.
  Close(AUTO_PIG);

  Wear(PACKS_BAG + 1, 901, PigData::kBiscuitLooks, 3);
  Wear(PACKS_BAG + 2, 902, PigData::kCakeLooks, 12);
  ASSERT_NE(Open(AUTO_PIG_FEED, 100, 100), nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("pig_feed", g_pMainWnd->FindAutoWnd(AUTO_PIG_FEED), kPigGolden);
  Close(AUTO_PIG_FEED);

  ASSERT_NE(Open(AUTO_PIG_REPAIR, 100, 100), nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("pig_repair", g_pMainWnd->FindAutoWnd(AUTO_PIG_REPAIR), kPigGolden);
  Close(AUTO_PIG_REPAIR);

  // Open() is not used because it would move the window, and this one chooses its own place and
  // scale from the screen width.
  g_pMainWnd->Msg(AUTO_PIG_LEAVE_GAME, AUTO_TYPE_OPEN, 0);
  ASSERT_NE(g_pMainWnd->FindAutoWnd(AUTO_PIG_LEAVE_GAME), nullptr);
  DrawRootLoaded();
  // Past its fade-in.
  for (int i = 0; i < 20; ++i) {
    // Twenty frames of 50 ms make one second, drawn step by step so that the fade advances with
    // both the clock and the frames.
    clock.now += 50;
    DrawRoot();
  }
  ExpectGuiGolden("pig_leave_800", kPigGolden);
  Close(AUTO_PIG_LEAVE_GAME);
}

TEST_F(PigGoldenTest, PanelWithHungerHint) {
  // Without the amulet in its position the panel would show that there is no pig.
  Wear(PACKS_EQUIP + PigData::kAmuletPosition, 900);
  gamescript::PigRecord pig;
  pig.level = 1;
  // Below 100 the hint is hunger itself and no longer the near-hunger one.
  pig.satiety = 50;
  pig.growth = 2000;
  GivePig(pig);
  auto* panel = Open(AUTO_PIG_MONITOR, 20, 200);
  ASSERT_NE(panel, nullptr);
  DrawRootLoaded();
  // The region starts 120 pixels above the panel, which stands at y 200, to take in the hint's
  // bubble.
  ExpectRegionGolden("pig_monitor_hint", 0, 80, 400, 200, kPigGolden);
}

TEST_F(PigGoldenTest, NumberGameChoosingAndPicked) {
  g_pMainWnd->Msg(AUTO_PIG_PLAY, AUTO_TYPE_OPEN, 0);
  auto* wnd = dynamic_cast<CPigPlayWnd*>(g_pMainWnd->FindAutoWnd(AUTO_PIG_PLAY));
  ASSERT_NE(wnd, nullptr);
  wnd->Move(200, 40);
  DrawRootLoaded();
  ExpectWindowGolden("pig_number_choosing", wnd, kPigGolden);
  // The choice is set directly and TYPE_BET sent by hand, which is what OK in the confirmation box
  // would send. With the hint off it does not cover the picture.
  wnd->m_nChosen = 3;
  wnd->m_bHint = 0;
  wnd->Msg(AUTO_PIG_PLAY, CPigPlayWnd::TYPE_BET, 0);
  // No server answers here, so the winning verdict is written by hand. It has to be there before
  // OnStart plays the result.
  g_TreasureBox.numberVerdict = g_TreasureBox.numberWon = 1;
  wnd->OnStart();
  clock.now += 2001;
  DrawRootLoaded();
  ExpectWindowGolden("pig_number_picked", wnd, kPigGolden);
}

TEST_F(PigGoldenTest, LeftRightGameSwingingAndLanded) {
  g_pMainWnd->Msg(AUTO_PIG_PLAY_LR, AUTO_TYPE_OPEN, 0);
  auto* wnd = dynamic_cast<CPigPlayLRWnd*>(g_pMainWnd->FindAutoWnd(AUTO_PIG_PLAY_LR));
  ASSERT_NE(wnd, nullptr);
  wnd->Move(200, 40);
  wnd->OnStart();
  // This stands in for the server's verdict on the side, put in place before the guess is made.
  g_TreasureBox.sideVerdict = 1;
  DrawRootLoaded();
  wnd->OnGuess(-1);
  DrawRootLoaded();
  ExpectWindowGolden("pig_sides_swinging", wnd, kPigGolden);
  // The landing is forced instead of waiting for the swing to end. Setting its tick to the present
  // draws the landed phase at its very beginning.
  wnd->m_nPhase = CPigPlayLRWnd::PHASE_LANDED;
  wnd->m_dwLandedTick = clock.now;
  DrawRootLoaded();
  ExpectWindowGolden("pig_sides_landed", wnd, kPigGolden);
}

TEST_F(PigGoldenTest, NumberGuessRollAndOutcome) {
  Wear(PACKS_BAG + 4, 4242, 0, 1);
  // Wear() cannot set a class or shape, and the guess looks for a card by both, so the full item
  // is built here and put into the same slot.
  packwriter::ItemImage card;
  card.serial = 4242;
  card.stdMode = CGuessDigitWnd::kCardClass;
  card.shape = CGuessDigitWnd::kCardShape;
  card.amount = 1;
  player.m_Items[PACKS_BAG + 4].SetWire(packwriter::ItemImageBytes(card).data(), 1);
  g_pMainWnd->Msg(AUTO_GUESS_DIGIT, AUTO_TYPE_OPEN, 0);
  auto* wnd = dynamic_cast<CGuessDigitWnd*>(g_pMainWnd->FindAutoWnd(AUTO_GUESS_DIGIT));
  ASSERT_NE(wnd, nullptr);
  wnd->Move(200, 40);
  wnd->selected = 5;
  wnd->hintShown = 0;
  wnd->Start();
  // Stops the test if Start refused the guess; otherwise the golden below would be compared with
  // the choosing screen.
  ASSERT_EQ(wnd->guessState, CGuessDigitWnd::STATE_ROLLING);
  DrawRootLoaded();
  ExpectWindowGolden("guess_rolling", wnd, kPigGolden);
  g_pMainWnd->Msg(AUTO_GUESS_DIGIT, CGuessDigitWnd::TYPE_VERDICT, 0);
  clock.now += 5001;
  DrawRootLoaded();
  DrawRootLoaded();  // the sorry pig's picture, asked for by the second frame
  ExpectWindowGolden("guess_outcome", wnd, kPigGolden);
}

// The treasure grid after a prize on cell 0 and the bomb on cell 4, the rest
// revealed (dimmed).
TEST_F(PigGoldenTest, TreasureGridAfterABomb) {
  // SetUp does not reset this manager, so the test does it at both ends.
  g_TreasureGridMgr = CTreasureGridMgr();
  g_pMainWnd->Msg(AUTO_TREASURE_GRID, AUTO_TYPE_OPEN, 0);
  auto* wnd = dynamic_cast<CTreasureGridWnd*>(g_pMainWnd->FindAutoWnd(AUTO_TREASURE_GRID));
  ASSERT_NE(wnd, nullptr);
  wnd->Move(150, 100);
  // One element of the answer is a length byte, two filler bytes and the item image. The length
  // counts the image alone and has to fit in one byte, since the elements are simply strung
  // together.
  auto element = [](uint32_t serial, uint16_t index) {
    packwriter::ItemImage item;
    item.serial = serial;
    item.stdMode = 31;
    item.index = index;
    const packwriter::Bytes image = packwriter::ItemImageBytes(item);
    return std::string(1, static_cast<char>(image.size())) + "xy" + std::string(image.begin(), image.end());
  };
  wnd->OnClickGrid(0);
  const std::string prize = element(1, 7);
  ASSERT_TRUE(g_TreasureGridMgr.ParseData(1, reinterpret_cast<const BYTE*>(prize.data()), static_cast<int>(prize.size())));
  clock.now += 10;
  wnd->OnClickGrid(4);
  // The bomb comes first because the first element belongs to the clicked cell 4. The seven after
  // it fill the cells still closed: with the prize on cell 0 that makes 1 + 1 + 7 = 9.
  std::string rest = element(2, CTreasureGridMgr::kBombTemplate);
  for (uint32_t i = 0; i < 7; ++i) rest += element(10 + i, 7);
  ASSERT_TRUE(g_TreasureGridMgr.ParseData(0, reinterpret_cast<const BYTE*>(rest.data()), static_cast<int>(rest.size())));
  DrawRootLoaded();
  ExpectRegionGolden("treasure_grid_bomb", 100, 50, wnd->m_nWidth + 100, wnd->m_nHeight + 100, kPigGolden);
  g_pMainWnd->Msg(AUTO_TREASURE_GRID, AUTO_TYPE_CLOSE, 0);
  g_TreasureGridMgr = CTreasureGridMgr();
}

// The hundred grid's board (cells closed, dug by the player, dug by another,
// the current cell marked; a line on the notice board), its interlude, and
// the offer window's wheel slowing down.
TEST_F(PigGoldenTest, HundredGridBoardInterludeAndWheel) {
  g_HundredGridMgr = CHundredGridMgr();
  g_bHundredGridRequested = 1;
  auto prize = [](tagGood& into, uint32_t serial) {
    const std::string image = gamescript::HundredGridPrize(serial);
    into.SetWire(reinterpret_cast<const BYTE*>(image.data()), 1);
  };
  // Serials follow the cell number, so cell 31 holds 8031. These three cells belong to others, 42
  // to the player, and 13 is only marked as current.
  for (int cell : {7, 31, 88}) {
    g_HundredGridMgr.m_nCellStates[cell] = CHundredGridMgr::CELL_OTHER;
    prize(g_HundredGridMgr.m_CellItems[cell], 8000 + cell);
  }
  g_HundredGridMgr.m_nCellStates[42] = CHundredGridMgr::CELL_OWN;
  prize(g_HundredGridMgr.m_CellItems[42], 8042);
  g_HundredGridMgr.SetCurrentCell(13);
  auto* board = dynamic_cast<CHundredGridWnd*>(Open(AUTO_HUNDRED_GRID, 5, 2));
  ASSERT_NE(board, nullptr);
  board->PushNotice(11, "Chenfeng dug 8042 in area 3!", 255, 0, nullptr, 0, 0);
  DrawRootLoaded();
  ExpectGuiGolden("hundred_grid_board", kPigGolden);

  g_HundredGridMgr.SetCurrentCell(60);
  // Seventeen prizes in one pass: serial 8200 becomes the offer, and 8201 to 8216 fill exchange
  // places 0 to 15.
  for (int i = 0; i < 17; ++i) prize(i == 0 ? g_HundredGridMgr.m_OfferItem : g_HundredGridMgr.m_ExchangeItems[i - 1], 8200 + i);
  // The offer and its state are complete before TYPE_DUG, just as a server's answer would leave
  // them before the interlude starts.
  g_HundredGridMgr.m_nOfferState = CHundredGridMgr::OFFER_ARRIVED;
  g_pMainWnd->Msg(AUTO_HUNDRED_GRID, CHundredGridWnd::TYPE_DUG, 0);
  DrawRootLoaded();
  ExpectGuiGolden("hundred_grid_interlude", kPigGolden);

  // One millisecond past the interlude, the next frame ends it and opens the offer window, which
  // is why the window is looked up only after that frame.
  clock.now += CHundredGridWnd::kInterludeMs + 1;
  DrawRootLoaded();
  auto* offer = dynamic_cast<CHundredGridSubWnd*>(g_pMainWnd->FindAutoWnd(AUTO_HUNDRED_GRID_SUB));
  ASSERT_NE(offer, nullptr);
  offer->Move(300, 140);
  DrawRootLoaded();
  packwriter::ItemImage voucher;
  voucher.serial = 9120;
  voucher.stdMode = CHundredGridMgr::kVoucherClass;
  voucher.shape = CHundredGridMgr::kVoucherShape;
  player.m_Items[PACKS_BAG + 3].SetWire(packwriter::ItemImageBytes(voucher).data(), 1);
  offer->DoChange();
  ASSERT_EQ(offer->m_bSpinning, 1);
  // Past the fast three seconds, into the slow-down.
  while (offer->m_bSpinning && offer->m_nPhase != CHundredGridSubWnd::PHASE_SLOW) {
    // Small steps keep the wheel from jumping over the slow phase. The m_bSpinning test in the
    // condition ends the loop even if the wheel stops without reaching that phase.
    clock.now += 20;
    DrawRoot();
  }
  DrawRootLoaded();
  ExpectRegionGolden("hundred_grid_wheel", 150, 0, offer->m_nWidth + 160, offer->m_nHeight + 150, kPigGolden);
  g_pMainWnd->Msg(AUTO_HUNDRED_GRID_SUB, AUTO_TYPE_CLOSE, 0);
  Close(AUTO_HUNDRED_GRID);
  // The voucher, the manager and the request flag are put back, as the last two are globals that
  // outlive this test.
  player.m_Items[PACKS_BAG + 3].Clear();
  g_HundredGridMgr = CHundredGridMgr();
  g_bHundredGridRequested = 0;
}

}  // namespace pig_golden_test
