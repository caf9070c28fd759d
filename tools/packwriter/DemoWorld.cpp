#include "tools/packwriter/DemoWorld.h"

#include <filesystem>

#include "tools/packwriter/MagicFileWriter.h"
#include "tools/packwriter/MapWriter.h"
#include "tools/packwriter/PackWriter.h"

namespace packwriter {

namespace {

// A 64 x 32 ground tile of one colour with a lighter rim.
Bytes DemoTile(uint16_t rim, uint16_t inside) {
  ImageFrame frame;
  frame.width = 64;
  frame.height = 32;
  for (int y = 0; y < frame.height; y++) {
    for (int x = 0; x < frame.width; x++) {
      const bool edge = x == 0 || y == 0 || x == frame.width - 1 || y == frame.height - 1;
      frame.pixels.push_back(edge ? rim : inside);
    }
  }
  return ImageRecord({frame}, ImageOptions{});
}

// A 24 x 48 figure standing on its tile, a darker head band marking the way
// it faces (one picture for each of the eight directions).
Bytes DemoFigure(uint16_t body, uint16_t mark, int direction) {
  ImageFrame frame;
  frame.width = 24;
  frame.height = 48;
  frame.offsetX = 116;
  frame.offsetY = 100;
  const int markX = direction * 3;
  for (int y = 0; y < frame.height; y++) {
    for (int x = 0; x < frame.width; x++) {
      const bool head = y < 12 && x >= markX && x < markX + 6;
      frame.pixels.push_back(head ? mark : body);
    }
  }
  return ImageRecord({frame}, ImageOptions{});
}

struct SDemoTilePicture {
  int index;
  uint16_t rim, inside;
};
// 1 and 2 the field's grass, 3 and 4 the town's paving.
const SDemoTilePicture kDemoTiles[] = {
    {1, 0xF6A6, 0xF585}, {2, 0xF6B6, 0xF595}, {3, 0xFBBB, 0xF999}, {4, 0xFCCB, 0xFAA9},
};

struct SDemoFigurePack {
  const char* file;
  int first;  // the picture of direction 0
  uint16_t body, mark;
};
// Monster look 160 and NPC look 1, standing (eight directions each).
const SDemoFigurePack kDemoFigurePacks[] = {
    {"monster2.sgl", 5000, 0xFA44, 0xF400},
    {"npc1.sgl", 300, 0xF4AF, 0xF00A},
};

bool WriteIfMissing(const std::filesystem::path& path, const PackWriter& pack) {
  return std::filesystem::exists(path) || pack.Write(path.string());
}

}  // namespace

bool WriteDemoWorld(const std::string& dataDir) {
  namespace fs = std::filesystem;
  const fs::path data = dataDir;
  bool ok = true;
  const fs::path map = data / "map" / (std::to_string(DEMO_MAP_NUMBER) + ".nmp");
  if (!fs::exists(map)) ok &= WriteFileBytes(map.string(), MapFileV3(DemoMap()));
  const fs::path pictures = data / "mmap.sgl";
  if (!fs::exists(pictures)) {
    PackWriter pack;
    pack.Add(DEMO_MAP_NUMBER, DemoMapPicture());
    ok &= pack.Write(pictures.string());
  }
  PackWriter tiles;
  for (const SDemoTilePicture& t : kDemoTiles) tiles.Add(t.index, DemoTile(t.rim, t.inside));
  ok &= WriteIfMissing(data / "tiles.sgl", tiles);
  for (const SDemoFigurePack& f : kDemoFigurePacks) {
    PackWriter pack;
    for (int direction = 0; direction < 8; direction++) pack.Add(f.first + direction, DemoFigure(f.body, f.mark, direction));
    ok &= WriteIfMissing(data / f.file, pack);
  }
  const fs::path magic = data / "magicfile.mag";
  if (!fs::exists(magic)) ok &= WriteFileBytes(magic.string(), MagicFileBytes(DemoMagicFile()));
  return ok;
}

}  // namespace packwriter
