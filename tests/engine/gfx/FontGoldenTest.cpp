// Text drawn through the font cache on the headless device, as golden images.
#include <gtest/gtest.h>

#include <string>

#include "FontFixture.h"
#include "GraphicFixture.h"
#include "engine/gfx/FontCache.h"
#include "support/gfx/FontFiles.h"

namespace {

class FontGoldenTest : public gfx::GraphicTest {};

TEST_F(FontGoldenTest, OutlinedUnderlinedAndBackgroundText) {
  WriteFonts(dir.Path() + "/data");
  Create(48, 40);
  CFontCacheD3D fc;
  Begin();
  fc.DrawTextA(2, 2, "AB\xD6\xD0", 0xFFFFFF00, 1, 1, 0, 1);
  fc.DrawTextA(2, 20, "BA", 0xFF00FFFF, 2, 0, 0xFF804020, 0);
  fc.DrawTextZoom(30, 20, "B", 0x80FFFFFF, 2, 0, 0, 0, 1);
  End();
  gfx::ExpectGoldenFrame("text_fonts", BackBuffer(), 48, 40);
}

// The fonts the demo data gets from the font tool (the bitmap fonts of
// xfonts-base and xfonts-wqy at their native sizes): every digit and letter
// at both sizes, the look-alike pairs, and GBK text.
TEST_F(FontGoldenTest, DemoFontsShowEveryDigitAndLetterReadably) {
  const char* tool = test::FontToolPath();
  if (!tool) GTEST_SKIP() << "run through ctest";
  ASSERT_TRUE(test::WriteDemoFonts(tool, dir.Path() + "/data")) << "the font tool needs xfonts-base and xfonts-wqy";
  Create(400, 120);
  CFontCacheD3D fc;
  Begin(0xFF000000);
  const char* const lines[] = {"0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                               "abcdefghijklmnopqrstuvwxyz !#%&()*+,-./:;<=>?@[]_{|}~",
                               "0OC 1lI| 5S 8B RF MN rn vw 奥维克境：登录服务器。"};
  int y = 2;
  for (int font : {1, 2}) {
    for (const char* line : lines) {
      fc.DrawTextA(2, y, line, 0xFFFFFFFF, font, 0, 0, 0);
      y += font == 1 ? 18 : 20;
    }
  }
  End();
  gfx::ExpectGoldenFrame("text_demo_fonts", BackBuffer(), 400, 120);
}

}  // namespace
