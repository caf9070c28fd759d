// Writer of the wardrobe's messages (type 291 from the server) for the tests,
// the fuzz seeds, the benchmark and the demo: the menu list (main menus with
// their sub-menus), the entry list (item images filed under a main and sub id
// with an order number), plain or zlib-compressed, the opening messages, and
// the patch of one entry (type 945 on the wardrobe's pack).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/packwriter/DataFileWriter.h"

namespace packwriter {

struct ClothesSubMenu {
  uint16_t id = 0;
  std::string name;
};
struct ClothesMenu {
  uint16_t id = 0;
  std::string name;
  std::vector<ClothesSubMenu> subs;
};
// Property list: 10 a main menu (u32), 11 a sub-menu (u32), 12 a name.
std::string ClothesMenuBody(const std::vector<ClothesMenu>& menus);

struct ClothesEntry {
  uint32_t mainId = 0, subId = 0;
  uint16_t order = 0;
  ItemImage item;
  bool placeholder = false;  // an entry the player does not own (0x40 at 146)
};
// Property list: 10 and 11 when the ids change, 13 the order, 1 the image.
std::string ClothesEntryBody(const std::vector<ClothesEntry>& entries);
std::string ClothesCompressed(const std::string& body);

// Header {recog, 291, sub-operation, 0, 0} and the body: 64 the menus, 65
// the entries, 66 open the dream wardrobe, 67 a house wardrobe.
std::string ClothesMsg(uint16_t subOp, int32_t recog = 0, const std::string& body = std::string());
// Type 945 on pack 32 (or 35): the patches of the entry `serial`.
std::string ClothesPatchMsg(uint32_t serial, const std::vector<Patch>& patches, uint16_t pack = 32);

}  // namespace packwriter
