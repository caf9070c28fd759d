// The server's skill list: 40-byte entries of the known skills (the house
// skill is added after them), then the key bindings and the cast checks of
// each skill the list names.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "world/Character.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  g_pCharacter = new CCharacter;  // the player of every run, kept to the end
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMagicDataMgr& skills = g_pCharacter->m_MagicData;
  const int count = skills.SetMagicAbility(data, static_cast<int>(size));
  if (count != static_cast<int>(size / tagKnownSkill::kBodySize)) fuzz::Fail("the entries were not counted whole");
  if (skills.GetKnownSkills().size() > static_cast<size_t>(count) + 1) fuzz::Fail("more skills than entries");
  if (!skills.FindMagic(102, OWNER_PLAYER) && !skills.FindMagic(102, OWNER_PET)) fuzz::Fail("no house skill");
  const std::vector<tagKnownSkill> known = skills.GetKnownSkills();
  for (const tagKnownSkill& entry : known) {
    const int id = entry.GetSkillId();
    skills.CanCast(&entry, (id & 1) != 0);
    skills.CheckRange(id, skills.GetMagic(id), 0, 0, 0, id % 30, id % 7);
    skills.BindSkillKey(entry.GetOwnerKind(), id & 0x7F, entry.GetKey(), 1, 1);
  }
  for (int key = 0; key <= 15; ++key) {
    int owner = 0, id = 0;
    if (skills.GetKeyMagic(key, owner, id) && (key < 1 || key > CMagicDataMgr::KEYS)) fuzz::Fail("a key out of range");
  }
  skills.UpdateCoolDowns(known.empty() ? 0 : known[0].GetSkillId(), 5000, true);
  return 0;
}
