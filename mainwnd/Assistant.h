// CAssistant: the help assistant's picture on the HUD and its automatic
// words. A stand-in until the lower-right window and the HUD hints are built:
// it takes a picture's room without drawing one and counts the words asked for.
#pragma once

#include "platform/win32/Types.h"

class CAssistant {
 public:
  static constexpr int kWidth = 88, kHeight = 96;  // the room the picture takes

  // Draws the picture with its top left at (x, y); its rectangle (x, y, width, height).
  RECT Draw(int x, int y, DWORD) const { return RECT{x, y, kWidth, kHeight}; }
  // New automatic words (1), or the words stopped (0).
  void UpdateWords(int argument) { m_nLastWords = argument, m_nWordUpdates++; }

  int m_nWordUpdates = 0;
  int m_nLastWords = -1;
};
