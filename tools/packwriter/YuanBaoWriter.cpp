/*
 * Builds message bodies from lists, one as decimal text and two as packed little-endian bytes.
 */
#include "tools/packwriter/YuanBaoWriter.h"

#include "tools/packwriter/NulFields.h"

namespace packwriter {

std::string YuanBaoListText(int fields, const std::vector<YuanBaoEntry>& entries) {
  std::vector<std::string> out{std::to_string(fields)};
  for (const YuanBaoEntry& e : entries) {
    const int64_t values[] = {e.id, e.face, e.price, e.order};
    // With fields at 2 only id and face go out; with 6, two zeros follow the four values.
    for (int k = 0; k < fields; k++) out.push_back(std::to_string(k < 4 ? values[k] : 0));
  }
  return NulFields(out);
}

std::string HotItemEntries(const std::vector<HotItemEntry>& entries) {
  std::string out;
  // Appends the low bytes of v, lowest first; more than 4 would shift a 32-bit value too far.
  auto put = [&out](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) out += static_cast<char>(v >> (8 * i));
  };
  for (const HotItemEntry& e : entries) {
    put(e.index, 2);
    put(e.moneyKind, 1);
    put(e.price, 4);
    put(e.voucherKind, 4);
  }
  return out;
}

std::string TicketPrizeList(const std::vector<uint16_t>& indices) {
  std::string out;
  for (uint16_t v : indices) {
    // The cast keeps the low byte, so 0x1234 goes out as 34 12.
    out += static_cast<char>(v);
    out += static_cast<char>(v >> 8);
  }
  return out;
}

}  // namespace packwriter
