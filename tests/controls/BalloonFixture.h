// The recording renderer with the balloon and fairy pictures loaded, and a
// clock the test moves.
#pragma once

#include <string>

#include "platform/win32/Clock.h"
#include "support/app/GuiHarness.h"

namespace balloon_test {

class BalloonTest : public test::GuiTest {
 protected:
  void SetUp() override {
    test::GuiTest::SetUp();
    platform::SetClockSource(&clock);
    clock.now = 1000;
    // The image sets of 2641 and 4460, the sparks and the fairy's frames.
    for (int first : {2641, 4460}) {
      for (int i = 0; i <= 10; i++) LoadPicture(3u << 16 | (first + i));
    }
    for (int picture = 6336; picture < 6400; picture++) LoadPicture(3u << 16 | picture);
    test::DrawLog().clear();
  }
  void TearDown() override {
    platform::SetClockSource(nullptr);
    test::GuiTest::TearDown();
  }
  // What one call drew, one record a line.
  template <class Fn>
  static std::string Drawn(Fn draw) {
    test::DrawLog().clear();
    draw();
    std::string log;
    for (const std::string& line : test::DrawLog()) log += line + "\n";
    return log;
  }

  platform::ManualClock clock;
};

}  // namespace balloon_test
