// CPKMgr: the arena data, nine blocks filled by the arena messages.
#pragma once

#include <string>

class CPKMgr {
 public:
  static const int kBlockCount = 9;
  // Clears the nine arena blocks.
  static void Clear();
  static std::string& Block(int index);
  // Whether a map's PK type (its low byte) is an arena's: 20 to 23.
  static bool IsArenaMapType(int type) { return (type & 0xFF) >= 20 && (type & 0xFF) <= 23; }
};
