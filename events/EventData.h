// Event data: the activity bulletins of the game-wide object, the volcano
// island and its teams, and the mini-games the server drives (treasure grid,
// hundred grid, fortune pig, treasure ranking).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/XmlObj.h"
#include "events/ActivityBulletin.h"
#include "engine/game/KeptBytes.h"
#include "platform/win32/Types.h"

class CControl;

// The volcano data from "../data/help/volcano"; its per-login part is reset.
// Properties 5 and 6 are on while the player is on the island, in one of its
// two modes; the main window reads the two bytes every frame.
class CVolcanoIslandMgr : public CXmlFileStandIn {
 public:
  void Reset() {
    m_nProgress = 0;
    m_dwProps = 0;
    m_Properties.clear();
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
  // The island's property records (a property list): each record's bytes
  // stored under its type, a later record of a type replacing the earlier.
  void ParseProperty(const BYTE* body, int length);
  std::map<int, std::string> m_Properties;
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

// The fortune pig: its record (at most 75 bytes) and its item, whose window
// closes when the item's slot is empty. Until the pig window is built the
// item checks are only counted.
class PigData {
 public:
  static constexpr int kSize = 75;
  static void Update(const BYTE* bytes, int length);
  static BYTE s_Data[kSize];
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

// The team list of the volcano island's protection (the text of message 857
// with its byte and value).
class CVolcanoTeamAdcMgr {
 public:
  static void UpdateTeam(const char* text, BYTE kind, WORD value);
  static std::string& LastTeam();
  // Forgets the team and the party members (the party was dissolved).
  static void Clear();
  // Follows the party: the members' names, leader first, as the party list holds them.
  static void SyncGroupMembers();
  static std::vector<std::string>& Members();
};

// The treasure grid's prize item records of the local player; the treasure
// grid fills them, leaving the game clears them. Its messages are kept until
// the grid's records are read.
class CTreasureGridMgr {
 public:
  static void ClearPrizeItems() {}
  static void ParseData(const BYTE* payload, int length) { s_Kept.Keep(payload, length); }
  static inline SKeptBytes s_Kept;
};

// The hundred-grid digging game: its messages whole.
class CHundredGridMgr {
 public:
  static void ParseMsg(const BYTE* payload, int length) { s_Kept.Keep(payload, length); }
  static inline SKeptBytes s_Kept;
};
// Set when the HUD asked the server for the hundred-grid game; the
// hundred-grid windows read it.
extern BYTE g_bHundredGridRequested;

// The treasure ranking's records.
class CTreasureBoxRecMgr {
 public:
  static void ReadData(const BYTE* bytes, int length) { s_Kept.Keep(bytes, length); }
  static inline SKeptBytes s_Kept;
};
