// The player's own walks against the scripted game server, through the real
// socket layer and the frame loop: a walk the server accepts (416) completes
// on the next tile, one it refuses (418) puts the player back, and one it
// never answers is held one frame before its end until 20 s have passed on
// the manual clock, then put back.
#include <gtest/gtest.h>

#include <atomic>

#include "worldview/RoadFixture.h"

namespace test {
namespace {

constexpr uint16_t kWalkRequest = 3011;

class StepRoadTest : public WorldViewRoadTest {
 protected:
  // The player starts its own walk one tile to the right.
  static void WalkRight() {
    g_pCharacter->SetPendingAction(NextActionAt(ACTION_WALK, g_pCharacter->m_nX + 1, g_pCharacter->m_nY));
  }
  static bool StandsAt(int x) {
    const CCharacter& me = *g_pCharacter;
    return me.m_CurAction.nKind == 0 && me.m_nX == x && me.m_nY == kEntryY && me.m_nPixelX == 0;
  }
};

TEST_F(StepRoadTest, AWalkAcceptedCompletesRefusedGoesBackUnansweredEndsAfter20Seconds) {
  std::atomic<int> walks{0};
  std::vector<SServerStep> script = gamescript::Entry(EntryOf());
  script.push_back(SServerStep::Serve([&walks](const std::string& request, std::vector<std::string>& replies) {
    if (gamescript::TypeOf(request) != kWalkRequest) return false;
    const int n = ++walks;
    if (n == 1) replies.push_back(gamescript::Message(416));
    if (n == 2) replies.push_back(gamescript::Message(418));
    return n == 3;  // the third is never answered
  }));
  CScriptServer server(script, 10000);
  ASSERT_TRUE(server.Start());
  Enter(server);

  WalkRight();
  ASSERT_TRUE(RunUntil([&] { return walks == 1 && StandsAt(kEntryX + 1); }));

  WalkRight();
  ASSERT_TRUE(RunUntil([&] { return walks == 2; }));
  ASSERT_TRUE(RunUntil([] { return StandsAt(kEntryX + 1); }));

  WalkRight();
  const SCurAction& a = g_pCharacter->m_CurAction;
  ASSERT_TRUE(RunUntil([&] { return walks == 3 && a.nKind == ACTION_WALK && a.nElapsed == a.nDuration - 1; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
  // Held a while: still one frame before its end, drawn on the next tile.
  int frames = 0;
  RunUntil([&] { return ++frames > 10; });
  EXPECT_EQ(a.nKind, ACTION_WALK);
  EXPECT_EQ(a.nElapsed, a.nDuration - 1);
  EXPECT_EQ(g_pCharacter->m_nX, kEntryX + 2);
  SetTime(clock.now + CCharacter::WAIT_SERVER_MS);
  ASSERT_TRUE(RunUntil([] { return StandsAt(kEntryX + 1); }));
}

}  // namespace
}  // namespace test
