// Registrations of the HUD's windows.
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MonitorWnd.h"

REGISTER_TAG_CLASS(CGamePanelWndQ, CCtrlWindowS, "CGamePanelWndQ", 1);
REGISTER_TAG_CLASS(CMonitorWndQ, CCtrlWindowS, "CMonitorWndQ", 1);
