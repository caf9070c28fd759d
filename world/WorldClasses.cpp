// Registrations of the world model's windows.
#include "world/AutoFightWnds.h"
#include "world/Character.h"

REGISTER_TAG_CLASS(CDarkContractWnd, CCtrlWindowS, "CDarkContractWnd", 1);
REGISTER_TAG_CLASS(CHandsFreeWndS, CCtrlWindowS, "CHandsFreeWndS", 1);
REGISTER_TAG_CLASS(CTargetMgr, CCtrlBaseTag, "CTargetMgr", 1);
