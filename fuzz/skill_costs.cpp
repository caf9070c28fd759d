// The passive arena skill cost table ("PKSkillConsume.txt") read from a
// file's bytes, then asked at every level and count of spent points.
#include <cstdint>

#include "data/XmlPKMagicMgr.h"
#include "fuzz/support/FuzzSupport.h"
#include "world/Character.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CCharacter player;
  g_pCharacter = &player;
  CXmlPKMagicMgr pk;
  pk.ReadConsume(reinterpret_cast<const char*>(data), size);
  for (int level = 0; level < 256; level += 3) {
    for (int points : {0, 1, 29, 255}) {
      player.SetLevel(level);
      player.m_byPassivePoints = static_cast<BYTE>(points);
      const int row = level - points - 29;
      const bool inside = row >= 0 && row < CXmlPKMagicMgr::kCostRows;
      if (!inside && (pk.GetPassiveMoney() || pk.GetPassiveReputation())) fuzz::Fail("a cost outside the table");
      if (inside && pk.GetPassiveMoney() != pk.m_nMoney[row]) fuzz::Fail("a cost from another row");
    }
  }
  g_pCharacter = nullptr;
  return 0;
}
