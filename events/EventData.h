// Event data the engine loads and resets: the activity bulletins of the
// game-wide object and the volcano data.
#pragma once

#include <string>
#include <vector>

#include "data/XmlObj.h"

class CActivityBulletinMgr {
 public:
  // Removes every bulletin (and its pop-up window).
  void Clear() { m_Bulletins.clear(); }
  std::vector<std::string> m_Bulletins;
};

// The volcano data from "../data/help/volcano"; its per-login part is reset.
class CVolcanoIslandMgr : public CXmlFileStandIn {
 public:
  void Reset() { m_nProgress = 0; }
  // Recounts the volcano items of the packs; until they are kept it only
  // counts the recounts asked for.
  void RecountPackTotal() { m_nPackRecounts++; }
  int m_nProgress = 0;
  int m_nPackRecounts = 0;
};

extern CVolcanoIslandMgr g_VolcanoIslandMgr;
