// CMapArray: the spatial index of the characters and ground items in view,
// held by the game-wide object; CSimpleCharacter: one other character.
// COPInfo and CBabyInfo: the inspected player's record and the baby
// information, also held by the game-wide object.
#pragma once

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

 private:
  std::map<int, std::unique_ptr<CSimpleCharacter>> m_Characters;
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
