// Registrations of the help files' tag classes and their managers. The
// registry parent is not always the class's base: CLocalFreq and
// CScripterTester count as CImportHelp in kind tests, CNewBieHelp does not.
#include "model/help/AssTipMgr.h"
#include "help/ElfWnd.h"
#include "help/HelpAlarmWnd.h"
#include "help/HelpIndexWnd.h"
#include "model/help/HelpScriptor.h"
#include "model/help/ImportHelpMgr.h"
#include "help/ImportHelpWnd.h"
#include "model/help/MissionMgr.h"
#include "help/MissionWnd.h"
#include "help/NpcListWnd.h"
#include "help/TraceWnd.h"
#include "model/help/XmlAnswer.h"
#include "help/HelpWnd.h"
#include "help/TutorialWnd.h"

REGISTER_TAG_CLASS(CHelpScriptor, CCtrlBaseTag, "CHelpScriptor", 1);
REGISTER_TAG_CLASS(CImportHelp, CHelpScriptor, "importhelp", 1);
REGISTER_TAG_CLASS(CNewBieHelp, CHelpScriptor, "newbie", 1);
REGISTER_TAG_CLASS(CScripterTester, CImportHelp, "testscript", 0);
REGISTER_TAG_CLASS(CLocalTips, CHelpScriptor, "localtips", 1);
REGISTER_TAG_CLASS(CGoodByeTip, CLocalTips, "goodbye", 1);
REGISTER_TAG_CLASS(CLocalFreq, CImportHelp, "localfreq", 0);
REGISTER_TAG_CLASS(CImportHelpMgr, CHelpScriptor, "CImportHelpMgr", 1);
REGISTER_TAG_CLASS(CAssTipMgr, CHelpScriptor, "CAssTipMgr", 1);
REGISTER_TAG_CLASS(CAssistTips, CCtrlBaseTag, "CAssistTips", 1);
REGISTER_TAG_CLASS(CImportHelpQ, CCtrlWindowS, "CImportHelpQ", 1);
REGISTER_TAG_CLASS(CTutorialWndQ, CCtrlWindowS, "CTutorialWndQ", 1);
REGISTER_TAG_CLASS(CHelpWndQ, CCtrlWindowS, "CHelpWndQ", 1);
REGISTER_TAG_CLASS(CHelpIndexWndQ, CCtrlWindowS, "CHelpIndexWndQ", 1);
REGISTER_TAG_CLASS(CHelpAlarmWnd, CCtrlWindowS, "CHelpAlarmWnd", 1);
REGISTER_TAG_CLASS(CMissionData, CCtrlBaseTag, "CMissionData", 1);
REGISTER_TAG_CLASS(CMissionMgr, CCtrlBaseTag, "CMissionMgr", 1);
REGISTER_TAG_CLASS(CMissionWndQ, CCtrlWindowS, "CMissionWndQ", 1);
REGISTER_TAG_CLASS(CMissionWndQPlus, CCtrlWindowS, "CMissionWndQPlus", 1);
REGISTER_TAG_CLASS(CNpcListWnd, CCtrlWindowSAuto, "CNpcListWnd", 1);
// The trace windows' shared base has no record of its own.
REGISTER_TAG_CLASS(CTaskTraceWnd, CCtrlWindowSAuto, "CTaskTraceWnd", 1);
REGISTER_TAG_CLASS(CActivityTraceWnd, CCtrlWindowSAuto, "CActivityTraceWnd", 1);
REGISTER_TAG_CLASS(CXmlTextContext, CTextContext, "CXmlTextContext", 1);
REGISTER_TAG_CLASS(CLinkedTextBlock, CTextBlock, "CLinkedTextBlock", 1);
REGISTER_TAG_CLASS(CQuestionText, CLinkedTextBlock, "CQuestionText", 1);
REGISTER_TAG_CLASS(CElfWnd, CCtrlWindowS, "CElfWnd", 1);
REGISTER_TAG_CLASS(CQuestionBarWnd, CCtrlWindowSAuto, "CQuestionBarWnd", 1);
