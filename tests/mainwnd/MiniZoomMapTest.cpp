// The enlarged map: zoom limits, the clamp of the view, the conversions
// between tiles and viewport points, dragging and edge scrolling, routing and
// patrol points by clicks, the marked member's halo and tip, the buttons.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "data/TieRenMgr.h"
#include "gui/CtrlButton.h"
#include "mainwnd/HudFixture.h"
#include "mainwnd/MapWindows.h"
#include "mainwnd/MiniZoomMap.h"
#include "platform/win32/Window.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/AutoPatrol.h"
#include "world/GameMap.h"
#include "world/MapPathFinder.h"

namespace mini_zoom_map_test {

constexpr int kZoomFrame = 174;
constexpr int kZoomWidth = 540, kZoomHeight = 430;
// The screen is 800 x 600, so a centred window has its corner at ((800 - 540) / 2, (600 - 430) /
// 2) = (130, 85). The tests add this corner to window points to get the screen points they feed as
// input.
constexpr int kZoomLeft = (800 - kZoomWidth) / 2, kZoomTop = (600 - kZoomHeight) / 2;
using Z = CMiniZoomMapQ;

// A map of 986 x 750 tiles whose picture has a pixel a tile: twice the
// viewport each way, so the fill zoom is 2.
class MiniZoomMapTest : public hud_test::HudTest {
 protected:
  // The base fixture goes first because the lines below write to the game data and the player. The
  // faked frame size has to stand before a test opens the window, since the expected positions
  // count on 540 x 430.
  void SetUp() override {
    HudTest::SetUp();
    map_test::ResetMapWindowClasses();
    test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(kZoomFrame, 0))] = {kZoomWidth, kZoomHeight};
    cells.assign(986 * 750, tagMapCell{});
    // The vector owns the cells and the map only borrows their address. Members die in reverse
    // order, cells before map, so TearDown takes the pointer back while both are still alive.
    map.m_pCells = cells.data();
    SetSides(986, 750);
    std::strcpy(map.m_szName, "1");
    g_pGameMap = &map;
    g_pGameData->SetMapName("capital");
    // The middle of the map, half of 986 and of 750, so a view centred on the player has room to
    // move in all four directions.
    m_Player.m_nX = 493;
    m_Player.m_nY = 375;
    CAutoFight::InitMembers();
  }
  // The base teardown runs while the map is still set, so code it reaches can still use it. The
  // route, the mode and the cursor kind are globals that outlive the fixture and are put back for
  // the next test.
  void TearDown() override {
    HudTest::TearDown();
    map.m_pCells = nullptr;
    g_pGameMap = nullptr;
    CAutoFight::ReleaseMembers();
    CurrentRoute() = SCurrentRoute{};
    g_TieRenMgr.SetMode(0);
    map_test::ResetMapWindowClasses();
    g_nCursorKind = 1;
  }
  // Gives the map and its picture the same sides, which keeps one pixel a tile. The cells are not
  // resized: smaller sides are fine, but a product above 986 * 750 would let a tile lookup run
  // past the vector.
  void SetSides(int width, int height) {
    map.m_nWidth = width;
    map.m_nHeight = height;
    map.m_SmallMap.wWidth = static_cast<WORD>(width);
    map.m_SmallMap.wHeight = static_cast<WORD>(height);
  }
  // Returns null when no window came up or when it is of another class, so the cast is made only
  // after the class check. Callers assert on the result before using it.
  Z* Open() {
    Send(WND_ZOOM_MAP, 2, 0);
    if (!m_pRoot->m_pZoomMap || !m_pRoot->m_pZoomMap->IsKindOf(&Z::s_TagClass)) return nullptr;
    return static_cast<Z*>(m_pRoot->m_pZoomMap);
  }
  // A screen point of the viewport.
  static int SX(int vx) { return kZoomLeft + Z::VIEW_X + vx; }
  // Takes viewport coordinates, with the window's corner and the viewport's offset added. Points
  // on the frame, outside the viewport, are written as kZoomTop + 5 instead.
  static int SY(int vy) { return kZoomTop + Z::VIEW_Y + vy; }

  CGameMap map;
  std::vector<tagMapCell> cells;
};

// The zoom is the number of picture pixels in one screen pixel, so zooming in makes it smaller:
// each click halves or doubles it, and the result is then held between 0.3 and the fill value.
TEST_F(MiniZoomMapTest, ZoomStaysBetweenTheFillValueAndAThird) {
  Z* zoom = Open();
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->m_nX, kZoomLeft);  // centred on the first opening
  EXPECT_FLOAT_EQ(zoom->m_fZoom, 2.0f);  // opened at the fill value
  const struct {
    CCtrlButtonS* Z::*button;
    float zoom;
  } clicks[] = {{&Z::m_pZoomOut, 2.0f}, {&Z::m_pZoomIn, 1.0f}, {&Z::m_pZoomIn, 0.5f},
                {&Z::m_pZoomIn, 0.3f},  {&Z::m_pZoomIn, 0.3f}, {&Z::m_pZoomOut, 0.6f}};
  // Each row starts from the zoom the row before it left, so their order matters: 0.5 halves to
  // 0.25 and is raised to 0.3, and 0.3 then doubles to 0.6.
  for (const auto& c : clicks) {
    (zoom->*c.button)->OnClick(0);
    EXPECT_FLOAT_EQ(zoom->m_fZoom, c.zoom);
  }
  // On a picture smaller than the viewport 0.3 wins over the fill value.
  SetSides(100, 75);
  // Here the fill value is 75 / 375 = 0.2, below the lower limit. Doubling 0.6 gives 1.2, which
  // the fill value would cut to 0.2, so the lower limit must have the last word.
  zoom->m_pZoomOut->OnClick(0);
  EXPECT_FLOAT_EQ(zoom->m_fZoom, 0.3f);
}

// Each axis is clamped by itself. For the player at (493, 375) the left side is 493 - 246 = 247.
// At x 980 it would be 734, but the view must end at 986, so it stops at 986 - 493 = 493. The last
// row is clamped to the left and to the bottom at once.
TEST_F(MiniZoomMapTest, TheViewIsClampedInsideThePicture) {
  Z* zoom = Open();
  ASSERT_NE(zoom, nullptr);
  zoom->m_pZoomIn->OnClick(0);  // zoom 1: the view is 493 x 375 pixels
  const struct {
    int selfX, selfY;
    LONG left, top, right, bottom;
  } cases[] = {{493, 375, 247, 188, 740, 563}, {10, 20, 0, 0, 493, 375}, {980, 745, 493, 375, 986, 750}, {0, 740, 0, 375, 493, 750}};
  for (const auto& c : cases) {
    m_Player.m_nX = c.selfX;
    m_Player.m_nY = c.selfY;
    // A factor of 1 keeps the zoom and only recentres, which is how the tests bring the view back
    // to the player.
    zoom->ZoomBy(1.0f);  // centres on the self
    EXPECT_EQ(zoom->m_Visible.left, c.left) << c.selfX;
    EXPECT_EQ(zoom->m_Visible.top, c.top) << c.selfX;
    EXPECT_EQ(zoom->m_Visible.right, c.right) << c.selfX;
    EXPECT_EQ(zoom->m_Visible.bottom, c.bottom) << c.selfX;
  }
}

// At zoom 2 with the view at the picture's corner, a tile is the viewport point times 2: (100, 50)
// gives (200, 100), and the last point (492, 374) gives (984, 748). The far edges are exclusive,
// as the row at VIEW_HEIGHT shows.
TEST_F(MiniZoomMapTest, TilesAndViewportPointsConvertBothWays) {
  Z* zoom = Open();
  ASSERT_NE(zoom, nullptr);  // zoom 2: the whole picture
  const struct {
    int wx, wy;  // a window point
    bool inside;
    int tx, ty;
  } cases[] = {{Z::VIEW_X, Z::VIEW_Y, true, 0, 0},
               {Z::VIEW_X + 100, Z::VIEW_Y + 50, true, 200, 100},
               {Z::VIEW_X + Z::VIEW_WIDTH - 1, Z::VIEW_Y + Z::VIEW_HEIGHT - 1, true, 984, 748},
               {Z::VIEW_X - 1, Z::VIEW_Y, false, 0, 0},
               {Z::VIEW_X, Z::VIEW_Y + Z::VIEW_HEIGHT, false, 0, 0}};
  for (const auto& c : cases) {
    // Starting from -1 shows that the call really wrote the result, since the first row expects
    // tile (0, 0).
    int tx = -1, ty = -1;
    ASSERT_EQ(zoom->TileFromPoint(c.wx, c.wy, tx, ty), c.inside) << c.wx << "," << c.wy;
    if (!c.inside) continue;
    EXPECT_EQ(tx, c.tx);
    EXPECT_EQ(ty, c.ty);
    int vx = 0, vy = 0;
    // The way back is exact because the table's tiles are all even; at zoom 2 one viewport point
    // stands for two tiles each way.
    zoom->TileToView(tx, ty, vx, vy);
    EXPECT_EQ(vx, c.wx - Z::VIEW_X);
    EXPECT_EQ(vy, c.wy - Z::VIEW_Y);
  }
}

// The picture follows the pointer, so the centre moves the opposite way: 50 pixels left and 20 up
// at zoom 1 take it from (493, 375) to (543, 395).
TEST_F(MiniZoomMapTest, DraggingMovesTheViewWithinThePicture) {
  Z* zoom = Open();
  ASSERT_NE(zoom, nullptr);
  zoom->m_pZoomIn->OnClick(0);  // zoom 1, centred at (493, 375)
  Feed(INPUT_MOUSEMOVE, SX(200), SY(200));
  Feed(INPUT_LBUTTONDOWN, SX(200), SY(200));
  Feed(INPUT_MOUSEMOVE, SX(150), SY(180));
  EXPECT_EQ(zoom->m_nCentreX, 543);
  EXPECT_EQ(zoom->m_nCentreY, 395);
  Feed(INPUT_LBUTTONUP, SX(150), SY(180));
  Feed(INPUT_LBUTTONDOWN, SX(450), SY(350));
  Feed(INPUT_MOUSEMOVE, SX(0), SY(0));  // beyond the picture's corner: clamped
  EXPECT_EQ(zoom->m_Visible.right, 986);
  EXPECT_EQ(zoom->m_Visible.bottom, 750);
  // Without the clamp the 450 pixels of pointer travel would put the centre at 543 + 450 = 993.
  // The centre itself is pulled back with the view, to the left limit 493 plus 246 = 739.
  EXPECT_EQ(zoom->m_nCentreX, 986 - 247);
  Feed(INPUT_LBUTTONUP, SX(0), SY(0));
  EXPECT_EQ(zoom->m_bDragging, 0);
  // A move out of the viewport cancels a drag.
  Feed(INPUT_LBUTTONDOWN, SX(200), SY(200));
  Feed(INPUT_MOUSEMOVE, kZoomLeft + 5, kZoomTop + 5);
  EXPECT_EQ(zoom->m_bDragging, 0);
  Feed(INPUT_LBUTTONUP, kZoomLeft + 5, kZoomTop + 5);
}

TEST_F(MiniZoomMapTest, ThePointerNearAnEdgeScrollsTheView) {
  Z* zoom = Open();
  ASSERT_NE(zoom, nullptr);
  zoom->m_pZoomIn->OnClick(0);
  zoom->m_pZoomIn->OnClick(0);  // zoom 0.5: 2 pixels a frame
  // Taken while the view is centred on the player, so every row can be measured against it after
  // its own recentring.
  const int startX = zoom->m_nCentreX, startY = zoom->m_nCentreY;
  const struct {
    int vx, vy, dx, dy;
  } cases[] = {{10, 200, -2, 0}, {480, 200, 2, 0}, {200, 10, 0, -2}, {10, 370, -2, 2}, {200, 200, 0, 0}, {0, 200, 0, 0}};
  for (const auto& c : cases) {
    zoom->ZoomBy(1.0f);  // back to the self
    // The cursor kind is a global, so a row that scrolled would otherwise leave its 3 behind for a
    // later row that expects 1.
    g_nCursorKind = 1;
    Feed(INPUT_MOUSEMOVE, SX(c.vx), SY(c.vy));
    // One call is one frame's step. Scrolling happens in drawing, not in the mouse message, so a
    // resting pointer keeps the view moving.
    zoom->OnDraw();
    EXPECT_EQ(zoom->m_nCentreX - startX, c.dx) << c.vx << "," << c.vy;
    EXPECT_EQ(zoom->m_nCentreY - startY, c.dy) << c.vx << "," << c.vy;
    EXPECT_EQ(g_nCursorKind, c.dx || c.dy ? 3 : 1) << c.vx << "," << c.vy;
  }
  // Not while a press outside the viewport is pending.
  zoom->ZoomBy(1.0f);
  // The press starts on the frame and is still held when the pointer reaches x 10, a place that
  // scrolled in the table above.
  Feed(INPUT_LBUTTONDOWN, kZoomLeft + 5, kZoomTop + 5);
  Feed(INPUT_MOUSEMOVE, SX(10), SY(200));
  zoom->OnDraw();
  EXPECT_EQ(zoom->m_nCentreX, startX);
  Feed(INPUT_LBUTTONUP, SX(10), SY(200));
}

TEST_F(MiniZoomMapTest, ARightClickRoutesToTheTileAndCtrlClicksEditThePatrol) {
  Z* zoom = Open();
  ASSERT_NE(zoom, nullptr);
  CAutoMapRouting* router = CAutoFight::GetRouting();
  Feed(INPUT_RBUTTONDOWN, SX(100), SY(50));
  Feed(INPUT_RBUTTONUP, SX(100), SY(50));
  EXPECT_TRUE(router->IsActive());
  EXPECT_STREQ(router->GetTarget().szName, "Balabala");
  EXPECT_EQ(router->GetTarget().nMapNo, 1);
  EXPECT_EQ(router->GetTarget().nX, 200);
  EXPECT_EQ(router->GetTarget().nY, 100);
  // Switched off so that the later checks can only see a route started by the clicks that follow.
  router->SetActive(0);
  Feed(INPUT_RBUTTONDOWN, kZoomLeft + 5, kZoomTop + 5);  // outside the viewport: no route
  Feed(INPUT_RBUTTONUP, kZoomLeft + 5, kZoomTop + 5);
  EXPECT_FALSE(router->IsActive());

  map.SetBlocked(200, 100);  // the nearest free tile is taken
  Hold(VK_CONTROL, true);
  Feed(INPUT_LBUTTONDOWN, SX(100), SY(50));
  Feed(INPUT_LBUTTONUP, SX(100), SY(50));
  Feed(INPUT_LBUTTONDOWN, SX(300), SY(300));
  Feed(INPUT_LBUTTONUP, SX(300), SY(300));
  // A reference to the live list, so the checks after the right click below see the removal
  // without fetching it again.
  const std::vector<tagRouteTarget>& points = CAutoFight::GetPatrol()->Points();
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].nX, 199);
  EXPECT_EQ(points[0].nY, 99);
  EXPECT_EQ(points[0].nFlags, 16);
  EXPECT_EQ(zoom->m_bDragging, 0);  // Ctrl clicks do not drag
  // The point is tile (204, 104), 5 tiles from (199, 99) on each axis, while the other patrol
  // point at (600, 600) is far out of reach.
  Feed(INPUT_RBUTTONDOWN, SX(102), SY(52));  // within 8 tiles of the first only
  Feed(INPUT_RBUTTONUP, SX(102), SY(52));
  Hold(VK_CONTROL, false);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].nX, 600);
  EXPECT_FALSE(router->IsActive());  // Ctrl right clicks do not route
}

// The team list holds only names here; the places come from the characters of the same names in
// the map array. Both have to be set up for a member to appear on the map.
TEST_F(MiniZoomMapTest, OnlyTheMarkedMemberHasAHaloAndTheTipNamesTheHoveredOne) {
  for (const char* name : {"Ann", "Bo"}) {
    STeamMember member;
    std::strcpy(member.szName, name);
    g_pGameData->m_TeamMembers.push_back(member);
    const int x = name[0] == 'A' ? 200 : 400;
    CSimpleCharacter* c = global.m_MapArray.AddCharacter(x, 100, name[0], false);
    ASSERT_NE(c, nullptr);
    BYTE record[CHAR_RECORD_SIZE] = {};
    std::snprintf(reinterpret_cast<char*>(record + CHAR_TEXTS), 16, "%s", name);
    c->SetInfo(record, sizeof record);
    c->SetId(static_cast<DWORD>(name[0]));
    c->MoveTo(x, 100);
  }
  Z* zoom = Open();
  ASSERT_NE(zoom, nullptr);
  zoom->Draw();
  // The first drawing only queues the pictures it lacks. They are loaded here, and the second
  // drawing, with a cleared log, is the one that is checked.
  LoadQueuedTextures();
  const std::string halo = "tex(" + std::to_string(kInterfacePack) + ":3195)";
  test::DrawLog().clear();
  zoom->Draw();
  EXPECT_EQ(test::JoinDrawLog().find(halo), std::string::npos);  // none marked
  // The last argument is the member's index in the team list, so 1 is Bo, who was added second.
  Send(WND_ZOOM_MAP, 4, 1);  // marks Bo and centres on it
  EXPECT_STREQ(zoom->m_szMarkedName, "Bo");
  zoom->Draw();
  LoadQueuedTextures();
  test::DrawLog().clear();
  zoom->Draw();
  int halos = 0;
  for (const std::string& line : test::DrawLog()) halos += line.rfind(halo, 0) == 0;
  EXPECT_EQ(halos, 1);
  // Ann's point at zoom 2 is (100, 50) of the viewport.
  int vx = 0, vy = 0;
  zoom->TileToView(200, 100, vx, vy);
  // The hover area is a square: 5 pixels off on both axes still hits, though that is about 7
  // pixels away in a straight line, while 6 pixels on one axis alone misses.
  Feed(INPUT_MOUSEMOVE, SX(vx + 5), SY(vy - 5));
  zoom->Draw();
  EXPECT_EQ(zoom->m_nHoverMember, 0);
  EXPECT_STREQ(zoom->GetTips(), "Ann");
  Feed(INPUT_MOUSEMOVE, SX(vx + 6), SY(vy));
  zoom->Draw();
  EXPECT_EQ(zoom->m_nHoverMember, -1);
  EXPECT_EQ(zoom->GetTips(), nullptr);
  g_pGameData->m_TeamMembers.clear();
  global.m_MapArray.Clear();
}

TEST_F(MiniZoomMapTest, TheNameLineShowsTheTileUnderThePointerElseTheOwn) {
  Z* zoom = Open();
  ASSERT_NE(zoom, nullptr);
  auto line = [&] {
    test::DrawLog().clear();
    zoom->Draw();
    std::string texts;
    for (const std::string& l : test::DrawLog()) {
      // The text and its position are kept; the cut at the first '#' drops the colour that follows
      // them.
      if (l.rfind("text(", 0) == 0) texts += l.substr(0, l.find('#')) + " ";
    }
    return texts;
  };
  const std::string name = "text(capital )@" + std::to_string(kZoomLeft + 102) + "," + std::to_string(kZoomTop + 20) + " ";
  // The tile text starts 6 * 7 = 42 pixels after the name, which is six pixels for each letter of
  // "capital"; the trailing space is not counted.
  const std::string tileX = std::to_string(kZoomLeft + 102 + 6 * 7) + "," + std::to_string(kZoomTop + 20) + " ";
  Feed(INPUT_MOUSEMOVE, SX(100), SY(50));
  EXPECT_EQ(line(), name + "text(200:100)@" + tileX);
  Feed(INPUT_MOUSEMOVE, kZoomLeft + 5, kZoomTop + 5);
  EXPECT_EQ(line(), name + "text(493:375)@" + tileX);
}

TEST_F(MiniZoomMapTest, TheFirstCode3AfterOpeningZoomsInOnce) {
  Z* zoom = Open();
  ASSERT_NE(zoom, nullptr);
  Send(WND_ZOOM_MAP, 3, 0);
  Send(WND_ZOOM_MAP, 3, 0);
  // The second code 3 has no effect, or the zoom would be 0.5 by now.
  EXPECT_FLOAT_EQ(zoom->m_fZoom, 1.0f);
  Send(WND_ZOOM_MAP, 0, 0);
  // Code 0 closed the window, so the old pointer must not be used again. The new window opens at 2
  // and has its one zoom step to give once more.
  zoom = Open();
  ASSERT_NE(zoom, nullptr);
  Send(WND_ZOOM_MAP, 3, 0);
  EXPECT_FLOAT_EQ(zoom->m_fZoom, 1.0f);
}

TEST_F(MiniZoomMapTest, TheButtonsAskForTheirWindowsAndRequests) {
  Z* zoom = Open();
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->m_pHome->m_bBlink, 1);
  zoom->m_pHome->OnClick(0);
  EXPECT_EQ(zoom->m_pHome->m_bBlink, 0);
  EXPECT_NE(Auto(AUTO_PT_INTRODUCE), nullptr);
  ForgetSent();
  m_Player.m_StateSlots[3].wType = 161;
  zoom->m_pHome->OnClick(0);
  // The state is cleared before the next click, so the second request can come only from the
  // device in the bag.
  m_Player.m_StateSlots[3].wType = 0;
  tagGood& device = CCtrlGoodIcon::FindPackHead(47)[42];  // the device in the bag's last slot asks the same
  device.SetSerial(5);
  device.SetStdMode(161);
  zoom->m_pHome->OnClick(0);
  // The bag's slot is emptied again, as the reference writes straight into the stored item.
  device = tagGood();
  const std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  for (const hud_test::SRequest& request : sent) {
    EXPECT_EQ(request.type, 1428);
    EXPECT_EQ(request.p3, 40);
    EXPECT_TRUE(request.body.empty());
  }
  zoom->m_pNpcList->OnClick(0);
  EXPECT_NE(Auto(AUTO_NPC_LIST), nullptr);
  zoom->m_pAlpha->OnClick(0);
  EXPECT_EQ(Z::PictureColour(), 0xB0FFFFFFu);
  // The colour is read through the class, not the window, so the setting is shared. The second
  // click puts it back to opaque.
  zoom->m_pAlpha->OnClick(0);
  EXPECT_EQ(Z::PictureColour(), 0xFFFFFFFFu);
  // The close button closes it and shows the mini map again.
  Send(WND_MINI_MAP, 0, 0);
  // This closes the window, so the checks below go through the root and no longer touch the
  // pointer.
  zoom->OnClickCloseButton();
  EXPECT_EQ(m_pRoot->m_pZoomMap, nullptr);
  ASSERT_NE(m_pRoot->m_pMiniMap, nullptr);
  EXPECT_TRUE(m_pRoot->m_pMiniMap->IsShow());
}

TEST_F(MiniZoomMapTest, EventPlacesShowWhileTheArrowsLeadAndTheRouteWhileFollowed) {
  Z* zoom = Open();
  ASSERT_NE(zoom, nullptr);
  auto count = [&](int picture) {
    zoom->Draw();
    LoadQueuedTextures();
    test::DrawLog().clear();
    zoom->Draw();
    const std::string name = "(" + std::to_string(kInterfacePack) + ":" + std::to_string(picture) + ")";
    int n = 0;
    for (const std::string& line : test::DrawLog()) n += line.find(name) != std::string::npos;
    return n;
  };
  EXPECT_EQ(count(8077), 0);
  // The global route will hold the address of this local, so it has to be reset before the test
  // returns; TearDown would come too late, after the path is gone.
  CMapPathFinder path;
  path.AddPathPoint(10, 10, false);
  path.AddPathPoint(11, 10, false);
  CurrentRoute().pPath = &path;
  EXPECT_EQ(count(Z::PIC_ROUTE), 0);  // not followed
  // Points alone draw nothing. The route shows once the path is flagged as present and a router is
  // set beside it.
  path.SetHasPath(true);
  CurrentRoute().pRouter = CAutoFight::GetRouting();
  EXPECT_EQ(count(Z::PIC_ROUTE), 3);  // the target and both points
  EXPECT_EQ(count(8076), 2);  // map 1's two places and the sign above the second
  EXPECT_EQ(count(8075), 1);
  CurrentRoute() = SCurrentRoute{};
  path.ClearPath();
}

}  // namespace mini_zoom_map_test
