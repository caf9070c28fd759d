// Text drawn through the font cache on the headless device, as golden images.
#include <gtest/gtest.h>

#include "FontFixture.h"
#include "GraphicFixture.h"
#include "engine/gfx/FontCache.h"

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

}  // namespace
