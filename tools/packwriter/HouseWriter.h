// Writers of the house formats: the element file "HERes.sbl" (a 16-byte
// header "HE Mgr", then records {u32 size with its 8 bytes, u32 tag, data};
// tag 'HEle' holds the elements) and the server's 68-byte doodad record.
// Shared by the house tests, the fuzz seeds and the demo data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace packwriter {

struct HouseElementPart {
  int16_t dx = 0, dy = 0;
  uint16_t elementId = 0;
};

struct HouseElementFields {
  std::string name;
  uint16_t id = 0;
  uint32_t flags = 0;
  uint8_t kind = 0;
  uint8_t layer = 2;
  uint8_t variant = 0;
  uint16_t picture = 0;
  uint16_t action = 0;
  uint16_t shadow = 0;
  // The mask: its top-left sub-cell and rows of cell bytes, all one width.
  int32_t maskLeft = 0, maskTop = 0;
  std::vector<std::vector<uint8_t>> maskRows;
  std::vector<HouseElementPart> parts;
  // Anchor cells (list 1); lists 2-5 are written empty.
  std::vector<std::array<int16_t, 2>> anchors;
  // Kinds that must stand under the element (byte 4 of each 8-byte entry).
  std::vector<uint8_t> prerequisites;
};

// One element record as the file holds it.
std::vector<uint8_t> HouseElementRecord(const HouseElementFields& e);
// A whole file: the header, then one 'HEle' block per list given.
std::vector<uint8_t> HouseElementFile(const std::vector<std::vector<HouseElementFields>>& blocks);

struct DoodadRecordFields {
  uint32_t id = 0;
  std::string name;
  uint16_t shape = 0, upgrade = 0, grade = 2, appearPicture = 0, elementId = 0;
  // The position in sub-cells of 16 x 16 pixels.
  int sx = 0, sy = 0;
  uint8_t variant = 0;
  uint16_t durability = 3000, durability2 = 3000;
  uint8_t state = 0, flags = 0;
  uint16_t fengShui = 0, ident = 0, growth = 0;
};

// The 68 bytes of message 1426.
std::string DoodadRecordBytes(const DoodadRecordFields& d);
// One field record of message 1457 {u16 length, u16 field offset, bytes}.
std::string DoodadField(uint16_t offset, const std::string& bytes);

// A solid block of w x h sub-cells (bits 1), with surface bits when asked.
std::vector<std::vector<uint8_t>> SolidMask(int w, int h, uint8_t bits = 1);

}  // namespace packwriter
