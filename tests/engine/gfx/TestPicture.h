// Pictures whose frames and tiles are given directly, for the renderer's tests
// and benchmarks: plain tiles cut from a pixel function, or raw tile bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"

namespace gfx {

using Bytes = std::vector<uint8_t>;

// The size class of a w x h tile.
inline int TileClass(int w, int h) {
  struct Rule {
    int maxW, maxH, cls;
  };
  static const Rule kRules[] = {{32, 32, 4}, {64, 64, 3}, {64, 256, 2}, {128, 16, 6},
                                {128, 128, 1}, {256, 16, 5}, {256, 256, 0}};
  for (const Rule& r : kRules)
    if (w <= r.maxW && h <= r.maxH) return r.cls;
  return -1;
}

// Image size to padded size: to 16 when (size mod 256) >= 128, else to 8.
inline int PaddedSize(int size) {
  int step = size % 256 >= 128 ? 16 : 8;
  return (size + step - 1) / step * step;
}

inline Bytes PlainBytes(const std::vector<uint16_t>& pixels) {
  Bytes out;
  for (uint16_t p : pixels) {
    out.push_back(static_cast<uint8_t>(p & 0xFF));
    out.push_back(static_cast<uint8_t>(p >> 8));
  }
  return out;
}

// A picture whose frames and tiles are given directly. Tile data is owned here.
class TestPicture : public CTexture {
 public:
  ~TestPicture() override { ReleaseVideoFrames(); }

  TexFrame* GetCurFrameData() override { return frames.empty() ? nullptr : &frames[current]; }
  TexFrame* GetFrameData(int n) override {
    return n >= 0 && n < static_cast<int>(frames.size()) ? &frames[n] : nullptr;
  }
  int GetFlags() override { return flags; }
  int GetFrameCount() override { return static_cast<int>(frames.size()); }
  int UpdateFrame() override { return 1; }
  // As the sprite textures: at least two frames, the frame taken modulo their count.
  int SetFrame(int, int frame) override {
    if (frames.size() < 2) return 0;
    if (frame >= 0) current = frame % static_cast<int>(frames.size());
    return 1;
  }
  DWORD GetTexId() override { return id; }
  int GetColorVariant() override { return variant; }
  int GetSchemeStamp() override { return stamp; }
  void SetSchemeStamp(int scheme) override { stamp = scheme; }
  void ReleaseVideoFrames() override {
    if (g_pGraphic)
      for (TexFrame& f : frames) g_pGraphic->ReleaseVideoTiles(&f);
  }

  // Adds a frame of w x h pixels cut into 256-pixel tiles; pixel(x, y) gives
  // the A4R4G4B4 value. Call before the picture is drawn (frames must not move).
  void AddPlainFrame(int w, int h, const std::function<uint16_t(int, int)>& pixel, int offX = 0, int offY = 0) {
    TexFrame f;
    f.nImageWidth = static_cast<uint16_t>(w);
    f.nImageHeight = static_cast<uint16_t>(h);
    f.nWidth = static_cast<uint16_t>(PaddedSize(w));
    f.nHeight = static_cast<uint16_t>(PaddedSize(h));
    f.nTilesAcross = static_cast<uint8_t>((w + 255) / 256);
    f.nTilesDown = static_cast<uint8_t>((h + 255) / 256);
    f.nOffsetX = static_cast<int16_t>(offX);
    f.nOffsetY = static_cast<int16_t>(offY);
    tiles.emplace_back();
    for (int ty = 0; ty < f.nTilesDown; ++ty) {
      for (int tx = 0; tx < f.nTilesAcross; ++tx) {
        int tw = std::min(256, w - tx * 256), th = std::min(256, h - ty * 256);
        std::vector<uint16_t> pixels;
        for (int y = 0; y < th; ++y)
          for (int x = 0; x < tw; ++x) pixels.push_back(pixel(tx * 256 + x, ty * 256 + y));
        AddTile(TileClass(tw, th), PlainBytes(pixels));
      }
    }
    frames.push_back(f);
    LinkTiles();
  }

  // Adds a one-tile frame with the given colour (and alpha) bytes as they are.
  void AddRawFrame(int w, int h, const Bytes& colour, const Bytes& alpha = {}) {
    TexFrame f;
    f.nImageWidth = static_cast<uint16_t>(w);
    f.nImageHeight = static_cast<uint16_t>(h);
    f.nWidth = static_cast<uint16_t>(PaddedSize(w));
    f.nHeight = static_cast<uint16_t>(PaddedSize(h));
    f.nTilesAcross = f.nTilesDown = 1;
    tiles.emplace_back();
    AddTile(TileClass(w, h), colour, alpha);
    frames.push_back(f);
    LinkTiles();
  }

  std::vector<TexFrame> frames;
  std::vector<std::vector<TexTile>> tiles;
  std::vector<std::unique_ptr<Bytes>> data;
  int flags = TEXFLAG_A4R4G4B4;
  int current = 0;
  int variant = 0;
  int stamp = 0;
  DWORD id = 0;

 private:
  void AddTile(int cls, const Bytes& colour, const Bytes& alpha = {}) {
    TexTile t;
    t.nClass = cls;
    data.push_back(std::make_unique<Bytes>(colour));
    t.pColor = data.back()->data();
    t.nColorLen = static_cast<int>(colour.size());
    if (!alpha.empty()) {
      data.push_back(std::make_unique<Bytes>(alpha));
      t.pAlpha = data.back()->data();
      t.nAlphaLen = static_cast<int>(alpha.size());
    }
    tiles.back().push_back(t);
  }
  void LinkTiles() {
    for (size_t i = 0; i < frames.size(); ++i) frames[i].pTiles = tiles[i].data();
  }
};

// A solid picture of one A4R4G4B4 value.
inline std::unique_ptr<TestPicture> SolidPicture(int w, int h, uint16_t pixel, int offX = 0, int offY = 0) {
  auto p = std::make_unique<TestPicture>();
  p->AddPlainFrame(w, h, [pixel](int, int) { return pixel; }, offX, offY);
  return p;
}

}  // namespace gfx
