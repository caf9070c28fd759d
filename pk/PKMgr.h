// CPKMgr: the arena data, nine blocks filled by the arena messages.
#pragma once

#include <string>

class CPKMgr {
 public:
  static const int kBlockCount = 9;
  // Clears the nine arena blocks.
  static void Clear();
  static std::string& Block(int index);

  // Map PK types of the arenas (20-23), and of every map where players fight
  // each other (5, 7, 8 and the arenas).
  static bool IsArenaMapType(int type) { return type >= 20 && type <= 23; }
  static bool IsPKMapType(int type) { return type == 5 || type == 7 || type == 8 || IsArenaMapType(type); }
  // The arena name of a profession: 0 "any", 1-4 the four; none for others.
  static const char* GetJobName(int profession);
};
