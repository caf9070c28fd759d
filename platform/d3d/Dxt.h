// DXT1-DXT5 block decoding to 32-bit ARGB.
//
// Colour blocks: two R5G6B5 end points expanded to 8 bits per channel. When the
// first is greater (as 16-bit numbers), or always in DXT2-5, the two middle
// colours are (2a + b + 1) / 3 and (a + 2b + 1) / 3 per channel; otherwise (DXT1
// only) the third is (a + b + 1) / 2 and the fourth transparent black.
// DXT2/3 alpha: sixteen 4-bit values, row by row, low nibble first, times 17.
// DXT4/5 alpha: two end points a0, a1 and 3-bit indices; with a0 > a1 six values
// ((7 - i) * a0 + i * a1 + 3) / 7 between them, else four values
// ((5 - i) * a0 + i * a1 + 2) / 5 plus 0 and 255.
// Premultiplied DXT2 and DXT4 are returned as stored.
#pragma once

#include "platform/d3d/D3d8Types.h"

#include <cstddef>

namespace platform::d3d {

// Decodes one 4x4 block into out (16 pixels, row by row).
void DecodeDxtBlock(D3DFORMAT format, const uint8_t* block, uint32_t out[16]);

// Decodes width x height pixels stored as blocks (rows of ceil(width / 4) blocks)
// into out (outPitch pixels per row). False when the format is not DXT or the
// data is shorter than the blocks need.
bool DecodeDxt(D3DFORMAT format, const uint8_t* data, size_t size, int width, int height, uint32_t* out,
               int outPitch);

}  // namespace platform::d3d
