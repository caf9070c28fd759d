// The frame loop against a server that sends without pause, through the real
// connection, socket layer and window procedure, on the driven clock: frames
// keep their pace and draw, and the hub loses nothing.
#include <gtest/gtest.h>

#include <time.h>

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
// Bytes of the flood each case reads: the budget of 16 frames.
constexpr unsigned kFloodBytes = 16u * CNet::kReadBudget;
// The loops end on a real-time limit (the server's pace is the machine's);
// the pass count is only a backstop.
constexpr int kMaxPasses = 100000000;
constexpr long kRealLimitMs = 30000;

long RealMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000;
}

unsigned Received() {
  SNetTraffic t;
  g_pGameNet->GetTraffic(t);
  return t.nRecvTotal;
}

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
    delete hub;  // as what it is: the hub has no virtual destructor
    g_pGameControl = nullptr;
    test::FreeFrameLoopObjects();
    test::CallLog().clear();
    platform::ResetWindowSystem();
    g_App = SAppState{};
  }

  // Runs frame-loop passes until done() holds, counting frames and the bytes
  // read between two; false when the real-time limit came first.
  bool Run(const std::function<bool()>& done) {
    const long deadline = RealMs() + kRealLimitMs;
    return test::RunFramePasses(
               kMaxPasses, [&] { return done() || RealMs() > deadline; },
               [this](bool draws) {
                 ++frames;
                 drawn += draws;
                 test::CallLog().clear();
                 maxReadPerFrame = std::max(maxReadPerFrame, Received() - readAtFrame);
                 readAtFrame = Received();
               }) &&
           done();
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

    const unsigned before = Received();
    frames = drawn = 0;
    readAtFrame = before;
    maxReadPerFrame = 0;
    const DWORD start = clock.now;
    const bool flooded = Run([&] { return Received() - before >= kFloodBytes; });
    const unsigned read = Received() - before;
    const int intervals = static_cast<int>(clock.now - start) / 20;
    g_pGameNet->Close(0);
    server.Wait();

    ASSERT_TRUE(flooded) << c.name << ": " << read << " bytes read in time";
    // A frame reads what the hub's queue can always take, frames keep the
    // pace of the driven clock (50 a second) and every one draws.
    EXPECT_LE(maxReadPerFrame, static_cast<unsigned>(CNet::kReadBudget)) << c.name;
    EXPECT_GE(frames, intervals - 2) << c.name;
    EXPECT_GE(drawn, frames - 1) << c.name;
    if (c.name == cases[0].name) {
      hub->ProcessMsgQueue();  // what the last frame left queued
      EXPECT_EQ(hub->got.size(), read / frame.size()) << "messages were dropped";
    }
  }
}
