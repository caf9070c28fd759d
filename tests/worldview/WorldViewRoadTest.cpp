// The client enters the world against the scripted game server through the
// real socket layer, the platform queue and the frame loop: the entry script
// names a small map written by the map writer, the world view is the root's
// game screen, and the frame on the headless renderer shows the map around the
// player (golden image; regenerate on purpose with ORVEK_UPDATE_GOLDEN=1).
#include <gtest/gtest.h>

#include "worldview/RoadFixture.h"

namespace test {
namespace {

TEST_F(WorldViewRoadTest, EnteringTheWorldShowsTheMapAroundThePlayer) {
  // The server stays until the test's end mark (a turn): a closed connection
  // would put its box over the frame.
  constexpr uint16_t kEndMark = 3010;
  std::vector<SServerStep> script = gamescript::Entry(EntryOf());
  script.push_back(SServerStep::Serve(
      [](const std::string& request, std::vector<std::string>&) { return gamescript::TypeOf(request) == kEndMark; }));
  CScriptServer server(script);
  ASSERT_TRUE(server.Start());
  Enter(server);
  EXPECT_STREQ(g_pGameMap->GetMapName(), "12");
  EXPECT_EQ(g_pCharacter->m_nY, kEntryY);
  ASSERT_TRUE(RunUntil([] { return g_pMainWnd->m_pGameWnd->GetCentreX() == kEntryX; }));
  int frames = 0;
  RunUntil([&] { return ++frames > 4; });  // the pictures the frames asked for arrive
  EXPECT_EQ(g_pMainWnd->m_pGameWnd->GetCentreY(), kEntryY);
  FrameAtWholeSecond();
  ExpectGuiGolden("world_view_road", kRoadGoldenFolder);
  g_pGameControl->SEND_Player_Turn(2);  // not a step: the end mark the script's last step waits for
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
}  // namespace test
