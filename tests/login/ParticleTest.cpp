// The login screens' particles: the wind's pull by size, the step at half
// frame rate, emission into the regions from a seeded generator, the first
// and later steps that start particles, the fade of the last 127 steps and
// the additive drawing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game/GameData.h"
#include "login/Particle.h"
#include "platform/win32/Clock.h"
#include "support/app/GuiHarness.h"

namespace particle_test {

class ParticleTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    g_pGameData->m_Config.m_nFrameFactor = 2;  // full rate: a step of 1
    CParticle::s_bFirstUpdate = true;
    CParticle::s_nCount = 60;
  }
  void TearDown() override {
    CParticle::ReleaseParticles();
    CParticle::s_bFirstUpdate = true;
    GuiTest::TearDown();
  }
  // A pool of one live particle at rest of the given size.
  CParticle& OneAtRest(int size) {
    CParticle::s_nCount = 1;
    CParticle::InitParticles();
    CParticle& p = CParticle::s_pParticles[0];
    p.m_wLife = 1000;
    p.m_wAge = 1;
    p.m_wSize = static_cast<WORD>(size);
    p.m_fX = 100, p.m_fY = 100;
    return p;
  }
  int Alive() const {
    int n = 0;
    for (int i = 0; i < CParticle::s_nPoolSize; i++) n += CParticle::s_pParticles[i].IsAlive();
    return n;
  }
};

TEST_F(ParticleTest, TheWindPullsARestingParticleRightAndUpSmallOnesFaster) {
  float speed[2][2];
  for (int i = 0; i < 2; i++) {
    CParticle& p = OneAtRest(i == 0 ? 2 : 6);
    CParticle::s_bFirstUpdate = false;
    CParticle::UpdataGlobal();
    EXPECT_GT(p.m_fX, 100.0f);
    EXPECT_GT(p.m_fY, 100.0f);  // upward: y counts from the bottom
    speed[i][0] = p.m_fVX;
    speed[i][1] = p.m_fVY;
  }
  EXPECT_FLOAT_EQ(speed[0][0], 50.0f / 160);
  EXPECT_FLOAT_EQ(speed[0][1], 120.0f / 160);
  EXPECT_FLOAT_EQ(speed[0][0], 3 * speed[1][0]);
  EXPECT_FLOAT_EQ(speed[0][1], 3 * speed[1][1]);
}

TEST_F(ParticleTest, AtHalfFrameRateAParticleCoversTheSamePathPerSecond) {
  float end[2][2];
  for (int i = 0; i < 2; i++) {
    g_pGameData->m_Config.m_nFrameFactor = i == 0 ? 2 : 0;
    CParticle& p = OneAtRest(3);
    p.m_fVX = -80, p.m_fVY = 40;
    CParticle::s_bFirstUpdate = false;
    EXPECT_EQ(CParticle::Step(), i + 1);
    for (int frame = 0; frame < (i == 0 ? 50 : 25); frame++) CParticle::UpdataGlobal();
    end[i][0] = p.m_fX;
    end[i][1] = p.m_fY;
    EXPECT_EQ(p.m_wAge, 51);
  }
  // The two differ only by the rounding of the steps: 0.1 pixel in 20.
  EXPECT_NEAR(end[0][0], end[1][0], 0.2f);
  EXPECT_NEAR(end[0][1], end[1][1], 0.2f);
  EXPECT_NE(end[0][0], 100.0f);
}

TEST_F(ParticleTest, EmissionDrawsItsValuesInOrderFromTheGenerator) {
  m_pGraphic->SetSize(1024, 768);
  for (DWORD seed : {1u, 77u, 12345u}) {
    platform::SeedRandom(seed);
    int r[13];
    for (int& v : r) v = platform::Random();
    const int regions[4][4] = {{10, 30, 280, 330}, {20, 10, 650, 180}, {600, 30, 700, 230}, {820, 20, 980, 220}};
    const int* region = regions[r[0] % 4];
    platform::SeedRandom(seed);
    CParticle p;
    CParticle::EmitParticle(p);
    EXPECT_EQ(p.m_wLife, r[1] % 256 + 128);
    EXPECT_EQ(p.m_wAge, 0);
    EXPECT_EQ(p.m_fX, region[0] + r[2] % (region[2] - region[0]));
    EXPECT_EQ(p.m_fY, region[1] + r[3] % (region[3] - region[1]));
    EXPECT_EQ(p.m_fVX, r[4] % 200 - 100);
    EXPECT_EQ(p.m_fVY, r[5] % 100 - 50);
    EXPECT_EQ(p.m_wKind, r[6] % 2);
    EXPECT_EQ(p.m_wSize, r[7] % 5 + 2);
    EXPECT_EQ(p.m_dwColor, 0xFF000000u | static_cast<DWORD>(r[8] % 160 + 63) << 16 |
                               static_cast<DWORD>(r[9] % 160 + 63) << 8 | static_cast<DWORD>(r[10] % 160 + 63));
  }
}

TEST_F(ParticleTest, TheFirstStepStartsEveryThirdParticleOnceARun) {
  platform::SeedRandom(42);
  CParticle::InitParticles();
  EXPECT_EQ(CParticle::s_nPoolSize, 60);
  ASSERT_EQ(CParticle::s_Fields.size(), 1u);
  CParticle::UpdataGlobal();
  for (int i = 0; i < 60; i++) EXPECT_EQ(CParticle::s_pParticles[i].IsAlive(), i % 3 == 0) << i;
  EXPECT_FALSE(CParticle::s_bFirstUpdate);
  // A new pool does not start the same way: particle 0 at once, the others by chance.
  CParticle::InitParticles();
  CParticle::UpdataGlobal();
  EXPECT_TRUE(CParticle::s_pParticles[0].IsAlive());
  EXPECT_LT(Alive(), 20);
  for (int frame = 0; frame < 400; frame++) CParticle::UpdataGlobal();
  EXPECT_GT(Alive(), 30);
}

TEST_F(ParticleTest, ADeadParticleComesBackWhenTheDrawHitsItsSlot) {
  CParticle::s_nCount = 13;
  CParticle::InitParticles();
  CParticle::s_bFirstUpdate = false;
  CParticle& p = CParticle::s_pParticles[12];
  for (int i = 0; i < 12; i++) CParticle::s_pParticles[i].m_wLife = 100, CParticle::s_pParticles[i].m_wAge = 1;
  p.m_wAge = 5;  // lived and died
  // A step draws the wind's period, then the dead particle's chance: the
  // first step whose chance is 12 mod 10 brings it back.
  platform::SeedRandom(9);
  int steps = 1;
  while (true) {
    platform::Random();
    if (platform::Random() % 10 == 2) break;
    steps++;
  }
  platform::SeedRandom(9);
  for (int i = 1; i < steps; i++) {
    CParticle::UpdataGlobal();
    ASSERT_FALSE(p.IsAlive()) << i;
  }
  CParticle::UpdataGlobal();
  EXPECT_TRUE(p.IsAlive());
}

TEST_F(ParticleTest, TheLast127StepsFadeEveryByteAndTheParticleDiesPastItsLife) {
  CParticle& p = OneAtRest(4);
  p.m_wLife = 200;
  p.m_wAge = 73;
  p.m_dwColor = 0xFF80FE02;
  LoadPicture(test::ImageKey(kInterfacePack, CParticle::kFirstPicture));
  p.DrawSelf();
  EXPECT_EQ(p.m_dwColor, 0xFF80FE02u);  // 127 steps left
  p.m_wAge = 74;
  p.DrawSelf();
  EXPECT_EQ(p.m_dwColor, 0xFD7EFC02u);  // a byte of 2 or less stays
  CParticle::s_bFirstUpdate = false;
  p.m_wAge = 199;
  CParticle::UpdataGlobal();
  EXPECT_TRUE(p.IsAlive());  // age 200
  CParticle::UpdataGlobal();
  EXPECT_FALSE(p.IsAlive());
  EXPECT_EQ(p.m_wAge, 201);
}

TEST_F(ParticleTest, DrawnAddedAtTheScreenPositionScaledBySize) {
  CParticle& p = OneAtRest(5);
  p.m_wKind = 1;
  p.m_fX = 100.4f, p.m_fY = 99.6f;
  p.m_dwColor = 0xFF102030;
  LoadPicture(test::ImageKey(kInterfacePack, CParticle::kFirstPicture + 1));
  test::DrawLog().clear();
  CParticle::DrawGlobal();
  EXPECT_EQ(test::JoinDrawLog(), "blend(4) zoom(3:3169)@100,500x0.40,0.40#FF102030 blend(0)");
  m_pGraphic->SetSize(1024, 768);
  test::DrawLog().clear();
  CParticle::DrawGlobal();
  EXPECT_EQ(test::JoinDrawLog(), "blend(4) zoom(3:3169)@100,668x0.50,0.50#FF102030 blend(0)");
}

}  // namespace particle_test
