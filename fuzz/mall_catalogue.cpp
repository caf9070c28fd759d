// The item mall's catalogue and its buy-menu blocks, into the mall model: the
// first byte chooses the reader (even: the goods list of message 653, its
// second byte giving how many featured goods the header counts; odd: a
// ranking block, the whole message). Whatever arrives, no read passes the
// parts, every name ends within its field, at most five featured goods are
// kept, in order of the third byte of their value.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "fuzz/support/FuzzSupport.h"
#include "model/shop/TradeHelper.h"

namespace mall_catalogue {

void CheckCatalogue(const CTradeHelper& mall) {
  for (int type = 0; type < CTradeHelper::kTypeLists; type++) {
    for (int i = 0; i < mall.TypeCount(type); i++) {
      const CTradeHelper::tagTypeEntry* entry = mall.GetTypeEntry(type, i);
      if (!entry || strnlen(entry->szName, sizeof entry->szName) >= sizeof entry->szName) {
        fuzz::Fail("a sub-type name runs past its field");
      }
    }
  }
  for (int i = 1; i < CTradeHelper::kFeatured; i++) {
    if (!mall.GetFeatured(i).GetSerial() && !mall.GetFeatured(i - 1).GetSerial()) continue;
    const int before = (mall.m_nFeaturedValue[i - 1] >> 16) & 0xFF, key = (mall.m_nFeaturedValue[i] >> 16) & 0xFF;
    if (mall.GetFeatured(i).GetSerial() && mall.GetFeatured(i - 1).GetSerial() && key < before) {
      fuzz::Fail("featured goods out of order");
    }
  }
  for (int list = 0; list < 3; list++) {
    for (int row = 0; row < 5; row++) {
      char name[CTradeHelper::kRankName + 1];
      int level = 0;
      mall.GetRankEntry(list, row, name, level);
      if (strnlen(name, sizeof name) > CTradeHelper::kRankName || level < 0 || level > 0xFFFF) {
        fuzz::Fail("a ranking entry runs past its field");
      }
    }
  }
}

}  // namespace mall_catalogue

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static CTradeHelper mall;
  const BYTE* body = data + 2;
  const int length = static_cast<int>(size - 2);
  if (data[0] % 2 == 0) {
    // As the hub splits the body: the featured part is what the count covers.
    const int featured = std::min<int>(data[1], length / CTradeHelper::kFeaturedWire) * CTradeHelper::kFeaturedWire;
    mall.PrepareShelf(body, length - featured, featured);
  } else {
    mall.SetBuyMenuData(body, length);
  }
  mall_catalogue::CheckCatalogue(mall);
  return 0;
}
