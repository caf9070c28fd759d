// CPkBoardMgr: the arena betting board as the server tells it (1122): the
// contest levels, the contestant groups with their members, the pair the
// player watches with its countdown, and the live commentary. One instance
// for the whole run; the board windows read it while they draw.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gui/TagClass.h"
#include "gui/TextContext.h"
#include "platform/win32/Types.h"

class CPkBoardMgr : public CCtrlBaseTag {
 public:

  // Sub-operations of the board message.
  enum { OP_GROUPS = 128, OP_GROUP_UPDATES = 129, OP_BOARD = 130, OP_LIVE = 131, OP_WATCH = 132, OP_RESET = 133 };
  static constexpr int kAllLevels = 128;
  static constexpr int kLiveLines = 200;  // commentary lines kept
  static constexpr int kPlayerBytes = 9;

  // A member: flags (bit 0 the leader, bit 1 the portrait variant), health in
  // percent (0: out), profession, a byte not shown, rank, looks, wins, losses.
  struct CPkPlayer {
    BYTE byFlags = 0;
    BYTE byHealth = 0;
    BYTE byJob = 0;
    BYTE byUnused = 0;
    BYTE byRank = 0;
    int16_t nLooks = 0;
    BYTE byWins = 0;
    BYTE byLosses = 0;
    // Copies up to nine bytes in field order; the rest keep their values.
    void Assign(const BYTE* data, int length);
  };

  class CPkPlayerGroup {
   public:
    enum { FLAG_TEAM = 2 };
    int GetPlayerCount() const { return static_cast<int>(m_MemberNames.size()); }
    const char* GetPlayerName(int index) const;
    const CPkPlayer* FindPlayer(const std::string& name) const;
    // Seconds left of the countdown at the clock `now`.
    int16_t GetLeftSeconds(DWORD now) const;

    int32_t m_nLevelId = 0;
    int32_t m_nId = 0;
    std::string m_strName;
    int32_t m_nOutCount = 0;
    std::vector<std::string> m_MemberNames;
    std::map<std::string, CPkPlayer> m_Players;
    DWORD m_dwFlags = 0;
    std::string m_strOpponent;
    int16_t m_nCountdown = 0;
    DWORD m_dwCountdownStamp = 0;
  };

  struct CMatchLevel {
    int32_t GetMatch(int index) const {
      return index >= 0 && index < static_cast<int>(vecGroupIds.size()) ? vecGroupIds[static_cast<size_t>(index)] : 0;
    }
    int32_t nId = 0;
    std::string strDesc;
    std::vector<int32_t> vecGroupIds;
  };

  struct CPkMatch {
    void Clear() { *this = CPkMatch(); }
    int32_t nIds[2] = {};
    std::string strNames[2];
    int32_t nFlags = 0;  // bit 0: both sides found, the countdown shows
  };

  CPkBoardMgr();
  static CPkBoardMgr& Get();

  void Clear();
  void ParseData(int operation, const BYTE* body, int length);
  void PushLivingMsg(const char* text);
  void SetSubTitle(const char* text, int length = -1);
  void SetBoardTitle(const char* text, int length = -1);

  const CMatchLevel* GetMatchLevel(int index) const;
  const CMatchLevel* FindLevel(int32_t id) const;
  CPkPlayerGroup* FindGroup(int32_t id);
  CPkPlayerGroup* FindGroupByName(const std::string& name);
  CPkPlayerGroup* FindCurWatchingGroup(int side) { return FindGroup(m_Watching.nIds[side & 1]); }
  int32_t GetCurWatchingId() const { return m_Watching.nIds[0]; }
  void UpdateCurWatching(const std::string& name);

  std::string m_strTitle;
  std::string m_strSubTitle;
  std::string m_strBoardTitle;
  std::vector<CPkPlayerGroup> m_Groups;
  std::vector<CMatchLevel> m_Levels;
  CTextContext m_LiveMsgs;
  BYTE m_byBoardFlag = 0;
  CPkMatch m_Watching;

 private:
  void ParseGroups(const BYTE* body, int length, bool filing);
  void ParseBoard(const BYTE* body, int length);
  void ReadLevels(const BYTE* data, int length);
  void AddMember(CPkPlayerGroup& group, const BYTE* data, int length);
};
