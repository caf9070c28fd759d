// The bubble of the pack windows that invites to the treasure-grid game: shown
// by chance at most once a run per window class and at most 20 times in all
// ("PackagePopCount"), or with a text the server sends; it hides after 20 s.
#pragma once

#include <string>

#include "platform/win32/Types.h"

struct SMsg;

struct SPackPop {
  static constexpr int kMaxCount = 20;
  static constexpr DWORD kShowMs = 20000;
  static constexpr int kMaxText = 511;
  static constexpr int kTextOffset = 15;  // the 12-byte header and three more bytes

  bool bShown = false;
  DWORD dwTick = 0;
  std::string strText;

  // Asks the server for the grid's state, then may show the chance pop;
  // `shownThisRun` is the window class's once-a-run flag.
  void Update(bool& shownThisRun);
  // Shows the text of a server message (none shorter than 16 bytes).
  void SetText(const SMsg* msg);
  // Draws the bubble at (x, y) on the screen while shown; hides it after 20 s.
  void Draw(int x, int y);
  void Hide() { bShown = false; }
};
