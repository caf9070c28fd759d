// The hundred-grid model: the board's records by digger name, updates before
// joining, a dig result of twenty records, the dig check, the refresh and the
// offer's close.
#include <gtest/gtest.h>

#include "events/EventsFixture.h"
#include "events/HundredGrid.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/GameScript.h"

namespace events_test {
namespace {

std::string HundredProp(const std::string& data) { return gamescript::Le16(1) + gamescript::Le16(static_cast<uint16_t>(data.size())) + data; }

std::string HundredItem(uint32_t serial) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.stdMode = 31;
  const packwriter::Bytes image = packwriter::ItemImageBytes(item);
  return std::string(image.begin(), image.end());
}

std::string BoardRecord(uint16_t cell, const std::string& name, uint32_t serial) {
  std::string field = name;
  field.resize(16, '\0');
  return HundredProp(gamescript::Le16(cell) + field + HundredItem(serial));
}

class HundredGridTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    g_HundredGridMgr = CHundredGridMgr();
    g_bHundredGridRequested = 0;
    m_Player.SetName("hero");
  }
  void TearDown() override {
    Send(AUTO_HUNDRED_GRID, AUTO_TYPE_CLOSE);
    Send(AUTO_HUNDRED_GRID_SUB, AUTO_TYPE_CLOSE);
    g_HundredGridMgr = CHundredGridMgr();
    g_bHundredGridRequested = 0;
    EventsTest::TearDown();
  }
  void Msg256(uint16_t sub, const std::string& body) {
    const std::string msg = gamescript::Message(256, 0, sub, 0, 0, body);
    hub.GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), static_cast<int>(msg.size()));
  }
};

TEST_F(HundredGridTest, BoardUpdatesMarkCellsByTheDiggersName) {
  // Before joining, with no window, the update is ignored.
  Msg256(2, BoardRecord(42, "hero", 1));
  EXPECT_EQ(g_HundredGridMgr.GetCellState(42), 0);
  EXPECT_EQ(Auto(AUTO_HUNDRED_GRID), nullptr);
  g_bHundredGridRequested = 1;
  Msg256(2, BoardRecord(42, "hero", 1) + BoardRecord(150, "ann", 2) + BoardRecord(7, "ann", 3));
  EXPECT_NE(Auto(AUTO_HUNDRED_GRID), nullptr);
  EXPECT_EQ(g_HundredGridMgr.GetCellState(42), CHundredGridMgr::CELL_OWN);
  EXPECT_EQ(g_HundredGridMgr.m_CellItems[42].GetSerial(), 1u);
  EXPECT_EQ(g_HundredGridMgr.GetCellState(7), CHundredGridMgr::CELL_OTHER);
  EXPECT_EQ(g_HundredGridMgr.GetCellState(150), 0);
  // The same cell reported with another name becomes another player's; a
  // name filling its sixteen bytes is read whole.
  Msg256(2, BoardRecord(42, "herohero12345678", 4));
  EXPECT_EQ(g_HundredGridMgr.GetCellState(42), CHundredGridMgr::CELL_OTHER);
  const struct {
    int offer, cell, check;
  } cases[] = {{0, 42, CHundredGridMgr::DIG_OTHER}, {0, 3, CHundredGridMgr::DIG_FREE}, {0, 100, CHundredGridMgr::DIG_BAD},
               {1, 3, CHundredGridMgr::DIG_BUSY}, {2, 42, CHundredGridMgr::DIG_BUSY}};
  g_HundredGridMgr.m_nCellStates[9] = CHundredGridMgr::CELL_OWN;
  for (const auto& c : cases) {
    g_HundredGridMgr.m_nOfferState = c.offer;
    EXPECT_EQ(g_HundredGridMgr.CanDig(c.cell), c.check) << c.offer << " " << c.cell;
  }
  g_HundredGridMgr.m_nOfferState = 0;
  EXPECT_EQ(g_HundredGridMgr.CanDig(9), CHundredGridMgr::DIG_OWN);
  // The refresh empties the board.
  Msg256(0, "");
  EXPECT_EQ(g_HundredGridMgr.GetCellState(7), 0);
  EXPECT_EQ(g_HundredGridMgr.m_CellItems[7].GetSerial(), 0u);
}

TEST_F(HundredGridTest, ADigResultOfTwentyRecordsFillsTheOfferAndSixteenPrizes) {
  std::string records;
  for (uint32_t i = 0; i < 20; i++) records += HundredProp(HundredItem(500 + i));
  Msg256(1, gamescript::Le16(42) + records);
  EXPECT_EQ(g_HundredGridMgr.m_OfferItem.GetSerial(), 500u);
  EXPECT_EQ(g_HundredGridMgr.m_ExchangeItems[0].GetSerial(), 501u);
  EXPECT_EQ(g_HundredGridMgr.m_ExchangeItems[15].GetSerial(), 516u);
  EXPECT_EQ(g_HundredGridMgr.m_nCurrentCell, 42);
  EXPECT_EQ(g_HundredGridMgr.m_nOfferState, CHundredGridMgr::OFFER_ARRIVED);
  // A cell off the board fills the offer but keeps the current cell.
  Msg256(1, gamescript::Le16(300) + HundredProp(HundredItem(900)));
  EXPECT_EQ(g_HundredGridMgr.m_OfferItem.GetSerial(), 900u);
  EXPECT_EQ(g_HundredGridMgr.m_nCurrentCell, 42);
  // The offer shown, then closed by the server.
  g_HundredGridMgr.PopSubWnd();
  EXPECT_EQ(g_HundredGridMgr.m_nOfferState, CHundredGridMgr::OFFER_SHOWN);
  EXPECT_NE(Auto(AUTO_HUNDRED_GRID_SUB), nullptr);
  Msg256(3, "");
  EXPECT_EQ(g_HundredGridMgr.m_nOfferState, CHundredGridMgr::OFFER_NONE);
  EXPECT_EQ(g_HundredGridMgr.m_nCurrentCell, -1);
  EXPECT_EQ(g_HundredGridMgr.m_OfferItem.GetSerial(), 0u);
  // A body without its cell is dropped.
  Msg256(1, "x");
  EXPECT_EQ(g_HundredGridMgr.m_nOfferState, CHundredGridMgr::OFFER_NONE);
}

}  // namespace
}  // namespace events_test
