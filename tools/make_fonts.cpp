// Builds the client's five font files from a free CJK font through FreeType:
//   make_fonts OUTDIR [FONTFILE]
// ASC12/gbk12 at 12 pixels, ASC14/gbk14 at 14, and face.fnt with a few drawn
// faces. GBK codes are mapped to Unicode with iconv. Files already in OUTDIR
// are kept, so a second run costs nothing.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/packwriter/FontWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace {

const char kDefaultFont[] = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";

// The Unicode code point of a GBK pair, 0 when the pair names no character.
unsigned GbkToUnicode(iconv_t cd, int lead, int trail) {
  char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  unsigned char out[4] = {};
  char* src = in;
  char* dst = reinterpret_cast<char*>(out);
  size_t inLeft = 2, outLeft = 4;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &src, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1) || outLeft != 0) return 0;
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<unsigned>(out[3]) << 24;
}

// Renders one character in monochrome and hands its ink pixels to set (x, y in
// the cell: the baseline sits at baseline, the pen at 0).
template <class SetInk>
void RenderGlyph(FT_Face face, unsigned code, int baseline, SetInk set) {
  if (!code || FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING)) return;
  const FT_Bitmap& bm = face->glyph->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_MONO) return;
  for (unsigned y = 0; y < bm.rows; ++y) {
    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
    for (unsigned x = 0; x < bm.width; ++x) {
      if (row[x / 8] & (0x80 >> (x % 8))) set(face->glyph->bitmap_left + static_cast<int>(x), baseline - face->glyph->bitmap_top + static_cast<int>(y));
    }
  }
}

bool BuildSize(FT_Face face, iconv_t cd, int height, const std::filesystem::path& dir) {
  std::filesystem::path ascPath = dir / ("ASC" + std::to_string(height) + ".fnt");
  std::filesystem::path gbkPath = dir / ("gbk" + std::to_string(height) + ".fnt");
  if (std::filesystem::exists(ascPath) && std::filesystem::exists(gbkPath)) return true;
  if (FT_Set_Pixel_Sizes(face, 0, height)) return false;
  // The baseline divides the cell in the font's ascender to descender ratio.
  int ascender = face->ascender, descender = -face->descender;
  int baseline = ascender + descender > 0 ? (height * ascender + (ascender + descender) / 2) / (ascender + descender) : height - 2;
  if (baseline >= height) baseline = height - 1;
  packwriter::BitmapFontWriter font(height);
  for (int code = 32; code <= 126; ++code) {
    RenderGlyph(face, static_cast<unsigned>(code), baseline, [&](int x, int y) { font.SetAsciiInk(code, x, y); });
  }
  for (int lead = 129; lead <= 254; ++lead) {
    for (int trail = 64; trail <= 254; ++trail) {
      int glyph = packwriter::GbkGlyphIndex(lead, trail);
      RenderGlyph(face, GbkToUnicode(cd, lead, trail), baseline, [&](int x, int y) { font.SetGbkInk(glyph, x, y); });
    }
  }
  return packwriter::WriteFileBytes(ascPath.string(), font.AsciiFile()) &&
         packwriter::WriteFileBytes(gbkPath.string(), font.GbkFile());
}

// Eight round yellow faces with different mouths.
std::vector<std::vector<uint16_t>> DrawFaces() {
  std::vector<std::vector<uint16_t>> faces;
  for (int kind = 0; kind < 8; ++kind) {
    std::vector<uint16_t> face(packwriter::kFacePixels, 0);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) {
        int dx = 2 * x - 11, dy = 2 * y - 11;
        if (dx * dx + dy * dy <= 121) face[y * 12 + x] = 0xFFD0;
      }
    }
    face[4 * 12 + 4] = face[4 * 12 + 7] = 0xF000;
    for (int x = 4; x <= 7; ++x) face[(7 + (kind % 3 == 1 ? (x == 4 || x == 7 ? 0 : 1) : kind % 3 == 2 ? (x == 4 || x == 7 ? 1 : 0) : 1)) * 12 + x] = 0xF000;
    if (kind >= 3) face[3 * 12 + 2 + kind % 4] = 0xF00F;
    faces.push_back(face);
  }
  return faces;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_fonts OUTDIR [FONTFILE]\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const char* fontFile = argc == 3 ? argv[2] : kDefaultFont;
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library)) return 1;
  if (FT_New_Face(library, fontFile, 0, &face)) {
    std::fprintf(stderr, "make_fonts: can't open %s\n", fontFile);
    FT_Done_FreeType(library);
    return 1;
  }
  iconv_t cd = iconv_open("UTF-32LE", "GBK");
  bool ok = cd != reinterpret_cast<iconv_t>(-1) && BuildSize(face, cd, 12, dir) && BuildSize(face, cd, 14, dir);
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  if (ok && !std::filesystem::exists(dir / "face.fnt")) {
    ok = packwriter::WriteFileBytes((dir / "face.fnt").string(), packwriter::FaceFontFile(DrawFaces()));
  }
  if (!ok) std::fprintf(stderr, "make_fonts: can't build the fonts in %s\n", dir.c_str());
  return ok ? 0 : 1;
}
