// The weather: what each kind sets up, the rain's drops and splashes, the
// petals' phases, the clouds, the pause at 50 frames a second and the shift
// when the view moves. A renderer that records the lines and clouds asked of it
// (pictures are not loaded here, so the painters skip them).
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/GraphicD3D.h"
#include "platform/win32/Clock.h"
#include "world/Light.h"
#include "world/Weather.h"

namespace {

class WeatherGraphic : public CGraphicD3Dn {
 public:
  void DrawLines(const LineColors* colours, const LineEnds* xs, const LineEnds*, int count) override {
    lineCalls++;
    lines = count;
    if (count) firstColours = colours[0], firstXs = xs[0];
  }
  void GenerateCloudTexture(CTexture*, CTexture*, CTexture*, CTexture*, DWORD, float, int, int, int, int,
                            int) override {
    clouds++;
  }
  void SetFrame(int factor, int count) {
    SetFrameFactor(factor);
    m_nFrameCount = count;
  }
  void SetSkip(BYTE skip) { m_bSkipDraw = skip; }
  int lineCalls = 0, lines = 0, clouds = 0;
  LineColors firstColours{};
  LineEnds firstXs{};
};

class WeatherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pSaved = g_pGraphic;
    g_pGraphic = &graphic;
    graphic.SetFrame(1, 0);
    platform::SeedRandom(7);
    weather.Init(800, 600);
  }
  void TearDown() override { g_pGraphic = m_pSaved; }
  // Both layers of one frame at the world point (x, y).
  void Frame(int x = 0, int y = 0) {
    weather.Draw(x, y, 0, 0, 0, 0, 1);
    weather.Draw(x, y, 0, 0, 0, 0, 0);
  }

  WeatherGraphic graphic;
  CWeather weather;
  CGraphic* m_pSaved = nullptr;
};

TEST_F(WeatherTest, EachKindSetsItsLifeSpeedAndCount) {
  struct SCase {
    int width, height, kind, life, spawn, speed, count;
  };
  const SCase cases[] = {
      {800, 600, 1, 26, 20, 45, 100},  {1024, 768, 1, 30, 20, 45, 150}, {800, 600, 11, 144, 100, 3, 200},
      {1024, 768, 15, 184, 100, 3, 280}, {800, 600, 13, 144, 100, 3, 90}, {1024, 768, 14, 184, 100, 3, 180},
      {800, 600, 16, 14, 100, 40, 30},  {1024, 768, 18, 184, 100, 3, 200},
  };
  for (const SCase& c : cases) {
    CWeather w;
    w.Init(c.width, c.height);
    w.SetWeather(c.kind);
    EXPECT_EQ(w.m_nLife, c.life) << "kind " << c.kind;
    EXPECT_EQ(w.m_nSpawnChance, c.spawn) << "kind " << c.kind;
    EXPECT_EQ(w.m_nSpeedFactor, c.speed) << "kind " << c.kind;
    EXPECT_EQ(w.m_nCount, c.count) << "kind " << c.kind;
    if (c.kind != 1) {
      for (int i = 0; i < w.m_nCount; i++) {
        ASSERT_GE(w.m_Particles[i].t, -200);
        ASSERT_LT(w.m_Particles[i].t, 0);
      }
    }
  }
  CWeather other;
  other.Init(800, 600);
  EXPECT_EQ(other.m_nCount, 120);
  other.m_nActive = 1;
  other.SetWeather(2);
  EXPECT_EQ(other.m_nCount, 120);  // clouds only store the kind
  other.SetWeather(0);
  EXPECT_EQ(other.m_nActive, 0);
}

TEST_F(WeatherTest, DropFallsThenSplashesAndOneReachingTheBottomDoesNot) {
  weather.SetWeather(1);
  weather.m_nCount = 1;
  weather.m_nSpawnChance = 100;
  Frame();  // starts: not drawn this frame
  CWeather::SParticle& drop = weather.m_Particles[0];
  ASSERT_EQ(drop.t, 26);
  EXPECT_EQ(graphic.lineCalls, 0);
  const int startY = drop.y;
  // Falls for life - 12 frames, one line each.
  for (int i = 0; i < 14; i++) Frame();
  EXPECT_EQ(graphic.lineCalls, 14);
  EXPECT_EQ(drop.t, 12);
  EXPECT_EQ(drop.y, startY + 14 * drop.vy);
  // Then 12 splash frames in the background only, without lines.
  weather.m_nSpawnChance = 0;
  for (int i = 0; i < 12; i++) Frame();
  EXPECT_EQ(graphic.lineCalls, 14);
  EXPECT_EQ(drop.t, 0);

  // A drop that reaches the bottom restarts with no splash.
  drop.t = 20;
  drop.y = 595;
  drop.vy = 10;
  weather.m_nSpawnChance = 0;
  weather.Draw(0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(drop.t, 0);
  weather.Draw(0, 0, 0, 0, 0, 0, 1);
  EXPECT_EQ(drop.t, 0);
}

TEST_F(WeatherTest, AllDropsGoInOneLineCallWithTheirColours) {
  weather.SetWeather(1);
  for (int i = 0; i < weather.m_nCount; i++) {
    weather.m_Particles[i] = {};
    weather.m_Particles[i].t = 20;
    weather.m_Particles[i].x = i;
  }
  auto light = std::make_unique<CLight>();
  g_pLight = light.get();
  light->Init(800, 600, 16);
  light->SetEnable(1);
  light->SetAmbient(0xFFFFFFFF);
  light->Render();
  weather.Draw(0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(graphic.lineCalls, 1);
  EXPECT_EQ(graphic.lines, 100);
  EXPECT_EQ(graphic.firstColours.start, 0x33C8E7FFu);
  EXPECT_EQ(graphic.firstColours.end, 0x77C8E7FFu);
  light->SetAmbient(0xFF804020);  // red x 200/255, green x 231/255, blue kept
  light->Render();
  weather.Draw(0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(graphic.firstColours.start, 0x33643920u);
  light->SetEnable(0);
  weather.Draw(0, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(graphic.firstColours.end, 0x77C8E7FFu);
  g_pLight = nullptr;
}

TEST_F(WeatherTest, AtFiftyFramesParticlesMoveOnEvenFramesOnly) {
  weather.SetWeather(1);
  weather.m_nCount = 1;
  CWeather::SParticle& drop = weather.m_Particles[0];
  drop = {};
  drop.t = 40;
  drop.vy = 3;
  for (int frame = 1; frame <= 10; frame++) {
    graphic.SetFrame(2, frame);
    Frame();
  }
  EXPECT_EQ(drop.t, 35);
  EXPECT_EQ(drop.y, 15);
  graphic.SetFrame(1, 1);
  Frame();
  EXPECT_EQ(drop.t, 34);
}

TEST_F(WeatherTest, PetalFallsLiesOnTheGroundThenWaits) {
  weather.SetWeather(11);
  weather.m_nCount = 1;
  CWeather::SParticle& petal = weather.m_Particles[0];
  petal.t = 0;
  Frame();  // starts at the top
  EXPECT_EQ(petal.y, 0);
  EXPECT_GE(petal.t, 96 + 150);
  EXPECT_LT(petal.t, 2 * 96 + 150);
  EXPECT_GE(petal.size, 60);
  EXPECT_LE(petal.size, 130);
  // Falls (far enough from the bottom) until its state drops below 150...
  petal.vy = 0;
  int frames = 0;
  while (petal.t >= 150 && frames < 1000) Frame(), frames++;
  EXPECT_EQ(petal.t, 149);
  // ...then lies for 149 frames and starts again from the top.
  for (int i = 0; i < 148; i++) Frame();
  EXPECT_EQ(petal.t, 1);
  petal.y = 500;
  Frame();
  EXPECT_EQ(petal.y, 0);
  EXPECT_GE(petal.t, 150);
  // One reaching the bottom waits 1 to 100 frames with no ground phase.
  petal.y = 600;
  Frame();
  EXPECT_LT(petal.t, 0);
  EXPECT_GE(petal.t, -100);
}

TEST_F(WeatherTest, ForegroundOnlyKindsAndKindThreeAndClouds) {
  for (int kind : {14, 16}) {
    weather.SetWeather(kind);
    weather.m_nCount = 1;
    weather.m_Particles[0].t = 5;
    weather.Draw(0, 0, 0, 0, 0, 0, 1);
    EXPECT_EQ(weather.m_Particles[0].t, 5) << "kind " << kind;
    weather.Draw(0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(weather.m_Particles[0].t, 4) << "kind " << kind;
  }
  weather.SetWeather(3);
  Frame();
  EXPECT_EQ(graphic.lineCalls + graphic.clouds, 0);

  struct SAlpha {
    int strength, alpha;
  };
  const SAlpha alphas[] = {{-100, 110}, {-45, 110}, {0, 155}, {35, 190}, {200, 190}};
  for (const SAlpha& a : alphas) EXPECT_EQ(CWeather::CloudAlpha(a.strength), a.alpha) << a.strength;
}

TEST_F(WeatherTest, MovingTheViewShiftsParticlesTheOtherWayAndWraps) {
  weather.SetWeather(11);
  weather.m_nCount = 3;
  weather.m_Particles[0] = {};
  weather.m_Particles[0].t = 200, weather.m_Particles[0].x = 400, weather.m_Particles[0].y = 300;
  weather.m_Particles[1] = weather.m_Particles[0];
  weather.m_Particles[1].x = 10;
  weather.m_Particles[2] = weather.m_Particles[0];
  weather.m_Particles[2].t = -5;
  weather.ShiftParticles(-50, 20);
  EXPECT_EQ(weather.m_Particles[0].x, 350);
  EXPECT_EQ(weather.m_Particles[0].y, 320);
  EXPECT_EQ(weather.m_Particles[1].x, -40 + 800 + 32);
  EXPECT_EQ(weather.m_Particles[2].x, 400);  // waiting: not moved
  // Drifting petals that leave a side come back on the other with new sizes.
  weather.SetWeather(13);
  weather.m_nCount = 1;
  CWeather::SParticle& drift = weather.m_Particles[0];
  drift = {};
  drift.t = 200, drift.x = 790, drift.y = 100, drift.size = 999;
  weather.ShiftParticles(30, 0);
  EXPECT_EQ(drift.x, 20);
  EXPECT_GE(drift.size, 30);
  EXPECT_LT(drift.size, 80);
  EXPECT_EQ(drift.vx, -1);
  EXPECT_EQ(drift.t, 200);
  // The view's move is read from Draw's world point.
  weather.SetWeather(11);
  weather.m_nCount = 1;
  drift = {};
  drift.t = 100, drift.x = 400, drift.y = 300, drift.size = 80;
  weather.Draw(64, 32, 0, 0, 0, 0, 1);
  EXPECT_EQ(drift.x, 336);
  EXPECT_EQ(drift.y, 268);
}

}  // namespace
