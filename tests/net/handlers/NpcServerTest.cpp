// NPC trade and player trade against the scripted game server through the
// real socket layer: a dialogue whose link the player follows, a sale, a
// purchase and a trade with another player; every request byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game/GameData.h"
#include "net/handlers/SocketWindow.h"
#include "model/shop/ExchangeState.h"
#include "tools/server/NpcScript.h"
#include "world/Character.h"

namespace npc_server_test {

class NpcServerTest : public handler_test::ScriptServerTest {};

TEST_F(NpcServerTest, TalkSellBuyAndTradeWithThePeer) {
  const gamescript::NpcTradeScript script = gamescript::DemoNpcTradeScript();
  CScriptServer server(gamescript::NpcTrade(script));
  ASSERT_TRUE(server.Start());
  CCharacter& me = *g_pCharacter;
  me.ClearPacks();
  me.SetCurrencyAmount(1000, 0);
  tagGood* bag = me.m_Items + PACKS_BAG;
  bag[0].SetData(reinterpret_cast<const BYTE*>(script.saleItem.data()));
  SExchangeState& npc = *GetExchangeState();
  npc = SExchangeState();
  net->SetServer(0, "127.0.0.1", server.Port());
  net->Connect(0, false);

  // The player talks to the elder and follows the menu's link.
  control.SEND_Exchange_Goin(script.npcId);
  ASSERT_TRUE(PumpUntil([&] { return npc.menuText == "Elder"; }));
  ASSERT_EQ(npc.listB.size(), 2u);
  const SDialogueSegment& link = npc.listB[1][1];
  EXPECT_EQ(link.strText, "Sell something");
  control.SEND_Exchange_Menu_Click(script.npcId, link.strCommand.c_str());

  // The sale window opens; the gem goes in, is quoted and sold.
  test::CallLog().clear();
  ASSERT_TRUE(PumpUntil([&] {
    const std::vector<std::string>& log = test::CallLog();
    return std::find(log.begin(), log.end(), "root.Msg(782)") != log.end();
  }));
  npc.serviceItem.CopyFrom(bag[0]);
  bag[0].SetSerial(0);
  control.SEND_Exchange_Put_Good(script.npcId, 0, npc.serviceItem.GetSerial(), script.saleCount);
  ASSERT_TRUE(PumpUntil([&] { return me.GetCurrencyAmount(0) == script.purseAfterSale; }));
  EXPECT_FALSE(npc.HasServiceItem());
  EXPECT_EQ(npc.stateValue, 0);

  // The NPC's goods arrive; one potion is bought and lands in the bag.
  ASSERT_TRUE(PumpUntil([&] { return npc.serviceList.size() == 2; }));
  control.SEND_Exchange_Buy_Ok(script.npcId, script.boughtId, 1, 0);
  ASSERT_TRUE(PumpUntil([&] {
    return std::any_of(bag, bag + BAG_SLOTS, [&](const tagGood& g) { return g.GetSerial() == script.boughtId; });
  }));
  EXPECT_EQ(me.GetCurrencyAmount(0), script.purseAfterBuy);

  // Ann's trade opens; money goes on the table, her ring arrives, both confirm.
  CTradeData& trade = g_pGameData->m_TradeData;
  ASSERT_TRUE(PumpUntil([&] { return trade.m_strPeerName == script.peerName; }));
  control.SEND_Trade_Money_Tackin(script.offered, 0);
  ASSERT_TRUE(PumpUntil([&] { return trade.m_nPeerState == 2; }));
  EXPECT_EQ(trade.m_nOwnMoney, script.offered);
  EXPECT_EQ(me.GetCurrencyAmount(0), script.purseAfterOffer);
  EXPECT_EQ(me.m_Items[PACKS_TRADE_PEER].GetSerial(), 88u);
  control.SEND_Trade_Ok(script.confirmStep);
  ASSERT_TRUE(PumpUntil([&] { return me.m_Items[PACKS_TRADE_PEER].GetSerial() == 0; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace npc_server_test
