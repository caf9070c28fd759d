// Registrations of the help windows' tag classes (the script readers, their
// managers and the answer documents register with the help state,
// model/help/HelpModelClasses.cpp).
#include "help/ElfWnd.h"
#include "help/HelpAlarmWnd.h"
#include "help/HelpIndexWnd.h"
#include "help/ImportHelpWnd.h"
#include "help/MissionWnd.h"
#include "help/NpcListWnd.h"
#include "help/TraceWnd.h"
#include "help/HelpWnd.h"
#include "help/TutorialWnd.h"

REGISTER_TAG_CLASS(CImportHelpQ, CCtrlWindowS, "CImportHelpQ", 1);
REGISTER_TAG_CLASS(CTutorialWndQ, CCtrlWindowS, "CTutorialWndQ", 1);
REGISTER_TAG_CLASS(CHelpWndQ, CCtrlWindowS, "CHelpWndQ", 1);
REGISTER_TAG_CLASS(CHelpIndexWndQ, CCtrlWindowS, "CHelpIndexWndQ", 1);
REGISTER_TAG_CLASS(CHelpAlarmWnd, CCtrlWindowS, "CHelpAlarmWnd", 1);
REGISTER_TAG_CLASS(CMissionWndQ, CCtrlWindowS, "CMissionWndQ", 1);
REGISTER_TAG_CLASS(CMissionWndQPlus, CCtrlWindowS, "CMissionWndQPlus", 1);
REGISTER_TAG_CLASS(CNpcListWnd, CCtrlWindowSAuto, "CNpcListWnd", 1);
// The trace windows' shared base has no record of its own.
REGISTER_TAG_CLASS(CTaskTraceWnd, CCtrlWindowSAuto, "CTaskTraceWnd", 1);
REGISTER_TAG_CLASS(CActivityTraceWnd, CCtrlWindowSAuto, "CActivityTraceWnd", 1);
REGISTER_TAG_CLASS(CElfWnd, CCtrlWindowS, "CElfWnd", 1);
REGISTER_TAG_CLASS(CQuestionBarWnd, CCtrlWindowSAuto, "CQuestionBarWnd", 1);
