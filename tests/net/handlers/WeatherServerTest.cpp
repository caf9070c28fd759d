// The weather against the scripted game server through the real socket
// layer: the weather message starts the rain (and its drops fall), and the
// map change that follows ends it.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/gfx/GraphicD3D.h"
#include "net/GameNet.h"
#include "net/handlers/TwoMapServerFixture.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "world/Light.h"

namespace weather_server_test {

class WeatherServerTest : public handler_test::TwoMapServerTest {
 protected:
  // Draws both weather layers through a renderer without a window, which is
  // put back before the messages go on.
  void DrawWeatherFrame() {
    CGraphic* saved = g_pGraphic;
    g_pGraphic = &graphic;
    weather.Draw(0, 0, 0, 0, 0, 0, 1);
    weather.Draw(0, 0, 0, 0, 0, 0, 0);
    g_pGraphic = saved;
  }
  CGraphicD3Dn graphic;
};

TEST_F(WeatherServerTest, WeatherMessageStartsRainAndAMapChangeEndsIt) {
  weather.Init(800, 600);
  std::atomic<bool> rained{false};
  CScriptServer server({
      SServerStep::Send(gamescript::Message(46, -1, 40, 1)),
      SServerStep::WaitUntil([&] { return rained.load(); }),
      SServerStep::Send(gamescript::Message(633)),
  });
  ASSERT_TRUE(server.Start());
  net->SetServer(0, "127.0.0.1", server.Port());
  net->Connect(0, false);

  ASSERT_TRUE(PumpUntil([&] { return weather.m_nKind == 1; }));
  EXPECT_EQ(weather.m_nCount, 100);
  EXPECT_EQ(weather.m_nLife, 26);
  // Drawn frames start drops that fall.
  int falling = 0;
  for (int frame = 0; frame < 10 && !falling; frame++) {
    DrawWeatherFrame();
    for (int i = 0; i < weather.m_nCount; i++) falling += weather.m_Particles[i].t > 12;
  }
  EXPECT_GT(falling, 0);
  rained = true;
  ASSERT_TRUE(PumpUntil([&] { return weather.m_nKind == 0; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace weather_server_test
