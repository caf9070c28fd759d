#include <gtest/gtest.h>

#include <string>

#include "engine/app/App.h"
#include "engine/game/GameData.h"
#include "engine/core/Input.h"
#include "engine/app/Overlay.h"
#include "engine/core/Profiler.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "support/app/Recording.h"
#include "support/app/Globals.h"
#include "world/Character.h"

namespace {

using test::CallLog;
using test::JoinLog;

constexpr WORD kProbeType = 4242;

// The real hub with one handler, which notes that the queue was drained.
class ProbeHub : public CGameControl {
 public:
  ProbeHub() : CGameControl(kHandlers, 1) {}
  void Probe(const SMsg&) { CallLog().push_back("hub.msg"); }

 private:
  static const SMsgHandler kHandlers[1];
};

const CGameControl::SMsgHandler ProbeHub::kHandlers[1] = {
    {kProbeType, static_cast<CGameControl::MsgHandler>(&ProbeHub::Probe), "ProbeHub::Probe", 0}};

struct OverlayLine {
  int x, y;
  std::string text;
};
std::vector<OverlayLine>& OverlayLines() {
  static std::vector<OverlayLine> lines;
  return lines;
}
void RecordOverlay(int x, int y, const char* text, DWORD, float) { OverlayLines().push_back({x, y, text}); }

class FrameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CallLog().clear();
    OverlayLines().clear();
    g_App = SAppState{};
    clock.now = 100000;
    graphic = test::CreateFrameLoopObjects(new ProbeHub);
    g_pCharacter = new CCharacter;
    SetOverlayTextDrawer(RecordOverlay);
  }
  void TearDown() override {
    SetOverlayTextDrawer(nullptr);
    test::FreeFrameLoopObjects();
  }

  void QueueProbe() {
    BYTE msg[12] = {};
    msg[4] = kProbeType & 0xFF;
    msg[5] = kProbeType >> 8;
    g_pGameControl->AddMsg(msg, sizeof(msg));
  }

  // Runs passes until one frame ran (the gate opened).
  void RunOneFrame() {
    int exitCode = 0;
    size_t before = CallLog().size();
    for (int i = 0; i < 100 && CallLog().size() == before; ++i) ASSERT_TRUE(RunFramePass(&exitCode));
  }

  platform::ScopedManualClock clock;
  test::RecordingGraphic* graphic = nullptr;
};

}  // namespace

TEST_F(FrameLoopTest, StagesRunInOrder) {
  g_pInput->PushMsg(262, MAKELPARAM(3, 4));
  QueueProbe();
  RunOneFrame();
  EXPECT_EQ(JoinLog(), "TestDevice,root.Msg(262),BeginScene,root.Draw,hub.msg,EndScene");
}

TEST_F(FrameLoopTest, NothingRunsUntilEveryObjectExists) {
  delete g_pInput;
  g_pInput = nullptr;
  int exitCode = 0;
  DWORD before = clock.now;
  EXPECT_TRUE(RunFramePass(&exitCode));
  EXPECT_TRUE(CallLog().empty());
  EXPECT_EQ(clock.now - before, 1u);  // one 1 ms sleep
}

TEST_F(FrameLoopTest, GreetingHoldsInputAndItsWaitRunsOut) {
  g_pCharacter->m_bInGreeting = 1;
  g_pCharacter->m_bWaitingGreeting = 1;
  g_pCharacter->m_dwGreetingStamp = clock.now;
  g_pInput->PushMsg(257, 'A');
  RunOneFrame();
  EXPECT_EQ(JoinLog().find("root.Msg"), std::string::npos);
  EXPECT_EQ(g_pCharacter->m_bWaitingGreeting, 1);
  clock.Advance(5001);
  CallLog().clear();
  RunOneFrame();  // the greeting is taken as answered: input flows again next frame
  EXPECT_EQ(g_pCharacter->m_bWaitingGreeting, 0);
  CallLog().clear();
  RunOneFrame();
  EXPECT_NE(JoinLog().find("root.Msg(257)"), std::string::npos);
}

TEST_F(FrameLoopTest, ChatWindowIsFedEveryFrameAndDrawnEveryThird) {
  g_pChatMainWnd = new test::RecordingChatMainWnd;
  g_App.hChatWnd = reinterpret_cast<HWND>(1);  // never dereferenced by the loop
  g_pChatInput = new CInput;
  g_pChatInput->Acquire();
  int draws = 0;
  for (int frame = 0; frame < 6; ++frame) {
    g_pChatInput->PushMsg(259, 'x');
    CallLog().clear();
    RunOneFrame();
    std::string log = JoinLog();
    EXPECT_NE(log.find("chat.Msg(259)"), std::string::npos);
    if (log.find("chat.Draw") != std::string::npos) {
      ++draws;
      EXPECT_NE(log.find("BeginScene(keep),chat.Draw,EndScene(chat)"), std::string::npos);
    }
  }
  EXPECT_EQ(draws, 2);
}

// A message source that never pauses (the socket layer posting a new read
// after every read did this) holds neither the frames nor their drawing: on
// the driven clock a second still has its 50 frames, each one drawn.
TEST_F(FrameLoopTest, FramesKeepTheirPaceWhileMessagesKeepComing) {
  static const auto postAnother = [](void*) { return PostMessage(nullptr, WM_NULL, 0, 0) != 0; };
  platform::AddPumpHook(postAnother, nullptr);
  int frames = 0, drawn = 0;
  const DWORD start = clock.now;
  test::RunFramePasses(
      200000, [&] { return clock.now - start >= 1000; },
      [&](bool draws) {
        ++frames;
        drawn += draws;
      });
  platform::RemovePumpHook(postAnother, nullptr);
  MSG m;
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  EXPECT_GE(clock.now - start, 1000u) << "the driven clock stood still";
  EXPECT_GE(frames, 49);
  EXPECT_EQ(drawn, frames);
}

// Between frames a pass sleeps until the next frame is due rather than
// waking every millisecond to find the gate shut, and the pass of a frame
// sleeps on to the next one: a second of the driven clock keeps its 50
// frames, each drawn, in one pass a frame.
TEST_F(FrameLoopTest, IdlePassesSleepUntilTheNextFrameIsDue) {
  int frames = 0, drawn = 0, passes = 0;
  const DWORD start = clock.now;
  ASSERT_TRUE(test::RunFramePasses(
      5000,
      [&] {
        ++passes;
        return clock.now - start >= 1000;
      },
      [&](bool draws) {
        ++frames;
        drawn += draws;
      }));
  EXPECT_GE(frames, 49);
  EXPECT_LE(frames, 51);
  EXPECT_EQ(drawn, frames);
  EXPECT_LE(passes, frames + 2) << "the loop woke more than once a frame";
}

TEST_F(FrameLoopTest, ScreenshotIsNamedByDayOfYearAndTime) {
  clock.local.wYear = 2026;
  clock.local.wMonth = 2;
  clock.local.wDay = 9;  // the 40th day of the year
  clock.local.wHour = 14;
  clock.local.wMinute = 5;
  clock.local.wSecond = 9;
  std::snprintf(g_App.szCaption, sizeof(g_App.szCaption), "cap");
  graphic->SetScreenShotRequest(1);
  RunOneFrame();
  EXPECT_NE(graphic->lastScreenShot.find("SnapShot/截图039140509.bmp"), std::string::npos);
  EXPECT_EQ(graphic->IsScreenShotRequested(), 0);
  EXPECT_NE(JoinLog().find("EndScene,SaveScreenShot"), std::string::npos);
}

TEST_F(FrameLoopTest, FrameRateOverlayShowsAfterFiftyFrames) {
  WndProc(nullptr, WM_GAME_TOGGLE_FPS, 0, 0);
  ASSERT_TRUE(g_App.fps.bOn);
  for (int i = 0; i < 50; ++i) RunOneFrame();
  ASSERT_FALSE(OverlayLines().empty());
  const OverlayLine& last = OverlayLines().back();
  EXPECT_EQ(last.x, 256);
  EXPECT_EQ(last.y, 4);
  // 50 frames 20 ms apart, counted from the first: 49 intervals.
  EXPECT_EQ(last.text, "fps:51.02 pool0:0K pool1:0K\n");
}

TEST_F(FrameLoopTest, OverlaysStackFourteenPixelsApart) {
  WndProc(nullptr, WM_GAME_TOGGLE_FPS, 0, 0);
  WndProc(nullptr, WM_GAME_TOGGLE_NET, 0, 0);
  WndProc(nullptr, WM_GAME_TOGGLE_TEX, 0, 0);
  RunOneFrame();
  ASSERT_EQ(OverlayLines().size(), 3u);
  EXPECT_EQ(OverlayLines()[0].y, 4);
  EXPECT_EQ(OverlayLines()[1].y, 18);
  EXPECT_EQ(OverlayLines()[2].y, 32);
  WndProc(nullptr, WM_GAME_TOGGLE_NET, 0, 0);
  EXPECT_FALSE(g_App.net.bOn);
}

TEST(TextureBudget, FollowsMemoryAndCost) {
  struct Case {
    unsigned mb;
    const char* cost;
    int budgetMb;
    int mode;
  } cases[] = {
      {1024, "auto", 128, 1},   // 165 * 0.88 = 145, limited to 128
      {1024, "small", 123, 2},  // 165 * 0.75
      {256, "large", 128, 2},   // 256 * 0.55 = 140, limited to 128
      {256, "normal", 123, 2},
      {128, "debug", 66, 3},    // 128 * 0.6 = 76; 76 * 0.88 = 66.9
      {96, "whatever", 45, 0},  // 96 * 0.55 = 52; 52 * 0.88 = 45.8
      {64, "auto", 28, 1},      // 32 * 0.88
  };
  for (const Case& c : cases) {
    int mode = -1;
    EXPECT_EQ(TextureBudgetFor(c.mb, c.cost, &mode), c.budgetMb * 1048576) << c.mb << " " << c.cost;
    EXPECT_EQ(mode, c.mode) << c.mb << " " << c.cost;
  }
}
