// The treasure grid: a bomb on the first click with the rest revealed from
// the highest cell down, the revealed prize that takes the clicked cell, eight
// prizes and the last cell opened by itself, the one pending click and its
// five-second give-up, and the elements the reader skips or stops at.
#include <gtest/gtest.h>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "events/EventsFixture.h"
#include "events/TreasureGridWnd.h"
#include "gui/CtrlButton.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

// Plays the server for the grid window: builds item elements, hands them in as message 1799 and
// checks which cells open, which requests go out and what the manager keeps. A click puts a cell
// in the pending queue, and an answer takes it out and adds a record. The manager and its item
// packs are global, so the fixture resets them before and after each test. GridRequests empties
// the sent list as it reads, so each check sees what was sent since the one before.
std::string GridItem(uint32_t serial, uint16_t index) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.stdMode = 31;
  item.index = index;
  item.amount = 1;
  const packwriter::Bytes image = packwriter::ItemImageBytes(item);
  return std::string(image.begin(), image.end());
}

// The length byte counts the item alone, not itself or the two bytes after it, so an item may be
// at most 255 bytes long.
std::string GridElement(const std::string& item) { return std::string(1, static_cast<char>(item.size())) + "xy" + item; }

// Drives the grid from both ends: clicks go to the window and answers come in through the hub. The
// small readers turn the manager's records into plain lists that can be compared whole.
class TreasureGridTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    g_TreasureGridMgr = CTreasureGridMgr();
    CTreasureGridMgr::ClearPrizeItems();
  }
  // The window is closed before the manager and packs it works on are reset.
  void TearDown() override {
    Send(AUTO_TREASURE_GRID, AUTO_TYPE_CLOSE);
    g_TreasureGridMgr = CTreasureGridMgr();
    CTreasureGridMgr::ClearPrizeItems();
    EventsTest::TearDown();
  }
  CTreasureGridWnd* Open() {
    Send(AUTO_TREASURE_GRID, AUTO_TYPE_OPEN);
    return dynamic_cast<CTreasureGridWnd*>(Auto(AUTO_TREASURE_GRID));
  }
  // The answer goes through the hub's message entry, so the routing of 1799 is tested along with
  // the reader.
  void Result(uint16_t sub, const std::string& body) {
    const std::string msg = gamescript::Message(1799, 0, sub, 0, 0, body);
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
  // Hands the window the click notice with the cell's button as its sender, so no mouse position
  // is needed.
  void ClickCell(CTreasureGridWnd* wnd, int cell) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pCells[cell])); }
  std::vector<int> Indexes() {
    std::vector<int> out;
    for (const auto& r : g_TreasureGridMgr.m_Records) out.push_back(r.nIndex);
    return out;
  }
  std::vector<int> Kinds() {
    std::vector<int> out;
    for (const auto& r : g_TreasureGridMgr.m_Records) out.push_back(r.nKind);
    return out;
  }
  static tagGood* Cells() { return CCtrlGoodIcon::FindPackHead(CTreasureGridMgr::kGridPack); }
  static tagGood* Prizes() { return CCtrlGoodIcon::FindPackHead(CTreasureGridMgr::kPrizePack); }
  // Returns the 1799 requests since the last call and then forgets all that was sent, other types
  // included. A test calls it once without a check to drop the opening request.
  std::vector<std::string> GridRequests() {
    std::vector<std::string> out;
    for (const std::string& p : PendingPayloads(*net)) {
      // The prefix is tested first, so a payload starting with ** is not read for a type.
      if (p.rfind("**", 0) != 0 && gamescript::TypeOf(p) == 1799) out.push_back(p);
    }
    ForgetSent();
    return out;
  }
};

TEST_F(TreasureGridTest, ABombOnTheFirstClickRevealsTheRestFromTheHighestCellDown) {
  CTreasureGridWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(GridRequests(), std::vector<std::string>{gamescript::Message(1799, 0)});
  ClickCell(wnd, 4);
  EXPECT_EQ(GridRequests(), std::vector<std::string>{gamescript::Message(1799, 1)});
  // The bomb comes first and so takes the clicked cell 4. The eight prizes then fill the closed
  // cells downwards: serial 200 goes to cell 8, 201 to cell 7 and, with 4 already open, 204 to
  // cell 3.
  std::string body = GridElement(GridItem(100, CTreasureGridMgr::kBombTemplate));
  for (uint32_t i = 0; i < 8; i++) body += GridElement(GridItem(200 + i, 7));
  Result(0, body);
  EXPECT_EQ(Indexes(), (std::vector<int>{4, 8, 7, 6, 5, 3, 2, 1, 0}));
  EXPECT_EQ(Kinds(), (std::vector<int>{2, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(Cells()[4].GetSerial(), 100u);
  EXPECT_EQ(Cells()[8].GetSerial(), 200u);
  // Prizes that are merely revealed after a bomb do not count as won.
  EXPECT_TRUE(g_TreasureGridMgr.m_Won.empty());
  EXPECT_EQ(wnd->m_bBusy, 1);
  for (CCtrlButtonS* cell : wnd->m_pCells) EXPECT_FALSE(cell->IsShow());
  ASSERT_EQ(wnd->m_Effects.size(), 9u);
  EXPECT_EQ(wnd->m_Effects[0].players.size(), 2u);  // the bomb's two sequences
  EXPECT_EQ(wnd->m_Effects[1].players.size(), 1u);
  // Clicks wait for the next turn, 3 s later.
  Frames(1, 2999);
  EXPECT_EQ(wnd->m_bBusy, 1);
  Frames(1, 1);
  EXPECT_EQ(wnd->m_bBusy, 0);
  // The new turn asks with the same request as opening the window did.
  EXPECT_EQ(GridRequests(), std::vector<std::string>{gamescript::Message(1799, 0)});
  EXPECT_TRUE(g_TreasureGridMgr.m_Records.empty());
  EXPECT_EQ(Cells()[4].GetSerial(), 0u);
  for (int p = 0; p < CTreasureGridMgr::kPrizes; p++) EXPECT_EQ(Prizes()[p].GetSerial(), 0u);
  EXPECT_TRUE(wnd->m_pCells[4]->IsShow());
}

TEST_F(TreasureGridTest, ARevealedPrizeFirstTakesTheHighestClosedCellEvenTheClickedOne) {
  CTreasureGridWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  ClickCell(wnd, 8);
  // The reverse order of the test above: with the prize in front, it takes cell 8 before the bomb
  // is read, and the bomb adds no record.
  Result(0, GridElement(GridItem(300, 7)) + GridElement(GridItem(301, CTreasureGridMgr::kBombTemplate)));
  // The revealed prize took cell 8; the bomb then found the click pending.
  EXPECT_EQ(Indexes(), (std::vector<int>{8}));
  EXPECT_EQ(Kinds(), (std::vector<int>{1}));
}

TEST_F(TreasureGridTest, EightPrizesThenTheLastCellOpensItselfAndKeepsThePrizes) {
  CTreasureGridWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  GridRequests();
  // Each click is answered before the next one, since a second click is ignored while one is
  // pending.
  for (int cell = 0; cell < 8; cell++) {
    ClickCell(wnd, cell);
    Result(1, GridElement(GridItem(400 + cell, 7)));
  }
  EXPECT_EQ(g_TreasureGridMgr.m_Won.size(), 8u);
  // The eighth result pressed the last cell.
  EXPECT_EQ(GridRequests().size(), 9u);
  EXPECT_EQ(g_TreasureGridMgr.m_Pending, std::deque<int>{8});
  Result(0, GridElement(GridItem(499, CTreasureGridMgr::kBombTemplate)));
  EXPECT_EQ(Indexes().back(), 8);
  EXPECT_EQ(Kinds().back(), CTreasureGridMgr::KIND_BOMB);
  Frames(1, 3000);
  // The new turn leaves the eight won prizes in place, even though the last cell was a bomb. In
  // the first test, where nothing was won, the same pack ends up empty.
  for (int p = 0; p < CTreasureGridMgr::kPrizes; p++) EXPECT_EQ(Prizes()[p].GetSerial(), 400u + p);
}

TEST_F(TreasureGridTest, OneClickIsPendingUntilItsAnswerOrFiveSeconds) {
  CTreasureGridWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  GridRequests();
  ClickCell(wnd, 2);
  ClickCell(wnd, 3);  // the first is pending
  EXPECT_EQ(GridRequests().size(), 1u);
  // At exactly 5000 ms the first click still blocks; one more millisecond releases it. The refused
  // click in between does not restart the wait.
  clock.Advance(5000);
  ClickCell(wnd, 3);
  EXPECT_TRUE(GridRequests().empty());
  clock.Advance(1);
  ClickCell(wnd, 3);  // the lost answer is given up
  EXPECT_EQ(GridRequests().size(), 1u);
  // The abandoned cell 2 has left the queue, so a late answer could not open it.
  EXPECT_EQ(g_TreasureGridMgr.m_Pending, std::deque<int>{3});
  // An answer with nothing pending is dropped.
  Result(1, GridElement(GridItem(500, 7)));
  Result(1, GridElement(GridItem(501, 7)));
  EXPECT_EQ(Indexes(), (std::vector<int>{3}));
  // An opened cell is not asked again.
  ClickCell(wnd, 3);
  EXPECT_TRUE(GridRequests().empty());
}

TEST_F(TreasureGridTest, ShortElementsAreSkippedAndOnePastTheBodyEndsTheRun) {
  // The queue is filled by hand and the reader called directly, as no window is needed here.
  g_TreasureGridMgr.m_Pending = {1, 2, 5};
  // A complete element whose 16 bytes are too few for an item: it is stepped over without using up
  // a pending cell.
  const std::string shortItem = std::string(1, '\x10') + "xy" + std::string(16, 'q');
  // Claims 255 bytes, more than the body has left, so reading stops here and item 601 is not
  // reached.
  const std::string overlong = std::string(1, '\xff') + "xy" + std::string(20, 'q');
  const std::string body = shortItem + GridElement(GridItem(600, 7)) + overlong + GridElement(GridItem(601, 7));
  EXPECT_TRUE(g_TreasureGridMgr.ParseData(1, reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size())));
  // Item 600 took the first pending cell, 1, which shows that the short element before it used
  // none.
  EXPECT_EQ(Indexes(), (std::vector<int>{1}));
  // A result kind of 7 is refused with false, though the body is the same.
  EXPECT_FALSE(g_TreasureGridMgr.ParseData(7, reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size())));
}

}  // namespace
}  // namespace events_test
