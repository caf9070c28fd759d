// Registrations of the shared game controls.
#include "controls/SkillButton.h"

REGISTER_TAG_CLASS(CCtrlSkillButton, CControl, "CCtrlSkillButton", 1);
REGISTER_TAG_CLASS(CCtrlPetSkillBt, CControl, "CCtrlPetSkillBt", 1);
REGISTER_TAG_CLASS(CCtrlPsvPetSkillBt, CControl, "CCtrlPsvPetSkillBt", 1);
