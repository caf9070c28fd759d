#include "world/MagicShow.h"

SMagicShow* CMagicShowControl::CreateMagic(int number, int flags, int owner, int target) {
  SMagicShow show;
  show.nNumber = number;
  show.nFlags = flags;
  show.nOwner = owner;
  show.nTarget = target;
  m_Shows.push_back(show);
  return &m_Shows.back();
}

const SEffectDes* CMagicShowControl::GetEffectDes(int effectId) const {
  auto it = m_EffectDes.find(effectId);
  return it == m_EffectDes.end() ? nullptr : &it->second;
}

int CMagicShowControl::GetDesSkillId(int effectId) const {
  const SEffectDes* des = GetEffectDes(effectId);
  return des ? des->nSkillId : 0;
}
