// Three small managers over the item record: the goods buffer, into which the
// exchange windows move the items the player hands over (pack 40 of the item
// slot code; the buffer's item count is that pack's reserve counter); the
// linked-sale entries, whose second entry is the item offered through an item
// link (pack 39); and the lookup of an item by pack and serial.
#pragma once

#include <cstdint>
#include <string>

#include "data/Good.h"
#include "platform/win32/Types.h"

class CClientGoodBufMgr {
 public:
  static constexpr int kMaxSlots = 32;

  CClientGoodBufMgr();

  // Gives everything back, then allows min(slots, 32) items for the window
  // of the given kind; the notify code is cleared.
  void InitBuf(int slots, BYTE userKind);
  // Every buffered item back to the pack and slot it came from.
  void FreeBuf();
  // Moves the item with that serial into the buffer, unless the buffer is
  // full or the serial is 0. It is looked for in the record kept apart for a
  // pending operation, on the pointer, then in packs 1 to 39 slot by slot; the
  // copy records where it came from (for the two held records, where they
  // came from), the original is cleared and, with notify set, the notify code
  // goes to the main window. Nothing happens for a serial no pack holds.
  void PutGood(DWORD serial, bool notify);
  // The serial of the first record of the pack that has a serial and that
  // template index (a pet counts as index 0); 0 when there is none.
  static DWORD FindItemByIndex(int pack, int index);

  tagGood* GetBuf() { return m_Goods; }
  int GetGoodCount() const;
  int GetSlotCount() const { return m_nSlots; }
  BYTE GetUserKind() const { return m_byUserKind; }
  void SetNotify(UINT code, intptr_t type, intptr_t data);
  // Sends the notify code to the main window, when one is set.
  void Notify() const;

 private:
  int m_nSlots = 0;
  tagGood m_Goods[kMaxSlots];
  UINT m_nNotifyCode = 0;  // 0: none
  intptr_t m_nNotifyType = 0, m_nNotifyData = 0;
  BYTE m_byUserKind = 0;
};

// An item offered for sale through an item link.
struct SLinkeItemSale {
  DWORD dwSaleId = 0;
  DWORD dwWord2 = 0, dwWord3 = 0;
  tagGood item;
  std::string strDesc;
  DWORD dwPrice = 0;
  std::string strText2;
};

class CLinkeItemSaleMgr {
 public:
  // The entries start empty; no clear runs here, as a cleared record refreshes
  // what depends on the packs, which a program-wide object may not reach
  // before the others are built.
  CLinkeItemSaleMgr() = default;
  void Clear();
  // The entry the linked-item buy window shows.
  SLinkeItemSale* GetSaleItem() { return &m_Entries[1]; }

 private:
  SLinkeItemSale m_Entries[2];
};

class CItemsMgr {
 public:
  // The record of the pack with that serial; null when none has it, for
  // serial 0, or when the pack does not exist.
  tagGood* FindItem(int pack, DWORD serial) const;
};

extern CClientGoodBufMgr g_ClientGoodBufMgr;
extern CLinkeItemSaleMgr g_LinkeItemSaleMgr;
extern CItemsMgr g_ItemsMgr;
