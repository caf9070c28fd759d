// Registrations of the HUD's windows.
#include "mainwnd/GamePanelWnd.h"

REGISTER_TAG_CLASS(CGamePanelWndQ, CCtrlWindowS, "CGamePanelWndQ", 1);
