// The maps through the whole input road: window messages posted to the main
// window pass the platform queue, CInput and the frame loop into the root. A
// click on the mini map's picture opens the enlarged map, a right click in it
// routes the player, and its close button brings the mini map back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/DrivenFrameFixture.h"
#include "mainwnd/MapWindows.h"
#include "mainwnd/MiniMapWnd.h"
#include "mainwnd/MiniZoomMap.h"
#include "tools/packwriter/MaskWriter.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/Character.h"
#include "world/GameMap.h"

namespace map_road_test {

using gui_test::Framed;

constexpr int kRoadMiniW = 144, kRoadMiniH = 190;

class MapRoadTest : public gui_test::DrivenFrameTest {
 protected:
  void SetUp() override {
    gui_test::DrivenFrameTest::SetUp();
    map_test::ResetMapWindowClasses();
    packwriter::PackWriter pack;
    pack.Add(GetWindowFrameTexId(39, 0), Framed(kRoadMiniW, kRoadMiniH, 0xFFFF, 0xF234));
    pack.Add(GetWindowFrameTexId(39, 1), Framed(kRoadMiniW, 40, 0xFFFF, 0xF234));
    pack.Add(GetWindowFrameTexId(174, 0), Framed(540, 430, 0xFFFF, 0xF123));
    pack.Add(GetSkinTexId(1, 0), Framed(12, 12, 0xFFFF, 0xFC00));  // the close button
    StartDriven(pack, 800, 600);
    // The window's shape is a disc; its hit masks keep its corners out of reach.
    ASSERT_TRUE(packwriter::WriteLooseFile(dir.Path(), "mask", CMiniMapWndQ::MASK_ENTRY, "tex",
                                           packwriter::MaskDisc(kRoadMiniW, kRoadMiniH, 72, 66, 60)));
    ASSERT_TRUE(packwriter::WriteLooseFile(dir.Path(), "mask", CMiniMapWndQ::HIT_MASK_BASE + 2 * 39, "tex",
                                           packwriter::MaskEntry(kRoadMiniW, kRoadMiniH, [](int x, int y) {
                                             return y >= 140 || (x - 72) * (x - 72) + (y - 66) * (y - 66) <= 3600;
                                           })));
    map.m_nWidth = 600;
    map.m_nHeight = 450;
    std::strcpy(map.m_szName, "9");
    map.m_SmallMap.wWidth = 300;
    map.m_SmallMap.wHeight = 225;
    map.m_SmallMap.pPixels = new WORD[300 * 225]();
    map.m_bHasPicture = 1;
    g_pGameMap = &map;
    g_pCharacter = &player;
    player.m_nX = 300;
    player.m_nY = 220;
    CAutoFight::InitMembers();
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  }
  void TearDown() override {
    test::Free(g_pMainWnd);
    g_pGameMap = nullptr;
    g_pCharacter = nullptr;
    CAutoFight::ReleaseMembers();
    gui_test::DrivenFrameTest::TearDown();
  }
  void RightClick(int x, int y) {
    MouseTo(x, y);
    Post(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    Post(WM_RBUTTONUP, 0, MAKELPARAM(x, y));
  }

  CCharacter player;
  CGameMap map;
};

TEST_F(MapRoadTest, AClickOpensTheEnlargedMapWhichRoutesAndClosesBack) {
  g_pMainWnd->Msg(WND_MINI_MAP, 0, 0);
  auto* mini = static_cast<CMiniMapWndQ*>(g_pMainWnd->m_pMiniMap);
  ASSERT_NE(mini, nullptr);
  RunUntilFrame();
  const int left = 800 - kRoadMiniW;
  Click(left + 2, 2);  // a corner outside the hit mask: nothing
  RunUntilFrame();
  EXPECT_EQ(g_pMainWnd->m_pZoomMap, nullptr);
  Click(left + 72, 66);  // the picture's centre
  ASSERT_TRUE(FramesUntil([] { return g_pMainWnd->m_pZoomMap != nullptr; }));
  RunUntilFrame();
  EXPECT_FALSE(mini->IsShow());  // the root's frames keep it hidden meanwhile
  auto* zoom = static_cast<CMiniZoomMapQ*>(g_pMainWnd->m_pZoomMap);
  ASSERT_TRUE(zoom->IsKindOf(&CMiniZoomMapQ::s_TagClass));
  // A right click on the viewport's point of tile (120, 90) routes there.
  int vx = 0, vy = 0;
  zoom->TileToView(120, 90, vx, vy);
  RightClick(zoom->m_nScreenX + CMiniZoomMapQ::VIEW_X + vx + 1, zoom->m_nScreenY + CMiniZoomMapQ::VIEW_Y + vy + 1);
  CAutoMapRouting* router = CAutoFight::GetRouting();
  ASSERT_TRUE(FramesUntil([router] { return router->IsActive(); }));
  EXPECT_STREQ(router->GetTarget().szName, "Balabala");
  EXPECT_EQ(router->GetTarget().nMapNo, 9);
  EXPECT_NEAR(router->GetTarget().nX, 120, 2);
  EXPECT_NEAR(router->GetTarget().nY, 90, 2);
  // Its close button.
  Click(zoom->m_nScreenX + 494 + 4, zoom->m_nScreenY + 8 + 4);
  ASSERT_TRUE(FramesUntil([] { return g_pMainWnd->m_pZoomMap == nullptr; }));
  EXPECT_TRUE(mini->IsShow());
  EXPECT_TRUE(mini->IsEnable());
}

}  // namespace map_road_test
