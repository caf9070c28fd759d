// The capsule machine and the competition ranking: the machine's requests by
// kind, the handle and drop frames, the counts and texts; the ranking's
// pages, replies by recognition number and the player's standing.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Config.h"
#include "events/EventsFixture.h"
#include "events/NewEggWnd.h"
#include "events/OrvekSortWnd.h"
#include "model/events/TreasureBox.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/ElementStreamWriter.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

// Feeds hand-built server bytes to the capsule machine and the ranking, clicks their buttons, and
// checks the window fields, the requests sent and the alert texts. Capsule messages go in through
// the hub, ranking replies as message 3082 to the root. ForgetSent comes before an action whose
// requests are to be compared exactly. The machine's prizes and counts live in g_CapsuleBox,
// outside the window and the fixture, so a test's data would reach the next one without the reset
// in TearDown.
class CapsuleSortTest : public EventsTest {
 protected:
  void TearDown() override {
    g_CapsuleBox = CTreasureBoxMgr();
    EventsTest::TearDown();
  }
  void FeedMsg(const std::string& msg) { hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size())); }
  // The number serves as serial and looks alike, so prizes made from different numbers differ in
  // both.
  static std::string CapsulePrize(int looks) {
    packwriter::ItemImage item;
    item.serial = static_cast<uint32_t>(looks);
    item.stdMode = 5;
    item.looks = static_cast<uint16_t>(looks);
    const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
    return packwriter::Element(25, std::string(bytes.begin(), bytes.end()));
  }
};

TEST_F(CapsuleSortTest, SelectionAsksForTheMachineOfItsButton) {
  // The requests do not rise with the button index: button 1 asks for 905 and button 2 for 901.
  const struct {
    int button;
    WORD request;
  } cases[] = {{0, 897}, {1, 905}, {2, 901}};
  for (const auto& c : cases) {
    // The click closes the window, so each case has to open it anew.
    Send(WND_NEW_EGG_SELECT, 1);
    auto* wnd = dynamic_cast<CNewEggSelectWnd*>(m_pRoot->m_pNewEggSelect);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_nWidth, 800);
    ForgetSent();
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->machineButtons[c.button]));
    EXPECT_EQ(SentTypes(), (std::vector<WORD>{c.request}));
    EXPECT_EQ(m_pRoot->m_pNewEggSelect, nullptr);
  }
}

TEST_F(CapsuleSortTest, MachineTurnsOnTheAnswerThenDropsAndFetches) {
  std::string prizes;
  // Eleven prizes, 600 to 610, against the ten count pairs sent below, so that one prize is left
  // without a pair.
  for (int i = 0; i < 11; ++i) prizes += CapsulePrize(600 + i);
  FeedMsg(gamescript::Message(837, 0, 53, 0, 1, prizes));
  auto* wnd = dynamic_cast<CNewEggWnd*>(m_pRoot->m_pNewEgg);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(g_CapsuleBox.machineKind, 1);
  EXPECT_EQ(g_CapsuleBox.prizeRecords.size(), 11u);
  std::string counts;
  // Pair i holds i remaining of 10. The sums are 0 + 1 + ... + 9 = 45 and 10 * 10 = 100.
  for (int i = 0; i < 10; ++i) counts += gamescript::Le16(static_cast<uint16_t>(i)) + gamescript::Le16(10);
  FeedMsg(gamescript::Message(837, 0, 54, 0, 1, counts));
  // The name goes with its length in front, 4 for "name". The notice has four parts between
  // semicolons, of which NoticeLines gives back three.
  FeedMsg(gamescript::Message(837, 0, 200, 0, 1, gamescript::Le16(4) + "name" + std::string(2, '\0') + "a;b;c;d"));
  EXPECT_EQ(CNewEggWnd::NoticeLines(g_CapsuleBox.capsuleNotice), (std::vector<std::string>{"a", "b", "c"}));
  // An empty notice falls back to one built-in line.
  EXPECT_EQ(CNewEggWnd::NoticeLines(""), (std::vector<std::string>{"好玩的扭蛋机,快来玩啊！"}));
  Frame();
  EXPECT_EQ(wnd->remainingTotal, 45u);  // ten prizes counted: the eleventh has no place
  EXPECT_EQ(wnd->allTotal, 100u);

  ForgetSent();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->startButton));  // unanswered: the start stays available
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{906, 906}));
  // Frames leaves the clock still unless given milliseconds, so the turn and the drop below are
  // measured in frames, not time.
  Frames(5);
  EXPECT_EQ(wnd->turning, 0);  // nothing moves before the answer
  FeedMsg(gamescript::Message(899, 0, 0, 0, 0));
  EXPECT_EQ(wnd->turning, 1);
  ForgetSent();
  // The turn lasts 180 frames: after 179 it still runs with nothing sent, and the next frame ends
  // it, starts the drop and sends 904.
  Frames(179);
  EXPECT_EQ(wnd->turning, 1);
  EXPECT_TRUE(SentTypes().empty());
  Frame();
  EXPECT_EQ(wnd->turning, 0);
  EXPECT_EQ(wnd->dropping, 1);
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{904}));
  Frames(30);
  EXPECT_EQ(wnd->dropping, 0);
  // Three prizes with ten pairs: three labels, three pairs in the totals.
  g_CapsuleBox.prizeRecords.resize(3);
  // The ten pairs are still held, but the first three alone count: 0 + 1 + 2 = 3 and 3 * 10 = 30.
  Frame();
  EXPECT_EQ(wnd->remainingTotal, 3u);
  EXPECT_EQ(wnd->allTotal, 30u);
  // Closing also empties the prize records in the shared box, not just the root's pointer.
  wnd->OnClickCloseButton();
  EXPECT_EQ(m_pRoot->m_pNewEgg, nullptr);
  EXPECT_TRUE(g_CapsuleBox.prizeRecords.empty());
}

TEST_F(CapsuleSortTest, DrawingWithoutAFailureWritesNoTrace) {
  Send(WND_NEW_EGG, 1);
  auto* wnd = dynamic_cast<CNewEggWnd*>(m_pRoot->m_pNewEgg);
  ASSERT_NE(wnd, nullptr);
  // No server data arrives in this test, so one pair and one present prize are put straight into
  // the box to give OnDraw something to draw.
  g_CapsuleBox.capsuleCounts.assign(1, {1, 2});
  g_CapsuleBox.prizeRecords.resize(1);
  g_CapsuleBox.prizeRecords[0].nKind = CTreasureBoxMgr::PRIZE_ITEM;
  g_CapsuleBox.prizeRecords[0].bPresent = 1;
  wnd->OnDraw();  // draws without a trace
  // The stream is good only if the file could be opened, so a trace file left at this path by an
  // earlier run would fail the test too.
  std::ifstream none(std::string(g_szBasePath) + CNewEggWnd::kTraceFile);
  EXPECT_FALSE(none.good());
}

// ---- the ranking ----

std::string SortReply(DWORD recognition, WORD word6, WORD total, const std::string& rows) {
  // A reply starts with 12 bytes, low byte first: the 4-byte recognition number, then 1303, word6
  // at offset 6, a zero and the total. The rows follow.
  return gamescript::Le32(recognition) + gamescript::Le16(1303) + gamescript::Le16(word6) + gamescript::Le16(0) +
         gamescript::Le16(total) + rows;
}

std::string SortRows(int first, int count, const char* rank = "1") {
  std::string rows;
  // Each field ends with byte 12 and each row with byte 13. The literals are joined with + because
  // a hex escape takes in all hex digits after it: "\x0c50" would be read as one escape.
  for (int i = first; i < first + count; ++i) rows += "p" + std::to_string(i) + "\x0c" + "50\x0c" + "900\x0c" + rank + "\x0d";
  return rows;
}

TEST_F(CapsuleSortTest, PagerPagesThroughHeldRows) {
  // Ten rows a page; 12 and 13 are the field and row ends that SortRows writes.
  CRecvDataList list(10, nullptr, 0, 12, 13);
  const std::string rows = SortRows(0, 23);
  list.AnalyseTheData(rows.data(), static_cast<int>(rows.size()));
  list.m_nPage = 1;
  int held = 0, needed = 0;
  ASSERT_TRUE(list.NextPage(held, needed));
  EXPECT_EQ(list.m_nPage, 2);
  EXPECT_EQ(held, 23);
  // Page 2 counts from 0, so filling it takes (2 + 1) * 10 = 30 rows. With 23 held, its range
  // stops at 23.
  EXPECT_EQ(needed, 30);
  EXPECT_EQ(list.GetPageBegin(), 20);
  EXPECT_EQ(list.GetPageEnd(), 23);
  UpdateListPages(list, true);
  list.NextPage(held, needed);
  // Once the list is marked complete, the need is cut to what is held, which leaves nothing to ask
  // for.
  EXPECT_EQ(needed, held);
  // A page size of 0 makes NextPage refuse.
  CRecvDataList none(0, nullptr, 0, 12, 13);
  EXPECT_FALSE(none.NextPage(held, needed));
}

TEST_F(CapsuleSortTest, RankingPagesRepliesAndStanding) {
  Send(WND_SORT, 1);
  auto* wnd = dynamic_cast<COrvekSortWndQ*>(m_pRoot->m_pSortWnd);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->board, 1);
  ForgetSent();
  // A reply's board is the nearest whole power of two of its recognition
  // number; those past board 3 are dropped.
  const struct {
    // In powers of two, 3 is about 1.58 and goes to board 2, 11 is about 3.46 and goes to 3, while
    // 12 is about 3.58, rounds to 4 and is dropped. 0 has no power at all.
    DWORD recognition;
    int board;
  } boards[] = {{1, 0}, {2, 1}, {3, 2}, {5, 2}, {6, 3}, {8, 3}, {11, 3}, {12, -1}, {16, -1}, {0, -1}, {0x80000000u, -1}};
  for (const auto& c : boards) EXPECT_EQ(COrvekSortWndQ::BoardOf(c.recognition), c.board) << c.recognition;
  for (DWORD recognition : {0u, 12u, 16u}) {
    const std::string dropped = SortReply(recognition, 0, 99, SortRows(0, 3));
    Send(3082, static_cast<intptr_t>(dropped.size()), reinterpret_cast<intptr_t>(dropped.data()));
  }
  for (int b = 0; b < 4; ++b) EXPECT_EQ(wnd->Board(b).GetRowCount(), 0);
  // A server sending more rows than its total: the board is complete and
  // takes no more.
  const std::string over = SortReply(1, 0, 5, SortRows(0, 8));
  // The first reply is taken whole, all 8 rows and not cut to 5; the two repeats add nothing, or
  // the count would be 24.
  for (int i = 0; i < 3; ++i) Send(3082, static_cast<intptr_t>(over.size()), reinterpret_cast<intptr_t>(over.data()));
  EXPECT_EQ(wnd->Board(0).GetRowCount(), 8);
  EXPECT_TRUE(wnd->Board(0).m_bLocked);
  std::string reply = SortReply(2, 0, 20, SortRows(0, 10));
  Send(3082, static_cast<intptr_t>(reply.size()), reinterpret_cast<intptr_t>(reply.data()));
  EXPECT_EQ(wnd->Board(1).GetRowCount(), 10);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->nextButton));
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The request carries the board's recognition number 2, the 10 rows held and the 20 that the
  // second page needs.
  EXPECT_EQ(sent[0].type, 1304);
  EXPECT_EQ(sent[0].recog, 2);
  EXPECT_EQ(sent[0].p1, 10);
  EXPECT_EQ(sent[0].p2, 20);
  ForgetSent();
  reply = SortReply(2, 0, 20, SortRows(10, 10));
  Send(3082, static_cast<intptr_t>(reply.size()), reinterpret_cast<intptr_t>(reply.data()));
  EXPECT_TRUE(wnd->Board(1).m_bLocked);  // 20 of 20: complete
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->nextButton));
  EXPECT_TRUE(Sent().empty());
  Send(3082, static_cast<intptr_t>(reply.size()), reinterpret_cast<intptr_t>(reply.data()));
  EXPECT_EQ(wnd->Board(1).GetRowCount(), 20);  // a complete board takes no more rows

  // The player's own row: found among the rows, or sent tagged 0xFFFF.
  m_Player.SetName("p3");
  // Row p3 is on board 1 with 50, 900 and rank 1. This board's text shows the 900 and the rank but
  // not the 50.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->myInfoButton));
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"您在疯狂练级榜的竞赛中\n得分900\n排名1"}));
  m_Player.SetName("me");
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->myInfoButton));
  EXPECT_TRUE(Sent().empty());  // (255, 255) is not sent
  // Recognition 8 is board 3. Rank "0" means signed up but not yet ranked, which has its own text.
  reply = SortReply(8, 0xFFFF, 99, std::string("me\x0c") + "80\x0c" + "1200\x0c" + "0\x0d");
  Send(3082, static_cast<intptr_t>(reply.size()), reinterpret_cast<intptr_t>(reply.data()));
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"目前处于报名状态，尚未排名"}));
  // Field 3 is the rank. With it no longer "0", the same row gives the full standing, and board
  // 3's text shows both the 80 and the 1200.
  wnd->Board(3).m_Rows[0][3] = "4";
  wnd->ShowMyInfo(3, 0);
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"您在至尊等级榜的竞赛中\n等级：80级\n额外经验：1200\n排名4"}));
  // Only board 1's tab is shown.
  EXPECT_FALSE(wnd->tabs->m_Buttons[0]->IsShow());
  EXPECT_TRUE(wnd->tabs->m_Buttons[1]->IsShow());
  wnd->OnClickCloseButton();
  EXPECT_EQ(m_pRoot->m_pSortWnd, nullptr);
}

}  // namespace
}  // namespace events_test
