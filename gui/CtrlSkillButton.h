// The skill icon buttons: CCtrlSkillButton shows a skill of the local player,
// CCtrlPetSkillBt a pet skill. Their picture numbers, which the main window
// also uses for the icon that follows the pointer while a skill is cast.
#pragma once

#include "gui/Control.h"

class CCtrlSkillButton : public CControl {
 public:
  // The skill's third icon picture (interface pack), or 0 when the skill has
  // no record.
  static int GetMagicTexIndex(int skill);
};

class CCtrlPetSkillBt : public CControl {
 public:
  // The first picture of a pet skill type's icon set (interface pack).
  static int GetTexIndexStart(int type);
};
