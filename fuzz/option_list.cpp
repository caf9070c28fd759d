// Option lists of the character messages: entries {u16 length, u16 position,
// bytes} that patch a character's 221-byte record. The texts stay terminated
// and the state carries only dead bits once the character is dead.
#include <cstdint>
#include <cstring>

#include "fuzz/support/FuzzSupport.h"
#include "world/SimpleCharacter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CSimpleCharacter* character = NewSimpleCharacter();
  if (!character) fuzz::Fail("no character from the pool");
  character->SetOption(data, static_cast<int>(size));
  for (int type = 0; type < CSimpleCharacter::TEXT_TYPES; ++type) {
    if (std::strlen(character->GetInfoText(type)) > 22) fuzz::Fail("a text ran past its field");
  }
  if (character->IsDead() && (character->GetStateBits() & ~STATE_DEAD)) fuzz::Fail("a dead character kept states");
  FreeSimpleCharacter(character);
  return 0;
}
