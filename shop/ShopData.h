// Per-login data of shops, market and mall: the shop data and the mall basket
// of the game-wide object, the premium-currency exchange and the market of the
// local player, and the hot-item lists.
#pragma once

#include <string>
#include <vector>

class CShopMgr {
 public:
  void Clear() { m_Rows.clear(); }
  std::vector<std::string> m_Rows;
};

class CTradeHelper {
 public:
  void Clear() { m_Basket.clear(); }
  // Tells the server the mall is asked for ("@dianquan") and opens the item mall.
  static void OpenMall();
  std::vector<int> m_Basket;
};

class CYuanBaoMgr {
 public:
  void Clear() { m_Offers.clear(); m_bReady = false; }
  void Init() { m_bReady = true; }
  std::vector<int> m_Offers;
  bool m_bReady = false;
};

class CMarketMgr {
 public:
  void Reset(int kind);
  std::vector<int> m_Rows;
  int m_nKind = 0;
};

class CHotItemMgr {
 public:
  static void ClearAll();
  static std::vector<int>& Items();
};
