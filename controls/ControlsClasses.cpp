// Registrations of the shared game controls.
#include "controls/ComposeFrame.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlMsgBoxQ.h"
#include "controls/CtrlTemplateIcon.h"
#include "controls/GuildSkillButton.h"
#include "controls/LockButton.h"
#include "controls/SkillButton.h"

// Each line enters a class with its direct control base and its own name as text.
// CCtrlTemplateIcon therefore stands under CCtrlGoodIcon, not CControl, and CCtrlGoodIcon names
// only CControl although it also derives from CGoodPacks. A changed base class must be changed
// here too.
REGISTER_TAG_CLASS(CCtrlSkillButton, CControl, "CCtrlSkillButton", 1);
REGISTER_TAG_CLASS(CCtrlPetSkillBt, CControl, "CCtrlPetSkillBt", 1);
REGISTER_TAG_CLASS(CCtrlPsvPetSkillBt, CControl, "CCtrlPsvPetSkillBt", 1);
REGISTER_TAG_CLASS(CCtrlGoodIcon, CControl, "CCtrlGoodIcon", 1);
REGISTER_TAG_CLASS(CCtrlTemplateIcon, CCtrlGoodIcon, "CCtrlTemplateIcon", 1);
REGISTER_TAG_CLASS(CComposeFrame, CControlContainer, "CComposeFrame", 1);
REGISTER_TAG_CLASS(CCtrlGuildSkillButton, CControl, "CCtrlGuildSkillButton", 1);
REGISTER_TAG_CLASS(CCtrlLockButtonS, CCtrlButtonS, "CCtrlLockButtonS", 1);
REGISTER_TAG_CLASS(CCtrlMsgBoxQ, CCtrlWindowS, "CCtrlMsgBoxQ", 1);
