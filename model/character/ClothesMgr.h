// CClothesMgr: the wardrobe's catalogue. The server sends its menus (main
// menus with their sub-menus), then its entries (item records with an order
// number, filed under a main and sub id), then opens the window; single
// entries are patched later. The catalogue outlives the window, which only
// reads it, and keeps the try-on figure of the wardrobe's owner.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/Good.h"
#include "gui/TagClass.h"
#include "platform/win32/Types.h"
#include "world/Previewer.h"

class CClothesMgr : public CCtrlBaseTag {
 public:
  static constexpr int kNameSize = 16;        // at most 15 bytes and a terminator
  static constexpr int kPlaceholderFlag = 146;  // the flag byte of an entry the player does not own
  static constexpr BYTE kPlaceholderBit = 0x40;
  enum { KIND_DREAM = 0, KIND_HOUSE = 1 };

  struct SEntry {
    int32_t nSerial = 0;
    uint16_t wOrder = 0;
  };
  struct CSubClothesType {
    int32_t nId = 0;
    char szName[kNameSize] = {};
    std::vector<SEntry> Items;
    float fRatio = 0;
    // Adds the entry unless one of the same serial and order is there.
    void PushItem(int32_t serial, uint16_t order);
  };
  struct CClothesType {
    uint16_t wId = 0;
    char szName[kNameSize] = {};
    std::vector<SEntry> Items;
    float fRatio = 0;
    std::vector<CSubClothesType> Subs;
  };
  struct SItem {
    tagGood Good;
    int32_t nOrder = 0;
  };

  // Property list: 10 a main menu, 11 a sub-menu of the last main menu, 12
  // the name of the last made. Empties the menus, the kind and the entries.
  void ParseMenu(const BYTE* bytes, int length);
  // Property list: 10 the main id, 11 the sub id, 13 the order number, 1 an
  // entry's 156-byte item image; then sorts and counts.
  void ParseItems(const BYTE* bytes, int length);
  // The entry list of (main, sub): the sub-menu's, else the main menu's own;
  // null when no main menu has the id.
  std::vector<SEntry>* FindList(int32_t mainId, int32_t subId);
  const SItem* FindItem(int32_t serial) const;
  // -1 not in the catalogue (nothing counted); 0 a placeholder; 1 owned.
  int IsRealItem(int32_t serial, int& owned, int& total) const;
  static bool IsPlaceholder(const tagGood& good);
  void SortClothes();
  void CalculatePercent();
  // Applies {u16 length, u16 offset, bytes} patches to the entry `serial`; a
  // patch that changes the serial re-files the entry under the new one.
  bool UpdateItem(int32_t serial, const BYTE* patches, int length);
  // The try-on figure anew, from the owner's looks (0: the player's own).
  void ResetLooks(int32_t ownerId);
  void TurnRight() { m_nDirection = (m_nDirection + 1) % 8; }
  void TurnLeft() { m_nDirection = m_nDirection > 0 ? m_nDirection - 1 : 7; }
  void Clear();

  std::map<int32_t, SItem> m_Items;
  std::vector<CClothesType> m_Menus;
  CLooksPreviewer m_Previewer;
  int m_nDirection = 4;
  int32_t m_nOwnerId = 0;
  int32_t m_nKind = KIND_DREAM;
};

extern CClothesMgr g_ClothesMgr;
// 1 while a wardrobe window exists.
extern int g_bClothesWndOpen;
