// The wardrobe's request stamp, which its answer clears.
#pragma once

#include "platform/win32/Types.h"

// When the last wardrobe request went; 0 when answered.
extern DWORD g_dwClothesRequest;
