// The magic catalogue "magicfile.mag": descriptions with their stage trees,
// effect descriptions, the indexes and tables built from them. Every key the
// index answers must lead to its own description, and every tree must be
// searchable to its end.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "world/MagicShow.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CMagicShowControl* shows = new CMagicShowControl;
  const int read = shows->ReadMagicFile(data, static_cast<int>(size));
  if (read < 0) return 0;
  for (DWORD key = 0; key <= 0xFFFF; ++key) {
    const magic_des_t* des = shows->GetMagicDes(key);
    if (!des) continue;
    if (des->dwKey != key || !des->pRoot) fuzz::Fail("a key leads to another description");
    FindMagicDesNode(0x80000000, des->pRoot);  // walks the whole tree
    shows->GetDesEffect(key);
  }
  for (DWORD id = 0; id <= 0xFFFF; ++id) {
    const effect_des_t* e = shows->GetEffectDes(id);
    if (e && e->wId != id) fuzz::Fail("an id leads to another effect");
  }
  for (int i = 0; i < CMagicShowControl::STATE_COUNT; ++i) {
    if (const WORD key = shows->GetStateKey(i)) {
      if (!shows->GetMagicDes(key)) fuzz::Fail("a state without its description");
    }
  }
  return 0;
}
