// Per-login data of shops, market and mall: the shop data and the mall basket
// of the game-wide object, the premium-currency exchange and the market of the
// local player, and the hot-item lists.
#pragma once

#include <string>
#include <vector>

#include "engine/game/KeptBytes.h"
#include "platform/win32/Types.h"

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
  // A hot-item index of a kind; kept as sent until the lists are read.
  static void ParseIndex(int kind, const BYTE* body, int length) {
    s_nLastKind = kind;
    s_Index.Keep(body, length);
  }
  static inline int s_nLastKind = -1;
  static inline SKeptBytes s_Index;
};

// The goods of the ticket exchange; kept as sent until its list is read.
class CTicketChangeMgr {
 public:
  static void ParseData(const BYTE* bytes, int length) { s_Kept.Keep(bytes, length); }
  static inline SKeptBytes s_Kept;
};
