// The rankings, the ranking words and yesterday's champion: rows of at most
// 100, the dish tab, the tab kept, a request at most every 30 s, the visits,
// the words' request, and the champion's layouts, scale and point tips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "platform/win32/Clock.h"
#include "restaurant/RestaurantChampionWnd.h"
#include "restaurant/RestaurantRankWnd.h"
#include "world/SelfHelper.h"
#include "RestaurantFixture.h"

namespace restaurant_test {
namespace {

using packwriter::PropList;

// Checks the ranking and champion windows by opening them as sub-windows of a fed restaurant,
// handing in made-up server answers and comparing the requests sent. The kept tab and the time of
// the last ranking request outlive the window that set them, so the fixture resets both around
// each test. Some closes and window changes are queued rather than done inside the click, and a
// test must run a frame or the frame messages before it sees them. The champion tests build on the
// same fixture.
class RestaurantRankWndTest : public RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    // With the last request at 0, a clock of 100000 is already past the 30 s wait, so the first
    // opening of the rankings does send its request.
    clock.now = 100000;
    CRestaurantRankWnd::StoredTab() = 0;
    CRestaurantRankWnd::RequestTick() = 0;
  }
  // Queued frame messages and filled choices are global too and would otherwise reach the next
  // test; they are cleared before the base fixture is torn down.
  void TearDown() override {
    CRestaurantRankWnd::StoredTab() = 0;
    CRestaurantRankWnd::RequestTick() = 0;
    CSelfHelper::ClearFrameMsgs();
    CEditPoper::ClearChoice();
    RestaurantTest::TearDown();
  }
  // The owner's name decides whose restaurant it is: "Ann" is fed as the own one, any other name
  // as a visited one.
  void Enter(const std::string& owner = "Ann") {
    packwriter::RestaurantScene scene = packwriter::SampleRestaurant(owner, "Diner", 5, 4);
    scene.record.rankWords = "Best in town";
    for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, owner == "Ann")) Feed(msg);
  }
  // Enters Ann's restaurant only if none is open, so a test may call Enter with another owner
  // first. Earlier requests are dropped before the switch, which leaves just those the opening
  // sends. Null means that no window of the wanted type came up.
  template <typename Wnd>
  Wnd* OpenSub(int index) {
    if (!g_pRestaurantWnd) Enter();
    if (!g_pRestaurantWnd) return nullptr;
    g_pRestaurantWnd->CloseSubWnd();
    TakeSent();
    g_pRestaurantWnd->SwitchSubWnd(index);
    return dynamic_cast<Wnd*>(g_pRestaurantWnd->GetSubWnd());
  }
  // Rankings of funds with `count` rows and an all-dish ranking of two.
  void FeedRanks(int count) {
    std::string money;
    for (int i = 0; i < count; i++) {
      // The names follow the index and the amounts fall from 1000, so row 3 is P3 with 997.
      money += packwriter::RestaurantRankRowBytes(0, "P" + std::to_string(i), 1000u - i, "R", "words", 3);
    }
    const std::string dishes =
        packwriter::RestaurantDishRankRowBytes(0, "Ann", 4, "Diner") + packwriter::RestaurantDishRankRowBytes(0, "Bo", 2, "Wok");
    // Key 0 carries the funds ranking and key 3 the dish ranking, packed into one compressed
    // answer to request 34.
    Feed(RestaurantMsg(34, 0, 0, 0, packwriter::RestaurantCompressed(PropList({{0, money}, {3, dishes}}))));
  }
  static void Click(CControl* wnd, CControl* control) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
  // The click message only says which control was used, so the new selection has to be in place
  // before it is sent.
  static void ToTab(CRestaurantRankWnd* wnd, int tab) {
    wnd->Tabs()->m_nSelected = tab;
    Click(wnd, wnd->Tabs());
  }
};

TEST_F(RestaurantRankWndTest, AtMostOneHundredRowsScrollByTheRest) {
  auto* rank = OpenSub<CRestaurantRankWnd>(7);
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(34)});
  struct {
    // Ten rows are visible and the range is what remains: 150 entries are cut to 100, which leaves
    // 100 - 10 = 90 to scroll. Five entries leave nothing to scroll.
    int entries, size, range, rows;
  } const cases[] = {{150, 100, 90, 10}, {5, 5, 0, 5}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    FeedRanks(c.entries);
    EXPECT_EQ(rank->RankingSize(), c.size) << c.entries;
    EXPECT_EQ(rank->ShownRows(), c.rows) << c.entries;
    EXPECT_EQ(rank->Scroll()->m_nRange, c.range) << c.entries;
  }
  FeedRanks(150);
  rank->Scroll()->SetPos(90);
  EXPECT_EQ(rank->ShownRows(), 10);
  rank->OnDraw();  // places 91-100
}

TEST_F(RestaurantRankWndTest, TheDishTabShowsAllDishesAndAnUnrankedDishIsEmpty) {
  auto* rank = OpenSub<CRestaurantRankWnd>(7);
  ASSERT_NE(rank, nullptr);
  FeedRanks(5);
  // The champion button belongs to the funds tab and is gone on the dish tab, where the dish edit
  // is present.
  ASSERT_NE(rank->ChampionButton(), nullptr);
  ToTab(rank, CRestaurantRankWnd::TAB_DISHES);
  EXPECT_EQ(rank->ChampionButton(), nullptr);
  ASSERT_NE(rank->DishEdit(), nullptr);
  EXPECT_STREQ(rank->DishEdit()->GetText(), "所有菜");
  EXPECT_EQ(rank->RankingSize(), 2);
  // The window fills the drop-down only when asked: all dishes first, then the names from the dish
  // table in its order.
  rank->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(rank->DishEdit()));
  ASSERT_GT(CEditPoper::Choices().size(), 1u);
  EXPECT_EQ(CEditPoper::Choices()[0].strText, "所有菜");
  EXPECT_EQ(CEditPoper::Choices()[1].strText, g_XmlRestaurantMgr.Dishes().begin()->second.m_strName);
  // Changing the text switches the ranking at once. Nothing was fed for this single dish, so its
  // list is empty rather than still showing the two rows of all dishes.
  rank->DishEdit()->SetText(CEditPoper::Choices()[1].strText.c_str());
  EXPECT_EQ(rank->RankingSize(), 0);
  EXPECT_EQ(g_RestaurantMgr.DishRanks().count(CEditPoper::Choices()[1].strText), 1u) << "the key is added empty";
  EXPECT_EQ(CRestaurantRankWnd::StoredTab(), CRestaurantRankWnd::TAB_DISHES);
}

TEST_F(RestaurantRankWndTest, TheSameTabKeepsSelectionAndScroll) {
  auto* rank = OpenSub<CRestaurantRankWnd>(7);
  ASSERT_NE(rank, nullptr);
  FeedRanks(30);
  rank->OnDraw();  // the scroll range follows the ranking
  // 30 rows less the ten visible make a range of 20.
  rank->Scroll()->SetPos(20);  // the end (the headless bar's track is short)
  ASSERT_EQ(rank->Scroll()->GetPos(), 20);
  // Rows are 21 high from y 85, so this point lies in row 2. With the bar at 20 the selection is
  // still 2: it counts rows on screen, not places in the ranking.
  rank->OnMouseMove(100, 85 + 21 * 2 + 4);
  rank->OnLeftButtonUp(100, 85 + 21 * 2 + 4);
  EXPECT_EQ(rank->GetSelected(), 2);
  ToTab(rank, 0);
  EXPECT_EQ(rank->GetSelected(), 2);
  EXPECT_EQ(rank->Scroll()->GetPos(), 20);
  // Another tab holds another ranking, so the old row and scroll position no longer apply and both
  // are reset.
  ToTab(rank, 1);
  EXPECT_EQ(rank->GetSelected(), -1);
  EXPECT_EQ(rank->Scroll()->GetPos(), 0);
}

TEST_F(RestaurantRankWndTest, RankingsAreAskedForAtMostEveryThirtySeconds) {
  OpenSub<CRestaurantRankWnd>(7);
  EXPECT_EQ(g_RestaurantMgr.GetCurRestaurant().GetOwnerName(), "Ann");
  EXPECT_EQ(CRestaurantRankWnd::RequestTick(), 100000u);
  // The clock now reads 130000, exactly 30000 after the request. One more millisecond lets a
  // request through, and the second switch after it adds none because the tick was renewed.
  clock.Advance(30000);
  TakeSent();
  g_pRestaurantWnd->SwitchSubWnd(7);
  g_pRestaurantWnd->SwitchSubWnd(7);
  EXPECT_TRUE(TakeSent().empty()) << "30 s are not more than 30 s";
  clock.Advance(1);
  g_pRestaurantWnd->SwitchSubWnd(7);
  g_pRestaurantWnd->SwitchSubWnd(7);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(34)});
  // A tick that wrapped around counts forward.
  CRestaurantRankWnd::RequestTick() = 0xFFFFFF00u;
  clock.now = 100;
  // The unsigned difference 100 - 0xFFFFFF00 is 356 ms, still within the wait, so nothing is asked
  // for.
  EXPECT_FALSE(CRestaurantRankWnd::RequestRanks());
}

TEST_F(RestaurantRankWndTest, ADoubleClickVisitsAndStaysAndTheChampionOpensAfterAFrame) {
  auto* rank = OpenSub<CRestaurantRankWnd>(7);
  ASSERT_NE(rank, nullptr);
  FeedRanks(5);
  TakeSent();
  rank->OnMouseMove(100, 85 + 21 * 7 + 4);
  EXPECT_EQ(rank->GetHover(), -1) << "below the five rows";
  rank->OnMouseMove(100, 85 + 21 * 3 + 4);
  // The message carries no position: the double click acts on the row hovered by the last mouse
  // move, here P3.
  rank->Msg(INPUT_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(5, 0, 0, 0, "P3")});
  EXPECT_EQ(g_pRestaurantWnd->GetSubWnd(), rank);
  // The button replaces the very window whose click is being handled, so the change waits until
  // that click is over.
  Click(rank, rank->ChampionButton());
  EXPECT_EQ(g_pRestaurantWnd->GetSubWnd(), rank) << "a frame later";
  Tick(1);
  EXPECT_NE(dynamic_cast<CRestaurantChampionWnd*>(g_pRestaurantWnd->GetSubWnd()), nullptr);
}

TEST_F(RestaurantRankWndTest, RankingWordsAreToggledAndSentWithTheirText) {
  auto* rank = OpenSub<CRestaurantRankWnd>(7);
  ASSERT_NE(rank, nullptr);
  TakeSent();
  Click(rank, rank->WordsButton());
  CRestaurantRankWordsWnd* words = rank->WordsWnd();
  ASSERT_NE(words, nullptr);
  // The edit starts with the words from the fed restaurant record; a second click on the same
  // button closes the window again.
  EXPECT_STREQ(words->Edit()->GetText(), "Best in town");
  Click(rank, rank->WordsButton());
  EXPECT_EQ(rank->WordsWnd(), nullptr);
  // The two ends of the allowed length: an empty text is sent too, and 56 bytes is the longest the
  // edit takes. A longer text leaves the former one in place instead of being cut.
  for (const std::string& text : {std::string(), std::string(56, '\xB0')}) {
    Click(rank, rank->WordsButton());
    words = rank->WordsWnd();
    ASSERT_NE(words, nullptr);
    words->Edit()->SetText(text.c_str());
    if (!text.empty()) words->Edit()->SetText((text + "ab").c_str());  // beyond 56 bytes: refused
    EXPECT_EQ(std::string(words->Edit()->GetText()), text);
    Click(words, words->OkButton());
    EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(32, 0, 0, 0, text)}) << text.size();
    // OK only queues the close, so the words window is removed when the frame messages run.
    CSelfHelper::ExecuteFrameMsg();
    EXPECT_EQ(rank->WordsWnd(), nullptr) << "its close removes it";
  }
}

class RestaurantChampionWndTest : public RestaurantRankWndTest {
 protected:
  // Opens the champion window, checks that it asked for its data with message 33 and feeds the
  // answer under the same number. Each call reopens the window, so nothing is left from a previous
  // case.
  CRestaurantChampionWnd* Champion(const packwriter::ChampionInfo& info) {
    auto* wnd = OpenSub<CRestaurantChampionWnd>(12);
    if (!wnd) return nullptr;
    EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(33)});
    Feed(RestaurantMsg(33, 0, 278, 0, packwriter::ChampionInfoBytes(info)));
    return wnd;
  }
};

TEST_F(RestaurantChampionWndTest, TheScaleCoversBothCurves) {
  struct {
    // The higher peak of the two curves is rounded up to one leading digit: 25000 over 100 gives
    // 30000, and 150 over 20 gives 200. Flat curves still get 100, so the chart never has a zero
    // height to divide by.
    uint32_t champion, own;
    DWORD maximum;
  } const cases[] = {{150, 20, 200}, {9999, 0, 10000}, {100, 25000, 30000}, {0, 0, 100}};
  for (const auto& c : cases) {
    packwriter::ChampionInfo info;
    info.owner = "Bo";
    // The peaks sit at different points of the two curves, so the scale has to look at every point
    // and not just the first.
    info.curve[3] = c.champion;
    info.ownCurve[5] = c.own;
    CRestaurantChampionWnd* wnd = Champion(info);
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->HasData());
    EXPECT_FALSE(wnd->IsOwnChampion());
    EXPECT_EQ(wnd->GetChartMaximum(), c.maximum) << c.champion << " " << c.own;
    EXPECT_TRUE(wnd->VisitButton()->IsShow());
  }
}

TEST_F(RestaurantChampionWndTest, AnOwnChampionDrawsOneCurveAndHidesTheVisit) {
  packwriter::ChampionInfo info;
  info.owner = "Ann";
  info.ownCurve[0] = 90000;  // not drawn: the own is the champion
  CRestaurantChampionWnd* wnd = Champion(info);
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->IsOwnChampion());
  EXPECT_TRUE(wnd->OwnCurve().empty());
  // Had the 90000 been counted, the scale would lie far above this minimum.
  EXPECT_EQ(wnd->GetChartMaximum(), 100u);
  EXPECT_FALSE(wnd->VisitButton()->IsShow());
}

TEST_F(RestaurantChampionWndTest, TheVisitGoesToTheBoundedChampionName) {
  auto* wnd = OpenSub<CRestaurantChampionWnd>(12);
  ASSERT_NE(wnd, nullptr);
  std::string bytes = packwriter::ChampionInfoBytes(packwriter::ChampionInfo());
  // The 16 name bytes have no terminating zero. A read that ran on to the next zero would take in
  // the two Y bytes after them, and the request below would show it.
  bytes.replace(0, 18, std::string(16, 'Z') + "YY");  // a name filling its field, then the looks
  Feed(RestaurantMsg(33, 0, 278, 0, bytes));
  TakeSent();
  Click(wnd, wnd->VisitButton());
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(5, 0, 0, 0, std::string(16, 'Z'))});
  // Unlike a visit from the rankings, this one closes its window, again through a queued frame
  // message.
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(g_pRestaurantWnd->GetSubWnd(), nullptr);
}

TEST(RestaurantPayoffTip, PointsZeroAndSixOfYesterday) {
  // Point n closes a span of four hours: point 1 is 0:00 to 4:00 of yesterday and point 6 is 20:00
  // to 24:00. Point 0 therefore falls on the last span of the day before.
  EXPECT_EQ(CRestaurantContainer::PayoffTip(0, 120, true), "前天 20:00--24:00\n收入：120资金");
  EXPECT_EQ(CRestaurantContainer::PayoffTip(6, 7, true), "昨日 20:00--24:00\n收入：7资金");
  // The amount is above 2147483647, so it must be printed as unsigned or it would come out
  // negative.
  EXPECT_EQ(CRestaurantContainer::PayoffTip(1, 3000000000u, true), "昨日 0:00--4:00\n收入：3000000000资金");
  // With false the line with day and hours is left out and the point's number has no effect on the
  // text.
  EXPECT_EQ(CRestaurantContainer::PayoffTip(2, 5, false), "收入：5资金");
}

}  // namespace
}  // namespace restaurant_test
