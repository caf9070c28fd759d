// Trading with another player: the invitation's answers, the peer's offer
// slots kept together, money by side, lock states and the trade tick, the end
// of a trade in success and failure with the own offer given back, and the
// trade requests byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/handlers/WorldMsgFixture.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/DataFileWriter.h"

namespace player_trade_test {

using namespace world_msg_test;

// The item's wire image as a string, for use as a message body. Zero bytes in it survive because
// the string is built from a range.
std::string TradeGoods(uint32_t serial, const std::string& name = "gem") {
  packwriter::ItemImage item;
  item.serial = serial;
  item.name = name;
  const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
  return std::string(bytes.begin(), bytes.end());
}

// Makes a slot item from the same image the messages carry. The temporary string lives until the
// end of the SetData statement, so its data pointer must not be stored and used later.
tagGood TradeGood(uint32_t serial, const std::string& name = "gem") {
  tagGood good;
  good.SetData(reinterpret_cast<const BYTE*>(TradeGoods(serial, name).data()));
  return good;
}

// Fixture for a trade, whose state is in two places: the item slots of the player and the trade
// data of the game. Both are cleared after the base fixture is set up, so each test starts without
// offers or money.
class PlayerTradeTest : public WorldMsgTest {
 protected:
  void SetUp() override {
    WorldMsgTest::SetUp();
    g_pCharacter->ClearPacks();
    g_pGameData->m_TradeData.Clear();
  }
  CTradeData& Trade() { return g_pGameData->m_TradeData; }
  tagGood* Items() { return g_pCharacter->m_Items; }
  // The serials of n player slots from the first, "." for an empty one.
  std::string Serials(int first, int n) {
    std::string out;
    for (int i = 0; i < n; i++) {
      // A serial of 0 marks an empty slot, so three offers and a free slot read "31 32 33 .".
      const DWORD s = Items()[first + i].GetSerial();
      out += (i ? " " : "") + (s ? std::to_string(s) : std::string("."));
    }
    return out;
  }
  std::string TradeCodes() const {
    std::string out;
    for (const std::string& c : root.codes) {
      // Keeps only the main window codes a trade uses, in the order they came. The slash is part
      // of the prefix, so a longer code that starts with the same digits does not match.
      if (c.rfind("776/", 0) == 0 || c.rfind("828/", 0) == 0 || c.rfind("3074/", 0) == 0) out += (out.empty() ? "" : " ") + c;
    }
    return out;
  }
};

TEST_F(PlayerTradeTest, InvitationAnswersOpenTheTradeOrAlert) {
  // An item left from an earlier trade; the invitation has to empty the peer's slots.
  Items()[PACKS_TRADE_PEER + 4] = TradeGood(9);
  clock.now = 777;
  // A long name is cut to 255 bytes, never inside a character.
  Feed(Message(673, 0, 0, 0, 0, std::string(254, 'p') + "\xB0\xA1" + "x"));
  // The body is 254 + 2 + 1 = 257 bytes. A cut at 255 would fall between the two bytes of the last
  // character, so the name ends before it, at 254.
  EXPECT_EQ(Trade().m_strPeerName, std::string(254, 'p'));
  EXPECT_EQ(Trade().m_bInviteIdle, 1);
  EXPECT_EQ(Trade().m_dwTimeLine, 777u);
  EXPECT_EQ(Serials(PACKS_TRADE_PEER, 9), ". . . . . . . . .");
  EXPECT_EQ(TradeCodes(), "828/0/0 776/1/0");
  Feed(Message(673, 0, 0, 0, 0, "Ann"));
  EXPECT_EQ(Trade().m_strPeerName, "Ann");

  // Sending an invitation sets the idle flag to 0, and the refusal that follows must set it to 1
  // again so that the player can invite anew.
  control.SEND_Trade_Goin(42);
  EXPECT_EQ(Trade().m_bInviteIdle, 0);
  Feed(Message(674));
  EXPECT_EQ(Trade().m_bInviteIdle, 1);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "交易邀请被拒绝！");
  EXPECT_EQ(box.nOkCode, 2825);
}

TEST_F(PlayerTradeTest, PeerOffersStayTogetherInTheirNineSlots) {
  for (uint32_t id : {31, 32, 33}) Feed(Message(682, 0, 0, 0, 0, TradeGoods(id)));
  EXPECT_EQ(Serials(PACKS_TRADE_PEER, 4), "31 32 33 .");
  // The item is found by its serial and the ones behind it move up, so there is no gap between
  // offers.
  Feed(Message(683, 0, 0, 0, 0, TradeGoods(31)));  // the first taken back
  EXPECT_EQ(Serials(PACKS_TRADE_PEER, 4), "32 33 . .");
  Feed(Message(683, 0, 0, 0, 0, TradeGoods(99)));  // not offered: nothing
  EXPECT_EQ(Serials(PACKS_TRADE_PEER, 4), "32 33 . .");
  // Two offers are there, so 40 to 46 fill the nine slots and 47 finds no room. The offers already
  // placed are not overwritten.
  for (uint32_t id = 40; id < 48; id++) Feed(Message(682, 0, 0, 0, 0, TradeGoods(id)));  // the tenth is dropped
  EXPECT_EQ(Serials(PACKS_TRADE_PEER, 9), "32 33 40 41 42 43 44 45 46");
  // Nothing stands behind the ninth offer, so the slot must become empty and not take over what
  // lies after the peer's slots.
  Feed(Message(683, 0, 0, 0, 0, TradeGoods(46)));  // the last slot
  EXPECT_EQ(Serials(PACKS_TRADE_PEER, 9), "32 33 40 41 42 43 44 45 .");
  Feed(Message(682, 0, 0, 0, 0, TradeGoods(50).substr(0, 100)));  // cut short: dropped before the handler
  EXPECT_EQ(Serials(PACKS_TRADE_PEER, 9), "32 33 40 41 42 43 44 45 .");
}

TEST_F(PlayerTradeTest, MoneyBySideLockStatesAndTheTradeTick) {
  // The expected values build on each other, because the trade data is not cleared between cases:
  // side 1 replaces the 500 of side 0 with 600, and sides 2 and 3 leave that 600 alone.
  struct Case {
    WORD side;
    int32_t own0, own2, purse0, purse2;
  } cases[] = {
      {0, 500, 0, 100000, 0},
      {1, 600, 0, 70000, 0},
      {2, 600, 30, 70000, 65536 + 5},  // currency 2 keeps its 16 bits
      {3, 600, 30, 70000, 65536 + 5},  // no money side: nothing stored
  };
  const int32_t offered[] = {500, 600, 30, 40};
  const DWORD purses[] = {100000, 70000, 65536 + 5, 123};
  for (int i = 0; i < 4; i++) {
    const Case& c = cases[i];
    root.codes.clear();
    Trade().m_dwTimeLine = 9;
    // The purse is sent as two 16-bit halves, low half first: 70000 is 4464 and 1, since 65536 +
    // 4464 = 70000.
    Feed(Message(684, offered[i], static_cast<WORD>(purses[i]), static_cast<WORD>(purses[i] >> 16), c.side));
    EXPECT_EQ(Trade().m_nOwnMoney, c.own0) << c.side;
    EXPECT_EQ(Trade().m_nOwnMoney2, c.own2) << c.side;
    EXPECT_EQ(g_pCharacter->GetCurrencyAmount(0), c.purse0) << c.side;
    // 65541 is more than 16 bits hold, and 65541 & 0xFFFF leaves 5.
    EXPECT_EQ(g_pCharacter->GetCurrencyAmount(2), c.purse2 & 0xFFFF) << c.side;
    // The running time is stopped and the main window told for each side, even side 3, which
    // stores no money.
    EXPECT_EQ(Trade().m_dwTimeLine, 0u);
    EXPECT_EQ(TradeCodes(), "3074/" + std::to_string(offered[i]) + "/" + std::to_string(c.side));
  }
  // The last field picks the peer's purse: 1 and 2 each have their own, and the 99 for side 5 must
  // appear in neither.
  Feed(Message(686, 70, 0, 0, 1));
  Feed(Message(686, 8, 0, 0, 2));
  Feed(Message(686, 99, 0, 0, 5));
  EXPECT_EQ(Trade().m_nPeerMoney, 70);
  EXPECT_EQ(Trade().m_nPeerMoney2, 8);

  clock.now = 5000;
  // The first field chooses whose state changes, 1 for the peer and 0 for the player, and the last
  // is the state. The time line takes the clock at state 2 and goes back to 0 with the second
  // message.
  Feed(Message(912, 1, 0, 0, 2));  // the peer confirms
  EXPECT_EQ(Trade().m_nPeerState, 2);
  EXPECT_EQ(Trade().m_dwTimeLine, 5000u);
  Feed(Message(912, 0, 0, 0, 1));
  EXPECT_EQ(Trade().m_nOwnState, 1);
  EXPECT_EQ(Trade().m_dwTimeLine, 0u);
}

TEST_F(PlayerTradeTest, AFailedTradeReturnsTheOwnOfferIntoTheFreeBagSlots) {
  // The bag is filled completely and then the slots 3 and 40 are freed, so there is room for just
  // two of the three kept items.
  for (int i = 0; i < BAG_SLOTS; i++) Items()[PACKS_BAG + i] = TradeGood(1000 + i);
  Items()[PACKS_BAG + 3].SetSerial(0);
  Items()[PACKS_BAG + 40].SetSerial(0);
  CTradeData& kept = g_pGameData->m_TradeData;
  kept.m_Goods[2] = TradeGood(71);
  kept.m_Goods[5] = TradeGood(72);
  kept.m_Goods[19] = TradeGood(73);  // no slot left for it
  Items()[PACKS_TRADE_PEER] = TradeGood(81);
  g_pCharacter->SetCurrencyAmount(1000, 0);
  Trade().m_nOwnMoney = 250;
  Feed(Message(681));
  // The kept items go back in index order into the free slots in rising order: 71 to slot 3 and 72
  // to slot 40. The kept slot of 73 is emptied too, though the bag is full by then.
  EXPECT_EQ(Items()[PACKS_BAG + 3].GetSerial(), 71u);
  EXPECT_EQ(Items()[PACKS_BAG + 40].GetSerial(), 72u);
  EXPECT_EQ(kept.m_Goods[19].GetSerial(), 0u);
  EXPECT_EQ(Serials(PACKS_TRADE_PEER, 1), ".");
  EXPECT_EQ(g_pCharacter->GetCurrencyAmount(0), 1250);
  EXPECT_EQ(TradeCodes(), "776/0/0");
  // The first message added 250 to 1000 and cleared the offer, so a repeat has nothing more to
  // add.
  Feed(Message(681));  // the money comes back once
  EXPECT_EQ(g_pCharacter->GetCurrencyAmount(0), 1250);
  // 0x7FFFFFF0 + 0x20 = 0x80000010. As a signed sum that would overflow, which C++ leaves
  // undefined.
  g_pCharacter->SetCurrencyAmount(0x7FFFFFF0, 0);  // a purse and an offer beyond an int add as 32 bits
  Trade().m_nOwnMoney = 0x20;
  Feed(Message(681));
  EXPECT_EQ(static_cast<uint32_t>(g_pCharacter->GetCurrencyAmount(0)), 0x80000010u);
}

TEST_F(PlayerTradeTest, OwnOffersFollowTheSubmittedItem) {
  CCharacter& me = *g_pCharacter;
  Items()[PACKS_TRADE_OWN] = TradeGood(11);
  me.m_SubmitItem = TradeGood(12);
  Trade().m_dwTimeLine = 3;
  Feed(Message(675));
  // The submitted item goes to the first free slot of the player's offers, after 11, and the
  // submit place is emptied for the next request.
  EXPECT_EQ(Serials(PACKS_TRADE_OWN, 3), "11 12 .");
  EXPECT_EQ(me.m_SubmitItem.GetSerial(), 0u);
  EXPECT_EQ(Trade().m_dwTimeLine, 0u);

  me.m_SubmitItem = TradeGood(13);
  Feed(Message(677));  // taken back: in the hand again
  EXPECT_EQ(me.m_HandItem.GetSerial(), 13u);
  EXPECT_EQ(me.m_nHoldMode, 1);
  EXPECT_EQ(me.m_SubmitItem.GetSerial(), 0u);

  // Gives the trade's items, states, money and time values that differ from their cleared state,
  // so the success message has something to reset.
  Items()[PACKS_TRADE_PEER] = TradeGood(81);
  g_pGameData->m_TradeData.m_Goods[0] = TradeGood(71);
  Trade().m_nOwnState = Trade().m_nPeerState = 2;
  Trade().m_nOwnMoney = 30;
  Trade().m_dwTimeLine = 5;
  Trade().m_bReconfirm = 1;
  Feed(Message(687));
  EXPECT_EQ(Serials(PACKS_TRADE_OWN, 2) + " " + Serials(PACKS_TRADE_PEER, 1), ". . .");
  EXPECT_EQ(g_pGameData->m_TradeData.m_Goods[0].GetSerial(), 0u);
  // The success ends the whole trade state, not only the kept items.
  EXPECT_EQ(Trade().m_nOwnState + Trade().m_nPeerState + Trade().m_nOwnMoney, 0);
  EXPECT_EQ(Trade().m_dwTimeLine, 0u);
  EXPECT_EQ(Trade().m_bReconfirm, 0);
  EXPECT_EQ(Trade().m_bInviteIdle, 1);
}

TEST_F(PlayerTradeTest, TradeRequestsCarryTheirFields) {
  const tagGood ring = TradeGood(0x0102, "ring");
  Items()[PACKS_TRADE_OWN + 2] = TradeGood(0x0103, "cap");
  g_pCharacter->SetCurrencyAmount(100, 0);
  Trade().m_nOwnMoney = 40;
  Trade().m_nPeerMoney2 = 3;
  // Seven calls follow and six messages are expected, because a second item can't be taken out
  // while the first waits for its answer.
  control.SEND_Trade_Goin(42);
  control.SEND_Trade_Object_Tackin(ring);
  control.SEND_Trade_Object_Tackout(&Items()[PACKS_TRADE_OWN + 2], 2);
  EXPECT_EQ(g_pCharacter->m_SubmitItem.GetSerial(), 0x0103u);
  EXPECT_EQ(Items()[PACKS_TRADE_OWN + 2].GetSerial(), 0u);  // held until the answer
  control.SEND_Trade_Object_Tackout(&Items()[PACKS_TRADE_OWN], 0);  // another request waits: nothing
  control.SEND_Trade_Money_Tackin(500, 2);
  control.SEND_Trade_Ok(1);
  control.SEND_Trade_End();
  // Ending the trade returns the player's own offer to the purse, 100 + 40 = 140, and clears the
  // money of both sides.
  EXPECT_EQ(g_pCharacter->GetCurrencyAmount(0), 140);
  EXPECT_EQ(Trade().m_nOwnMoney, 0);
  EXPECT_EQ(Trade().m_nPeerMoney2, 0);
  // The item requests carry the serial as the first field and the name as the body. The last field
  // is 1 for putting in and 0 for taking out, and the slot number given to the take-out call is
  // not sent.
  const std::vector<std::string> expected = {
      Message(1025, 42),
      Message(1026, 0x0102, 0, 0, 1, "ring"),
      Message(1027, 0x0103, 0, 0, 0, "cap"),
      Message(1029, 500, 2),
      Message(1030, 0, 0, 0, 1),
      Message(1028),
  };
  EXPECT_EQ(Sent(), expected);
}

}  // namespace player_trade_test
