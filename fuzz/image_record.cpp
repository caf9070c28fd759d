// Image records (pictures the server sends, and the disk cache) and every tile
// decoder. A record the check accepts must load, and every tile of it must
// decode at its place in the frame: otherwise the picture would never draw.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "fuzz/support/FuzzSupport.h"
#include "engine/core/RecolorTables.h"
#include "engine/gfx/ImageRecord.h"
#include "engine/gfx/TextureD3Df.h"
#include "engine/gfx/TileDecode.h"

namespace {

// Decodes every tile of every frame as the renderer's upload does.
bool DecodeEveryTile(CTextureD3Df& picture) {
  std::vector<uint16_t> pixels(IMAGE_TILE_SIZE * IMAGE_TILE_SIZE);
  for (int i = 0; i < picture.GetFrameCount(); ++i) {
    TexFrame* frame = picture.GetFrameData(i);
    if (!frame) return false;
    for (int row = 0; row < frame->nTilesDown; ++row) {
      for (int col = 0; col < frame->nTilesAcross; ++col) {
        const TexTile& tile = frame->pTiles[row * frame->nTilesAcross + col];
        int w = std::min<int>(frame->nImageWidth - col * IMAGE_TILE_SIZE, IMAGE_TILE_SIZE);
        int h = std::min<int>(frame->nImageHeight - row * IMAGE_TILE_SIZE, IMAGE_TILE_SIZE);
        if (!DecodeTile(tile, picture.GetFlags(), w, h, GetRecolorTable(i % 7), pixels.data())) return false;
      }
    }
    picture.IsPointInTex(frame->nImageWidth / 2, frame->nImageHeight / 2);
  }
  return true;
}

// The decoders on their own: the first two bytes give the tile's size.
void DecodeParts(const uint8_t* data, int size) {
  if (size < 2) return;
  int w = data[0] % 64 + 1, h = data[1] % 64 + 1;
  std::vector<uint16_t> pixels(w * h);
  std::vector<uint8_t> bytes(w * h);
  DecodeRunLengthPixels(data + 2, size - 2, pixels.data(), w * h);
  ExpandByteRuns(data + 2, size - 2, bytes.data(), w * h);
  DecodeBlocks(data + 2, size - 2, w, h, pixels.data());
  ApplyAlphaRuns(data + 2, size - 2, pixels.data(), w * h);
  WORD pixel;
  FindRunPixel(data + 2, size - 2, w * h / 2, &pixel);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int length = static_cast<int>(size);
  DecodeParts(data, length);
  bool accepted = CheckTexFile(data, length);
  CTextureD3Df picture;
  bool loaded = picture.CreateTex(data, length) != 0;
  if (accepted && !loaded) fuzz::Fail("a record the check accepts does not load");
  if (loaded && !DecodeEveryTile(picture) && accepted) fuzz::Fail("a record the check accepts does not draw");
  return 0;
}
