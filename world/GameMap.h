// CGameMap: the map grid.
#pragma once

#include <string>

class CGameMap {
 public:
  CGameMap() = default;
  virtual ~CGameMap() = default;

  // Loads "%sData/Map/%s.nmp" and sets the current map number of the game
  // data to the decimal value at the start of the name. The name comes from
  // the server: one that is not a plain file name is refused.
  virtual bool LoadMap(const char* name);
  const char* GetMapName() const { return m_strName.c_str(); }
  int GetMapNo() const { return m_nMapNo; }

 private:
  std::string m_strName;
  int m_nMapNo = 0;
};

// The decimal number at the start of a map name ("12town" → 12), 0 when none.
int MapNumberOfName(const char* name);

extern CGameMap* g_pGameMap;
