// The premium-currency exchange model: listings read from the text of 1352
// (fields per record, short and long records, the order), the exclusive
// selection, the sale prototypes' holding check with its alert, and prices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/handlers/FamilyFixture.h"
#include "model/shop/YuanBao.h"
#include "tools/packwriter/YuanBaoWriter.h"
#include "world/Character.h"

namespace yuanbao_test {

using family_test::Message;
using packwriter::YuanBaoEntry;
using packwriter::YuanBaoListText;

// Each test works on the one exchange model held by g_pCharacter, directly or through a fed
// message 1352, then reads what it stored and which posts and alerts it left. Taking the posts
// empties them, so a test that counts refreshes first drops those of its own setup.
class YuanBaoTest : public family_test::FamilyTest {
 protected:
  CYuanBaoMgr& Mgr() { return g_pCharacter->m_YuanBao; }
  // Drops the posts of other codes along with the 1319 ones it counts; a second call sees only
  // what was posted since.
  int RefreshPosts() {
    int n = 0;
    for (const family_test::SPost& p : TakePosts()) n += p.code == 1319;
    return n;
  }
};

TEST_F(YuanBaoTest, ListingsByFieldsPerRecord) {
  struct Case {
    const char* what;
    std::string text;
    int fields;
    std::vector<YuanBaoEntry> expect;  // in listing order
  };
  // Each text is a run of zero-separated strings, the first giving the fields per record. The
  // lengths are passed because a plain C string would end at the first zero, and the literals are
  // split so that a zero followed by the digit 1 is not read as one octal escape. In the record
  // cut short, "8" and "10" are id and face, and price and order stay 0.
  const Case cases[] = {
      {"the field count alone", std::string("3\0", 2), 3, {}},
      {"five fields: the fifth dropped", YuanBaoListText(5, {{1, 10, 500, 7}, {2, 5, 300, 8}}), 5,
       {{2, 5, 300, 8}, {1, 10, 500, 7}}},
      {"two fields: no price or order", YuanBaoListText(2, {{4, 30}, {5, 1}}), 2, {{5, 1}, {4, 30}}},
      {"the order by face, then price", YuanBaoListText(4, {{1, 10, 500}, {2, 5, 300}, {3, 10, 400}}), 4,
       {{2, 5, 300}, {3, 10, 400}, {1, 10, 500}}},
      {"equal face and price: by order value", YuanBaoListText(4, {{1, 10, 500, 9}, {2, 10, 500, 3}}), 4,
       {{2, 10, 500, 3}, {1, 10, 500, 9}}},
      {"a record cut short reads 0", std::string("4\0" "8\0" "10", 7), 4, {{8, 10}}},
      {"no fields per record: no records", std::string("0\0" "1\0" "2", 5), 0, {}},
      {"fields not a number: no records", std::string("x\0" "1\0" "2", 5), 0, {}},
      {"a field not a number reads 0", std::string("4\0" "9\0" "ab\0" "-1\0" "2", 12), 4, {{9, 0, 0xFFFFFFFF, 2}}},
      {"a huge field count reads what the text holds", std::string("2000000000\0" "7\0" "30", 16), 2000000000, {{7, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().InitData(c.text);
    // The count is kept as read, even when no record follows it or it exceeds what the text holds.
    EXPECT_EQ(Mgr().m_nFields, c.fields);
    // Fatal, since the loop below would otherwise dereference the null that an index past the end
    // gives.
    ASSERT_EQ(Mgr().GetYuanBaoCount(), static_cast<int>(c.expect.size()));
    for (size_t i = 0; i < c.expect.size(); i++) {
      const CYuanBao* e = Mgr().GetYuanBao(static_cast<uint32_t>(i));
      EXPECT_EQ(e->m_dwId, static_cast<uint32_t>(c.expect[i].id)) << i;
      EXPECT_EQ(e->m_dwFace, static_cast<uint32_t>(c.expect[i].face)) << i;
      EXPECT_EQ(e->m_dwPrice, static_cast<uint32_t>(c.expect[i].price)) << i;
      EXPECT_EQ(e->m_dwOrder, static_cast<uint32_t>(c.expect[i].order)) << i;
      EXPECT_FALSE(e->TestStatusBit(0));
    }
  }
  EXPECT_EQ(Mgr().GetYuanBao(static_cast<uint32_t>(-1)), nullptr);
}

TEST_F(YuanBaoTest, SelectingOneListingDeselectsTheOthers) {
  // The faces rise with the ids, so sorting leaves the records as written: index 5 is id 6.
  Mgr().InitData(YuanBaoListText(4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}));
  Mgr().SetStatus(2, 0, true);
  Mgr().SetStatus(5, 0, true);
  for (uint32_t i = 0; i < 6; i++) EXPECT_EQ(Mgr().GetYuanBao(i)->TestStatusBit(0), i == 5) << i;
  Mgr().SetStatus(3, 4, true);  // another bit touches only its entry
  EXPECT_TRUE(Mgr().GetYuanBao(3)->TestStatusBit(4));
  EXPECT_TRUE(Mgr().GetYuanBao(5)->TestStatusBit(0));
  Mgr().InitData(YuanBaoListText(4, {{1, 1}}));  // a new listing loses the selection
  EXPECT_FALSE(Mgr().GetYuanBao(0)->TestStatusBit(0));
}

TEST_F(YuanBaoTest, QuantityIsLoweredToWhatTheHoldingAllows) {
  struct Case {
    const char* what;
    int type, holding;
    int set[4];  // the quantities already entered
    int index, quantity, expect;
    std::vector<std::string> alerts;
  };
  // What remains is the holding less the other faces' quantities times their values; the new
  // quantity is cut to that divided by its own face, rounded down. For reputation, 1200 - 1 x 250
  // = 950, and 950 / 500 gives 1. In the wrapping case 4294968 x 1000 is 4294968000, which in 32
  // bits would become 704 and pass as within 1000.
  const Case cases[] = {
      {"within the holding", 0, 40, {0, 0, 2, 0}, 3, 0, 0, {}},
      {"40 coupons, 20 entered: 3 x 30 leaves none", 0, 40, {0, 0, 2, 0}, 3, 3, 0,
       {"目前剩余的点券数为20\n30元面值的点券只能再售0张"}},
      {"face 1: as many as remain", 0, 40, {0, 0, 2, 0}, 0, 50, 20, {"目前剩余的点券数为20\n1元面值的点券只能再售20张"}},
      {"reputation", 1, 1200, {0, 1, 0, 0}, 2, 3, 1, {"目前剩余的声望为950\n500点面值的声望券只能再售1张"}},
      {"the others beyond the holding: nothing remains", 0, 10, {0, 0, 0, 1}, 1, 1, 0,
       {"目前剩余的点券数为0\n5元面值的点券只能再售0张"}},
      {"a count that would wrap in 32 bits", 1, 1000, {0, 0, 0, 0}, 3, 4294968, 1,
       {"目前剩余的声望为1000\n1000点面值的声望券只能再售1张"}},
      {"no currency: no check", 4, 0, {0, 0, 0, 0}, 1, 7, 7, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mgr().Clear();
    Mgr().SetType(c.type);
    Mgr().InitProto(c.type);
    // Written straight into the fields, past SetProtoNum's check, so a case can start with more
    // entered than is held.
    for (int i = 0; i < 4; i++) Mgr().GetProto(i)->m_nQuantity = c.set[i];
    g_pCharacter->SetCurrencyAmount(c.holding, CYuanBaoMgr::CurrencyOfType(c.type));
    // Whatever the setup posted is dropped here, so the count below is SetProtoNum's alone.
    TakePosts();
    Mgr().SetProtoNum(c.index, c.quantity);
    EXPECT_EQ(Mgr().GetProto(c.index)->m_nQuantity, c.expect);
    EXPECT_EQ(TakeAlerts(), c.alerts);
    // One refresh, whether the quantity was kept, lowered or not checked at all.
    EXPECT_EQ(RefreshPosts(), 1);
  }
  Mgr().SetProtoNum(4, 1);  // out of range: nothing, not even the refresh
  Mgr().SetProtoNum(-1, 1);
  EXPECT_EQ(RefreshPosts(), 0);
}

TEST_F(YuanBaoTest, PricesAndTypes) {
  Mgr().InitProto(0);
  Mgr().SetProtoPrice(1, -5);
  EXPECT_EQ(Mgr().GetProto(1)->m_dwPrice, 0u);
  Mgr().SetProtoPrice(2, 800);
  EXPECT_EQ(Mgr().GetProto(2)->m_dwPrice, 800u);
  EXPECT_EQ(RefreshPosts(), 2);
  Mgr().Clear();  // prices and quantities go, the face values stay
  EXPECT_EQ(Mgr().GetProto(2)->m_dwPrice, 0u);
  EXPECT_EQ(Mgr().GetProto(2)->m_dwFace, 10u);
  EXPECT_EQ(Mgr().GetProto(4), nullptr);

  // The listing's header value, taken modulo 6, is the type in force.
  Feed(Message(1352, 0, 7, 0, 0, YuanBaoListText(4, {{1, 10, 100}})));
  EXPECT_EQ(Mgr().GetType(), 1);
  EXPECT_EQ(Mgr().GetYuanBaoCount(), 1);
  const std::vector<family_test::SPost> posts = TakePosts();
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.back().code, 1318u);
  // In C++ -7 % 6 is -1, not 5, so a type below 0 can be in force.
  Mgr().SetType(-7);
  EXPECT_EQ(Mgr().GetType(), -1);  // the remainder of a signed division
}

}  // namespace yuanbao_test
