/*
 * Works out the interface picture numbers of skill icons, from a hook for the player's skills and
 * from a skin table for pet skills.
 */
#include "gui/CtrlSkillButton.h"

#include "gui/CtrlButton.h"
#include "gui/GuiHooks.h"

namespace {

// The skin of each pet skill type's icon set; any other type has skin 357.
struct SPetSkillSkin {
  int nType;
  int nSkin;
};
const SPetSkillSkin kPetSkillSkins[] = {
    {1, 119},  {2, 119},  {3, 119},  {4, 345},  {6, 192},  {7, 116},  {8, 354},  {9, 354},
    {16, 354}, {10, 351}, {11, 186}, {12, 348}, {13, 189}, {19, 641}, {20, 750}, {21, 753},
    {22, 756}, {23, 759},
};
constexpr int kOtherPetSkillSkin = 357;
constexpr int kThirdIcon = 2;

}  // namespace

int CCtrlSkillButton::GetMagicTexIndex(int skill) {
  const int base = g_GuiHooks.pfnMagicIconBase(skill);
  // A negative base means no record; a base of 100 gives 102.
  return base < 0 ? 0 : base + kThirdIcon;
}

int CCtrlPetSkillBt::GetTexIndexStart(int type) {
  int skin = kOtherPetSkillSkin;
  for (const SPetSkillSkin& s : kPetSkillSkins) {
    // No type is listed twice, so the order is free; type 5 is not listed and keeps skin 357.
    if (s.nType == type) skin = s.nSkin;
  }
  return GetSkinTexId(skin, 0);
}
