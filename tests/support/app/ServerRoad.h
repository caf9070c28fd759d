// The fixture of the tests that drive the whole program against the scripted
// servers: the frame road of the main window, a real clock (the servers run
// on their own threads; waits of a second or more pass at once) and the game
// connection, all undone after the test.
#pragma once

#include <functional>
#include <memory>

#include "support/app/FrameRoad.h"
#include "support/app/GuiHarness.h"
#include "support/app/SkippingClock.h"

namespace test {

class ServerRoadTest : public GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  static bool Until(const std::function<bool()>& done) { return FrameRoad::Until(done); }
  static void Type(const char* text) { FrameRoad::Type(text); }

  FrameRoad road;
  std::unique_ptr<SkippingClock> clock;
};

}  // namespace test
