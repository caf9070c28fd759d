// A renderer for the texture, texture-cache and font tests: it makes real
// CTextureD3Df pictures, lets the test set the frame clock, and records the
// pictures drawn and the blend modes set.
#pragma once

#include <vector>

#include "engine/gfx/GraphicD3D.h"
#include "engine/gfx/TextureD3Df.h"

namespace test {

struct DrawnPicture {
  int x, y;
  CTexture* picture;
  DWORD colour;
  float scaleX, scaleY;  // 1 for DrawTextureNL
  bool hasSource;
  RECT source;
};

class TextureGraphic : public CGraphicD3Dn {
 public:
  void DrawTextureNL(int x, int y, CTexture* picture, DWORD colour) override {
    drawn.push_back({x, y, picture, colour, 1, 1, false, {}});
  }
  void DrawTextureZoom(int x, int y, CTexture* picture, float scaleX, float scaleY, DWORD colour,
                       const RECT* source) override {
    drawn.push_back({x, y, picture, colour, scaleX, scaleY, source != nullptr, source ? *source : RECT{}});
  }
  void SetBlendMode(int mode) override { modes.push_back(mode); }
  void ReleaseVideoTiles(TexFrame* frame) override {
    if (frame) ++releasedFrames;
  }
  void SetFrameClock(int count) { m_nFrameCount = count; }

  std::vector<DrawnPicture> drawn;
  std::vector<int> modes;
  int releasedFrames = 0;
};

// Installs a TextureGraphic as g_pGraphic for a test's scope.
class ScopedTextureGraphic {
 public:
  ScopedTextureGraphic() : m_pSaved(g_pGraphic) { g_pGraphic = &graphic; }
  ~ScopedTextureGraphic() { g_pGraphic = m_pSaved; }
  ScopedTextureGraphic(const ScopedTextureGraphic&) = delete;
  ScopedTextureGraphic& operator=(const ScopedTextureGraphic&) = delete;

  TextureGraphic graphic;

 private:
  CGraphic* m_pSaved;
};

}  // namespace test
