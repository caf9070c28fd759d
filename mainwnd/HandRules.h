// The hand-managed codes whose rules are their own (see HandRules.cpp).
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

class CMainWnd;

// Runs the code's own rule; false when the code has none.
bool RunOwnRule(CMainWnd& root, UINT code, intptr_t type, intptr_t data);
