// CMagicDataMgr: the local player's skill data: the skill table the server
// sent, the known-skill entries, the skill armed for a targeted cast and the
// one program-wide cursor-cast selection (the skill icon that follows the
// pointer from the shortcut bar, the skill window or the pet window until it
// is dropped somewhere).
#pragma once

#include <map>
#include <vector>

#include "platform/win32/Types.h"

// One known skill of an owner kind: the 40-byte entry of the server's skill
// list as it came, and the cool-down window of the skill (tick counts in ms).
struct tagKnownSkill {
  static constexpr int kBodySize = 40;

  // An empty body; the cool-down window is the skill data's shared one as it
  // stands.
  tagKnownSkill();
  // Copies exactly the 40 body bytes; the cool-down window stays.
  void CopyBody(const BYTE (&body)[kBodySize]);
  // Writes the skill key byte only: 0 none, 1-7 the first key page, 8-14 the second.
  void SetKey(BYTE key) { m_byBody[3] = key; }

  WORD GetSkillId() const;
  BYTE GetLevel() const { return m_byBody[2]; }
  BYTE GetKey() const { return m_byBody[3]; }
  // The name field (16 bytes of GBK), cut at its first NUL or its end.
  void GetName(char* out, int outSize) const;
  BYTE GetNeedLevel() const { return m_byBody[29]; }
  BYTE GetState() const { return m_byBody[30]; }

  BYTE m_byBody[kBodySize];
  DWORD m_dwCoolStart;
  DWORD m_dwCoolEnd;
};

// A skill of the player: its flags (bit 0: a PK skill) and the first of its
// three icon pictures in the interface pack.
struct SMagicRecord {
  DWORD dwFlags = 0;
  int nIconBase = 0;
};
// A skill the player knows, with the start and end of its cool-down (in the
// player's time values).
struct SKnownMagic {
  DWORD dwCoolStart = 0;
  DWORD dwCoolEnd = 0;
};

// The cursor-cast selection.
enum : int { CAST_NONE = 0, CAST_OWN_SKILL = 1, CAST_PET_SKILL = 2 };

struct SCastInfo {
  int nKind = CAST_NONE;
  int nSkill = 0;
  int nFrom = 0;    // 1 the shortcut bar, 2 the skill window, 4 the pet window
  int nFlag = 0;
  int nX = 0, nY = 0;
};

class CMagicDataMgr {
 public:
  // The records of the skills (ids 0-127) and of the skills the player knows
  // (owner kind 1); until the skill table is read they are filled by hand.
  const SMagicRecord* GetMagic(int id) const {
    const auto found = m_Records.find(id);
    return found == m_Records.end() ? nullptr : &found->second;
  }
  const SKnownMagic* FindMagic(int id, int ownerKind) const {
    const auto found = m_Known.find(id);
    return ownerKind != 1 || found == m_Known.end() ? nullptr : &found->second;
  }
  std::map<int, SMagicRecord> m_Records;
  std::map<int, SKnownMagic> m_Known;

  void SetMagicAbility(const BYTE* table, int length);
  // Recomputes the skills that depend on the skill keys.
  void UpdateRelatives() { m_nRelativeUpdates++; }
  // Releases the skill data and the cast selection.
  void ShutDown();

  // Starts the selection at the pointer position (x, y); the skill of the
  // current selection again, or skill 0, clears it. Returns the skill that
  // was selected before.
  static int SelectCastSkill(int kind, int skill, int from, int flag, int x, int y);
  static void ClearCastSkill();
  // The selected skill while a selection of kind 1 or 2 stands, else 0.
  static int GetCastSkill();
  // All fields of the selection; true while its kind is 1 or 2.
  static bool GetCastInfo(SCastInfo& out);
  // Whether the pointer has left the point where the selection was made:
  // once it has been more than 2 pixels away on either axis the answer stays
  // true until the selection is cleared.
  static bool CanCastAt(int x, int y);

  // The shared cool-down window new known-skill entries start from.
  static void SetSharedCoolDown(DWORD start, DWORD end);
  static DWORD SharedCoolStart();
  static DWORD SharedCoolEnd();

  // The magic selection's hooks into the cool-downs: a cast, a refused cast
  // given back (its id, its time and whether it ran) and the end of every
  // cool-down. They keep what they were told until the cool-downs are computed.
  void UpdateOnMagicCast(DWORD id) { m_dwLastCast = id; }
  void UpdateCoolDowns(DWORD id, DWORD time, bool ran) {
    m_dwLastRestored = id;
    m_dwRestoredTime = time;
    m_bRestoredRan = ran;
  }
  void ClearCoolDowns() { m_nCoolDownClears++; }
  DWORD m_dwLastCast = 0;
  DWORD m_dwLastRestored = 0;
  DWORD m_dwRestoredTime = 0;
  bool m_bRestoredRan = false;
  int m_nCoolDownClears = 0;

  DWORD m_dwArmedSkill = 0;  // held for a targeted cast while the pointer carries its icon; 0 none
  std::vector<BYTE> m_Ability;
  std::vector<tagKnownSkill> m_KnownSkills;
  int m_nRelativeUpdates = 0;
};
