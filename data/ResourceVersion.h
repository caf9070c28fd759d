// The edition of the installed picture packs, told to the server on entering
// the game: no version file exists, so the client tries to load pictures that
// only newer editions have. 2207, 2201 or 2000 by the first complete set, 0
// when none is complete (probed again at the next call).
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

// A picture to look for; picture 0 is not probed.
struct SResourceProbe {
  uint16_t wPack;
  int32_t nPicture;
};

// The longest wait for the texture manager's lock before a probe gives up
// and counts its pictures as missing.
constexpr DWORD kResourceProbeLockWaitMs = 2000;

uint32_t DetectResourceVersion();
// Bit i (mod 32) set when entry i names a picture that cannot be loaded, or
// that could not be asked for because the texture lock stayed busy.
uint32_t ProbeResourcePictures(const SResourceProbe* table, int count);
// Sets the cached code (0 probes again at the next call).
void SetDetectedResourceVersion(uint32_t code);
