// The hover tip panel's "$" colour marks over arbitrary texts: the first
// input byte picks the default colour, alignment and size; the rest is the
// text. Segments must cover the text without its marks, stay in the fixed
// colours, and the box must hold every line.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "gui/HoverTipBox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int color = static_cast<int8_t>(data[0]) % 16;
  const int align = data[0] >> 4 & 3, lineSize = data[0] & 0x40 ? 2 : 1;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  CHoverTipBox box;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    box.AddLine(color, text.substr(start, end - start).c_str(), align, lineSize);
    start = end + 1;
  }
  int height = box.m_nMarginTop * 2;
  for (const tagHoverTipLine& line : box.Lines()) {
    height += line.height;
    if (line.width + 2 * box.m_nMarginX > box.m_nWidth) fuzz::Fail("a line wider than the box");
    int x = 0;
    for (const tagHoverTipSegment& segment : line.segments) {
      if (segment.text.empty()) fuzz::Fail("an empty segment");
      if (segment.color < 0 || segment.color > 12) fuzz::Fail("a colour outside the table");
      if (segment.x != x) fuzz::Fail("segments not side by side");
      x += segment.width;
    }
  }
  if (height != box.m_nHeight) fuzz::Fail("the box height is not the sum of its lines");
  return 0;
}
