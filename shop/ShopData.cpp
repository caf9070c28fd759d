#include "shop/ShopData.h"

#include <cstring>

#include "platform/bytes/ByteReader.h"
#include "shop/ExchangeState.h"

namespace {

constexpr int kMenuHeaderSize = 12;
constexpr int kShelfPageGoods = 10;

}  // namespace

void CTradeHelper::Clear() {
  m_Basket.clear();
  m_MallItems.clear();
  std::memset(m_szRankNames, 0, sizeof m_szRankNames);
  m_nMenuFlagA = m_nMenuFlagB = 0;
  m_nPageCount = m_nPage = 0;
}

void CTradeHelper::SetBuyMenuData(const BYTE* message, int length) {
  if (!message || length < kMenuHeaderSize) return;
  std::memset(m_szRankNames, 0, sizeof m_szRankNames);
  ByteReader r(message, length);
  r.Seek(kMenuHeaderSize);
  for (int i = 0; i < kRankNames && r.Remaining() >= kRankNameSize; i++) r.Bytes(m_szRankNames[i], kRankNameSize);
  // A name fills its field: the last byte ends it.
  for (char* name : m_szRankNames) name[kRankNameSize - 1] = '\0';
}

void CTradeHelper::SetBuyMenuType(int flagA, int flagB) {
  m_nMenuFlagA = flagA;
  m_nMenuFlagB = flagB;
}

void CTradeHelper::InitShelf(const SExchangeState& state) {
  m_nPageCount = (static_cast<int>(state.serviceList.size()) + kShelfPageGoods - 1) / kShelfPageGoods;
  m_nPage = 0;
}

void CMarketMgr::Reset(int kind) {
  m_Rows.clear();
  m_dwMarketId = 0;
  m_nKind = kind;
}

std::vector<int>& CHotItemMgr::Items() {
  static std::vector<int> items;
  return items;
}

void CHotItemMgr::ClearAll() { Items().clear(); }
