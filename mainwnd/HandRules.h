// The hand-managed codes whose rules are their own (see HandRules.cpp).
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

class CMainWnd;

// Runs the code's own rule; false when the code has none.
bool RunOwnRule(CMainWnd& root, UINT code, intptr_t type, intptr_t data);
// The pet sub-window kind of 796's type: 1 + the lowest set bit among bits
// 5-29 (6-30), or the type itself when none of them is set.
int PetSubKind(intptr_t type);
