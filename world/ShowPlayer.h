// CShowPlayer: the figure of a character shown in a window with given looks
// (the ranking list shows the clicked player's). It keeps the looks and the
// figure values it was given; the figure is drawn once the character figures
// are built, until then nothing is drawn.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

class CShowPlayer {
 public:
  static constexpr int kLooksSize = 13;

  // The looks (kLooksSize bytes), the two figure values and the four options.
  void SetLooks(const BYTE* looks, int32_t first, int32_t second, int option1, int option2, int option3,
                int option4);
  void Draw() {}

  bool HasLooks() const { return m_bHasLooks != 0; }

  BYTE m_byLooks[kLooksSize] = {};
  int32_t m_nFirst = 0, m_nSecond = 0;
  int m_nOptions[4] = {};
  BYTE m_bHasLooks = 0;
};
