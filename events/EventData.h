// Event data the engine loads and resets: the activity bulletins of the
// game-wide object and the volcano data.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/XmlObj.h"
#include "platform/win32/Types.h"

// One activity bulletin: its words come first.
class CActivityBulletin {
 public:
  void SetWords(const char* words) { m_strWords = words ? words : ""; }
  // The words as a NUL-terminated text; empty words give an empty text.
  const char* GetWords() const { return m_strWords.c_str(); }

  std::string m_strWords;
};

class CActivityBulletinMgr {
 public:
  // Removes every bulletin (and its pop-up window).
  void Clear() { m_Bulletins.clear(); }
  std::vector<std::string> m_Bulletins;
};

// The volcano data from "../data/help/volcano"; its per-login part is reset.
// Properties 5 and 6 are on while the player is on the island, in one of its
// two modes; the main window reads the two bytes every frame.
class CVolcanoIslandMgr : public CXmlFileStandIn {
 public:
  void Reset() {
    m_nProgress = 0;
    m_dwProps = 0;
    m_bMonitorClosed = m_bWizardShown = 0;
  }
  bool IsProp5On() const { return (m_dwProps >> 5) & 1; }
  bool IsProp6On() const { return (m_dwProps >> 6) & 1; }
  void SetProp(int prop, bool on) {
    if (prop < 0 || prop > 31) return;
    if (on) m_dwProps |= 1u << prop;
    else m_dwProps &= ~(1u << prop);
  }
  // Recounts the volcano items of the packs; until they are kept it only
  // counts the recounts asked for.
  void RecountPackTotal() { m_nPackRecounts++; }
  // The screen point of a player in the island's group table; false when the
  // table has none for the name.
  bool GetGroupPoint(const std::string& name, int& x, int& y) const {
    auto it = m_GroupPoints.find(name);
    if (it == m_GroupPoints.end()) return false;
    x = it->second.first;
    y = it->second.second;
    return true;
  }
  std::map<std::string, std::pair<int, int>> m_GroupPoints;

  int m_nProgress = 0;
  int m_nPackRecounts = 0;
  DWORD m_dwProps = 0;        // island properties, one bit each
  BYTE m_bMonitorClosed = 0;  // the player closed the island monitor
  BYTE m_bWizardShown = 0;    // the island wizard is shown
};

extern CVolcanoIslandMgr g_VolcanoIslandMgr;
// Set by the rebirth service's sub-operation 9.
extern BYTE g_bRebirthServiceFlag;

// The fortune pig's item: its window closes when the item's slot is empty.
// Until the pig window is built the checks are only counted.
class PigData {
 public:
  static void CheckPigItem();
  static int Checks();
};

// The countdown of the volcano rebirth: a property list from the server, kept
// as it came until the countdown window reads it.
class CCountDownReliveMgr {
 public:
  static void ParseData(const BYTE* list, int length);
  static std::string& Data();
};

// The treasure grid's prize item records of the local player; the treasure
// grid fills them, leaving the game clears them.
class CTreasureGridMgr {
 public:
  static void ClearPrizeItems() {}
};
