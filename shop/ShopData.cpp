#include "shop/ShopData.h"

void CMarketMgr::Reset(int kind) {
  m_Rows.clear();
  m_nKind = kind;
}

std::vector<int>& CHotItemMgr::Items() {
  static std::vector<int> items;
  return items;
}

void CHotItemMgr::ClearAll() { Items().clear(); }

