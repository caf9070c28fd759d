// The new mall's model and its goods controls: the shelf layout of each goods
// type, goods moving into the basket (items by stock, pets whole, cut-price
// goods to their own window), the purchase of this model's records, the
// recommended outfits, the wardrobe; the shelves' prices, quantity limit and
// badges, and the featured goods' request. The handlers follow UseNewMall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "gui/CtrlButton.h"
#include "net/handlers/FamilyFixture.h"
#include "controls/CtrlGoodShelf.h"
#include "model/shop/ExchangeState.h"
#include "shop/NewMallGoods.h"
#include "model/shop/TradeHelperNew.h"
#include "tools/packwriter/MallWriter.h"
#include "world/Character.h"

namespace trade_helper_new_test {

using family_test::Message;
using family_test::SPost;
using packwriter::MallGood;

// Low byte first: 300 (0x012C) becomes 2C 01. The expected bodies are put together by hand, so
// they check the byte layout without relying on the model's own record type.
std::string NewMallU16(int v) { return std::string{char(v), char(v >> 8)}; }
std::string NewMallU32(uint32_t v) { return NewMallU16(static_cast<int>(v & 0xFFFF)) + NewMallU16(static_cast<int>(v >> 16)); }

// The goods are packed to bytes and read back through SetData, so a test's record is filled by the
// same parsing that tagGood applies to packed goods.
tagGood NewMallRecord(const MallGood& g) {
  tagGood good;
  good.SetData(reinterpret_cast<const BYTE*>(packwriter::MallGoodBytes(g).data()));
  return good;
}

// The fields not set here, such as kind and stdMode, keep MallGood's defaults; a test that needs a
// pet, a stackable goods or a wearable one sets them on the result.
MallGood Item(uint32_t key, int price, int amount, int moneyType = 0) {
  MallGood g;
  g.key = key;
  g.price = price;
  g.name = "goods";
  g.looks = 5;
  g.amount = static_cast<uint16_t>(amount);
  g.moneyType = static_cast<uint8_t>(moneyType);
  return g;
}

// The tests share one model, the exchange state that holds the shelf, and the basket pack. Most of
// them write the shelf directly and call the model's static methods; the others feed server
// messages and look at the same three places.
class TradeHelperNewTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    ASSERT_NE(g_pCharacter, nullptr);
    g_pCharacter->ClearPacks();
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    *GetExchangeState() = SExchangeState();
    // 901 is the target the requests are addressed to, and it comes back in the 1014 and 1015
    // messages the tests expect.
    GetExchangeState()->talkTargetId = 901;
  }
  void TearDown() override {
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    FamilyTest::TearDown();
  }
  static CTradeHelperNew& Model() { return *CTradeHelperNew::Self(); }
  // Replaces the goods without laying them out: the page count and layout follow when a test calls
  // InitShelf.
  static void SetShelf(const std::vector<MallGood>& goods) {
    std::vector<tagGood>& shelf = GetExchangeState()->serviceList;
    shelf.clear();
    for (const MallGood& g : goods) shelf.push_back(NewMallRecord(g));
  }
  static std::vector<MallGood> Goods(int n) {
    std::vector<MallGood> goods;
    for (int i = 0; i < n; i++) goods.push_back(Item(100 + i, 10, 5));
    return goods;
  }
  // The reserve is the number of basket entries in use, so entry Used() - 1 is the one put in
  // last. Setting it by hand is enough to make the basket look full or empty.
  static int Used() { return CCtrlGoodIcon::GetReserve(CGoodPacks::kBasketPack); }
  static tagGood* Basket() { return CCtrlGoodIcon::FindPackHead(CGoodPacks::kBasketPack); }
  // The mall's window codes among the posts since the last look.
  std::vector<SPost> MallPosts() {
    // TakePosts empties the whole queue, so posts with other codes are lost here. A test that
    // needs one of those has to call TakePosts itself.
    std::vector<SPost> out;
    for (const SPost& p : TakePosts()) {
      if (p.code == AUTO_SHOPPING_MALL_NEW || p.code == AUTO_SHOPPING_MALL_TRADE || p.code == AUTO_CUT_PRICE_TRADE ||
          p.code == WND_SHOPPING_MALL || p.code == MW_SPLIT_AMOUNT) {
        out.push_back(p);
      }
    }
    return out;
  }
};

TEST_F(TradeHelperNewTest, TheGoodsTypeSetsTheLayoutAndThePages) {
  // The page count is goods / pageGoods rounded up: 25 goods at 7 a page make 4 pages, and 7 goods
  // make exactly 1. The focus page is focusSlot / pageGoods rounded down: 21 / 10 = 2, 13 / 12 =
  // 1, 7 / 7 = 1, 6 / 7 = 0.
  struct Case {
    int type;
    int columns, rows, pageGoods, style;
    int goods, pages, focusSlot, focusPage;
  } const cases[] = {
      {1, 2, 5, 10, CTradeHelperNew::STYLE_ICON, 25, 3, 21, 2},
      {2, 4, 3, 12, CTradeHelperNew::STYLE_CLOTH, 25, 3, 13, 1},
      {3, 1, 7, 7, CTradeHelperNew::STYLE_FUNC, 25, 4, 7, 1},
      {9, 1, 7, 7, CTradeHelperNew::STYLE_FUNC, 7, 1, 6, 0},
  };
  const std::string types = packwriter::MallTypesBody(
      {{1, {{11, "a"}}}, {2, {{21, "b"}}}, {3, {{31, "c"}}}, {9, {{91, "d"}}}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Model().PrepareShelf(reinterpret_cast<const BYTE*>(types.data()), static_cast<int>(types.size()), 0);
    // The order matters: PrepareShelf brings the types, SubmitHot names the goods to focus, and
    // InitShelf then looks for it on the shelf. Keys start at 100, so key 100 + focusSlot is the
    // goods in that slot, and type * 10 + 1 is the type's sub-type in the list above.
    CTradeHelperNew::SubmitHot(c.type, c.type * 10 + 1, 100 + c.focusSlot);
    SetShelf(Goods(c.goods));
    Model().InitShelf();
    EXPECT_EQ(Model().m_nShownType, c.type);
    EXPECT_EQ(Model().m_nColumns, c.columns);
    EXPECT_EQ(Model().m_nRows, c.rows);
    EXPECT_EQ(Model().m_nPageGoods, c.pageGoods);
    EXPECT_EQ(Model().m_nShelfStyle, c.style);
    EXPECT_EQ(Model().m_nPageCount, c.pages);
    EXPECT_EQ(Model().m_nFocusPage, c.focusPage);
  }
}

TEST_F(TradeHelperNewTest, ItemsMoveByStockPetsWholeAndTheTradeWindowOpens) {
  // The pet has amount 0, so a stock check like the one for items would refuse it; kind 1 is what
  // lets it go as a whole.
  MallGood pet = Item(300, 50, 0);
  pet.kind = 1;
  SetShelf({Item(200, 10, 3), pet});
  TakePosts();

  CTradeHelperNew::ShelfToPushcart(200, 4);  // more than the shelf has: nothing, silently
  EXPECT_EQ(Used(), 0);
  EXPECT_TRUE(TakeAlerts().empty());
  EXPECT_TRUE(MallPosts().empty());
  // Key 0, which an emptied entry also carries, and a key not on the shelf both leave the basket
  // as it was.
  CTradeHelperNew::ShelfToPushcart(0, 1);
  CTradeHelperNew::ShelfToPushcart(777, 1);
  EXPECT_EQ(Used(), 0);

  CTradeHelperNew::ShelfToPushcart(200, 2);
  ASSERT_EQ(Used(), 1);
  EXPECT_EQ(Basket()[0].GetAmount(), 2);
  // The basket entry remembers the pack it came from, so that goods taken out again can go back to
  // the right list.
  EXPECT_EQ(Basket()[0].m_nFromPack, CTradeHelper::kShelfPack);
  EXPECT_EQ(GetExchangeState()->serviceList[0].GetAmount(), 1);
  // The trade window is posted first and the mall's refresh, code 9, second. The last number of
  // the trade post is the purchase mode: 0 here, 1 for the gift below.
  EXPECT_EQ(MallPosts(), (std::vector<SPost>{{AUTO_SHOPPING_MALL_TRADE, 1, 0}, {AUTO_SHOPPING_MALL_NEW, 9, 0}}));

  Model().m_nPurchaseMode = 1;  // a gift
  CTradeHelperNew::ShelfToPushcart(300, 0);
  ASSERT_EQ(Used(), 2);
  EXPECT_EQ(Basket()[1].GetSerial(), 300u) << "a pet goes as one entry";
  EXPECT_EQ(GetExchangeState()->serviceList[1].GetSerial(), 0u) << "and leaves the shelf";
  // The items count price times amount, while the pet, whose amount is 0, counts its price once:
  // 20 + 50 = 70.
  EXPECT_EQ(Model().GetBasketTotal(0), 2 * 10 + 50);
  EXPECT_EQ(MallPosts(), (std::vector<SPost>{{AUTO_SHOPPING_MALL_TRADE, 1, 1}, {AUTO_SHOPPING_MALL_NEW, 9, 0}}));

  // The reserve is raised to the limit without filling the entries. Key 200 still has one piece in
  // stock, so the refusal comes from the full basket and not from the shelf.
  CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, CTradeHelper::kBasketLimit);
  CTradeHelperNew::ShelfToPushcart(200, 1);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"购物篮已满"});
}

TEST_F(TradeHelperNewTest, CutPriceGoodsOpenTheCutPriceWindowAndGoBackToTheirList) {
  const std::string body = packwriter::MallCutPriceBody({Item(400, 8, 1), Item(401, 9, 6)});
  // With a 3 after the count, message 645 fills the cut-price list, which is also reachable as a
  // pack of its own; the pack's size follows the list.
  Feed(Message(645, 902, 2, 3, 0, body));
  ASSERT_EQ(Model().m_CutPrice.size(), 2u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(CTradeHelperNew::kCutPricePack), 2);
  // The count claims 9, but the body is one byte short of two goods. The body's length wins, and
  // the cut second goods is left out.
  Feed(Message(645, 902, 9, 3, 0, body.substr(0, body.size() - 1)));  // a count past the body: whole goods only
  EXPECT_EQ(Model().m_CutPrice.size(), 1u);
  Feed(Message(645, 902, 2, 3, 0, body));
  SetShelf({Item(401, 1, 9)});  // the same key on the shelf stays untouched
  TakePosts();

  // This flag decides which list a key is looked up in. Key 401 is in both: the cut-price entry
  // has price 9 and amount 6, the shelf's has price 1 and amount 9, so the tag value 9 and the
  // drop from 6 to 4 show which one was used.
  CTradeHelperNew::SetCutPricePurchase(true);
  CTradeHelperNew::ShelfToPushcart(401, 2);
  ASSERT_EQ(Used(), 1);
  EXPECT_EQ(Basket()[0].GetTagValue(), 9);
  EXPECT_EQ(Model().m_CutPrice[1].GetAmount(), 4);
  EXPECT_EQ(GetExchangeState()->serviceList[0].GetAmount(), 9);
  EXPECT_EQ(MallPosts(), (std::vector<SPost>{{AUTO_CUT_PRICE_TRADE, 1, 0}, {AUTO_SHOPPING_MALL_NEW, 9, 0}}));

  // The two pieces return to the entry they left, 4 + 2 = 6. Had they gone by key to the shelf,
  // its 9 would have become 11.
  CTradeHelperNew::ClearPushcart(true);  // the cut-price window's close
  EXPECT_EQ(Model().m_CutPrice[1].GetAmount(), 6) << "the goods went back to the cut-price list";
  EXPECT_EQ(GetExchangeState()->serviceList[0].GetAmount(), 9);
  CTradeHelperNew::ShelfToPushcart(400, 0);
  // The entry is blanked in place and not erased from the list, so the indexes of the entries
  // after it stay valid.
  EXPECT_EQ(Model().m_CutPrice[0].GetSerial(), 0u) << "the last piece empties the entry";
  // Clear also drops the cut-price flag; left on, it would send the next key lookup to the
  // cut-price list.
  Model().Clear();
  EXPECT_EQ(Model().m_bCutPricePurchase, 0);
}

TEST_F(TradeHelperNewTest, ThePurchaseSendsThisModelsRecordsAndRefreshesTheWindow) {
  SetShelf({Item(200, 10, 3), Item(201, 4, 9)});
  CTradeHelperNew::ShelfToPushcart(200, 2);
  CTradeHelperNew::ShelfToPushcart(201, 1);
  Model().m_nPurchaseMode = 1;
  CTradeHelperNew::SetGiftTexts("bob", "");
  TakePosts();
  TakeSent();
  // The old mall is the active one here, yet ConfirmPushcart must still send this model's goods;
  // the last check makes sure that no record ended up in the other model.
  ASSERT_FALSE(CTradeHelper::UseNewMall);
  CTradeHelperNew::ConfirmPushcart();
  // A record is 12 bytes: key, amount put in the basket, the 5 that Item sets as looks, and a 1.
  // The amounts are 2 and 1, as bought, and not the 3 and 9 in stock.
  const std::string records = NewMallU32(200) + NewMallU16(2) + NewMallU16(5) + NewMallU32(1) +
                              NewMallU32(201) + NewMallU16(1) + NewMallU16(5) + NewMallU32(1);
  // The receiver follows the records with no separator. The count 2 tells where the name starts: 2
  // * 12 = 24 bytes in.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1014, 901, 2, 0, 1 | 1 << 8, records + "bob")});
  // A purchase leaves no trace for the next one: the basket, the gift mode and the receiver are
  // all reset, or a later plain purchase would go out as a gift to bob.
  EXPECT_EQ(Used(), 0);
  EXPECT_EQ(Model().m_nPurchaseMode, 0);
  EXPECT_TRUE(Model().m_strReceiver.empty());
  EXPECT_EQ(MallPosts(), (std::vector<SPost>{{AUTO_SHOPPING_MALL_NEW, 9, 0}}));
  EXPECT_TRUE(g_pGlobalData->m_TradeHelper.m_ItemRecs.empty());
}

TEST_F(TradeHelperNewTest, RecommendedOutfitsAreWholeEntriesWithNamesWithinSixteenBytes) {
  // The rows fit a 36-byte entry: 35 bytes hold none, 36 one, and 100 two with 28 left over. 200
  // bytes would hold five, but three are kept.
  struct Case {
    int length, stored;
  } const cases[] = {{100, 2}, {35, 0}, {36, 1}, {200, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string body(c.length, 'x');
    Model().SetCommend(reinterpret_cast<const BYTE*>(body.data()), c.length);
    EXPECT_EQ(Model().CommendCount(), c.stored);
  }
  packwriter::MallCommend outfit;
  // The name fills its 16 bytes, and the last one is the first half of a two-byte character. That
  // half is dropped, leaving the 15 letters.
  outfit.name = std::string(15, 'n') + "\xc4";  // a character cut by the field's end
  outfit.number = 77;
  outfit.looks = "LOOKS678";
  outfit.options[0] = 1, outfit.options[1] = 2, outfit.options[2] = 3;
  const std::string body = packwriter::MallCommendBody({outfit, outfit});
  Feed(Message(869, 0, 0, 0, 0, body));
  CTradeHelperNew::tagCommendEntry entry;
  ASSERT_TRUE(Model().GetCommendEntry(1, entry));
  EXPECT_EQ(std::string(entry.szName), std::string(15, 'n'));
  EXPECT_EQ(entry.dwNumber, 77u);
  // The eight looks bytes are compared by length, since the value fills all eight and leaves no
  // room for an ending zero.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(entry.byLooks), 8), "LOOKS678");
  EXPECT_EQ(entry.byOptions[2], 3);
  // Indexes start at 0, so two outfits end at 1 and index 2 is refused.
  EXPECT_FALSE(Model().GetCommendEntry(2, entry));
}

TEST_F(TradeHelperNewTest, TheWardrobeTakesTheWearableClassesOfTheBag) {
  tagGood* bag = CCtrlGoodIcon::FindPackHead(CTradeHelperNew::kWholeBagPack);
  ASSERT_NE(bag, nullptr);
  // Classes 24, 28, 51 and 37 are taken; 30 and 100 are not. The last goods, class 0, loses its
  // serial below and so counts as an empty slot.
  const int classes[] = {24, 30, 28, 51, 100, 37, 0};
  for (int i = 0; i < 7; i++) {
    MallGood g = Item(500 + i, 1, 1);
    g.stdMode = static_cast<uint16_t>(classes[i]);
    // The goods lie five slots apart, so the search has to run over the gaps and can't stop at the
    // first empty slot.
    bag[i * 5] = NewMallRecord(g);
  }
  bag[6 * 5].SetSerial(0);
  const std::string types = packwriter::MallTypesBody({{1, {{11, "a"}}}});
  Model().PrepareShelf(reinterpret_cast<const BYTE*>(types.data()), static_cast<int>(types.size()), 0);
  std::string keys;
  for (const tagGood& g : Model().m_Wardrobe) keys += std::to_string(g.GetSerial()) + " ";
  // Keys are 500 plus the position in the class table, and the wardrobe keeps the order of the
  // bag.
  EXPECT_EQ(keys, "500 502 503 505 ");
  EXPECT_EQ(CCtrlGoodIcon::FindPackMax(CTradeHelperNew::kWardrobePack), 4);
  // PrepareShelf both builds the wardrobe and picks the type to ask for, here the single type in
  // the list.
  EXPECT_EQ(Model().m_nRequestType, 1);
  Model().Clear();
  EXPECT_TRUE(Model().m_Wardrobe.empty());
}

TEST_F(TradeHelperNewTest, WithTheNewMallOnTheGoodsListAndTheShelfComeToThisModel) {
  // The switch is set before the first message, because the handlers look at it to choose the
  // model that takes the goods list and the shelf.
  CTradeHelper::UseNewMall = true;
  MallGood featured = Item(600, 3, 1);
  const std::string body = packwriter::MallCatalogueBody({{2, {{21, "coats"}}}}, {{featured, 2 | 21 << 8}});
  Feed(Message(653, 0, 0, 0, 1, body));
  EXPECT_EQ(Model().TypeCount(2), 1);
  EXPECT_EQ(g_pGlobalData->m_TradeHelper.TypeCount(2), 0);
  // The same pack number now leads to this model's featured goods, so controls that go by pack
  // number need no switch of their own.
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(CTradeHelper::kFeaturedPack), Model().FeaturedPack());
  // The 0 is the place of the sub-type within type 2, not its number: the request carries 21,
  // packed above the type as 2 | 21 << 8.
  CTradeHelperNew::SubmitType(2, 0, false);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1015, 901, 0, 2 | 21 << 8, 0)});
  Feed(Message(645, 901, 25, 2, 3, packwriter::MallShelfBody(Goods(25))));
  // Type 2 lays out 4 columns by 3 rows, so 25 goods at 12 a page need 3 pages. The other model's
  // page count stays 0, which shows that the shelf didn't reach it as well.
  EXPECT_EQ(Model().m_nPageCount, 3);
  EXPECT_EQ(Model().m_nPageGoods, 12);
  EXPECT_EQ(MallPosts(), (std::vector<SPost>{{AUTO_SHOPPING_MALL_NEW, 1, 0}, {AUTO_SHOPPING_MALL_NEW, 9, 0}}));
  EXPECT_EQ(g_pGlobalData->m_TradeHelper.m_nPageCount, 0);
}

// ---- the goods controls ------------------------------------------------------

class NewMallGoodsTest : public TradeHelperNewTest {
 protected:
  // The shelf must be filled before this call, as the tests read the buttons' visibility straight
  // after it. The control is handed to root, and a test that places several in one slot takes each
  // out with RemoveControl.
  template <class Shelf>
  Shelf* Place(int slot) {
    auto* shelf = new Shelf;
    root.AddControl(shelf, -1);
    shelf->Create(&root, 10, 10);
    shelf->SetIndex(slot);
    return shelf;
  }
  static void Click(CControl* wnd, CControl* control, intptr_t type = 0) {
    // As a fatal assertion it leaves this helper, not the test: the message is not sent and the
    // caller goes on.
    ASSERT_NE(control, nullptr);
    wnd->Msg(CN_CLICK, type, reinterpret_cast<intptr_t>(control));
  }
};

TEST_F(NewMallGoodsTest, PricesByMoneyKindAndNoneForAnUnknownKind) {
  // The number is grouped by thousands and followed by the currency's name. A kind without a name
  // gives an empty text, not a bare number that could be taken for gold.
  struct Case {
    int kind;
    std::string text;
  } const cases[] = {{0, "1,200 金币"}, {4, "1,200 声望"}, {8, "1,200 兑奖券"}, {16, "1,200 积分"},
                     {32, "1,200 消费券"}, {64, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(MallPriceText(NewMallRecord(Item(1, 1200, 1, c.kind))), c.text);
  }
}

TEST_F(NewMallGoodsTest, TheClothShelfOffersWhatThePlayerCanPayForBesideTheBasketsOwnKind) {
  struct Case {
    int kind, have, basketGold, basketSecond, expected;
  } const cases[] = {
      {0, 100, 40, 0, 2},     // (100 - 40) / 30
      {0, 100, 130, 0, 0},    // the basket costs more than the player has
      {0, 100, 0, 90, 3},     // the second currency's total is another kind
      {4, 100, 5000, 0, 3},   // reputation is not totalled: nothing subtracted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.basketGold);
    // 20 in stock is far above any count the player could pay for, so the money alone sets the
    // limit: 100 / 30 rounds down to 3.
    MallGood g = Item(700, 30, 20, c.kind);
    g.stdMode = 251;  // stackable
    SetShelf({g});
    g_pCharacter->SetCurrencyAmount(c.have, c.kind);
    auto* shelf = Place<CCtrlGoodClothShelf>(0);
    ASSERT_TRUE(shelf->m_pBuy->IsShow());
    EXPECT_EQ(shelf->m_pSlot->m_nWidth, CCtrlClothIcon::kWidth);
    EXPECT_EQ(shelf->m_pSlot->m_nHeight, CCtrlClothIcon::kHeight);
    // The totals change after the shelf is placed, so the limit has to be worked out at the click
    // and not when the control is made.
    Model().m_nBasketTotal[0] = c.basketGold;
    Model().m_nBasketTotal[1] = c.basketSecond;
    TakePosts();
    Click(shelf, shelf->m_pBuy);
    std::vector<SPost> posts = MallPosts();
    ASSERT_FALSE(posts.empty());
    // A stackable goods asks for an amount first: the post carries the upper limit, and it is sent
    // even when that limit is 0.
    EXPECT_EQ(posts.back(), (SPost{MW_SPLIT_AMOUNT, c.expected, CGoodPacks::kBasketPack}))
        << "the limit, and the basket as the receiving pack";
    EXPECT_EQ(Used(), 0) << "the split dialog puts the goods in";
    // Taken out before the next case, so that shelves with old goods don't pile up under root.
    root.RemoveControl(reinterpret_cast<CControl**>(&shelf));
  }
}

TEST_F(NewMallGoodsTest, ShelvesPutGoodsInAsAPurchaseOrAGiftAndHideWhenEmpty) {
  SetShelf({Item(800, 5, 3)});
  auto* icon = Place<CCtrlGoodIconShelf>(0);
  auto* func = Place<CCtrlGoodFuncShelf>(1);
  EXPECT_EQ(icon->m_nWidth, CCtrlGoodIconShelf::kWidth);
  EXPECT_EQ(func->m_nHeight, CCtrlGoodFuncShelf::kHeight);
  EXPECT_TRUE(icon->m_pGift->IsShow());
  EXPECT_FALSE(func->m_pBuy->IsShow()) << "slot 1 holds nothing";
  // The hidden button is clicked by message, which gets past its visibility; the shelf itself has
  // to notice that slot 1 is empty.
  Click(func, func->m_pBuy);
  EXPECT_EQ(Used(), 0);
  Click(icon, icon->m_pGift);
  ASSERT_EQ(Used(), 1);
  EXPECT_EQ(Model().m_nPurchaseMode, 1);
  // The mode follows the button pressed last, so Buy turns the earlier gift back into a purchase.
  // The second click adds an entry of its own even though the key is the same.
  Click(icon, icon->m_pBuy);
  EXPECT_EQ(Model().m_nPurchaseMode, 0);
  EXPECT_EQ(Used(), 2);
  // A click on the goods slot tries the goods on and tells the parent.
  TakePosts();
  Click(icon, icon->m_pSlot, 3);
  // TakePosts is used because MallPosts would filter CN_CLICK out. The parent gets the click's
  // type, 3, with the shelf as the sender in place of its inner slot.
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{CN_CLICK, 3, reinterpret_cast<intptr_t>(icon)}}));
}

TEST_F(NewMallGoodsTest, TagBitsGiveTheirBadgesLowestFirst) {
  // Bits 1, 2, 4 and 8 stand for 8006, 8008, 8007 and 4317, so 0x0B = 1 + 2 + 8 skips 8007. The
  // upper four bits give no badge, which is why four places are enough for the pictures.
  struct Case {
    BYTE tag;
    std::vector<int> pictures;
  } const cases[] = {{0x0B, {8006, 8008, 4317}}, {0x04, {8007}}, {0xF0, {}}, {0x0F, {8006, 8008, 8007, 4317}}};
  for (const Case& c : cases) {
    int pictures[4] = {};
    const int n = MallTagBadges(c.tag, pictures);
    EXPECT_EQ(std::vector<int>(pictures, pictures + n), c.pictures) << int(c.tag);
  }
  MallGood g = Item(1, 1, 1);
  g.stdMode = 29;
  EXPECT_EQ(MallClassBadge(NewMallRecord(g)), 8005);
}

TEST_F(NewMallGoodsTest, AFeaturedGoodsRequestsItsSubTypeEvenWhenEmpty) {
  const std::string types = packwriter::MallTypesBody({{3, {{0x07, "a"}, {0x09, "b"}}}});
  Model().PrepareShelf(reinterpret_cast<const BYTE*>(types.data()), static_cast<int>(types.size()), 0);
  // Slot 2 has a featured value but no goods. The value packs type 3 in the low byte and sub-type
  // 9 above it: 3 + 9 * 256 = 2307.
  Model().m_nFeaturedValue[2] = 3 | 0x09 << 8;
  auto* hot = new CCtrlHotItemNew;
  root.AddControl(hot, -1);
  hot->Create(&root, 0, 0);
  hot->SetSlot(2);
  TakeSent();
  clock.now = 4321;
  hot->OnLeftButtonUp(1, 1);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1015, 901, 0, 3 | 0x09 << 8, 0)});
  // The sub-type number is turned into its place in the prepared list: 9 comes second, so the
  // index is 1. That is why PrepareShelf has to run before the click.
  EXPECT_EQ(Model().m_nRequestIndex, 1);
  EXPECT_EQ(Model().m_nFocusKey, 0) << "no goods: no focus";
  // The request stamps the current clock, the same way as one made from the tabs.
  EXPECT_EQ(Model().m_dwRequestTick, 4321u);
}

}  // namespace trade_helper_new_test
