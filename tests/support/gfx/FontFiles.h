// Font files for tests: the five the font cache needs to start, without
// glyphs; or the readable ones the font tool makes for the demo data.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/gfx/FontCache.h"
#include "support/platform/TestProcess.h"

#include "tools/packwriter/FontWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace test {

inline void WriteBlankFonts(const std::string& dataDir) {
  for (int height : {12, 14}) {
    packwriter::BitmapFontWriter font(height);
    std::string n = std::to_string(height);
    packwriter::WriteFileBytes(dataDir + "/ASC" + n + ".fnt", font.AsciiFile());
    packwriter::WriteFileBytes(dataDir + "/gbk" + n + ".fnt", font.GbkFile());
  }
  packwriter::WriteFileBytes(dataDir + "/face.fnt", packwriter::Bytes(2, 0));
}

// The font tool's path, given by ctest; null when the test runs outside it.
inline const char* FontToolPath() { return std::getenv("ORVEK_MAKE_FONTS"); }

// Writes the demo data's fonts into dataDir with the font tool (the bitmap
// fonts of xfonts-base and xfonts-wqy, drawing every letter, digit and GBK
// character); false when the tool failed. The tool runs once per test
// process (seconds under the sanitizers); later calls copy what it wrote.
inline bool WriteDemoFonts(const char* tool, const std::string& dataDir) {
  return CopyMadeOnce("demo-fonts", dataDir, [tool](const std::string& folder) {
    const std::string command = std::string(tool) + " '" + folder + "'";
    return std::system(command.c_str()) == 0;
  });
}

// The demo fonts of `fonts` copied into the data folder, read by a new font
// cache in place of the one the renderer started with.
inline void UseDemoFonts(const std::string& fonts, const std::string& dataDir) {
  for (const char* font : {"ASC12.fnt", "gbk12.fnt", "ASC14.fnt", "gbk14.fnt", "face.fnt"}) {
    std::filesystem::copy_file(fonts + "/" + font, dataDir + "/" + font, std::filesystem::copy_options::overwrite_existing);
  }
  delete g_pFontCache;
  g_pFontCache = new CFontCacheD3D;
}

}  // namespace test
