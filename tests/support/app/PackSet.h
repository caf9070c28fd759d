// Item packs by pack number for code that takes a pack lookup (the pack
// listing placement), shared by the tests and the fuzz targets.
#pragma once

#include <map>
#include <vector>

#include "data/Good.h"

namespace test {

inline std::map<int, std::vector<tagGood>>& Packs() {
  static std::map<int, std::vector<tagGood>> packs;
  return packs;
}

// The first record of a pack of Packs(), or null.
inline tagGood* LookupPack(int pack) {
  auto it = Packs().find(pack);
  return it == Packs().end() ? nullptr : it->second.data();
}

}  // namespace test
