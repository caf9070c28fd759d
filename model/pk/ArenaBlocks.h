// The arena blocks: element-stream lists of the single, group and match
// arenas, the fight's comment, the melee maps, the PK score and the score
// ranking, each list of typed records. Tags are one numbering: 1-24 the
// arena fields below.
#pragma once

#include <string>
#include <vector>

#include "model/pk/StreamBlock.h"

// The arena tags.
enum EArenaTag : BYTE {
  ARENA_TAG_END = 0,
  ARENA_TAG_LEVEL = 1,
  ARENA_TAG_NAME = 2,
  ARENA_TAG_SUBTITLE = 3,
  ARENA_TAG_LOOK = 4,
  ARENA_TAG_LOOK_KIND = 5,
  ARENA_TAG_LOOK_VARIANT = 6,
  ARENA_TAG_JOB = 7,
  ARENA_TAG_DIFFICULTY = 8,
  ARENA_TAG_TEAM_SIZE = 9,
  ARENA_TAG_AVERAGE_LEVEL = 10,
  ARENA_TAG_MAP_KEY = 11,
  ARENA_TAG_MAP_NAME = 12,
  ARENA_TAG_MAP_COUNT = 13,
  ARENA_TAG_MAP_STATE = 14,
  ARENA_TAG_RESULT = 15,
  ARENA_TAG_SCORE_LEVEL = 16,
  ARENA_TAG_LEVEL_FLOOR = 17,
  ARENA_TAG_LEVEL_SCORE = 18,
  ARENA_TAG_NEXT_LEVEL_SCORE = 19,
  ARENA_TAG_SCORE = 20,
  ARENA_TAG_SCORE_CHANGE = 21,
  ARENA_TAG_DEFEATED = 22,
  ARENA_TAG_FLAGS = 23,
  ARENA_TAG_MONEY = 24,
};

// A player list; the base of every arena block but the melee maps.
class CArenaBlock : public CStreamBlockBase {
 public:
  DECLARE_TAG_CLASS()

  // A player: tags 1-8, 22, 23 and 24.
  class CSingleData : public CStreamBlockBase::CBaseData {
   public:
    bool AssignData(BYTE tag, int length, const BYTE* payload) override;
    int GetByteVal(BYTE tag) const override;  // 1, 7, 8
    virtual void Clear();
    // By difficulty, the evenly matched first: 2, 1, 0, 3, 4, then upward.
    bool operator<(const CSingleData& other) const;
    static int DifficultySortKey(int difficulty) { return difficulty <= 2 ? 2 - difficulty : difficulty; }

    BYTE m_byLevel = 0;
    char m_szName[17] = {};
    char m_szSubTitle[15] = {};
    WORD m_wLook = 0;
    WORD m_wLookKind = 0;
    BYTE m_byLookVariant = 0;
    BYTE m_byJob = 0;
    BYTE m_byDifficulty = 0;
    int m_nDefeated = 0;
    int m_nFlags = 0;
    DWORD m_dwMoney = 0;
  };

  // Every selector: the single records, a lenient list started by tag 2.
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) override;
  // Tags 1, 7, 8 and 24 over the single records.
  void SortByElem(BYTE tag) override;
  void Clear() override;
  // The single records by difficulty (unstable).
  virtual void SortData();

  unsigned GetCount() const { return static_cast<unsigned>(m_SingleList.size()); }
  const CSingleData* GetData(unsigned index) const;
  // The levels summed in 16 bits, divided by the count; 0 for none.
  int GetAverageLevel() const;

  std::vector<CSingleData> m_SingleList;
  int m_nSelector = 0;  // the list the next read fills: 0 groups, 1 singles, 2 matches
};

// Teams one may challenge (group records) and the own team's members
// (single records).
class CGroupArena : public CArenaBlock {
 public:
  DECLARE_TAG_CLASS()

  // A team: the player's fields, then 9, 10 and 15.
  class CGroupData : public CArenaBlock::CSingleData {
   public:
    bool AssignData(BYTE tag, int length, const BYTE* payload) override;
    int GetByteVal(BYTE tag) const override;  // 9, 10, else the player's
    void Clear() override;

    BYTE m_byTeamSize = 0;
    BYTE m_byAverageLevel = 0;
    BYTE m_byResult = 0;
  };

  // Selector 0 the group records (strict), 1 the single records, others
  // nothing.
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) override;
  // Tags 1, 7 and 8 over the group records.
  void SortByElem(BYTE tag) override;
  void Clear() override;
  void SortData() override;
  // 0 empties the group records, 1 the single records.
  virtual void ClearSpecData(int selector);

  unsigned GetGroupCount() const { return static_cast<unsigned>(m_GroupList.size()); }
  const CGroupData* GetGroupData(unsigned index) const;

  std::vector<CGroupData> m_GroupList;
};

class CMatchArena : public CGroupArena {
 public:
  DECLARE_TAG_CLASS()

  class CMatchData : public CGroupArena::CGroupData {};

  // Selector 2 the match records (strict); others as the group arena.
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) override;
  void SortByElem(BYTE) override {}
  void Clear() override;
  void SortData() override {}
  void ClearSpecData(int selector) override;
  // The match records by tags 1, 7 and 8, as the teams are sorted (the list
  // of matches a window shows sorts its own records).
  void SortMatchByElem(BYTE tag);

  unsigned GetMatchCount() const { return static_cast<unsigned>(m_MatchList.size()); }
  const CMatchData* GetMatchData(unsigned index) const;

  std::vector<CMatchData> m_MatchList;
  DWORD m_dwTick = 0;  // the tick count when the list arrived
};

// The server's comment on a fight; the status byte is the fight's result.
class CPromptMsg : public CArenaBlock {
 public:
  DECLARE_TAG_CLASS()

  // Empties the comment and sets the status to 7; the other header fields
  // and the single records stay.
  void Clear() override;
  // Empties the comment, then stores the first n bytes of text, or the text
  // up to its terminator when n is 0.
  void SetCommString(const char* text, int n);

  std::string m_strComment;
};

// The melee (colour-ball contest) maps.
class CMapBlock : public CStreamBlockBase {
 public:
  DECLARE_TAG_CLASS()

  // A map: tags 11-14.
  class CMapData : public CStreamBlockBase::CBaseData {
   public:
    bool AssignData(BYTE tag, int length, const BYTE* payload) override;
    int GetByteVal(BYTE tag) const override;  // 13, 14

    char m_szKey[17] = {};
    char m_szName[17] = {};
    WORD m_wCount = 0;
    BYTE m_byState = 0;
  };

  // A lenient list started by tag 12.
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) override;
  // Tags 13 and 14.
  void SortByElem(BYTE tag) override;
  void Clear() override;

  unsigned GetCount() const { return static_cast<unsigned>(m_MapList.size()); }
  const CMapData* GetData(unsigned index) const;

  std::vector<CMapData> m_MapList;
};

// The PK score of the last fight: two teams and their members.
class CPkScore : public CArenaBlock {
 public:
  DECLARE_TAG_CLASS()

  // A member's score: the player's fields, then 16-21.
  class CMemberScore : public CArenaBlock::CSingleData {
   public:
    bool AssignData(BYTE tag, int length, const BYTE* payload) override;
    void Clear() override;

    BYTE m_byScoreLevel = 0;
    int m_nLevelFloor = 0;
    int m_nLevelScore = 0;
    int m_nNextLevelScore = 0;
    int m_nScore = 0;
    int m_nScoreChange = 0;
  };

  // Every element sets the has-data flag. Selector 0 fills the record of
  // team m_nTeam (strict, no append), 1 appends to its members (strict),
  // others the single records.
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) override;
  void Clear() override;

  const CGroupArena::CGroupData& GetTeam(int team) const { return m_Teams[team & 1]; }
  unsigned GetMemberCount(unsigned team) const;
  const CMemberScore* GetMember(unsigned team, unsigned index) const;

  CGroupArena::CGroupData m_Teams[2];
  std::vector<CMemberScore> m_Members[2];
  int m_nTeam = 0;
  BYTE m_bHasData = 0;
  BYTE m_bNoticeShown = 0;  // the "no score" alert was shown
};

// The score ranking.
class CScoreRank : public CArenaBlock {
 public:
  DECLARE_TAG_CLASS()

  // Selector 1 the ranking (strict), others the single records.
  bool ParseData(BYTE tag, int length, const BYTE* payload, BYTE extra) override;
  void Clear() override;

  unsigned GetCount() const { return static_cast<unsigned>(m_RankList.size()); }
  const CPkScore::CMemberScore* GetRecord(unsigned index) const;

  std::vector<CPkScore::CMemberScore> m_RankList;
};

// Two values; registered so that it can be created by name.
class CPKQuickWords : public CStreamBlockBase {
 public:
  DECLARE_TAG_CLASS()

  void Clear() override { m_nValues[0] = m_nValues[1] = 0; }

  int m_nValues[2] = {};
};
