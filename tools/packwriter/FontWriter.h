// Writer of the client's bitmap font files, shared by the font tool and the
// tests: "ASC12.fnt"/"ASC14.fnt" (95 glyphs for codes 32-126, rows of u16
// pixels, nonzero is ink), "gbk12.fnt"/"gbk14.fnt" (24,066 glyphs of one
// 2-byte bit row per pixel row, most significant bit first) and "face.fnt"
// (u16 count, then 12 x 12 u16 pixels per face).
#pragma once

#include <cstdint>
#include <vector>

namespace packwriter {

using Bytes = std::vector<uint8_t>;

constexpr int kGbkGlyphCount = 24066;
constexpr int kFacePixels = 12 * 12;

// The glyph of a GBK character: (lead - 129) * 191 + (trail - 64), or -1 for
// a byte pair outside lead 129-254 and trail 64-254.
int GbkGlyphIndex(int lead, int trail);

// One size of the font: height 12 (ASCII 6 pixels wide) or 14 (7 wide); a GBK
// glyph is twice the ASCII width.
class BitmapFontWriter {
 public:
  explicit BitmapFontWriter(int height);
  int Height() const { return m_nHeight; }
  int AsciiWidth() const { return m_nHeight / 2; }
  // Pixels outside the glyph's cell are ignored.
  void SetAsciiInk(int code, int x, int y);
  void SetGbkInk(int glyph, int x, int y);
  Bytes AsciiFile() const;
  Bytes GbkFile() const;

 private:
  int m_nHeight;
  std::vector<uint8_t> m_Ascii;  // 95 * height * width, 1 = ink
  std::vector<uint8_t> m_Gbk;    // the file's bytes
};

Bytes FaceFontFile(const std::vector<std::vector<uint16_t>>& faces);

}  // namespace packwriter
