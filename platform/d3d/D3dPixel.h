// Pixel formats of the software device: sizes, pitches and conversion of rows to
// and from 32-bit ARGB, the one format the rasteriser works in.
//
// Expansion to 8 bits replicates the high bits (5 bits: v<<3 | v>>2, 6 bits:
// v<<2 | v>>4, 4 bits: v*17, 1 bit: 0 or 255); formats without alpha read as
// alpha 255. Reduction from 8 bits keeps the high bits (truncation); the
// rasteriser adds an ordered dither before reduction when dithering is on.
#pragma once

#include "platform/d3d/D3d8Types.h"

#include <cstddef>

namespace platform::d3d {

bool IsKnownFormat(D3DFORMAT format);
bool IsDxtFormat(D3DFORMAT format);
int BytesPerPixel(D3DFORMAT format);  // 0 for block formats
int DxtBlockBytes(D3DFORMAT format);  // 8 for DXT1, 16 for DXT2-5, 0 otherwise
// Bytes per row of pixels (of 4-pixel block rows for DXT) and the number of such rows.
UINT FormatPitch(D3DFORMAT format, UINT width);
UINT FormatRows(D3DFORMAT format, UINT height);
bool FormatHasAlpha(D3DFORMAT format);

// Row conversion for the non-block formats.
void RowToArgb(D3DFORMAT format, const uint8_t* src, uint32_t* dst, int count);
void RowFromArgb(D3DFORMAT format, const uint32_t* src, uint8_t* dst, int count);

// Adds the ordered dither of row y to n ARGB pixels from column x0, for a
// 16-bit format: the 4x4 threshold (0 8 2 10 / 12 4 14 6 / 3 11 1 9 /
// 15 7 13 5) of each pixel, scaled to the bits its channel loses, saturating.
void DitherRow(D3DFORMAT format, int x0, int y, const uint32_t* in, uint32_t* out, int n);
// The threshold at (x, y), 0..15, and the bits the red, green and blue
// channels of a 16-bit format lose.
int DitherThreshold(int x, int y);
void DitherLostBits(D3DFORMAT format, int lost[3]);

// Whole image (any known format, DXT included) to ARGB, width x height pixels.
void ImageToArgb(D3DFORMAT format, const uint8_t* bits, int pitch, int width, int height, uint32_t* out,
                 int outPitchPixels);

}  // namespace platform::d3d
