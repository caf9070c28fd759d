// The world view drawn by the real renderer on the headless device over a
// small map written by the map writer: tiles, small tiles, flat, low and tall
// objects (one standing below the object rows, whose top shows in the taller
// view), a map effect and a light cell (its light goes to the light map;
// the cell has no ground), ground items, monsters (blocks drawn by the test's figure painter)
// with a health bar and two talk bubbles (one framed, one boxed), and the
// follow text; at 800 x 600 and at 1024 x 768. Regenerate the images on
// purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R worldview.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/game/GlobalData.h"
#include "gui/GuiFrameFixture.h"
#include "support/app/WorldFiles.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "platform/win32/Clock.h"
#include "worldview/GameWnd.h"
#include "world/Light.h"
#include "world/ViewShared.h"

namespace {

using gui_test::Block;
using gui_test::Framed;

constexpr char kViewGoldenFolder[] = "tests/worldview/golden/";
constexpr int kMapSide = 48;
constexpr int kHomeX = 20, kHomeY = 20;
constexpr DWORD kObjectPackWord = 57u << 16;

// Figures are blocks here; the overlay pass puts a health bar and a bubble
// over the monster 301 and a boxed bubble over 302.
class BlockFigureView : public CGameWnd {
 public:
  void DrawHuman(int x, int y, CSimpleCharacter*) override { g_pGraphic->FillRect(0xFF2060E0, x + 20, y - 40, x + 44, y + 16); }
  void DrawMonster(int x, int y, CSimpleCharacter* c) override {
    g_pGraphic->FillRect(c->GetId() == 301 ? 0xFFC03030 : 0xFF30A030, x + 16, y - 24, x + 48, y + 16);
    heads[c->GetId() == 301 ? 0 : 1] = {x, y - 40};
  }
  void DrawOverlayPass(int, int, int, int, int, int) override {
    static const char kTalk[CSimpleCharacter::TALK_AREA] = "hello";
    DrawHpBar(heads[0].x + 32, heads[0].y, 0.5f, false);
    DrawHpBar(m_nCentreScreenX, m_nCentreScreenY - 40, 1.0f, true);
    DrawTalkEx(heads[0].x, heads[0].y - 16, kTalk, 0xFF000000, 60, 16, false, 0, 0);
    DrawTalkEx(heads[1].x, heads[1].y, kTalk, 0xFF000000, 60, 16, true, 1, 0);
  }
  POINT heads[2] = {};
};

class WorldViewGoldenTest : public gui_test::GuiFrameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    const int width = GetParam();
    const int height = width == 800 ? 600 : 768;
    WritePacks();
    WriteMap();
    StartGui(InterfacePack(), width, height);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pCharacter = new CCharacter;
    g_pGlobalData = new CGlobalData;
    g_pGameMap = new CGameMap;
    ASSERT_TRUE(g_pGameMap->LoadMap("7"));
    g_pGameMap->m_bViewPrepared = 1;
    g_pGraphic->SetSkipDraw(0);  // the loading picture ends its frame; the next frame's gate opens again
    g_pCharacter->m_nX = kHomeX;
    g_pCharacter->m_nY = kHomeY;
    AddMonster(301, kHomeX + 2, kHomeY - 3);
    AddMonster(302, kHomeX - 3, kHomeY + 2);
    AddGood(401, kHomeX + 1, kHomeY + 1, 1);
    AddGood(402, kHomeX - 1, kHomeY + 1, 2);
    view = new BlockFigureView;
    g_pMainWnd->AddControl(view, 0);
    view->Create(g_pMainWnd);
    view->m_Follow.bOn = 1;
    view->m_Follow.bStarted = 1;
    std::snprintf(view->m_Follow.szName, sizeof(view->m_Follow.szName), "Ann");
  }
  void TearDown() override {
    g_pMainWnd->RemoveControl(&view);
    test::Free(g_pGameMap);
    test::Free(g_pGlobalData);
    test::Free(g_pCharacter);
    gui_test::GuiFrameTest::TearDown();
  }

  static packwriter::PackWriter InterfacePack() {
    packwriter::PackWriter pack;
    pack.Add(4326, Framed(40, 6, 0xFFFF, 0xF000));  // the health bar's frame
    pack.Add(4327, Block(38, 4, 0xF0F0));           // the own fill
    pack.Add(4328, Block(38, 4, 0xFF00));           // another's fill
    for (int part = 0; part < 9; part++) pack.Add(2641 + part, Framed(32, 16, 0xF888, 0xFFFE));
    pack.Add(2676, Framed(64, 48, 0xFFFF, 0xF986));  // the light around the player, four times as large
    pack.Add(2650, Block(8, 8, 0xFFFE));            // the box's tail
    return pack;
  }
  void WritePacks() {
    const std::string data = dir.Path() + "/data";
    std::filesystem::create_directories(data);
    packwriter::PackWriter tiles, smallTiles, objects, items, effects, others;
    tiles.Add(1, Framed(64, 32, 0xF6A6, 0xF585));
    tiles.Add(2, Framed(64, 32, 0xF48C, 0xF37B));
    smallTiles.Add(5, Block(16, 8, 0xFDD5));
    objects.Add(600, Framed(64, 96, 0xF222, 0xF864));   // tall
    objects.Add(601, Framed(128, 80, 0xF444, 0xFAA8));  // flat
    objects.Add(602, Framed(32, 24, 0xF222, 0xF999));   // low
    objects.Add(603, Framed(48, 256, 0xF222, 0xF753));  // very tall
    items.Add(1, Framed(40, 40, 0xFFF0, 0xFF80));
    items.Add(2, Framed(30, 50, 0xF0FF, 0xF08F));
    effects.Add(9, Framed(64, 32, 0xF00F, 0xF66F));     // a map effect's base
    effects.Add(801 + 1, Framed(256, 128, 0xFFFF, 0xFCA6));  // a light: its size is its scale
    effects.Add(850, Framed(128, 64, 0xAFFF, 0x6ACF));  // a shore wave
    ImageWithOffsets(others, 3000, 128, 64, 32, 40, 0xF000, 0xFFFF);  // the bubble frame of style 0
    others.Add(3001, Block(12, 10, 0xFFFF));                        // its tail
    ASSERT_TRUE(tiles.Write(data + "/tiles.sgl"));
    ASSERT_TRUE(smallTiles.Write(data + "/smtiles.sgl"));
    ASSERT_TRUE(objects.Write(data + "/objects3.sgl"));
    ASSERT_TRUE(items.Write(data + "/items.sgl"));
    ASSERT_TRUE(effects.Write(data + "/effect.sgl"));
    ASSERT_TRUE(others.Write(data + "/others.sgl"));
    // The weather's pictures (rain splashes 805-808, petals 810-813 falling
    // and 815-818 on the ground) and the shore wave (850 of the effects).
    packwriter::PackWriter weather;
    for (int i = 0; i < 4; i++) {
      weather.Add(805 + i, Framed(32, 32, 0xF8CF, static_cast<uint16_t>(0x4ACF + i * 0x1100)));
      weather.Add(810 + i, Framed(24, 24, 0xFF8A, static_cast<uint16_t>(0xFFCD - i * 0x0011)));
      weather.Add(815 + i, Framed(24, 12, 0xFC58, 0xFEAC));
    }
    // The clouds' four noise pictures (801-804), 32 to 256 pixels a side,
    // four frames each.
    for (int k = 0; k < 4; k++) weather.Add(801 + k, CloudNoise(32 << k, k));
    ASSERT_TRUE(weather.Write(data + "/magic2.sgl"));
  }
  static void ImageWithOffsets(packwriter::PackWriter& pack, int id, int w, int h, int ox, int oy, uint16_t border,
                               uint16_t inside) {
    pack.Add(id, gui_test::FramedAt(w, h, ox, oy, border, inside));
  }
  // Grey noise of a fixed hash, a new pattern each frame.
  static packwriter::Bytes CloudNoise(int side, int seed) {
    std::vector<packwriter::ImageFrame> frames(4);
    for (int f = 0; f < 4; f++) {
      frames[f].width = frames[f].height = side;
      for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
          uint32_t h = static_cast<uint32_t>((seed * 4 + f) * 7919 + x / 4 * 104729 + y / 4 * 1299709);
          h = (h ^ h >> 13) * 0x5bd1e995u;
          const uint16_t n = static_cast<uint16_t>((h ^ h >> 15) & 15);
          frames[f].pixels.push_back(static_cast<uint16_t>(0xF000 | n << 8 | n << 4 | n));
        }
      }
    }
    return packwriter::ImageRecord(frames, packwriter::ImageOptions{});
  }
  void WriteMap() {
    packwriter::MapGrid grid(kMapSide, kMapSide);
    for (int y = 0; y < kMapSide; y++) {
      for (int x = 0; x < kMapSide; x++) grid.At(x, y).tile = (x + y) % 5 == 0 ? 2 : 1;
    }
    grid.At(kHomeX - 4, kHomeY - 2).smallTile = 5;
    grid.At(kHomeX + 3, kHomeY + 1).object = kObjectPackWord | 600;
    grid.At(kHomeX - 2, kHomeY - 5).object = kObjectPackWord | 601;
    grid.At(kHomeX - 2, kHomeY - 5).drawing = 0x10;
    grid.At(kHomeX + 1, kHomeY - 1).object = kObjectPackWord | 602;
    grid.At(kHomeX + 4, kHomeY + 16).object = kObjectPackWord | 603;  // below the object rows, reaching up
    grid.At(kHomeX - 5, kHomeY + 4).tile = 9;
    grid.At(kHomeX - 5, kHomeY + 4).object = 0x01000000;  // an effect: base 9 alone
    grid.At(kHomeX + 2, kHomeY + 5).object = 0x02000000 | (1u << 20) | (3u << 16);  // light 1 in colour 3
    grid.BlockBorder(1);
    test::WriteMapFile(dir, "7", packwriter::MapFileV3(grid));
  }
  static void AddMonster(DWORD id, int x, int y) {
    BYTE record[CHAR_RECORD_SIZE] = {};
    record[CHAR_KIND] = KIND_MONSTER;
    CSimpleCharacter* c = g_pGlobalData->m_MapArray.AddCharacter(x, y, id, false);
    c->SetInfo(record, sizeof(record));
    c->SetId(id);
    c->MoveTo(x, y);
  }
  static void AddGood(DWORD id, int x, int y, int picture) {
    tagMapGood* good = g_pGlobalData->m_MapArray.AddGood(x, y, id, false);
    good->SetPos(x, y);
    good->SetPicture(picture);
  }
  void DrawFrames() {
    for (int frame = 0; frame < 3; frame++) {
      DrawRoot();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
    DrawRoot();
  }

  BlockFigureView* view = nullptr;
};

TEST_P(WorldViewGoldenTest, MapItemsEffectsFiguresBarsBubblesAndFollowText) {
  DrawFrames();
  ExpectGuiGolden("world_view_" + std::to_string(GetParam()), kViewGoldenFolder);
}

INSTANTIATE_TEST_SUITE_P(BothScreens, WorldViewGoldenTest, ::testing::Values(800, 1024));

// The weather over the same map from a seeded generator: rain with two shore
// waves at 25 frames a second, petals at 50 (moving on even frames only).
class WeatherGoldenTest : public WorldViewGoldenTest {
 protected:
  void SetUp() override {
    WorldViewGoldenTest::SetUp();
    platform::SeedRandom(36);
    weather = std::make_unique<CWeather>();
    weather->Init(800, 600);
    weather->m_nActive = 1;
    g_pWeather = weather.get();
  }
  void TearDown() override {
    g_pWeather = nullptr;
    weather.reset();
    WorldViewGoldenTest::TearDown();
  }
  void RunFrames(int frames) {
    for (int frame = 0; frame < frames; frame++) {
      DrawRoot();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
  }
  std::unique_ptr<CWeather> weather;
};

TEST_P(WeatherGoldenTest, RainAndShoreWavesAtTwentyFive) {
  g_pGraphic->SetFrameFactor(1);
  weather->SetWeather(1);
  weather->m_SeaTide.NewTide(0, 80, kHomeX * 64 - 100, kHomeY * 32 + 60, 2, kHomeX - 2, kHomeY + 2);
  weather->m_SeaTide.NewTide(1, 120, kHomeX * 64 + 120, kHomeY * 32 - 90, 7, kHomeX + 2, kHomeY - 3);
  RunFrames(40);
  ExpectGuiGolden("weather_rain_tides", kViewGoldenFolder);
}

TEST_P(WeatherGoldenTest, PetalsAtFifty) {
  g_pGraphic->SetFrameFactor(2);
  weather->SetWeather(11);
  for (int i = 0; i < weather->m_nCount; i++) weather->m_Particles[i].t = -1 - i % 40;
  RunFrames(80);
  ExpectGuiGolden("weather_petals", kViewGoldenFolder);
}

TEST_P(WeatherGoldenTest, CloudsAtTwentyFive) {
  g_pGraphic->SetFrameFactor(1);
  weather->SetWeather(2);
  weather->SetClouds(20, 0xFFE0E8FF);  // alpha 175
  RunFrames(10);
  ExpectGuiGolden("weather_clouds", kViewGoldenFolder);
}

// Night over the map: a dark ambient, the light of the map's light cell and
// the light around the player.
TEST_P(WeatherGoldenTest, TheLightMapAtNight) {
  CLight light;
  light.Init(800, 600, 0);
  light.SetAmbient(0xFF303850);
  light.SetEnable(1);
  light.Render();
  g_pLight = &light;
  RunFrames(6);
  ExpectGuiGolden("light_night", kViewGoldenFolder);
  g_pLight = nullptr;
}

INSTANTIATE_TEST_SUITE_P(SmallScreen, WeatherGoldenTest, ::testing::Values(800));

}  // namespace
