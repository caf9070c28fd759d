// The item mall's model: the catalogue and the featured goods, shelf
// requests, the shelf reconciled with the basket, goods moving between shelf
// and basket with the totals by money kind, and the purchase request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "net/handlers/WorldMsgFixture.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/ShopData.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/MallWriter.h"

namespace trade_helper_test {

using namespace world_msg_test;
using packwriter::MallGood;

// The pointer aims into the string's own buffer, so it is good only while that string lives and
// stays unchanged.
const BYTE* MallBytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }
int MallLength(const std::string& s) { return static_cast<int>(s.size()); }

// Builds a good the way the mall's data does: the writer lays out the record's bytes and SetData
// reads them back. The byte string is a temporary that dies at the end of that statement, so its
// pointer must not be used after the SetData call.
tagGood MallRecord(const MallGood& g) {
  tagGood good;
  good.SetData(MallBytes(packwriter::MallGoodBytes(g)));
  return good;
}

// The shelf is the exchange state's serviceList. The basket is the pack kBasketPack, whose reserve
// serves as its count of used entries. Both, like the helper, are global and outlive a test, so
// SetUp puts them back before the test body runs.
class TradeHelperTest : public WorldMsgTest {
 protected:
  void SetUp() override {
    WorldMsgTest::SetUp();
    *GetExchangeState() = SExchangeState();
    // This id comes back as the second field of the 1014 and 1015 requests expected below.
    GetExchangeState()->talkTargetId = 901;
    g_pCharacter->ClearPacks();
    // With a reserve of 0 the basket reads as empty: Used() returns 0 and BasketText() visits no
    // entry.
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    Helper().Clear();
    // The result is dropped on purpose. The call moves the mark past requests sent during set-up,
    // so a test's first look sees just its own.
    NewlySent();
  }
  void TearDown() override {
    CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 0);
    WorldMsgTest::TearDown();
  }
  // The requests sent since the last look.
  std::vector<std::string> NewlySent() {
    std::vector<std::string> all = Sent();
    // The minimum keeps the start inside the list. Should Sent() be shorter than the mark, the
    // range is empty instead of starting past the end.
    std::vector<std::string> fresh(all.begin() + static_cast<long>(std::min(seen, all.size())), all.end());
    // The mark moves to the full length. With 3 requests sent and a mark of 1, the call returns
    // the last two and the next call starts at 3.
    seen = all.size();
    return fresh;
  }
  size_t seen = 0;
  static CTradeHelper& Helper() { return g_pGlobalData->m_TradeHelper; }
  void SetShelf(const std::vector<MallGood>& goods) {
    std::vector<tagGood>& shelf = GetExchangeState()->serviceList;
    shelf.clear();
    for (const MallGood& g : goods) shelf.push_back(MallRecord(g));
  }
  // No bounds check, and the reference dies with the next SetShelf, which clears and refills the
  // vector.
  tagGood& ShelfAt(int i) { return GetExchangeState()->serviceList[i]; }
  tagGood* Basket() { return CCtrlGoodIcon::FindPackHead(CGoodPacks::kBasketPack); }
  int Used() const { return CCtrlGoodIcon::GetReserve(CGoodPacks::kBasketPack); }
  // "key:amount" of the used basket entries.
  std::string BasketText() {
    // Entries past the reserve are left out even if their slots still hold a good. A gap inside
    // the used range would show as "0:0".
    std::string out;
    for (int i = 0; i < Used(); i++) {
      out += (out.empty() ? "" : " ") + std::to_string(Basket()[i].GetSerial()) + ":" +
             std::to_string(Basket()[i].GetAmount());
    }
    return out;
  }
  std::string ShelfText() {
    std::string out;
    for (const tagGood& g : GetExchangeState()->serviceList) {
      out += (out.empty() ? "" : " ") + std::to_string(g.GetSerial()) + ":" + std::to_string(g.GetAmount());
    }
    return out;
  }
  std::string Alert() {
    tagMsgBoxInfo box;
    // Taking the box also removes it, so an alert is reported once and a later step that raises
    // none reads "(none)".
    return test::TakeMsgBox(box) ? box.strText : std::string("(none)");
  }
  std::string MallCodes() const {
    std::string out;
    for (const std::string& c : root.codes) {
      // Searching backwards from position 0 can match at the start alone, which makes this a
      // prefix test. Unlike NewlySent, nothing is forgotten here: a later call in the same test
      // repeats the earlier codes.
      if (c.rfind("876/", 0) == 0 || c.rfind("917/", 0) == 0) out += (out.empty() ? "" : " ") + c;
    }
    return out;
  }
};

TEST_F(TradeHelperTest, CatalogueListsTypesByTypeModTenAndSortsTheFirstFiveFeaturedGoods) {
  const std::string types = packwriter::MallTypesBody({{1, {{11, "hats"}, {12, std::string(20, 'x')}}}, {13, {{31, "pets"}}}});
  std::string featured;
  // Keys by the third byte of the value: 3, 1, 3, 0, 1, then a sixth (key 0).
  const int32_t values[] = {3 << 16, 1 << 16 | 0xFF, 3 << 16 | 1, 0, 1 << 16, 0};
  for (int i = 0; i < 6; i++) {
    packwriter::MallGood g;
    g.key = 100 + i;
    featured += packwriter::MallGoodBytes(g) + U32(static_cast<uint32_t>(values[i]));
  }
  CTradeHelper& helper = Helper();
  helper.PrepareShelf(MallBytes(types + featured), MallLength(types), MallLength(featured));
  ASSERT_EQ(helper.TypeCount(1), 2);
  EXPECT_EQ(helper.GetTypeEntry(1, 1)->wKey, 12);
  EXPECT_EQ(std::string(helper.GetTypeEntry(1, 1)->szName), std::string(13, 'x')) << "the 16th byte ends the name";
  EXPECT_EQ(helper.GetTypeEntry(3, 0)->wKey, 31) << "type 13 is list 3";
  EXPECT_EQ(helper.GetTypeEntry(1, 2), nullptr);
  EXPECT_EQ(helper.GetTypeEntry(1, -1), nullptr);
  std::string order;
  // Keys 0, 1, 1, 3, 3 give 103, 101, 104, 100, 102. Good 101 has the value 0x100FF and 104 has
  // 0x10000, so sorting by the whole value would swap them; with the third byte alone they tie and
  // keep their incoming order.
  for (int i = 0; i < CTradeHelper::kFeatured; i++) order += std::to_string(helper.GetFeatured(i).GetSerial()) + " ";
  EXPECT_EQ(order, "103 101 104 100 102 ") << "stable by the third byte; the sixth is ignored";
  EXPECT_EQ(helper.FeaturedPack(), CCtrlGoodIcon::FindPackHead(CTradeHelper::kFeaturedPack));
  EXPECT_EQ(helper.m_nRequestType, 1);

  // Counts past the part's end: only whole entries and whole goods count.
  const std::string cut = types.substr(0, types.size() - 5);
  // The cut leaves the last type's single entry 11 of its 16 bytes, so list 3 is empty while list
  // 1 is untouched. The featured part is one byte short of a good plus its 4-byte value, so no
  // good is taken, and the earlier featured goods are gone too.
  helper.PrepareShelf(MallBytes(cut + featured), MallLength(cut), GOOD_IMAGE_SIZE + 3);
  EXPECT_EQ(helper.TypeCount(1), 2);
  EXPECT_EQ(helper.TypeCount(3), 0);
  EXPECT_EQ(helper.GetFeatured(0).GetSerial(), 0u);
  // Type 2 claims 255 entries, but the 16 bytes that follow hold exactly one.
  const std::string lying = std::string("\x02\xff", 2) + types.substr(2, 16);
  helper.PrepareShelf(MallBytes(lying), MallLength(lying), 0);
  EXPECT_EQ(helper.TypeCount(2), 1);
  // Null data with lengths above 0 must empty the lists without reading.
  helper.PrepareShelf(nullptr, 40, 400);
  EXPECT_EQ(helper.TypeCount(1), 0);
}

TEST_F(TradeHelperTest, SubmitTypeClampsTypeAndIndexAndSendsTheSubTypeKey) {
  // The low byte of a sub-type key travels in the request: 0x0312 gives 0x12, shifted above the
  // type as 1 | 0x12 << 8. Types are clamped to 1 through 9 and a negative index to 0.
  const std::string types = packwriter::MallTypesBody({{1, {{0x0211, "a"}, {0x0312, "b"}}}, {9, {{0x0441, "z"}}}});
  Helper().PrepareShelf(MallBytes(types), MallLength(types), 0);
  struct Case {
    int type, index;
    bool toggle;
    int requestType, requestIndex;
    std::string frame;
  } const cases[] = {
      {0, 1, false, 1, 1, Message(1015, 901, 0, 1 | 0x12 << 8, 1)},
      {-4, -3, false, 1, 0, Message(1015, 901, 0, 1 | 0x11 << 8, 1)},
      {12, 0, true, 9, 0, Message(1015, 901, 0, 9 | 0x41 << 8, 0)},
      {1, 7, false, 1, 2, Message(1015, 901, 0, 1, 1)},  // past the end: the count, key 0
  };
  Helper().SetBuyMenuType(0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A submit empties the shelf and resets the focus, so both are filled again for each row;
    // otherwise later rows would pass on leftovers.
    SetShelf({{50, 10, "gem", 1, 3}});
    Helper().m_nFocusKey = 9;
    CTradeHelper::SubmitType(c.type, c.index, c.toggle);
    EXPECT_EQ(Helper().m_nRequestType, c.requestType);
    EXPECT_EQ(Helper().m_nRequestIndex, c.requestIndex);
    EXPECT_EQ(Helper().m_nFocusKey, 0);
    EXPECT_EQ(Helper().m_nFocusPage, -1);
    EXPECT_EQ(ShelfAt(0).GetSerial(), 0u) << "the shelf waits for the answer";
    EXPECT_EQ(NewlySent(), std::vector<std::string>{c.frame});
  }
  // A hot pick finds its sub-type by key, and nothing goes for an unknown key.
  CTradeHelper::SubmitHot(9, 0x0441, 77);
  // Unlike SubmitType, which zeroes the focus key, a hot pick keeps it for the shelf that answers,
  // where InitShelf turns it into a page.
  EXPECT_EQ(Helper().m_nFocusKey, 77);
  EXPECT_EQ(NewlySent(), std::vector<std::string>{Message(1015, 901, 0, 9 | 0x41 << 8, 0)});
  CTradeHelper::SubmitHot(1, 0x0999, 5);
  EXPECT_TRUE(NewlySent().empty());
}

TEST_F(TradeHelperTest, ANewShelfShowsWhatTheBasketLeftAndTheBasketKeepsWhatTheShelfHas) {
  // Basket: 2 of A, 4 of B (the shelf has 3: it keeps 3), 1 of C (sold out).
  SetShelf({{10, 5, "A", 1, 2}, {20, 5, "B", 1, 4}, {30, 5, "C", 1, 1}});
  CTradeHelper::ShelfToPushcart(10, 2);
  CTradeHelper::ShelfToPushcart(20, 4);
  CTradeHelper::ShelfToPushcart(30, 1);
  ASSERT_EQ(BasketText(), "10:2 20:4 30:1");
  Helper().m_nFocusKey = 30;
  // The requested type and index become the shown ones when the shelf arrives.
  Helper().m_nRequestType = 2;
  Helper().m_nRequestIndex = 1;
  std::vector<MallGood> fresh;
  for (int i = 0; i < 24; i++) fresh.push_back({static_cast<uint32_t>(1000 + i), 1, "x", 1, 1});
  fresh[0] = {10, 5, "A", 1, 5};
  fresh[1] = {20, 5, "B", 1, 3};
  fresh[21] = {30, 5, "C", 1, 0, 0, 1};  // no longer an item: sold out
  SetShelf(fresh);
  Helper().InitShelf();
  EXPECT_EQ(Helper().m_nPageCount, 3);
  // Key 30 sits in slot 21, on the last of the three pages, which count from 0. The page is found
  // although that good is sold out and its slot ends up empty.
  EXPECT_EQ(Helper().m_nFocusPage, 2);
  EXPECT_EQ(Helper().m_nFocusKey, 0);
  EXPECT_EQ(Helper().m_nShownType, 2);
  EXPECT_EQ(Helper().m_nShownIndex, 1);
  // A has 5 on the shelf and 2 in the basket, which leaves 3 to show. B has 3 against 4 in the
  // basket, so the basket drops to 3 and the shelf slot empties. C leaves both.
  EXPECT_EQ(BasketText(), "10:2 20:3");
  EXPECT_EQ(ShelfAt(0).GetAmount(), 3);
  EXPECT_EQ(ShelfAt(1).GetSerial(), 0u) << "the basket took it all";
  EXPECT_EQ(ShelfAt(21).GetSerial(), 0u);
}

TEST_F(TradeHelperTest, ShelfToPushcartRefusesAFullBasketSoldOutGoodsAndTooManyPieces) {
  SetShelf({{10, 5, "A", 1, 3}, {20, 5, "B", 1, 0}, {30, 5, "C", 1, 4, 0, 1}});
  struct Case {
    const char* what;
    int key, amount;
    std::string alert, basket, shelf;
  } const cases[] = {
      {"too many", 10, 4, "(none)", "", "10:3 20:0 30:0"},
      {"amount 0 buys 1", 10, 0, "(none)", "10:1", "10:2 20:0 30:0"},
      {"sold out", 20, 0, "商品已售馨,请退出商城界面后在重新打开商城确认商品是否重新上架", "10:1", "10:2 20:0 30:0"},
      {"not an item", 30, 0, "商品已售馨,请退出商城界面后在重新打开商城确认商品是否重新上架", "10:1", "10:2 20:0 30:0"},
      {"no such key", 99, 1, "(none)", "10:1", "10:2 20:0 30:0"},
      {"the rest", 10, 2, "(none)", "10:1 10:2", "10:0 20:0 30:0"},
  };
  // The rows share one shelf and basket, so their order matters and a row's expected text includes
  // the moves before it. Too many pieces are refused whole and without an alert. A second purchase
  // of key 10 makes a new entry instead of raising the first, and the used-up shelf record keeps
  // its key with amount 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CTradeHelper::ShelfToPushcart(c.key, c.amount);
    EXPECT_EQ(Alert(), c.alert);
    EXPECT_EQ(BasketText(), c.basket);
    EXPECT_EQ(ShelfText(), c.shelf);
  }
  // An entry from the shelf remembers pack 18 and its slot there; the one made from a loose record
  // below has pack 0.
  EXPECT_EQ(Basket()[0].m_nFromPack, 18);
  EXPECT_EQ(Basket()[1].m_nFromPos, 0);
  // One pair of codes for each of the two moves that succeeded; the refused rows add none.
  EXPECT_EQ(MallCodes(), "917/1/0 876/3/0 917/1/0 876/3/0");

  // Twelve entries fill the basket.
  SetShelf({{40, 5, "D", 1, 40}});
  while (Used() < CTradeHelper::kBasketLimit) CTradeHelper::ShelfToPushcart(40, 1);
  CTradeHelper::ShelfToPushcart(40, 1);
  EXPECT_EQ(Alert(), "购物篮已满");
  EXPECT_EQ(Used(), CTradeHelper::kBasketLimit);
  // Two entries were left from the table, so ten single pieces filled the basket to twelve. The
  // refused eleventh took nothing from the shelf.
  EXPECT_EQ(ShelfAt(0).GetAmount(), 40 - 10);

  // The record form empties its record when the amount runs out.
  CTradeHelper::ClearPushcart(false);
  // The basket was full, so without emptying it first the next move would be refused.
  CTradeHelper::UpdatePushcart();
  tagGood offer = MallRecord({60, 2, "meal", 1, 1});
  CTradeHelper::ShelfToPushcart(offer, 1);
  EXPECT_EQ(offer.GetSerial(), 0u);
  EXPECT_EQ(BasketText(), "60:1");
  EXPECT_EQ(Basket()[0].m_nFromPack, 0);
}

TEST_F(TradeHelperTest, UpdatePushcartClosesGapsAndTotalsByMoneyKind) {
  tagGood* basket = Basket();
  const MallGood goods[] = {
      {10, 100, "A", 1, 3, 0}, {0, 0, "", 0, 0, 0}, {30, 7, "C", 1, 0, 1},   // gold: 300 + 7
      {40, 50, "D", 1, 2, 2},  {50, 9, "E", 1, 1, 32}, {60, 8, "F", 1, 5, 4},  // second: 100; 32 and 4: none
  };
  for (int i = 0; i < 6; i++) basket[i] = MallRecord(goods[i]);
  // The slots were written directly, so the count has to be set by hand. It must include the gap
  // at slot 1, or the last good would fall outside the used range.
  CCtrlGoodIcon::SetReserve(CGoodPacks::kBasketPack, 6);
  CTradeHelper::UpdatePushcart();
  EXPECT_EQ(BasketText(), "10:3 30:0 40:2 50:1 60:5");
  EXPECT_EQ(basket[5].GetSerial(), 0u);
  // Good C has amount 0 but is charged as one piece: 100 * 3 + 7 * 1 = 307. Kinds 0 and 1 share
  // this total.
  EXPECT_EQ(Helper().GetBasketTotal(0), 307);
  EXPECT_EQ(Helper().GetBasketTotal(1), 307);
  EXPECT_EQ(Helper().GetBasketTotal(2), 100);
  EXPECT_EQ(Helper().GetBasketTotal(32), 0);
  EXPECT_EQ(Helper().GetBasketTotal(4), 0);
  EXPECT_EQ(Helper().m_Touched.GetSerial(), 10u);
  // The purchase window's mode: the restaurant's, a gift's, else buying.
  Helper().m_nPurchaseMode = 1;
  CTradeHelper::UpdatePushcart();
  // The gift mode is still set here, yet the third code is 917/2/0, so the restaurant flag takes
  // precedence over it.
  Helper().m_bRestaurantPurchase = 1;
  CTradeHelper::UpdatePushcart();
  EXPECT_EQ(MallCodes(), "917/1/0 917/3/0 917/2/0");

  // Taking entry 0 back adds to its shelf record; an unknown one takes a free slot.
  SetShelf({{10, 100, "A", 1, 1}, {0, 0, "", 0, 0}});
  CTradeHelper::PushcartToShelf(0);
  // The gap closes at once after the first return, so index 1 now means key 40, not 30. Key 10
  // went back as 1 + 3 = 4. Index 7 on the next line is past the used entries and changes nothing.
  CTradeHelper::PushcartToShelf(1);
  CTradeHelper::PushcartToShelf(7);
  EXPECT_EQ(ShelfText(), "10:4 40:2");
  EXPECT_EQ(BasketText(), "30:0 50:1 60:5");
}

TEST_F(TradeHelperTest, APurchaseSendsOneRecordAGoodAndAGiftCarriesItsTexts) {
  std::vector<MallGood> shelf;
  for (int i = 0; i < 12; i++) shelf.push_back({static_cast<uint32_t>(10 + i), 5, "g", static_cast<uint16_t>(i), 9});
  SetShelf(shelf);
  // The amounts run 0, 1, 2 and repeat. As 0 buys one piece, the pieces bought run 1, 1, 2.
  for (int i = 0; i < 12; i++) CTradeHelper::ShelfToPushcart(10 + i, i % 3);
  CTradeHelper::ConfirmPushcart();
  std::vector<std::string> sent = NewlySent();
  ASSERT_EQ(sent.size(), 1u);
  // A record takes 4 + 2 + 2 + 4 = 12 bytes, so twelve of them add 144 to the 12 bytes ahead of
  // them.
  EXPECT_EQ(sent[0].size(), 12u + 144u);
  std::string records;
  for (int i = 0; i < 12; i++) records += U32(10 + i) + U16(i % 3 == 2 ? 2 : 1) + U16(i) + U32(1);
  EXPECT_EQ(sent[0], Message(1014, 901, 12, 0, 1, records));
  EXPECT_EQ(Used(), 0);
  EXPECT_TRUE(Helper().m_ItemRecs.empty());

  // A gift with an empty message: the receiver's name and no 0 byte.
  SetShelf({{70, 5, "g", 3, 1}});
  CTradeHelper::ShelfToPushcart(70, 1);
  // Mode 1 makes the purchase a gift, which adds 1 << 8 to the last number of the request and puts
  // the receiver's name straight after the records.
  Helper().m_nPurchaseMode = 1;
  CTradeHelper::SetGiftTexts("ann", nullptr);
  CTradeHelper::ConfirmPushcart();
  EXPECT_EQ(NewlySent(), std::vector<std::string>{Message(1014, 901, 1, 0, 1 | 1 << 8, U32(70) + U16(1) + U16(3) + U32(1) + "ann")});
  // Sending ends the gift mode, so the next purchase is an ordinary one.
  EXPECT_EQ(Helper().m_nPurchaseMode, 0);

  // The texts are cut to 16 and 128 bytes, never inside a character.
  CTradeHelper::SetGiftTexts((std::string(15, 'r') + "名字").c_str(), std::string(300, 'm').c_str());
  // The first of the two wide characters would start at byte 16 and run past the limit, so it is
  // dropped whole and 15 bytes remain.
  EXPECT_EQ(Helper().m_strReceiver, std::string(15, 'r'));
  EXPECT_EQ(Helper().m_strGiftMessage.size(), 128u);

  // SetItemRec sends whatever its index names.
  CTradeHelper::SetItemRec(3, 1, true, 0x12345);
  // The third field, the record count in the purchases above, is 0 here and no record follows.
  EXPECT_EQ(NewlySent(), std::vector<std::string>{Message(1014, 901, 0, 0, 1)});
}

TEST_F(TradeHelperTest, OpenMallAsksForTheMallAndRankingsKeepFifteenNames) {
  // Set beforehand so that the check for an empty text proves OpenMall cleared it.
  GetExchangeState()->menuText = "npc";
  CTradeHelper::OpenMall();
  EXPECT_EQ(NewlySent(), std::vector<std::string>{Message(1011, 0, 0, 0, 8000, "@dianquan")});
  EXPECT_TRUE(GetExchangeState()->menuText.empty());
  EXPECT_EQ(MallCodes(), "876/0/0") << "the NPC windows close; the 653 answer opens the mall";

  std::vector<packwriter::MallRank> ranks;
  for (int i = 0; i < 17; i++) ranks.push_back({"n" + std::to_string(i), static_cast<uint16_t>(300 + i)});
  ranks[1].name = std::string(20, 'w');  // a full field: the name ends at 16 bytes
  // Twelve bytes stand ahead of the rankings in the block, and the reader has to skip them.
  const std::string block = std::string(12, '\0') + packwriter::MallRankingBody(ranks);
  Helper().SetBuyMenuData(MallBytes(block), MallLength(block));
  // One byte more than the longest name, because a name that fills its field still needs an ending
  // 0.
  char name[CTradeHelper::kRankName + 1];
  int level = 0;
  // List 2, row 4 is entry 2 * 5 + 4 = 14, the last one kept; n15 and n16 are dropped.
  EXPECT_TRUE(Helper().GetRankEntry(2, 4, name, level));
  EXPECT_STREQ(name, "n14");
  EXPECT_EQ(level, 314);
  EXPECT_TRUE(Helper().GetRankEntry(0, 1, name, level));
  EXPECT_EQ(std::string(name), std::string(16, 'w'));
  EXPECT_FALSE(Helper().GetRankEntry(3, 0, name, level)) << "three lists of five";
  // Clear leaves the rankings alone, so the Clear in SetUp does not remove those of an earlier
  // test either.
  Helper().Clear();
  EXPECT_TRUE(Helper().GetRankEntry(2, 4, name, level)) << "a goods list after the rankings keeps them";
}

}  // namespace trade_helper_test
