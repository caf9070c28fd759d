// Map files ".nmp": the one cell reader alone (the first byte picks version 1
// or 3, the second a cell count, the rest are cells), and the whole file
// through the map loader, whose grid must stay inside its buffers.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/gfx/Stream.h"
#include "fuzz/support/FuzzSupport.h"
#include "world/GameMap.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::filesystem::create_directories(fuzz::ScratchGame() + "/data/map");
  g_pStream = new CStream;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size >= 2) {
    const int version = data[0] & 1 ? 1 : 3;
    const int count = data[1] * 16;
    std::vector<tagMapCell> cells(count + 1);
    const int rest = static_cast<int>(size) - 2;
    const int used = ReadMapCells(cells.data(), count, version, data + 2, rest);
    if (used < 0 || used > rest) fuzz::Fail("the cell reader left its bytes");
  }
  // A new name every time: the loader reads each file instead of swapping.
  static CGameMap* map = new CGameMap;
  static unsigned number = 0;
  const std::string name = std::to_string(++number);
  const std::string file = "data/map/" + name + ".nmp";
  fuzz::WriteGameFile(file, data, size);
  try {
    map->LoadMap(name.c_str());
  } catch (const fuzz::FatalEnd&) {
    // a size the buffers cannot hold, or a file shorter than its grid, ends
    // the program
  }
  std::filesystem::remove(fuzz::ScratchGame() + "/" + file);
  if (map->m_nWidth * map->m_nHeight > CGameMap::LARGE_CELLS) fuzz::Fail("a grid larger than its buffer");
  if (map->m_pCells && map->m_pCells == map->m_pPrevCells) fuzz::Fail("both grids in one buffer");
  if (map->m_pPrevCells && map->m_nPrevWidth * map->m_nPrevHeight >= CGameMap::SMALL_CELLS &&
      map->m_nWidth * map->m_nHeight >= CGameMap::SMALL_CELLS) {
    fuzz::Fail("two big grids kept");
  }
  return 0;
}
