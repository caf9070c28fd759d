/*
 * Builds the mall's message bodies as byte strings, appending fixed-width little-endian fields one
 * after another. A good passes through ItemImageBytes, and the shelf and catalogue bodies string
 * those images together. No body opens with a total length or record count; only a type group
 * counts its own entries.
 */
#include "tools/packwriter/MallWriter.h"

#include "tools/packwriter/DataFileWriter.h"

namespace packwriter {

namespace {

// Keeps the low 16 bits of the value; higher bits are dropped.
void PutU16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
// The low half goes first, so 0x00010203 comes out as 03 02 01 00.
void PutU32(std::string& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
// A text in a NUL-padded field of `width` bytes.
void PutField(std::string& out, const std::string& text, size_t width) {
  // A longer text is cut at the width, and one that fills the field leaves no NUL after it.
  std::string field = text.substr(0, width);
  field.resize(width, '\0');
  out += field;
}

}  // namespace

std::string MallGoodBytes(const MallGood& g) {
  ItemImage item;
  item.serial = g.key;
  item.price = g.price;
  item.name = g.name;
  item.looks = g.looks;
  item.amount = g.amount;
  item.moneyType = g.moneyType;
  item.stdMode = g.stdMode;
  item.index = g.index;
  item.mallTag = g.mallTag;
  Bytes bytes = ItemImageBytes(item);
  std::string image(bytes.begin(), bytes.end());
  // The kind overwrites the first four bytes of the finished image, low byte first, so this has to
  // follow ItemImageBytes.
  for (int i = 0; i < 4; i++) image[i] = static_cast<char>(g.kind >> (8 * i));
  return image;
}

std::string MallTypesBody(const std::vector<MallTypeGroup>& groups) {
  std::string out;
  for (const MallTypeGroup& group : groups) {
    out += static_cast<char>(group.type);
    // The count is a single byte, which limits a group to 255 entries.
    out += static_cast<char>(group.entries.size());
    for (const MallSubType& e : group.entries) {
      PutU16(out, e.key);
      PutField(out, e.name, 14);
    }
  }
  return out;
}

std::string MallCatalogueBody(const std::vector<MallTypeGroup>& groups, const std::vector<MallFeatured>& featured) {
  std::string out = MallTypesBody(groups);
  for (const MallFeatured& f : featured) {
    out += MallGoodBytes(f.good);
    PutU32(out, static_cast<uint32_t>(f.value));
  }
  return out;
}

std::string MallShelfBody(const std::vector<MallGood>& goods) {
  std::string out;
  for (const MallGood& g : goods) out += MallGoodBytes(g);
  return out;
}

std::string MallCutPriceBody(const std::vector<MallGood>& goods) { return MallShelfBody(goods); }

std::string MallCommendBody(const std::vector<MallCommend>& outfits) {
  std::string out;
  for (const MallCommend& c : outfits) {
    PutField(out, c.name, 16);
    PutU32(out, c.number);
    PutField(out, c.looks, 8);
    for (uint8_t option : c.options) out += static_cast<char>(option);
    // Zeros complete the entry: 16 + 4 + 8 + 3 + 5 = 36 bytes.
    out += std::string(5, '\0');
  }
  return out;
}

std::string MallRankingBody(const std::vector<MallRank>& ranks) {
  std::string out;
  for (const MallRank& rank : ranks) {
    // A rank without a name still takes its full 20 bytes, so the ranks after it keep their
    // places.
    PutU16(out, rank.name.empty() ? 0 : 1);
    PutField(out, rank.name, 16);
    PutU16(out, rank.level);
  }
  return out;
}

std::string MallPageIdPage(const std::string& id, const std::string& value) {
  return "<html><body><form><input type=\"hidden\" id=\"" + id + "\" value=\"" + value +
         "\"></form></body></html>";
}

}  // namespace packwriter
