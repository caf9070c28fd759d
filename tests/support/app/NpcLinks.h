// Where the open NPC window draws a link of the talk, for roads that click it.
#pragma once

#include <string>

#include "character/NpcWnd.h"
#include "mainwnd/MainWnd.h"
#include "model/shop/ExchangeState.h"

namespace test {

// The middle of the link of that command on the NPC window's first page, in
// screen pixels; false when the window is closed or shows no such link.
inline bool NpcLinkCentre(const std::string& command, POINT& at) {
  const CControl* talk = g_pMainWnd ? g_pMainWnd->m_pNpcWnd : nullptr;
  const SExchangeState* state = GetExchangeState();
  if (!talk || !state) return false;
  for (size_t line = 0; line < state->listB.size() && line < static_cast<size_t>(CNpcWndQ::kPageSize); line++) {
    int x = CNpcWndQ::kTextX;
    for (const SDialogueSegment& segment : state->listB[line]) {
      const int width = 6 * static_cast<int>(segment.strText.size());  // 12-pixel full-width characters
      if (segment.strCommand == command) {
        at = {talk->m_nScreenX + x + width / 2,
              talk->m_nScreenY + CNpcWndQ::kTextY + static_cast<int>(line) * CNpcWndQ::kLineHeight + CNpcWndQ::kLineHeight / 2};
        return true;
      }
      x += width;
    }
  }
  return false;
}

}  // namespace test
