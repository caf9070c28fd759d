/*
 * Computes a portrait number from the low 16 bits of a pet's looks, and reads the current pet's
 * skill words for the casting flag.
 */
#include "model/character/PetPortraits.h"

#include "data/Good.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kPetLooksFolded = 6001, kPetLooksFold = 5900;

// Appearance numbers from..to and their first picture: step × d + base.
struct SPetIconRange {
  int nFrom, nTo;
  int nStep, nBase;
};
const SPetIconRange kPetIconRanges[] = {
    {0, 9, 3, 1355},     {10, 26, 6, 3534},   {27, 41, 6, 6738},   {42, 43, 0, 6984}, {44, 59, 6, 6738},
    {60, 89, 6, 7840},   {90, 92, 6, 6738},   {93, 107, 6, 7042},  {108, 0xFFFF, 6, 10452},
};

}  // namespace

int PetAppearance(int looks) {
  const int d = looks & 0xFFFF;
  // 6001 becomes 101, while 6000 stays as it is.
  return d >= kPetLooksFolded ? d - kPetLooksFold : d;
}

int PetIconBase(int looks) {
  const int d = PetAppearance(looks);
  for (const SPetIconRange& r : kPetIconRanges) {
    // Appearance 10 gives 6 × 10 + 3534 = 3594. A step of 0 makes 42 and 43 share picture 6984.
    if (d >= r.nFrom && d <= r.nTo) return r.nStep * d + r.nBase;
  }
  return 0;
}

bool PetIsCastingSkill(int skill) {
  const tagGood* pet = g_pCharacter ? g_pCharacter->m_SelfHelper.FindCurPet() : nullptr;
  for (int i = 0; pet && i < GOOD_PET_SKILLS; i++) {
    const WORD word = pet->GetPetSkill(i);
    // The word 0x45 is skill 5 with the casting bit set.
    if ((word & 0x1F) == skill) return (word & 0x40) != 0;
  }
  return false;
}
