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

// Queues a one-line title on the automatic tips (controls/AutoTip.h). The tip
// container sets the answer as it is made, so any program that has it shows
// the title; nothing happens in one without it.
void ShowTipTitle(const char* text);
void SetTipTitleAnswer(void (*showTitle)(const char* text));
