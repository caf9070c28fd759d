/*
 * Builds wardrobe messages as byte strings: property records are joined into a body, and a 12-byte
 * header goes in front. Compression works on the body alone, so ClothesCompressed comes before
 * ClothesMsg.
 */
#include "tools/packwriter/ClothesWriter.h"

#include <zlib.h>

#include "tools/packwriter/Append.h"

namespace packwriter {

namespace {

std::string U16Str(uint16_t v) {
  std::string s(2, '\0');
  PutU16(s, 0, v);
  return s;
}

std::string U32Str(uint32_t v) {
  std::string s(4, '\0');
  PutU32(s, 0, v);
  return s;
}

// The length counts only the value: type 11 with the u32 7 gives 0B 00 04 00 07 00 00 00. It has
// 16 bits, so a value must stay below 65,536 bytes.
std::string Prop(uint16_t type, const std::string& bytes) {
  return U16Str(type) + U16Str(static_cast<uint16_t>(bytes.size())) + bytes;
}

std::string Header(int32_t recog, uint16_t type, uint16_t p1, uint16_t p2 = 0, uint16_t p3 = 0) {
  return U32Str(static_cast<uint32_t>(recog)) + U16Str(type) + U16Str(p1) + U16Str(p2) + U16Str(p3);
}

}  // namespace

std::string ClothesMenuBody(const std::vector<ClothesMenu>& menus) {
  std::string out;
  for (const ClothesMenu& menu : menus) {
    out += Prop(10, U32Str(menu.id)) + Prop(12, menu.name);
    for (const ClothesSubMenu& sub : menu.subs) out += Prop(11, U32Str(sub.id)) + Prop(12, sub.name);
  }
  return out;
}

std::string ClothesEntryBody(const std::vector<ClothesEntry>& entries) {
  std::string out;
  uint32_t mainId = 0, subId = 0;
  for (const ClothesEntry& e : entries) {
    // Main ids 5, 5, 6 write property 10 twice. The two ids are tracked apart, so a new main id
    // with the same sub id writes no 11.
    if (e.mainId != mainId) out += Prop(10, U32Str(mainId = e.mainId));
    if (e.subId != subId) out += Prop(11, U32Str(subId = e.subId));
    // Works on a copy, so the placeholder bit doesn't reach the caller's entry.
    ItemImage item = e.item;
    if (e.placeholder) item.stateBits |= 0x40;
    const Bytes image = ItemImageBytes(item);
    out += Prop(13, U16Str(e.order)) + Prop(1, std::string(image.begin(), image.end()));
  }
  return out;
}

std::string ClothesCompressed(const std::string& body) {
  uLongf size = compressBound(body.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(body.data()), body.size());
  // compress has lowered size from the worst case to the real length; the rest of the buffer is
  // cut off.
  out.resize(size);
  return out;
}

std::string ClothesMsg(uint16_t subOp, int32_t recog, const std::string& body) {
  return Header(recog, 291, subOp) + body;
}

std::string ClothesPatchMsg(uint32_t serial, const std::vector<Patch>& patches, uint16_t pack) {
  const Bytes list = PatchList(patches);
  return Header(static_cast<int32_t>(serial), 945, pack) + std::string(list.begin(), list.end());
}

}  // namespace packwriter
