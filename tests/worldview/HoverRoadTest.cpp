// The mouse over figures through the platform queue and the frame loop: the
// world view is the root's game screen over a small map, a monster and an NPC
// stand beside the player, and the pointer moved over each of them makes it
// the hover owner with its cursor kind (5 a monster, 8 an NPC).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/GameObjects.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/DrivenFrameFixture.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/WorldFiles.h"
#include "tools/packwriter/CharInfoWriter.h"
#include "tools/packwriter/DemoWorld.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "worldview/GameWnd.h"
#include "data/ResourceVersion.h"

namespace {

constexpr int kHoverMapSide = 40;
constexpr int kHoverX = 15, kHoverY = 18;
constexpr DWORD kHoverMonster = 701, kHoverNpc = 702;

class HoverRoadTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    ASSERT_TRUE(test::WriteDemoWorldData(dir));
    packwriter::PackWriter tiles, monsters, npcs;
    tiles.Add(1, gui_test::Framed(64, 32, 0xF6A6, 0xF585));
    // Figures of 64 x 64 whose canvas places them over their tile.
    for (int f = 0; f < 8; f++) {
      monsters.Add(5000 + f, Figure(0xF4A4));  // monster 160
      npcs.Add(300 + f, Figure(0xFA4A));       // NPC 1
    }
    ASSERT_TRUE(tiles.Write(data + "/tiles.sgl"));
    ASSERT_TRUE(monsters.Write(data + "/monster2.sgl"));
    ASSERT_TRUE(npcs.Write(data + "/npc1.sgl"));
    packwriter::MapGrid grid(kHoverMapSide, kHoverMapSide);
    for (int y = 0; y < kHoverMapSide; y++) {
      for (int x = 0; x < kHoverMapSide; x++) grid.At(x, y).tile = 1;
    }
    grid.BlockBorder(2);
    test::WriteMapFile(dir, "12", packwriter::MapFileV3(grid));
    StartDriven(packwriter::PackWriter{}, 800, 600);
    ASSERT_TRUE(LoadGameData());
    // One picture a direction from 0 for the monster and NPC rows.
    for (int table : {3, 5}) {
      for (int a = 0; a < CHARINFO_ANIM_ENTRIES; a++) {
        g_pGlobalData->m_CharInfo1[table][a][0] = 0;
        g_pGlobalData->m_CharInfo1[table][a][1] = 1;
      }
    }
    g_pGameMap = new CGameMap;
    ASSERT_TRUE(g_pGameMap->LoadMap("12"));
    SetDetectedResourceVersion(0);
    g_pCharacter->m_nX = kHoverX;
    g_pCharacter->m_nY = kHoverY;
    Place(kHoverMonster, KIND_MONSTER, 160, kHoverX + 3, kHoverY);
    Place(kHoverNpc, KIND_NPC, 1, kHoverX - 3, kHoverY);
    g_pMainWnd->Msg(GAMESTATE_GAME, 0, 0);
  }
  void TearDown() override {
    FreeGameData();
    test::Free(g_pGameMap);
    gui_test::DrivenFrameTest::TearDown();
  }
  static packwriter::Bytes Figure(uint16_t colour) {
    packwriter::ImageFrame frame;
    frame.width = 64;
    frame.height = 64;
    frame.offsetX = 96;
    frame.offsetY = 84;
    frame.pixels.assign(64 * 64, colour);
    return packwriter::ImageRecord({frame}, packwriter::ImageOptions{});
  }
  static void Place(DWORD id, int kind, WORD body, int x, int y) {
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = static_cast<BYTE>(kind);
    record[CHAR_FIGURE] = static_cast<BYTE>(body);
    CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(x, y, id, false);
    c->SetInfo(record, sizeof(record));
    c->SetId(id);
    c->MoveTo(x, y);
  }
  // A few frames, the pictures they ask for loading between them.
  void Frames(int n) {
    for (int i = 0; i < n; i++) {
      RunUntilFrame();
      while (g_pTexManage->RunLoaderOnce()) {
      }
      SetTime(clock.now + 40);
    }
  }
  // The screen point of a tile beside the player, whose tile's middle is the view's centre point.
  static POINT TilePoint(int dx) {
    CGameWnd* view = g_pMainWnd->m_pGameWnd;
    return {view->m_nCentreScreenX - 32 + dx * 64, view->m_nCentreScreenY - 16};
  }
  // The pointer moves as the platform reports it: its position, then the message.
  void PointerTo(int x, int y) {
    platform::NoteCursorPos(POINT{x, y});
    MouseTo(x, y);
  }
};

TEST_F(HoverRoadTest, PointerOverAMonsterAndAnNpcClaimsTheHoverWithTheirCursors) {
  ASSERT_NE(g_pMainWnd->m_pGameWnd, nullptr);
  Frames(4);
  // The figure covers (x, y - 48) to (x + 64, y + 16) of its tile's point.
  const POINT monster = TilePoint(3);
  PointerTo(monster.x + 20, monster.y - 20);
  Frames(3);
  EXPECT_EQ(g_pMainWnd->m_dwHoverId, kHoverMonster);
  EXPECT_EQ(g_nCursorKind, 5);
  const POINT npc = TilePoint(-3);
  PointerTo(npc.x + 20, npc.y - 20);
  Frames(3);
  EXPECT_EQ(g_pMainWnd->m_dwHoverId, kHoverNpc);
  EXPECT_EQ(g_nCursorKind, 8);
  // Between them nothing is claimed.
  PointerTo(TilePoint(0).x + 32, TilePoint(0).y - 100);
  Frames(2);
  EXPECT_EQ(g_pMainWnd->m_dwHoverId, 0u);
}

}  // namespace
