// The world families' handler tests: a small game world (game data loaded
// from a scratch install with a map, the player and the game-wide object), the
// program's hub, a root window that notes every window code it gets as
// "code/type/data", a show recorder standing in for the world view, an idle
// connection that keeps the requests sent and a clock the test drives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/GameObjects.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "support/app/GameState.h"
#include "support/app/GameWorld.h"
#include "support/app/ShowRecorder.h"
#include "support/app/WorldFiles.h"
#include "tools/server/GameScript.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "world/SelfHelper.h"
#include "world/Light.h"

namespace world_msg_test {

using gamescript::Message;

inline std::string U16(int v) { return std::string{char(v), char(v >> 8)}; }
inline std::string U32(uint32_t v) { return U16(static_cast<int>(v & 0xFFFF)) + U16(static_cast<int>(v >> 16)); }

// A root that notes the window codes (769 and up) it is sent.
class NotingRoot : public CMainWnd {
 public:
  // Notes what reaches the root from outside; the codes the root sends
  // itself while it handles one (closing other windows, say) are its own.
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (code >= 769 && depth == 0) {
      codes.push_back(std::to_string(code) + "/" + std::to_string(type) + "/" + std::to_string(data));
    }
    ++depth;
    const bool handled = CMainWnd::Msg(code, type, data);
    --depth;
    return handled;
  }
  int depth = 0;
  std::string Joined() const {
    std::string out;
    for (const std::string& c : codes) out += (out.empty() ? "" : " ") + c;
    return out;
  }
  std::vector<std::string> codes;
};

class WorldMsgTest : public ::testing::Test {
 protected:
  static constexpr DWORD kPlayer = 7;

  void SetUp() override {
    test::WriteMarkedMap(world.dir, "3", 30, 30, 1);
    test::WriteMarkedMap(world.dir, "4", 30, 30, 1);
    ASSERT_TRUE(LoadGameData());
    BuildShareText();
    test::ResetGameWideState();
    g_pGameMap = &map;
    map.LoadMap("3");
    g_pGameControl = &control;
    g_pGameNet = &net;
    g_pMainWnd = &root;
    g_pLight = &light;
    g_pWeather = &weather;
    g_pGameData->SetCharName("hero");
    g_pCharacter->SetId(kPlayer);
    g_pCharacter->MoveTo(10, 10);
  }
  void TearDown() override {
    g_pWeather = nullptr;
    g_pLight = nullptr;
    g_pMainWnd = nullptr;
    g_pGameNet = nullptr;
    g_pGameControl = nullptr;
    test::ResetGameWideState();
    g_pGameMap = nullptr;
    FreeShareText();
  }

  void Feed(const std::string& payload) {
    control.GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }
  std::vector<std::string> Sent() { return PendingPayloads(net); }
  CSimpleCharacter* Find(DWORD id) { return g_pGlobalData->m_MapArray.FindCharacter(id); }
  // A character in view of a kind at (x, y).
  CSimpleCharacter* Place(DWORD id, int kind, int x, int y) {
    CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(x, y, id, false);
    c->m_byInfo[CHAR_KIND] = static_cast<BYTE>(kind);
    c->MoveTo(x, y);
    return c;
  }
  std::string Log() const { return world.Log(); }
  // Frame count and duration of a row of the player's action table.
  static void SetActionRow(int row, int frames, int duration) {
    int32_t* values = g_pGlobalData->m_CharInfo1[row / CHARINFO_ANIM_ENTRIES][row % CHARINFO_ANIM_ENTRIES];
    values[3] = frames;
    values[4] = duration;
  }

  test::GameWorld world;
  platform::ScopedManualClock clock;
  CGameMap map;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  CGameNet net{1, nullptr, 1124, 51};
  NotingRoot root;
  CLight light;
  CWeather weather;
  test::ShowRecorder shows;
};

// A character record of 221 bytes: the id, a kind and a look number.
inline std::string CharRecord(uint32_t id, int kind, int look = 0, BYTE dead = 0, uint32_t state = 0) {
  std::string r(CHAR_RECORD_SIZE, '\0');
  for (int i = 0; i < 4; i++) r[i] = static_cast<char>(id >> (8 * i));
  r[CHAR_DEAD] = static_cast<char>(dead);
  for (int i = 0; i < 4; i++) r[CHAR_STATE + i] = static_cast<char>(state >> (8 * i));
  r[CHAR_KIND] = static_cast<char>(kind);
  r[CHAR_FIGURE] = static_cast<char>(look);
  r[CHAR_FIGURE + 1] = static_cast<char>(look >> 8);
  return r;
}

// A 16-byte target entry: the target, its new state, kind, flags, damage.
inline std::string Target(uint32_t id, uint32_t state = 0, int kind = 2, int flags = 2, int damage = 5) {
  return U32(id) + U32(state) + std::string{char(kind), char(flags)} + U16(damage) + U16(0) + U16(0);
}

}  // namespace world_msg_test
