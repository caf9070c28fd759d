/*
 * Holds what server messages bring for shops, mall and market until windows read it. Some bodies
 * stay raw bytes, while shelf types, ranking names and market rows are cut into fixed-size
 * records. A setter replaces what the message before it left, except CMarketMgr::SetData, which
 * appends one row per call and therefore needs Reset before a new page.
 */
#include "shop/ShopData.h"

#include <cstring>

#include "platform/bytes/ByteReader.h"
#include "shop/ExchangeState.h"

namespace {

constexpr int kMenuHeaderSize = 12;
constexpr int kShelfPageGoods = 10;
constexpr int kMarketRecordExtra = 16;

}  // namespace

void CTradeHelper::Clear() {
  m_Basket.clear();
  m_Cart.clear();
  m_nGiftMode = 0;
  m_strReceiver.clear();
  m_strGiftMessage.clear();
  m_MallItems.clear();
  std::memset(m_szRankNames, 0, sizeof m_szRankNames);
  m_nMenuFlagA = m_nMenuFlagB = 0;
  m_nPageCount = m_nPage = 0;
  m_strShelfText.clear();
  m_ShelfTypes.clear();
  m_ShelfValues.clear();
  m_strCommend.clear();
}

void CTradeHelper::SetBuyMenuData(const BYTE* message, int length) {
  // A message too short for the header leaves the old names standing; a longer one clears them
  // first, so a shorter list has empty names at its end.
  if (!message || length < kMenuHeaderSize) return;
  std::memset(m_szRankNames, 0, sizeof m_szRankNames);
  ByteReader r(message, length);
  r.Seek(kMenuHeaderSize);
  // Whole entries only: a message of 60 bytes leaves 48 after the header, which gives two names
  // and ignores the last 8 bytes.
  for (int i = 0; i < kRankNames && r.Remaining() >= kRankNameSize; i++) r.Bytes(m_szRankNames[i], kRankNameSize);
  // A name fills its field: the last byte ends it.
  for (char* name : m_szRankNames) name[kRankNameSize - 1] = '\0';
}

void CTradeHelper::PrepareShelf(const BYTE* body, int textLength, int recordLength) {
  m_strShelfText.clear();
  m_ShelfTypes.clear();
  m_ShelfValues.clear();
  if (!body || textLength < 0 || recordLength < 0) return;
  ByteReader r(body, textLength + recordLength);
  m_strShelfText.assign(reinterpret_cast<const char*>(r.Span(textLength)), textLength);
  // Both vectors grow together, so index i names the same record in each; a tail shorter than an
  // image and its value is dropped.
  while (r.Remaining() >= GOOD_IMAGE_SIZE + 4) {
    m_ShelfTypes.emplace_back();
    m_ShelfTypes.back().SetData(r.Span(GOOD_IMAGE_SIZE));
    m_ShelfValues.push_back(r.I32());
  }
}

void CTradeHelper::SetCommend(const BYTE* body, int length) {
  m_strCommend.assign(reinterpret_cast<const char*>(body), body && length > 0 ? length : 0);
}

void CTradeHelper::SetBuyMenuType(int flagA, int flagB) {
  m_nMenuFlagA = flagA;
  m_nMenuFlagB = flagB;
}

void CTradeHelper::InitShelf(const SExchangeState& state) {
  // Rounds up: 21 goods give (21 + 9) / 10 = 3 pages, and an empty list gives 0.
  m_nPageCount = (static_cast<int>(state.serviceList.size()) + kShelfPageGoods - 1) / kShelfPageGoods;
  m_nPage = 0;
}

void CShopMgr::Clear() {
  m_Rows.clear();
  for (std::string& data : m_MerData) data.clear();
  m_ShopList = m_PointShopList = SShopList();
  m_nOperation = 0;
  m_strOperation.clear();
  m_wViewMode = 0;
  m_fListValue = 0;
}

void CShopMgr::InitMerData(int kind, const BYTE* data, int length) {
  if (kind < 0 || kind >= kMerKinds) return;
  m_MerData[kind].assign(reinterpret_cast<const char*>(data), data && length > 0 ? length : 0);
}

namespace {

void KeepShopList(CShopMgr::SShopList& list, WORD first, WORD second, BYTE third, BYTE fourth, const BYTE* body,
                  int length) {
  list.wFirst = first;
  list.wSecond = second;
  list.byThird = third;
  list.byFourth = fourth;
  // A null body or a length of 0 or less empties the bytes instead of keeping those of the list
  // before.
  list.strBytes.assign(reinterpret_cast<const char*>(body), body && length > 0 ? length : 0);
}

}  // namespace

void CShopMgr::InitShopList(WORD first, WORD second, BYTE third, BYTE fourth, const BYTE* body, int length) {
  KeepShopList(m_ShopList, first, second, third, fourth, body, length);
}

void CShopMgr::InitPointShopList(WORD first, WORD second, BYTE third, BYTE fourth, const BYTE* body, int length) {
  KeepShopList(m_PointShopList, first, second, third, fourth, body, length);
}

void CShopMgr::ParseOperation(int operation, const char* text) {
  m_nOperation = operation;
  m_strOperation = text ? text : "";
}

void CMarketMgr::SetData(const BYTE* record) {
  if (!record || Count() >= kMaxRows) return;
  // Taken before the record is added, so it is the index the new row gets in the fixed arrays.
  const int row = Count();
  m_Records.emplace_back(reinterpret_cast<const char*>(record), GOOD_IMAGE_SIZE + kMarketRecordExtra);
  m_Items[row].SetWire(record, 1);
  const char* text = reinterpret_cast<const char*>(record + GOOD_IMAGE_SIZE);
  // The text may fill its 16 bytes without a closing zero, so the length is bounded.
  m_Entries[row].assign(text, strnlen(text, kEntrySize));
}

void CMarketMgr::Reset(int page) {
  // The last search text is left alone and outlives a change of page.
  m_Rows.clear();
  m_Records.clear();
  for (int i = 0; i < kMaxRows; ++i) {
    m_Items[i].Clear();
    m_Entries[i].clear();
  }
  m_wListValue[0] = m_wListValue[1] = 0;
  m_dwMarketId = 0;
  m_nKind = page;
}

std::vector<int>& CHotItemMgr::Items() {
  static std::vector<int> items;
  return items;
}

void CHotItemMgr::ClearAll() { Items().clear(); }

