// The whole road from the main window's platform queue to the root, for tests
// on the GUI harness: the registered main window, its procedure, CInput, the
// frame loop's passes at 50 frames a second on a manual clock, and the hub.
#pragma once

#include <functional>
#include <string>

#include "platform/win32/Clock.h"
#include "platform/win32/Types.h"

namespace test {

class GuiGraphic;

class FrameRoad {
 public:
  // After the harness's set-up.
  void Open(GuiGraphic* graphic);
  // Before the harness's tear-down.
  void Close();

  // A window message to the main window, with (x, y) as its position word.
  static void Post(UINT message, WPARAM wParam, int x, int y);
  // Characters as the window system queues them.
  static void Type(const char* text);
  // On a clock that runs (the tests against the scripted servers): runs the
  // program's passes until the condition holds, within a minute of passes and
  // of real time.
  static bool Until(const std::function<bool()>& done);
  // Dispatches what is queued, then runs passes until a frame has run.
  void RunUntilFrame();
  // Frames until the condition holds (true) or a minute of frames and of real
  // time went by (false): the driven clock moves with the passes, while
  // servers and fetches on their own threads get real time between the frames.
  bool FramesUntil(const std::function<bool()>& done);

  platform::ScopedManualClock clock;

 private:
  GuiGraphic* m_pGraphic = nullptr;
};

}  // namespace test
