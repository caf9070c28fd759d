// The task-guide finder with twelve guides, scrolled by two with one row
// chosen and another hovered, drawn by the real renderer on the headless
// device. Regenerate the image on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R help.
#include <gtest/gtest.h>

#include <string>

#include "data/NpcListMgr.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/GuiFrameFixture.h"
#include "help/NpcListWnd.h"
#include "mainwnd/MainWnd.h"
#include "support/app/WorldFiles.h"
#include "world/Character.h"
#include "world/GameMap.h"

namespace {

class FinderGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    // The guide rows: plain, hovered, chosen.
    const uint16_t rows[] = {0xF334, 0xF55A, 0xF3A3};
    for (int i = 0; i < 3; i++) pack.Add(7746 + i, gui_test::Framed(320, 24, 0xF888, rows[i]));
    // The buttons: close, the map list's drop, search, walk.
    const struct {
      int style, width, height;
      uint16_t inside;
    } buttons[] = {{1, 14, 14, 0xFC00}, {405, 16, 16, 0xF8CF}, {776, 52, 22, 0xF4A4}, {777, 104, 24, 0xFA44}};
    for (const auto& b : buttons) {
      for (int piece = 0; piece < 3; piece++) {
        pack.Add(GetSkinTexId(b.style, piece), gui_test::Framed(b.width, b.height, 0xFFFF, b.inside));
      }
    }
    for (int piece = 0; piece < 3; piece++) {
      pack.Add(GetSkinTexId(SCROLL_DEFAULT_SKIN, piece), gui_test::Framed(16, 24, 0xFFFF, piece == 1 ? 0xFBBB : 0xF999));
    }
    StartGui(pack, 640, 480);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    test::WriteMarkedMap(dir, "12", 40, 40, 1);
    ASSERT_TRUE(map.LoadMap("12"));
    g_pGraphic->SetSkipDraw(0);  // the loading picture held the frames after it
    g_pGameMap = &map;
    g_pCharacter = &player;
    // Latin texts: the test fonts draw no Chinese.
    CMapNode& here = g_NpcListMgr.GetMaps()[12];
    here.m_nIndex = 12;
    here.m_strName = "Town";
    for (int i = 0; i < 12; i++) {
      CNpcNode npc;
      npc.m_strName = "Guide" + std::to_string(i);
      npc.m_strJob = i % 2 ? "Smith" : "Healer";
      npc.m_nX = 10 + i;
      npc.m_nY = 30 - i;
      here.m_Npcs.push_back(npc);
    }
  }
  void TearDown() override {
    g_pMainWnd->Msg(AUTO_NPC_LIST, 0, 0);
    g_NpcListMgr.Clear();
    g_pGameMap = nullptr;
    g_pCharacter = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }

  CGameMap map;
  CCharacter player;
};

TEST_F(FinderGoldenTest, TheGuidesOfTheOwnMapScrolledWithOneChosenAndOneHovered) {
  g_pMainWnd->Msg(AUTO_NPC_LIST, 1, 0);
  auto* finder = dynamic_cast<CNpcListWnd*>(g_pMainWnd->FindAutoWnd(AUTO_NPC_LIST));
  ASSERT_NE(finder, nullptr);
  finder->Move(20, 20);
  ASSERT_EQ(finder->m_Npcs.size(), 12u);
  finder->m_pScroll->SetPos(2);
  finder->Msg(CN_SCROLL, 2, reinterpret_cast<intptr_t>(finder->m_pScroll));
  // The window's own coordinates: rows start at 88, 26 pixels apart.
  finder->OnLeftButtonUp(40, 88 + 26 * 1 + 5);  // Guide3
  finder->OnMouseMove(40, 88 + 26 * 4 + 5);     // Guide6
  ASSERT_EQ(finder->m_nSelectedRow, 1);
  ASSERT_EQ(finder->m_nHoverRow, 4);
  DrawRootLoaded();
  ExpectWindowGolden("finder_scrolled", finder, "tests/help/golden/");
}

}  // namespace
