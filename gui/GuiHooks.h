// What the controls ask of the game above them. The game fills these when it
// starts (InstallGameHooks in mainwnd/); until then each does nothing or
// answers "none", so the control framework also runs on its own.
#pragma once

#include "platform/win32/Types.h"

class CControl;
class CMenuManager;
struct tagGood;

// A newbie guide's current step as the guide aims read it.
struct SGuideStepRef {
  int nCurStep = 0;           // the guide's current step number; 0 while idle
  WORD* pStep = nullptr;      // the record of that step: its number...
  DWORD* pFlags = nullptr;    // ...its flags (bit 0: done; bit 1: panel below the target)...
  const char* pszText = nullptr;  // ...and its tip text; all null when the guide holds no such step
};

struct SGuiHooks {
  // The window that carries the name-status menu (none when no menu is up),
  // and the call a button-up on it makes (0 after the left, 1 after the right button).
  void* (*pfnNameStatusWnd)();
  void (*pfnCallNameStatusMenu)(int flag);
  // Whether a window class has a help entry.
  bool (*pfnHasWindowHelp)(const char* className);
  // The serial of an item record (0: an empty slot), and the copy of a record
  // as the main window's focus item.
  DWORD (*pfnItemSerial)(const tagGood* item);
  void (*pfnSetFocusItem)(const tagGood* item);
  // The current step of guide 0-3 (basic, house, garden, restaurant), and the
  // move to the next step after the garden or restaurant guide's step is done.
  SGuideStepRef (*pfnGuideStep)(int guide);
  void (*pfnGuideNextStep)(int guide);
  // The pop-up menu description the root's menu is built from; none while the
  // game data does not exist.
  CMenuManager* pMenuManager;
  // The game panel's control that keeps the drop-down choice list open while
  // it holds the focus; none while there is no game panel.
  CControl* (*pfnChoiceKeepOpenCtrl)();
};

extern SGuiHooks g_GuiHooks;

// Puts back the defaults (tests).
void ResetGuiHooks();
