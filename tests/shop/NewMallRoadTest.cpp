// The new item mall on the whole road with UseNewMall on, against a scripted
// game server: the 653 answer opens the new mall window (4430) and the first
// shelf (645) fills its shelves; a type tab clicked through the platform
// queue sends 1015 and its shelf comes in cloth shelves; a gift with a
// receiver sends 1014 byte for byte; a cut-price goods opens the cut-price
// window, whose gift button reopens the basket in the trade window; the
// coupon button sends 1159; the bless-time window sends 289.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "mainwnd/MainWndRoad.h"
#include "shop/MallTradeWnds.h"
#include "shop/NewMallGoods.h"
#include "shop/ShoppingMallNewWnd.h"
#include "model/shop/TradeHelperNew.h"
#include "support/app/GuiHarness.h"
#include "tools/packwriter/MallWriter.h"
#include "tools/server/DemoMall.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

std::string NewMallRoadU32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

class NewMallRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    BuildShareText();
    for (int look = kFirstLook; look <= kLastLook; look++) {
      for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(look, face))] = {30, 18};
    }
    // The frames of the mall (style 450) and of bless time (454) size them.
    for (auto [style, w, h] : kFrames) test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(style, 0))] = {w, h};
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    CTradeHelper::UseNewMall = true;
  }
  void TearDown() override {
    for (int code : {AUTO_SHOPPING_MALL_TRADE, AUTO_CUT_PRICE_TRADE, AUTO_BLESS_TIME, AUTO_SHOPPING_MALL_NEW}) {
      if (m_pRoot) m_pRoot->Msg(code, AUTO_TYPE_CLOSE, 0);
    }
    CTradeHelper::UseNewMall = false;
    for (int look = kFirstLook; look <= kLastLook; look++) {
      for (int face = 0; face < 3; ++face) test::FakeImages().erase(test::ImageKey(kInterfacePack, GetSkinTexId(look, face)));
    }
    for (auto [style, w, h] : kFrames) test::FakeImages().erase(test::ImageKey(kInterfacePack, GetWindowFrameTexId(style, 0)));
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    CTradeHelperNew::Self()->Clear();
    CTradeHelperNew::Self()->m_CutPrice.clear();
    MainWndRoadTest::TearDown();
    FreeShareText();
    g_pGlobalData = nullptr;
  }
  template <class W>
  W* Wnd(int code) {
    return dynamic_cast<W*>(m_pRoot->FindAutoWnd(code));
  }
  // The new mall's buttons and tabs (900-940).
  static constexpr int kFirstLook = 900, kLastLook = 940;
  struct SFrame {
    int style, width, height;
  };
  static constexpr SFrame kFrames[] = {{450, 790, 590}, {454, 224, 214}};
  CGlobalData global;
};

TEST_F(NewMallRoadTest, TheNewMallFromItsListToTheGiftTheCutPriceTheCouponAndBlessTime) {
  std::atomic<bool> asked{false}, chosen{false}, gave{false}, cut{false}, coupon{false}, blessed{false}, done{false};
  // The cut-price list: two goods of sub-kind 3.
  const std::string cutPrice = Message(645, 0, 2, 3, 0,
                                       packwriter::MallShelfBody({{9001, 40, "cheap", 3, 5, 0}, {9002, 60, "cheaper", 4, 5, 0}}));
  // Goods 8250 of type 2's shelf: one piece of picture 0, confirmed, to "ann".
  const std::string gift = NewMallRoadU32(8250) + std::string("\x01\0\0\0\x01\0\0\0", 8) + "ann";
  CScriptServer server({
      SServerStep::WaitUntil([&asked] { return asked.load(); }),
      SServerStep::Expect(Message(1011, 0, 0, 0, 8000, "@dianquan")),
      SServerStep::Expect(Message(1010)),
      SServerStep::Send(Message(653, 0, 0, 0, 5, demogame::DemoMallCatalogue())),
      SServerStep::Send(demogame::DemoMallShelf(1, 11)),
      SServerStep::WaitUntil([&chosen] { return chosen.load(); }),
      SServerStep::Expect(Message(1015, 0, 0, 2 | 21 << 8, 0)),
      SServerStep::Send(demogame::DemoMallShelf(2, 21)),
      SServerStep::WaitUntil([&gave] { return gave.load(); }),
      SServerStep::Expect(Message(1014, 0, 1, 0, 1 | 1 << 8, gift)),
      SServerStep::WaitUntil([&cut] { return cut.load(); }),
      SServerStep::Send(cutPrice),
      SServerStep::WaitUntil([&coupon] { return coupon.load(); }),
      SServerStep::Expect(Message(1159)),
      SServerStep::WaitUntil([&blessed] { return blessed.load(); }),
      SServerStep::Expect(Message(289, 0, 0, 0, 1)),
      SServerStep::WaitUntil([&done] { return done.load(); }),
      SServerStep::AwaitClose(),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  CTradeHelperNew& mall = *CTradeHelperNew::Self();

  // 653 opens the new mall; the first shelf shows in icon shelves.
  CTradeHelperNew::OpenMall();
  asked = true;
  ASSERT_TRUE(FramesUntil([&] { return Wnd<CShoppingMallNewWnd>(AUTO_SHOPPING_MALL_NEW) != nullptr; })) << server.Error();
  EXPECT_EQ(m_pRoot->m_pShoppingMall, nullptr) << "the item mall stays shut";
  auto* wnd = Wnd<CShoppingMallNewWnd>(AUTO_SHOPPING_MALL_NEW);
  ASSERT_TRUE(FramesUntil([&] { return wnd->m_pSubTypes && wnd->m_pIconShelves[0]->Goods(); })) << server.Error();
  EXPECT_EQ(wnd->m_pIconShelves[0]->Goods()->GetSerial(), 8210u);

  // Type 2's tab through the queue: 1015, and its shelf in cloth shelves.
  ASSERT_TRUE(FramesUntil([&] { return wnd->m_pTypes->m_Buttons[1]->m_nWidth > 0 && wnd->m_pTypes->IsEnable(); }));
  chosen = true;
  ClickOn(wnd->m_pTypes->m_Buttons[1]);
  ASSERT_TRUE(FramesUntil([&] { return mall.m_nShownType == 2 && wnd->m_pClothShelves[0]->Goods(); })) << server.Error();
  EXPECT_EQ(mall.m_nShelfStyle, CTradeHelperNew::STYLE_CLOTH);
  EXPECT_TRUE(wnd->m_pClothShelves[9]->IsShow());
  EXPECT_FALSE(wnd->m_pIconShelves[0]->IsShow());

  // A gift of the first goods: the trade window in gift mode, a receiver, 1014.
  CNewMallShelf* first = wnd->m_pClothShelves[0];
  ASSERT_TRUE(FramesUntil([&] { return first->m_pGift->IsShow() && first->m_pGift->m_nWidth > 0; }));
  ClickOn(first->m_pGift);
  ASSERT_TRUE(FramesUntil([&] { return Wnd<CShoppingMallTradeWnd>(AUTO_SHOPPING_MALL_TRADE) != nullptr; }));
  auto* trade = Wnd<CShoppingMallTradeWnd>(AUTO_SHOPPING_MALL_TRADE);
  EXPECT_EQ(trade->m_nMode, CShoppingMallTradeWnd::MODE_GIFT);
  // The receiver typed into its edit through the queue.
  ASSERT_TRUE(FramesUntil([&] { return trade->m_pReceiver->IsShow() && trade->m_pReceiver->m_nWidth > 0; }));
  ClickOn(trade->m_pReceiver);
  test::FrameRoad::Type("ann");
  ASSERT_TRUE(FramesUntil([&] { return std::string(trade->m_pReceiver->GetText()) == "ann"; }))
      << trade->m_pReceiver->GetText();
  gave = true;
  ClickOn(trade->m_pGift);
  ASSERT_TRUE(FramesUntil([&] { return Wnd<CShoppingMallTradeWnd>(AUTO_SHOPPING_MALL_TRADE) == nullptr; }));

  // The cut-price list arrives; its goods open the cut-price window, whose
  // gift button reopens the basket in the trade window's gift mode.
  cut = true;
  ASSERT_TRUE(FramesUntil([&] { return mall.m_CutPrice.size() == 2u; })) << server.Error();
  ClickOn(wnd->m_pCutPrice[0]);
  ASSERT_TRUE(FramesUntil([&] { return Wnd<CCutPriceTradeWnd>(AUTO_CUT_PRICE_TRADE) != nullptr; }));
  auto* cutWnd = Wnd<CCutPriceTradeWnd>(AUTO_CUT_PRICE_TRADE);
  EXPECT_EQ(m_pRoot->FirstChild(), cutWnd) << "over the mall, with the focus";
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(CGoodPacks::kBasketPack)[0].GetSerial(), 9001u);
  ClickOn(cutWnd->m_pGift);
  ASSERT_TRUE(FramesUntil([&] { return Wnd<CShoppingMallTradeWnd>(AUTO_SHOPPING_MALL_TRADE) != nullptr; }));
  EXPECT_EQ(Wnd<CCutPriceTradeWnd>(AUTO_CUT_PRICE_TRADE), nullptr);
  EXPECT_EQ(Wnd<CShoppingMallTradeWnd>(AUTO_SHOPPING_MALL_TRADE)->m_nMode, CShoppingMallTradeWnd::MODE_GIFT);
  EXPECT_EQ(mall.m_bCutPricePurchase, 0);
  ClickOn(Wnd<CShoppingMallTradeWnd>(AUTO_SHOPPING_MALL_TRADE)->m_pCancel);
  ASSERT_TRUE(FramesUntil([&] { return Wnd<CShoppingMallTradeWnd>(AUTO_SHOPPING_MALL_TRADE) == nullptr; }));
  EXPECT_EQ(mall.m_CutPrice[0].GetAmount(), 5) << "the goods went back to the list";

  // The coupon confirmation, then bless time's first choice.
  coupon = true;
  ClickOn(wnd->m_pCoupon);
  ClickOn(wnd->m_pBlessTime);
  ASSERT_TRUE(FramesUntil([&] { return Wnd<CBlessTimeWnd>(AUTO_BLESS_TIME) != nullptr; }));
  auto* bless = Wnd<CBlessTimeWnd>(AUTO_BLESS_TIME);
  ASSERT_TRUE(FramesUntil([&] { return bless->m_pChoices[0]->m_nWidth > 0; }));
  blessed = true;
  ClickOn(bless->m_pChoices[0]);
  EXPECT_TRUE(FramesUntil([&] { return Wnd<CBlessTimeWnd>(AUTO_BLESS_TIME) == nullptr; }));
  done = true;
  g_pGameNet = nullptr;
  net.reset();  // the closed connection ends the script
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
