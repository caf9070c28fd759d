// Handler tests against the scripted server in a world of two marked maps
// of 40 x 40 tiles, "1" (loaded) and "2", with the map grid, light and
// weather the map handlers use.
#pragma once

#include "net/handlers/SocketWindow.h"
#include "support/app/WorldFiles.h"
#include "world/GameMap.h"
#include "world/Light.h"

namespace handler_test {

class TwoMapServerTest : public ScriptServerTest {
 protected:
  void PrepareWorld() override {
    test::WriteMarkedMap(world.dir, "1", 40, 40, 1);
    test::WriteMarkedMap(world.dir, "2", 40, 40, 2);
  }
  void SetUp() override {
    ScriptServerTest::SetUp();
    g_pGameMap = &map;
    g_pLight = &light;
    g_pWeather = &weather;
    map.LoadMap("1");
  }
  void TearDown() override {
    g_pWeather = nullptr;
    g_pLight = nullptr;
    g_pGameMap = nullptr;
    ScriptServerTest::TearDown();
  }

  CGameMap map;
  CLight light;
  CWeather weather;
};

}  // namespace handler_test
