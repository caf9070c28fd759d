// The compose frame on the whole road: the OK control clicked through the
// platform queue sends the compose request over a socket to the scripted game
// server, which reads it byte for byte and answers with the count-down and,
// once the client shows it, the result; both come back through the hub and
// the main window to the pet pack window that holds the frame.
#include <atomic>
#include <memory>

#include "ComposeFrameFixture.h"
#include "net/GameNet.h"
#include "tools/server/ScriptServer.h"

namespace compose_test {
namespace {

// How far the driven clock may move in one frame: the 40 ms step and the
// frame pacing's sleeps.
constexpr DWORD kFramePace = 100;

class ComposeRoadTest : public ComposeFrameTest {
 protected:
  void SetUp() override {
    ComposeFrameTest::SetUp();
    g_pMainWnd->m_pPetPack = host;
  }
  void TearDown() override {
    g_pGameNet = nullptr;
    net.reset();
    ComposeFrameTest::TearDown();
  }
  void Connect(int port) {
    net = std::make_unique<CGameNet>(1, g_App.hWnd, WM_GAME_SOCKET, 51);
    g_pGameNet = net.get();
    net->SetServer(0, "127.0.0.1", port);
    net->Connect(0, false);
  }
  // Frames 40 ms apart until the condition holds.
  bool RunUntil(const std::function<bool()>& done) {
    return FramesUntil(done, [this] {
      while (g_pTexManage->RunLoaderOnce()) {
      }
      SetTime(clock.now + 40);
    });
  }
  bool AnyGlow() const {
    for (int i = 0; i < 8; i++) {
      if (frame->GetItemSlot(i)->m_dwGlowColour) return true;
    }
    return false;
  }

  std::unique_ptr<CGameNet> net;
};

TEST_F(ComposeRoadTest, TheServerCountsDownThenTheSuccessFlashesAndItsTextFades) {
  std::atomic<bool> countdownSeen{false};
  gamescript::ComposeScript script;
  script.playerId = kComposePlayer;
  script.request = ComposeRequest({100, 101, 103, 104, 106, 107});
  // Long enough that the frames, which run on the driven clock as fast as they
  // can, never reach its end before the server's answer is read.
  script.seconds = 60;
  script.result = 246;
  script.resultDue = [&countdownSeen] { return countdownSeen.load(); };
  CScriptServer server(gamescript::Compose(script));
  ASSERT_TRUE(server.Start());
  Connect(server.Port());
  FillEightEmptying({2, 5});
  SetTime(1000);
  RunUntilFrame();

  ClickOn(ok);
  ASSERT_TRUE(RunUntil([this] { return frame->GetState() == CComposeFrame::kCountDown; }));
  const DWORD started = clock.now;
  ASSERT_TRUE(RunUntil([this] { return AnyGlow(); }));
  EXPECT_FALSE(frame->GetItemSlot(0)->IsEnable());
  // The count-down runs while the server waits: more than a second of it.
  ASSERT_TRUE(RunUntil([&] { return clock.now - started > 1200; }));
  EXPECT_EQ(frame->GetState(), CComposeFrame::kCountDown);
  countdownSeen = true;

  ASSERT_TRUE(RunUntil([this] { return frame->GetState() == CComposeFrame::kSuccessFlash; }));
  const DWORD flashed = clock.now;
  EXPECT_FALSE(AnyGlow());
  EXPECT_EQ(frame->GetTipText(), "合成成功");
  EXPECT_EQ(frame->GetTipColour(), g_pGameData->GetColor(251));
  EXPECT_TRUE(server.Wait()) << server.Error();

  ASSERT_TRUE(RunUntil([this] { return frame->GetState() == CComposeFrame::kIdle; }));
  EXPECT_GE(clock.now - flashed, CComposeFrame::kFlashLength - kFramePace);
  EXPECT_TRUE(frame->GetItemSlot(0)->IsEnable());
  EXPECT_TRUE(frame->IsTipShown());
  ASSERT_TRUE(RunUntil([this] { return !frame->IsTipShown(); }));
  EXPECT_GE(clock.now - flashed, CComposeFrame::kTipDuration - kFramePace);
}

}  // namespace
}  // namespace compose_test
