/*
 * Checks CFontCacheD3D from single glyph pixels up to drawn strings, using small generated fonts.
 * Set-up writes the font files into a scratch game folder, and the test bodies build the cache
 * afterwards because its constructor reads those files. The raster tests fill an SStringCache
 * entry by hand and turn the resulting 16-bit bitmap into rows of characters. The drawing tests
 * call the public draw methods and inspect the draws recorded in m_graphic. FontDrawTest also puts
 * a stream and a texture manager behind the global pointers, so that faces in a text can find
 * their pictures.
 */
#include "engine/gfx/FontCache.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Config.h"
#include "GameFolderFixture.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "FontFixture.h"
#include "support/gfx/TextureGraphic.h"
#include "tools/packwriter/PackWriter.h"

namespace {

// The bitmap as rows: '.' clear, '#' ink, 's' shadow, 'b' background, '?' other.
std::vector<std::string> Rows(const WORD* bitmap, int width, int height, WORD ink, WORD back) {
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      // The order of the comparisons matters: ink is matched first, so black ink is not taken for
      // its own shadow, and a background of 0 gives '.' like an untouched pixel. A shadow is black
      // with the ink's alpha: ink 0xF0F0 has shadow 0xF000.
      WORD p = bitmap[y * width + x];
      row += p == ink ? '#' : p == back ? (back ? 'b' : '.') : p == (ink & 0xF000) ? 's' : p == 0 ? '.' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

class FontCacheTest : public GameFolderTest {
 protected:
  void SetUp() override {
    GameFolderTest::SetUp();
    // The base set-up must run first, since it creates data/ and points the base path at the
    // folder.
    WriteFonts(m_dir + "/data");
  }
  // Calls RasteriseString directly, without the cache list or any drawing. The entry borrows the
  // text pointer, so the text must outlive the entry, and the caller frees pFaces with delete[]
  // when the text has faces.
  std::vector<std::string> Raster(CFontCacheD3D& fc, const char* text, int font, DWORD colour, DWORD background,
                                  BYTE underline, BYTE outline, SStringCache* entry) {
    std::memset(entry, 0, sizeof(*entry));
    entry->pText = const_cast<char*>(text);
    entry->nLength = static_cast<int>(std::strlen(text));
    entry->nFont = font;
    entry->dwColour = colour;
    entry->dwBackground = background;
    entry->bUnderline = underline;
    entry->bOutline = outline;
    // The scratch size is given in bytes and a pixel takes two, hence the halving; the vector
    // starts zeroed, so pixels the rasteriser leaves alone read as clear.
    std::vector<WORD> bitmap(CFontCacheD3D::BITMAP_BYTES / 2);
    EXPECT_TRUE(fc.RasteriseString(entry, bitmap.data()));
    // Keeps the top four bits of each 8-bit channel: 0xFF00FF00 becomes 0xF0F0, and the background
    // 0x80102030 becomes 0x8123.
    WORD ink = static_cast<WORD>((colour >> 16 & 0xF000) | (colour >> 12 & 0x0F00) | (colour >> 8 & 0xF0) | (colour >> 4 & 0xF));
    WORD back = static_cast<WORD>((background >> 16 & 0xF000) | (background >> 12 & 0x0F00) | (background >> 8 & 0xF0) |
                                  (background >> 4 & 0xF));
    return Rows(bitmap.data(), entry->nTexWidth, entry->nTexHeight, ink, back);
  }

  // As a member it exists before a test body builds its font cache and is still there when that
  // cache is destroyed.
  test::ScopedTextureGraphic m_graphic;
};

TEST(GbkGlyphTest, GlyphNumberFollowsLeadAndTrailBytes) {
  // A lead byte spans 191 glyphs, so the index is (lead - 129) * 191 + (trail - 64): D6 D0 gives
  // 85 * 191 + 144 = 16379. Bytes outside 129-254 and 64-254 give -1.
  const int cases[][3] = {{129, 64, 0}, {129, 254, 190}, {130, 64, 191}, {0xD6, 0xD0, 16379}, {254, 254, 24065},
                          {128, 64, -1}, {255, 64, -1}, {129, 63, -1}, {129, 255, -1}};
  for (const auto& c : cases) EXPECT_EQ(packwriter::GbkGlyphIndex(c[0], c[1]), c[2]) << c[0] << "," << c[1];
}

TEST_F(FontCacheTest, LoadsBothSizesAndTheFaces) {
  CFontCacheD3D fc;
  EXPECT_EQ(fc.GetFont(1).nCharWidth, 6);
  EXPECT_EQ(fc.GetFont(2).nHeight, 14);
  EXPECT_EQ(fc.GetFont(1).wFaceCount, 1);
  EXPECT_EQ(fc.GetFont(1).pFace[0], 0xFFFF);
  EXPECT_EQ(fc.GetCacheSize(), 160);
  int w = 0, h = 0;
  // Here -1 stands for the length and the whole string is measured. The result, 4 x 6 by 12,
  // leaves out the border that the bitmaps add.
  fc.GetTextSize(1, -1, "abcd", &w, &h);
  EXPECT_EQ(w, 24);
  EXPECT_EQ(h, 12);
}

TEST_F(FontCacheTest, MissingOrDamagedFontFilesEndTheProgram) {
  struct Case {
    const char* file;
    packwriter::Bytes bytes;  // empty: removed
    int code;
  };
  const Case cases[] = {{"gbk14.fnt", {}, FATAL_MISSING_FILE},
                        {"face.fnt", {}, FATAL_MISSING_FILE},
                        {"face.fnt", {1}, FATAL_DAMAGED_FILE},
                        {"face.fnt", {2, 0, 0}, FATAL_DAMAGED_FILE},
                        {"ASC12.fnt", {1, 2, 3}, FATAL_DAMAGED_FILE}};
  for (const Case& c : cases) {
    // Rewrites the whole set, so that only this case's file is broken and nothing carries over
    // from the case before.
    WriteFonts(m_dir + "/data");
    std::string path = m_dir + "/data/" + c.file;
    if (c.bytes.empty()) {
      std::filesystem::remove(path);
    } else {
      ASSERT_TRUE(packwriter::WriteFileBytes(path, c.bytes));
    }
    // Emptied for each case, so that box 0 below belongs to this one.
    RecordedBoxes().clear();
    EXPECT_THROW(CFontCacheD3D fc, ProgramExited) << c.file;
    ASSERT_FALSE(RecordedBoxes().empty());
    EXPECT_NE(RecordedBoxes()[0].text.find(c.file), std::string::npos) << RecordedBoxes()[0].text;
    // The log has the message too, and the path that was looked at.
    const std::string log = Log();
    // The log keeps the messages of earlier cases, so only the part from the last fatal error on
    // is searched.
    const std::string last = log.substr(log.rfind("fatal_error: "));
    EXPECT_NE(last.find(std::string(g_szBasePath) + "data/" + c.file), std::string::npos) << last;
    EXPECT_NE(last.find(c.code == FATAL_MISSING_FILE ? "不存在" : "被损坏"), std::string::npos) << last;
  }
}

TEST_F(FontCacheTest, BitmapSizesCountBytesFacesAndTheBorder) {
  CFontCacheD3D fc;
  struct Case {
    const char* text;
    int font, width, height, faces;
  };
  // Width is bytes times the character width plus 2, height is the font height plus 1: "AB" gives
  // 2 x 6 + 2 = 14 by 13. A face takes two bytes and adds 4 pixels, so "A" with one face gives 3 x
  // 6 + 2 + 4 = 24.
  const Case cases[] = {
      {"AB", 1, 14, 13, 0},
      {kZhong, 2, 16, 15, 0},
      {"A\xFF\x05", 1, 24, 13, 1},  // one face: 4 pixels more than its bytes
      {"\xFF\xC8", 1, 14, 13, 0},   // 200 names no face
  };
  for (const Case& c : cases) {
    SStringCache e;
    Raster(fc, c.text, c.font, 0xFFFFFFFF, 0, 0, 0, &e);
    EXPECT_EQ(e.nTexWidth, c.width) << c.text;
    EXPECT_EQ(e.nTexHeight, c.height) << c.text;
    EXPECT_EQ(e.nFaceCount, c.faces) << c.text;
    delete[] e.pFaces;
  }
  SStringCache e;
  Raster(fc, "A\xFF\x05", 1, 0xFFFFFFFF, 0, 0, 0, &e);
  // nX counts from the text's start without the border: one 6-pixel character precedes the face.
  EXPECT_EQ(e.pFaces[0].nX, 6);
  EXPECT_EQ(e.pFaces[0].nFace, 5);
  delete[] e.pFaces;
}

TEST_F(FontCacheTest, RasterPlacesGlyphsWithUnderlineAndOutline) {
  CFontCacheD3D fc;
  SStringCache e;
  // "A中": 'A' ink in column 2 + 1, rows 1-4; the GBK bar in column 6 + 5 + 1, rows 1-12.
  std::vector<std::string> plain = Raster(fc, "A\xD6\xD0", 1, 0xFF00FF00, 0, 0, 0, &e);
  const std::vector<std::string> want = {
      "....................",
      "...#........#.......",
      "...#........#.......",
      "...#........#.......",
      "...#........#.......",
      "............#.......",
      "............#.......",
      "............#.......",
      "............#.......",
      "............#.......",
      "............#.......",
      "............#.......",
      "............#.......",
  };
  EXPECT_EQ(plain, want);

  // White ink is 0xFFFF, its shadow 0xF000 and the background 0x8123. Only the four direct
  // neighbours of ink turn into shadow, so the row below the bar has a single 's' and its
  // diagonals stay background.
  std::vector<std::string> styled = Raster(fc, "A", 1, 0xFFFFFFFF, 0x80102030, 1, 1, &e);
  // Columns 0 and 7 and row 0 lie outside the glyph cell and stay clear; the
  // outline turns background neighbours of ink in rows 1-11 into shadow; the
  // underline is the cell's last row.
  const std::vector<std::string> styledWant = {
      "........",
      ".bs#sbb.",
      ".bs#sbb.",
      ".bs#sbb.",
      ".bs#sbb.",
      ".bbsbbb.",
      ".bbbbbb.",
      ".bbbbbb.",
      ".bbbbbb.",
      ".bbbbbb.",
      ".bbbbbb.",
      ".bbbbbb.",
      ".######.",
  };
  EXPECT_EQ(styled, styledWant);
}

TEST_F(FontCacheTest, TooLongTextGetsNoTextureInsteadOfOverrunning) {
  CFontCacheD3D fc;
  std::string text(1100, 'A');  // 6,602 x 13 x 2 bytes: beyond the scratch buffer
  fc.DrawTextA(0, 0, text.c_str(), 0xFFFFFFFF, 1, 0, 0, 0);
  EXPECT_TRUE(m_graphic.graphic.drawn.empty());
  // 6,002 x 13 x 2 = 156,052 bytes still fit, so the refusal above comes from the size and not
  // from an empty font or a missing device.
  std::string fits(1000, 'A');
  fc.DrawTextA(0, 0, fits.c_str(), 0xFFFFFFFF, 1, 0, 0, 0);
  EXPECT_EQ(m_graphic.graphic.drawn.size(), 1u);
}

// Walks the list from the head, so the result runs from the most to the least recently used text.
std::vector<std::string> CachedTexts(const CFontCacheD3D& fc) {
  std::vector<std::string> texts;
  for (SStringCache* e = fc.GetCacheHead(); e; e = e->pNext) texts.push_back(e->pText);
  return texts;
}

TEST_F(FontCacheTest, StringCacheKeepsTheMostRecentlyUsed) {
  CFontCacheD3D fc;
  fc.SetCacheSize(3);
  // After a, b, c the list is c b a; drawing "a" again moves it to the front, so "d" pushes out
  // "b" and not "a".
  for (const char* t : {"a", "b", "c", "a", "d"}) fc.DrawTextA(0, 0, t, 0xFFFFFFFF, 1, 0, 0, 0);
  EXPECT_EQ(CachedTexts(fc), (std::vector<std::string>{"d", "a", "c"}));
  EXPECT_EQ(fc.GetEntryCount(), 3);
  // A different colour, background, outline or font is a different entry; the underline is not.
  fc.DrawTextA(0, 0, "c", 0xFFFFFFFF, 1, 1, 0, 0);
  EXPECT_EQ(CachedTexts(fc), (std::vector<std::string>{"c", "d", "a"}));
  // The entry made without an underline was found and moved to the front, keeping its own flag.
  EXPECT_EQ(fc.GetCacheHead()->bUnderline, 0);
  // Both colours reduce to the same 16-bit ink, yet they count as different because the full
  // 32-bit value is compared. The new entry pushes out "a".
  fc.DrawTextA(0, 0, "c", 0xFFFFFFFE, 1, 0, 0, 0);
  EXPECT_EQ(CachedTexts(fc), (std::vector<std::string>{"c", "c", "d"}));
  EXPECT_TRUE(fc.DeleteText("d", 0xFFFFFFFF, 1, 0, 0, 0));
  EXPECT_FALSE(fc.DeleteText("d", 0xFFFFFFFF, 1, 0, 0, 0));
  EXPECT_FALSE(fc.DeleteText("", 0xFFFFFFFF, 1, 0, 0, 0));
  EXPECT_EQ(fc.GetEntryCount(), 2);
  fc.SetCacheSize(0);  // keeps one
  EXPECT_EQ(fc.GetEntryCount(), 1);
  fc.ClearCache();
  EXPECT_EQ(fc.GetEntryCount(), 0);
}

// Faces come from pack 4 ("cursor"), picture face + 100.
class FontDrawTest : public FontCacheTest {
 protected:
  void SetUp() override {
    FontCacheTest::SetUp();
    packwriter::PackWriter pack;
    // Picture 105 belongs to face 5. Face 6 would need 106, which is left out on purpose for the
    // missing-picture case.
    pack.Add(105, packwriter::SolidImageRecord(16, 16, 0xF0F0));
    ASSERT_TRUE(pack.Write(m_dir + "/data/cursor.sgl"));
    m_stream = std::make_unique<CStream>();
    g_pStream = m_stream.get();
    m_texManage = std::make_unique<CTexManage>(false);
    g_pTexManage = m_texManage.get();
  }
  void TearDown() override {
    // Takes things down in the reverse order of set-up, clearing each global before its object is
    // freed. The font cache is a local of the test body, so it is already gone by now.
    g_pTexManage = nullptr;
    m_texManage.reset();
    g_pStream = nullptr;
    m_stream.reset();
    FontCacheTest::TearDown();
  }
  std::vector<test::DrawnPicture>& Drawn() { return m_graphic.graphic.drawn; }

  std::unique_ptr<CStream> m_stream;
  std::unique_ptr<CTexManage> m_texManage;
};

TEST_F(FontDrawTest, DrawTextDrawsTheStringThenItsFaces) {
  CFontCacheD3D fc;
  fc.DrawTextA(30, 40, "A\xFF\x05\xFF\x06", 0x80FFFFFF, 1, 0, 0, 0);
  ASSERT_EQ(Drawn().size(), 2u);  // face 6 has no picture
  EXPECT_EQ(Drawn()[0].x, 30);
  // The text's colour is already in its bitmap, so the string is drawn with plain white; the face
  // picture is not, and takes the caller's colour with its alpha.
  EXPECT_EQ(Drawn()[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(Drawn()[0].picture->GetWidth(), 40);  // 6 x 5 + 2 + 4 x 2 faces
  EXPECT_EQ(Drawn()[1].x, 30 + 6 + 1);
  // Faces sit 2 pixels above the string's top: 40 - 2.
  EXPECT_EQ(Drawn()[1].y, 38);
  EXPECT_EQ(Drawn()[1].colour, 0x80FFFFFFu);
  EXPECT_EQ(Drawn()[1].picture->GetImageWidth(), 16);
  fc.DrawTextA(0, 0, "", 0xFFFFFFFF, 1, 0, 0, 0);
  fc.DrawTextA(0, 0, nullptr, 0xFFFFFFFF, 1, 0, 0, 0);
  fc.DrawTextA(0, 0, "x", 0xFFFFFFFF, 0, 0, 0, 0);
  EXPECT_EQ(Drawn().size(), 2u);
}

TEST_F(FontDrawTest, DrawTextPartCutsTheStringAndItsFaces) {
  CFontCacheD3D fc;
  struct Case {
    int clip, top, bottom, destY, faceTop, faceBottom;
  };
  // The y given is the top of the 16-row face, and the string starts 2 rows lower. Clip 5 cuts 5
  // face rows but only 5 - 2 = 3 string rows; clip 1 cuts no string row and just moves the string
  // up to 101. A negative clip cuts from the bottom: -4 leaves 12 face rows and 14 - 4 = 10 string
  // rows. Clip 20 exceeds the face height and cuts nothing.
  const Case cases[] = {
      {5, 3, 13, 100, 5, 16}, {1, 0, 13, 101, 1, 16}, {0, 0, 13, 102, 0, 16},
      {-4, 0, 10, 102, 0, 12}, {20, 0, 13, 102, 0, 16},
  };
  for (const Case& c : cases) {
    Drawn().clear();
    fc.DrawTextPart(10, 100, "A\xFF\x05", 0xFFFFFFFF, c.clip, 1, 0, 0, 0);
    ASSERT_EQ(Drawn().size(), 2u) << c.clip;
    EXPECT_TRUE(Drawn()[0].hasSource);
    EXPECT_EQ(Drawn()[0].source.top, c.top) << c.clip;
    EXPECT_EQ(Drawn()[0].source.bottom, c.bottom) << c.clip;
    EXPECT_EQ(Drawn()[0].source.right, 24) << c.clip;
    EXPECT_EQ(Drawn()[0].y, c.destY) << c.clip;
    EXPECT_EQ(Drawn()[1].y, 100) << c.clip;
    EXPECT_EQ(Drawn()[1].source.top, c.faceTop) << c.clip;
    EXPECT_EQ(Drawn()[1].source.bottom, c.faceBottom) << c.clip;
  }
}

TEST_F(FontDrawTest, DrawTextZoomFiltersLinearlyAndRefusesLongTexts) {
  CFontCacheD3D fc;
  fc.DrawTextZoom(10, 20, std::string(201, 'A').c_str(), 0xFFFFFFFF, 2, 0, 0, 0, 1);
  EXPECT_TRUE(Drawn().empty());
  fc.DrawTextZoom(10, 20, "A\xFF\x05", 0xFFFFFFFF, 2, 0, 0, 0, 1);
  EXPECT_EQ(m_graphic.graphic.modes, (std::vector<int>{20, 21}));
  ASSERT_EQ(Drawn().size(), 2u);
  EXPECT_EQ(Drawn()[0].scaleX, 2);
  // Offsets inside the text grow with the scale: 6 + 1 columns become 14 and the 2-pixel rise of a
  // face becomes 4.
  EXPECT_EQ(Drawn()[1].x, 10 + 2 * 7);
  EXPECT_EQ(Drawn()[1].y, 16);
}

TEST_F(FontDrawTest, ScrollTextDrawsWholeOrScrollsAsABand) {
  CFontCacheD3D fc;
  // Lines of at most 30 pixels: five 6-pixel characters.
  const char* text = "AAAAABBBBB\r\nCC";
  // Three lines with a pitch of 12 + 2 fit into 60 pixels, so the text is drawn whole, the offset
  // 7 is ignored and 0 comes back.
  EXPECT_EQ(fc.DrawScrollText(5, 50, text, 0xFFFFFFFF, 30, 60, 7, 10, 2, 0), 0);
  ASSERT_EQ(Drawn().size(), 3u);
  EXPECT_EQ(Drawn()[1].y, 64);
  EXPECT_EQ(Drawn()[2].y, 78);

  // A 20-pixel box (50 to 70): the band is 3 x 14 + 10 pixels.
  struct Case {
    int offset, result;
    std::vector<int> ys;        // where each piece is drawn
    std::vector<int> clipRows;  // source top (cut at the top) or bottom (cut at the bottom), -1 whole
  };
  const Case cases[] = {
      {60, 8, {50, 56}, {6, -1}},      // line 0 cut 8 at the top, line 1 whole
      {4, 4, {50, 62}, {2, 12}},       // line 1 crosses the bottom: clip 70 - 60 - 12
      {47, 47, {55, 71}, {-1, 3}},     // in the gap: line 0 starts 5 below the top
      {20, 0, {50, 58}, {4, -1}},      // the drawing ends right after the last line
  };
  for (const Case& c : cases) {
    Drawn().clear();
    EXPECT_EQ(fc.DrawScrollText(5, 50, text, 0xFFFFFFFF, 30, 20, c.offset, 10, 2, 0), c.result) << c.offset;
    ASSERT_EQ(Drawn().size(), c.ys.size()) << c.offset;
    for (size_t i = 0; i < c.ys.size(); ++i) {
      const test::DrawnPicture& d = Drawn()[i];
      EXPECT_EQ(d.y, c.ys[i]) << c.offset << " piece " << i;
      // A whole line has to be drawn without a source rectangle: one that covers all 13 rows
      // yields 13 here and fails against the expected -1.
      int rows = !d.hasSource ? -1 : d.source.top ? d.source.top : d.source.bottom < 13 ? d.source.bottom : 13;
      if (c.clipRows[i] >= 0 && d.hasSource && d.source.bottom == 13) rows = d.source.top;
      EXPECT_EQ(rows, c.clipRows[i]) << c.offset << " piece " << i;
    }
  }
  EXPECT_EQ(fc.DrawScrollText(5, 50, nullptr, 0xFFFFFFFF, 30, 20, 0, 10, 2, 0), 0);
}

TEST_F(FontDrawTest, OverlayTextGoesThroughTheFontCache) {
  CFontCacheD3D fc;
  g_pFontCache = &fc;
  DrawOverlayTextWithFontCache(4, 5, "fps", 0xFFFFFFFF, 1);
  DrawOverlayTextWithFontCache(4, 5, "fps", 0xFFFFFFFF, 2);
  // Cleared before the assertion below, which may leave the test early, so the global never
  // outlives the local cache.
  g_pFontCache = nullptr;
  ASSERT_EQ(Drawn().size(), 2u);
  // Size 2 reuses the cached picture of size 1 and only scales it up when drawing.
  EXPECT_EQ(Drawn()[0].picture, Drawn()[1].picture);
  EXPECT_EQ(Drawn()[1].scaleX, 2);
}

}  // namespace
