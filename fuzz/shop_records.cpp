// The shop records the server sends, into the shop data and the market list:
// the first byte chooses the reader (a data kind 0-6, an operation result
// 1-8, a market record, or an item search's results), the rest is the body.
// Whatever arrives, the counts stay within their limits and every text ends
// within its field.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "shop/ItemSearchWnd.h"
#include "model/shop/ShopData.h"

namespace {

void CheckTexts(const CShopMgr& shops) {
  const auto within = [](const char* text, size_t field) { return !text || strnlen(text, field) < field; };
  bool ok = within(shops.shopData.GetShopName(), 18) && within(shops.shopData.GetNotice(), 100) &&
            within(shops.shopData.GetOwnerName(), 16) && within(shops.simpleData.GetShopName(), 18) &&
            within(shops.saleLog.GetDate(), 11);
  for (int i = 0; i < shops.shopList.GetCount(); i++) {
    ok = ok && within(shops.shopList.GetShopName(i), 18) && within(shops.shopList.GetNotice(i), 100);
  }
  for (int i = 0; i < shops.saleLog.GetCount(); i++) ok = ok && within(shops.saleLog.GetRecord(i), 16);
  if (!ok) fuzz::Fail("a shop text runs past its field");
  if (shops.shopList.GetCount() > 10 || shops.pointShopList.GetCount() > 10 || shops.saleLog.GetCount() > 10) {
    fuzz::Fail("more than ten list entries or bill records");
  }
}

// A search result message (12-byte header, 44-byte records) reaches a fresh
// search window as its result code: every whole record becomes a row, the
// rest is dropped.
void SearchResults(const uint8_t* body, int length, bool points) {
  CItemSearchWnd plain;
  CPointItemSearchWnd point;
  CItemSearchWnd& search = points ? point : plain;
  search.Msg(points ? 3139 : 3132, length, reinterpret_cast<intptr_t>(body));
  const size_t records = length > 12 ? static_cast<size_t>(length - 12) / CItemSearchWnd::kRecordSize : 0;
  if (search.m_Results.size() != records || search.m_Grid.m_nTotalRows != static_cast<int>(records)) {
    fuzz::Fail("the search rows are not the whole records of the message");
  }
  for (const SShopSearchResult& r : search.m_Results) {
    if (strnlen(r.szShopName, sizeof r.szShopName) >= sizeof r.szShopName ||
        strnlen(r.szItemName, sizeof r.szItemName) >= sizeof r.szItemName) {
      fuzz::Fail("a search result's name runs past its field");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static CShopMgr shops;
  static CMarketMgr market;
  const BYTE* body = data + 1;
  const int length = static_cast<int>(size - 1);
  const int choice = data[0] % 22;
  if (choice >= 20) {
    SearchResults(body, length, choice == 21);
    return 0;
  }
  if (choice < 7) {
    shops.InitMerData(choice, body, length);
  } else if (choice < 16) {
    shops.ParseOperation(choice - 7, body, length);
  } else {
    if (choice == 16) market.Reset(length);
    for (int at = 0; at < length; at += CMarketMgr::kRecordSize) {
      market.SetData(body + at, std::min(length - at, CMarketMgr::kRecordSize));
    }
    if (market.Count() > CMarketMgr::kMaxRows) fuzz::Fail("more than twenty market records");
    for (int i = 0; i < CMarketMgr::kMaxRows; i++) {
      if (strnlen(market.GetEntry(i), CMarketMgr::kEntrySize) >= CMarketMgr::kEntrySize) fuzz::Fail("a market text past its field");
    }
  }
  CheckTexts(shops);
  shops.saleLog.QueryBillDate(data[0] % 5);
  return 0;
}
