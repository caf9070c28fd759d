// Writer of the shop formats, shared by the tests, the fuzz seeds and the
// demo: the creation terms, the short and full shop records, bills, shop-list
// entries, goods entries, item-search results and market records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packwriter {

struct ShopTerms {
  uint32_t amountA = 0, amountB = 0, amountC = 0, amountD = 0;
  float rate = 0;
  uint32_t serverTime = 0;
};
std::string ShopTermsBytes(const ShopTerms& t);  // 24 bytes

// The short record (88 bytes) of a visited shop.
struct ShopHead {
  uint32_t shopId = 0;
  std::string owner, name, date;
  uint16_t category = 0;
  float rate = 0;
};
std::string ShopHeadBytes(const ShopHead& h);

// The full record (214 bytes) of a managed or offered shop.
struct ShopRecord {
  uint32_t shopId = 0;
  std::string owner, name, notice, date;
  uint16_t category = 0, status = 0, countA = 0, countB = 0;
  uint32_t assets = 0, debt = 0, funds = 0, salePrice = 0;
  float rate = 0, percentage = 0;
};
std::string ShopRecordBytes(const ShopRecord& r);

// A bill: the ten date characters and the sale records (name, count, amount).
struct SaleRecord {
  std::string name;
  uint16_t count = 0;
  uint32_t amount = 0;
};
std::string SaleLogBytes(const std::string& date, const std::vector<SaleRecord>& records);

// One shop-list entry (162 bytes).
struct ShopListEntry {
  uint32_t shopId = 0;
  std::string owner, name, date, notice;
  uint16_t status = 0;
  uint32_t price = 0;
};
std::string ShopListEntryBytes(const ShopListEntry& e);

// A goods entry after a shop record: the skipped byte and a 156-byte item
// image with its serial, unit price (at 8) and stack amount (at 68).
std::string ShopGoodsEntry(uint32_t serial, uint32_t price, uint16_t amount, uint32_t kind = 0,
                           const std::string& name = std::string());

// One item-search result (44 bytes).
std::string SearchResultBytes(uint16_t shopId, const std::string& shopName, const std::string& itemName,
                              uint32_t price, uint16_t stock);

// One market record: an item image with its serial and 16 bytes of text.
std::string MarketRecordBytes(uint32_t serial, const std::string& text);

}  // namespace packwriter
