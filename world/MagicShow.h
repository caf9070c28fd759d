// CMagicShowControl: the running magic shows (effects) of the player.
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
