// CAssistant: the help assistant's picture on the HUD (picture 2261, 2262
// while the pointer is over it).
#pragma once

#include "gui/TagClass.h"
#include "platform/win32/Types.h"

class CAssistant : public CCtrlBaseTag {
  DECLARE_TAG_CLASS()

 public:
  static constexpr int kPicture = 2261, kHoverPicture = 2262;

  // Draws the picture at (x, y); its rectangle (x + offset x, y + offset y,
  // width, height), all zero when the picture is not loaded.
  RECT Draw(int x, int y, DWORD colour);

  int m_nWidth = 0, m_nHeight = 0;
};
