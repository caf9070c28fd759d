// CPKMgr: the arena data, nine blocks filled by the arena messages.
#pragma once

#include <string>

class CPKMgr {
 public:
  static const int kBlockCount = 9;
  // Clears the nine arena blocks.
  static void Clear();
  static std::string& Block(int index);
};
