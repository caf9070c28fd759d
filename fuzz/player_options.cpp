// Option lists of the local player: entries {u16 length, u16 position, bytes}
// that patch its 390-byte attribute record, with what each position sets off
// (the marbles, the potion cool-downs, the state bits). The texts and the name
// stay within their fields, and a dead player keeps only dead bits.
#include <cstdint>
#include <cstring>

#include "fuzz/support/FuzzSupport.h"
#include "world/Character.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  g_pCharacter = new CCharacter;  // the player of every run, kept to the end
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CCharacter& me = *g_pCharacter;
  me.Reset();
  me.m_SelfHelper.SetAutoHoodle(1);  // the marble checks run too
  me.SetOption(data, static_cast<int>(size));
  for (int type = 0; type < CCharacter::TEXT_TYPES; ++type) {
    if (std::strlen(me.GetInfoText(type)) > 22) fuzz::Fail("a text ran past its field");
  }
  if (std::strlen(me.GetName()) > 16) fuzz::Fail("the name ran past its field");
  if (me.IsDead() && (me.GetStateBits() & ~STATE_DEAD)) fuzz::Fail("a dead player kept states");
  for (int slot = 0; slot < CSelfHelper::COOLDOWN_SLOTS; ++slot) me.m_SelfHelper.GetCoolDownLeft(slot);
  return 0;
}
