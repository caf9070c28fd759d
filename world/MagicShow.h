// CMagicShowControl: the running magic shows (effects) of the player; and
// CMagicDataMgr: the player's skill table.
#pragma once

#include <list>
#include <map>
#include <vector>

#include "platform/win32/Types.h"

// One running show and the fields its creator sets.
struct SMagicShow {
  int nNumber = 0;
  int nFlags = 0;
  int nOwner = 0;
  int nTarget = 0;
  DWORD dwValue[3] = {};   // the three values a level-up burst carries
  int nTiming[5] = {};
  int nVariant = 0;
  float fSize[2] = {};
  float fSpeed[2] = {};
  int nAttr[2] = {};
};

// What the effect table says of one effect.
struct SEffectDes {
  int nSkillId = 0;
  float fFrameRate = 0;
};

class CMagicShowControl {
 public:
  SMagicShow* CreateMagic(int number, int flags, int owner, int target);
  void FreeAllShows() { m_Shows.clear(); }
  // The effect's description, or none.
  const SEffectDes* GetEffectDes(int effectId) const;
  // The skill id of the effect's description; 0 when there is none.
  int GetDesSkillId(int effectId) const;
  void SetEffectDes(int effectId, const SEffectDes& des) { m_EffectDes[effectId] = des; }

  const std::list<SMagicShow>& Shows() const { return m_Shows; }

 private:
  std::list<SMagicShow> m_Shows;
  std::map<int, SEffectDes> m_EffectDes;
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

  std::vector<BYTE> m_Ability;
  int m_nRelativeUpdates = 0;
};
