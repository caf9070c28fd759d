/*
 * Splits a number into decimal digits and places their pictures back from the last one.
 */
#include "controls/PanelDigits.h"

#include <string>

#include "engine/gfx/Graphic.h"
#include "gui/Control.h"

namespace {

constexpr int kPanelSmallDigits = 3101, kPanelBigDigits = 3111;
constexpr int kPanelSmallDigitWidth = 10, kPanelBigDigitWidth = 15;

}  // namespace

void DrawPanelDigits(int x, int y, int value, bool big) {
  if (value < 0 || !g_pGraphic) return;
  const int width = big ? kPanelBigDigitWidth : kPanelSmallDigitWidth;
  const int first = big ? kPanelBigDigits : kPanelSmallDigits;
  const std::string digits = std::to_string(value);
  const int n = static_cast<int>(digits.size());
  // Left edge of the last digit: for 123 in small digits at x = 100 it is 105, so the digits start
  // at 85, 95 and 105.
  const int last = x - width / 2 + (n - 1) * width / 2;
  for (int i = 0; i < n; i++) {
    CTexture* tex = GetInterfaceTex(first + (digits[i] - '0'));
    if (tex) g_pGraphic->DrawTex(last - (n - 1 - i) * width, y, tex, 0xFFFFFFFF);
  }
}
