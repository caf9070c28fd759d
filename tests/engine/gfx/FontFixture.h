// Small fixture fonts written with the font writer into a game folder's data/.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tools/packwriter/FontWriter.h"
#include "tools/packwriter/PackWriter.h"

inline const char kZhong[] = "中";  // GBK D6 D0

// Small fixture fonts: 'A' is a bar in column 2 of rows 0-3; 'B' a 4 x 4
// square at column 1, row 3; "中" is a bar in column 5 of every row; face 0 is
// one pixel. With caret set, '|' is a bar in column 4 of rows 2-9.
// The files are the same for every test, so a process makes their bytes once
// (the font of Chinese characters is a few hundred kilobytes: made again in
// each golden test's set-up it was a good part of the suites' time under the
// sanitizers).
inline void WriteFonts(const std::string& data, bool caret = false) {
  using Files = std::vector<std::pair<std::string, packwriter::Bytes>>;
  auto make = [](bool withCaret) {
    Files files;
    for (int height : {12, 14}) {
      packwriter::BitmapFontWriter font(height);
      for (int y = 0; y < 4; ++y) font.SetAsciiInk('A', 2, y);
      for (int y = 2; withCaret && y < 10; ++y) font.SetAsciiInk('|', 4, y);
      for (int y = 3; y < 7; ++y) {
        for (int x = 1; x < 5; ++x) font.SetAsciiInk('B', x, y);
      }
      int zhong = packwriter::GbkGlyphIndex(0xD6, 0xD0);
      for (int y = 0; y < height; ++y) font.SetGbkInk(zhong, 5, y);
      std::string n = std::to_string(height);
      files.emplace_back("/ASC" + n + ".fnt", font.AsciiFile());
      files.emplace_back("/gbk" + n + ".fnt", font.GbkFile());
    }
    std::vector<uint16_t> face(packwriter::kFacePixels, 0);
    face[0] = 0xFFFF;
    files.emplace_back("/face.fnt", packwriter::FaceFontFile({face}));
    return files;
  };
  static const Files plain = make(false), withCaret = make(true);
  for (const auto& [name, bytes] : caret ? withCaret : plain) {
    ASSERT_TRUE(packwriter::WriteFileBytes(data + name, bytes)) << name;
  }
}
