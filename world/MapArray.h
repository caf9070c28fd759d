// CMapArray: the spatial index of the characters and ground items in view,
// held by the game-wide object; CSimpleCharacter: one other character.
// COPInfo and CBabyInfo: the inspected player's record and the baby
// information, also held by the game-wide object.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/win32/Types.h"

class CSimpleCharacter {
 public:
  int m_nId = 0;
  int m_nX = 0, m_nY = 0;
};

class CMapArray {
 public:
  // The character in view with that id, or none.
  CSimpleCharacter* FindCharacter(int id);
  // Inserts a new character at (x, y); flag 1 re-files an existing one.
  CSimpleCharacter* AddCharacter(int x, int y, int id, int flag);
  void DeleteCharacter(int id) { m_Characters.erase(id); }
  // Empties the index.
  void Clear() { m_Characters.clear(); }
  int CharacterCount() const { return static_cast<int>(m_Characters.size()); }
  // A bulletin board object placed on a tile, and a tile marked for an object
  // (bit: which mark); tiles at 1,600 or beyond are refused.
  void SetTileBoard(int x, int y, intptr_t board);
  void SetTileMark(int x, int y, int bit, intptr_t object);
  intptr_t GetTileBoard(int x, int y) const;
  intptr_t GetTileMark(int x, int y) const;

 private:
  std::map<int, std::unique_ptr<CSimpleCharacter>> m_Characters;
  std::map<int, intptr_t> m_TileBoards;  // key: y << 16 | x
  std::map<int, intptr_t> m_TileMarks;
};

class COPInfo {
 public:
  static const int kSize = 167;
  void Clear();
  BYTE m_byInfo[kSize] = {};
};

class CBabyInfo {
 public:
  static const int kSize = 177;
  void Clear();
  BYTE m_byData[kSize] = {};
};
