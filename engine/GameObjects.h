// Creation and release of the program's global objects, in two waves: the core
// objects that exist before the settings are read, and the game objects that
// need the window.
#pragma once

#include "platform/win32/Types.h"

bool CreateCoreObjects();
bool CreateGameObjects(HINSTANCE instance, HWND wnd, int value);
bool LoadGameData();
void FreeGameObjects();
void FreeGameData();
void FreeCoreObjects();
