// Registrations of the world model's tag classes.
#include "world/Character.h"

REGISTER_TAG_CLASS(CTargetMgr, CCtrlBaseTag, "CTargetMgr", 1);
