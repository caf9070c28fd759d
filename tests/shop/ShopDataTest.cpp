// The shop data held as the server sent it: the record wrappers and their
// edges, the operation results, the bill dates, and the market list.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Clock.h"
#include "model/shop/ShopData.h"
#include "tools/packwriter/ShopWriter.h"

namespace shop_data_test {

using namespace packwriter;

// Builds server bodies with the ShopWriter helpers, hands them to CShopMgr or CMarketMgr and reads
// them back through the accessors. The kind given to InitMerData picks the holder: 0 the terms, 1
// the short head, 2 the full record, 3 the bill, 4 the list, 5 the terms behind point bill dates.
// ParseOperation patches the record held from kind 2, so one is loaded first. Bytes only points
// into its string, so a temporary body lasts just for the call it is passed to.
const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }
int Length(const std::string& s) { return static_cast<int>(s.size()); }

// Each test gets its own manager, but the cases looped inside one test share it and see what the
// case before left.
class ShopDataTest : public ::testing::Test {
 protected:
  CShopMgr shops;
};

TEST_F(ShopDataTest, RecordsAreHeldByteForByteAndCopyTheRate) {
  EXPECT_STREQ(shops.CategoryName(0), "原料类");
  EXPECT_STREQ(shops.CategoryName(1), "成品类");
  EXPECT_EQ(shops.CategoryName(2), nullptr);

  // Six fields of four bytes each make the 24.
  ASSERT_TRUE(shops.InitMerData(0, Bytes(ShopTermsBytes({1, 2, 3, 4, 1.5f, 99})), 24));
  EXPECT_EQ(shops.merData.GetAmountA(), 1u);
  EXPECT_EQ(shops.merData.GetAmountD(), 4u);
  EXPECT_EQ(shops.merData.GetServerTime(), 99u);
  // The manager keeps one rate, overwritten by the latest record: 1.5 here, 2.25 after the full
  // record, 0 after the cut one.
  EXPECT_FLOAT_EQ(shops.GetRate(), 1.5f);

  ShopRecord r;
  r.shopId = 77;
  r.owner = std::string(16, 'o');  // a full field carries no zero: the wrapper ends it
  r.name = "Wares";
  r.notice = "hello";
  r.status = 1;
  r.countA = 2;
  r.assets = 100;
  r.debt = 60;
  r.funds = 5;
  r.salePrice = 900;
  r.rate = 2.25f;
  r.percentage = 0.5f;
  ASSERT_TRUE(shops.InitMerData(2, Bytes(ShopRecordBytes(r)), 214));
  const auto& data = shops.shopData;
  EXPECT_EQ(data.GetShopId(), 77u);
  // Sixteen letters went in and fifteen come out: the last byte of the field gives way to the
  // ending zero.
  EXPECT_EQ(std::string(data.GetOwnerName()), std::string(15, 'o'));
  EXPECT_STREQ(data.GetShopName(), "Wares");
  EXPECT_STREQ(data.GetNotice(), "hello");
  EXPECT_EQ(data.GetStatus(), 1);
  EXPECT_EQ(data.GetCountA(), 2);
  EXPECT_EQ(data.GetDebt(), 60u);
  EXPECT_EQ(data.GetSalePrice(), 900u);
  EXPECT_FLOAT_EQ(data.GetPercentage(), 0.5f);
  EXPECT_FLOAT_EQ(shops.GetRate(), 2.25f);
  EXPECT_EQ(data.GetExtra(6), 0u);

  // A record cut short reads its missing bytes as zero; no data is refused.
  ASSERT_TRUE(shops.InitMerData(1, Bytes(ShopHeadBytes({5, "Ann", "Stall", "2008", 1, 3.0f})), 30));
  EXPECT_EQ(shops.simpleData.GetShopId(), 5u);
  EXPECT_STREQ(shops.simpleData.GetShopName(), "Stall");
  // The head was built with category 1 and rate 3, but both lie past byte 30, so they read as zero
  // and the zero rate reaches the manager too.
  EXPECT_EQ(shops.simpleData.GetCategory(), 0);
  EXPECT_FLOAT_EQ(shops.GetRate(), 0);
  EXPECT_FALSE(shops.InitMerData(1, nullptr, 0));
  // A kind without a holder is refused even though it brings data.
  EXPECT_FALSE(shops.InitMerData(7, Bytes("x"), 1));

  // Clear keeps the point-shop list.
  shops.InitPointShopList(2, 1, 0, 1, Bytes(ShopListEntryBytes({3})), 162);
  shops.InitShopList(2, 1, 0, 1, Bytes(ShopListEntryBytes({4})), 162);
  shops.Clear();
  EXPECT_EQ(shops.shopData.GetShopId(), 0u);
  EXPECT_EQ(shops.shopList.GetCount(), 0);
  EXPECT_EQ(shops.pointShopList.GetCount(), 1);
}

TEST_F(ShopDataTest, ListsAndBillsCountWholeAndPartialRecords) {
  // A list counts its 162-byte entries, a started one included: 172 bytes give 2. A bill spends
  // ten bytes on its date and then counts records of 26: 62 bytes give 2. Both stop at ten.
  struct Case {
    const char* what;
    int kind;  // 3 bill, 4 list
    int length;
    bool accepted;
    int count;
  } cases[] = {
      {"three entries", 4, 3 * 162, true, 3},
      {"twelve entries keep ten", 4, 12 * 162, true, 10},
      {"a partial last entry counts", 4, 162 + 10, true, 2},
      {"an empty list is refused", 4, 0, false, 0},
      {"a bill of its date alone", 3, 10, true, 0},
      {"a bill of two records", 3, 10 + 2 * 26, true, 2},
      {"a bill under ten bytes is refused", 3, 9, false, 0},
      {"a bill of twelve records keeps ten", 3, 10 + 12 * 26, true, 10},
  };
  std::string list, bill = SaleLogBytes("2008-03-05", {});
  for (int i = 0; i < 12; i++) {
    list += ShopListEntryBytes({static_cast<uint32_t>(i + 1), "own", "shop" + std::to_string(i), "d", "n", 2, 500});
    // Each SaleLogBytes call writes its own ten-byte date, so substr(10) strips it and leaves bare
    // records to append behind the one date in front.
    bill += SaleLogBytes("", {{"item" + std::to_string(i), static_cast<uint16_t>(i), 1000u + i}}).substr(10);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Something held before: a refused body leaves the wrapper cleared.
    shops.InitMerData(c.kind, Bytes(c.kind == 4 ? list : bill), 4 * 162);
    const std::string& body = c.kind == 4 ? list : bill;
    EXPECT_EQ(shops.InitMerData(c.kind, Bytes(body), c.length), c.accepted);
    // For a refused body the expected count is 0, not the count held from the load before.
    EXPECT_EQ(c.kind == 4 ? shops.shopList.GetCount() : shops.saleLog.GetCount(), c.count);
  }
  // The four numbers are the page count, the current page, the list kind and the list mode, as the
  // getters below confirm.
  shops.InitShopList(3, 2, 1, 2, Bytes(list), 162 + 10);
  const auto& rows = shops.shopList;
  EXPECT_EQ(rows.GetShopId(0), 1u);
  EXPECT_STREQ(rows.GetShopName(0), "shop0");
  EXPECT_EQ(rows.GetPrice(0), 500u);
  EXPECT_EQ(rows.GetShopId(1), 2u);  // the partial entry's missing bytes are zero
  // The entry was built with status 2; zero shows that the bytes past the cut were not taken from
  // the source.
  EXPECT_EQ(rows.GetStatus(1), 0);
  // Index 10 is the first past the ten slots: texts answer null and numbers answer 0.
  EXPECT_EQ(rows.GetShopName(10), nullptr);
  EXPECT_EQ(rows.GetPrice(10), 0u);
  EXPECT_EQ(rows.GetPageCount(), 3);
  EXPECT_EQ(rows.GetCurPage(), 2);
  EXPECT_EQ(rows.GetListKind(), 1);
  EXPECT_EQ(rows.GetListMode(), 2);

  shops.InitMerData(3, Bytes(bill), 10 + 26);
  EXPECT_STREQ(shops.saleLog.GetDate(), "2008-03-05");
  EXPECT_STREQ(shops.saleLog.GetRecord(0), "item0");
  EXPECT_EQ(shops.saleLog.GetRecordAmount(0), 1000u);
  EXPECT_EQ(shops.saleLog.GetRecord(10), nullptr);
}

TEST_F(ShopDataTest, OperationResultsPatchTheManagedShop) {
  ShopRecord r;
  r.name = "Old";
  r.status = 1;
  r.funds = 5;
  r.debt = 6;
  shops.InitMerData(2, Bytes(ShopRecordBytes(r)), 214);
  const auto& data = shops.shopData;
  // Passes the true length of the body, zeros inside it included, so the length checks of each
  // kind are really met.
  const auto apply = [&](int kind, const std::string& body) { shops.ParseOperation(kind, Bytes(body), Length(body)); };
  // Kind 7 sets status 2 and kind 8 sets 0, both without a body; kind 5 leaves the status alone.
  apply(7, "");
  EXPECT_EQ(data.GetStatus(), 2);
  apply(5, "xx");
  EXPECT_EQ(data.GetStatus(), 2);
  apply(8, "");
  EXPECT_EQ(data.GetStatus(), 0);
  apply(4, std::string("\x01", 1));  // too short for the status word
  EXPECT_EQ(data.GetStatus(), 0);
  // The explicit length keeps the zero byte, which a plain literal would lose; the two bytes form
  // the word 1, low byte first.
  apply(4, std::string("\x01\x00", 2));
  EXPECT_EQ(data.GetStatus(), 1);
  apply(2, std::string("\x07\0\0\0\x08\0\0", 7));  // short: funds and debt stay
  EXPECT_EQ(data.GetFunds(), 5u);
  // Two 32-bit words, low byte first: funds 7, then debt 8. The body before was one byte short of
  // them.
  apply(3, std::string("\x07\0\0\0\x08\0\0\0", 8));
  EXPECT_EQ(data.GetFunds(), 7u);
  EXPECT_EQ(data.GetDebt(), 8u);
  apply(6, "New name");
  EXPECT_STREQ(data.GetShopName(), "New name");
  // A name past 17 bytes is cut, never inside a character.
  apply(6, "abcdefghijklmnop" "中");
  // Sixteen letters leave room for one byte, less than the last character needs, so the whole
  // character goes.
  EXPECT_STREQ(data.GetShopName(), "abcdefghijklmnop");
  apply(1, std::string(150, 'n'));
  // 150 letters are cut to 99.
  EXPECT_EQ(std::string(data.GetNotice()), std::string(99, 'n'));
  apply(1, std::string("short\0tail", 10));
  EXPECT_STREQ(data.GetNotice(), "short");
}

TEST_F(ShopDataTest, BillDatesCountBackOverMonthsAndYears) {
  // The dates depend on the time zone, so a manual clock keeps the zone of the machine out of the
  // results.
  platform::ScopedManualClock clock;
  struct Case {
    uint32_t serverTime;  // seconds since 1970, UTC
    int daysBack;
    const char* date;
  } cases[] = {
      {1204329600, 0, "2008-03-01"},  // 1 March 2008
      {1204329600, 1, "2008-02-29"},
      {1172707200, 1, "2007-02-28"},  // 1 March 2007
      {1199145600, 1, "2007-12-31"},  // 1 January 2008
      {1209600000, 1, "2008-04-30"},  // 1 May 2008
      {1204675200, 4, "2008-03-01"},  // 5 March 2008
  };
  // Kind 0 feeds QueryBillDate and kind 5 feeds QueryPointBillDate, so each case loads its time
  // twice and both must give the same date. The times are midnights, where one day back from 1
  // March is 29 February in 2008 but 28 February in 2007.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    shops.InitMerData(0, Bytes(ShopTermsBytes({0, 0, 0, 0, 0, c.serverTime})), 24);
    EXPECT_STREQ(shops.saleLog.QueryBillDate(c.daysBack), c.date);
    shops.InitMerData(5, Bytes(ShopTermsBytes({0, 0, 0, 0, 0, c.serverTime})), 24);
    EXPECT_STREQ(shops.saleLog.QueryPointBillDate(c.daysBack), c.date);
  }
  clock.zoneMinutes = 8 * 60;  // 1 March 2008 20:00 UTC is the 2nd locally
  // 20:00 plus eight hours is 04:00 on the next day.
  shops.InitMerData(0, Bytes(ShopTermsBytes({0, 0, 0, 0, 0, 1204329600 + 20 * 3600})), 24);
  EXPECT_STREQ(shops.saleLog.QueryBillDate(0), "2008-03-02");
}

TEST(MarketListTest, KeepsTwentyRecordsTheirTextsAndTheNpc) {
  CMarketMgr market;
  market.m_dwMarketId = 9;
  std::string body;
  // Record i has serial 100 + i. The first text fills all 16 bytes and so has no ending zero.
  for (int i = 0; i < 25; i++) body += MarketRecordBytes(100 + i, i == 0 ? std::string(16, 't') : "r" + std::to_string(i));
  for (int at = 0; at < Length(body); at += CMarketMgr::kRecordSize) {
    // SetData appends, and reports false from the 21st record on without disturbing the twenty
    // held.
    EXPECT_EQ(market.SetData(Bytes(body) + at), at < 20 * CMarketMgr::kRecordSize);
  }
  EXPECT_EQ(market.Count(), 20);
  EXPECT_EQ(std::string(market.GetEntry(0)), std::string(15, 't'));  // cut to its field
  // A two-byte character across the cut is dropped whole, never halved.
  market.Reset(0);
  // The wrapper keeps 15 of the 16 bytes. Fourteen letters and a two-byte character would leave
  // its first half in byte 15, so the text ends after the letters.
  const std::string split = std::string(14, 'a') + "\xB0\xA1" + "b";  // 17 bytes: the field takes 16
  ASSERT_TRUE(market.SetData(Bytes(MarketRecordBytes(1, split.substr(0, 16)))));
  EXPECT_EQ(std::string(market.GetEntry(0)), std::string(14, 'a'));
  // Thirteen letters and the character fill exactly 15 bytes; only the "b" is lost.
  const std::string whole = std::string(13, 'a') + "\xB0\xA1" + "b";  // the character ends at byte 15
  ASSERT_TRUE(market.SetData(Bytes(MarketRecordBytes(2, whole))));
  EXPECT_EQ(std::string(market.GetEntry(1)), std::string(13, 'a') + "\xB0\xA1");
  market.Reset(0);
  // Loads all 25 again; the last five are refused, so index 19 holds serial 119 and index 20 does
  // not exist.
  for (int at = 0; at < Length(body); at += CMarketMgr::kRecordSize) market.SetData(Bytes(body) + at);
  EXPECT_STREQ(market.GetEntry(19), "r19");
  EXPECT_EQ(market.GetItem(19)->GetSerial(), 119u);
  EXPECT_EQ(market.GetItem(20), nullptr);
  EXPECT_EQ(market.GetEntry(20), nullptr);

  market.Reset(4);
  EXPECT_EQ(market.Count(), 0);
  EXPECT_EQ(market.Page(), 4);
  EXPECT_EQ(market.m_dwMarketId, 9u);  // the NPC stays
  // A partial record: its missing text bytes read as zero.
  const std::string part = MarketRecordBytes(7, "abc").substr(0, 156 + 2);
  EXPECT_TRUE(market.SetData(Bytes(part), Length(part)));
  EXPECT_EQ(market.GetItem(0)->GetSerial(), 7u);
  EXPECT_STREQ(market.GetEntry(0), "ab");
  // Slot 5 held serial 105 before the Reset. A slot inside the twenty answers an empty item, while
  // index 20 answered null.
  EXPECT_EQ(market.GetItem(5)->GetSerial(), 0u);
}

}  // namespace shop_data_test
