// How the game's state and its features ask the root for a window: a window
// code (engine/core/WindowCodes.h) with a type and data, sent to the main
// window, which opens, closes or updates the window the code names. Message
// boxes are asked for through the queue of engine/game/MsgBoxMgr.h. The main
// window implements PostWnd; it answers 0 while there is none.
#pragma once

#include <cstdint>

#include "engine/core/WindowCodes.h"
#include "platform/win32/Types.h"

// Sends a window code to the main window; 0 while there is none.
intptr_t PostWnd(UINT code, intptr_t type = 0, intptr_t data = 0);
