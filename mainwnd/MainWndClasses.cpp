// Registrations of the main window's classes.
#include "mainwnd/MainWnd.h"

REGISTER_TAG_CLASS(CMainWnd, CCtrlMainWin, "CMainWnd", 1);
REGISTER_TAG_CLASS(CChatMainWnd, CCtrlMainWin, "CChatMainWnd", 1);
