// The item-mall window driven through the root: it opens on the goods list,
// pages wrap, types 6 and 7 are refused, the tabs lock for a second after a
// request, the purchase-record codes reach the model, a split offers what the
// player can pay for in the goods' own money kind, and the gift window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "net/handlers/FamilyFixture.h"
#include "controls/CtrlGoodShelf.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "shop/ShoppingMallWnd.h"
#include "tools/packwriter/MallWriter.h"
#include "world/Character.h"

namespace shopping_mall_wnd_test {

using family_test::Message;
using packwriter::MallGood;

// The mall model, the request tick and the basket's reserve are globals that outlive a test, so
// SetUp empties the packs and TearDown puts the shared values back.
class ShoppingMallWndTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    ASSERT_NE(g_pCharacter, nullptr);
    g_pCharacter->ClearPacks();
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
  }
  void TearDown() override {
    // Both windows are closed before the base TearDown runs; a 0 after the window code is the
    // close request, and it is sent whether or not the test opened that window.
    root.Msg(WND_SHOPPING_MALL, 0, 0);
    root.Msg(WND_SHOPPING_GIFT, 0, 0);
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    // The tick is static: one left by a request could keep the tabs locked in the next test.
    CTradeHelper::s_dwRequestTick = 0;
    FamilyTest::TearDown();
  }
  static CTradeHelper& Mall() { return g_pGlobalData->m_TradeHelper; }
  // The catalogue (types 1 and 2 with sub-types) and a shelf of `goods` goods.
  CShoppingMallWnd* Open(int goods = 25) {
    const std::string body = packwriter::MallCatalogueBody({{1, {{11, "hats"}, {12, "coats"}}}, {2, {{21, "pets"}}}}, {});
    Feed(Message(653, 0, 0, 0, 0, body));
    std::vector<MallGood> shelf;
    // Keys run from 100 upward; each goods costs 10 and has 5 in stock.
    for (int i = 0; i < goods; i++) shelf.push_back({static_cast<uint32_t>(100 + i), 10, "g", 1, 5});
    Feed(Message(645, 901, static_cast<uint16_t>(goods), 2, 3, packwriter::MallShelfBody(shelf)));
    // Drops whatever opening the mall sent, so that a test's first TakeSent sees its own requests
    // alone.
    TakeSent();
    // Null when no mall window is up, which is why the tests assert on the result before using it.
    return dynamic_cast<CShoppingMallWnd*>(root.m_pShoppingMall);
  }
  static void Click(CControl* wnd, CControl* control, intptr_t type = 0) {
    // ASSERT_NE returns from this helper alone: on a null control the click is skipped and the
    // test is marked failed, but its next lines still run.
    ASSERT_NE(control, nullptr);
    wnd->Msg(CN_CLICK, type, reinterpret_cast<intptr_t>(control));
  }
};

TEST_F(ShoppingMallWndTest, PagesWrapBothWays) {
  CShoppingMallWnd* wnd = Open(25);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(WebWindowOpenFlags.nWebMall, 1) << "the close button closes the mall first";
  // 25 goods at ten a page make three pages, numbered 0 to 2. A shelf's index is page * 10 +
  // place: on the last page place 4 is 24, the last goods, and place 5 would be 25, past the end.
  EXPECT_EQ(Mall().m_nPageCount, 3);
  EXPECT_EQ(wnd->m_pShelves[4]->GetIndex(), 4);
  Click(wnd, wnd->m_pPrevPage);
  EXPECT_EQ(Mall().m_nCurPage, 2) << "back from the first page: the last";
  EXPECT_EQ(wnd->m_pShelves[4]->GetIndex(), 24);
  EXPECT_TRUE(wnd->m_pShelves[4]->m_pBuy->IsShow());
  EXPECT_FALSE(wnd->m_pShelves[5]->m_pBuy->IsShow()) << "no goods past the shelf's end";
  Click(wnd, wnd->m_pNextPage);
  EXPECT_EQ(Mall().m_nCurPage, 0);
  root.Msg(WND_SHOPPING_MALL, 0, 0);
  EXPECT_EQ(WebWindowOpenFlags.nWebMall, 0);
  EXPECT_EQ(Mall().m_nShownType, 0) << "the model is cleared with the window";
}

TEST_F(ShoppingMallWndTest, TypesSixAndSevenAreRefusedAndARequestLocksTheTabsForASecond) {
  CShoppingMallWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  // Tabs count from 0, so tab 5 is type 6 and tab 6 is type 7. With feature value 4 tab 5 sends
  // its request and raises no alert.
  struct Case {
    int tab;
    DWORD features;
    const char* alert;
    size_t sent;
  } const cases[] = {{6, 0, "目前尚未开放", 0}, {6, 0, "目前尚未开放", 0}, {5, 0, "目前尚未开放", 0}, {5, 4, nullptr, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    CTradeHelper::s_dwRequestTick = 0;
    g_pCharacter->m_Values.dwFeatureFlags = c.features;
    Click(wnd, wnd->m_pTypes, c.tab);
    EXPECT_EQ(TakeAlerts(), c.alert ? std::vector<std::string>{c.alert} : std::vector<std::string>{});
    EXPECT_EQ(TakeSent().size(), c.sent);
  }
  // Type 2's tab: 1015 for its first sub-type, and the tabs stay locked 1,000 ms.
  clock.now = 50000;
  Click(wnd, wnd->m_pTypes, 1);
  // The type sits in the low byte and the sub-type in the next one: 2 + 21 * 256 = 5378.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1015, 901, 0, 2 | 21 << 8, 0)});
  EXPECT_FALSE(wnd->m_pTypes->IsEnable());
  // At exactly 1,000 ms the lock still holds and at 1,001 it is released. OnDraw is called after
  // each move of the clock because the release happens while drawing, which also puts the tick
  // back to 0.
  clock.now = 51000;
  wnd->OnDraw();
  EXPECT_FALSE(wnd->m_pTypes->IsEnable());
  clock.now = 51001;
  wnd->OnDraw();
  EXPECT_TRUE(wnd->m_pTypes->IsEnable());
  EXPECT_EQ(CTradeHelper::s_dwRequestTick, 0u);
}

TEST_F(ShoppingMallWndTest, PurchaseRecordCodesReachTheModelAndSend) {
  CShoppingMallWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  tagItemRec rec;
  rec.dwKey = 5;
  Mall().m_ItemRecs = {rec, rec};
  wnd->Msg(3108, 1, 1 | 1 << 16);
  // Each record is 12 bytes: the key, four zero bytes and a 1, low byte first. The explicit length
  // 12 is needed because the literal would otherwise end at its first zero byte.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1014, 901, 2, 0, 1,
                                                         std::string("\x05\0\0\0\0\0\0\0\x01\0\0\0", 12) +
                                                             std::string("\x05\0\0\0\0\0\0\0\x01\0\0\0", 12))});
  Mall().m_ItemRecs = {rec};
  wnd->Msg(3109, 0, 0);
  EXPECT_EQ(TakeSent().size(), 1u);
  // 3109 empties the record list as well as sending, so the same records can't go out twice.
  EXPECT_TRUE(Mall().m_ItemRecs.empty());
}

TEST_F(ShoppingMallWndTest, TheAffordableCountSubtractsTheBasketTotalOfTheGoodsOwnKind) {
  struct Case {
    int kind;
    int have, basketGold, basketSecond;
    int price, onShelf;
    int expected;
  } const cases[] = {
      {0, 1000, 400, 0, 100, 50, 6},     // gold less the gold already in the basket
      {0, 1000, 0, 900, 100, 50, 10},    // the second currency's total is not gold
      {1, 1000, 400, 0, 100, 3, 3},      // no more than the shelf has
      {4, 300, 5000, 5000, 100, 50, 3},  // reputation is not totalled
      {0, 100, 400, 0, 100, 50, 0},      // never below 0
      {0, 0, 0, 0, 0, 7, 7},             // free: the shelf amount
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.have);
    // The expected count is (have - basket total of that kind) / price, held between 0 and the
    // shelf's amount: (1000 - 400) / 100 = 6. A price of 0 can't be divided by, so that row
    // expects the whole shelf amount.
    g_pCharacter->SetCurrencyAmount(c.have, c.kind);
    Mall().m_nBasketTotal[0] = c.basketGold;
    Mall().m_nBasketTotal[1] = c.basketSecond;
    tagGood goods;
    // The packed bytes are a temporary that lives until the end of this statement, so the pointer
    // is good for the SetData call and no longer.
    goods.SetData(reinterpret_cast<const BYTE*>(
        packwriter::MallGoodBytes({1, c.price, "g", 1, static_cast<uint16_t>(c.onShelf), static_cast<uint8_t>(c.kind)}).data()));
    EXPECT_EQ(CCtrlGoodShelf::AffordableCount(goods), c.expected);
  }
}

TEST_F(ShoppingMallWndTest, TheGiftWindowSendsTheReceiverAndEveryCloseSendsFlagZero) {
  root.Msg(WND_SHOPPING_GIFT, 1, 0);
  auto* gift = dynamic_cast<CShoppingGiftWnd*>(root.m_pShoppingGift);
  ASSERT_NE(gift, nullptr);
  gift->m_pReceiver->SetText("ann");
  Click(gift, gift->m_pSend);
  // One click gives two messages in this order: flag 1 with the name, then the plain 1430 that
  // closing the window sends.
  const std::vector<std::string> sent = {Message(1430, 0, 1, 0, 0, "ann"), Message(1430)};
  EXPECT_EQ(TakeSent(), sent) << "the receiver, then the close's flag 0";
  EXPECT_EQ(root.m_pShoppingGift, nullptr);
  // Opened and closed without a send, the window still reports its close, and no receiver goes
  // out.
  root.Msg(WND_SHOPPING_GIFT, 1, 0);
  root.Msg(WND_SHOPPING_GIFT, 0, 0);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1430)});
}

}  // namespace shopping_mall_wnd_test
