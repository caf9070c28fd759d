// The guild skill button as the tooltip reads it: the skill's id and the
// guild's level of it. The button's drawing and input come with the guild
// skill window.
#pragma once

#include "gui/Control.h"

class CCtrlGuildSkillButton : public CControl {
 public:
  BYTE m_byId = 0;
  BYTE m_byLevel = 0;
};
