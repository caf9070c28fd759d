// The character information file "data/charinfo.sbl", read at start-up.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Stream.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  g_pStream = new CStream;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::WriteGameFile("data/charinfo.sbl", data, size);
  // One object serves all inputs of the process, so each load starts from whatever the previous
  // one left in it.
  static CGlobalData* global = new CGlobalData;
  // The result is not looked at: a refused file passes like a loaded one, and only a crash or
  // sanitizer report fails the run.
  global->LoadCharInfo("../data/charinfo.sbl");
  return 0;
}
