// The image record: the one format of every picture in the packs.
//
// Header (6 bytes): version 3, flags, u16 frame count, u16 frame interval.
// Each frame: u16 width, u16 height, s16 x offset, s16 y offset, tiles across,
// tiles down (8-bit each), then its tiles row by row. Each tile: width - 1,
// height - 1 (8-bit each), a u32 colour length when the colour data is
// run-length or block coded, the colour data, and with TEXFLAG_ALPHA a u32 alpha
// length and the alpha data. Tiles are cut at multiples of 256 pixels.
//
// Colour runs (16-bit pixels): a control byte c below 128 is followed by one
// pixel repeated c times, c of 128 or more by c - 128 literal pixels.
// Byte runs (alpha data, and block data with run-length coding too): a control
// byte c of 128 or less is followed by one byte repeated c times, above 128 by
// c - 128 literal bytes. The record check and every decoder follow these rules.
#pragma once

#include <cstddef>

#include "engine/gfx/Texture.h"

// The flags are the TEXFLAG_ values of the texture.
enum {
  IMAGE_VERSION = 3,
  IMAGE_HEADER_SIZE = 6,
  IMAGE_FRAME_HEADER_SIZE = 10,
  IMAGE_MAX_FRAMES = 1024,
  IMAGE_MAX_TILES = 16,        // across or down
  IMAGE_TILE_SIZE = 256,       // tiles are cut at multiples of this
  IMAGE_MAX_COLOUR = 262144,   // bytes of colour data in one tile
  IMAGE_MAX_ALPHA = 65536,     // bytes of alpha data in one tile
  IMAGE_BLOCK_BYTES = 7,       // one 4 x 4 block: two 12-bit colours, sixteen 2-bit indices
};

// The record check's stricter limits for pictures from outside the packs.
enum {
  CHECK_MAX_FRAMES = 512,
  CHECK_MAX_INTERVAL = 512,
  CHECK_MAX_SIZE = 2048,
  CHECK_MAX_OFFSET = 1024,
  CHECK_MAX_TILES = 8,
};

// The padded size of a loaded frame: up to a multiple of 16 when (size mod 256)
// is 128 or more, else up to a multiple of 8 (200 -> 208, 384 -> 384, 385 -> 400).
int PadImageSize(int size);
// The padded width and height of a picture built from pixels.
int PadBuiltWidth(int width);
int PadBuiltHeight(int width, int height);

// The video texture class of a tile: 4 (32x32), 3 (64x64), 2 (64x256),
// 6 (128x16), 1 (128x128), 5 (256x16), 0 (256x256), or -1 when none fits.
int TileSizeClass(int width, int height);

// True when the bytes are a well-formed image record: the header and frame
// fields within the check's limits, every run walk covering its tile exactly,
// and every field and block within the length. Bytes after the last frame are
// not looked at.
bool CheckTexFile(const BYTE* bytes, int length);

// The pixel at index in colour runs, walking run by run; false when the runs
// end before it.
bool FindRunPixel(const BYTE* in, int inLength, int index, WORD* out);

// The ordered dither of decoded photographs: a channel byte reduced to four
// bits (the low four bits cleared), the threshold taken from the pixel's column.
BYTE DitherChannel(BYTE value, int column);
