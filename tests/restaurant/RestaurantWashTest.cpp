// Dish washing and its events: the buttons by page and open tables, the runs
// refused for clean plates or a visitor without energy, one request per run
// after two seconds, the result with its reward, and the events paged through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "platform/win32/Clock.h"
#include "restaurant/RestaurantWashWnd.h"
#include "world/SelfHelper.h"
#include "RestaurantFixture.h"

namespace restaurant_test {
namespace {

// Drives the dish washing panel through the fixture's server messages and checks its pages, its
// buttons and the requests it sends. Wash builds the scene, opens the panel and empties the sent
// list; the tests then click by message, move a manual clock where time matters, and feed the
// answers a server would give. Message 50 goes out during a run, 51 ends one in both directions,
// and 19 adds an event. The panel belongs to the restaurant window, so its pointer is good only
// while that window lives.
class RestaurantWashTest : public RestaurantTest {
 protected:
  // The frame messages are static state of CSelfHelper, so any left here would reach the next
  // test.
  void TearDown() override {
    CSelfHelper::ClearFrameMsgs();
    RestaurantTest::TearDown();
  }
  // The restaurant of `owner` with its plates, tables and the own energy;
  // the washing panel shown.
  CRestaurantWashWnd* Wash(const std::string& owner, uint16_t dirty = 4, int tables = 4, uint16_t energy = 50,
                           uint32_t reward = 3) {
    // Ann's own restaurant is fed even for a visit, because the energy that limits a visitor is
    // set on the own record.
    packwriter::RestaurantScene own = packwriter::SampleRestaurant("Ann", "Diner", 5, tables);
    own.record.energy = energy;
    own.record.dirtyDishes = dirty;
    for (const std::string& msg : packwriter::RestaurantSceneMessages(own, true)) Feed(msg);
    if (owner != "Ann") {
      packwriter::RestaurantScene other = packwriter::SampleRestaurant(owner, "Wok", 5, tables);
      other.record.dirtyDishes = dirty;
      // The reward rate goes on the visited record alone; the parameter has no effect when Ann
      // washes at home.
      other.record.washReward = reward;
      for (const std::string& msg : packwriter::RestaurantSceneMessages(other, false)) Feed(msg);
    }
    if (!g_pRestaurantWnd) return nullptr;
    g_pRestaurantWnd->ToggleWashWnd();
    // Drops what entering and laying out have sent, so a test that compares the whole list sees
    // just its own requests.
    TakeSent();
    return dynamic_cast<CRestaurantWashWnd*>(g_pRestaurantWnd->GetWashWnd());
  }
  // The click is handed straight to the parent with the control's pointer as data, so neither the
  // mouse position nor a drawn picture matters.
  static void Click(CControl* wnd, CControl* control) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
  // The shown buttons: set, start, stop, hide, continue, confirm.
  static std::string Shown(const CRestaurantWashWnd* wash) {
    // One digit for each button in the order of the BT_ values, so "110000" means the first two
    // are shown and the other four hidden.
    std::string out;
    for (int i = 0; i < CRestaurantWashWnd::BT_COUNT; i++) out += wash->Button(i)->IsShow() ? '1' : '0';
    return out;
  }
};

TEST_F(RestaurantWashTest, ButtonsByPageAndOneOpenTableLeavesOnlyClose) {
  CRestaurantWashWnd* wash = Wash("Ann");
  ASSERT_NE(wash, nullptr);
  ASSERT_TRUE(wash->IsShow());
  EXPECT_EQ(Shown(wash), "110000") << "own: set and start";
  platform::ScopedManualClock clock;
  Click(wash, wash->Button(CRestaurantWashWnd::BT_START));
  EXPECT_EQ(wash->GetWashPage(), CRestaurantWashWnd::PAGE_WASHING);
  // The page changes with the click itself, but the buttons are read after an update of the panel.
  wash->UpdateWash();
  EXPECT_EQ(Shown(wash), "001100");
  // No stop was clicked: the answer alone takes a running wash to the result page.
  Feed(RestaurantMsg(51, 0, 6));
  EXPECT_EQ(wash->GetWashPage(), CRestaurantWashWnd::PAGE_RESULT);
  EXPECT_EQ(Shown(wash), "000010");
  Click(wash, wash->Button(CRestaurantWashWnd::BT_CONTINUE));
  EXPECT_EQ(wash->GetWashPage(), CRestaurantWashWnd::PAGE_INTRO);
}

TEST_F(RestaurantWashTest, OneOpenTableLeavesOnlyTheCloseButton) {
  // One open table instead of four hides set and start too, although there are four dirty plates.
  CRestaurantWashWnd* wash = Wash("Ann", 4, 1);
  ASSERT_NE(wash, nullptr);
  EXPECT_EQ(Shown(wash), "000000");
  EXPECT_TRUE(wash->CloseButton()->IsShow());
}

TEST_F(RestaurantWashTest, StartIsRefusedForCleanPlatesAndAVisitorWithoutEnergy) {
  struct {
    const char* owner;
    uint16_t dirty, energy;
    int page;
  } const cases[] = {{"Ann", 0, 50, CRestaurantWashWnd::PAGE_CLEAN},
                     {"Bo", 4, 0, CRestaurantWashWnd::PAGE_NO_ENERGY},
                     {"Ann", 4, 0, CRestaurantWashWnd::PAGE_WASHING},  // the owner washes without energy
                     {"Bo", 4, 5, CRestaurantWashWnd::PAGE_WASHING}};
  for (const auto& c : cases) {
    CRestaurantWashWnd* wash = Wash(c.owner, c.dirty, 4, c.energy);
    ASSERT_NE(wash, nullptr);
    Click(wash, wash->Button(CRestaurantWashWnd::BT_START));
    EXPECT_EQ(wash->GetWashPage(), c.page) << c.owner << " " << c.dirty << " " << c.energy;
    // Relies on the order of the page values: both refusal pages are at or above PAGE_CLEAN and
    // PAGE_WASHING is below it. A new page must keep to this order.
    if (c.page >= CRestaurantWashWnd::PAGE_CLEAN) {
      EXPECT_EQ(Shown(wash), "000001");
      Click(wash, wash->Button(CRestaurantWashWnd::BT_CONFIRM));
      EXPECT_FALSE(wash->IsShow());
      EXPECT_EQ(wash->GetWashPage(), CRestaurantWashWnd::PAGE_INTRO);
    }
    // Closes the restaurant window, so the next case gets a fresh panel; otherwise Wash would
    // toggle the one left over from this case.
    root.Msg(4471, 0, 0);
  }
}

TEST_F(RestaurantWashTest, OneRequestPerRunAfterTwoSecondsAndTheResultsReward) {
  struct {
    const char* owner;
    uint32_t reward;
  } const cases[] = {{"Bo", 15}, {"Ann", 0}};
  for (const auto& c : cases) {
    platform::ScopedManualClock clock;
    // With the start at 5000, the draw at 6999 must stay silent and the request is due from 7000.
    clock.now = 5000;
    CRestaurantWashWnd* wash = Wash(c.owner, 9, 4, 50, 3);
    ASSERT_NE(wash, nullptr);
    Click(wash, wash->Button(CRestaurantWashWnd::BT_START));
    clock.Advance(1999);
    wash->OnDraw();
    EXPECT_TRUE(TakeSent().empty());
    clock.Advance(1);
    // The five frames fall at 7000, 7500, 8000, 8500 and 9000. The last is another full two
    // seconds on, so a request that repeated would show up as a second entry. It carries Ann's
    // name in both cases, also while visiting Bo.
    for (int frame = 0; frame < 5; frame++) wash->OnDraw(), clock.Advance(500);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(50, 0, 0, 0, "Ann")});
    Click(wash, wash->Button(CRestaurantWashWnd::BT_STOP));
    EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(51, 0, 0, 0, "Ann")});
    EXPECT_EQ(wash->GetWashPage(), CRestaurantWashWnd::PAGE_WASHING) << "until the answer";
    // Hidden before the answer arrives, to show that the answer brings the panel back by itself.
    wash->SetShow(0);
    Feed(RestaurantMsg(51, 0, 5));
    EXPECT_TRUE(wash->IsShow());
    EXPECT_EQ(wash->GetWashPage(), CRestaurantWashWnd::PAGE_RESULT);
    EXPECT_EQ(g_RestaurantMgr.GetWashedDishes(), 5);
    // For Bo the reward is 5 washed dishes times the rate of 3, which is 15; in the own restaurant
    // it is 0.
    EXPECT_EQ(g_RestaurantMgr.GetWashReward(), c.reward) << c.owner;
    root.Msg(4471, 0, 0);
  }
}

TEST_F(RestaurantWashTest, ARestaurantChangeDuringARunStopsItAndATogglePutsTheResultAway) {
  platform::ScopedManualClock clock;
  CRestaurantWashWnd* wash = Wash("Ann");
  ASSERT_NE(wash, nullptr);
  Click(wash, wash->Button(CRestaurantWashWnd::BT_START));
  Click(wash, wash->Button(CRestaurantWashWnd::BT_HIDE));
  EXPECT_FALSE(wash->IsShow());
  EXPECT_EQ(wash->GetWashPage(), CRestaurantWashWnd::PAGE_WASHING) << "hiding keeps the run";
  for (const std::string& msg : packwriter::RestaurantSceneMessages(packwriter::SampleRestaurant("Bo", "Wok"), false)) {
    Feed(msg);
  }
  std::vector<std::string> sent = TakeSent();
  // Searched for rather than compared as a whole, since entering Bo's restaurant may send requests
  // of its own.
  EXPECT_NE(std::find(sent.begin(), sent.end(), RestaurantMsg(51, 0, 0, 0, "Ann")), sent.end());
  Feed(RestaurantMsg(51, 0, 2));
  // The first toggle hides the result and the second shows the panel again, now back at the intro.
  g_pRestaurantWnd->ToggleWashWnd();
  g_pRestaurantWnd->ToggleWashWnd();
  EXPECT_EQ(wash->GetWashPage(), CRestaurantWashWnd::PAGE_INTRO);
  Click(wash, wash->CloseButton());
  EXPECT_FALSE(wash->IsShow());
}

TEST_F(RestaurantWashTest, EventsArePagedAndForgottenWithTheWindow) {
  CRestaurantWashWnd* wash = Wash("Ann");
  ASSERT_NE(wash, nullptr);
  Feed(RestaurantMsg(19, 0, 0));
  // The same event window takes the later events, so this pointer is used until the panel is
  // closed.
  auto* events = dynamic_cast<CRestaurantWashEventWnd*>(g_pRestaurantWnd->GetWashEventWnd());
  ASSERT_NE(events, nullptr);
  EXPECT_EQ(events->GetPosition(), 0);
  EXPECT_FALSE(events->PrevButton()->IsShow());
  EXPECT_FALSE(events->NextButton()->IsShow()) << "1/1";
  EXPECT_EQ(events->TabHolder(), wash);
  Feed(RestaurantMsg(19, 0, 1));
  EXPECT_EQ(events->GetPosition(), 1) << "2/2";
  EXPECT_TRUE(events->PrevButton()->IsShow());
  EXPECT_FALSE(events->NextButton()->IsShow());
  // With the third event the positions run from 0 to 2, so two clicks back reach the first and two
  // forward the last.
  Feed(RestaurantMsg(19, 0, 0));
  Click(events, events->PrevButton());
  Click(events, events->PrevButton());
  EXPECT_EQ(events->GetPosition(), 0);
  EXPECT_FALSE(events->PrevButton()->IsShow()) << "the first hides previous";
  EXPECT_TRUE(events->NextButton()->IsShow());
  Click(events, events->NextButton());
  Click(events, events->NextButton());
  EXPECT_EQ(events->GetPosition(), 2);
  EXPECT_FALSE(events->NextButton()->IsShow()) << "the last hides next";
  Click(wash, wash->CloseButton());
  // The event window goes together with the panel; events must not be used from here on.
  EXPECT_EQ(g_pRestaurantWnd->GetWashEventWnd(), nullptr);
  EXPECT_TRUE(g_RestaurantMgr.WashEvents().empty());
}

}  // namespace
}  // namespace restaurant_test
