// The scene's light: the grid's size, fills and lookups, and the locks the
// house scene holds while the player is inside a house.
#include <gtest/gtest.h>

#include <memory>

#include "world/Light.h"

namespace {

std::unique_ptr<CLight> StartedLight(int width, int height) {
  auto light = std::make_unique<CLight>();
  light->Init(width, height, 16);
  light->SetEnable(1);
  light->SetAmbient(0xFFFFFFFF);
  light->Render();
  return light;
}

TEST(Light, GridSizeFollowsTheScreen) {
  struct SCase {
    int width, height, step, columns, rows;
  };
  // 800 x 600: (800 + 16) / 8 + 1 = 103 columns.
  const SCase cases[] = {{1024, 768, 16, 131, 173}, {800, 600, 16, 103, 155}, {1280, 1024, 16, 132, 173}};
  for (const SCase& c : cases) {
    CLight light;
    EXPECT_TRUE(light.Init(c.width, c.height, c.step));
    EXPECT_EQ(light.m_nColumns, c.columns) << c.width;
    EXPECT_EQ(light.m_nRows, c.rows) << c.width;
  }
}

TEST(Light, GetLightClampsToTheUsedGrid) {
  auto light = StartedLight(800, 600);
  EXPECT_EQ(light->GetLight(-50, -50), 0xFFFFFFFFu);
  EXPECT_EQ(light->GetLight(5000, 5000), 0xFFFFFFFFu);
  // The ambient reaches the grid at Render while on, at once on switching off.
  light->SetAmbient(0xFF404040);
  EXPECT_EQ(light->GetLight(100, 100), 0xFFFFFFFFu);
  light->Render();
  EXPECT_EQ(light->GetLight(100, 100), 0xFF404040u);
  light->SetAmbient(0xFF808080);
  light->SetEnable(0);
  EXPECT_EQ(light->GetLight(0, 0), 0xFF808080u);
  EXPECT_EQ(light->GetLight(9999, -1), 0xFF808080u);
}

TEST(Light, LockingTheSwitchOffLeavesTheGrid) {
  auto light = StartedLight(800, 600);
  light->SetAmbient(0xFF202020);
  light->LockEnable(0, 1);
  EXPECT_EQ(light->m_bEnable, 0);
  EXPECT_EQ(light->GetLight(10, 10), 0xFFFFFFFFu);
  light->SetEnable(1);  // the "Light" setting waits
  EXPECT_EQ(light->m_bEnable, 0);
  light->UnlockEnable(1);
  EXPECT_EQ(light->m_bEnable, 1);
}

TEST(Light, EachHouseVisitRestoresTheAmbientOfItsEntry) {
  auto light = StartedLight(800, 600);
  const DWORD days[] = {0xFFA0A0A0, 0xFF606060};
  for (DWORD day : days) {
    light->SetAmbient(day);
    // Entering fades the ambient frame by frame under the lock.
    light->LockAmbient(0xFF808080, 1);
    light->LockAmbient(0xFF303030, 1);
    light->LockEnable(0, 1);
    light->SetAmbient(0xFFFFFF00);  // the server's day light while inside
    EXPECT_EQ(light->m_dwAmbient, 0xFF303030u);
    light->UnlockAmbient(0);  // a held lock stays
    EXPECT_EQ(light->m_dwAmbient, 0xFF303030u);
    light->UnlockEnable(1);
    light->UnlockAmbient(1);
    EXPECT_EQ(light->m_dwAmbient, day);
    EXPECT_EQ(light->m_bEnable, 1);
    EXPECT_FALSE(light->IsAmbientLocked());
  }
}

}  // namespace
