// CSysHint: the dynamic hint lines of the HUD monitor, drawn large in the
// upper middle of the screen by the world view's draw: at most three, each
// shown 20 s in its colour and faded out over the next 2 s.
#pragma once

#include <deque>
#include <string>

#include "platform/win32/Types.h"

class CSysHint {
 public:
  static constexpr int kMaxLines = 3;
  static constexpr int kTextBytes = 255;  // what a line keeps of its text
  static constexpr DWORD kShowMs = 20000, kFadeMs = 2000;
  static constexpr float kScale = 1.3f;
  static constexpr int kFirstRowY = 87, kRowStep = 24;

  struct SHintLine {
    std::string strText;
    DWORD dwColor = 0;
    DWORD dwTick = 0;
  };

  // Takes a copy of every line of the chat store's transient ring (code 3076
  // type 0), the oldest dropped above three; the ring's line count.
  int GetNewMsg();
  void DrawSysHint();
  // The mask a line's colour is ANDed with at an age: all set while shown,
  // the alpha byte falling over the fade; 0 once the line is gone.
  static DWORD FadeMask(DWORD age);

  std::deque<SHintLine> m_Lines;
};
