// The five font files the font cache needs to start, without glyphs.
#pragma once

#include <string>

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

}  // namespace test
