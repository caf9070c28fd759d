// Per-login data of shops, market and mall: the shop data and the mall basket
// of the game-wide object, the premium-currency exchange and the market of the
// local player, and the hot-item lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Good.h"
#include "engine/game/KeptBytes.h"
#include "platform/win32/Types.h"

struct SExchangeState;

class CShopMgr {
 public:
  // The kinds of shop data: 0 player-shop creation, 1 the viewed shop's head,
  // 2 its goods part, 3 the bill, 5 point-shop creation.
  static constexpr int kMerKinds = 7;
  void Clear();
  // Keeps the bytes of one kind (0-6; others are ignored).
  void InitMerData(int kind, const BYTE* data, int length);
  // A shop list: its two words, two bytes and the list bytes.
  void InitShopList(WORD first, WORD second, BYTE third, BYTE fourth, const BYTE* body, int length);
  void InitPointShopList(WORD first, WORD second, BYTE third, BYTE fourth, const BYTE* body, int length);
  // The text of a shop operation.
  void ParseOperation(int operation, const char* text);

  struct SShopList {
    WORD wFirst = 0, wSecond = 0;
    BYTE byThird = 0, byFourth = 0;
    std::string strBytes;
  };
  std::vector<std::string> m_Rows;
  std::string m_MerData[kMerKinds];
  SShopList m_ShopList, m_PointShopList;
  int m_nOperation = 0;
  std::string m_strOperation;
  WORD m_wViewMode = 0;     // the part of the last shop data
  float m_fListValue = 0;   // the float of the last shop list
};

class CTradeHelper {
 public:
  static constexpr int kRankNames = 15;
  static constexpr int kRankNameSize = 20;

  void Clear();
  // Tells the server the mall is asked for ("@dianquan") and opens the item mall.
  static void OpenMall();
  // The ranking names of a buy menu of mode 128 (the whole message): up to
  // 15 entries of 20 bytes from offset 12; nothing for a message without a
  // header.
  void SetBuyMenuData(const BYTE* message, int length);
  // The two flags of the last buy menu.
  void SetBuyMenuType(int flagA, int flagB);
  // A mall shelf arrived in the NPC goods list: its pages of ten goods, the
  // first one shown.
  void InitShelf(const SExchangeState& state);
  // The mall's shelf types: a text part of `textLength` bytes, then records
  // of an item image and a 4-byte value (`recordLength` bytes in all).
  void PrepareShelf(const BYTE* body, int textLength, int recordLength);
  // The new mall's recommendations (kept as sent).
  void SetCommend(const BYTE* body, int length);
  // Recounts the shopping basket (pack 13): closes the gaps of emptied
  // records, sums price times count (a count of 0 is one) into the total of
  // currencies 0 and 1 and that of currency 2.
  static void UpdatePushcart();

  // A purchase of the cart: the goods' id, two values and a flag.
  struct SCartEntry {
    DWORD dwId = 0;
    WORD wFirst = 0, wSecond = 0;
    bool bFlag = false;
  };

  std::vector<int> m_Basket;
  int64_t m_nBasketTotal[2] = {};  // the basket's value in currencies 0/1 and in currency 2
  std::vector<SCartEntry> m_Cart;  // the purchases the cart sends
  int m_nGiftMode = 0;             // 1 and 2 send the cart as a gift
  std::string m_strReceiver, m_strGiftMessage;
  std::vector<tagGood> m_MallItems;  // the mall item list of buy menus of mode 3
  char m_szRankNames[kRankNames][kRankNameSize] = {};
  int m_nMenuFlagA = 0, m_nMenuFlagB = 0;
  int m_nPageCount = 0, m_nPage = 0;
  std::string m_strShelfText;          // the shelf types' text part
  std::vector<tagGood> m_ShelfTypes;   // the shelf types' items
  std::vector<int32_t> m_ShelfValues;  // and the value of each
  std::string m_strCommend;
};

class CYuanBaoMgr {
 public:
  void Clear() {
    m_Offers.clear();
    m_bReady = false;
    m_strData.clear();
    m_nType = 0;
    m_nProto = 0;
  }
  void Init() { m_bReady = true; }
  // The premium-currency list's text; the list's kind is cleared (set it after).
  void InitData(const std::string& text) {
    m_strData = text;
    m_nType = 0;
  }
  void SetType(int type) { m_nType = type; }
  // The exchange's protocol (0 or 1).
  void InitProto(int proto) { m_nProto = proto; }
  std::vector<int> m_Offers;
  int m_nProto = 0;
  bool m_bReady = false;
  std::string m_strData;
  int m_nType = 0;
};

class CMarketMgr {
 public:
  static constexpr int kMaxRows = 20;
  static constexpr int kEntrySize = 16;

  // A new page: the rows, their texts and both kinds cleared.
  void Reset(int page);
  // A market record: an item image and 16 bytes of text; a row beyond the
  // 20th is dropped.
  void SetData(const BYTE* record);
  int Count() const { return static_cast<int>(m_Records.size()); }
  int Page() const { return m_nKind; }
  int QueryKind() const { return m_wListValue[0]; }
  int ListKind() const { return m_wListValue[1]; }

  std::vector<int> m_Rows;
  std::vector<std::string> m_Records;
  tagGood m_Items[kMaxRows];          // the rows as item pack 23
  std::string m_Entries[kMaxRows];    // the text beside each row
  std::string m_strSearch;            // the last search text
  WORD m_wListValue[2] = {};  // the query kind (u16 at 6) and list kind (u16 at 10) of the market list
  DWORD m_dwMarketId = 0;  // the market the market windows talk to; 0 the NPC's
  int m_nKind = 0;         // the page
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
