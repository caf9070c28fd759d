// The hundred grid: the model (the board's records by digger name, updates
// before joining, a dig result of twenty records, the dig check, the refresh
// and the offer's close) and its two windows (the dig's checks in order, the
// interlude, quick buy, recharge, the wheel, closing and giving up, the
// notice board).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "events/EventsFixture.h"
#include "model/events/HundredGrid.h"
#include "events/HundredGridWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "gui/TextContext.h"
#include "controls/EmbedIE.h"
#include "support/app/MsgBoxes.h"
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

std::string Voucher(uint32_t serial) {
  packwriter::ItemImage item;
  item.serial = serial;
  item.stdMode = CHundredGridMgr::kVoucherClass;
  item.shape = CHundredGridMgr::kVoucherShape;
  item.amount = 3;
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

// The two windows open on a board the player joined, with a voucher in the
// bag and coupons to spend.
class HundredGridWndTest : public HundredGridTest {
 protected:
  void SetUp() override {
    HundredGridTest::SetUp();
    PutVoucher(true);
    m_Player.m_nPointCoupons = 10;
    platform::SeedRandom(7);
  }
  void TearDown() override {
    FillPack(hundred_grid::kBagPack, false);
    FillPack(hundred_grid::kMaterialPack, false);
    CEmbedIE::GetInstance()->m_bRequested = false;
    CEmbedIE::GetInstance()->m_nRequestFlag = 0;
    Alerts();
    HundredGridTest::TearDown();
  }
  void PutVoucher(bool on) {
    tagGood* bag = CCtrlGoodIcon::FindPackHead(hundred_grid::kBagPack);
    if (on) {
      const std::string image = Voucher(9100);
      bag[3].SetWire(reinterpret_cast<const BYTE*>(image.data()), 1);
    } else {
      bag[3].Clear();
    }
  }
  void FillPack(int pack, bool full) {
    int slots = 0;
    tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
    for (int i = 0; i < slots; i++) {
      if (pack == hundred_grid::kBagPack && i == 3) continue;
      if (full) {
        const std::string image = HundredItem(20000 + static_cast<uint32_t>(pack * 100 + i));
        head[i].SetWire(reinterpret_cast<const BYTE*>(image.data()), 1);
      } else {
        head[i].Clear();
      }
    }
  }
  CHundredGridWnd* OpenBoard() {
    g_bHundredGridRequested = 1;
    Msg256(2, BoardRecord(7, "ann", 3));
    Frame();
    return dynamic_cast<CHundredGridWnd*>(Auto(AUTO_HUNDRED_GRID));
  }
  CHundredGridSubWnd* Offer() { return dynamic_cast<CHundredGridSubWnd*>(Auto(AUTO_HUNDRED_GRID_SUB)); }
  // A dig result for a cell: the offer and 16 prizes, the exchange items' serials 601..616.
  void DigResult(uint16_t cell) {
    std::string records = HundredProp(HundredItem(600));
    for (uint32_t i = 1; i <= 16; i++) records += HundredProp(HundredItem(600 + i));
    Msg256(1, gamescript::Le16(cell) + records);
  }
  // A dig result, the interlude played out and the offer window open.
  CHundredGridSubWnd* OfferFor(uint16_t cell) {
    DigResult(cell);
    Frame();
    clock.Advance(CHundredGridWnd::kInterludeMs + 1);
    Frames(2);
    return Offer();
  }
  std::vector<std::string> Opers() {
    std::vector<std::string> out;
    for (const hud_test::SRequest& r : Sent()) {
      if (r.type == 256) out.push_back(std::to_string(r.p1 & 0xFF) + "/" + std::to_string(r.p2));
    }
    return out;
  }
};

TEST_F(HundredGridWndTest, ADigChecksInItsOrder) {
  CHundredGridWnd* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(g_pHundredGridWnd, board);
  ForgetSent();
  struct Case {
    const char* name;
    std::function<void()> set;
    int cell;
    std::vector<std::string> alerts;
    std::vector<std::string> opers;
  };
  const std::vector<Case> cases = {
      {"interlude", [&] { board->m_bInterlude = 1; }, 3, {}, {}},
      {"off the board", [] {}, 100, {}, {}},
      {"no voucher", [&] { PutVoucher(false); }, 3, {"您的挖宝凭证不足，现在立即购买吗？"}, {}},
      {"bag full", [&] { FillPack(hundred_grid::kBagPack, true); }, 3, {"人物包裹已满，请先准备好包裹空间"}, {}},
      {"material full", [&] { FillPack(hundred_grid::kMaterialPack, true); }, 3, {"材料包裹已满，请先准备好包裹空间"}, {}},
      {"offer pending", [] { g_HundredGridMgr.m_nOfferState = CHundredGridMgr::OFFER_ARRIVED; }, 3,
       {"本次操作未完成，请稍等"}, {}},
      {"dug by another", [] {}, 7, {"已经打开，请选择其他格子"}, {}},
      {"free", [] {}, 42, {}, {"1/42"}},
  };
  for (const Case& c : cases) {
    board->m_bInterlude = 0;
    g_HundredGridMgr.m_nOfferState = CHundredGridMgr::OFFER_NONE;
    PutVoucher(true);
    FillPack(hundred_grid::kBagPack, false);
    FillPack(hundred_grid::kMaterialPack, false);
    c.set();
    board->DoClick(c.cell);
    EXPECT_EQ(Alerts(), c.alerts) << c.name;
    EXPECT_EQ(Opers(), c.opers) << c.name;
    ForgetSent();
  }
  EXPECT_EQ(g_HundredGridMgr.m_nCurrentCell, 42);
  // The random dig skips the model's check and asks for cell 0.
  board->DoRandomClick();
  EXPECT_EQ(Opers(), std::vector<std::string>{"2/0"});
  ForgetSent();
  // With the offer window open a dig only gives it the focus.
  g_HundredGridMgr.m_nOfferState = CHundredGridMgr::OFFER_NONE;
  Send(AUTO_HUNDRED_GRID_SUB, AUTO_TYPE_OPEN);
  ASSERT_NE(Offer(), nullptr);
  board->DoClick(3);
  board->DoRandomClick();
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"本轮还未结束，请继续", "本轮还未结束，请继续"}));
  EXPECT_TRUE(Opers().empty());
}

TEST_F(HundredGridWndTest, NoVoucherAsksToBuyAndTheBuyNeedsCoupons) {
  CHundredGridWnd* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  PutVoucher(false);
  ForgetSent();
  board->DoClick(3);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::AnswerMsgBox(box));
  EXPECT_EQ(box.nOkCode, AUTO_HUNDRED_GRID);
  EXPECT_EQ(box.nOkType, CHundredGridWnd::TYPE_QUICK_BUY);
  // Coupons: one voucher bought from the mall, 848 (7431, 0, 1).
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 848);
  EXPECT_EQ(Sent()[0].p1, hundred_grid::kVoucherMallItem);
  EXPECT_EQ(Sent()[0].p2, 0);
  EXPECT_EQ(Sent()[0].p3, 1);
  EXPECT_EQ(Sent()[0].body, "");
  ForgetSent();
  // None: the recharge is asked for.
  m_Player.m_nPointCoupons = 0;
  board->DoClick(3);
  ASSERT_TRUE(test::AnswerMsgBox(box));
  EXPECT_EQ(Alerts(), std::vector<std::string>{"您的点券数量不足，请立即充值"});
  EXPECT_TRUE(Sent().empty());
  // The offer window's quick buy answers its own code.
  m_Player.m_nPointCoupons = 5;
  Send(AUTO_HUNDRED_GRID_SUB, AUTO_TYPE_OPEN);
  Offer()->DoChange();
  ASSERT_TRUE(test::AnswerMsgBox(box));
  EXPECT_EQ(box.nOkCode, AUTO_HUNDRED_GRID_SUB);
  EXPECT_EQ(SentTypes(), std::vector<WORD>{848});
  EXPECT_EQ(Offer()->m_bSpinning, 0);
  // The recharge button asks the browser host for page kind 2, not during
  // the interlude.
  board->m_bInterlude = 1;
  board->DoCharge();
  EXPECT_EQ(CEmbedIE::GetInstance()->m_nRequestFlag, 0);
  board->m_bInterlude = 0;
  board->DoCharge();
  EXPECT_EQ(CEmbedIE::GetInstance()->m_nRequestFlag, 1);
  EXPECT_EQ(CEmbedIE::GetInstance()->m_nPageTag, CEmbedIE::TAG_CHARGE);
}

TEST_F(HundredGridWndTest, ADigResultPlaysTheInterludeThenOpensTheOffer) {
  CHundredGridWnd* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  DigResult(42);
  Frame();
  EXPECT_EQ(board->m_bInterlude, 1);
  EXPECT_EQ(g_HundredGridMgr.m_nOfferState, CHundredGridMgr::OFFER_ARRIVED);
  // The board's close waits for the prize.
  board->OnClickCloseButton();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"马上领取奖品，请稍等"});
  clock.Advance(CHundredGridWnd::kInterludeMs);
  Frames(2);
  EXPECT_EQ(Offer(), nullptr);
  clock.Advance(1);
  Frames(2);
  EXPECT_EQ(board->m_bInterlude, 0);
  EXPECT_EQ(g_HundredGridMgr.m_nOfferState, CHundredGridMgr::OFFER_SHOWN);
  ASSERT_NE(Offer(), nullptr);
  // The offer and wheel icons show packs 45 and 46.
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(hundred_grid::kOfferPack)->GetSerial(), 600u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(hundred_grid::kExchangePack)[0].GetSerial(), 601u);
  // Closing the board while the offer is open only moves the focus.
  board->OnClickCloseButton();
  Frame();
  EXPECT_EQ(Alerts(), std::vector<std::string>{"请选择你需要的奖品"});
  EXPECT_NE(Auto(AUTO_HUNDRED_GRID), nullptr);
  // The board's quick buy gives the offer window the focus first.
  board->SetFocus();
  ASSERT_FALSE(Offer()->IsFocused());
  board->DoAccelBuy();
  EXPECT_TRUE(Offer()->IsFocused());
  EXPECT_EQ(SentTypes().back(), 848);
  // A refresh shows and enables every cell again.
  board->m_pCells[5]->SetShow(0);
  Send(AUTO_HUNDRED_GRID, CHundredGridWnd::TYPE_REFRESHED);
  EXPECT_TRUE(board->m_pCells[5]->IsShow());
}

TEST_F(HundredGridWndTest, TheSlotMapIsAPermutationWithItemZeroAsTheTarget) {
  for (DWORD seed : {1u, 2u, 99u}) {
    platform::SeedRandom(seed);
    int map[CHundredGridSubWnd::kSlots];
    int target = -1;
    CHundredGridSubWnd::DealSlots(map, target);
    std::vector<int> sorted(map, map + CHundredGridSubWnd::kSlots);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < CHundredGridSubWnd::kSlots; i++) EXPECT_EQ(sorted[i], i) << seed;
    EXPECT_EQ(map[target], 0) << seed;
  }
  EXPECT_EQ(CHundredGridSubWnd::SlotX(4), 28 + 58 * 4);
  EXPECT_EQ(CHundredGridSubWnd::SlotY(8), 38 + 52 * 4);
  EXPECT_EQ(CHundredGridSubWnd::SlotX(15), 28);
  EXPECT_EQ(CHundredGridSubWnd::SlotY(15), 38 + 52);
}

// The wheel runs fast for three seconds, aims, slows down by 5 to 7 steps
// onto the slot of exchange item 0, holds and sends the exchange.
TEST_F(HundredGridWndTest, TheWheelStopsOnItemZeroAfterThreeSecondsAndAShortSlowDown) {
  ASSERT_NE(OpenBoard(), nullptr);
  for (DWORD start : {0u, 1u, 2u}) {
    CHundredGridSubWnd* offer = OfferFor(42);
    ASSERT_NE(offer, nullptr) << start;
    clock.now += (start + 3 - clock.now % 3) % 3;  // the tick picks the extra steps
    ForgetSent();
    const DWORD begin = clock.now;
    offer->DoChange();
    EXPECT_EQ(offer->m_nExtraSteps, static_cast<int>(begin % 3) + 5);
    EXPECT_FALSE(offer->m_pChange->IsEnable());
    EXPECT_FALSE(offer->m_pReceive->IsEnable());
    DWORD aimAt = 0;
    int slowSteps = 0, lastPhase = offer->m_nPhase, lastPosition = 0;
    for (int i = 0; i < 2000 && offer->m_bSpinning; i++) {
      clock.Advance(10);
      Frame();
      if (offer->m_nPhase == CHundredGridSubWnd::PHASE_AIM && !aimAt) aimAt = clock.now;
      if (lastPhase == CHundredGridSubWnd::PHASE_SLOW && offer->m_nPosition != lastPosition) slowSteps++;
      lastPhase = offer->m_nPhase;
      lastPosition = offer->m_nPosition;
    }
    ASSERT_FALSE(offer->m_bSpinning) << start;
    EXPECT_GT(aimAt - begin, CHundredGridSubWnd::kSpinMs);
    EXPECT_EQ(offer->m_nPosition, offer->m_nTarget);
    EXPECT_EQ(offer->m_nSlotMap[offer->m_nTarget], 0);
    EXPECT_EQ(slowSteps, offer->m_nExtraSteps) << start;
    EXPECT_TRUE(offer->m_pChange->IsEnable());
    EXPECT_EQ(Opers(), std::vector<std::string>{"4/42"});
    // The server takes the prize: the offer closes without giving up.
    ForgetSent();
    Msg256(3, "");
    Frames(2);
    EXPECT_EQ(Offer(), nullptr);
    EXPECT_TRUE(Opers().empty());
  }
}

TEST_F(HundredGridWndTest, GivingUpAndClosingTheBoardSendOperationFive) {
  CHundredGridWnd* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  CHundredGridSubWnd* offer = OfferFor(42);
  ASSERT_NE(offer, nullptr);
  ForgetSent();
  offer->DoReceive();
  EXPECT_EQ(Opers(), std::vector<std::string>{"3/42"});
  ForgetSent();
  // The close button asks first; OK gives up: operation 5 with the cell.
  offer->OnClickCloseButton();
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::AnswerMsgBox(box));
  EXPECT_EQ(box.strText, "直接关闭，将放弃本次获得物品，您确定关闭吗？");
  EXPECT_EQ(box.nOkType, CHundredGridSubWnd::TYPE_GIVE_UP);
  Frames(2);
  EXPECT_EQ(Offer(), nullptr);
  EXPECT_EQ(Opers(), std::vector<std::string>{"5/42"});
  EXPECT_EQ(g_HundredGridMgr.m_nOfferState, CHundredGridMgr::OFFER_NONE);
  EXPECT_EQ(g_HundredGridMgr.m_nCurrentCell, -1);
  ForgetSent();
  // The board closes now, with nothing to give up; a current cell is given
  // up when it goes.
  g_HundredGridMgr.SetCurrentCell(9);
  Send(AUTO_HUNDRED_GRID, AUTO_TYPE_CLOSE);
  EXPECT_EQ(Auto(AUTO_HUNDRED_GRID), nullptr);
  EXPECT_EQ(Opers(), std::vector<std::string>{"5/9"});
  EXPECT_EQ(g_pHundredGridWnd, nullptr);
  EXPECT_EQ(g_bHundredGridRequested, 0);
}

TEST_F(HundredGridWndTest, GameInformationLinesReachTheNoticeBoard) {
  CHundredGridWnd* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  // Kinds 11 and 12 fill the information box; a team line (kind 2) and a
  // private line do not reach the board.
  global.m_ExtraMsg.PushMsg(11, "ann dug a dragon egg", 0xFFFFFF00, 0, nullptr, 0, 0);
  global.m_ExtraMsg.PushMsg(2, "a team line", 0xFFFFFF00, 0, nullptr, 0, 0);
  global.m_ExtraMsg.PushMsg(3, "a private line", 0xFFFFFF00, 0, nullptr, 0, 0);
  global.m_ExtraMsg.PushMsg(12, "the system says", 0xFFFFFF00, 0, nullptr, 0, 0);
  ASSERT_EQ(board->m_pNoticeDoc->ParagraphCount(), 2);
  EXPECT_NE(std::string(board->m_pNoticeDoc->Paragraph(0)->GetText()).find("ann dug a dragon egg"), std::string::npos);
  EXPECT_NE(std::string(board->m_pNoticeDoc->Paragraph(1)->GetText()).find("the system says"), std::string::npos);
  Send(AUTO_HUNDRED_GRID, AUTO_TYPE_CLOSE);
  global.m_ExtraMsg.PushMsg(11, "after", 0xFFFFFF00, 0, nullptr, 0, 0);  // no board: nothing to append to
}

}  // namespace
}  // namespace events_test
