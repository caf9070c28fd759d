// The mini map expanded and collapsed with its markers, and the enlarged map
// with the marked member's halo, drawn by the real renderer on the headless
// device. Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1
// ctest -R mainwnd.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "engine/gfx/Texture.h"
#include "gui/GuiFrameFixture.h"
#include "mainwnd/MapWindows.h"
#include "mainwnd/MiniMapWnd.h"
#include "mainwnd/MiniZoomMap.h"
#include "platform/win32/Clock.h"
#include "support/platform/Golden.h"
#include "tools/packwriter/MaskWriter.h"
#include "world/Character.h"
#include "world/GameMap.h"

namespace map_golden_test {

using gui_test::Block;
using gui_test::Framed;

constexpr char kMapGoldenFolder[] = "tests/mainwnd/golden/";
constexpr int kMapScreenW = 640, kMapScreenH = 480;
constexpr int kMiniW = 144, kMiniH = 190, kMiniCollapsedH = 40;
constexpr int kZoomW = 540, kZoomH = 430;
// The map: 600 x 450 tiles, its picture 300 x 225 pixels.
constexpr int kMapW = 600, kMapH = 450, kPicW = 300, kPicH = 225;

class MapGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    map_test::ResetMapWindowClasses();
    packwriter::PackWriter interface;
    interface.Add(GetWindowFrameTexId(39, 0), Framed(kMiniW, kMiniH, 0xFFFF, 0xF234));
    interface.Add(GetWindowFrameTexId(39, 1), Framed(kMiniW, kMiniCollapsedH, 0xFFFF, 0xF234));
    interface.Add(GetWindowFrameTexId(174, 0), Framed(kZoomW, kZoomH, 0xFFFF, 0xF123));
    interface.Add(CMiniMapWndQ::PIC_MEMBER, Block(5, 5, 0xFFFF));
    interface.Add(CMiniMapWndQ::PIC_MARK, Block(3, 3, 0xFFFF));
    interface.Add(CMiniMapWndQ::PIC_NPC, Block(4, 4, 0xFFFF));
    interface.Add(CMiniZoomMapQ::PIC_SELF, Framed(9, 12, 0xFFF0, 0xFF80));
    interface.Add(CMiniZoomMapQ::PIC_MEMBER, Framed(9, 12, 0xFFFF, 0xF0AF));
    interface.Add(CMiniZoomMapQ::PIC_HALO, Block(20, 12, 0xFFFF));
    for (int id = 7964; id < 7967; id++) interface.Add(id, Framed(31, 32, 0xFFFF, 0xFF80));  // the weather button
    StartGui(interface, kMapScreenW, kMapScreenH);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    // The shape: a disc of radius 60 in a 144 x 190 window; the hit masks.
    ASSERT_TRUE(packwriter::WriteLooseFile(dir.Path(), "mask", CMiniMapWndQ::MASK_ENTRY, "tex",
                                           packwriter::MaskDisc(kMiniW, kMiniH, 72, 66, 60)));
    clock.now = 1000;
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
    g_pCharacter = &player;
    player.m_nX = 300;
    player.m_nY = 220;
    map.m_nWidth = kMapW;
    map.m_nHeight = kMapH;
    std::strcpy(map.m_szName, "9");
    map.m_SmallMap.wWidth = kPicW;
    map.m_SmallMap.wHeight = kPicH;
    map.m_SmallMap.pPixels = new WORD[kPicW * kPicH];
    for (int y = 0; y < kPicH; y++) {
      for (int x = 0; x < kPicW; x++) {
        // Land and water in stripes, a grid every 25 pixels.
        const bool grid = x % 25 == 0 || y % 25 == 0;
        const bool water = (x / 40 + y / 30) % 3 == 0;
        map.m_SmallMap.pPixels[y * kPicW + x] = grid ? 0xF888 : water ? 0xF36B : 0xF6A4;
      }
    }
    map.m_bHasPicture = 1;
    map.m_pSmallMapTex = g_pGraphic->NewTexture();
    ASSERT_TRUE(map.m_pSmallMapTex->CreateTex(kPicW, kPicH, map.m_SmallMap.pPixels));
    g_pGameMap = &map;
    g_pGameData->SetMapName("9");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  }
  void TearDown() override {
    g_pGameData->m_TeamMembers.clear();
    test::Free(g_pMainWnd);  // the windows go before the map and the world they read
    g_pGraphic->DeleteTexture(&map.m_pSmallMapTex);
    g_pGameMap = nullptr;
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
    global.reset();
    gui_test::GuiFrameTest::TearDown();
    map_test::ResetMapWindowClasses();
  }
  void AddOther(DWORD id, int kind, int x, int y, WORD figure, const char* name = "") {
    CSimpleCharacter* c = global->m_MapArray.AddCharacter(x, y, id, false);
    ASSERT_NE(c, nullptr);
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = static_cast<BYTE>(kind);
    record[CHAR_FIGURE] = static_cast<BYTE>(figure);
    std::snprintf(reinterpret_cast<char*>(record + CHAR_TEXTS), 16, "%s", name);
    c->SetInfo(record, sizeof record);
    c->SetId(id);
    c->MoveTo(x, y);
  }
  void AddMember(const char* name, int x, int y) {
    STeamMember member;
    std::strcpy(member.szName, name);
    g_pGameData->m_TeamMembers.push_back(member);
    AddOther(static_cast<DWORD>(100 + g_pGameData->m_TeamMembers.size()), 0, x, y, 0, name);
  }
  void DrawFrames() {
    DrawRoot();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    DrawRoot();
  }
  // The screen's rectangle of a window, made opaque.
  void ExpectWindow(const std::string& name, const CControl* wnd) {
    ASSERT_TRUE(wnd->m_nScreenX >= 0 && wnd->m_nScreenY >= 0 && wnd->m_nScreenX + wnd->m_nWidth <= m_nWidth &&
                wnd->m_nScreenY + wnd->m_nHeight <= m_nHeight);
    const std::vector<uint32_t> all = BackBuffer();
    std::vector<uint32_t> part;
    for (int y = wnd->m_nScreenY; y < wnd->m_nScreenY + wnd->m_nHeight; y++) {
      for (int x = wnd->m_nScreenX; x < wnd->m_nScreenX + wnd->m_nWidth; x++) {
        part.push_back(all[static_cast<size_t>(y) * m_nWidth + x] | 0xFF000000u);
      }
    }
    ExpectGolden(name, part, wnd->m_nWidth, wnd->m_nHeight, kMapGoldenFolder);
  }

  platform::ScopedManualClock clock;
  std::unique_ptr<CGlobalData> global;
  CCharacter player;
  CGameMap map;
};

// Expanded: the picture through the disc, an NPC, a stall, a guard, another
// character, one just outside the disc (not drawn), a team member and the
// player; then collapsed to the strip with the name and the tile.
TEST_F(MapGoldenTest, MiniMapExpandedWithMarkersAndCollapsed) {
  AddOther(1, 2, 280, 210, 0);
  AddOther(2, 3, 320, 230, 0);
  AddOther(3, 1, 290, 240, 101);
  AddOther(4, 1, 330, 200, 7);
  AddOther(5, 2, 300 + 2 * 62, 220, 0);  // 62 pixels right: outside the disc
  AddMember("mate", 310, 205);
  g_pMainWnd->Msg(WND_MINI_MAP, 0, 0);
  auto* mini = static_cast<CMiniMapWndQ*>(g_pMainWnd->m_pMiniMap);
  ASSERT_NE(mini, nullptr);
  ASSERT_TRUE(mini->m_Mask.Has());
  DrawFrames();
  ExpectWindow("mini_map_expanded", mini);
  ASSERT_TRUE(mini->SwitchState());
  DrawFrames();
  ExpectWindow("mini_map_collapsed", mini);
}

// The marked member with its halo (marking centres at the fill zoom), then
// zoomed in once around the player; another member.
TEST_F(MapGoldenTest, EnlargedMapWithTheMarkedMembersHalo) {
  AddMember("ann", 270, 200);
  AddMember("bo", 330, 240);
  g_pMainWnd->Msg(WND_ZOOM_MAP, 2, 0);
  auto* zoom = static_cast<CMiniZoomMapQ*>(g_pMainWnd->m_pZoomMap);
  ASSERT_NE(zoom, nullptr);
  g_pMainWnd->Msg(WND_ZOOM_MAP, 4, 1);
  ASSERT_STREQ(zoom->m_szMarkedName, "bo");
  g_pMainWnd->Msg(WND_ZOOM_MAP, 3, 0);
  ASSERT_FLOAT_EQ(zoom->m_fZoom, 0.3f);
  DrawFrames();
  ExpectWindow("zoom_map_halo", zoom);
}

}  // namespace map_golden_test
