// What both message boxes share: their layout, in pixels relative to the box,
// and the keys they answer before the window sees them.
#pragma once

#include "engine/core/Input.h"
#include "gui/Control.h"
#include "gui/CtrlEdit.h"
#include "platform/win32/Types.h"

namespace msgbox {

constexpr int kButtonRowY = 103;       // the OK and Cancel row
constexpr int kButtonRowInputY = 68;   // the row of a box with an input field
constexpr int kInputX = 28, kInputY = 105, kInputWidth = 262, kInputHeight = 18;
constexpr int kCheckSkin = 146;        // the check box, two states
constexpr int kCaptionGap = 5;         // between the check box and its caption
constexpr int kFont = 1;
constexpr BYTE kEnter = 13, kEsc = 27;
// The count-down bar: {x, y, width, height}, and that of a box with an input field.
constexpr RECT kBarRect = {24, 136, 274, 2};
constexpr RECT kInputBarRect = {24, 132, 268, 2};

// The input field's Enter and Esc, and the Esc key (before the window's own
// Esc, which would close the box unanswered), each handed to the box's
// OnKeyDown. True when code is one of them, with *taken set to OnKeyDown's
// answer.
inline bool RouteKey(CControl& box, UINT code, intptr_t param, bool* taken) {
  switch (code) {
    case CN_EDIT_ENTER:
      *taken = box.OnKeyDown(0, kEnter);
      return true;
    case CN_EDIT_ESCAPE:
      *taken = box.OnKeyDown(0, kEsc);
      return true;
    case INPUT_KEYDOWN:
      if ((param & 0xFF) != kEsc) return false;
      *taken = box.OnKeyDown(0, kEsc);
      return true;
    default:
      return false;
  }
}

}  // namespace msgbox
