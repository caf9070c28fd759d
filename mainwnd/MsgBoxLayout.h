// The layout both message boxes share, in pixels relative to the box.
#pragma once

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

}  // namespace msgbox
