// The goods, purchase and management windows of one shop driven through the
// root window: choosing and buying goods, the debt warnings before buying a
// shop, and the owner's operations with their bodies byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlScroll.h"
#include "net/handlers/FamilyFixture.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "shop/ShopViewWnds.h"
#include "tools/packwriter/ShopWriter.h"
#include "world/Character.h"

namespace shop_view_wnd_test {

using family_test::Message;
using namespace packwriter;

std::string Le32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Le16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }

class ShopViewWndTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    ASSERT_NE(g_pCharacter, nullptr);
    GetExchangeState()->talkTargetId = 901;
    g_pGlobalData->m_ShopMgr.Clear();
  }
  void TearDown() override {
    root.Msg(846, 0, 0);
    root.Msg(930, 0, 0);
    FamilyTest::TearDown();
  }
  static void Click(CControl* wnd, CControl* button) {
    ASSERT_NE(button, nullptr);
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button));
  }
  // A visit (mode 1) of shop 44 in category 1 with a stack of 7 at 250 and a pet.
  CShopItemWndQ* Visit(UINT type = 693) {
    const std::string goods = ShopGoodsEntry(71, 250, 7) + ShopGoodsEntry(72, 900, 3, 1);
    Feed(Message(type, 0, 1, 0, 0, ShopHeadBytes({44, "Bo", "Wares", "2008-03-01", 1, 1.25f}) + goods));
    return dynamic_cast<CShopItemWndQ*>(type == 693 ? root.m_pShopItem : root.m_pPointShopItem);
  }
  // The owner's view (mode 2) of a shop.
  CShopOperateWndQ* Manage(const ShopRecord& shop, UINT type = 693) {
    Feed(Message(type, 0, 2, 0, 0, ShopRecordBytes(shop)));
    return dynamic_cast<CShopOperateWndQ*>(type == 693 ? root.m_pShopItem : root.m_pPointShopItem);
  }
  static ShopRecord Owned() {
    ShopRecord shop;
    shop.shopId = 0x00020003;
    shop.category = 1;
    shop.status = 1;
    shop.notice = "welcome";
    shop.countA = 2;
    shop.funds = 10;
    return shop;
  }
};

TEST_F(ShopViewWndTest, GoodsAreChosenLimitedToTheStackAndBought) {
  CShopItemWndQ* wnd = Visit();
  ASSERT_NE(wnd, nullptr);
  EXPECT_FALSE(wnd->m_pQuantity->IsShow());
  const auto choose = [&](int slot, const char* typed) {
    wnd->Msg(519, 0, reinterpret_cast<intptr_t>(wnd->m_pSlots[slot]));
    wnd->m_pQuantity->SetText(typed);
    wnd->Msg(CN_EDIT_CHANGE, 0, reinterpret_cast<intptr_t>(wnd->m_pQuantity));
    return std::string(wnd->m_pQuantity->GetText());
  };
  EXPECT_EQ(choose(0, "12"), "7");
  EXPECT_EQ(wnd->selected, 71u);
  EXPECT_EQ(choose(1, "5"), "0");  // a pet
  EXPECT_EQ(choose(0, "3"), "3");
  Click(wnd, wnd->m_pAction);
  EXPECT_EQ(wnd->selected, 0u);
  Click(wnd, wnd->m_pAction);  // nothing chosen: nothing sent
  wnd->Msg(519, 0, reinterpret_cast<intptr_t>(wnd->m_pSlots[5]));  // an empty slot chooses nothing
  EXPECT_EQ(wnd->selected, 0u);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(948, 901, 1 | 2 << 8, 250, 0, Le32(71) + Le32(44) + Le16(3))});

  // Scrolling shows the pack five slots further a step.
  wnd->Msg(CN_SCROLL, 2, reinterpret_cast<intptr_t>(wnd->m_pScroll));
  EXPECT_EQ(wnd->m_pSlots[0]->GetIndex(), 10);
  EXPECT_EQ(wnd->m_pSlots[14]->GetIndex(), 24);
}

TEST_F(ShopViewWndTest, TheGridScrollsOverRowsOfFive) {
  struct Case {
    int capacity, range;
  } cases[] = {{10, 0}, {15, 0}, {20, 1}, {23, 2}, {30, 3}};
  for (const Case& c : cases) EXPECT_EQ(CShopViewWndBase::ScrollRange(c.capacity), c.range) << c.capacity;
}

TEST_F(ShopViewWndTest, BuyingAShopWarnsOfItsDebt) {
  ShopRecord shop;
  shop.shopId = 55;
  shop.salePrice = 70000;
  g_pGlobalData->m_ShopMgr.InitShopList(3, 2, 1, 2, reinterpret_cast<const BYTE*>(ShopListEntryBytes({55}).data()), 162);
  struct Case {
    uint32_t assets, debt;
    const char* question;  // null: bought at once
  } cases[] = {
      {0, 50, nullptr},
      {100, 50, nullptr},
      {100, 60, "目前处于不良负债状态，真的要买下吗？"},
      {100, 81, "目前处于严重负债状态，购买后请即刻清偿负债，\n以避免即刻濒临倒闭的状况，真的要买下吗？"},
  };
  const std::vector<std::string> bought = {Message(692, 901, 55, 0, 9, Le32(70000)), Message(1204, 901, 0, 1 | 2 << 8, 2)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.debt);
    shop.assets = c.assets;
    shop.debt = c.debt;
    Feed(Message(693, 0, 3, 0, 0, ShopRecordBytes(shop)));
    auto* wnd = dynamic_cast<CShopSaleWndQ*>(root.m_pShopItem);
    ASSERT_NE(wnd, nullptr);
    Click(wnd, wnd->m_pAction);
    if (c.question) {
      EXPECT_EQ(TakeAlerts(), std::vector<std::string>{c.question});
      EXPECT_TRUE(TakeSent().empty());
      root.Msg(1321, 9, 0);  // the box's OK
    }
    EXPECT_EQ(TakeSent(), bought);
  }
}

TEST_F(ShopViewWndTest, TheOwnersOperationsCarryTheirBodies) {
  CShopOperateWndQ* wnd = Manage(Owned());
  ASSERT_NE(wnd, nullptr);
  EXPECT_STREQ(wnd->m_pNotice->GetText(), "welcome");
  struct Case {
    const char* what;
    intptr_t operation;
    const char* text;
    std::string body;  // "-" for nothing sent
  } cases[] = {
      {"notice", 1, "hello", "hello"},
      {"notice without text", 1, "", "-"},
      {"pay in", 2, "1500", Le32(1500)},
      {"take out", 3, "20", Le32(20)},
      {"take out nothing", 3, "0", "-"},
      {"an amount past 32 bits", 2, "4294967296", "-"},
      {"rename", 6, "New", "New"},
      {"offer for sale", 7, "900", Le32(900)},
      {"withdraw the offer", 8, nullptr, ""},
      {"another operation", 9, "1", "-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    root.Msg(1321, c.operation, reinterpret_cast<intptr_t>(c.text));
    const std::vector<std::string> expected =
        c.body == "-" ? std::vector<std::string>{}
                      : std::vector<std::string>{Message(692, 901, 3, 2, static_cast<uint16_t>(c.operation | 1 << 8), c.body)};
    EXPECT_EQ(TakeSent(), expected);
  }
  // Open or close: the body is the data as a word; an open shop is closed.
  Click(wnd, wnd->m_pOpen);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(692, 901, 3, 2, 4 | 1 << 8, Le16(0))});
  // The category switch asks for the other one only with more than one.
  Click(wnd, wnd->m_pCategory);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1460, 901, 3, 2, 0 | 2 << 8)});
}

TEST_F(ShopViewWndTest, RenameWithdrawNoticeAndCategoryHaveTheirConditions) {
  struct Case {
    int gold;
    const char* alert;  // null: the input box opens
  } renames[] = {{100000, nullptr}, {99999, "改名需要支付100,000的手续费，你的现金不够哦"}};
  CShopOperateWndQ* wnd = Manage(Owned());
  ASSERT_NE(wnd, nullptr);
  for (const auto& c : renames) {
    g_pCharacter->SetCurrencyAmount(c.gold, 0);
    Click(wnd, wnd->m_pRename);
    const std::vector<std::string> boxes = TakeAlerts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.alert ? c.alert : "商店改名将需要支付100,000的手续费，并且创店日期将变为现在的日期，请输入新店名");
  }
  // Releasing the notice toggle sends the notice only after a change.
  wnd->m_pNoticeButton->OnClick(0);  // on: editable
  EXPECT_TRUE(wnd->m_pNotice->IsEnable());
  wnd->m_pNoticeButton->OnClick(0);  // off, unchanged
  EXPECT_TRUE(TakeSent().empty());
  wnd->m_pNoticeButton->OnClick(0);
  wnd->m_pNotice->SetText("changed");
  wnd->m_pNotice->m_bModified = 1;
  wnd->m_pNoticeButton->OnClick(0);
  EXPECT_FALSE(wnd->m_pNotice->IsEnable());
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(692, 901, 3, 2, 1 | 1 << 8, "changed")});

  ShopRecord single = Owned();
  single.countA = 1;
  single.funds = 0;
  single.status = 2;
  wnd = Manage(single);
  Click(wnd, wnd->m_pCategory);
  EXPECT_TRUE(TakeSent().empty());
  Click(wnd, wnd->m_pWithdraw);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"您目前无法取出资金！"});
  // Offered for sale: the open button hides, the sale button withdraws the offer.
  EXPECT_FALSE(wnd->m_pOpen->IsShow());
  Click(wnd, wnd->m_pSale);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(692, 901, 3, 2, 8 | 1 << 8)});
  // A result that the shop is open shows the open button again.
  Feed(Message(949, 0, 0, 0, 4 | 1 << 8, Le16(1)));
  EXPECT_TRUE(wnd->m_pOpen->IsShow());
  EXPECT_FALSE(wnd->m_pSale->IsShow());
}

TEST_F(ShopViewWndTest, PointShopViewsReplaceEachOther) {
  CShopOperateWndQ* desk = Manage(Owned(), 695);
  ASSERT_NE(desk, nullptr);
  EXPECT_EQ(std::string(desk->GetDTIName()), "CPointShopOperateWndQ");
  EXPECT_EQ(desk->m_pOpen, nullptr);
  root.Msg(1338, 3, reinterpret_cast<intptr_t>("40"));
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(694, 901, 3, 2, 3 | 1 << 8, Le32(40))});
  CShopItemWndQ* goods = Visit(695);
  ASSERT_NE(goods, nullptr);
  EXPECT_EQ(std::string(goods->GetDTIName()), "CPointShopItemWndQ");
  // The point goods buy the whole record's amount (0 for a pet), no edit.
  EXPECT_EQ(goods->m_pQuantity, nullptr);
  goods->Msg(519, 0, reinterpret_cast<intptr_t>(goods->m_pSlots[0]));
  Click(goods, goods->m_pAction);
  goods->Msg(519, 0, reinterpret_cast<intptr_t>(goods->m_pSlots[1]));
  Click(goods, goods->m_pAction);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{Message(950, 901, 1 | 2 << 8, 250, 0, Le32(71) + Le32(44) + Le16(7)),
                                                  Message(950, 901, 1 | 2 << 8, 900, 0, Le32(72) + Le32(44) + Le16(0))}));
}

}  // namespace shop_view_wnd_test
