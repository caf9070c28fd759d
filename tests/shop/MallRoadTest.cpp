// The item mall on the whole road against the demo's mall answers: the HUD's
// mall button clicked through the platform queue sends 1011 byte for byte, the 653 answer opens the mall window, a
// type tab clicked through the platform queue sends 1015, the 645 answer
// fills the shelf, a buy click puts the goods in the basket, and the mall's
// confirm code (876 type 4) sends 1014 byte for byte.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "character/ItemServiceWnds.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "mainwnd/MainWndRoad.h"
#include "controls/CtrlGoodShelf.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "shop/ShoppingMallWnd.h"
#include "support/app/GuiHarness.h"
#include "tools/server/DemoGame.h"
#include "tools/server/DemoMall.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

std::string MallRoadU32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

class MallRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    BuildShareText();
    for (int look : kMallLooks) {
      for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(look, face))] = {50, 20};
    }
    // The send window's mall frame at a size that holds its buttons.
    for (int state = 0; state < 2; ++state) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(kMallSendFrame, state))] = {280, 180};
    }
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
  }
  void TearDown() override {
    if (m_pRoot) m_pRoot->Msg(WND_SHOPPING_MALL, 0, 0);
    for (int look : kMallLooks) {
      for (int face = 0; face < 3; ++face) test::FakeImages().erase(test::ImageKey(kInterfacePack, GetSkinTexId(look, face)));
    }
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    CTradeHelper::s_dwRequestTick = 0;
    MainWndRoadTest::TearDown();
    FreeShareText();
    g_pGlobalData = nullptr;
  }
  // The HUD's mall button, the type tabs, the shelves' buttons and the send
  // window's OK.
  static constexpr int kMallLooks[] = {493, 563, 519, 565, 586, 284, 4};
  static constexpr int kMallSendFrame = 203;
  CGlobalData global;
};

TEST_F(MallRoadTest, TheMallOpensAShelfIsChosenAndTheBasketIsBought) {
  std::atomic<bool> asked{false}, chosen{false}, bought{false};
  const std::string shelf = demogame::DemoMallShelf(2, 21);
  std::string records;
  CScriptServer server({
      SServerStep::WaitUntil([&asked] { return asked.load(); }),
      SServerStep::Expect(Message(1011, 0, 0, 0, 8000, "@dianquan")),
      SServerStep::Expect(Message(1010)),  // the NPC windows close: the market's farewell
      SServerStep::Send(Message(653, 0, 0, 0, 5, demogame::DemoMallCatalogue())),
      SServerStep::WaitUntil([&chosen] { return chosen.load(); }),
      SServerStep::Expect(Message(1015, 0, 0, 2 | 21 << 8, 0)),
      SServerStep::Send(shelf),
      SServerStep::WaitUntil([&bought] { return bought.load(); }),
      SServerStep::Expect(Message(1014, 0, 1, 0, 1, MallRoadU32(8250) + std::string("\x01\0\0\0\x01\0\0\0", 8))),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  // The HUD's mall button, clicked through the queue.
  CCtrlButtonS* mallButton = OpenMonitor()->m_pButtons[CMonitorWndQ::SLOT_MALL];
  ASSERT_NE(mallButton, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return mallButton->IsShow() && mallButton->m_nWidth > 0; }));
  asked = true;
  ClickOn(mallButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pShoppingMall != nullptr; })) << server.Error();
  auto* mall = dynamic_cast<CShoppingMallWnd*>(m_pRoot->m_pShoppingMall);
  ASSERT_NE(mall, nullptr);
  EXPECT_EQ(global.m_TradeHelper.TypeCount(1), 2);
  EXPECT_EQ(global.m_TradeHelper.GetFeatured(0).GetSerial(), 8104u) << "sorted by the value's third byte";

  // The second type's tab, clicked through the queue.
  ASSERT_TRUE(FramesUntil([&] { return mall->m_pTypes->m_Buttons[1]->m_nWidth > 0; }));
  chosen = true;
  ClickOn(mall->m_pTypes->m_Buttons[1]);
  ASSERT_TRUE(FramesUntil([&] { return global.m_TradeHelper.m_nShownType == 2 && mall->m_pShelves[0]->Goods(); }))
      << server.Error();
  EXPECT_EQ(mall->m_pShelves[0]->Goods()->GetSerial(), 8250u);

  // Its buy button (the goods come one at a time), then the OK of the
  // basket's send window, with the point coupons the goods cost.
  CCtrlGoodShelf* first = mall->m_pShelves[0];
  ASSERT_TRUE(FramesUntil([&] { return first->m_pBuy->IsShow() && first->m_pBuy->m_nWidth > 0; }));
  ClickOn(first->m_pBuy);
  ASSERT_TRUE(FramesUntil([&] { return CCtrlGoodIcon::GetReserve(CGoodPacks::kBasketPack) == 1; })) << server.Error();
  // The basket's send window opens on its goods; its OK pays.
  CQueryResourceSendWnd* send = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    send = static_cast<CQueryResourceSendWnd*>(m_pRoot->GetSonCtrl(&CQueryResourceSendWnd::s_TagClass));
    return send != nullptr && send->m_pOk != nullptr && send->m_pOk->IsShow() && send->m_pOk->m_nWidth > 0;
  }));
  m_Player.m_nPointCoupons = 100000;
  bought = true;
  ClickOn(send->m_pOk);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->GetSonCtrl(&CQueryResourceSendWnd::s_TagClass) == nullptr; }));
  ASSERT_TRUE(server.Wait()) << server.Error();
}

// The demo's game server: the HUD's mall button opens the demo mall with its
// two types, five featured goods, rankings and first shelf.
TEST_F(MallRoadTest, TheDemoServerOpensItsMallFromTheHudButton) {
  auto game = std::make_shared<demogame::SDemoGame>();
  game->character = "hero";
  CScriptServer server(demogame::Script(game));
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  CCtrlButtonS* mallButton = OpenMonitor()->m_pButtons[CMonitorWndQ::SLOT_MALL];
  ASSERT_NE(mallButton, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return mallButton->IsShow() && mallButton->m_nWidth > 0; }));
  ClickOn(mallButton);
  ASSERT_TRUE(FramesUntil([&] {
    return m_pRoot->m_pShoppingMall != nullptr && global.m_TradeHelper.m_nShownType == 1;
  })) << server.Error();
  const CTradeHelper& mall = global.m_TradeHelper;
  EXPECT_EQ(mall.TypeCount(1) + mall.TypeCount(2), 3);
  for (int i = 0; i < CTradeHelper::kFeatured; i++) EXPECT_NE(mall.GetFeatured(i).GetSerial(), 0u) << i;
  char name[CTradeHelper::kRankName + 1];
  int level = 0;
  EXPECT_TRUE(mall.GetRankEntry(0, 0, name, level));
  EXPECT_STREQ(name, "Ann");
  auto* wnd = dynamic_cast<CShoppingMallWnd*>(m_pRoot->m_pShoppingMall);
  ASSERT_NE(wnd, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return wnd->m_pShelves[9]->Goods() != nullptr; }));
  EXPECT_EQ(wnd->m_pShelves[0]->Goods()->GetSerial(), 8210u);  // sub-type 11, first goods

  // A double click on the first ranking row (x 65..187, y 410..429 of the
  // window) makes its name the private chat target, wherever the window stands.
  wnd->Move(6, 8);
  ASSERT_TRUE(FramesUntil([&] { return wnd->m_nScreenX == 6 && wnd->m_nScreenY == 8; }));
  DoubleClickAt(wnd->m_nScreenX + 70, wnd->m_nScreenY + 412);  // near the row's top left
  ASSERT_TRUE(FramesUntil([&] { return std::string(global.m_TalkMgr.GetTalkTarget()) == "Ann"; }))
      << global.m_TalkMgr.GetTalkTarget();
}

}  // namespace
