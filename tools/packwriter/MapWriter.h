// Writers of the map files: the cell grid ".nmp" (versions 1 and 3) and the
// picture record of the image pack "mmap" (small maps and map pictures).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/packwriter/ImageWriter.h"

namespace packwriter {

// One 12-byte tile as the client keeps it.
struct MapCell {
  uint16_t smallTile = 0;  // picture of the pack "smtiles", 0 none
  uint16_t tile = 0;       // picture of the pack "tiles", 0 none
  uint32_t object = 0;     // object word, kind in the top byte
  uint8_t flags = 0;       // bit 1 (2): blocked
  uint8_t attribute = 0;
  uint8_t drawing = 0;     // bit 4 (0x10): drawn with the ground
  uint8_t reserved = 0;    // version 1 only: version 3 never stores it
};

struct MapGrid {
  int width = 0;
  int height = 0;
  std::vector<MapCell> cells;  // row by row

  MapGrid() = default;
  MapGrid(int w, int h) : width(w), height(h), cells(static_cast<size_t>(w) * h) {}
  MapCell& At(int x, int y) { return cells[static_cast<size_t>(y) * width + x]; }
  // Blocks every cell `depth` tiles or less from an edge.
  void BlockBorder(int depth);
};

// The 16-byte header {data offset, version, width, height}, `gap` bytes of
// zeros, then the cells at the data offset.
Bytes MapFileV1(const MapGrid& grid, int gap = 0);
// Version 3: each cell a flag byte and the fields it announces; bit 0 for a
// blocked cell (the client keeps only the blocked bit of such a cell).
Bytes MapFileV3(const MapGrid& grid, int gap = 0);
// One version-3 cell: the flag byte and its fields.
Bytes MapCellV3(const MapCell& cell);

// The "mmap" entry: u16 (unused), u16 width, u16 height, width * height
// 16-bit pixels.
Bytes MapPictureRecord(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels);

// The demo map: DEMO_MAP_WIDTH x DEMO_MAP_HEIGHT tiles, a blocked border three
// tiles deep, a small pond of blocked tiles, a paved town in the west and
// a grass field in the east.
constexpr int DEMO_MAP_NUMBER = 1;
constexpr int DEMO_MAP_WIDTH = 100;
constexpr int DEMO_MAP_HEIGHT = 80;
constexpr int DEMO_TOWN_WIDTH = 30;  // the town's columns; the field lies east of them
MapGrid DemoMap();
// The demo map's small-map picture.
Bytes DemoMapPicture();

}  // namespace packwriter
