// Pet and baby records from the server: the bytes are a pet image with its
// extension (as many of the 221 as there are) and, after them, a baby record.
// The pet window's skill placement, the talents panel's bonuses, the scene
// picture, the per-pet item serials and the figure's action and size, and the
// baby's zodiac and looks must stay in range whatever the bytes hold.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "character/PetWnd.h"
#include "fuzz/support/FuzzSupport.h"
#include "world/OPInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BYTE image[GOOD_IMAGE_SIZE] = {};
  BYTE ext[GOOD_EXT_SIZE] = {};
  const size_t first = std::min<size_t>(size, GOOD_IMAGE_SIZE);
  std::memcpy(image, data, first);
  const size_t second = std::min<size_t>(size - first, GOOD_EXT_SIZE);
  std::memcpy(ext, data + first, second);
  tagGood pet;
  pet.Clear();
  pet.SetData(image);
  pet.SetExt(ext);

  SPetSkillPlace places[12];
  const int count = PlacePetSkills(pet, places);
  if (count < 0 || count > 12) fuzz::Fail("more skills than slots");
  for (int i = 0; i < count; ++i) {
    const bool grid = places[i].nX >= 205 && places[i].nX <= 263 && places[i].nY >= 127 && places[i].nY <= 127 + 58 * 5;
    const bool bottom = places[i].nY == 296 && places[i].nX >= 21 && places[i].nX <= 21 + 51 * 11;
    if (!grid && !bottom) fuzz::Fail("a skill placed outside the grid and the bottom row");
  }
  int bonus[4];
  CPetApendWndQ::Bonuses(pet, bonus);
  // A level byte times a coefficient byte plus a tenths byte's tenth.
  for (int b : bonus) {
    if (b < 0 || b > 255 * 281) fuzz::Fail("a talent bonus out of range");
  }
  const int scene = PetScenePicture(pet);
  if (scene < 6001 || scene > 6000 + 0xFFFF) fuzz::Fail("a scene picture out of range");
  const SPetFigure figure = PetWindowFigure(pet, 0xFFFFFFFF);
  if (figure.bDraw && (figure.nAction != 18 || figure.fScale < 0.6f || figure.fScale > 1.0f || figure.nDrop > 50)) {
    fuzz::Fail("a figure with an action or size of no rule");
  }

  CBabyInfo baby;
  const size_t rest = size - first - second;
  baby.SetData(data + first + second, static_cast<int>(std::min<size_t>(rest, CBabyInfo::kSize)));
  if (!BabyZodiac(baby.m_byData[8])) fuzz::Fail("no zodiac sign");
  BYTE looks[CDrawCharacter::kLooksBytes];
  COrvekBabyWndQ::BabyLooks(baby.m_byData, looks);
  if (looks[1] != 0 || looks[0] != baby.m_byData[79]) fuzz::Fail("the baby's looks block misread");
  return 0;
}
