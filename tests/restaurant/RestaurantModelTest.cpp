// The restaurant model: the record and employee images kept as they come,
// the stock and its operations, the portions a stock allows, the tables, the
// quality of a dish and the level bands.
#include <gtest/gtest.h>

#include <cmath>

#include "restaurant/RestaurantFixture.h"

namespace restaurant_test {

using packwriter::PropList;
using packwriter::RestaurantEmployeeBytes;
using packwriter::RestaurantEmployeeImage;

// The count helpers tell a missing entry from an empty one, because the two kinds of list differ
// there: a removal takes the entry out of the stock but leaves the good in its list with a count
// of 0.
class RestaurantModelTest : public RestaurantTest {
 protected:
  // Role 1 is what the restaurant counts as a chef; the tests that need a waiter set role 2 on the
  // result.
  static RestaurantEmployeeImage Chef(uint32_t id, std::vector<uint16_t> dishes = {}) {
    RestaurantEmployeeImage e;
    e.id = id;
    e.name = "Li";
    e.role = 1;
    e.dishes = std::move(dishes);
    return e;
  }
  // The coupons travel in the header beside the operation and the id, so a message without entries
  // can still change them.
  void FeedStock(uint16_t op, uint16_t id, const std::vector<std::pair<uint16_t, uint32_t>>& stock, int32_t coupons = 0) {
    Feed(RestaurantMsg(5, coupons, op, id, packwriter::RestaurantStockBytes(stock)));
  }
  static DWORD Count(const std::vector<SRestaurantStock>& stock, WORD id) {
    for (const SRestaurantStock& s : stock) {
      if (s.wId == id) return s.dwCount;
    }
    return 0xFFFFFFFF;  // not there
  }
  static DWORD GoodCount(const std::vector<CRestaurantGoodEntry>& goods, WORD id) {
    for (const CRestaurantGoodEntry& g : goods) {
      if (g.wGoodId == id) return g.dwCount;
    }
    return 0xFFFFFFFF;
  }
};

TEST_F(RestaurantModelTest, ShortRecordsAndEmployeeEntriesKeepTheBytesTheyDoNotReach) {
  packwriter::RestaurantRecord record;
  record.owner = "Ann";
  record.name = "Diner";
  record.level = 5;
  record.cards[1] = 9;
  FeedOwn({{1, packwriter::RestaurantRecordBytes(record)}});
  record.owner = "Bo";
  record.name = "Other";
  record.level = 6;
  // The cut at 100 bytes falls behind the owner and the level but before the name, so the first
  // two change and the name of the earlier record stays.
  FeedOwn({{1, packwriter::RestaurantRecordBytes(record).substr(0, 100)}});
  EXPECT_EQ(Own().GetOwnerName(), "Bo");
  EXPECT_EQ(Own().GetLevel(), 6);
  EXPECT_EQ(Own().GetName(), "Diner");  // at 198: kept
  // Card ids count from 1, so id 2 reads cards[1]; id 5 gives 0.
  EXPECT_EQ(Own().GetNpcTimeCount(2), 9);
  EXPECT_EQ(Own().GetNpcTimeCount(5), 0);
  // Every text field is filled to its last byte, so each getter has to stop at the width of its
  // own field: 64 bytes for the words, 16 for the owner.
  FeedOwn({{1, std::string(260, 'w')}});
  EXPECT_EQ(Own().GetLeaveWords(), std::string(64, 'w'));  // a full field has no terminator
  EXPECT_EQ(Own().GetOwnerName(), std::string(16, 'w'));

  // The first eight dishes fill one list and the ninth, 3, goes to the second one at 246, which
  // the short entry below does not reach.
  RestaurantEmployeeImage e = Chef(7, {1, 0, 2, 0, 0, 0, 0, 0, 3});
  e.talent = 40;
  FeedOwn({{2, RestaurantEmployeeBytes(e)}});
  // The pointer is used again after the next feed: an entry with a known id must update the
  // employee in place, not replace the object.
  const CRestaurantEmployee* chef = Own().FindEmployee(7);
  ASSERT_NE(chef, nullptr);
  EXPECT_EQ(chef->GetDishList(), (std::vector<WORD>{1, 2, 3}));  // zeros skipped, then the list at 246
  e.talent = 50;
  e.dishes = {4};
  // The zeros behind dish 4 overwrite the old 1 and 2 as well, so only the 3 of the second list is
  // left over from before.
  FeedOwn({{2, RestaurantEmployeeBytes(e).substr(0, 100)}, {2, "abc"}});  // under 4 bytes: skipped
  EXPECT_EQ(chef->GetTalent(), 50);
  EXPECT_EQ(chef->GetDishList(), (std::vector<WORD>{4, 3}));  // 246 and on kept
  EXPECT_EQ(Own().Employees().size(), 1u);
  // Dish 1001 needs no entry in the list, while dish 1 went with the overwritten part.
  EXPECT_TRUE(chef->CanCookDish(1001));
  EXPECT_FALSE(chef->CanCookDish(1));
}

TEST_F(RestaurantModelTest, ChefAndWaiterCountsAreToldOnlyForTheShownRestaurant) {
  // Note 102 goes with a changed number of chefs and 103 with a changed number of waiters; 131
  // follows any employee data.
  FeedOwn({{2, RestaurantEmployeeBytes(Chef(1))}});
  EXPECT_EQ(TakeNotes(), (std::vector<SPost>{{4471, 102, 0}, {4471, 131, 0}}));
  RestaurantEmployeeImage waiter = Chef(2);
  waiter.role = 2;
  // Chef 1 comes a second time here, so the number of chefs stays and 102 is missing from the
  // notes.
  FeedOwn({{2, RestaurantEmployeeBytes(waiter)}, {2, RestaurantEmployeeBytes(Chef(1))}});
  EXPECT_EQ(TakeNotes(), (std::vector<SPost>{{4471, 103, 0}, {4471, 131, 0}}));
  Feed(RestaurantMsg(2, 0, 0, 0, PropList({{2, RestaurantEmployeeBytes(Chef(3))}})));  // the visited one: not shown
  EXPECT_EQ(TakeNotes(), (std::vector<SPost>{{4471, 131, 0}}));
  // A dismissal removes the employee and its equipment.
  g_RestaurantEquipMgr.SubmitCurEmployeeId(1);
  Feed(RestaurantMsg(8, 1, 3));
  EXPECT_EQ(Own().FindEmployee(1), nullptr);
  EXPECT_EQ(g_RestaurantEquipMgr.FindEquip(1), nullptr);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{4471, 102, 0}, {3135, 2, 1}}));
  // The same dismissal again finds no employee 1, and an unknown id posts nothing.
  Feed(RestaurantMsg(8, 1, 3));
  EXPECT_TRUE(TakePosts().empty());
}

TEST_F(RestaurantModelTest, CandidatesFollowTheirStatesAndFollowingEmployee) {
  RestaurantEmployeeImage a = Chef(21), b = Chef(22);
  // The body is a 32-bit number, which comes back in post 4, and then a property list. In an entry
  // of type 2 one byte of state stands before the employee image; the entry of type 1 is passed
  // over.
  Feed(RestaurantMsg(8, 0, 0, 0,
                     packwriter::U32Bytes(30) + PropList({{2, "\1" + RestaurantEmployeeBytes(a)},
                                                          {1, "x"},
                                                          {2, std::string(1, '\0') + RestaurantEmployeeBytes(b)}})));
  ASSERT_EQ(Own().Candidates().size(), 2u);
  EXPECT_EQ(Own().GetCandidateState(21), 1u);
  EXPECT_EQ(Own().GetCandidateState(22), 0u);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{3135, 4, 30}, {4471, 130, 0}}));
  // A list with candidates is not asked for again; an empty one is.
  EXPECT_TRUE(TakeSent().empty());
  Feed(RestaurantMsg(8, 22, 1));
  EXPECT_EQ(Own().GetCandidateState(22), 1u);
  // Param1 chooses what happens to the employee named in the header: 1 sets the candidate's state,
  // 5 makes it the following employee.
  Feed(RestaurantMsg(8, 21, 5));
  EXPECT_EQ(Own().GetFollowingEmployee(), 21u);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{3135, 3, 22}, {3135, 8, 0}}));
  Feed(RestaurantMsg(8, 0, 4, 6));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{3135, 6, 6}}));
  // A reset keeps the candidates.
  g_RestaurantMgr.Reset();
  EXPECT_EQ(Own().Candidates().size(), 2u);
}

TEST_F(RestaurantModelTest, StockOperationsByTheirRules) {
  FeedOwn({});  // the first data after a reset builds the goods lists
  // Material 101 goes to one list and produce 7, 50 and 1 to the other, which makes four entries
  // in all.
  FeedStock(0, 0, {{101, 11}, {7, 3}, {50, 4}, {600, 9}, {1, 2}}, 45);
  EXPECT_EQ(Own().GetCoupons(), 45u);
  EXPECT_EQ(Count(Own().MaterialStock(), 101), 11u);
  EXPECT_EQ(Count(Own().ProduceStock(), 50), 4u);
  EXPECT_EQ(Own().MaterialStock().size() + Own().ProduceStock().size(), 4u);  // 600 skipped
  EXPECT_EQ(GoodCount(Own().MaterialGoods(), 101), 11u);
  EXPECT_EQ(GoodCount(Own().ProduceGoods(), 7), 3u);
  // A full stock replaces the stock lists, but the goods only take the counts of the ids it names.
  FeedStock(0, 0, {{101, 5}});
  EXPECT_EQ(GoodCount(Own().ProduceGoods(), 7), 3u);  // not in the message: kept
  // Ids 1 and 100 lie just outside the produce that can be removed, so they are put in stock to
  // test both edges.
  FeedStock(0, 0, {{101, 11}, {7, 3}, {50, 4}, {1, 2}, {100, 1}});
  // Removals: produce 2-99 only.
  FeedStock(1, 100, {});
  FeedStock(1, 1, {});
  EXPECT_EQ(Count(Own().ProduceStock(), 100), 1u);
  EXPECT_EQ(Count(Own().ProduceStock(), 1), 2u);
  FeedStock(1, 50, {});
  EXPECT_EQ(Count(Own().ProduceStock(), 50), 0xFFFFFFFFu);
  FeedStock(1, 101, {}, 9);
  EXPECT_EQ(Count(Own().MaterialStock(), 101), 0xFFFFFFFFu);
  EXPECT_EQ(GoodCount(Own().MaterialGoods(), 101), 0u);
  // Updates change or append.
  FeedStock(2, 0, {{102, 6}, {7, 8}, {1, 5}}, 9);
  EXPECT_EQ(Count(Own().MaterialStock(), 102), 6u);
  EXPECT_EQ(Count(Own().ProduceStock(), 7), 8u);
  EXPECT_EQ(Count(Own().ProduceStock(), 1), 2u);
  // The garden's stock is the produce's value; the coupons stay.
  FeedStock(3, 0, {{8, 40}}, 1);
  EXPECT_EQ(Own().GetCoupons(), 9u);
  // Goods the message does not name fall back to a price of 0, even produce 7, which is in stock.
  for (const CRestaurantGoodEntry& g : Own().ProduceGoods()) EXPECT_EQ(g.dwPrice, g.wGoodId == 8 ? 40u : 0u);
  FeedStock(4, 0, {});
  EXPECT_EQ(TakeAlerts(), (std::vector<std::string>{"导入成功!"}));
}

TEST_F(RestaurantModelTest, PortionsAreTheFewestAnIngredientAllows) {
  // Dish 1 needs two of material 102 and one of produce 7.
  FeedStock(0, 0, {{102, 11}, {7, 3}});
  // Material 102 allows 11 / 2 = 5 and produce 7 allows 3 / 1 = 3; the smaller counts. With 3 of
  // the material it is 3 / 2 = 1, and with a single one 0.
  EXPECT_EQ(Own().CountDishPortions(1), 3);
  FeedStock(0, 0, {{102, 3}, {7, 3}});
  EXPECT_EQ(Own().CountDishPortions(1), 1);
  FeedStock(0, 0, {{102, 1}, {7, 3}});
  EXPECT_EQ(Own().CountDishPortions(1), 0);
  EXPECT_EQ(Own().CountDishPortions(999), 0);  // no such dish
}

TEST_F(RestaurantModelTest, TablesTakeExactLengthsAndShowSatisfaction) {
  packwriter::RestaurantTableMsg t;
  t.index = 2;
  t.kind = 1;
  t.dishes = {7, 7, 9};
  t.satisfaction = 900;
  t.guest = 2;
  t.busySeconds = 200;
  clock.now = 1000;
  FeedOwn({{3, packwriter::RestaurantTableBytes(t)}});
  CRestaurantTable* table = Own().GetTable(2);
  ASSERT_TRUE(table->IsOpen());
  // Equal dishes are counted under one key, so three dishes make two entries.
  EXPECT_EQ(table->GetDishes(), (std::map<WORD, WORD>{{7, 2}, {9, 1}}));
  // The total is shared among the three dishes: 900 / 3 = 300.
  EXPECT_EQ(table->GetSatisfaction(), 300);
  EXPECT_EQ(table->GetSatisfactionColour(), 519);  // 30 is not below 30
  EXPECT_EQ(table->GetGuestNumber(), 2);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(table->GetGuest()) + 13), "商人");
  EXPECT_EQ(table->GetGuest()[0], 1);  // the guest figure's type is 1
  EXPECT_EQ(Own().GetOpenTableCount(), 1);
  // The minutes are the whole ones left plus one: 200 / 60 + 1 = 4. With no seconds left this
  // still gives 1, so the end of the busy time shows only in the seconds.
  EXPECT_EQ(table->GetBusyMinutesLeft(), 4u);
  clock.now += 200000;
  EXPECT_EQ(table->GetBusyMinutesLeft(), 1u);
  EXPECT_EQ(table->GetBusySeconds(), 0u);

  // One byte too many: the header is taken, nothing else.
  t.satisfaction = 870;
  t.dishes = {5};
  std::string bytes = packwriter::RestaurantTableBytes(t) + "x";
  FeedOwn({{3, bytes}});
  // The dish count comes from the new header, while the two kinds of dish and the colour still
  // belong to the message before.
  EXPECT_EQ(table->GetDishCount(), 1);
  EXPECT_EQ(table->GetDishes().size(), 2u);
  EXPECT_EQ(table->GetSatisfactionColour(), 519);
  bytes.pop_back();
  FeedOwn({{3, bytes}});
  EXPECT_EQ(table->GetSatisfactionColour(), 506);  // 870 for one dish
  t.dishes = {5, 5, 5};
  t.satisfaction = 870;
  // 870 / 3 = 290 is just under the edge at 300, so the colour differs from the one for 900 / 3.
  FeedOwn({{3, packwriter::RestaurantTableBytes(t)}});
  EXPECT_EQ(table->GetSatisfactionColour(), 501);  // 290
  // An index of 10 or more is ignored; the fixed values by index.
  t.index = 12;
  FeedOwn({{3, packwriter::RestaurantTableBytes(t)}});
  EXPECT_EQ(Own().GetOpenTableCount(), 1);
  EXPECT_EQ(Own().GetTable(256 + 2), table);  // the low byte chooses
  EXPECT_EQ(Own().GetTable(10), nullptr);
  EXPECT_EQ(Own().GetTable(4)->GetShownNumber(), 6);
  EXPECT_EQ(Own().GetTable(4)->GetOpenCost(), 5000u);
  EXPECT_EQ(Own().GetTable(1)->GetOpenCost(), 0u);
  EXPECT_EQ(Own().GetTable(6)->GetTexture0(), 8804);
  EXPECT_FALSE(table->CanOpen());  // open already
}

TEST_F(RestaurantModelTest, TextsAndPayOffLists) {
  Feed(RestaurantMsg(18, 0, 0, 0, std::string("a\0bb\0", 5)));
  EXPECT_EQ(Own().Events(), (std::vector<std::string>{"a", "bb"}));
  EXPECT_EQ(TakeNotes(), (std::vector<SPost>{{4471, 126, 18}}));
  // The first entry has nine bytes: two whole values and one byte, which becomes 7 once filled up
  // with zeros. The second holds ten values, of which the list keeps four.
  Feed(RestaurantMsg(35, 0, 0, 0,
                     PropList({{0, packwriter::U32Bytes(5) + packwriter::U32Bytes(6) + "\7"}, {2, std::string(40, '\1')}})));
  std::list<DWORD> list;
  Own().GetPayOffList0(list);
  EXPECT_EQ(list, (std::list<DWORD>{5, 6, 7, 0, 0, 0, 0}));  // a part of a value too
  // The getter empties the list it is given; otherwise the seven values from before would still be
  // in it.
  Own().GetPayOffList2Reversed(list);
  EXPECT_EQ(list.size(), 4u);
  EXPECT_EQ(list.front(), 0x01010101u);
  Visited().GetPayOffList0(list);
  EXPECT_EQ(list.front(), 0u);
}

TEST_F(RestaurantModelTest, DishQualityWeighsTheFourRequirements) {
  RestaurantEmployeeImage e = Chef(5);
  for (int a = 0; a < 4; a++) e.attributes[a] = 60;  // above every requirement of dish 1
  FeedOwn({{2, RestaurantEmployeeBytes(e)}});
  // Neither value can be a result, so the checks also prove that both outputs are written.
  float quality = -1;
  int popularity = -1;
  g_RestaurantMgr.CalcDishQualityById(5, 1, quality, popularity);
  EXPECT_FLOAT_EQ(quality, 100.0f);
  EXPECT_EQ(popularity, 11);  // dish 1's popularity
  e.attributes[0] = 20;  // 10 short of choose 30
  FeedOwn({{2, RestaurantEmployeeBytes(e)}});
  g_RestaurantMgr.CalcDishQualityById(5, 1, quality, popularity);
  // Each point short costs one percent of what is left: 100 x 0.99^10 is about 90.44. The
  // requirements 30, 35, 40 and 45 are also the weights, so the quality is (30 x 90.44 + 12000) /
  // 150, about 98.09.
  float part = 100;
  for (int i = 0; i < 10; i++) part *= 0.99f;
  EXPECT_NEAR(quality, (30 * part + 35 * 100 + 40 * 100 + 45 * 100) / 150.0f, 1e-3);
  // An unknown employee still writes both outputs, so nothing of the call before remains in them.
  g_RestaurantMgr.CalcDishQualityById(99, 1, quality, popularity);
  EXPECT_EQ(quality, 0.0f);
  EXPECT_EQ(popularity, 0);
}

TEST_F(RestaurantModelTest, LevelBandsGiveColoursAndBadges) {
  // The levels 10 and 11 and 90 and 91 stand on both sides of an edge. Only the low 16 bits count,
  // so 65536 + 5 is in the band of level 5.
  const struct {
    int level, colour, tex;
  } cases[] = {{0, 1, 8054}, {10, 1, 8054}, {11, 4, 8055}, {50, 9, 8056}, {90, 8, 8057}, {91, 10, 8058}, {65536 + 5, 1, 8054}};
  for (const auto& c : cases) {
    EXPECT_EQ(CRestaurantMgr::GetLevelColor(c.level), c.colour) << c.level;
    EXPECT_EQ(CRestaurantMgr::GetLevelTex(c.level), c.tex) << c.level;
  }
}

TEST_F(RestaurantModelTest, EmployeeFigures) {
  RestaurantEmployeeImage e = Chef(1);
  e.talent = 52;
  e.level = 80;
  e.attributes[0] = e.attributes[1] = e.attributes[2] = e.attributes[3] = 30;
  e.attributes[4] = 5;       // stamina up to 1,000
  e.stamina = 300;
  e.mealSeconds = 90;
  FeedOwn({{2, RestaurantEmployeeBytes(e)}});
  const CRestaurantEmployee* chef = Own().FindEmployee(1);
  // s = 2 x 5 + 120 - 20 = 110; 110^1.55 x -0.024 truncates to -34.
  EXPECT_EQ(chef->GetFame(), 52 / 5 + static_cast<int>(powf(110.0f, 1.55f) * 0.024f) + 10);
  EXPECT_EQ(chef->GetStaminaColour(), 527);
  // Level 80 is the last with a figure; level 81 below gives 0.
  EXPECT_EQ(chef->GetExpForLevel(), 185000u);
  EXPECT_EQ(chef->GetMealMinutesLeft(), 2u);
  EXPECT_FALSE(chef->CanEat());
  // The clock counts milliseconds, so this is exactly the end of the 90 seconds, and the chef can
  // eat at that moment, not one later.
  clock.now += 90000;
  EXPECT_TRUE(chef->CanEat());
  EXPECT_STREQ(chef->GetRoleName(), "厨师");
  e.level = 81;
  e.role = 0;
  FeedOwn({{2, RestaurantEmployeeBytes(e)}});
  EXPECT_EQ(chef->GetExpForLevel(), 0u);
  EXPECT_EQ(chef->GetFame(), 0);
  CRestaurantEmployee none;
  // The placeholder employee has a talent of 1, not 0.
  none.InitNone();
  EXPECT_EQ(none.GetName(), "无");
  EXPECT_EQ(none.GetTalent(), 1);
}

}  // namespace restaurant_test
