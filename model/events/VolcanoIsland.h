// The volcano island event as the client follows it: the island's state from
// the server's property lists (message 1744), the sixteen explanation texts of
// its windows ("../data/help/volcano"), the team's protection states (message
// 857) and the death countdown's variant (message 841). Each is one global
// object that the event windows, the HUD and the team window read.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/XmlObj.h"
#include "platform/win32/Types.h"

// The frame tick of the current frame (0 before a player exists): the
// island's timers are stamped and counted against it.
DWORD VolcanoFrameTick();
// Whole seconds left of a countdown of `seconds` stamped at `stamp` (0: none)
// at tick `now`. Elapsed time is taken modulo 2^32 and the length in 64 bits,
// so neither a tick wrap nor a huge value ends or overflows the count.
DWORD VolcanoRemainSec(DWORD seconds, DWORD stamp, DWORD now);

struct SVolcanoRewardRow {
  std::string strName;
  DWORD dwExp = 0;
  DWORD dwShown = 0;  // the value the reward window counts up
};

struct SVolcanoRewardSlot {
  WORD wItem = 0;
  WORD wCount = 0;
};

class CVolcanoIslandMgr {
 public:
  static constexpr int kRewardSlots = 3;
  static constexpr int kLooksSize = 13;
  static constexpr int kBags = 10;
  // The reward window lists the first ten rows; one more place keeps the
  // newest row past them, which experience records patch and whose name
  // decides when the window closes. A server that sends more rows within a
  // stage cannot grow the list.
  static constexpr int kShownRows = 10;
  static constexpr int kKeptRows = kShownRows + 1;
  static constexpr WORD kCoinStdMode = 268, kCoinShape = 29;

  // Applies a property list: records {u16 type, u16 length, bytes}.
  void ParseProperty(const BYTE* body, int length);
  // A new reward stage: the reward data emptied and the choose timer started.
  void Reset();
  // Leaving the game: the flags and the event's values zeroed.
  void Clear();
  bool IsProp5On() const { return m_byIsland != 0; }
  bool IsProp6On() const { return m_byAltar != 0; }
  // Either flag: the player is on the island.
  // The opened bags hold each bag number 1..10 at most once.
  void AddOpenedBag(BYTE bag);
  bool OnIsland() const { return IsProp5On() || IsProp6On(); }
  // Timer 0 the altar, 1 the unread timer, 2 the wave; others 0.
  DWORD GetRemainSec(int index) const;
  // The altar is open: it has a total and no seconds left.
  bool IsTimeOut() const { return m_dwAltarTotal != 0 && GetRemainSec(0) == 0; }
  // The revive coins in the bag and on the mouse.
  void RecountPackTotal();
  // The lucky clover's answer: 0 without, 1 with, 2 buy one and use it.
  void StartBagOpen(int option);
  bool IsBagOpened(int bag) const;

  DWORD m_dwGemExp = 0, m_dwGemCap = 0;
  DWORD m_dwBallExp = 0, m_dwBallCap = 0;
  BYTE m_byIsland = 0, m_byAltar = 0;
  DWORD m_dwAltarSec = 0, m_dwAltarTotal = 0;
  DWORD m_dwTimer1Sec = 0, m_dwProp10 = 0;
  BYTE m_byProp11 = 0;
  BYTE m_byWave = 0;
  DWORD m_dwWaveSec = 0;
  BYTE m_byHideMonitor = 0, m_byMonitorMode = 0, m_byWizardMana = 0;
  DWORD m_dwStamps[3] = {};
  DWORD m_dwCoinTotal = 0;

  std::vector<SVolcanoRewardRow> m_Rows;
  SVolcanoRewardSlot m_Slots[kRewardSlots];
  int m_nSlotIndex = 0;
  std::vector<BYTE> m_OpenedBags;
  BYTE m_byChooserLooks[kLooksSize] = {};
  BYTE m_byChooserSex = 0, m_byChooserProfession = 0;
  std::string m_strChooser;
  BYTE m_byChosenBag = 0;
  BYTE m_bNewReward = 0;
  DWORD m_dwChooseStamp = 0;
  BYTE m_bAutoPickSent = 0;
  BYTE m_bChooseTimerOn = 0;
  BYTE m_bOpening = 0;
  DWORD m_dwOpenStamp = 0;
  int m_nCloverOption = 0;
};

extern CVolcanoIslandMgr g_VolcanoIslandMgr;

// One script of the volcano file: its element's text.
class CXmlVolcanoScripts : public CXmlTextRecord {};

// The sixteen scripts by element name (any case), and the custom text that
// only SetCustomText fills.
class CXmlVolcanoMgr : public CXmlObj {
 public:
  static constexpr int kScripts = 16;
  static constexpr int kCustomSlot = 16;
  // Bytes of one centred line of the custom text.
  static constexpr int kLineBytes = 31;

  void Clear() override;
  bool InitChildElement(TiXmlElement* element) override;
  // Slot 0-15 a script, 16 the custom text; null otherwise.
  const char* GetScript(int slot) const;
  const char* GetCustomText() const { return m_strCustom.c_str(); }
  // Pieces between "/" each become a line of 31 bytes, centred; a text
  // without "/" is kept as it is.
  void SetCustomText(const char* text);
  static const char* const kNames[kScripts];

  std::string m_strScripts[kScripts];
  std::string m_strCustom;
};

extern CXmlVolcanoMgr g_XmlVolcanoMgr;

// The protection state of one team member.
struct SVolcanoTeamState {
  int nState = 0;    // 0..3
  int nSeconds = 0;  // the countdown of state 2 when it arrived
  DWORD dwStamp = 0; // frame tick of that arrival; kept across later states
  DWORD GetRemainSec() const;
};

class CVolcanoTeamAdcMgr {
 public:
  // Sub-type 1 state 0, 2 state 1, 3 state 3, 4 state 2 with the seconds;
  // names not in the table and other sub-types change nothing.
  void UpdateTeam(const char* name, int subType, int value);
  const SVolcanoTeamState* GetTeamInfo(const char* name) const;
  void Clear() { m_Teams.clear(); }
  void AddMember(const std::string& name) { m_Teams[name] = SVolcanoTeamState{}; }
  // The table rebuilt from the player's group list, every state 0.
  void SyncGroupMembers();

  std::map<std::string, SVolcanoTeamState> m_Teams;
};

extern CVolcanoTeamAdcMgr g_VolcanoTeamAdcMgr;

// The screen point of a member's row in the team window; false when the
// window is closed or has no row of that name. The team window installs the
// lookup (none until it is open).
using TeamMemberPosFn = bool (*)(const char* name, int& x, int& y);
void SetTeamMemberPosHook(TeamMemberPosFn fn);
bool TeamMemberPos(const char* name, int& x, int& y);

// The death countdown's variant and the experience the death costs.
class CCountDownReliveMgr {
 public:
  // A property list; a type-1 record sets the lost experience.
  void ParseData(const BYTE* list, int length);
  // The revive variant a message-841 sub-type opens; -1 for none.
  static int VariantOf(int subType);

  int m_nVariant = 0;
  DWORD m_dwLostExp = 0;
  // Set by sub-type 9: the end of the revive show reports to the server.
  BYTE m_bReviveEffect = 0;
};

extern CCountDownReliveMgr g_CountDownReliveMgr;

// The team window's button of a member row.
struct SVolcanoTeamButton {
  int nLook = 0;       // 726, 727, 736; 0 none
  bool bShown = false;  // shown and enabled together
  bool bSeconds = false;  // the remaining seconds are drawn right of it
  DWORD dwSeconds = 0;
};
// The button of a member's row: by the member's state, whether the player
// holds revive coins, whether the row is the player's own and the altar stage.
SVolcanoTeamButton VolcanoTeamRowButton(const char* member, bool isSelf);
// A click on a member's button, whose centre is (x, y) on the screen.
void VolcanoTeamRowClick(const char* member, int x, int y);
// Sends a protection operation (1-4) on a member.
void SendVolcanoProtection(int op, const std::string& name);
// The type of the volcano windows' codes that hands a window its target's name.
constexpr intptr_t kVolcanoTargetNameType = 7;
