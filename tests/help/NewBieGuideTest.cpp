// The newbie guides: their step tables, going to steps, the events that end
// a step, and the arrow's item target.
#include <gtest/gtest.h>

#include "help/NewBieGuide.h"

namespace {

class NewBieGuideTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (CNewBieGuide* guide : {&g_NewBieGuide, &g_HouseGuide, &g_VolcanoGuide,
                                static_cast<CNewBieGuide*>(&g_GardenGuide), static_cast<CNewBieGuide*>(&g_RestaurantGuide)}) {
      guide->Clear();
    }
    g_wGuideItemKind = 533;
  }
};

TEST_F(NewBieGuideTest, EachGuideBuildsItsTableAndAMissingStepEndsIt) {
  const struct {
    CNewBieGuide* guide;
    int count;
    int first;  // a step the guide has
  } guides[] = {{&g_NewBieGuide, 47, 3}, {&g_HouseGuide, 27, 3}, {&g_VolcanoGuide, 1, 0},
                {&g_GardenGuide, 21, 1}, {&g_RestaurantGuide, 17, 1}};
  for (const auto& g : guides) {
    EXPECT_EQ(g.guide->GotoStep(g.first), 1) << g.count;
    EXPECT_TRUE(g.guide->IsActive());
    EXPECT_EQ(g.guide->m_nStepCount, g.count);
    EXPECT_EQ(g.guide->GotoStep(99), 0) << "no such step";
    EXPECT_FALSE(g.guide->IsActive());
    EXPECT_EQ(g.guide->m_nStepCount, 0);
  }
  EXPECT_EQ(g_RestaurantGuide.GotoStep(0), 0) << "the restaurant guide has no step 0";
  EXPECT_FALSE(g_RestaurantGuide.IsActive());
  // Its steps are listed 1-14, 16, 15, 17.
  g_RestaurantGuide.GotoStep(1);
  EXPECT_EQ(g_RestaurantGuide.m_pSteps[14]->m_wStep, 16);
  EXPECT_EQ(g_RestaurantGuide.m_pSteps[15]->m_wStep, 15);
  EXPECT_EQ(g_RestaurantGuide.m_pSteps[15]->m_strText, "选择购买数量后\n点击确定购买");
}

TEST_F(NewBieGuideTest, WindowEventsEndOnlyTheStepThatWaitsForThem) {
  g_NewBieGuide.GotoStep(34);
  EXPECT_FALSE(g_NewBieGuide.CheckWndStep(876, 0)) << "step 34 waits for the mall to open";
  EXPECT_TRUE(g_NewBieGuide.CheckWndStep(876, 1));
  g_NewBieGuide.GotoStep(36);
  EXPECT_TRUE(g_NewBieGuide.CheckWndStep(876, 0));
  EXPECT_FALSE(g_NewBieGuide.CheckMsgStep(0, 0, 876, 1)) << "the furniture event's values differ";
  g_NewBieGuide.Clear();
  EXPECT_FALSE(g_NewBieGuide.CheckWndStep(876, 0)) << "an idle guide takes no event";
}

TEST_F(NewBieGuideTest, WalkTargetsThatAreNumbersJump) {
  g_NewBieGuide.GotoStep(1);
  g_NewBieGuide.GoTo("3");
  EXPECT_EQ(g_NewBieGuide.m_nCurStep, 3);
  g_NewBieGuide.GoTo("99");
  EXPECT_EQ(g_NewBieGuide.m_nCurStep, 0) << "past the steps: step 0";
  g_NewBieGuide.GotoStep(14);
  EXPECT_EQ(g_NewBieGuide.RouteTarget(), "考拉");
}

TEST_F(NewBieGuideTest, TheHouseGuidesStepTwelveGoesOnByItself) {
  g_HouseGuide.GotoStep(12);
  g_HouseGuide.CheckGoodStep(40, 2089);
  EXPECT_EQ(g_HouseGuide.m_nCurStep, 13);
  g_HouseGuide.GotoStep(5);
  EXPECT_TRUE(g_HouseGuide.CheckMsgStep(1, 0xFFFF, 1, 37));
}

TEST_F(NewBieGuideTest, GardenStepsFollowEachOtherAndEndAfterTheLast) {
  g_RestaurantGuide.GotoStep(14);
  for (int expected : {15, 16, 17}) {
    g_RestaurantGuide.NextStep();
    EXPECT_EQ(g_RestaurantGuide.m_nCurStep, expected);
  }
  g_RestaurantGuide.NextStep();
  EXPECT_FALSE(g_RestaurantGuide.IsActive());
  g_GardenGuide.GotoStep(9);
  EXPECT_EQ(g_GardenGuide.GetCurStep()->m_nState, 2);
}

TEST_F(NewBieGuideTest, ItemStepsAimAtTheSlotOrTheItemKind) {
  g_NewBieGuide.GotoStep(6);  // the guide item double-clicked in pack 1, wherever it is
  EXPECT_TRUE(g_NewBieGuide.IsAimGood(533, 1, 17));
  EXPECT_FALSE(g_NewBieGuide.IsAimGood(534, 1, 17));
  EXPECT_FALSE(g_NewBieGuide.IsAimGood(533, 2, 17));
  g_NewBieGuide.GotoStep(12);  // put down on slot 0 of pack 1
  EXPECT_TRUE(g_NewBieGuide.IsAimGood(1, 1, 0));
  EXPECT_FALSE(g_NewBieGuide.IsAimGood(533, 1, 1));
  g_NewBieGuide.GotoStep(10);  // picked up from place 4
  EXPECT_EQ(g_NewBieGuide.CheckPickGoodStep(3, 533), 0);
  EXPECT_EQ(g_NewBieGuide.CheckPickGoodStep(4, 533), 1);
  g_HouseGuide.GotoStep(5);  // the furniture icon of kind 37 in window 47
  EXPECT_TRUE(g_HouseGuide.IsAimGood(37, 47, 3));
  EXPECT_FALSE(g_HouseGuide.IsAimGood(36, 47, 3));
}

}  // namespace
