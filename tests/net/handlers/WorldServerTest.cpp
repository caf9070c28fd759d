// The world against the scripted game server through the real socket layer: a
// monster appears, walks and attacks the player, dies of the player's attack
// and vanishes; the weather turns and the player is teleported to another map.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"
#include "net/handlers/SocketWindow.h"
#include "net/handlers/TwoMapServerFixture.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/GameWorld.h"
#include "support/app/Recording.h"
#include "support/app/ShowRecorder.h"
#include "support/app/WorldFiles.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/Light.h"

namespace world_server_test {

class WorldServerTest : public handler_test::TwoMapServerTest {
 protected:
  test::ShowRecorder shows;
};

TEST_F(WorldServerTest, TheClientFollowsAMonsterTheWeatherAndAMapChange) {
  const gamescript::WorldScript script = gamescript::DemoWorldScript();
  CScriptServer server(gamescript::World(script));
  ASSERT_TRUE(server.Start());
  CCharacter& me = *g_pCharacter;
  me.SetId(static_cast<DWORD>(script.playerId));
  me.MoveTo(10, 10);
  net->SetServer(0, "127.0.0.1", server.Port());
  net->Connect(0, false);

  // The monster appears, walks next to the player and attacks it.
  CMapArray& index = g_pGlobalData->m_MapArray;
  ASSERT_TRUE(PumpUntil([&] {
    const CSimpleCharacter* m = index.FindCharacter(501);
    return m && m->m_Queue.Count() == 2;
  }));
  const CSimpleCharacter* monster = index.FindCharacter(501);
  // The move's own walk came after its group entry's, which was finished first.
  EXPECT_EQ(monster->m_nX, 11);
  EXPECT_EQ(monster->GetFigure(), 12);
  EXPECT_EQ(monster->m_Queue.pHead->nKind, ACTION_WALK);
  EXPECT_EQ(monster->m_Queue.pHead->nX, 11);
  const SNextAction* attack = monster->m_Queue.pTail;
  EXPECT_EQ(attack->nKind, ACTION_ATTACK);
  ASSERT_NE(attack->pTargets, nullptr);
  EXPECT_EQ(attack->pTargets->dwTargetId, 7u);
  EXPECT_EQ(attack->pTargets->wDamage, 30);

  // The player strikes back: the answer kills the monster, which vanishes;
  // the rain falls at night and the player is teleported.
  control.SEND_Player_Attack(0, 0, 501, 2);
  ASSERT_TRUE(PumpUntil([&] { return std::string(map.GetMapName()) == "2"; }));
  EXPECT_EQ(index.FindCharacter(501), nullptr);
  EXPECT_FALSE(me.IsWaitingServer());
  EXPECT_EQ(me.GetSentAction(), 1);  // answered
  EXPECT_EQ(weather.m_nKind, 1);
  EXPECT_EQ(g_pGameData->m_bNight, 1);
  EXPECT_EQ(light.m_dwAmbient, 0xFF000000u | 0xDDDDDD);  // 40 x 31 / 4 + 69 = 379, 221 in the rain
  EXPECT_EQ(me.m_nX, 20);
  EXPECT_EQ(me.m_nY, 21);
  EXPECT_EQ(map.GetCell(1, 1)->wTile, 2);  // the second map's mark
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace world_server_test
