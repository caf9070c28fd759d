// Event data: the activity bulletins of the game-wide object, the volcano
// island and its teams, and the mini-games the server drives (treasure grid,
// hundred grid, fortune pig, treasure ranking).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/XmlObj.h"
#include "model/events/ActivityBulletin.h"
#include "model/events/HundredGrid.h"
#include "model/events/PigData.h"
#include "model/events/TreasureGrid.h"
#include "model/events/VolcanoIsland.h"
#include "engine/game/KeptBytes.h"
#include "platform/win32/Types.h"

class CControl;

// Yesterday's treasure-card ranking: the records of the four lists, in the
// order the server sent them (each list in rank order).
struct STreasureRank {
  static constexpr int kSize = 40, kNameSize = 32;
  std::string strName;  // ends within its 32 bytes
  int32_t nCount = 0;   // cards (or bags) opened
  BYTE byLevel = 0;     // 0: offline
  WORD wList = 0;       // 1 legend, 2 magic, 3 art cards, 4 treasure bags
};
class CTreasureBoxRecMgr {
 public:
  // The window shows the lists only while it holds 1 to 50 records; one
  // record past that is kept so that it still reads the lists as too many,
  // and further ones are dropped, so a server repeating its ranking cannot
  // grow them without end.
  static constexpr size_t kKeptRecords = 51;
  // Elements of tag 29 append their 40-byte record; others, shorter records
  // and records past the kept ones are skipped.
  static void ReadData(const BYTE* bytes, int length);
  static void Clear() { Records().clear(); }
  static std::vector<STreasureRank>& Records();
};
