// The new mall's lists, into its model: the first byte chooses the reader
// (even: the recommended outfits of message 869; odd: a cut-price menu, the
// next two bytes the count its header claims). Whatever arrives, only whole
// entries are kept (at most three outfits, at most the claimed count of
// goods), no read passes the body, and every outfit name ends within its
// 16 bytes on a character.
#include <cstdint>
#include <cstring>

#include "engine/core/GbkText.h"
#include "fuzz/support/FuzzSupport.h"
#include "model/shop/TradeHelperNew.h"

namespace new_mall_lists {

void CheckOutfits(const CTradeHelperNew& mall, int length) {
  const int count = mall.CommendCount();
  if (count < 0 || count > CTradeHelperNew::kCommends || count * CTradeHelperNew::kCommendSize > length) {
    fuzz::Fail("more outfits than whole entries");
  }
  for (int i = 0; i < count; i++) {
    CTradeHelperNew::tagCommendEntry entry;
    if (!mall.GetCommendEntry(i, entry)) fuzz::Fail("a kept outfit cannot be read");
    const int n = static_cast<int>(strnlen(entry.szName, sizeof entry.szName));
    if (n > CTradeHelperNew::tagCommendEntry::kNameSize) fuzz::Fail("an outfit name runs past its field");
    for (int at = 0; at < n;) {
      at += IsGbkLead(static_cast<unsigned char>(entry.szName[at])) ? 2 : 1;
      if (at > n) fuzz::Fail("an outfit name ends inside a character");
    }
  }
}

}  // namespace new_mall_lists

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  CTradeHelperNew& mall = *CTradeHelperNew::Self();
  const BYTE* body = data + 3;
  const int length = static_cast<int>(size - 3);
  if (data[0] % 2 == 0) {
    mall.SetCommend(body, length);
    new_mall_lists::CheckOutfits(mall, length);
  } else {
    const int claimed = data[1] | data[2] << 8;
    mall.SetCutPrice(body, length, claimed);
    const int kept = static_cast<int>(mall.m_CutPrice.size());
    if (kept > claimed || kept * GOOD_IMAGE_SIZE > length) fuzz::Fail("more cut-price goods than whole images");
  }
  return 0;
}
