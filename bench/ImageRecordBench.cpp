// Image-record tile decoding, per tile kind, in MB/s of decoded A4R4G4B4
// pixels: what the renderer spends when a picture goes to video memory.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/gfx/TextureD3Df.h"
#include "engine/gfx/TileDecode.h"
#include "tools/packwriter/ImageWriter.h"

namespace {

// A 256 x 256 picture with runs and detail, as sprites have: flat areas
// broken by noisy rows, and a transparent border.
std::vector<uint16_t> SpritePixels() {
  std::vector<uint16_t> pixels(256 * 256);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      bool border = x < 16 || x >= 240 || y < 16 || y >= 240;
      uint16_t flat = static_cast<uint16_t>(0xF000 | (y / 32) << 8 | (x / 32) << 4);
      uint16_t noisy = static_cast<uint16_t>(0xF000 | ((x * 7 + y * 13) & 0xFFF));
      pixels[y * 256 + x] = border ? 0 : (y % 8 == 0 ? noisy : flat);
    }
  }
  return pixels;
}

void BM_DecodeTile(benchmark::State& state) {
  packwriter::ImageOptions options;
  options.encoding = static_cast<packwriter::ImageEncoding>(state.range(0));
  options.alpha = state.range(1) != 0;
  packwriter::ImageFrame frame{256, 256, 0, 0, SpritePixels()};
  std::vector<uint8_t> record = packwriter::ImageRecord({frame}, options);
  CTextureD3Df picture;
  if (!picture.CreateTex(record.data(), static_cast<int>(record.size()))) {
    state.SkipWithError("record did not load");
    return;
  }
  const TexTile& tile = picture.GetFrameData(0)->pTiles[0];
  std::vector<uint16_t> out(256 * 256);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecodeTile(tile, picture.GetFlags(), 256, 256, nullptr, out.data()));
  }
  state.SetBytesProcessed(state.iterations() * 256 * 256 * 2);
  static const char* const kNames[] = {"plain", "runs", "blocks", "block_runs"};
  state.SetLabel(std::string(kNames[state.range(0)]) + (options.alpha ? "+alpha" : ""));
}
BENCHMARK(BM_DecodeTile)
    ->Args({packwriter::ENCODE_PLAIN, 0})
    ->Args({packwriter::ENCODE_RLE, 0})
    ->Args({packwriter::ENCODE_RLE, 1})
    ->Args({packwriter::ENCODE_BLOCK, 0})
    ->Args({packwriter::ENCODE_BLOCK_RLE, 0})
    ->Args({packwriter::ENCODE_BLOCK_RLE, 1});

}  // namespace
