#include "data/ResourceVersion.h"

#include <mutex>

#include "engine/core/ExceptionLog.h"
#include "engine/gfx/TexManage.h"
#include "platform/win32/Clock.h"

namespace {

constexpr int kProbeEntries = 14;

// One edition: its code and the pictures that first came with it.
struct SResourceEdition {
  uint32_t code;
  SResourceProbe probes[kProbeEntries];
};

// Newest first: a complete set names the edition.
const SResourceEdition kResourceEditions[] = {
    {2207, {{82, 27601}}},                                 // "hair4"
    {2201, {{22, 1}, {82, 48905}, {92, 305}}},             // "pattern9", "hair4", "IGFButton"
    {2000, {{5, 16003}, {14, 7441}, {91, 500}}},           // "items", "pattern1", "garden"
};

uint32_t g_dwResourceVersion = 0;

// The immediate loads wait for the loader's lock; the probe waits for it at
// most kResourceProbeLockWaitMs, so a stuck loader can't hang the caller.
bool LockTexturesWithin(std::unique_lock<std::recursive_mutex>& hold, DWORD waitMs) {
  const DWORD start = GetTickCount();
  while (!hold.try_lock()) {
    if (GetTickCount() - start >= waitMs) return false;
    Sleep(1);
  }
  return true;
}

}  // namespace

uint32_t ProbeResourcePictures(const SResourceProbe* table, int count) {
  GUARD("ProbeResourcePictures");
  uint32_t missing = 0, probed = 0;
  for (int i = 0; i < count; i++) {
    if (table[i].nPicture != 0) probed |= 1u << (i % 32);
  }
  if (!probed) return 0;
  std::unique_lock<std::recursive_mutex> hold(g_pTexManage->Lock(), std::defer_lock);
  if (!LockTexturesWithin(hold, kResourceProbeLockWaitMs)) {
    DebugPrint("ProbeResourcePictures: the texture lock stayed busy\n");
    return probed;
  }
  for (int i = 0; i < count; i++) {
    if (table[i].nPicture == 0) continue;
    if (!g_pTexManage->GetTexImm(0, table[i].wPack, table[i].nPicture, 0)) missing |= 1u << (i % 32);
  }
  return missing;
}

uint32_t DetectResourceVersion() {
  GUARD("DetectResourceVersion");
  if (g_dwResourceVersion != 0) return g_dwResourceVersion;
  if (!g_pTexManage) return 0;
  for (const SResourceEdition& edition : kResourceEditions) {
    if (ProbeResourcePictures(edition.probes, kProbeEntries) == 0) {
      g_dwResourceVersion = edition.code;
      return edition.code;
    }
  }
  return 0;
}

void SetDetectedResourceVersion(uint32_t code) { g_dwResourceVersion = code; }
