// The menu: items filed by dish, sorted ready first, the dishes they make
// with their chefs, the changes the server sends and the state bits.
#include <gtest/gtest.h>

#include "restaurant/RestaurantFixture.h"

namespace restaurant_test {

using packwriter::RestaurantMenuEntry;

class RestaurantMenuTest : public RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    packwriter::RestaurantEmployeeImage chef;
    chef.id = 3;
    chef.name = "Li";
    chef.role = 1;
    chef.stamina = 50;
    chef.dishes = {5, 6};
    FeedOwn({{2, packwriter::RestaurantEmployeeBytes(chef)}});
    TakePosts();
  }
  void FeedMenu(const std::vector<RestaurantMenuEntry>& items, uint16_t size = 12) {
    Feed(RestaurantMsg(4, 0, 0, size, packwriter::RestaurantMenuBytes(items)));
  }
  static std::vector<int> Ids(const std::vector<CRestaurantMenuItem>& items) {
    std::vector<int> ids;
    for (const CRestaurantMenuItem& i : items) ids.push_back(i.wDish);
    return ids;
  }
  static std::vector<int> Ids(const std::vector<CRestaurantMenuDish>& dishes) {
    std::vector<int> ids;
    for (const CRestaurantMenuDish& d : dishes) ids.push_back(d.m_nId);
    return ids;
  }
};

TEST_F(RestaurantMenuTest, ItemsAreFiledOncePerDishAndSortedReadyFirst) {
  FeedMenu({{9, 100, 0}, {7, 100, 0, 0, 1, 0, 1}, {5, 120, 3}, {9, 50, 3}});
  EXPECT_EQ(Ids(Own().MenuItems()), (std::vector<int>{5, 7, 9}));
  EXPECT_EQ(Own().MenuItems()[2].wPricePercent, 100);  // the first item of dish 9
  EXPECT_EQ(TakeNotes(), (std::vector<SPost>{{4471, 115, 0}}));
  EXPECT_EQ(Tick(1), (std::vector<SPost>{{4471, 129, 0}}));
  FeedMenu({{9, 100, 0}, {7, 100, 0}, {5, 120, 3}});
  EXPECT_EQ(Ids(Own().MenuItems()), (std::vector<int>{5, 9, 7}));  // higher id first
  // The full menu in item order, the dish map with the chef's dishes too.
  EXPECT_EQ(Ids(Own().FullMenu()), (std::vector<int>{5, 9, 7}));
  EXPECT_EQ(Own().FullMenu()[0].strChef, "Li");
  EXPECT_EQ(Own().FullMenu()[0].wPricePercent, 120);
  EXPECT_EQ(Own().FullMenu()[1].strChef, "无");
  EXPECT_EQ(Own().DishMap().size(), 4u);  // 5, 6, 7, 9
  EXPECT_EQ(Own().MenuItems()[0].GetPrice(), 120 * 25 / 100);
  EXPECT_EQ(Own().MenuItems()[0].GetDishName(), "酸辣汤");

  // Items shorter than 12 bytes take what they have; a size of 0 files none.
  Feed(RestaurantMsg(4, 0, 0, 2, std::string("\x08\0\x06\0", 4)));
  EXPECT_EQ(Ids(Own().MenuItems()), (std::vector<int>{8, 6}));
  EXPECT_EQ(Own().MenuItems()[0].wPricePercent, 0);
  TakeNotes();
  FeedMenu({{5}}, 0);
  EXPECT_TRUE(Own().MenuItems().empty());
  EXPECT_TRUE(Own().FullMenu().empty());
  EXPECT_EQ(Own().DishMap().size(), 2u);
  EXPECT_EQ(TakeNotes(), (std::vector<SPost>{{4471, 115, 0}}));
}

TEST_F(RestaurantMenuTest, ChangesReachTheFirstShownAndFullEntry) {
  FeedMenu({{5, 100, 0}, {6, 100, 0}, {1001, 100, 0}});
  Own().FilterMenuByType(0);
  EXPECT_EQ(Ids(Own().ShownMenu()), (std::vector<int>{1001, 6, 5}));
  auto shown = [](int dish) {
    for (const CRestaurantMenuDish& d : Own().ShownMenu()) {
      if (d.m_nId == dish) return d;
    }
    return CRestaurantMenuDish();
  };
  // No stock and no chef: bits 8 and 4; dish 1001 never lacks stock and
  // every chef cooks it.
  EXPECT_EQ(shown(5).dwState, 8u | 4u);
  EXPECT_EQ(shown(1001).dwState, 4u);
  TakeNotes();
  Feed(RestaurantMsg(4, 3, 4, 5));
  EXPECT_EQ(shown(5).strChef, "Li");
  EXPECT_EQ(shown(5).dwChef, 3u);
  EXPECT_EQ(shown(5).dwState, 8u);
  EXPECT_EQ(TakeNotes(), (std::vector<SPost>{{4471, 115, 4}}));
  Feed(RestaurantMsg(4, 99, 2, 6));  // an unknown chef: set-cook changes nothing
  EXPECT_EQ(shown(6).strChef, "无");
  Feed(RestaurantMsg(4, 99, 4, 5));  // change-cook clears
  EXPECT_EQ(shown(5).dwChef, 0u);
  Feed(RestaurantMsg(4, 0x10082, 6, 6));
  EXPECT_EQ(shown(6).wPricePercent, 0x82);
  EXPECT_EQ(Own().FullMenu()[1].wPricePercent, 0x82);
  Feed(RestaurantMsg(4, 3, 2, 6));
  Feed(RestaurantMsg(4, 0, 8, 6));
  EXPECT_EQ(shown(6).strChef, "无");
  Feed(RestaurantMsg(4, 0, 6, 77));  // a dish not on the menu
  TakeNotes();
  // A special dish twice: the flag is back, the window reads a kept header copy.
  Feed(RestaurantMsg(4, 0, 10, 5));
  EXPECT_EQ(shown(5).bySpecial, 1);
  auto notes = TakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].type, 116);
  const std::string copy(reinterpret_cast<const char*>(notes[0].data), 12);
  EXPECT_EQ(copy, packwriter::U32Bytes(10) + RestaurantMsg(4, 0, 10, 5).substr(4, 8));
  Feed(RestaurantMsg(4, 0, 10, 5));
  EXPECT_EQ(shown(5).bySpecial, 0);
  Feed(RestaurantMsg(4, 0, 11, 5));
  notes = TakeNotes();
  EXPECT_EQ(reinterpret_cast<const BYTE*>(notes.back().data)[0], 11);
  Feed(RestaurantMsg(4, 0, 12, 5));
  EXPECT_EQ(shown(5).bySoldToPlayers, 1);
  for (uint16_t op : {5, 7}) {
    Feed(RestaurantMsg(4, 0, op));
    EXPECT_EQ(TakeNotes(), (std::vector<SPost>{{4471, 115, op}}));
  }
  // Stock for dish 5: its portions and bits follow every stock message.
  Feed(RestaurantMsg(5, 0, 0, 0, packwriter::RestaurantStockBytes({{103, 10}, {7, 9}})));
  EXPECT_EQ(shown(5).dwPortions, 5u);
}

TEST_F(RestaurantMenuTest, ATiredChefAndAChefWhoCannotCook) {
  FeedMenu({{5, 100, 3}, {9, 100, 3}});
  Own().FilterMenuByType(0);
  // Dish 9 is not among the chef's dishes (nor its entry's chef); dish 5's
  // chef has stamina enough.
  EXPECT_EQ(Own().ShownMenu()[0].dwState, 8u | 2u | 4u);
  EXPECT_EQ(Own().ShownMenu()[1].dwState, 8u);
  packwriter::RestaurantEmployeeImage chef;
  chef.id = 3;
  chef.role = 1;
  chef.stamina = 5;
  chef.dishes = {5};
  FeedOwn({{2, packwriter::RestaurantEmployeeBytes(chef)}});
  Own().FilterMenuByType(0);
  EXPECT_EQ(Own().ShownMenu()[1].dwState, 8u | 1u);
  EXPECT_FALSE(Own().MenuItems()[0].IsReady());
  Own().FilterMenuByType(2);  // dish 5 is of type 3, dish 9 of type 1
  EXPECT_TRUE(Own().ShownMenu().empty());
}

}  // namespace restaurant_test
