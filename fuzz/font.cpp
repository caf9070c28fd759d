// Font files and strings drawn with them: the input is the text to draw (up to
// its first zero byte) and then the bytes of one font file, which replace
// that file of a blank set (the first byte picks it: the face file or one of
// the two ASCII files; the GBK files are plain glyph tables of a fixed size).
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "engine/gfx/FontCache.h"
#include "support/gfx/FontFiles.h"
#include "support/gfx/TextureGraphic.h"

namespace {

const char* const kFiles[] = {"face.fnt", "ASC12.fnt", "ASC14.fnt"};
std::string g_Blank[3];  // the blank set's bytes of those files

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  test::WriteBlankFonts(fuzz::ScratchGame() + "/data");
  for (int i = 0; i < 3; ++i) {
    std::ifstream in(fuzz::ScratchGame() + "/data/" + kFiles[i], std::ios::binary);
    g_Blank[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int which = data[0] % 3;
  std::string file = std::string("data/") + kFiles[which];
  const uint8_t* end = static_cast<const uint8_t*>(std::memchr(data + 1, 0, size - 1));
  std::string text(reinterpret_cast<const char*>(data + 1), end ? end - (data + 1) : size - 1);
  const uint8_t* bytes = end ? end + 1 : data + size;
  fuzz::WriteGameFile(file, bytes, data + size - bytes);

  test::ScopedTextureGraphic graphic;
  try {
    CFontCacheD3D fonts;
    for (int font = 0; font < CFontCacheD3D::FONT_COUNT; ++font) {
      int w, h;
      fonts.GetTextSize(font, CFontCacheD3D::GetFontSize(font), text.c_str(), &w, &h);
      fonts.DrawTextA(3, 4, text.c_str(), 0xFFFFFFFF, font, font == 1, 0xFF000000, font == 2);
    }
    fonts.DrawTextPart(0, 0, text.c_str(), 0xFFFF0000, 40, 1, 0, 0, 1);
    fonts.DrawScrollText(0, 0, text.c_str(), 0xFF00FF00, 120, 40, 5, 2, 1, 0);
    fonts.DrawTextZoom(0, 0, text.c_str(), 0xFFFFFFFF, 1.5f, 1, 0, 1, 2);
  } catch (const fuzz::FatalEnd&) {
    // A font file of the wrong size ends the program: refused.
  }
  fuzz::WriteGameFile(file, g_Blank[which].data(), g_Blank[which].size());
  return 0;
}
