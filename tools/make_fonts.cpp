// Builds the client's five font files from Debian's bitmap fonts, each at its
// native size, read through FreeType:
//   make_fonts OUTDIR [FONTDIR]
// ASC12 and ASC14 from the "fixed" fonts 6x12 and 7x14 (xfonts-base), gbk12
// and gbk14 from WenQuanYi's bitmap song at 12 and 13 pixels (xfonts-wqy), and
// face.fnt with a few drawn faces. FONTDIR is where those fonts are
// (/usr/share/fonts/X11/misc by default). GBK codes are mapped to Unicode with
// iconv. Fonts already in OUTDIR and made from the same sources are kept, so a
// second run costs nothing.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/packwriter/FontWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace {

const char kDefaultFontDir[] = "/usr/share/fonts/X11/misc";

// The sources of one size: the cell height (the ASCII cell is half as wide as
// the GBK one) and the bitmap fonts of its two halves.
struct SFontSize {
  int nHeight;
  const char* szAscii;
  const char* szGbk;
};

const SFontSize kSizes[] = {
    {12, "6x12.pcf.gz", "wenquanyi_9pt.pcf"},
    {14, "7x14.pcf.gz", "wenquanyi_13px.pcf"},
};

// Written beside the fonts: what they were made from. Fonts made from other
// sources (an older tool) are made again.
const char kStampName[] = "fonts.source";

std::string StampText() {
  std::string text = "bitmap fonts at native sizes:";
  for (const SFontSize& s : kSizes) text += std::string(" ") + s.szAscii + " " + s.szGbk;
  return text + "\n";
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

// One bitmap font at its only size.
class CBitmapFace {
 public:
  CBitmapFace(FT_Library library, const std::filesystem::path& path) {
    if (FT_New_Face(library, path.c_str(), 0, &m_Face)) {
      m_Face = nullptr;
    } else if (!FT_HAS_FIXED_SIZES(m_Face) || FT_Select_Size(m_Face, 0)) {
      FT_Done_Face(m_Face);
      m_Face = nullptr;
    }
  }
  ~CBitmapFace() {
    if (m_Face) FT_Done_Face(m_Face);
  }
  CBitmapFace(const CBitmapFace&) = delete;
  CBitmapFace& operator=(const CBitmapFace&) = delete;

  bool Loaded() const { return m_Face != nullptr; }

  // The baseline that centres the glyph of `code` (a character as tall as
  // any) in a cell of the height.
  int BaselineFor(unsigned code, int height) {
    if (!Load(code)) return height * 5 / 6;
    const FT_GlyphSlot g = m_Face->glyph;
    return (height - static_cast<int>(g->bitmap.rows)) / 2 + g->bitmap_top;
  }

  // Hands the ink pixels of one character to set (x, y in a cell of the
  // width, the baseline at `baseline`; the glyph's advance centred in the
  // cell). A character the font lacks draws nothing.
  template <class SetInk>
  void Render(unsigned code, int width, int baseline, SetInk set) {
    if (!code || !FT_Get_Char_Index(m_Face, code) || !Load(code)) return;
    const FT_GlyphSlot g = m_Face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    const int pen = (width - static_cast<int>(g->advance.x >> 6)) / 2;
    for (unsigned y = 0; y < bm.rows; ++y) {
      const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
      for (unsigned x = 0; x < bm.width; ++x) {
        if (row[x / 8] & (0x80 >> (x % 8))) set(pen + g->bitmap_left + static_cast<int>(x), baseline - g->bitmap_top + static_cast<int>(y));
      }
    }
  }

 private:
  bool Load(unsigned code) {
    return !FT_Load_Char(m_Face, code, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) &&
           m_Face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
  }

  FT_Face m_Face = nullptr;
};

bool BuildSize(FT_Library library, iconv_t cd, const SFontSize& size, const std::filesystem::path& fonts,
               const std::filesystem::path& dir) {
  CBitmapFace ascii(library, fonts / size.szAscii);
  CBitmapFace gbk(library, fonts / size.szGbk);
  for (const auto& [face, name] : {std::pair{&ascii, size.szAscii}, std::pair{&gbk, size.szGbk}}) {
    if (!face->Loaded()) {
      std::fprintf(stderr, "make_fonts: can't read the bitmap font %s\n", (fonts / name).c_str());
      return false;
    }
  }
  const int height = size.nHeight;
  packwriter::BitmapFontWriter font(height);
  const int asciiBaseline = ascii.BaselineFor('M', height);
  for (int code = 32; code <= 126; ++code) {
    ascii.Render(static_cast<unsigned>(code), font.AsciiWidth(), asciiBaseline,
                 [&](int x, int y) { font.SetAsciiInk(code, x, y); });
  }
  const int gbkBaseline = gbk.BaselineFor(0x4E2D, height);  // "中" fills the cell
  for (int lead = 129; lead <= 254; ++lead) {
    for (int trail = 64; trail <= 254; ++trail) {
      const int glyph = packwriter::GbkGlyphIndex(lead, trail);
      gbk.Render(GbkToUnicode(cd, lead, trail), 2 * font.AsciiWidth(), gbkBaseline,
                 [&](int x, int y) { font.SetGbkInk(glyph, x, y); });
    }
  }
  const std::string h = std::to_string(height);
  return packwriter::WriteFileBytes((dir / ("ASC" + h + ".fnt")).string(), font.AsciiFile()) &&
         packwriter::WriteFileBytes((dir / ("gbk" + h + ".fnt")).string(), font.GbkFile());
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

bool BuildFonts(const std::filesystem::path& fonts, const std::filesystem::path& dir) {
  FT_Library library;
  if (FT_Init_FreeType(&library)) return false;
  iconv_t cd = iconv_open("UTF-32LE", "GBK");
  bool ok = cd != reinterpret_cast<iconv_t>(-1);
  for (const SFontSize& size : kSizes) ok = ok && BuildSize(library, cd, size, fonts, dir);
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  FT_Done_FreeType(library);
  return ok && packwriter::WriteFileBytes((dir / "face.fnt").string(), packwriter::FaceFontFile(DrawFaces()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: make_fonts OUTDIR [FONTDIR]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const std::filesystem::path fonts = argc == 3 ? argv[2] : kDefaultFontDir;
  std::filesystem::create_directories(dir);
  const std::string stamp = StampText();
  if (ReadText(dir / kStampName) == stamp) return 0;
  std::error_code ignored;
  std::filesystem::remove(dir / kStampName, ignored);
  const bool ok = BuildFonts(fonts, dir) &&
                  packwriter::WriteFileBytes((dir / kStampName).string(), packwriter::Bytes(stamp.begin(), stamp.end()));
  if (!ok) std::fprintf(stderr, "make_fonts: can't build the fonts in %s\n", dir.c_str());
  return ok ? 0 : 1;
}
