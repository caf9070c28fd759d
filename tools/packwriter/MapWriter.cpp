#include "tools/packwriter/MapWriter.h"

#include "tools/packwriter/Append.h"

namespace packwriter {

namespace {

const int kMapHeaderSize = 16;

void AppendHeader(Bytes& out, int version, const MapGrid& grid, int gap) {
  AppendU32(out, static_cast<uint32_t>(kMapHeaderSize + gap));
  AppendU32(out, static_cast<uint32_t>(version));
  AppendU32(out, static_cast<uint32_t>(grid.width));
  AppendU32(out, static_cast<uint32_t>(grid.height));
  out.insert(out.end(), static_cast<size_t>(gap), 0);
}

}  // namespace

void MapGrid::BlockBorder(int depth) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (x < depth || y < depth || x >= width - depth || y >= height - depth) At(x, y).flags |= 2;
    }
  }
}

Bytes MapFileV1(const MapGrid& grid, int gap) {
  Bytes out;
  AppendHeader(out, 1, grid, gap);
  for (const MapCell& c : grid.cells) {
    AppendU16(out, c.smallTile);
    AppendU16(out, c.tile);
    AppendU32(out, c.object);
    out.push_back(c.flags);
    out.push_back(c.attribute);
    out.push_back(c.drawing);
    out.push_back(c.reserved);
  }
  return out;
}

// Appends a version-3 cell to `out`: a file's cells are written in place, as
// a cell of its own each would cost a small allocation per cell (half a
// million in the largest maps the tests write).
static void AppendCellV3(Bytes& out, const MapCell& c) {
  const size_t flagsAt = out.size();
  out.push_back(0);
  uint8_t f = 0;
  if (c.flags & 2) f |= 0x01;
  if (c.smallTile) {
    f |= 0x02;
    AppendU16(out, c.smallTile);
  }
  if (c.tile) {
    f |= 0x04;
    AppendU16(out, c.tile);
  }
  if (c.object) {
    f |= 0x08;
    AppendU32(out, c.object);
  }
  if (c.attribute) {
    f |= 0x10;
    out.push_back(c.attribute);
  }
  if (c.drawing) {
    f |= 0x20;
    out.push_back(c.drawing);
  }
  out[flagsAt] = f;
}

Bytes MapCellV3(const MapCell& c) {
  Bytes out;
  AppendCellV3(out, c);
  return out;
}

Bytes MapFileV3(const MapGrid& grid, int gap) {
  Bytes out;
  AppendHeader(out, 3, grid, gap);
  for (const MapCell& c : grid.cells) AppendCellV3(out, c);
  return out;
}

Bytes MapPictureRecord(uint16_t width, uint16_t height, const std::vector<uint16_t>& pixels) {
  Bytes out;
  AppendU16(out, 0);
  AppendU16(out, width);
  AppendU16(out, height);
  for (uint16_t p : pixels) AppendU16(out, p);
  return out;
}

MapGrid DemoMap() {
  MapGrid grid(DEMO_MAP_WIDTH, DEMO_MAP_HEIGHT);
  for (int y = 0; y < grid.height; ++y) {
    // The town's paving west of the field's grass, both in a checker.
    for (int x = 0; x < grid.width; ++x) {
      grid.At(x, y).tile = static_cast<uint16_t>((x < DEMO_TOWN_WIDTH ? 3 : 1) + (x + y) % 2);
    }
  }
  grid.BlockBorder(3);
  for (int y = 30; y < 36; ++y) {
    for (int x = 60; x < 70; ++x) grid.At(x, y).flags |= 2;
  }
  return grid;
}

Bytes DemoMapPicture() {
  // Four pixels a tile, opaque: the blocked border and pond dark, the town's
  // paving grey and the field green in the checker of their tiles.
  constexpr int kScale = 4;
  const MapGrid map = DemoMap();
  const int w = map.width * kScale, h = map.height * kScale;
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int tx = x / kScale, ty = y / kScale;
      const MapCell& cell = map.cells[static_cast<size_t>(ty) * map.width + tx];
      const bool light = (tx + ty) % 2 != 0;
      uint16_t pixel = tx < DEMO_TOWN_WIDTH ? (light ? 0xFBBB : 0xFAAA) : (light ? 0xF6A5 : 0xF595);
      if (cell.flags & 2) pixel = 0xF334;
      pixels[static_cast<size_t>(y) * w + x] = pixel;
    }
  }
  return MapPictureRecord(static_cast<uint16_t>(w), static_cast<uint16_t>(h), pixels);
}

}  // namespace packwriter
