// Creation and release of the program's global objects, in two waves: the core
// objects that exist before the settings are read, and the game objects that
// need the window; the local player and its game-wide companion with the data
// files loaded at start; and the reset of the per-login data.
#pragma once

#include "mainwnd/GameSteps.h"
#include "platform/win32/Types.h"

bool CreateCoreObjects();
bool CreateGameObjects(HINSTANCE instance, HWND wnd, int value);
bool LoadGameData();
void FreeGameObjects();
void FreeGameData();
void FreeCoreObjects();

// The values CreateGameObjects recorded.
HINSTANCE GetGameInstance();
int GetGameValue();

// Every step of the sequences above (an object created or freed, a file
// loaded, a manager cleared) is reported by name, in order, to the observer of
// engine/game/GameSteps.h; a file step is named by its path.
