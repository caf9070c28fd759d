// CPKMgr: the arena data, nine blocks filled by the arena messages, and the
// player's arena magic definitions (a member of the local player).
#pragma once

#include <string>

#include "data/XmlPKMagicMgr.h"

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
  // The arena job names of professions 0-4; null for any other.
  static const char* GetJobName(int profession);

  // The arena magic definitions of the player.
  CXmlPKMagicMgr m_XmlPKMagicMgr;
};
