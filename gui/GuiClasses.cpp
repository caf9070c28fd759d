// Registrations of the GUI framework's classes. Every GUI class's GetTagClass
// refers to its record here, so a program that uses any of them links this file
// whole and every record below joins the list before the entry function.
#include "gui/TagClass.h"

CTagClass CCtrlBaseTag::s_TagClass("CCtrlBaseTag", nullptr, sizeof(CCtrlBaseTag), &NewTagObject<CCtrlBaseTag>,
                                   "CCtrlBaseTag", 1);

#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/CtrlMultiEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/CtrlWindow.h"
#include "gui/CtrlWindowQ.h"
#include "gui/CtrlWindowS.h"
#include "gui/CtrlWindowSAuto.h"

REGISTER_TAG_CLASS(CControl, CCtrlBaseTag, "CControl", 1);
REGISTER_TAG_CLASS(CControlContainer, CControl, "CControlContainer", 1);
REGISTER_TAG_CLASS(CCtrlWindow, CControlContainer, "CCtrlWindow", 1);
REGISTER_TAG_CLASS(CCtrlMainWin, CCtrlWindow, "CCtrlMainWin", 1);
REGISTER_TAG_CLASS(CCtrlButtonR, CControl, "CCtrlButtonR", 1);
REGISTER_TAG_CLASS(CCtrlButtonS, CCtrlButtonR, "CCtrlButtonS", 1);
REGISTER_TAG_CLASS(CCtrlWindowQ, CControlContainer, "CCtrlWindowQ", 1);
REGISTER_TAG_CLASS(CCtrlWindowR, CCtrlWindowQ, "CCtrlWindowR", 1);
REGISTER_TAG_CLASS(CCtrlWindowS, CCtrlWindowR, "CCtrlWindowS", 1);
REGISTER_TAG_CLASS(CCtrlWindowSAuto, CCtrlWindowS, "CCtrlWindowSAuto", 1);
REGISTER_TAG_CLASS(CCtrlMenuWndQ, CControlContainer, "CCtrlMenuWndQ", 1);
REGISTER_TAG_CLASS(CCtrlEdit, CControl, "CCtrlEdit", 1);
// A bar made by name gets the default skin type.
CTagClass CCtrlScroll::s_TagClass("CCtrlScroll", &CControl::s_TagClass, sizeof(CCtrlScroll), &NewScrollBar,
                                  "CCtrlScroll", 1);
REGISTER_TAG_CLASS(CCtrlRadioGroup, CCtrlWindow, "CCtrlRadioGroup", 1);
// A box made by name holds 12,288 bytes in 20 lines of 80 characters.
CTagClass CCtrlMultiEdit::s_TagClass("CCtrlMultiEdit", &CControl::s_TagClass, sizeof(CCtrlMultiEdit), &NewMultiEdit,
                                     "CCtrlMultiEdit", 1);
REGISTER_TAG_CLASS(CChoiceEdit, CCtrlEdit, "CChoiceEdit", 1);
REGISTER_TAG_CLASS(CEditPoper, CCtrlWindowS, "CEditPoper", 1);
