// The pictures the hands-free settings window draws with: a frame a page
// (168, 169, 170) in both states, and the skins of its tabs, check boxes and
// buttons, so that its controls have their sizes and take clicks.
#pragma once

#include "gui/CtrlButton.h"
#include "gui/CtrlWindowS.h"
#include "gui/GuiFrameFixture.h"

namespace gui_test {

inline void AddHandsFreePictures(packwriter::PackWriter& pack) {
  for (int state = 0; state < 2; state++) {
    for (int page = 0; page < 3; page++) {
      pack.Add(GetWindowFrameTexId(168 + page, state), Framed(300, 340, 0xFFFF, static_cast<uint16_t>(0xF324 + page)));
    }
  }
  for (int style : {497, 498, 499, 502, 361, 506}) {
    for (int piece = 0; piece < 3; piece++) {
      pack.Add(GetSkinTexId(style, piece), Framed(style == 506 ? 12 : 40, style == 506 ? 12 : 16, 0xFF0F,
                                                  static_cast<uint16_t>(0xF444 + piece * 0x222)));
    }
  }
}

}  // namespace gui_test
