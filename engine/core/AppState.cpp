/*
 * Defines the one program-wide state object, starting from its header's defaults.
 */
#include "engine/core/AppState.h"

SAppState g_App;
