// CTradeHelperNew: the new mall's model. It keeps what the item mall's model
// keeps (the catalogue, the featured goods, the basket's totals, the purchase
// records and the gift texts) and adds the shelf layout of the goods type on
// display, the player's own wearable goods (item pack 38), the cut-price list
// (item pack 37) with its own confirmation window, three recommended outfits
// and the goods previewer of the new mall window.
//
// One object lives for the whole program (Self). The shelf (pack 18) and the
// basket (pack 13) are the item mall's; the featured goods (pack 27) are this
// object's while CTradeHelper::UseNewMall is on. The static operations work on
// the one object; the window, the goods controls and the item slots call them.
#pragma once

#include <vector>

#include "model/shop/TradeHelper.h"

class CTradeHelperNew : public CTradeHelper {
 public:
  static constexpr int kCutPricePack = 37;
  static constexpr int kWardrobePack = 38;
  static constexpr int kWholeBagPack = 47;
  static constexpr int kCommends = 3;
  static constexpr int kCommendSize = 36;

  // The shelf styles the layout gives: two columns of five, one column of
  // seven, four columns of three (clothes).
  enum EShelfStyle { STYLE_ICON = 0, STYLE_FUNC = 1, STYLE_CLOTH = 2 };

  // The one object.
  static CTradeHelperNew* Self();

  // Empties the model when the new mall window goes: what the item mall's
  // Clear empties, the wardrobe goods and the cut-price purchase flag.
  void Clear();
  // Message 653 with UseNewMall on: the catalogue and featured goods as the
  // item mall reads them, the wardrobe goods from the bag, the previewer on
  // the player; requested type 1, index 0.
  void PrepareShelf(const BYTE* body, int typesLength, int featuredLength);
  // A shelf arrived in pack 18: the layout of its goods type, its pages, the
  // focus page and the stock the basket has not taken.
  void InitShelf();
  // Message 869: up to three recommended entries of 36 bytes; a shorter
  // remainder is ignored.
  void SetCommend(const BYTE* body, int length);
  // Buy menu sub-kind 3: the cut-price list, `count` goods images read while
  // whole images remain.
  void SetCutPrice(const BYTE* body, int length, int count);

  // A recommended outfit as the server sends it: its name (16 bytes), a
  // number shown under it, the figure's looks (from byte 20; the figure reads
  // 13 bytes there) and three looks options (bytes 28-30).
  struct tagCommendEntry {
    static constexpr int kNameSize = 16;
    static constexpr int kLooksAt = 20, kLooksSize = 13, kOptionsAt = 28;
    char szName[kNameSize + 1] = {};  // ends within the 16 bytes, never inside a character
    DWORD dwNumber = 0;
    BYTE byLooks[kLooksSize] = {};
    BYTE byOptions[3] = {};
  };
  // Recommended entry 0-2 (36 bytes), else null.
  const BYTE* GetCommend(int index) const;
  int CommendCount() const { return m_nCommends; }
  // Recommended entry 0-2 read field by field; false when there is none.
  bool GetCommendEntry(int index, tagCommendEntry& out) const;

  static void SubmitType(int type, int index, bool toggle);
  static void SubmitHot(int type, int key, int focusKey);
  static void OpenMall() { CTradeHelper::OpenMall(); }
  // Moves `amount` (0 buys 1) of goods `key` into the basket: from the
  // cut-price list when the cut-price flag is set, else from the shelf. An
  // item needs that many in stock (else nothing moves, silently); a pet
  // moves whole. The window refreshes (4430 type 9).
  static void ShelfToPushcart(int key, int amount);
  // Closes the basket's gaps, recounts the totals and, with goods in the
  // basket, opens the cut-price window (4433) for cut-price goods, else the
  // trade window (4432) for a purchase (0) or a gift (1).
  static void UpdatePushcart();
  static void SetGiftTexts(const char* receiver, const char* message);
  static void ConfirmPushcart();
  static void SendPushCart();
  static void ClearItemRec();
  static void ClearShelf();
  static void ClearPushcart(bool returnItems);
  // Sets or clears the cut-price purchase flag (the cut-price window clears
  // it when it goes).
  static void SetCutPricePurchase(bool on);

  // The item mall's operations on its own object: not this model's.
  static void ShelfToPushcart(tagGood& goods, int amount) = delete;
  static void PushcartToShelf(int index) = delete;
  static void ResubmitToggled() = delete;
  static void SetItemRec(int index, int bit, bool on, int value) = delete;

  int m_nColumns = 1, m_nRows = 1, m_nPageGoods = 1, m_nShelfStyle = STYLE_ICON;
  std::vector<tagGood> m_Wardrobe;  // pack 38
  std::vector<tagGood> m_CutPrice;  // pack 37
  BYTE m_byCommend[kCommends][kCommendSize] = {};
  int m_nCommends = 0;
  BYTE m_bCutPricePurchase = 0;
  CPreviewerGoods m_GoodsPreviewer;
  // When the new mall window last asked for goods (a tab or a featured
  // goods): its tabs stay locked for a second from then.
  DWORD m_dwRequestTick = 0;
};
