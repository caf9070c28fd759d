// One record of every registration file. CTagClass::FindType refers to this
// table, so a program that looks classes up by name links every registration
// file, even those whose classes it never names in code; a file with nothing
// referring to it would be left out of the program by the linker.
// A new registration file adds one of its records here.
#include "gui/TagClass.h"
#include "mainwnd/MainWnd.h"

extern const CTagClass* const g_pRegistrationFiles[] = {
    &CCtrlBaseTag::s_TagClass,  // GuiClasses.cpp
    &CMainWnd::s_TagClass,      // MainWndClasses.cpp
    nullptr,
};
