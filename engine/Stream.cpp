/*
 * Defines the shared stream pointer, null until CreateCoreObjects sets it.
 */
#include "engine/Stream.h"

CStream* g_pStream = nullptr;
