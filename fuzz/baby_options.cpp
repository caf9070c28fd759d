// Option lists of the couple's baby: entries {u16 length, u16 position,
// bytes} within its 177-byte record; an entry that leaves the list or the
// record ends the list.
#include <cstdint>

#include "fuzz/support/FuzzSupport.h"
#include "world/OPInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CBabyInfo baby;
  baby.SetOption(data, static_cast<int>(size));
  const DWORD colour = baby.GetNameColor();
  if (colour != CBabyInfo::GetColor(baby.m_byData[CBabyInfo::kGrade])) fuzz::Fail("the name colour is not its grade's");
  return 0;
}
