// Bodies of the exchange and hot-item messages, for the tests, the fuzz
// seeds and the demo server: the premium-currency listing (1352), the hot
// item entries (654) and the prize-ticket list (1443).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packwriter {

// One voucher on offer {listing id, face amount, price, order value}.
struct YuanBaoEntry {
  int64_t id = 0, face = 0, price = 0, order = 0;
};

// The listing text: the fields per record, then each record's first
// `fields` values (a record shorter than that is padded with 0), each a
// decimal number, joined by single NUL bytes.
std::string YuanBaoListText(int fields, const std::vector<YuanBaoEntry>& entries);

// One hot item {template index, money kind, price, voucher kind}: an 11-byte
// entry, little-endian u16 index, u8 money kind, u32 price, u32 voucher kind.
struct HotItemEntry {
  uint16_t index = 0;
  uint8_t moneyKind = 0;
  uint32_t price = 0;
  uint32_t voucherKind = 0;
};

// The body of 654 (the list number travels in the header): the entries back
// to back.
std::string HotItemEntries(const std::vector<HotItemEntry>& entries);

// The body of 1443: the prize template indices as little-endian u16.
std::string TicketPrizeList(const std::vector<uint16_t>& indices);

}  // namespace packwriter
