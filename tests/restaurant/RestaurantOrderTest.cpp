// The guest's side in another player's restaurant: the choice of the own
// employee who eats, the menu's pages and statuses, ordering a dish, and
// giving up the seat by closing the order form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/CtrlButton.h"
#include "gui/MsgTimer.h"
#include "restaurant/RestaurantChooseChefEatWnd.h"
#include "restaurant/RestaurantMenuWnd.h"
#include "RestaurantFixture.h"

namespace restaurant_test {
namespace {

// Plays a guest by feeding in the scene messages of the own restaurant and then of Bo's, opening
// one window over the result and clicking its controls through CN_CLICK messages that carry the
// control's pointer. The requests this causes are read back with TakeSent, which also empties the
// list, so earlier traffic is dropped before an exact comparison. The running order lives in the
// global g_RestaurantMgr, not in the windows, and the tests both set its fields and check them
// afterwards.
class RestaurantOrderTest : public RestaurantTest {
 protected:
  // The own restaurant with that many employees (their ids from 101), then
  // Bo's with that many menu entries on screen.
  void Visit(int employees, int menuItems) {
    packwriter::RestaurantScene own = packwriter::SampleRestaurant("Ann", "Diner", employees, 4);
    own.employees[0].mealSeconds = 600;  // still digesting its last meal
    for (const std::string& msg : packwriter::RestaurantSceneMessages(own, true)) Feed(msg);
    // Bo's scene has to come second: the scene fed last is the one on screen, while the employees
    // of the first remain known for the choice of who eats.
    const packwriter::RestaurantScene bo = packwriter::SampleRestaurant("Bo", "Inn", 5, 4, menuItems);
    for (const std::string& msg : packwriter::RestaurantSceneMessages(bo, false)) Feed(msg);
    ASSERT_NE(g_pRestaurantWnd, nullptr);
    ASSERT_FALSE(g_RestaurantMgr.IsShowingOwn());
    g_pRestaurantWnd->CloseSubWnd();
    TakeSent();
  }
  template <class T>
  T* OpenSub(intptr_t type) {
    // Closing first keeps a window of an earlier loop pass from being taken for the new one. The
    // cast gives null when no window or one of another type is open, so callers assert the result.
    g_pRestaurantWnd->CloseSubWnd();
    root.Msg(AUTO_RESTAURANT, type, 0);
    return dynamic_cast<T*>(g_pRestaurantWnd->GetSubWnd());
  }
};

TEST_F(RestaurantOrderTest, TheEmployeeListPagesByTenAndAChoiceStartsTheOrder) {
  const struct {
    // A page holds ten, so 10 employees still fit on one page and the eleventh opens a second,
    // which is what enables the next button.
    int employees, pages;
    bool next;
  } cases[] = {{10, 1, false}, {11, 2, true}};
  for (const auto& c : cases) {
    Visit(c.employees, 6);
    // The table is set by hand here and comes back as the last argument of the request sent on the
    // choice.
    g_RestaurantMgr.m_byTable = 3;
    auto* wnd = OpenSub<CRestaurantChooseChefEatWnd>(104);
    ASSERT_NE(wnd, nullptr) << c.employees;
    EXPECT_EQ(static_cast<int>(wnd->EmployeeIds().size()), c.employees);
    EXPECT_EQ(CRestaurantChooseChefEatWnd::PageCount(c.employees), c.pages);
    EXPECT_EQ(wnd->NextButton()->IsEnable(), c.next) << c.employees;
    EXPECT_FALSE(wnd->PrevButton()->IsEnable());
  }
  // An empty list still counts as one page, so the page number 1 stays valid.
  EXPECT_EQ(CRestaurantChooseChefEatWnd::PageCount(0), 1);
  // The last pass of the loop left the window with 11 employees open; the rest of the test goes on
  // with it.
  auto* wnd = dynamic_cast<CRestaurantChooseChefEatWnd*>(g_pRestaurantWnd->GetSubWnd());
  ASSERT_NE(wnd, nullptr);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->NextButton()));
  EXPECT_EQ(wnd->GetPage(), 2);
  EXPECT_TRUE(wnd->PrevButton()->IsEnable());
  EXPECT_FALSE(wnd->NextButton()->IsEnable());
  // Page 2's one row: employee 111 is sent to eat at table 3.
  TakeNotes();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->RowButton(0)));
  // Ids start at 101, so the eleventh employee is 111. Row 0 is counted from the top of the page,
  // not of the list.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(11, 111, 0, 3)});
  const CRestaurantMgr& m = g_RestaurantMgr;
  EXPECT_EQ(m.m_bOrderActive, 1);
  EXPECT_EQ(m.m_dwChosenChef, 111u);
  EXPECT_EQ(Tick(1).back(), (SPost{AUTO_RESTAURANT, 101, reinterpret_cast<intptr_t>(wnd)})) << "closed a frame later";
}

TEST_F(RestaurantOrderTest, MenuPagesHoldFourteenEntries) {
  const struct {
    // Fourteen to a page, rounded up, and never below one: 28 entries fill two pages exactly and
    // 29 need a third.
    int entries, pages;
  } cases[] = {{0, 1}, {14, 1}, {15, 2}, {28, 2}, {29, 3}};
  for (const auto& c : cases) EXPECT_EQ(CRestaurantMenuWnd::PageCount(c.entries), c.pages) << c.entries;
  Visit(5, 15);
  auto* menu = OpenSub<CRestaurantMenuWnd>(108);
  ASSERT_NE(menu, nullptr);
  // Opening the menu is itself a request, naming the owner whose menu is wanted.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(2, 0, 0, 0, "Bo")});
  EXPECT_EQ(menu->OrderButton(), nullptr) << "no order: a plain menu";
  EXPECT_TRUE(menu->NextButton()->IsEnable());
  menu->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(menu->NextButton()));
  EXPECT_EQ(menu->GetPage(), 2);
  EXPECT_NE(menu->EntryOfRow(0), nullptr);
  EXPECT_EQ(menu->EntryOfRow(1), nullptr) << "the second page holds one entry";
  EXPECT_FALSE(menu->NextButton()->IsEnable());
  EXPECT_TRUE(menu->PrevButton()->IsEnable());
}

TEST_F(RestaurantOrderTest, TheStatusSaysWhetherTheDishIsServedAndToWhom) {
  Visit(5, 6);
  const auto& items = Visited().MenuItems();
  ASSERT_FALSE(items.empty());
  // A copy, so that the rows below can change its shelf and sale flags without touching the
  // visited restaurant's menu.
  CRestaurantMenuItem entry = items[0];
  ASSERT_TRUE(entry.IsReady());
  // Own employee 101 is level 10; the dishes ask for chef level 1.
  const struct {
    // Being off the shelf wins over being sold, as the first row shows with 0 and 1. An order
    // changes the text only when the chosen employee cannot eat the dish.
    BYTE onShelf, sold;
    bool order;
    int chefLevel;
    const char* text;
    DWORD colour;
  } rows[] = {
      {0, 1, false, 1, "下架", 0},        {1, 1, false, 1, "出售中", 0xFFFFFF00}, {1, 0, false, 1, "上架", 0},
      {0, 0, true, 1, "下架", 0},         {1, 1, true, 1, "出售中", 0xFFFFFF00},  {1, 0, true, 1, "上架", 0},
      {1, 1, true, 0, "不可食用", 0xFFFF0000},
  };
  for (const auto& r : rows) {
    entry.byOnShelf = r.onShelf;
    entry.bySoldToPlayers = r.sold;
    // Starts at a value no row expects, so a row with colour 0 also proves that StatusText wrote
    // it.
    DWORD colour = 1;
    // Chosen chef 101 can eat; an employee that is not the own one cannot.
    const DWORD chosen = r.chefLevel ? 101 : 999;
    EXPECT_STREQ(CRestaurantMenuWnd::StatusText(entry, r.order, chosen, colour), r.text) << r.text;
    EXPECT_EQ(colour, r.colour) << r.text;
  }
  // The arguments are the current time and the start, in milliseconds: 45000 of 90000 is half the
  // bar.
  EXPECT_FLOAT_EQ(CRestaurantMenuWnd::OrderProgress(45000, 0), 0.5f);
  EXPECT_FLOAT_EQ(CRestaurantMenuWnd::OrderProgress(1000 + 90000, 1000), 1.0f);
  EXPECT_FLOAT_EQ(CRestaurantMenuWnd::OrderProgress(1000 + 200000, 1000), 1.0f) << "the bar stops at 90 s";
}

TEST_F(RestaurantOrderTest, TheOrderFormOrdersTheSelectedDishAndClosingGivesUpTheSeatUntilAccepted) {
  Visit(5, 6);
  CRestaurantMgr& m = g_RestaurantMgr;
  const struct {
    // Only an order neither failed nor accepted still holds a seat that must be given up, so just
    // the first case sends a request on closing.
    BYTE failed, accepted;
    bool leaves;
  } closings[] = {{0, 0, true}, {0, 1, false}, {1, 0, false}};
  for (const auto& c : closings) {
    // Closing clears the order, so each pass sets it up again. This must happen before the menu
    // opens, because without an active order the menu has no order button.
    m.m_bOrderActive = 1;
    m.m_bOrderFailed = m.m_bOrderAccepted = 0;
    m.m_dwChosenChef = 101;
    m.m_byTable = 2;
    auto* menu = OpenSub<CRestaurantMenuWnd>(108);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->OrderButton(), nullptr);
    TakeSent();
    if (c.leaves) {
      // Nothing selected: a tip and no request; then the first row is ordered.
      menu->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(menu->OrderButton()));
      EXPECT_EQ(LastTip(), "未选择任何菜!");
      EXPECT_TRUE(TakeSent().empty());
      // The rows begin at y 62, so 67 lies in the first one. The move sets the hovered row and the
      // button release then selects it.
      menu->OnMouseMove(60, 62 + 5);
      EXPECT_EQ(menu->GetHoverRow(), 0);
      menu->OnLeftButtonUp(60, 62 + 5);
      const CRestaurantMenuItem* entry = menu->EntryOfRow(0);
      ASSERT_NE(entry, nullptr);
      menu->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(menu->OrderButton()));
      // The body is the chef's id followed by the dish and the price percentage, two bytes each
      // with the low byte first: a dish 0x0102 would be sent as 02 01.
      std::string body = packwriter::U32Bytes(entry->dwChef);
      body += static_cast<char>(entry->wDish & 0xFF);
      body += static_cast<char>(entry->wDish >> 8);
      body += static_cast<char>(entry->wPricePercent & 0xFF);
      body += static_cast<char>(entry->wPricePercent >> 8);
      EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(11, 0, 2, 2, body)});
    }
    // Both flags are set before the close, since the close decides by them whether to send
    // anything.
    m.m_bOrderFailed = c.failed;
    m.m_bOrderAccepted = c.accepted;
    g_pRestaurantWnd->CloseSubWnd();
    // Giving up the seat names employee 101 and table 2 and has 1 as its third argument, where the
    // dish order above had 2.
    const std::vector<std::string> expected =
        c.leaves ? std::vector<std::string>{RestaurantMsg(11, 101, 1, 2)} : std::vector<std::string>{};
    EXPECT_EQ(TakeSent(), expected) << int{c.failed} << int{c.accepted};
    // The order ends on the client in all three cases, even where no request goes out.
    EXPECT_EQ(m.m_bOrderActive, 0);
  }
}

}  // namespace
}  // namespace restaurant_test
