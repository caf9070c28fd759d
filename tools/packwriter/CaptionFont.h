// The demo fonts read back for drawing captions into pictures, as a real
// interface pack has its buttons' captions drawn in: the 12-pixel ASCII
// (6 wide) and GBK (12 wide) glyphs of the files the font tool writes.
#pragma once

#include <cstdint>
#include <string>

#include "tools/packwriter/ImageWriter.h"

namespace packwriter {

class CaptionFont {
 public:
  static constexpr int kHeight = 12, kAsciiWidth = 6, kGbkWidth = 12;

  // Reads "ASC12.fnt" and "gbk12.fnt" of the folder; false when either is
  // missing or short.
  bool Load(const std::string& folder);
  // The width of a GBK text in pixels (whether or not the glyphs are
  // loaded); a byte pair outside the font counts as one blank GBK cell.
  static int Width(const std::string& text);
  // Draws the text in the colour, its top-left corner at (x, y); pixels
  // outside the frame are left out.
  void Draw(ImageFrame& frame, int x, int y, const std::string& text, uint16_t colour) const;
  // Centred in the frame, moved by (dx, dy).
  void DrawCentred(ImageFrame& frame, const std::string& text, uint16_t colour, int dx = 0, int dy = 0) const;

 private:
  bool AsciiInk(int code, int x, int y) const;
  bool GbkInk(int glyph, int x, int y) const;
  Bytes m_Ascii, m_Gbk;
};

}  // namespace packwriter
