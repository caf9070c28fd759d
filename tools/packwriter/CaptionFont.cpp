/*
 * Loads two raw glyph files and paints text from them into 16-bit frames. Until Load succeeds the
 * ink tests return false, so Draw changes no pixel. Width and Draw split a text into cells by the
 * same rule, which centring relies on.
 */
#include "tools/packwriter/CaptionFont.h"

#include <cstddef>

#include "tools/packwriter/FontWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

namespace {

constexpr int kAsciiGlyphs = 95;

}  // namespace

bool CaptionFont::Load(const std::string& folder) {
  m_Ascii = ReadFileBytes(folder + "/ASC12.fnt");
  m_Gbk = ReadFileBytes(folder + "/gbk12.fnt");
  // ASCII glyphs take two bytes a pixel, 95 * 12 * 6 * 2 = 13,680 bytes in all; GBK glyphs take
  // one bit a pixel in two bytes a row.
  const size_t asciiSize = static_cast<size_t>(kAsciiGlyphs) * kHeight * kAsciiWidth * 2;
  const size_t gbkSize = static_cast<size_t>(kGbkGlyphCount) * kHeight * 2;
  if (m_Ascii.size() < asciiSize || m_Gbk.size() < gbkSize) {
    // Both are dropped together: the ink tests check only for an empty buffer and would index past
    // the end of a short one.
    m_Ascii.clear();
    m_Gbk.clear();
    return false;
  }
  return true;
}

bool CaptionFont::AsciiInk(int code, int x, int y) const {
  if (code < 32 || code > 126 || m_Ascii.empty()) return false;
  // For 'A' (65) at x 2, y 1: ((33 * 12 + 1) * 6 + 2) * 2 = 4768.
  const size_t at = ((static_cast<size_t>(code - 32) * kHeight + y) * kAsciiWidth + x) * 2;
  return m_Ascii[at] != 0 || m_Ascii[at + 1] != 0;
}

bool CaptionFont::GbkInk(int glyph, int x, int y) const {
  if (glyph < 0 || m_Gbk.empty()) return false;
  const size_t row = (static_cast<size_t>(glyph) * kHeight + y) * 2;
  // The high bit is the leftmost pixel: x = 9 tests 0x40 in the row's second byte.
  return (m_Gbk[row + x / 8] & (0x80 >> (x % 8))) != 0;
}

int CaptionFont::Width(const std::string& text) {
  int width = 0;
  for (size_t i = 0; i < text.size(); i++) {
    // A lead byte that ends the text has no partner and counts as a narrow cell.
    const bool wide = static_cast<uint8_t>(text[i]) >= 0x81 && i + 1 < text.size();
    width += wide ? kGbkWidth : kAsciiWidth;
    if (wide) i++;
  }
  return width;
}

void CaptionFont::Draw(ImageFrame& frame, int x, int y, const std::string& text, uint16_t colour) const {
  const auto put = [&](int px, int py) {
    if (px >= 0 && py >= 0 && px < frame.width && py < frame.height) {
      frame.pixels[static_cast<size_t>(py) * frame.width + px] = colour;
    }
  };
  for (size_t i = 0; i < text.size(); i++) {
    const uint8_t lead = static_cast<uint8_t>(text[i]);
    if (lead >= 0x81 && i + 1 < text.size()) {
      const int glyph = GbkGlyphIndex(lead, static_cast<uint8_t>(text[++i]));
      for (int gy = 0; gy < kHeight; gy++) {
        for (int gx = 0; gx < kGbkWidth; gx++) {
          if (GbkInk(glyph, gx, gy)) put(x + gx, y + gy);
        }
      }
      x += kGbkWidth;
    } else {
      for (int gy = 0; gy < kHeight; gy++) {
        for (int gx = 0; gx < kAsciiWidth; gx++) {
          if (AsciiInk(lead, gx, gy)) put(x + gx, y + gy);
        }
      }
      x += kAsciiWidth;
    }
  }
}

void CaptionFont::DrawCentred(ImageFrame& frame, const std::string& text, uint16_t colour, int dx, int dy) const {
  // A text wider than the frame starts at a negative x, and Draw clips both ends.
  Draw(frame, (frame.width - Width(text)) / 2 + dx, (frame.height - kHeight) / 2 + dy, text, colour);
}

}  // namespace packwriter
