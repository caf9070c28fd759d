// Expands one tile of a picture into A4R4G4B4 pixels for upload. Tiles stay in
// their record's encoding in main memory; these run only when a tile goes to
// video memory. Every decoder stops at the tile's size and at the end of its
// input, and refuses a tile whose data ends before the tile is covered.
#pragma once

#include <cstdint>

struct TexTile;

// Decodes the tile (width x height pixels, rows width apart) into out, which
// holds width x height pixels. flags are the picture's record flags; recolor
// (null for none) maps the 12 colour bits of run-length pixels. False when the
// data is short or the size is outside 1..256.
bool DecodeTile(const TexTile& tile, int flags, int width, int height, const uint16_t* recolor, uint16_t* out);

// The parts, for the tests and the software blend paths.
bool DecodeRunLengthPixels(const uint8_t* data, int length, uint16_t* out, int count);
// Byte runs: a control byte of 128 or less repeats the next byte that many
// times, above 128 it is followed by (control - 128) literal bytes.
bool ExpandByteRuns(const uint8_t* data, int length, uint8_t* out, int count);
bool DecodeBlocks(const uint8_t* data, int length, int width, int height, uint16_t* out);
bool ApplyAlphaRuns(const uint8_t* data, int length, uint16_t* pixels, int count);
