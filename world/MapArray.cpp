#include "world/MapArray.h"

#include <cstring>

CSimpleCharacter* CMapArray::FindCharacter(int id) {
  auto it = m_Characters.find(id);
  return it == m_Characters.end() ? nullptr : it->second.get();
}

CSimpleCharacter* CMapArray::AddCharacter(int x, int y, int id, int flag) {
  CSimpleCharacter* ch = FindCharacter(id);
  if (ch && flag != 1) return nullptr;
  if (!ch) {
    m_Characters[id] = std::make_unique<CSimpleCharacter>();
    ch = m_Characters[id].get();
    ch->m_nId = id;
  }
  ch->m_nX = x;
  ch->m_nY = y;
  return ch;
}

void COPInfo::Clear() { memset(m_byInfo, 0, sizeof(m_byInfo)); }

void CBabyInfo::Clear() { memset(m_byData, 0, sizeof(m_byData)); }

namespace {

constexpr int kTileLimit = 1600;

bool TileKey(int x, int y, int& key) {
  if (x < 0 || y < 0 || x >= kTileLimit || y >= kTileLimit) return false;
  key = y << 16 | x;
  return true;
}

intptr_t TileValue(const std::map<int, intptr_t>& tiles, int x, int y) {
  int key = 0;
  if (!TileKey(x, y, key)) return 0;
  auto it = tiles.find(key);
  return it == tiles.end() ? 0 : it->second;
}

}  // namespace

void CMapArray::SetTileBoard(int x, int y, intptr_t board) {
  int key = 0;
  if (TileKey(x, y, key)) m_TileBoards[key] = board;
}

void CMapArray::SetTileMark(int x, int y, int bit, intptr_t object) {
  int key = 0;
  if (TileKey(x, y, key)) m_TileMarks[key] = bit ? object : 0;
}

intptr_t CMapArray::GetTileBoard(int x, int y) const { return TileValue(m_TileBoards, x, y); }

intptr_t CMapArray::GetTileMark(int x, int y) const { return TileValue(m_TileMarks, x, y); }
