/*
 * Supplies do-nothing answers for g_GuiHooks, so a control can call a function hook without a null
 * test before the game installs its own. g_GuiHooks starts as a copy of kDefaultHooks, and
 * ResetGuiHooks copies the whole table back, dropping whatever was installed.
 */
#include "gui/GuiHooks.h"

namespace {

void* NoWindow() { return nullptr; }
void NoCall(int) {}
bool NoHelp(const char*) { return false; }
DWORD NoSerial(const tagGood*) { return 0; }
void NoFocusItem(const tagGood*) {}
SGuideStepRef NoStep(int) { return {}; }
CControl* NoControl() { return nullptr; }
SChatSpeaker NoSpeaker(const char*, int, const int*) { return {}; }
int NoPicture(int, int) { return 0; }
bool Untrusted() { return false; }
std::string NoLink(const char*, int) { return std::string(); }
int WhiteName(const BYTE*) { return 255; }
void NoItem(const BYTE*) {}
bool NoRoute(const char*) { return false; }
void NoNameClick(int, const char*, const int*, int, CControl*) {}
bool NoStatusMenu(int, const char*, const int*, DWORD, CControl*) { return false; }

// Filled by position, so the order must follow the fields of SGuiHooks; the lone nullptr is
// pMenuManager, which callers have to test.
const SGuiHooks kDefaultHooks = {NoWindow,  NoCall,    NoHelp,    NoSerial,  NoFocusItem, NoStep,
                                 NoCall,    nullptr,   NoControl, NoSpeaker, NoPicture,   Untrusted,
                                 NoLink,    WhiteName, NoItem,    NoRoute,   NoNameClick, NoStatusMenu};

}  // namespace

SGuiHooks g_GuiHooks = kDefaultHooks;

void ResetGuiHooks() { g_GuiHooks = kDefaultHooks; }
