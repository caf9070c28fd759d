// The frame loop against a server that sends without pause, through the real
// connection, socket layer and window procedure, on the driven clock: frames
// keep their pace and draw, and the hub loses nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/app/App.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/WireCodec.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "support/app/Globals.h"
#include "support/app/Recording.h"
#include "support/core/LogCapture.h"
#include "tools/server/ScriptServer.h"

namespace {

constexpr WORD kFloodType = 600;
constexpr int kSocketEvents = 51;
// Passes enough for a second of driven time with room to spare; a loop held
// by the flood uses them up without the clock moving.
constexpr int kMaxPasses = 400000;

class FloodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetWindowSystem();
    g_App = SAppState{};
    ASSERT_NE(test::CreateMainWindow(), nullptr);
    clock.now = 100000;
    hub = new KeepingControl({kFloodType});
    test::CreateFrameLoopObjects(hub);
    g_pGameNet = new CGameNet(1, g_App.hWnd, WM_GAME_SOCKET, kSocketEvents);
  }
  void TearDown() override {
    test::Free(g_pGameNet);  // closes the connection: the flood ends
    test::FreeFrameLoopObjects();
    test::CallLog().clear();
    platform::ResetWindowSystem();
    g_App = SAppState{};
  }

  // Runs frame-loop passes until done() holds, counting frames and the bytes
  // read between two; false when the passes ran out.
  bool Run(const std::function<bool()>& done) {
    return test::RunFramePasses(kMaxPasses, done, [this](bool draws) {
      ++frames;
      drawn += draws;
      test::CallLog().clear();
      SNetTraffic t;
      g_pGameNet->GetTraffic(t);
      maxReadPerFrame = std::max(maxReadPerFrame, t.nRecvTotal - readAtFrame);
      readAtFrame = t.nRecvTotal;
    });
  }

  platform::ScopedManualClock clock;
  KeepingControl* hub = nullptr;
  int frames = 0, drawn = 0;
  unsigned readAtFrame = 0, maxReadPerFrame = 0;  // bytes received, up to a frame and between two
};

}  // namespace

TEST_F(FloodTest, FramesKeepTheirPaceWhileTheServerSendsWithoutPause) {
  const std::string payload = TestPayload(kFloodType, std::string(100, 'f'));
  const std::string frame = "#" + EncodeMsg(payload.data(), static_cast<int>(payload.size())) + "!";
  const struct {
    const char* name;
    std::vector<SServerStep> script;
  } cases[] = {
      {"a stream of frames", {SServerStep::Flood(frame)}},
      {"a frame that never ends", {SServerStep::SendRaw("#"), SServerStep::Flood(std::string(65536, 'A'))}},
  };
  for (const auto& c : cases) {
    test::ExceptionLogCapture log;  // the over-long frame's line
    hub->got.clear();
    CScriptServer server(c.script, 30000);
    ASSERT_TRUE(server.Start());
    g_pGameNet->SetServer(0, "127.0.0.1", server.Port());
    g_pGameNet->Connect(0, false);
    ASSERT_TRUE(Run([] { return g_pGameNet->GetSlot(0)->bConnected != 0; })) << c.name;
    SNetTraffic before;
    g_pGameNet->GetTraffic(before);

    frames = drawn = 0;
    readAtFrame = before.nRecvTotal;
    maxReadPerFrame = 0;
    const DWORD start = clock.now;
    const bool paced = Run([&] { return clock.now - start >= 1000; });
    SNetTraffic after;
    g_pGameNet->GetTraffic(after);
    const unsigned read = after.nRecvTotal - before.nRecvTotal;
    g_pGameNet->Close(0);
    server.Wait();

    // 50 frames a second; every one drawn, while the flood was being read.
    EXPECT_TRUE(paced) << c.name << ": the driven clock stood still";
    EXPECT_GE(frames, 48) << c.name;
    EXPECT_GE(drawn, 48) << c.name;
    EXPECT_GE(read, 1u << 20) << c.name;
    // A frame's worth of reading: what the hub's queue can always take.
    EXPECT_LE(maxReadPerFrame, static_cast<unsigned>(CNet::kReadBudget)) << c.name;
    if (c.name == cases[0].name) {
      hub->ProcessMsgQueue();  // what the last frame left queued
      EXPECT_EQ(hub->got.size(), read / frame.size()) << "messages were dropped";
    }
  }
}
