// The fortune pig on the whole road against the scripted game server (the
// demo server's answers), through the platform message queue: the record
// arrives, a click on the HUD panel's pig asks for it again and the answer
// opens the pig window; play asks for a game, the number game opens, a number
// and its confirmation place the bet, byte for byte, and the win is played.
// A treasure-grid turn, and the hundred grid from joining to an exchange.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "controls/CtrlGoodIcon.h"
#include "events/GuessDigitWnd.h"
#include "events/HundredGridWnd.h"
#include "model/events/PigData.h"
#include "events/PigGames.h"
#include "events/PigMonitorWnd.h"
#include "events/PigWnds.h"
#include "model/events/TreasureBox.h"
#include "events/TreasureGridWnd.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "mainwnd/MonitorWnd.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace pig_road_test {

using namespace gamescript;

constexpr DWORD kPigRoadPlayer = 78;

class PigRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    SizeMsgBoxFrames();  // the bet's box is answered by a click on its OK
    g_TreasureBox = CTreasureBoxMgr();
    g_PigData = PigData();
    m_Player.SetId(kPigRoadPlayer);
    m_Player.m_wNewbie = 1;
    packwriter::ItemImage amulet;
    amulet.serial = 9010;
    amulet.stdMode = 30;
    const packwriter::Bytes image = packwriter::ItemImageBytes(amulet);
    CCtrlGoodIcon::FindPackHead(4)[PigData::kAmuletPosition].SetData(image.data());
    pig.level = 2;
    pig.satiety = 800;
    pig.rates = {3, 4, 5};
  }
  void TearDown() override {
    g_TreasureBox = CTreasureBoxMgr();
    g_PigData = PigData();
    MainWndRoadTest::TearDown();
  }
  // The record first, then every request kept and the pig's and the games'
  // requests answered as the demo server answers them.
  CScriptServer Server() {
    return CScriptServer({SServerStep::Send(PigDataMsg(PigRecordBytes(pig))),
                          SServerStep::Serve([this](const std::string& request, std::vector<std::string>& replies) {
                            {
                              std::lock_guard<std::mutex> hold(lock);
                              requests.push_back(request);
                            }
                            const uint16_t type = TypeOf(request);
                            if (type == 1713) replies.push_back(PigAnswer(request, pig));
                            if (type == 1799) {
                              for (const std::string& reply : GridAnswer(request, gridClicks)) replies.push_back(reply);
                            }
                            if (type == 256) {
                              for (const std::string& reply : HundredGridAnswer(request, "hero", hundredBoard)) replies.push_back(reply);
                            }
                            if (type == 836) {
                              for (const std::string& reply : TreasureReplies(request, 1)) replies.push_back(reply);
                            }
                            return done.load();
                          })});
  }
  bool Received(const std::string& payload) { return ReceivedCount(payload) > 0; }
  long ReceivedCount(const std::string& payload) {
    std::lock_guard<std::mutex> hold(lock);
    return std::count(requests.begin(), requests.end(), payload);
  }

  PigRecord pig;
  int gridClicks = 0;
  HundredGridBoard hundredBoard;
  std::mutex lock;
  std::vector<std::string> requests;
  std::atomic<bool> done{false};
};

TEST_F(PigRoadTest, ThePanelOpensThePigWindowAndPlayLeadsToABet) {
  CScriptServer server = Server();
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return g_PigData.m_bDataReceived != 0; })) << server.Error();
  EXPECT_EQ(g_PigData.Satiety(), 800);

  // The panel's pig: a click asks for the record, whose answer opens the window.
  test::FakeImages()[test::ImageKey(kInterfacePack, 7365)] = {60, 40};
  m_pRoot->Msg(AUTO_PIG_MONITOR, AUTO_TYPE_OPEN, 0);
  m_pRoot->Msg(AUTO_PIG_MONITOR, AUTO_TYPE_MOVE, 10 | 300 << 16);
  CCtrlWindowSAuto* panel = m_pRoot->FindAutoWnd(AUTO_PIG_MONITOR);
  ASSERT_NE(dynamic_cast<CPigMonitorWnd*>(panel), nullptr);
  ASSERT_TRUE(FramesUntil([&] { return panel->m_nScreenY == 300; }));
  // The panel acts on the press while the button is held, as a hand holds it
  // for some frames.
  const int px = panel->m_nScreenX + 4, py = panel->m_nScreenY + 4;
  platform::NoteCursorPos(POINT{px, py});
  test::FrameRoad::Post(WM_MOUSEMOVE, 0, px, py);
  test::FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, px, py);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_PIG) != nullptr; })) << server.Error();
  test::FrameRoad::Post(WM_LBUTTONUP, 0, px, py);
  EXPECT_TRUE(Received(Message(1713)));
  EXPECT_EQ(g_PigData.m_bOpenOnArrival, 0);

  // Play: 836 with the player and sub-operation 6; the server opens the number game.
  auto* pigWnd = dynamic_cast<CPigWnd*>(m_pRoot->FindAutoWnd(AUTO_PIG));
  ASSERT_NE(pigWnd, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return pigWnd->m_pPlay->m_nWidth > 0; }));
  ClickOn(pigWnd->m_pPlay);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_PIG_PLAY) != nullptr; })) << server.Error();
  EXPECT_TRUE(Received(Message(836, kPigRoadPlayer, 6, 0, 0, std::string(8, '\0'))));
  m_pRoot->Msg(AUTO_PIG, AUTO_TYPE_CLOSE, 0);

  // The number 5 and OK: the bet 836 (4, 5), byte for byte; the server's
  // win is played on start, and the win is reported.
  auto* game = dynamic_cast<CPigPlayWnd*>(m_pRoot->FindAutoWnd(AUTO_PIG_PLAY));
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return game->startButton->m_nWidth > 0; }));
  // The window away from the screen's corner: the click lands on the number under it.
  game->Move(40, 30);
  ASSERT_TRUE(FramesUntil([&] { return game->m_nScreenX == 40 && game->m_nScreenY == 30; }));
  PressAt(game, 130, 380);
  ASSERT_TRUE(FramesUntil([&] { return game->m_nChosen == kPigNumber; }));
  EXPECT_EQ(AnswerBox().nOkType, CPigPlayWnd::TYPE_BET);
  ASSERT_TRUE(FramesUntil([&] { return Received(Message(836, 0, 4, kPigNumber)); })) << server.Error();
  ASSERT_TRUE(FramesUntil([&] { return g_TreasureBox.numberVerdict != 0; })) << server.Error();
  ClickOn(game->startButton);
  ASSERT_TRUE(FramesUntil([&] { return game->m_nPhase == CPigPlayWnd::PHASE_DONE; }));
  EXPECT_EQ(game->m_nPick, kPigNumber - 1);
  ASSERT_TRUE(FramesUntil([&] { return Received(Message(836, kPigRoadPlayer, 5, 0, 0, std::string(8, '\0'))); }));
  done = true;
}

// A treasure-grid turn: the window asks for a turn, two cells win prizes,
// the third is the bomb with the rest revealed, and three seconds on the next
// turn is asked for with the two prizes kept.
// The number guess away from the screen's corner: the pointer lights the
// number under it and a click chooses it.
TEST_F(PigRoadTest, TheNumberGuessTakesTheNumberUnderThePointer) {
  m_pRoot->Msg(AUTO_GUESS_DIGIT, AUTO_TYPE_OPEN, 0);
  auto* guess = dynamic_cast<CGuessDigitWnd*>(m_pRoot->FindAutoWnd(AUTO_GUESS_DIGIT));
  ASSERT_NE(guess, nullptr);
  guess->Move(40, 30);
  ASSERT_TRUE(FramesUntil([&] { return guess->m_nScreenX == 40 && guess->m_nScreenY == 30; }));
  PointAt(guess, 100, 380);  // number 3
  ASSERT_TRUE(FramesUntil([&] { return guess->hovered == 3; })) << guess->hovered;
  PressAt(guess, 100, 380);
  ASSERT_TRUE(FramesUntil([&] { return guess->selected == 3; })) << guess->selected;
  m_pRoot->Msg(AUTO_GUESS_DIGIT, AUTO_TYPE_CLOSE, 0);
}

TEST_F(PigRoadTest, ATreasureGridTurnFromTheFirstCellToTheNextTurn) {
  g_TreasureGridMgr = CTreasureGridMgr();
  CScriptServer server = Server();
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return g_PigData.m_bDataReceived != 0; })) << server.Error();
  m_pRoot->Msg(AUTO_TREASURE_GRID, AUTO_TYPE_OPEN, 0);
  auto* grid = dynamic_cast<CTreasureGridWnd*>(m_pRoot->FindAutoWnd(AUTO_TREASURE_GRID));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return Received(Message(1799, 0)) && grid->m_pCells[0]->m_nWidth > 0; })) << server.Error();
  for (int cell : {6, 2, 4}) {
    const size_t before = g_TreasureGridMgr.m_Records.size();
    ClickOn(grid->m_pCells[cell]);
    ASSERT_TRUE(FramesUntil([&] { return g_TreasureGridMgr.m_Records.size() > before; })) << cell << server.Error();
  }
  EXPECT_EQ(g_TreasureGridMgr.m_Won.size(), 2u);
  EXPECT_EQ(g_TreasureGridMgr.m_Records.size(), 9u);
  EXPECT_EQ(g_TreasureGridMgr.m_Records[2].nIndex, 4);
  EXPECT_EQ(g_TreasureGridMgr.m_Records[2].nKind, CTreasureGridMgr::KIND_BOMB);
  EXPECT_EQ(grid->m_bBusy, 1);
  ASSERT_TRUE(FramesUntil([&] { return grid->m_bBusy == 0; }));
  tagGood* prizes = CCtrlGoodIcon::FindPackHead(CTreasureGridMgr::kPrizePack);
  EXPECT_EQ(prizes[0].GetSerial(), 7101u);
  EXPECT_EQ(prizes[1].GetSerial(), 7102u);
  // The next turn's request is on its way once the window is free again.
  EXPECT_TRUE(FramesUntil([&] { return ReceivedCount(Message(1799, 0)) == 2; })) << server.Error();
  EXPECT_EQ(ReceivedCount(Message(1799, 1)), 3);
  m_pRoot->Msg(AUTO_TREASURE_GRID, AUTO_TYPE_CLOSE, 0);
  CTreasureGridMgr::ClearPrizeItems();
  done = true;
}

// The hundred grid: the HUD's button joins, the board opens on the server's
// update, a cell is dug (operation 1), the interlude plays and the offer
// window opens; the exchange wheel spins and asks for the exchange
// (operation 4), whose new prizes play the interlude again; keeping the
// prize (3) closes the offer.
TEST_F(PigRoadTest, TheHundredGridFromJoiningToAnExchange) {
  g_HundredGridMgr = CHundredGridMgr();
  g_bHundredGridRequested = 0;
  m_Player.SetName("hero");
  packwriter::ItemImage voucher;
  voucher.serial = 9120;
  voucher.stdMode = CHundredGridMgr::kVoucherClass;
  voucher.shape = CHundredGridMgr::kVoucherShape;
  voucher.amount = 5;
  CCtrlGoodIcon::FindPackHead(hundred_grid::kBagPack)[3].SetData(packwriter::ItemImageBytes(voucher).data());
  for (int look : {884, 801, 802, 803, 804, 799, 800}) {
    for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(look, face))] = {44, 44};
  }
  SizeLooks({4}, 16, 16);  // the grid's ×
  CScriptServer server = Server();
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return g_PigData.m_bDataReceived != 0; })) << server.Error();

  auto* monitor = new CMonitorWndQ;
  m_pRoot->m_pMonitorWnd = monitor;
  m_pRoot->AddControl(monitor, -1);
  m_pRoot->RecordOpenSlot(&m_pRoot->m_pMonitorWnd);
  monitor->Create(m_pRoot, 0);
  CCtrlButtonS* join = monitor->m_pButtons[CMonitorWndQ::SLOT_HUNDRED_GRID];
  ASSERT_NE(join, nullptr);
  join->SetShow(1);
  join->SetEnable(1);
  ClickOn(join);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_HUNDRED_GRID) != nullptr; })) << server.Error();
  EXPECT_TRUE(Received(Message(256)));
  auto* board = dynamic_cast<CHundredGridWnd*>(m_pRoot->FindAutoWnd(AUTO_HUNDRED_GRID));
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return g_HundredGridMgr.GetCellState(31) == CHundredGridMgr::CELL_OTHER; }));
  ASSERT_TRUE(FramesUntil([&] { return board->m_pCells[42]->m_nWidth > 0; }));

  ClickOn(board->m_pCells[42]);
  ASSERT_TRUE(FramesUntil([&] { return board->m_bInterlude != 0; })) << server.Error();
  EXPECT_TRUE(Received(Message(256, 0, 1, 42)));
  EXPECT_EQ(g_HundredGridMgr.GetCellState(42), CHundredGridMgr::CELL_OWN);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_HUNDRED_GRID_SUB) != nullptr; }));
  EXPECT_EQ(board->m_bInterlude, 0);
  auto* offer = dynamic_cast<CHundredGridSubWnd*>(m_pRoot->FindAutoWnd(AUTO_HUNDRED_GRID_SUB));
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(g_HundredGridMgr.m_OfferItem.GetSerial(), 8200u);
  ASSERT_TRUE(FramesUntil([&] { return offer->m_pChange->m_nWidth > 0; }));

  ClickOn(offer->m_pChange);
  ASSERT_TRUE(FramesUntil([&] { return offer->m_bSpinning != 0; }));
  ASSERT_TRUE(FramesUntil([&] { return Received(Message(256, 0, 4, 42)); })) << server.Error();
  EXPECT_EQ(offer->m_nSlotMap[offer->m_nPosition], 0);
  ASSERT_TRUE(FramesUntil([&] { return g_HundredGridMgr.m_OfferItem.GetSerial() == 8220u; })) << server.Error();
  ASSERT_TRUE(FramesUntil([&] { return board->m_bInterlude == 0 && offer->m_pReceive->IsEnable(); }));

  ClickOn(offer->m_pReceive);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_HUNDRED_GRID_SUB) == nullptr; })) << server.Error();
  EXPECT_TRUE(Received(Message(256, 0, 3, 42)));
  EXPECT_EQ(g_HundredGridMgr.m_nCurrentCell, -1);
  ClickOn(board->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_HUNDRED_GRID) == nullptr; }));
  EXPECT_EQ(g_bHundredGridRequested, 0);
  CCtrlGoodIcon::FindPackHead(hundred_grid::kBagPack)[3].Clear();
  g_HundredGridMgr = CHundredGridMgr();
  done = true;
}

}  // namespace pig_road_test
