// Registrations of the main window's classes.
#include "mainwnd/AccelWnd.h"
#include "mainwnd/CommonDlgWnd.h"
#include "mainwnd/CountDownWnd.h"
#include "mainwnd/ArrangePlayerWnd.h"
#include "mainwnd/BlessBulletinWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/LoudSpeakerWnd.h"
#include "mainwnd/LowerRightWnd.h"
#include "mainwnd/EventsBoardWnd.h"
#include "mainwnd/ExtraMsgWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MiniMapWnd.h"
#include "mainwnd/MiniZoomMap.h"
#include "mainwnd/ServiceWnd.h"
#include "mainwnd/SkillWnd.h"
#include "mainwnd/StatusMonitors.h"
#include "mainwnd/SystemWnd.h"
#include "mainwnd/NewbiePrompt.h"
#include "mainwnd/WeatherButton.h"
#include "mainwnd/WndHelpWnd.h"

// Ties the main window's classes into the tag-class system, one entry per class, at file scope and
// so outside any function. An entry gives the class, the class it derives from, its name as text
// and a final 1. The parent matters to code that holds a window by a base pointer and asks
// IsKindOf before casting down, so it has to agree with the class's real base.
REGISTER_TAG_CLASS(CMainWnd, CCtrlMainWin, "CMainWnd", 1);
REGISTER_TAG_CLASS(CChatMainWnd, CCtrlMainWin, "CChatMainWnd", 1);
REGISTER_TAG_CLASS(CExtraMsgWnd, CCtrlWindowS, "CExtraMsgWnd", 1);
// The parent here is CControlContainer, not CCtrlWindowS, so code that needs CCtrlWindowS members
// must not assume this window has them.
REGISTER_TAG_CLASS(CChannelViewer, CControlContainer, "CChannelViewer", 1);
REGISTER_TAG_CLASS(CSystemWndQ, CCtrlWindowS, "CSystemWndQ", 1);
REGISTER_TAG_CLASS(CSystemYesNoWndQ, CCtrlWindowS, "CSystemYesNoWndQ", 1);
REGISTER_TAG_CLASS(CSystemConfigWndQ, CCtrlWindowS, "CSystemConfigWndQ", 1);
REGISTER_TAG_CLASS(CMicVolWndQ, CCtrlWindowS, "CMicVolWndQ", 1);
REGISTER_TAG_CLASS(CLowerRightWndQ, CCtrlWindowS, "CLowerRightWndQ", 1);
REGISTER_TAG_CLASS(CCountDownWnd, CCtrlWindowSAuto, "CCountDownWnd", 1);
REGISTER_TAG_CLASS(CCtrlMsgBoxS, CCtrlWindowS, "CCtrlMsgBoxS", 1);
// The one entry whose parent is itself registered in this list: CNewbieMsgBox builds on
// CCtrlMsgBoxS, which in turn names CCtrlWindowS.
REGISTER_TAG_CLASS(CNewbieMsgBox, CCtrlMsgBoxS, "CNewbieMsgBox", 1);
REGISTER_TAG_CLASS(CWndHelpWnd, CCtrlWindowSAuto, "CWndHelpWnd", 1);
REGISTER_TAG_CLASS(CCommonDlgWnd, CCtrlWindowS, "CCommonDlgWnd", 1);
REGISTER_TAG_CLASS(CAccelWndQ, CCtrlWindowS, "CAccelWndQ", 1);
REGISTER_TAG_CLASS(CAccelExtWnd, CCtrlWindowS, "CAccelExtWnd", 1);
REGISTER_TAG_CLASS(CBlessBulletinWnd, CCtrlWindowSAuto, "CBlessBulletinWnd", 1);
REGISTER_TAG_CLASS(CArrangePlayerWnd, CCtrlWindowSAuto, "CArrangePlayerWnd", 1);
REGISTER_TAG_CLASS(CLoudSpeakerWnd, CControlContainer, "CLoudSpeakerWnd", 1);
REGISTER_TAG_CLASS(CMiniMapWndQ, CCtrlWindowS, "CMiniMapWndQ", 1);
REGISTER_TAG_CLASS(CMiniZoomMapQ, CCtrlWindowS, "CMiniZoomMapQ", 1);
// Named under CCtrlWindowSAuto, the type FindAutoWnd hands back, rather than directly under
// CCtrlWindowS like its neighbours.
REGISTER_TAG_CLASS(CNewbiePromptMsgWnd, CCtrlWindowSAuto, "CNewbiePromptMsgWnd", 1);
REGISTER_TAG_CLASS(CEventsBoardWnd, CCtrlWindowS, "CEventsBoardWnd", 1);
REGISTER_TAG_CLASS(CServiceWndQ, CCtrlWindowS, "CServiceWndQ", 1);
REGISTER_TAG_CLASS(CSkillWndS, CCtrlWindowS, "CSkillWndS", 1);
REGISTER_TAG_CLASS(CPlayerMonWnd, CCtrlWindowS, "CPlayerMonWnd", 1);
REGISTER_TAG_CLASS(CPetMonitorWnd, CCtrlWindowS, "CPetMonitorWnd", 1);
