// The arena on the whole road against the scripted game server, through the
// platform message queue: the list an arena master sends, a row and the
// challenge query; a challenger's question accepted; the entry countdown on
// the road's clock and its answer; the board an NPC box opens, filled by the
// server, a cell watched and a bet of 50,000.
#include <gtest/gtest.h>

#include <atomic>

#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "pk/ArenaWnds.h"
#include "model/pk/PKMgr.h"
#include "pk/PkBoardMgr.h"
#include "pk/PkBoardWnds.h"
#include "tools/packwriter/ElementStreamWriter.h"
#include "tools/packwriter/PkBoardWriter.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace arena_road_test {

using namespace gamescript;
using packwriter::ArenaPlayer;
using packwriter::ElementEnd;

// The word's low byte takes subType and its high byte status, because << binds tighter than |.
// List(278, 8, 0, ...) gives 8, and a status of 1 with subType 1 would give 0x0101, 257.
std::string List(uint16_t type, int subType, int status, uint16_t face, const std::string& body) {
  return Message(type, 0, static_cast<uint16_t>(subType | status << 8), face, 0, body);
}
// Packed like the list word: Answer(1, 1, ...) carries 257 and Answer(8, 1, ...) carries 264.
std::string Answer(int kind, int value, const std::string& body) {
  return Message(281, 0, static_cast<uint16_t>(kind | value << 8), 0, 0, body);
}
std::string Board(int op, const std::string& body) { return Message(1122, op, 0, 0, 0, body); }

class ArenaRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    m_Player.SetName("hero");
    m_Player.m_SelfHelper.SetStatus(8);
    // Both managers hold static state that outlives a test, so they are cleared here and again in
    // TearDown.
    CPKMgr::Clear();
    CPkBoardMgr::Get().Clear();
    const std::pair<int, std::pair<int, int>> frames[] = {
        {162, {350, 430}}, {163, {330, 190}}, {166, {200, 230}}, {184, {790, 590}}, {44, {300, 140}}};
    for (const auto& [style, size] : frames) {
      // The same size is registered for both states of a style, so the frame has one size
      // whichever state is looked up.
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(style, state))] = {size.first, size.second};
      }
    }
  }
  void TearDown() override {
    // A failed ASSERT leaves the test early with windows still open. They are closed here while
    // m_pRoot exists, before the base TearDown.
    for (UINT code : {WND_SINGLE_ARENA, WND_ARENA, WND_PK_BOARD_MISC}) m_pRoot->Msg(code, 0, 0);
    m_pRoot->CloseMember(m_pRoot->m_pPkBoard);
    MainWndRoadTest::TearDown();
    CPKMgr::Clear();
    CPkBoardMgr::Get().Clear();
  }
  // The clicks are posted, not delivered, so their effect shows in a later frame; callers must
  // wait with FramesUntil before relying on it.
  static void PostClick(int x, int y) {
    platform::NoteCursorPos(POINT{x, y});
    test::FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
    test::FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    test::FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
  }
  // The pointer is taken by value, so the wait watches the button the caller passed. It does not
  // read the window's member again if that is null or changes.
  bool Shown(const CControl* button) {
    return FramesUntil([&] { return button && button->m_nWidth > 0 && button->m_bVisible; });
  }
};

TEST_F(ArenaRoadTest, ListChallengeEntryAndBoardAgainstTheServer) {
  // The script's last step reads this through a reference while the test body writes it, hence
  // atomic. It is declared before the server so that it outlives it.
  std::atomic<bool> done{false};
  const std::string players = ArenaPlayer("Ann", 30, 1, 2, 0) + ArenaPlayer("Bo", 31, 2, 1, 0) + ElementEnd();
  const std::string sides = ArenaPlayer("hero", 30, 1, 2, 0) + ArenaPlayer("Bo", 31, 2, 1, 0) + ElementEnd();
  const std::string groups = packwriter::BoardGroup("Ann", 1, 5, {{"Ann", 1, 90}}, "Cy") +
                             packwriter::BoardGroup("Cy", 2, 5, {{"Cy", 1, 70}}, "Ann");
  // Each Expect matches what the client does with the data sent before it: the list's face 7 and
  // second row come back as "Bo" in 279. The bet's first four bytes are 50,000 in little-endian
  // order, 0xC350 as 50 C3 00 00; the explicit length 4 keeps the zero bytes. The final step holds
  // the script until the test body sets done.
  CScriptServer server({
      SServerStep::Send(List(278, 1, 0, 7, players)),
      SServerStep::Expect(Message(279, 0, 1, 7, 0, "Bo")),
      SServerStep::Send(List(280, 1, 0, 7, ArenaPlayer("Ann", 30, 1, 2, 0) + ElementEnd())),
      SServerStep::Expect(Answer(1, 1, "Ann")),
      SServerStep::Send(List(278, 8, 0, 0, sides)),
      SServerStep::Expect(Answer(8, 1, "hero")),
      SServerStep::Send(NpcBoxMsg(34, 0)),
      SServerStep::Expect(Message(1123, 0)),
      SServerStep::Send(Board(130, packwriter::BoardInfo("final", "arena", {{5, "junior"}}))),
      SServerStep::Send(Board(128, groups)),
      SServerStep::Expect(Message(1123, 1, 0, 0, 0, "Ann")),
      SServerStep::Send(Board(132, "Ann")),
      SServerStep::Expect(Message(1123, 2, 0, 0, 0, std::string("\x50\xC3\0\0", 4) + "Ann")),
      SServerStep::WaitUntil([&] { return done.load(); }),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  // The list: the second row, then "challenge".
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pSingleArena != nullptr; })) << server.Error();
  auto* list = static_cast<CSingleArenaWndS*>(m_pRoot->m_pSingleArena);
  ASSERT_TRUE(Shown(list->m_pChallenge));
  // One row height plus 5 pixels below the list's origin falls in the second row, index 1.
  PostClick(list->m_nScreenX + list->m_nListX + 60, list->m_nScreenY + list->m_nListY + list->m_nRowHeight + 5);
  // The query takes its name from the selection, so the button must wait until the row is
  // selected.
  ASSERT_TRUE(FramesUntil([&] { return list->m_nSelected == 1; }));
  ClickOn(list->m_pChallenge);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pSingleArena == nullptr; }));

  // The challenger's question, accepted.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pArenaWnd != nullptr; })) << server.Error();
  auto* question = static_cast<CSingleChallengeWndS*>(m_pRoot->m_pArenaWnd);
  ASSERT_TRUE(Shown(question->m_pChallenge));
  ClickOn(question->m_pChallenge);
  // Compared with the old pointer, not with null: the entry countdown is held in the same member
  // and may already have taken the question's place.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pArenaWnd != question; }));

  // The entry countdown runs out by itself and answers.
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CArenaEnterWnds*>(m_pRoot->m_pArenaWnd) != nullptr; }))
      << server.Error();
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pArenaWnd == nullptr; }));

  // The board: opened by the NPC box, filled, a cell watched, a bet placed.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pPkBoard != nullptr; })) << server.Error();
  auto* board = static_cast<CPkBoardWnd*>(m_pRoot->m_pPkBoard);
  ASSERT_TRUE(FramesUntil([&] { return CPkBoardMgr::Get().m_Groups.size() == 2; })) << server.Error();
  // The cells start at (18, 75), so 40 pixels further in is the first cell, which shows Ann, group
  // number 1.
  PostClick(board->m_nScreenX + 18 + 40, board->m_nScreenY + 75 + 40);
  // A bet needs a watched group, so the server's 132 reply must have been handled before the bet
  // button is pressed.
  ASSERT_TRUE(FramesUntil([&] { return CPkBoardMgr::Get().GetCurWatchingId() == 1; })) << server.Error();
  ASSERT_TRUE(Shown(board->m_pBet));
  ClickOn(board->m_pBet);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pPkBoardMisc != nullptr; }));
  auto* bet = static_cast<CPkBoardMiscWnd*>(m_pRoot->m_pPkBoardMisc);
  ASSERT_TRUE(FramesUntil([&] { return bet->m_nWidth > 0 && bet->m_nTarget == 1; }));
  // The fourth link stands for 50,000, the amount the script expects. The reference points into
  // the bet window and must not be used once that window closes.
  const auto& fifty = bet->m_Links[3];
  PostClick(bet->m_nScreenX + fifty.m_nX + 3, bet->m_nScreenY + fifty.m_nY + 3);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pPkBoardMisc == nullptr; }));
  // Releases the script's last step, without which Wait could not see the script finish.
  done = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace arena_road_test
