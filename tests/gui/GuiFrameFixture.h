// Windows drawn by the real renderer on the headless device, with real texture
// loading from a small interface pack written by the test and the real font
// cache; frames are compared with golden images in tests/gui/golden/.
// Regenerate them on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R gui.
#pragma once

#include <gtest/gtest.h>
#include "support/app/Globals.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/gfx/FontCache.h"
#include "engine/gfx/FontFixture.h"
#include "engine/game/GameData.h"
#include "engine/gfx/GraphicFixture.h"
#include "engine/core/Input.h"
#include "engine/gfx/Stream.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindowS.h"
#include "gui/GuiHooks.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/GameHooks.h"
#include "mainwnd/MainWnd.h"
#include "tools/packwriter/ImageWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace gui_test {

// A picture of one colour with a one-pixel border of another, drawn at the
// offset (offsetX, offsetY) of its canvas.
inline packwriter::Bytes FramedAt(int width, int height, int offsetX, int offsetY, uint16_t border, uint16_t inside) {
  return packwriter::FramedImageRecord(width, height, border, inside, offsetX, offsetY);
}

// A picture of one colour with a one-pixel border of another.
inline packwriter::Bytes Framed(int width, int height, uint16_t border, uint16_t inside) {
  return FramedAt(width, height, 0, 0, border, inside);
}

// A button look's three faces in one shade, the pressed one framed lighter.
inline void AddFramedLook(packwriter::PackWriter& pack, int look, int width, int height, uint16_t shade) {
  for (int face = 0; face < 3; face++) {
    pack.Add(GetSkinTexId(look, face), Framed(width, height, face == 2 ? 0xFFF0 : 0xFFFF, shade));
  }
}

// A picture of one colour.
inline packwriter::Bytes Block(int width, int height, uint16_t colour) {
  packwriter::ImageFrame frame;
  frame.width = width;
  frame.height = height;
  frame.pixels.assign(width * height, colour);
  return packwriter::ImageRecord({frame}, packwriter::ImageOptions{});
}

// A button skin drawn as three framed pieces of one size and colour.
struct SSkinPicture {
  int skin, width, height;
  uint16_t inside;
};

// The pictures a dialog draws with: its frame and its edit frame, each in
// both states, and the pieces of its button skins.
inline void AddDialogPictures(packwriter::PackWriter& pack, int frame, int editFrame,
                              std::initializer_list<SSkinPicture> skins) {
  for (int state = 0; state < 2; state++) {
    pack.Add(GetWindowFrameTexId(frame, state), Framed(300, 150, 0xFFFF, 0xF236));
    pack.Add(GetWindowFrameTexId(editFrame, state), Framed(300, 150, 0xFFF0, 0xF326));
  }
  for (const SSkinPicture& s : skins) {
    for (int piece = 0; piece < 3; piece++) pack.Add(GetSkinTexId(s.skin, piece), Framed(s.width, s.height, 0xFFFF, s.inside));
  }
}

// The pictures a message box draws with: its two frames and the skins of its
// OK and Cancel buttons and of its check box.
inline void AddMsgBoxPictures(packwriter::PackWriter& pack) {
  AddDialogPictures(pack, CCtrlMsgBoxS::kFrame, CCtrlMsgBoxS::kInputFrame,
                    {{4, 60, 20, 0xF4A4}, {5, 60, 20, 0xFA44}, {146, 12, 12, 0xF888}, {147, 12, 12, 0xFFF0}});
}

// Fonts whose ASCII glyphs each draw a pattern of their own, so that texts
// show as distinct marks; so do the GBK characters of `marked` (the others
// draw nothing).
inline void WritePatternFonts(const std::string& data, const std::string& marked = std::string()) {
  for (int height : {12, 14}) {
    packwriter::BitmapFontWriter font(height);
    for (int code = 33; code < 127; code++) {
      for (int y = 2; y < height - 2; y++) font.SetAsciiInk(code, 1, y);
      for (int bit = 0; bit < 7; bit++) {
        if (code >> bit & 1) font.SetAsciiInk(code, 3 + bit % 3, 2 + bit);
      }
    }
    for (size_t i = 0; i + 1 < marked.size(); i += 2) {
      const int lead = static_cast<unsigned char>(marked[i]), trail = static_cast<unsigned char>(marked[i + 1]);
      const int glyph = packwriter::GbkGlyphIndex(lead, trail);
      if (glyph < 0) continue;
      for (int y = 2; y < height - 2; y++) font.SetGbkInk(glyph, 1, y);
      for (int bit = 0; bit < 8; bit++) {
        if (trail >> bit & 1) font.SetGbkInk(glyph, 3 + bit, 3 + bit % 4);
      }
    }
    const std::string n = std::to_string(height);
    ASSERT_TRUE(packwriter::WriteFileBytes(data + "/ASC" + n + ".fnt", font.AsciiFile()));
    ASSERT_TRUE(packwriter::WriteFileBytes(data + "/gbk" + n + ".fnt", font.GbkFile()));
  }
}

// The pattern fonts written into the data folder and read by a new font
// cache, in place of the fonts the renderer started with.
inline void UsePatternFonts(const std::string& data, const std::string& marked = std::string()) {
  WritePatternFonts(data, marked);
  delete g_pFontCache;
  g_pFontCache = new CFontCacheD3D;
}

// A frame of width x height at half size, each pixel the mean of four.
inline std::vector<uint32_t> Halved(const std::vector<uint32_t>& all, int width, int height) {
  std::vector<uint32_t> half;
  for (int y = 0; y + 1 < height; y += 2) {
    for (int x = 0; x + 1 < width; x += 2) {
      uint32_t mean = 0xFF000000u;
      for (int shift : {0, 8, 16}) {
        unsigned sum = 0;
        for (int dy = 0; dy < 2; dy++) {
          for (int dx = 0; dx < 2; dx++) sum += all[static_cast<size_t>(y + dy) * width + x + dx] >> shift & 0xFF;
        }
        mean |= (sum / 4) << shift;
      }
      half.push_back(mean);
    }
  }
  return half;
}

class GuiFrameTest : public gfx::GraphicTest {
 protected:
  // Writes the fonts and the interface pack, then creates the renderer of
  // width x height and the main root with its input and game data.
  void StartGui(const packwriter::PackWriter& pack, int width, int height) {
    // Whatever ran before in the process (a fixture that keeps no such
    // rule), the windows' classes start as in a new run.
    ResetWindowClassValues();
    const std::string data = dir.Path() + "/data";
    WriteFonts(data, m_bCaretGlyph);
    ASSERT_TRUE(pack.Write(data + "/interface.sgl"));
    m_nWidth = width;
    m_nHeight = height;
    Create(width, height);
    g_pStream = new CStream;
    g_pTexManage = new CTexManage(false);
    g_pFontCache = new CFontCacheD3D;
    InstallGameHooks();
    g_pGameData = new CGameData;
    g_pInput = new CInput;
    g_pMainWnd = new CMainWnd;
    g_pMainWnd->Create();
  }
  void TearDown() override {
    test::Free(g_pMainWnd);
    // The windows closed above kept their places and pages in their classes
    // (the screen's size among what placed them): the next test starts with
    // every window class as a new run does.
    ResetWindowClassValues();
    test::Free(g_pInput);
    test::Free(g_pGameData);
    test::Free(g_pFontCache);
    test::Free(g_pTexManage);
    test::Free(g_pStream);
    ResetGuiHooks();
    gfx::GraphicTest::TearDown();
  }
  void DrawRoot() {
    Begin(0xFF000000);
    g_pMainWnd->Draw();
    End();
  }
  // The root drawn twice, the pictures the first frame asked for loaded
  // between.
  void DrawRootLoaded() {
    DrawRoot();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    DrawRoot();
  }
  // Whether a pixel of the row from (x, y), w wide, holds both red and blue:
  // where the two halves of a red-and-blue picture meet once it is zoomed
  // with linear filtering (point sampling keeps them apart).
  bool RowMixesRedAndBlue(int x, int y, int w) {
    for (int i = x; i < x + w; i++) {
      const uint32_t p = Pixel(i, y);
      if ((p & 0xFF) != 0 && (p & 0xFF0000) != 0) return true;
    }
    return false;
  }
  // The rectangle of the back buffer at (x, y), w × h, made opaque (black
  // where it lies off the screen), against <folder><name>.png.
  void ExpectRegionGolden(const std::string& name, int x, int y, int w, int h, const std::string& folder) {
    const std::vector<uint32_t> all = BackBuffer();
    std::vector<uint32_t> region;
    region.reserve(static_cast<size_t>(w) * h);
    for (int row = y; row < y + h; ++row) {
      for (int col = x; col < x + w; ++col) {
        const bool inside = col >= 0 && row >= 0 && col < m_nWidth && row < m_nHeight;
        region.push_back((inside ? all[static_cast<size_t>(row) * m_nWidth + col] : 0) | 0xFF000000u);
      }
    }
    ExpectGolden(name, region, w, h, folder);
  }
  // The part of the back buffer a window covers against its golden image.
  void ExpectWindowGolden(const std::string& name, const CControl* wnd, const std::string& folder) {
    ExpectRegionGolden(name, wnd->m_nScreenX, wnd->m_nScreenY, wnd->m_nWidth, wnd->m_nHeight, folder);
  }
  // The back buffer, made opaque, against <folder><name>.png (the golden
  // folder beside the test).
  void ExpectGuiGolden(const std::string& name, const std::string& folder = "tests/gui/golden/") {
    std::vector<uint32_t> argb = BackBuffer();
    for (uint32_t& p : argb) p |= 0xFF000000u;
    ExpectGolden(name, argb, m_nWidth, m_nHeight, folder);
  }

  int m_nWidth = 0, m_nHeight = 0;
  bool m_bCaretGlyph = false;  // the fonts draw the caret '|'
};

}  // namespace gui_test
