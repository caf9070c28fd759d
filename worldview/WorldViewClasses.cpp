// Registrations of the world view's classes.
#include "worldview/GameWnd.h"

REGISTER_TAG_CLASS(CGameWnd, CCtrlWindow, "CGameWnd", 1);
