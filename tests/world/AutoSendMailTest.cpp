// Auto-mail: the waypoint tables expanded in place, the route into them by
// the 9-tile rule or the nearest waypoint, the direct walk to a near
// addressee, the 5-second rule, and the hand-over at the addressee.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/GameObjects.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "support/app/GameState.h"
#include "support/app/GameWorld.h"
#include "support/app/MapCharacters.h"
#include "tools/server/GameScript.h"
#include "world/AutoSendMail.h"

namespace {

// The auto-mail with its leg planning only counted (no agent, no map).
class CountingMail : public CAutoSendMail {
 public:
  bool PlanLeg(int, int, int, CGameMap*) override {
    plans++;
    return true;
  }
  int plans = 0;
};

// The end tile of each leg as "map:x,y" (flag 4 marked "!").
std::vector<std::string> EndsOf(const RouteLegs& legs) {
  std::vector<std::string> out;
  for (const tagRouteLeg& leg : legs) {
    const tagJumpPoint& p = leg.points.front();
    out.push_back(std::to_string(leg.nToMap) + ":" + std::to_string(p.x2) + "," + std::to_string(p.y2) +
                  ((leg.nFlags & 4) ? "!" : ""));
  }
  return out;
}

class AutoSendMailTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.now = 1000;
    mail.SetActive(1);
  }
  platform::ScopedManualClock clock;
  CountingMail mail;
};

TEST_F(AutoSendMailTest, WaypointTablesExpandTheirLinksInPlace) {
  std::vector<const tagRouteTableEntry*> points;
  CAutoSendMail::CollectWaypoints(3, points);
  // Table 102's three, table 103's four, then table 3's eleven.
  ASSERT_EQ(points.size(), 18u);
  EXPECT_EQ(points[0]->nX, 487);
  EXPECT_EQ(points[3]->nX, 432);
  EXPECT_EQ(points[5]->nFlags, 5);  // (355, 430) is reached exactly
  EXPECT_EQ(points[7]->nX, 318);
  EXPECT_EQ(points[17]->nX, 128);
  CAutoSendMail::CollectWaypoints(11, points);
  EXPECT_EQ(points.size(), 3u);
  CAutoSendMail::CollectWaypoints(13, points);
  EXPECT_TRUE(points.empty());
}

TEST_F(AutoSendMailTest, FromTheCarrierToAkaiAlongTheTablesInOrder) {
  ASSERT_TRUE(mail.RouteToTarget("阿恺", 1, 506, 523, nullptr, 0));
  EXPECT_EQ(EndsOf(mail.GetLegs()),
            (std::vector<std::string>{"1:487,527", "1:471,528", "1:444,498", "1:432,500", "1:368,430", "1:355,430!",
                                      "1:346,444", "1:318,444", "1:297,446", "1:277,446", "1:248,447", "1:226,447",
                                      "1:209,451", "1:192,424", "1:171,396", "1:154,368", "1:133,367", "1:128,371",
                                      "1:126,374"}));
  EXPECT_EQ(mail.plans, 1);
  EXPECT_TRUE(mail.IsSending());
  EXPECT_STREQ(mail.GetTargetEntry()->szPlace, "太极平原");
}

TEST_F(AutoSendMailTest, TheRouteIsEnteredWhereTheWalkerStands) {
  struct {
    const char* what;
    int x, y;
    const char* first;
    size_t legs;
  } cases[] = {
      {"within 9 tiles of a middle waypoint", 300, 445, "1:297,446", 11},
      {"the nearest, or the one after it when that is no farther", 458, 513, "1:444,498", 17},
      {"the nearest when the one after it is farther", 460, 515, "1:471,528", 18},
      {"the addressee nearer than every waypoint: straight there", 120, 385, "1:126,374", 1},
  };
  for (const auto& c : cases) {
    CountingMail m;
    m.SetActive(1);
    ASSERT_TRUE(m.RouteToTarget("阿恺", 1, c.x, c.y, nullptr, 0)) << c.what;
    ASSERT_FALSE(m.GetLegs().empty());
    EXPECT_EQ(EndsOf(m.GetLegs()).front(), c.first) << c.what;
    EXPECT_EQ(m.GetLegs().size(), c.legs) << c.what;
  }
}

TEST_F(AutoSendMailTest, AFailedStartIsNotRetriedForFiveSeconds) {
  // No waypoint of "小书" lies on map 3 and no jump leads there.
  EXPECT_FALSE(mail.RouteToTarget("小书", 3, 10, 10, nullptr, 0));
  clock.Advance(4000);
  EXPECT_FALSE(mail.RouteToTarget("路飞飞", 1, 10, 10, nullptr, 0));
  EXPECT_EQ(mail.plans, 0);
  clock.Advance(1000);
  EXPECT_TRUE(mail.RouteToTarget("路飞飞", 1, 10, 10, nullptr, 0));
}

TEST_F(AutoSendMailTest, MailTextsNameTheirAddressees) {
  EXPECT_EQ(mail.FindMailNpc("寄给小威的信", 3)->nMapNo, 2);
  EXPECT_EQ(mail.FindMailNpc("寄给小威的信", 2), nullptr);  // not the carrier
  EXPECT_EQ(mail.FindMailNpc("", 3), nullptr);
  EXPECT_FALSE(mail.IsMailNpcName("阿恺"));
  ASSERT_TRUE(mail.RouteToTarget("阿恺", 1, 506, 523, nullptr, 0));
  EXPECT_TRUE(mail.IsMailNpcName("老阿恺"));
  // A new target name drops the route and the status.
  mail.m_bPackFull = 1;
  EXPECT_EQ(mail.SetTargetName("hero"), 1);
  EXPECT_EQ(mail.SetTargetName("hero"), 0);
  EXPECT_EQ(mail.m_bPackFull, 0);
  EXPECT_FALSE(mail.IsActive());
  EXPECT_FALSE(mail.IsSending());
}

TEST(AutoSendMailHandOverTest, AtTheAddresseeTheMailIsHandedOverOnceThenAPause) {
  test::GameWorld world;
  ASSERT_TRUE(LoadGameData());
  test::ResetGameWideState();
  platform::ScopedManualClock clock;
  clock.now = 1000;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  CGameNet net{1, nullptr, 1124, 51};
  g_pGameControl = &control;
  g_pGameNet = &net;
  CountingMail mail;
  mail.SetActive(1);
  ASSERT_TRUE(mail.RouteToTarget("阿恺", 1, 506, 523, nullptr, 0));

  // Arrived, the NPC not in view: nothing is handed over.
  EXPECT_EQ(mail.OnArrived(), 0);
  EXPECT_TRUE(PendingPayloads(net).empty());
  EXPECT_FALSE(mail.IsDelaying());

  test::PlaceCharacter(4242, 2, 126, 374, "阿恺");
  clock.Advance(5000);
  // Near the target the next start hands over instead of routing.
  EXPECT_FALSE(mail.RouteToTarget("阿恺", 1, 125, 373, nullptr, 0));
  EXPECT_EQ(PendingPayloads(net), (std::vector<std::string>{gamescript::Message(1010, 4242)}));
  EXPECT_TRUE(mail.IsDelaying());
  clock.Advance(14999);
  EXPECT_TRUE(mail.IsDelaying());
  clock.Advance(1);
  EXPECT_FALSE(mail.IsDelaying());

  g_pGameControl = nullptr;
  g_pGameNet = nullptr;
  test::ResetGameWideState();
}

TEST(AutoSendMailHandOverTest, AStuckWalkerDropsTheRoute) {
  platform::ScopedManualClock clock;
  clock.now = 1000;
  CountingMail mail;
  mail.SetActive(1);
  ASSERT_TRUE(mail.RouteToTarget("阿恺", 1, 506, 523, nullptr, 0));
  CRoutingRegistry registry;
  registry.AddClient(&mail);
  for (int i = 0; i < 5; i++) registry.ReportPos(1, 506, 523);
  EXPECT_FALSE(mail.IsSending());
  EXPECT_STREQ(mail.GetTarget().szName, "阿恺");
}

}  // namespace
