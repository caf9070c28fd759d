// Per-login data of shops, market and mall: the shop data and the mall basket
// of the game-wide object, the premium-currency exchange and the market of the
// local player, and the hot-item lists.
#pragma once

#include <string>
#include <vector>

#include "data/Good.h"
#include "platform/win32/Types.h"

struct SExchangeState;

class CShopMgr {
 public:
  void Clear() { m_Rows.clear(); }
  std::vector<std::string> m_Rows;
};

class CTradeHelper {
 public:
  static constexpr int kRankNames = 15;
  static constexpr int kRankNameSize = 20;

  void Clear();
  // The ranking names of a buy menu of mode 128 (the whole message): up to
  // 15 entries of 20 bytes from offset 12; nothing for a message without a
  // header.
  void SetBuyMenuData(const BYTE* message, int length);
  // The two flags of the last buy menu.
  void SetBuyMenuType(int flagA, int flagB);
  // A mall shelf arrived in the NPC goods list: its pages of ten goods, the
  // first one shown.
  void InitShelf(const SExchangeState& state);

  std::vector<int> m_Basket;
  std::vector<tagGood> m_MallItems;  // the mall item list of buy menus of mode 3
  char m_szRankNames[kRankNames][kRankNameSize] = {};
  int m_nMenuFlagA = 0, m_nMenuFlagB = 0;
  int m_nPageCount = 0, m_nPage = 0;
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
  DWORD m_dwMarketId = 0;  // the market the market windows talk to; 0 the NPC's
  int m_nKind = 0;
};

class CHotItemMgr {
 public:
  static void ClearAll();
  static std::vector<int>& Items();
};
