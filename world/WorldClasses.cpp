// Registrations of the world model's windows.
#include "world/AutoFightWnds.h"

REGISTER_TAG_CLASS(CDarkContractWnd, CCtrlWindowS, "CDarkContractWnd", 1);
REGISTER_TAG_CLASS(CHandsFreeWndS, CCtrlWindowS, "CHandsFreeWndS", 1);
