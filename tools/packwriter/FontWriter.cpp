/*
 * Collects ink pixel by pixel in memory and turns it into the bytes of the font files. The writer
 * starts with blank glyphs, the two setters mark ink in any order, and the file methods then
 * return the whole table, unset glyphs included. ASCII ink is held as a byte a pixel and widened
 * on output, while GBK ink is kept packed as the file has it.
 */
#include "tools/packwriter/FontWriter.h"

#include <cstddef>

#include "tools/packwriter/Append.h"

namespace packwriter {

int GbkGlyphIndex(int lead, int trail) {
  if (lead < 129 || lead > 254 || trail < 64 || trail > 254) return -1;
  // Row by row of 191 trail bytes: (129, 64) gives 0 and (254, 254) gives 125 * 191 + 190 = 24065,
  // the last of the kGbkGlyphCount glyphs.
  return (lead - 129) * 191 + (trail - 64);
}

BitmapFontWriter::BitmapFontWriter(int height)
    : m_nHeight(height), m_Ascii(95 * height * (height / 2), 0), m_Gbk(static_cast<std::size_t>(kGbkGlyphCount) * height * 2, 0) {}

void BitmapFontWriter::SetAsciiInk(int code, int x, int y) {
  int width = AsciiWidth();
  if (code < 32 || code > 126 || x < 0 || x >= width || y < 0 || y >= m_nHeight) return;
  m_Ascii[((code - 32) * m_nHeight + y) * width + x] = 1;
}

void BitmapFontWriter::SetGbkInk(int glyph, int x, int y) {
  if (glyph < 0 || glyph >= kGbkGlyphCount || x < 0 || x >= 2 * AsciiWidth() || y < 0 || y >= m_nHeight) return;
  std::size_t row = (static_cast<std::size_t>(glyph) * m_nHeight + y) * 2;
  // Pixel x 9 sets bit 0x40 of the row's second byte. A row takes two bytes at either height, so
  // at height 12 the last four bits stay 0.
  m_Gbk[row + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
}

Bytes BitmapFontWriter::AsciiFile() const {
  Bytes out;
  for (uint8_t ink : m_Ascii) AppendU16(out, ink ? 0xFFFF : 0);
  return out;
}

Bytes BitmapFontWriter::GbkFile() const { return m_Gbk; }

Bytes FaceFontFile(const std::vector<std::vector<uint16_t>>& faces) {
  Bytes out;
  AppendU16(out, static_cast<uint16_t>(faces.size()));
  for (const auto& face : faces) {
    // A face with fewer than 144 pixels is filled up with 0 and a longer one is cut, which keeps
    // the records equally long.
    for (int i = 0; i < kFacePixels; ++i) AppendU16(out, i < static_cast<int>(face.size()) ? face[i] : 0);
  }
  return out;
}

}  // namespace packwriter
