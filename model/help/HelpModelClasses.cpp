// Registrations of the help state's tag classes: the script readers and their
// managers, the missions and the answer documents. The registry parent is not
// always the class's base: CLocalFreq and CScripterTester count as
// CImportHelp in kind tests, CNewBieHelp does not.
#include "gui/TagClass.h"
#include "model/help/AssTipMgr.h"
#include "model/help/HelpScriptor.h"
#include "model/help/ImportHelpMgr.h"
#include "model/help/MissionMgr.h"
#include "model/help/XmlAnswer.h"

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
REGISTER_TAG_CLASS(CMissionData, CCtrlBaseTag, "CMissionData", 1);
REGISTER_TAG_CLASS(CMissionMgr, CCtrlBaseTag, "CMissionMgr", 1);
REGISTER_TAG_CLASS(CXmlTextContext, CTextContext, "CXmlTextContext", 1);
REGISTER_TAG_CLASS(CLinkedTextBlock, CTextBlock, "CLinkedTextBlock", 1);
REGISTER_TAG_CLASS(CQuestionText, CLinkedTextBlock, "CQuestionText", 1);
