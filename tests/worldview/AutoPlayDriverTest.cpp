// The game's automatic-play driver behind the stepping: installed by the
// world view, a route that skips to a later leg walks on from the walker's
// tile instead of reading as its end, a target that cannot be approached is
// given up, and the auto-mail's receiver is named from the mail's text.
#include <gtest/gtest.h>

#include <cstring>

#include "tools/packwriter/MapJumpWriter.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/AutoSendMail.h"
#include "world/MapJumpInfo.h"
#include "worldview/AutoPlayDriver.h"
#include "worldview/WorldViewFixture.h"

namespace test {
namespace {

class AutoPlayDriverTest : public WorldViewTest {
 protected:
  void TearDown() override {
    SetAutoPlayDriver(nullptr);
    g_MapJumpInfo.Clear();
    WorldViewTest::TearDown();
  }
  CAutoPlayDriver driver;
};

TEST_F(AutoPlayDriverTest, TheWorldViewInstallsTheGamesDriver) {
  SetAutoPlayDriver(nullptr);
  delete new CGameWnd;
  EXPECT_EQ(&AutoPlay(), &GameAutoPlay());
}

TEST_F(AutoPlayDriverTest, ALegPlannedAfterASkipWalksOnFromTheWalkersTile) {
  // Map 5's tile (33, 33), three tiles from the player, leads to map 6.
  g_MapJumpInfo.ReadText(packwriter::MapJumpText({{1, "plain", 5, 0}, {2, "hill", 6, 0}}, {{1, 33, 33, 2, 4, 4}}));
  const tagRouteTableEntry hill[] = {{"hill", 2, 6, 20, 20, 0, "hill", "hill"}};
  CAutoMapRouting router;
  router.SetTargetTable(hill, 1);
  router.SetActive(1);
  ASSERT_TRUE(router.RouteTo("hill"));
  // The jump tile is near: the walking leg is skipped and the jump leg planned.
  EXPECT_EQ(driver.AdvanceLegs(&router, 5, kPlayerX, kPlayerY), CAutoMapRouting::ADVANCE_SKIPPED);
  EXPECT_EQ(router.GetLegs().size(), 2u);
  int x = -1, y = -1;
  ASSERT_TRUE(driver.GetNextStep(&router, x, y));
  EXPECT_FALSE(x == kPlayerX && y == kPlayerY);
  // No route: nothing to walk, no step.
  EXPECT_GT(driver.AdvanceLegs(nullptr, 5, kPlayerX, kPlayerY), 0);
  EXPECT_FALSE(driver.GetNextStep(nullptr, x, y));
  EXPECT_FALSE(driver.GetNextJumpPoint(nullptr, x, y));
}

TEST_F(AutoPlayDriverTest, ATargetThatCannotBeApproachedIsGivenUp) {
  CAutoFight::SetTarget(77, kPlayerX + 5, kPlayerY);
  driver.SetFailedTarget();
  EXPECT_EQ(CAutoFight::GetTarget(), 0u);
}

TEST_F(AutoPlayDriverTest, TheMailsReceiverIsTheMailNpcItsTextNames) {
  const tagRouteTableEntry* npc = nullptr;
  for (int i = 0; i < CAutoSendMail::MAIL_NPC_COUNT && !npc; i++) {
    if (CAutoSendMail::MailNpcTable()[i].nFlags & CAutoSendMail::FLAG_WAYPOINTS) npc = &CAutoSendMail::MailNpcTable()[i];
  }
  ASSERT_NE(npc, nullptr);
  const std::string mail = std::string("寄给") + npc->szName + "的信";
  EXPECT_STREQ(driver.FindMailNpc(mail.c_str()), npc->szName);
  EXPECT_EQ(driver.FindMailNpc("寄给无人的信"), nullptr);
  EXPECT_EQ(driver.FindMailNpc(nullptr), nullptr);
  EXPECT_EQ(driver.GetMailRouting(), &g_AutoSendMail);
  // Nothing carried: no mail, no postage.
  EXPECT_EQ(driver.CarriedMail(), nullptr);
  EXPECT_FALSE(driver.HasPostage());
}

}  // namespace
}  // namespace test
