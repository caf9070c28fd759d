// CTradeHelper: the item mall's model. It keeps the catalogue of goods types
// and sub-types the server sends when the mall opens, the five featured goods
// (item pack 27), the three ranking lists, the look preview, the gift texts and
// the purchase records; the shelf of the sub-type on display is item pack 18
// (the NPC goods list) and the basket is pack 13, whose used count is the
// program-wide reserve counter of that pack, shared with the NPC shop window.
//
// One object lives in the game-wide companion object. The operations that the
// windows, the item slots and the split dialog call are static and work on
// that object; they do nothing without it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Good.h"
#include "platform/win32/Types.h"
#include "world/Previewer.h"

// A purchase record, one a basket entry being bought.
struct tagItemRec {
  DWORD dwKey = 0;        // the goods key (the basket entry's serial)
  WORD wAmount = 0;       // the amount of an item of at least 2, else 1
  DWORD dwOptions = 0;    // bit 0: the near-end option byte is set; bit 1: the class option
  DWORD dwConfirm = 0;    // bits 0 and 1 set when the request goes out
  WORD wLooks = 0;        // the picture id
  BYTE byNearEnd = 0;     // the option byte near the end of the image (items only)
  DWORD dwValue = 0;      // the value given to SetItemRec (16 bits)
  WORD wClassOption = 0;  // the option byte after the class word
  char szName[GOOD_NAME_SIZE] = {};
};

class CTradeHelper {
 public:
  // Chooses the new mall's model and window (CTradeHelperNew, 4430) over
  // this model and the item-mall window (876) for the mall goods list, the
  // buy menus, the purchase request and the featured goods (pack 27). Off in
  // the game; only tests turn it on.
  static inline bool UseNewMall = false;
  // The tick of the item-mall window's last goods request, which a featured
  // goods' click makes too; 0: none.
  static inline DWORD s_dwRequestTick = 0;

  static constexpr int kTypeLists = 10;
  static constexpr int kTypeEntrySize = 16;
  static constexpr int kFeatured = 5;
  static constexpr int kFeaturedWire = GOOD_IMAGE_SIZE + 4;
  static constexpr int kBasketLimit = 12;
  static constexpr int kPageGoods = 10;
  static constexpr int kRankNames = 15;
  static constexpr int kRankNameSize = 20;
  static constexpr int kReceiverMax = 16;
  static constexpr int kGiftMessageMax = 128;
  static constexpr int kShelfPack = 18;
  static constexpr int kFeaturedPack = 27;

  // A sub-type of a goods type, as on the wire: its key and its name (the
  // 16th byte is always 0).
  struct tagTypeEntry {
    WORD wKey = 0;
    char szName[kTypeEntrySize - 2] = {};
  };

  CTradeHelper();
  CTradeHelper(const CTradeHelper&) = delete;
  CTradeHelper& operator=(const CTradeHelper&) = delete;

  // The object in the companion object; null without it.
  static CTradeHelper* Self();

  // Empties the model for a new login: shelf, basket, types shown and asked,
  // featured goods, focus, last touched goods, gift state; the preview shows
  // the player again.
  void Clear();
  // Message 653: the type groups (the first `typesLength` bytes), then up to
  // five featured goods of 160 bytes each (the next `featuredLength` bytes),
  // kept ordered by the third byte of their value. A type entry is read only
  // while 16 bytes of the types part remain, a featured good only while 160
  // remain.
  void PrepareShelf(const BYTE* body, int typesLength, int featuredLength);
  // A shelf arrived in pack 18: its pages, the focus page, and the stock the
  // basket has not taken (the basket gives back what the shelf lacks).
  void InitShelf();
  // The ranking names of a buy menu of kind 128 (the whole message): up to
  // 15 entries of 20 bytes from offset 12; nothing for a message without a
  // header.
  void SetBuyMenuData(const BYTE* message, int length);
  void SetBuyMenuType(int flagA, int flagB);
  // The sub-type at `index` of goods type `type` (mod 10), else null.
  const tagTypeEntry* GetTypeEntry(int type, int index) const;
  int TypeCount(int type) const;
  // The purchase record at `index`, else null.
  const tagItemRec* GetItemRec(int index) const;
  // The basket's total in a money kind: 0 and 1 give the gold total, 2 the
  // second currency's; other kinds are not totalled and give 0.
  int64_t GetBasketTotal(int moneyKind) const;
  // The featured good of slot 0-4 and its value.
  const tagGood& GetFeatured(int slot) const { return m_Featured[slot < 0 || slot >= kFeatured ? 0 : slot]; }
  tagGood* FeaturedPack() { return m_Featured; }
  // A ranking entry (20 bytes: u16 presence, 16 bytes of name, u16 level) of
  // list 0-2, row 0-4: false when absent; the name ends within 16 bytes.
  static constexpr int kRankName = 16;
  bool GetRankEntry(int list, int row, char (&name)[kRankName + 1], int& level) const;

  // Asks for the shelf of a sub-type: type clamped to 1-9, index to 0..count
  // (the count itself asks key 0); pack 18 is emptied until it arrives. The
  // menu flag B goes along, inverted when `toggle` is set.
  static void SubmitType(int type, int index, bool toggle);
  // Asks for the sub-type of `type` whose key is `key`, and shows the page of
  // the goods `focusKey` when it arrives; nothing when no sub-type has that key.
  static void SubmitHot(int type, int key, int focusKey);
  static void ResubmitToggled();
  // Asks the server to open the mall and leaves the NPC menu.
  static void OpenMall();

  // Moves `amount` (0 buys 1) of the shelf goods `key` into the basket.
  static void ShelfToPushcart(int key, int amount);
  // The same from a record anywhere (the restaurant's purchase windows): the
  // record is emptied when its amount runs out.
  static void ShelfToPushcart(tagGood& goods, int amount);
  // Takes basket entry `index` back to the shelf.
  static void PushcartToShelf(int index);
  // Closes the basket's gaps, recounts the totals and opens or refreshes the
  // purchase window (917).
  static void UpdatePushcart();
  static void TouchItem(const tagGood& goods);
  // The receiver (at most 16 bytes) and the message (at most 128), cut on a
  // character boundary; null empties a text.
  static void SetGiftTexts(const char* receiver, const char* message);
  // Builds the purchase records from the basket, gives the basket's items
  // back and sends the purchase.
  static void ConfirmPushcart();
  // Sets or clears confirm bit `bit` of record `index` (when there is one)
  // with the value, then sends the purchase.
  static void SetItemRec(int index, int bit, bool on, int value);
  static void SendPushCart();
  static void ClearItemRec();
  static void ClearShelf();
  // Empties the basket (its items go back to their packs with
  // `returnItems`), the totals, the purchase records and the gift state.
  static void ClearPushcart(bool returnItems);

  int m_nPageCount = 0;
  int m_nCurPage = 0;
  int64_t m_nBasketTotal[2] = {};  // gold (money kinds 0 and 1), the second currency (kind 2)
  std::vector<tagTypeEntry> m_TypeLists[kTypeLists];
  int m_nShownType = 0, m_nRequestType = 0;
  int m_nShownIndex = 0, m_nRequestIndex = 0;
  int m_nFocusPage = -1;
  int m_nFocusKey = 0;
  CLooksPreviewer m_Previewer;
  tagGood m_Touched;
  DWORD m_dwTouchTick = 0;
  tagGood m_Featured[kFeatured];
  int32_t m_nFeaturedValue[kFeatured] = {};
  std::vector<tagItemRec> m_ItemRecs;
  int m_nPurchaseMode = 0;  // 0 for oneself, 1 a gift, 2 the send-item window's other action
  BYTE m_bRestaurantPurchase = 0;
  std::string m_strReceiver, m_strGiftMessage;
  int m_nMenuFlagA = 0, m_nMenuFlagB = 0;
  char m_szRankNames[kRankNames][kRankNameSize] = {};

  // The basket: pack 13, its slot count and its used count (the pack's
  // reserve counter, never more than its slots).
  struct SBasket {
    tagGood* head = nullptr;
    int slots = 0;
    int used = 0;
  };
  static SBasket FindBasket();
  // False, with the alert "购物篮已满", when 12 entries or all of pack 13's
  // slots are used.
  static bool BasketHasRoom(const SBasket& basket);

 protected:
  // The work both mall models share, on this object.
  // Empties the type lists and reads the catalogue and the featured goods.
  void ReadCatalogue(const BYTE* body, int typesLength, int featuredLength);
  // What Clear resets beside the shelf and the basket.
  void ResetBrowsing();
  // A shelf arrived: its pages of `pageGoods`, the shown type and index, the
  // focus page, and the stock the basket has not taken.
  void ReconcileShelf(int pageGoods);
  // Drops the basket's empty entries and recounts both totals; true when the
  // basket holds goods.
  bool RecountBasket();
  void TouchBasketHead();
  void RequestType(int type, int index, bool toggle);
  void RequestHot(int type, int key, int focusKey);
  // One purchase record a used basket entry.
  void BuildItemRecs();
  // Marks every record confirmed and sends them (message 1014).
  void SendItemRecs();
  // The totals, the records, the purchase mode and the gift texts.
  void ResetPurchase();
  void StoreGiftTexts(const char* receiver, const char* message);
};
