// An NPC's talk, shop, sale tray and market on the whole road: the scripted
// game server's messages come through the socket, the platform queue and the
// hub; the player's clicks go through the platform queue; the server reads
// every request byte for byte.
#include "character/MarketWnd.h"
#include "character/NpcTradeWnd.h"
#include "character/NpcWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "model/shop/ExchangeState.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/NpcScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Le16;
using gamescript::Le32;

class NpcShopRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    SizeMsgBoxFrames();  // the boxes are answered by clicks on their OK
    g_pGlobalData = &global;  // the goods list's handler keeps the shop's state there
    mainwnd_test::SizeNpcWindowFrames();
  }
  void TearDown() override {
    m_pRoot->Msg(WND_MARKET_POP, 0, 0);
    m_pRoot->CloseMember(m_pRoot->m_pMarketWnd);
    m_pRoot->Msg(WND_NPC_TRADE_S, 0, 0);
    m_pRoot->Msg(WND_NPC, -1, 0);
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  CGlobalData global;
  // A press and a release at a point of a window, a frame between.
  void ClickAt(const CControl* wnd, int x, int y) {
    const int sx = wnd->m_nScreenX + x, sy = wnd->m_nScreenY + y;
    platform::NoteCursorPos(POINT{sx, sy});
    test::FrameRoad::Post(WM_MOUSEMOVE, 0, sx, sy);
    test::FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, sx, sy);
    road.RunUntilFrame();
    test::FrameRoad::Post(WM_LBUTTONUP, 0, sx, sy);
    road.RunUntilFrame();
  }
};

TEST_F(NpcShopRoadTest, TalkBasketSaleAndMarket) {
  gamescript::NpcShopScript s;
  s.npcId = 2001;
  s.menu = "商人/Fine goods for a fair price.\\<Buy goods/@buy>  <Sell goods/@sell>$$<Farewell/@exit>";
  s.command = "@buy";
  s.saleCommand = "@sell";
  s.goods = mainwnd_test::PricedImage(42, "potion", 0, 100) + mainwnd_test::PricedImage(43, "elixir", 5, 250);
  s.basket = Le32(42) + Le16(1) + Le32(43) + Le16(2);
  s.basketRecords = 2;
  s.purseAfterBuy = 400;
  s.sold = Le32(77) + Le16(3);
  s.quote = 30;
  s.submitValue = 0;
  s.soldRecords = Le32(77) + Le16(3);
  s.purseAfterSale = 430;
  s.marketRows = mainwnd_test::PricedImage(901, "blade", 1, 120) + std::string(16, '\0') + mainwnd_test::PricedImage(902, "bow", 4, 60) + "by ann" +
                 std::string(10, '\0');
  s.marketSerial = 902;
  s.marketPrice = 60;
  s.marketCount = 4;
  CScriptServer server(gamescript::NpcShop(s));
  ASSERT_TRUE(server.Start());
  m_Player.SetCurrencyAmount(1000, 0);
  m_Player.m_Items[PACKS_BAG + 3].SetWire(reinterpret_cast<const BYTE*>(mainwnd_test::PricedImage(77, "gem", 3, 0).data()), 1);
  ConnectGame(server.Port());

  // The talk opens; the options are there at once (two lines); a press and a
  // release on "Buy goods" send its command.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pNpcWnd != nullptr && m_pRoot->m_pNpcWnd2 != nullptr; }))
      << server.Error();
  ClickAt(m_pRoot->m_pNpcWnd, CNpcWndQ::kTextX + 6, CNpcWndQ::kTextY + CNpcWndQ::kLineHeight + 8);

  // The goods come: the buy window takes the dialogue's place; a basket of
  // one potion and two elixirs is confirmed and bought.
  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CNpcTradeWndS*>(m_pRoot->m_pNpcTrade) != nullptr; }))
      << server.Error();
  EXPECT_EQ(m_pRoot->m_pNpcWnd, nullptr);
  tagGood* basket = CCtrlGoodIcon::FindPackHead(13);
  basket[0].CopyFrom(GetExchangeState()->serviceList[0]);
  basket[1].CopyFrom(GetExchangeState()->serviceList[1]);
  basket[1].SetAmount(2);
  auto* shop = static_cast<CNpcTradeWndS*>(m_pRoot->m_pNpcTrade);
  EXPECT_EQ(shop->GetBasketMoney(), 600);
  ClickOn(shop->m_pOk);
  // The confirmation box opens once the click has been taken, frames later
  // on a busy machine.
  AnswerBox();
  ASSERT_TRUE(FramesUntil([&] { return m_Player.GetCurrencyAmount(0) == 400; })) << server.Error();

  // Talked to again (the new talk closes the shop), "Sell goods" opens the sale tray.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pNpcWnd != nullptr && m_pRoot->m_pNpcTrade == nullptr; }))
      << server.Error();
  road.RunUntilFrame();
  ClickAt(m_pRoot->m_pNpcWnd, CNpcWndQ::kTextX + 54 + 12 + 6, CNpcWndQ::kTextY + CNpcWndQ::kLineHeight + 8);

  // The sale tray: the gem is offered, quoted and the tray submitted.
  ASSERT_TRUE(FramesUntil([&] {
    auto* tray = dynamic_cast<CNpcTradeWndQ*>(m_pRoot->m_pNpcTrade);
    return tray && tray->m_nMode == 1;
  })) << server.Error();
  auto* tray = static_cast<CNpcTradeWndQ*>(m_pRoot->m_pNpcTrade);
  tagGood* cart = CCtrlGoodIcon::FindPackHead(13);
  cart[0].CopyFrom(m_Player.m_Items[PACKS_BAG + 3]);
  tray->Msg(519, 0, reinterpret_cast<intptr_t>(tray->m_pSlots[0]));
  ASSERT_TRUE(FramesUntil([] { return GetExchangeState()->stateValue == 30; })) << server.Error();
  cart[0].SetTagValue(10);
  ClickOn(tray->m_pOk);
  AnswerBox();
  ASSERT_TRUE(FramesUntil([&] { return m_Player.GetCurrencyAmount(0) == 430; })) << server.Error();

  // The market page: the second row is picked and all four bought.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pMarketWnd != nullptr; })) << server.Error();
  auto* market = static_cast<CMarketWnd*>(m_pRoot->m_pMarketWnd);
  road.RunUntilFrame();
  ClickOn(market->m_pRows[1]);
  road.RunUntilFrame();
  ASSERT_NE(market->m_pSelected, nullptr);
  ClickOn(market->m_pBuy);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pMarketPop != nullptr; }));
  auto* pop = static_cast<CMarketPopWnd*>(m_pRoot->m_pMarketPop);
  pop->MoveScreen(400, 100);  // beside the list, which it would open over
  road.RunUntilFrame();
  EXPECT_STREQ(pop->m_pCount->GetText(), "4") << "the whole stack by default";
  ClickOn(pop->m_pOk);
  road.RunUntilFrame();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
