// Small grids for the path searches, drawn as text: '#' blocked, anything
// else free; 'S' and 'G' mark a start and a goal. The same picture serves as
// a word grid (bit 0 blocked) and as the cells of a map.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Types.h"
#include "world/GameMap.h"

namespace test {

struct TextGrid {
  explicit TextGrid(std::vector<std::string> rows) : rows(std::move(rows)) {
    height = static_cast<int>(this->rows.size());
    width = height ? static_cast<int>(this->rows[0].size()) : 0;
    words.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; y++) {
      for (int x = 0; x < width; x++) {
        const char c = this->rows[y][x];
        if (c == '#') words[x + y * width] = 1;
        if (c == 'S') start = {x, y};
        if (c == 'G') goal = {x, y};
      }
    }
  }
  std::vector<std::string> rows;
  int width = 0, height = 0;
  std::vector<DWORD> words;
  POINT start, goal;
};

// A map whose cells are the grid's (the map's own buffers stay unused).
class TextMap {
 public:
  explicit TextMap(const TextGrid& grid, const char* name = "12") : map(std::make_unique<CGameMap>()) {
    cells.resize(grid.words.size());
    for (size_t i = 0; i < cells.size(); i++) cells[i].byFlags = grid.words[i] ? 2 : 0;
    map->m_pCells = cells.data();
    map->m_nWidth = grid.width;
    map->m_nHeight = grid.height;
    snprintf(map->m_szName, sizeof(map->m_szName), "%s", name);
  }
  // An open map of that size with a few blocked cells.
  TextMap(int width, int height, const std::vector<POINT>& blocked) : map(std::make_unique<CGameMap>()) {
    cells.resize(static_cast<size_t>(width) * height);
    for (const POINT& p : blocked) cells[p.x + p.y * width].byFlags = 2;
    map->m_pCells = cells.data();
    map->m_nWidth = width;
    map->m_nHeight = height;
    snprintf(map->m_szName, sizeof(map->m_szName), "12");
  }
  ~TextMap() { map->m_pCells = nullptr; }
  CGameMap* Get() { return map.get(); }

 private:
  std::vector<tagMapCell> cells;
  std::unique_ptr<CGameMap> map;
};

}  // namespace test
