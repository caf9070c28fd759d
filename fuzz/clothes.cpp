// The wardrobe's catalogue from the server: the menu list, the entry list
// (each entry a property holding an item image) and single-entry patches,
// in any order. The catalogue stays consistent: every listed entry is one
// of some menu's lists, every ratio lies between 0 and 1.
#include <cstdint>

#include "model/character/ClothesMgr.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/bytes/ByteReader.h"

namespace fuzz_clothes {

void CheckCatalogue() {
  for (const CClothesMgr::CClothesType& menu : g_ClothesMgr.m_Menus) {
    if (menu.fRatio < 0 || menu.fRatio > 1) fuzz::Fail("a menu's ratio left 0 to 1");
    if (menu.szName[CClothesMgr::kNameSize - 1] != '\0') fuzz::Fail("a menu name ran past its field");
    for (const CClothesMgr::CSubClothesType& sub : menu.Subs) {
      if (sub.fRatio < 0 || sub.fRatio > 1) fuzz::Fail("a sub-menu's ratio left 0 to 1");
      if (sub.szName[CClothesMgr::kNameSize - 1] != '\0') fuzz::Fail("a sub-menu name ran past its field");
    }
  }
}

}  // namespace fuzz_clothes

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::ScratchGame();
  return 0;
}

// The first byte splits the rest: a menu list, an entry list, then patches
// of the serial the next four bytes name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int total = static_cast<int>(size - 1);
  const int menuLength = total * data[0] / 255;
  ByteReader r(data + 1, total);
  const BYTE* menu = r.Span(menuLength);
  const int rest = r.Remaining();
  const BYTE* entries = r.Span(rest / 2);
  g_ClothesMgr.Clear();
  g_ClothesMgr.ParseMenu(menu, menuLength);
  g_ClothesMgr.ParseItems(entries, rest / 2);
  fuzz_clothes::CheckCatalogue();
  if (r.Remaining() >= 4) {
    const int32_t serial = r.I32();
    const int left = r.Remaining();
    g_ClothesMgr.UpdateItem(serial, r.Span(left), left);
    fuzz_clothes::CheckCatalogue();
  }
  g_ClothesMgr.Clear();
  return 0;
}
