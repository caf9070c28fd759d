// The hot-item lists (the body of 654, CHotItemMgr::ParseIndex) and the prize
// list of the ticket exchange (the body of 1443, CTicketChangeMgr::ParseData).
// A list must hold exactly the whole entries of the body (11 bytes a hot
// item, 2 a prize), a list number other than 0 or 1 must change nothing, and
// every listed index must read back as sent.
//
// The input: byte 0 chooses (0-2 a hot-item list number, 3 the prize list),
// the rest is the body.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "shop/HotItems.h"
#include "shop/TicketChange.h"

namespace hot_items {

uint16_t WordAt(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void HotList(int list, const uint8_t* body, int length) {
  const int before = CHotItemMgr::GetCount(list);
  CHotItemMgr::ParseIndex(list, body, length);
  if (list >= CHotItemMgr::kLists) {
    if (CHotItemMgr::GetCount(list) != before) fuzz::Fail("a list that does not exist changed");
    return;
  }
  const int whole = length / CHotItemMgr::kEntrySize;
  if (CHotItemMgr::GetCount(list) != whole) fuzz::Fail("a hot-item list other than its whole entries");
  for (int i = 0; i < whole; i++) {
    if (CHotItemMgr::GetIndex(list, i) != WordAt(body + i * CHotItemMgr::kEntrySize)) fuzz::Fail("a hot item read wrongly");
  }
  if (CHotItemMgr::GetIndex(list, whole) != 0) fuzz::Fail("an index beyond the list");
}

void Prizes(const uint8_t* body, int length) {
  CTicketChangeMgr::ParseData(body, length);
  if (CTicketChangeMgr::GetCount() != length / 2) fuzz::Fail("a prize list other than its whole words");
  for (int i = 0; i < length / 2; i++) {
    if (CTicketChangeMgr::GetIndex(i) != WordAt(body + 2 * i)) fuzz::Fail("a prize read wrongly");
  }
}

}  // namespace hot_items

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::LoadDemoGameData();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 16) return 0;
  // A copy of exactly the body, so that a read past it is seen.
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(body.data());
  const int length = static_cast<int>(body.size());
  const int choice = data[0] % 4;
  if (choice < 3) hot_items::HotList(choice, bytes, length);
  else hot_items::Prizes(bytes, length);
  return 0;
}
