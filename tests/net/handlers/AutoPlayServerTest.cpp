// Auto-play against the scripted game server through the real socket layer:
// a route to a target on another map, planned over the fixture jump file,
// walks on when the server moves the player across; the hunt attacks a
// monster the server shows and picks up the item it drops next to the
// player (the server reads the pick-up request); without potions the hunt
// leaves for the character selection with reason 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/AutoPickMgr.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "net/handlers/TwoMapServerFixture.h"
#include "support/app/WorldFiles.h"
#include "tools/packwriter/MapJumpWriter.h"
#include "tools/packwriter/PackWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "world/Action.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapJumpInfo.h"
#include "world/PathFinder.h"
#include "world/SelfHelper.h"
#include "world/Light.h"

namespace auto_play_server_test {

using gamescript::Le16;
using gamescript::Message;

const DWORD kPlayer = 7, kMonster = 501, kItem = 901;
const tagRouteTableEntry kCaveTarget[] = {{"cave", 2, 2, 15, 5, 0, "cave", "hermit"}};

class AutoPlayServerTest : public handler_test::TwoMapServerTest {
 protected:
  void PrepareWorld() override {
    TwoMapServerTest::PrepareWorld();
    // Map 1's tile (20, 10) leads to (5, 5) on map 2.
    packwriter::WriteFileBytes(world.dir.File("data/mail.mjp"),
                               packwriter::MapJumpFile({{1, "town", 1, 0}, {2, "cave", 2, 0}}, {{1, 20, 10, 2, 5, 5}}));
  }
  void SetUp() override {
    TwoMapServerTest::SetUp();
    ASSERT_TRUE(g_MapJumpInfo.Load(kMapJumpFilePath));
    g_pCharacter->SetId(kPlayer);
    g_pCharacter->MoveTo(10, 10);
    g_pGlobalData->m_AutoPick.m_dwFlags = 1u << CAutoFight::FLAG_FIGHT | 1u << CAutoFight::FLAG_PICK_ALL;
    CAutoFight::InitMembers();
    CAutoFight::SetActive(1);
    grid.assign(40 * 40, 0);
    request.Set(1, 0, 0, 40, 40, grid.data(), 10, 10, 10, 10);
  }
  void TearDown() override {
    CAutoFight::SetActive(0);
    CAutoFight::ReleaseMembers();
    CAutoFight::GetStopReasonText();
    g_MapJumpInfo.Clear();
    TwoMapServerTest::TearDown();
  }

  std::vector<DWORD> grid;
  tagFindPathParam request{};
};

TEST_F(AutoPlayServerTest, RoutedAcrossMapsTheHuntAttacksPicksUpAndLeavesWithoutPotions) {
  std::string monster = gamescript::CharacterRecord(kMonster, KIND_MONSTER, 12);
  monster[7] = '\xFF';  // a monster the hunt may take
  CScriptServer server({
      SServerStep::Send(Message(10, kMonster, 11, 10, 0, monster)),
      SServerStep::Send(Message(610, kItem, 11, 11, 0, Le16(98) + '\0' + "ring" + std::string("\0\0\x05", 3))),
      SServerStep::Expect(Message(1001, 0, 11, 11)),
      SServerStep::Send(Message(51, kPlayer, 5, 5, 0, "2")),
  });
  ASSERT_TRUE(server.Start());

  // The route to the cave: to the jump tile on map 1, across, on to the target.
  CAutoMapRouting* router = CAutoFight::GetRouting();
  router->SetTargetTable(kCaveTarget, 1);
  router->SetActive(1);
  ASSERT_TRUE(router->RouteTo("cave"));
  ASSERT_EQ(router->GetLegs().size(), 3u);
  EXPECT_EQ(router->GetPath().back()->x, 20);

  net->SetServer(0, "127.0.0.1", server.Port());
  net->Connect(0, false);
  ASSERT_TRUE(PumpUntil([] {
    return g_pGlobalData->m_MapArray.FindCharacter(kMonster) && g_pGlobalData->m_MapArray.FindGood(kItem);
  }));

  // The monster beside the player is attacked; the ring beside it is picked up.
  EXPECT_EQ(CAutoFight::FightStep(&request), CAutoFight::STEP_ACTION);
  EXPECT_EQ(g_pCharacter->GetPendingAction().nKind, ACTION_ATTACK);
  EXPECT_EQ(g_pCharacter->GetPendingAction().dwSourceId, kMonster);
  EXPECT_EQ(CAutoFight::PickFailCount(), 1);  // the one request went out for it

  // The server moves the player to map 2: the route walks on there.
  ASSERT_TRUE(PumpUntil([&] { return std::string(map.GetMapName()) == "2"; }));
  ASSERT_EQ(router->GetLegs().size(), 1u);
  EXPECT_EQ(router->GetLegs().front().nFromMap, 2);
  EXPECT_EQ(router->GetPath().back()->x, 15);
  EXPECT_TRUE(server.Wait()) << server.Error();

  // No potion for a low body strength: the hunt stops and leaves for the
  // character selection, which shows why.
  g_pCharacter->SetInfoU16(PLAYER_HP, 10);
  g_pCharacter->SetInfoU16(PLAYER_HP_MAX, 500);
  CAutoFight::AutoDrinkHp(300);
  EXPECT_EQ(CSelfHelper::CountFrameMsg(MW_BACK_TO_SELECTION, 0, 0), 1);
  EXPECT_FALSE(CAutoFight::IsRunning());
  EXPECT_STREQ(CAutoFight::GetStopReasonText(), "您没有恢复体力的药了");
}

}  // namespace auto_play_server_test
