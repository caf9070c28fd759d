// The hands-free settings window in tests: the pictures it draws with (a
// frame a page (168, 169, 170) in both states, and the skins of its tabs,
// check boxes and buttons, so that its controls have their sizes and take
// clicks), and the places of its seven skill options.
#pragma once

#include <gtest/gtest.h>

#include "gui/CtrlButton.h"
#include "gui/CtrlWindowS.h"
#include "gui/GuiFrameFixture.h"
#include "social/AutoFightWnds.h"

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

// The seven skill options by their flag bits, at the places the window's
// base offset gives them.
inline void ExpectHandsFreeSkillPlaces(const CHandsFreeWndS& wnd) {
  const struct {
    int bit, x, y;
  } places[] = {{1, 28, 99}, {2, 28, 116}, {3, 28, 133}, {4, 28, 150}, {5, 28, 192}, {6, 28, 209}, {13, 30, 249}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.bit);
    ASSERT_NE(wnd.m_pBoxes[p.bit], nullptr);
    EXPECT_EQ(wnd.m_pBoxes[p.bit]->m_nX, p.x);
    EXPECT_EQ(wnd.m_pBoxes[p.bit]->m_nY, p.y);
  }
}

}  // namespace gui_test
