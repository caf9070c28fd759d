// The fortune pig's record (message 1714): any body. At most 75 bytes are
// taken, a short body changes only its own bytes, and every field, limit and
// ratio reads within the record whatever the level byte holds.
#include <cstdint>
#include <cstring>

#include "model/events/PigData.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PigData pig;
  memset(pig.m_Data, 0xA5, sizeof pig.m_Data);
  pig.Update(data, static_cast<int>(size));
  const size_t taken = size < PigData::kSize ? size : PigData::kSize;
  if (size > 0 && memcmp(pig.m_Data, data, taken) != 0) fuzz::Fail("the record is not the body");
  for (size_t i = taken; i < PigData::kSize; i++) {
    if (pig.m_Data[i] != 0xA5) fuzz::Fail("a byte past the body changed");
  }
  if (pig.m_bDataReceived != (size > 0 ? 1 : 0)) fuzz::Fail("the received flag");
  if (pig.m_nSizeClass < 0 || pig.m_nSizeClass > 2) fuzz::Fail("the size class");
  if (pig.SatietyLimit() <= 0 || pig.GrowthLimit() <= 0) fuzz::Fail("a level without limits");
  for (int level = -1; level <= PigData::kLevels; level++) (void)pig.RateAt(level);
  (void)pig.SatietyRatio();
  (void)pig.GrowthRatio();
  for (int coin = 0; coin < 3; coin++) (void)pig.CoinFill(coin);
  return 0;
}
