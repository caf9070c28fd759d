/*
 * Turns shop structs and loose values into byte strings of fixed layout. A record starts as a
 * zero-filled string of its full length, and numbers and texts are then put at hard-coded offsets,
 * so the order of the puts does not matter and bytes no put touches stay zero. A changed offset or
 * width must still fit the record and miss its neighbours.
 */
#include "tools/packwriter/ShopWriter.h"

#include <algorithm>
#include <cstring>

#include "tools/packwriter/Append.h"

namespace packwriter {

namespace {

// Copies the float's bit pattern instead of converting its value: 1.0f goes out as 0x3F800000.
void PutF32(std::string& out, size_t at, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  PutU32(out, at, bits);
}
// A text cut to its field (a full field carries no zero).
void PutText(std::string& out, size_t at, size_t width, const std::string& text) {
  // Replaces as many bytes as it inserts, so the buffer keeps its length and later offsets hold: a
  // 5-byte text in a 16-byte field leaves the other 11 bytes as they were. The whole field must
  // lie inside the buffer.
  out.replace(at, std::min(width, text.size()), text.substr(0, width));
}

constexpr int kGoodImage = 156;

}  // namespace

std::string ShopTermsBytes(const ShopTerms& t) {
  std::string out(24, '\0');
  PutU32(out, 0, t.amountA);
  PutF32(out, 4, t.rate);
  PutU32(out, 8, t.amountB);
  PutU32(out, 12, t.amountC);
  PutU32(out, 16, t.amountD);
  PutU32(out, 20, t.serverTime);
  return out;
}

std::string ShopHeadBytes(const ShopHead& h) {
  std::string out(88, '\0');
  PutU32(out, 0, h.shopId);
  PutText(out, 4, 16, h.owner);
  PutText(out, 20, 18, h.name);
  PutU16(out, 38, h.category);
  PutText(out, 40, 12, h.date);
  PutF32(out, 52, h.rate);
  return out;
}

std::string ShopRecordBytes(const ShopRecord& r) {
  // The fields end at 182; the last 32 bytes stay zero.
  std::string out(214, '\0');
  PutU32(out, 0, r.shopId);
  PutText(out, 4, 16, r.owner);
  PutText(out, 20, 18, r.name);
  PutText(out, 38, 100, r.notice);
  PutText(out, 138, 12, r.date);
  PutU16(out, 150, r.category);
  PutU16(out, 152, r.status);
  PutU16(out, 154, r.countA);
  PutU16(out, 156, r.countB);
  PutU32(out, 158, r.assets);
  PutU32(out, 162, r.debt);
  PutU32(out, 166, r.funds);
  PutU32(out, 170, r.salePrice);
  PutF32(out, 174, r.rate);
  PutF32(out, 178, r.percentage);
  return out;
}

std::string SaleLogBytes(const std::string& date, const std::vector<SaleRecord>& records) {
  std::string out(10, '\0');
  PutText(out, 0, 10, date);
  for (const SaleRecord& r : records) {
    // The fields take 22 of the 26 bytes, so two records give 10 + 2 * 26 = 62 bytes in all.
    std::string record(26, '\0');
    PutText(record, 0, 16, r.name);
    PutU16(record, 16, r.count);
    PutU32(record, 18, r.amount);
    out += record;
  }
  return out;
}

std::string ShopListEntryBytes(const ShopListEntry& e) {
  std::string out(162, '\0');
  PutU32(out, 0, e.shopId);
  PutText(out, 4, 16, e.owner);
  PutText(out, 20, 18, e.name);
  PutU16(out, 38, e.status);
  PutText(out, 40, 12, e.date);
  PutText(out, 52, 100, e.notice);
  PutU32(out, 152, e.price);
  return out;
}

std::string ShopGoodsEntry(uint32_t serial, uint32_t price, uint16_t amount, uint32_t kind, const std::string& name) {
  std::string image(kGoodImage, '\0');
  PutU32(image, 0, kind);
  PutU32(image, 4, serial);
  PutU32(image, 8, price);
  PutText(image, 12, 15, name);
  PutU16(image, 68, amount);
  // The leading byte shifts the image by one: the price, at 8 in the image, is at 9 in the result.
  return std::string(1, '\x01') + image;
}

std::string SearchResultBytes(uint16_t shopId, const std::string& shopName, const std::string& itemName,
                              uint32_t price, uint16_t stock) {
  // The id takes two bytes here, so bytes 2 and 3 stay zero before the name at 4.
  std::string out(44, '\0');
  PutU16(out, 0, shopId);
  PutText(out, 4, 18, shopName);
  PutText(out, 22, 16, itemName);
  PutU32(out, 38, price);
  PutU16(out, 42, stock);
  return out;
}

std::string MarketRecordBytes(uint32_t serial, const std::string& text) {
  std::string out(kGoodImage + 16, '\0');
  PutU32(out, 4, serial);
  PutText(out, kGoodImage, 16, text);
  return out;
}

}  // namespace packwriter
