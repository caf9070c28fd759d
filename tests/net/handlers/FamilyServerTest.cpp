// A guild board, an arena list and a house entry from the scripted game
// server through the real socket layer, each answered by a request that the
// server checks byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/game/GameData.h"
#include "model/house/HouseData.h"
#include "model/house/PropRecord.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/MsgTable.h"
#include "net/handlers/SocketWindow.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/GameWorld.h"
#include "support/app/Recording.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "world/Character.h"

namespace {

using gamescript::Message;

// Plays one session over a local connection, in which each step depends on the one before. Three
// times over, the test waits with PumpUntil until a message has changed the game state, then sends
// the request the script expects at that point. The script's fields are filled in before the
// server is built from them, and the server is started before its port is used.
class FamilyServerTest : public handler_test::ScriptServerTest {};

TEST_F(FamilyServerTest, GuildBoardArenaListAndHouseEntryArriveAndTheirRequestsGoBack) {
  g_pCharacter->m_SelfHelper.SetStatus(8);  // the arenas are open to the player
  std::string house;
  const std::string id("\x2A\0\0\0", 4), owner = "Ann";
  AppendPropRecord(house, 0, 4, id.data());
  AppendPropRecord(house, 2, static_cast<int>(owner.size()), owner.data());
  gamescript::FamilyScript script;
  script.guildBoard = "Wolves\rAnn\r0\r-1\rhunt at dawn\rred\fblue";
  script.guildRequest = Message(1038, 0, 0, 0, 0, "amy");
  script.arenaSubType = 1;
  script.arenaFace = 12;
  script.arenaParam = 30;
  // Twelve bytes: a two-byte element with tag 2 holding the name, a one-byte element with tag 1
  // holding 0x1E, then three zero bytes. The literal is split before Bo because B is a hex digit
  // and would otherwise join the escape in front of it.
  script.arenaList = std::string("\x02\x02\x00" "Bo" "\x01\x01\x00\x1E" "\x00\x00\x00", 12);
  script.arenaRequest = Message(279, 0, 0x0001, 12);
  script.houseEntry = house;
  script.houseRequest = Message(1428, 0, 0, 0, 24, "card");
  CScriptServer server(gamescript::Families(script));
  ASSERT_TRUE(server.Start());
  net->SetServer(0, "127.0.0.1", server.Port());
  net->Connect(0, false);

  ASSERT_TRUE(PumpUntil([] { return g_pGameData->m_GuildData.guildName == "Wolves"; }));
  EXPECT_EQ(g_pGameData->m_GuildData.teams.size(), 2u);
  control.SEND_Guild_Add_Member("amy");

  const CArenaBlock& singles = CPKMgr::m_SingleList;
  ASSERT_TRUE(PumpUntil([&] { return singles.GetCount() > 0; }));
  EXPECT_STREQ(singles.GetData(0)->m_szName, "Bo");
  EXPECT_EQ(singles.m_wNpcFace, 12);
  // The face is read back from the stored list, so the request matches the expected 12 only if the
  // list was applied.
  control.SEND_QueryArena(1, 0, singles.m_wNpcFace);

  ASSERT_TRUE(PumpUntil([] { return CHouseScene::IsInHouse() != 0; }));
  EXPECT_EQ(CHouseScene::GetOwner(), "Ann");
  EXPECT_EQ(CHomeDetailMgr::Property().m_dwHouseId, 42u);
  control.SEND_HouseOper(24, "card", 4);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
