/*
 * Defines the shared text renderer pointer, null until CreateGameObjects sets it.
 */
#include "engine/FontCache.h"

CFontCacheD3D* g_pFontCache = nullptr;
