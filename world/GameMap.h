// CGameMap: the map grid.
#pragma once

class CGameMap {
 public:
  CGameMap() = default;
  virtual ~CGameMap() = default;
};

extern CGameMap* g_pGameMap;
