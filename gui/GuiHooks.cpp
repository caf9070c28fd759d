#include "gui/GuiHooks.h"

namespace {

void* NoWindow() { return nullptr; }
void NoCall(int) {}
bool NoHelp(const char*) { return false; }
DWORD NoSerial(const tagGood*) { return 0; }
void NoFocusItem(const tagGood*) {}
SGuideStepRef NoStep(int) { return {}; }
CControl* NoControl() { return nullptr; }

const SGuiHooks kDefaultHooks = {NoWindow, NoCall, NoHelp, NoSerial, NoFocusItem, NoStep, NoCall, nullptr, NoControl};

}  // namespace

SGuiHooks g_GuiHooks = kDefaultHooks;

void ResetGuiHooks() { g_GuiHooks = kDefaultHooks; }
