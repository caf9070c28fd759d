// The mini map: its window shape from the mask pack, the picture window it
// copies through the shape (only for a new picture pixel), the markers inside
// the shape and their blink, the collapse rules, the click on the picture and
// the PK status button.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx/Stream.h"
#include "gui/CtrlButton.h"
#include "mainwnd/HudFixture.h"
#include "mainwnd/MapWindows.h"
#include "mainwnd/MiniMapWnd.h"
#include "mainwnd/MiniZoomMap.h"
#include "platform/win32/Clock.h"
#include "tools/packwriter/MaskWriter.h"
#include "world/GameMap.h"

namespace mini_map_test {

constexpr int kMiniWidth = 140, kMiniHeight = 190, kMiniCollapsedHeight = 40;
constexpr int kMiniFrame = 39;
// The shape: a 100 x 90 picture area at (20, 10).
constexpr int kAreaLeft = 20, kAreaTop = 10, kAreaWidth = 100, kAreaHeight = 90;

// A map of 400 x 300 tiles with a 200 x 150 picture: two tiles a pixel.
class MiniMapTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    map_test::ResetMapWindowClasses();
    platform::SetClockSource(&clock);
    clock.now = 1000;
    g_pStream = new CStream;
    test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(kMiniFrame, 0))] = {kMiniWidth, kMiniHeight};
    test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(kMiniFrame, 1))] = {kMiniWidth, kMiniCollapsedHeight};
    WriteMask(CMiniMapWndQ::MASK_ENTRY,
              packwriter::MaskRect(kMiniWidth, kMiniHeight, kAreaLeft, kAreaTop, kAreaLeft + kAreaWidth, kAreaTop + kAreaHeight));
    map.m_nWidth = 400;
    map.m_nHeight = 300;
    std::strcpy(map.m_szName, "7");
    SetPicture(200, 150);
    g_pGameMap = &map;
    g_pGameData->SetMapName("town");
    m_Player.m_nX = 200;
    m_Player.m_nY = 150;
  }
  void TearDown() override {
    HudTest::TearDown();
    g_pGameMap = nullptr;
    delete g_pStream;
    g_pStream = nullptr;
    platform::SetClockSource(nullptr);
    map_test::ResetMapWindowClasses();
  }
  void WriteMask(int index, const packwriter::Bytes& bytes) {
    ASSERT_TRUE(packwriter::WriteLooseFile(m_dir.Path(), "mask", index, "tex", bytes));
  }
  // Pixel (x, y) of the picture is x + 1000 y (as far as a word goes).
  void SetPicture(int width, int height) {
    FreeMapPixels(map.m_SmallMap);
    map.m_SmallMap.wWidth = static_cast<WORD>(width);
    map.m_SmallMap.wHeight = static_cast<WORD>(height);
    map.m_SmallMap.pPixels = width ? new WORD[static_cast<size_t>(width) * height] : nullptr;
    for (int i = 0; i < width * height; i++) map.m_SmallMap.pPixels[i] = static_cast<WORD>(i % width + 1000 * (i / width));
    map.m_bHasPicture = width ? 1 : 0;
  }
  CMiniMapWndQ* Open() {
    Send(WND_MINI_MAP, 0, 0);
    if (!m_pRoot->m_pMiniMap || !m_pRoot->m_pMiniMap->IsKindOf(&CMiniMapWndQ::s_TagClass)) return nullptr;
    return static_cast<CMiniMapWndQ*>(m_pRoot->m_pMiniMap);
  }
  // The lines of a frame's drawing that name a picture of the GUI pack.
  std::vector<std::string> Drawn(CMiniMapWndQ* mini, int picture) {
    mini->Draw();  // the pictures arrive after the frame that asks for them
    LoadQueuedTextures();
    test::DrawLog().clear();
    mini->Draw();
    std::vector<std::string> out;
    const std::string name = "tex(" + std::to_string(kInterfacePack) + ":" + std::to_string(picture) + ")";
    for (const std::string& line : test::DrawLog()) {
      if (line.rfind(name, 0) == 0) out.push_back(line.substr(name.size()));
    }
    return out;
  }

  platform::ManualClock clock;
  CGameMap map;
};

TEST_F(MiniMapTest, TheShapeGivesThePictureAreaAndWhichPointsBelongToIt) {
  CMiniMapWndQ* mini = Open();
  ASSERT_NE(mini, nullptr);
  EXPECT_EQ(mini->m_nWidth, kMiniWidth);
  EXPECT_EQ(mini->m_nX, 800 - kMiniWidth);  // the top right corner of the screen
  EXPECT_EQ(mini->m_PictureArea.left, kAreaLeft);
  EXPECT_EQ(mini->m_PictureArea.top, kAreaTop);
  EXPECT_EQ(mini->m_PictureArea.right, kAreaWidth);
  EXPECT_EQ(mini->m_PictureArea.bottom, kAreaHeight);
  const struct {
    int x, y;
    bool in;
  } cases[] = {{20, 10, true}, {119, 99, true}, {19, 10, false}, {120, 50, false}, {50, 100, false}, {-1, 0, false}, {500, 20, false}};
  for (const auto& c : cases) EXPECT_EQ(mini->IsInPicture(c.x, c.y), c.in) << c.x << "," << c.y;
  mini->SwitchState();  // collapsed: no point belongs to the picture
  EXPECT_FALSE(mini->IsInPicture(50, 50));
}

TEST_F(MiniMapTest, AMissingOrShortShapeLeavesNoMaskAndTheDefaultArea) {
  const struct {
    size_t bytes;  // of the 3,325 the window needs; 0 none
    bool kept;
  } cases[] = {{0, false}, {3323, false}, {3324, true}};
  for (const auto& c : cases) {
    std::remove(packwriter::LooseFilePath(m_dir.Path(), "mask", CMiniMapWndQ::MASK_ENTRY, "tex").c_str());
    if (c.bytes) WriteMask(CMiniMapWndQ::MASK_ENTRY, packwriter::Bytes(c.bytes, 0x0F));
    CMiniMapWndQ* mini = Open();
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->m_Mask.Has(), c.kept) << c.bytes;
    if (!c.kept) {
      EXPECT_EQ(mini->m_PictureArea.left, 27);
      EXPECT_EQ(mini->m_PictureArea.right, 110);
      EXPECT_TRUE(mini->IsInPicture(0, 0));  // without a shape every point belongs
    }
    m_pRoot->CloseMember(m_pRoot->m_pMiniMap);
  }
}

TEST_F(MiniMapTest, TheViewIsThePictureWindowThroughTheShapeMadeOpaque) {
  SMiniMapMask mask;
  mask.nWidth = 4;
  mask.nHeight = 2;
  mask.pBits.reset(new BYTE[1]{0xEF});  // row 0: 1110, row 1: 1111
  SMapPicture picture;
  WORD pixels[] = {0x0123, 0x1234, 0x0FFF, 0x1000, 0x2000, 0x0000};
  picture.wWidth = 3;
  picture.wHeight = 2;
  picture.pPixels = pixels;
  std::vector<WORD> view;
  // A 3 x 2 window from (-1, 0): column 0 lies outside the picture; the
  // shape's bits are read one column to the right.
  BuildMiniMapView(picture, -1, 0, 3, 2, mask, 1, 0, view);
  EXPECT_EQ(view, (std::vector<WORD>{0, 0x0123, 0, 0, 0xF000, 0xF000}));
  picture.pPixels = nullptr;
}

TEST_F(MiniMapTest, TheTextureIsCopiedOnlyForANewPicturePixel) {
  CMiniMapWndQ* mini = Open();
  ASSERT_NE(mini, nullptr);
  mini->Draw();
  EXPECT_EQ(mini->m_nTextureCopies, 1);
  const struct {
    int x, y, copies;
  } moves[] = {{201, 150, 1}, {202, 150, 2}, {202, 151, 2}, {202, 152, 3}, {202, 152, 3}};
  for (const auto& m : moves) {
    m_Player.m_nX = m.x;
    m_Player.m_nY = m.y;
    mini->Draw();
    EXPECT_EQ(mini->m_nTextureCopies, m.copies) << m.x << "," << m.y;
  }
  Send(MW_MINIMAP_RESET, 0, 0);  // the root's code copies it again
  mini->Draw();
  EXPECT_EQ(mini->m_nTextureCopies, 4);
  m_Player.m_nX = 400;  // beyond the picture: nothing is drawn
  test::DrawLog().clear();
  mini->Draw();
  EXPECT_EQ(mini->m_nTextureCopies, 4);
}

TEST_F(MiniMapTest, MarkersLieInsideTheShapeAndTheOwnOneBlinks) {
  CMiniMapWndQ* mini = Open();
  ASSERT_NE(mini, nullptr);
  // Centre (70, 55); a tile is half a pixel. An NPC 20 tiles left lies 10
  // pixels left, inside; one 120 tiles left lies 60 pixels left, outside.
  const struct {
    DWORD id;
    int kind, x;
    WORD figure;
  } others[] = {{1, 2, 180, 0}, {2, 2, 80, 0}, {3, 3, 190, 0}, {4, 1, 210, 101}, {5, 1, 220, 7}, {6, 0, 200, 0}};
  for (const auto& o : others) {
    CSimpleCharacter* c = global.m_MapArray.AddCharacter(o.x, 150, o.id, false);
    ASSERT_NE(c, nullptr);
    c->m_nX = o.x;
    c->m_nY = 150;
    c->m_byInfo[CHAR_KIND] = static_cast<BYTE>(o.kind);
    c->m_byInfo[CHAR_FIGURE] = static_cast<BYTE>(o.figure);
  }
  const std::string x = std::to_string(800 - kMiniWidth);
  auto at = [&](int dx) { return "@" + std::to_string(800 - kMiniWidth + 70 + dx) + ",55"; };
  EXPECT_EQ(Drawn(mini, CMiniMapWndQ::PIC_NPC), (std::vector<std::string>{at(-10) + "#FF00FF00"}));
  EXPECT_EQ(Drawn(mini, CMiniMapWndQ::PIC_MARK),
            (std::vector<std::string>{at(-5) + "#FFFFC070", at(5) + "#FF0000FF", at(10) + "#FFFF0000"}));
  EXPECT_EQ(Drawn(mini, CMiniMapWndQ::PIC_MEMBER), (std::vector<std::string>{at(0) + "#FFFF8000"}));
  clock.now = 1251;  // the second part of each 500 ms
  EXPECT_EQ(Drawn(mini, CMiniMapWndQ::PIC_MEMBER), (std::vector<std::string>{at(0) + "#FFFFFF00"}));
  global.m_MapArray.Clear();
}

TEST_F(MiniMapTest, TheRingTurnsClockwiseFromTheBottomWhileTheStateIsOn) {
  CMiniMapWndQ* mini = Open();
  ASSERT_NE(mini, nullptr);
  const struct {
    int slot, x, y;
  } ring[] = {{0, -2, 52}, {1, -8, 52}, {15, -52, -2}, {30, 2, -52}, {45, 52, 2}, {59, 2, 52}};
  for (const auto& r : ring) {
    EXPECT_EQ(mini->m_Ring[r.slot].x, r.x) << r.slot;
    EXPECT_EQ(mini->m_Ring[r.slot].y, r.y) << r.slot;
  }
  EXPECT_TRUE(Drawn(mini, CMiniMapWndQ::PIC_RING).empty());
  m_Player.m_StateSlots[7].wId = CMiniMapWndQ::RING_STATE;
  mini->m_nRingCounter = 60;  // a quarter turn: slot 15
  mini->Draw();
  LoadQueuedTextures();
  mini->m_nRingCounter = 60;
  test::DrawLog().clear();
  mini->Draw();
  const std::string ringLine = "tex(" + std::to_string(kInterfacePack) + ":" + std::to_string(CMiniMapWndQ::PIC_RING) + ")@" +
                               std::to_string(mini->m_nScreenX + 53 - 52) + "," + std::to_string(53 - 2) + "#";
  EXPECT_NE(test::JoinDrawLog().find(ringLine), std::string::npos) << test::JoinDrawLog();
  EXPECT_EQ(mini->m_nRingCounter, 61);
  for (int i = 61; i < CMiniMapWndQ::RING_STEPS; i++) mini->Draw();
  EXPECT_EQ(mini->m_nRingCounter, 0);  // a turn every 240 frames
}

TEST_F(MiniMapTest, TheMapFollowsPicturesButTheUsersCollapseHolds) {
  CMiniMapWndQ* mini = Open();
  ASSERT_NE(mini, nullptr);
  SetPicture(0, 0);  // a map without a picture: it collapses by itself
  mini->Draw();
  EXPECT_EQ(mini->m_nState, CCtrlWindowS::STATE_S_SWITCHED);
  EXPECT_EQ(mini->m_nHeight, kMiniCollapsedHeight);
  EXPECT_EQ(mini->m_TextPos.y, 7);
  EXPECT_FALSE(mini->SwitchState());  // nor can it be expanded there
  SetPicture(200, 150);  // the next map has one: expanded again
  mini->Draw();
  EXPECT_EQ(mini->m_nState, CCtrlWindowS::STATE_S_NORMAL);
  EXPECT_EQ(mini->m_TextPos.y, 122);
  // The user's collapse holds on maps with pictures.
  EXPECT_TRUE(mini->SwitchState());
  EXPECT_EQ(CMiniMapWndQ::WantedShown(), 0);
  mini->Draw();
  EXPECT_EQ(mini->m_nState, CCtrlWindowS::STATE_S_SWITCHED);
}

TEST_F(MiniMapTest, AClickOnThePictureOfALargeMapOpensTheEnlargedMap) {
  CMiniMapWndQ* mini = Open();
  ASSERT_NE(mini, nullptr);
  const int x = mini->m_nScreenX + 60, y = 40;
  map.m_nWidth = 200;  // 200 x 150: small
  map.m_nHeight = 150;
  Click(x, y);
  EXPECT_EQ(m_pRoot->m_pZoomMap, nullptr);
  EXPECT_TRUE(mini->IsShow());
  map.m_nHeight = 151;
  Click(x, y);
  ASSERT_NE(m_pRoot->m_pZoomMap, nullptr);
  EXPECT_FALSE(mini->IsShow());
  EXPECT_FALSE(mini->IsEnable());
}

TEST_F(MiniMapTest, TheTipNamesTheRegionUnderThePointer) {
  CMiniMapWndQ* mini = Open();
  ASSERT_NE(mini, nullptr);
  const struct {
    int x, y;  // in the window
    const char* tip;
  } cases[] = {{60, 40, "点击打开大地图"}, {10, 126, "当前位置"}, {100, 126, "小地图打开/隐藏"}, {-50, 40, nullptr}, {60, 40, "点击打开大地图"}};
  for (const auto& c : cases) {
    m_pRoot->m_nPointerX = mini->m_nScreenX + c.x;
    m_pRoot->m_nPointerY = mini->m_nScreenY + c.y;
    mini->Draw();
    if (c.tip) {
      EXPECT_STREQ(mini->GetTips(), c.tip) << c.x << "," << c.y;
    } else {
      EXPECT_EQ(mini->GetTips(), nullptr) << c.x << "," << c.y;
    }
  }
}

TEST_F(MiniMapTest, ThePKButtonFollowsTheMapAndAsksTheServer) {
  m_Player.m_SelfHelper.SetStatus(8);
  const struct {
    BYTE type;
    bool shown, enabled;
    int state;
  } cases[] = {{0, false, false, 0}, {4, true, true, 0}, {5, true, false, 1}, {6, true, true, 0}, {21, false, false, 1}};
  CMiniMapWndQ* mini = Open();
  ASSERT_NE(mini, nullptr);
  ASSERT_NE(mini->m_pPKButton, nullptr);
  for (const auto& c : cases) {
    m_Player.SetInfoByte(PLAYER_MAP_PK, c.type);
    Send(MW_BROADCAST_ARENA, 0, 0);  // the root's broadcast reaches the mini map
    EXPECT_EQ(mini->m_pPKButton->IsShow(), c.shown) << int(c.type);
    EXPECT_EQ(mini->m_pPKButton->IsEnable() != 0, c.enabled) << int(c.type);
    EXPECT_EQ(mini->m_pPKButton->m_nState, c.state) << int(c.type);
  }
  m_Player.SetInfoByte(PLAYER_MAP_PK, 4);
  Send(MW_BROADCAST_ARENA, 0, 0);
  ForgetSent();
  mini->m_pPKButton->OnClick(0);
  const std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 277);
  EXPECT_EQ(sent[0].p1, 0x0101);  // the bytes 1 and 1 at 6 and 7
}

}  // namespace mini_map_test
