// COtherSimpleData: small per-server data held by CGameData; its per-map part
// is emptied at every map entry.
#pragma once

#include <string>
#include <vector>

class COtherSimpleData {
 public:
  // Empties the per-map simple data.
  void Clear() { m_MapData.clear(); }

  std::vector<std::string> m_MapData;
};
