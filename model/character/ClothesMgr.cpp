/*
 * Builds a two-level clothes menu and its item lists from streams of property records, and works
 * out what share of each menu is owned. ParseMenu has to run before ParseItems, because it empties
 * the old data and items are listed only under menus that exist. Each item's data sits once in
 * m_Items, keyed by serial, while the menu lists hold just serial and order, so a changed serial
 * must be changed in both. The ratios are derived values, which ParseItems and UpdateItem
 * recompute.
 */
#include "model/character/ClothesMgr.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"

CClothesMgr g_ClothesMgr;
int g_bClothesWndOpen = 0;

namespace {

// The property types of the menu and entry lists.
enum : WORD { PROP_ITEM = 1, PROP_MAIN = 10, PROP_SUB = 11, PROP_NAME = 12, PROP_ORDER = 13 };

uint32_t PropU32(const SPropRecord& r) {
  ByteReader reader(r.pData, r.wLength);
  return reader.U32();
}

WORD PropU16(const SPropRecord& r) {
  ByteReader reader(r.pData, r.wLength);
  return reader.U16();
}

void SetMenuName(char (&out)[CClothesMgr::kNameSize], const SPropRecord& r) {
  char text[256] = {};
  ByteReader reader(r.pData, r.wLength);
  // At most 255 bytes are read, so the zeroed buffer keeps its terminator even when the record is
  // longer.
  reader.Text(text, sizeof text, std::min<int>(r.wLength, sizeof text - 1));
  BoundedGbkCopy(out, CClothesMgr::kNameSize, text);
}

void SortEntries(std::vector<CClothesMgr::SEntry>& list) {
  // The sort is stable, so entries of equal order stay in the sequence they arrived in.
  std::stable_sort(list.begin(), list.end(),
                   [](const CClothesMgr::SEntry& a, const CClothesMgr::SEntry& b) { return a.wOrder < b.wOrder; });
}

}  // namespace

void CClothesMgr::CSubClothesType::PushItem(int32_t serial, uint16_t order) {
  for (const SEntry& e : Items) {
    if (e.nSerial == serial && e.wOrder == order) return;
  }
  Items.push_back({serial, order});
}

void CClothesMgr::Clear() {
  m_Items.clear();
  m_Menus.clear();
  m_nOwnerId = 0;
  m_nKind = KIND_DREAM;
  m_nDirection = 4;
  m_Previewer.ClearLooks();
}

void CClothesMgr::ParseMenu(const BYTE* bytes, int length) {
  GUARD("CClothesMgr::ParseMenu");
  m_Menus.clear();
  m_nKind = KIND_DREAM;
  std::vector<SPropRecord> records;
  ReadPropList(bytes, length, records);
  bool subLast = false;  // whether the last menu made is a sub-menu
  // The stream is flat, and a record belongs to whatever was opened last. Main 1, name A, sub 2,
  // name B gives menu 1 called A, holding sub-menu 2 called B.
  for (const SPropRecord& r : records) {
    switch (r.wType) {
      case PROP_MAIN:
        m_Menus.emplace_back();
        m_Menus.back().wId = static_cast<uint16_t>(PropU32(r) & 0xFFFF);
        subLast = false;
        break;
      case PROP_SUB:
        // A sub-menu that comes before any main menu gets a parent made for it, since back() needs
        // a non-empty vector.
        if (m_Menus.empty()) m_Menus.emplace_back();
        m_Menus.back().Subs.emplace_back();
        m_Menus.back().Subs.back().nId = static_cast<int32_t>(PropU32(r) & 0xFFFF);
        subLast = true;
        break;
      case PROP_NAME:
        if (m_Menus.empty()) break;
        if (subLast && !m_Menus.back().Subs.empty()) {
          SetMenuName(m_Menus.back().Subs.back().szName, r);
        } else {
          SetMenuName(m_Menus.back().szName, r);
        }
        break;
      default:
        break;
    }
  }
  // The lists that referred to these items went with the old menus, so the items must be parsed
  // again after this.
  m_Items.clear();
}

// Falls back to the menu's own list when the sub id is unknown or out of range. If menu 3 has subs
// 1 and 2, then (3, 2) gives sub 2's list, (3, 9) gives menu 3's own list, and (7, 1) gives null
// when there is no menu 7. The pointer leads into m_Menus and holds only until those vectors
// change.
std::vector<CClothesMgr::SEntry>* CClothesMgr::FindList(int32_t mainId, int32_t subId) {
  if (mainId < 0 || mainId > 0xFFFF) return nullptr;
  for (CClothesType& menu : m_Menus) {
    if (menu.wId != mainId) continue;
    if (subId >= 0 && subId <= 0xFFFF) {
      for (CSubClothesType& sub : menu.Subs) {
        if (sub.nId == subId) return &sub.Items;
      }
    }
    return &menu.Items;
  }
  return nullptr;
}

void CClothesMgr::ParseItems(const BYTE* bytes, int length) {
  GUARD("CClothesMgr::ParseItems");
  std::vector<SPropRecord> records;
  ReadPropList(bytes, length, records);
  int32_t mainId = 0, subId = 0;
  uint16_t order = 0;
  // The lookup below runs only when an id changes, so the starting pair 0, 0 needs its own.
  std::vector<SEntry>* list = FindList(0, 0);
  for (const SPropRecord& r : records) {
    switch (r.wType) {
      case PROP_MAIN:
      case PROP_SUB: {
        // Only the id named by the record changes and the other is kept: after main 1, sub 2, main
        // 3, the lookup is for (3, 2) until another sub record comes.
        int32_t& id = r.wType == PROP_MAIN ? mainId : subId;
        const int32_t value = static_cast<int32_t>(PropU32(r));
        if (value != id) {
          id = value;
          list = FindList(mainId, subId);
        }
        break;
      }
      case PROP_ORDER:
        // The order applies to each following item until the next order record.
        order = PropU16(r);
        break;
      case PROP_ITEM: {
        // Only a whole item image is an entry.
        if (r.wLength != GOOD_IMAGE_SIZE) {
          LogDroppedFrame("CClothesMgr::ParseItems: an entry of %d bytes skipped", r.wLength);
          break;
        }
        SItem item;
        item.Good.SetData(r.pData);
        item.nOrder = order;
        const int32_t serial = static_cast<int32_t>(item.Good.GetSerial());
        // Stored before the list check, so FindItem knows an item even when no menu lists it. A
        // repeated serial replaces the earlier image.
        m_Items[serial] = item;
        if (!list) {
          char line[64];
          std::snprintf(line, sizeof line, "undefined menu id: %d,%d\n", mainId, subId);
          NetDebugText(line);
          break;
        }
        bool there = false;
        // Only the same serial with the same order is a duplicate. One serial may stand in a list
        // under two orders, and CalculatePercent then counts it twice.
        for (const SEntry& e : *list) there = there || (e.nSerial == serial && e.wOrder == order);
        if (!there) list->push_back({serial, order});
        break;
      }
      default:
        break;
    }
  }
  SortClothes();
  CalculatePercent();
}

const CClothesMgr::SItem* CClothesMgr::FindItem(int32_t serial) const {
  auto it = m_Items.find(serial);
  return it == m_Items.end() ? nullptr : &it->second;
}

bool CClothesMgr::IsPlaceholder(const tagGood& good) {
  return good.IsItem() && (good.GetByte(kPlaceholderFlag) & kPlaceholderBit) != 0;
}

// Returns -1 for an unknown serial and leaves the counters alone, 0 for a placeholder, which adds
// to total only, and 1 for an owned item, which adds to both. The counters accumulate, so the
// caller must set them to zero first.
int CClothesMgr::IsRealItem(int32_t serial, int& owned, int& total) const {
  const SItem* item = FindItem(serial);
  if (!item) return -1;
  total++;
  if (IsPlaceholder(item->Good)) return 0;
  owned++;
  return 1;
}

void CClothesMgr::SortClothes() {
  for (CClothesType& menu : m_Menus) {
    SortEntries(menu.Items);
    for (CSubClothesType& sub : menu.Subs) SortEntries(sub.Items);
  }
}

// A menu's ratio is taken over its own entries and those of its subs together, not averaged from
// the sub ratios. With 1 of 2 owned directly and 1 of 4 in a sub, the sub gets 0.25 and the menu
// 2/6, about 0.33. An empty list gives 0 rather than a division by zero.
void CClothesMgr::CalculatePercent() {
  auto ratio = [](int owned, int total) { return total ? static_cast<float>(owned) / static_cast<float>(total) : 0.f; };
  for (CClothesType& menu : m_Menus) {
    int owned = 0, total = 0;
    for (const SEntry& e : menu.Items) IsRealItem(e.nSerial, owned, total);
    for (CSubClothesType& sub : menu.Subs) {
      int subOwned = 0, subTotal = 0;
      for (const SEntry& e : sub.Items) IsRealItem(e.nSerial, subOwned, subTotal);
      sub.fRatio = ratio(subOwned, subTotal);
      owned += subOwned;
      total += subTotal;
    }
    menu.fRatio = ratio(owned, total);
  }
}

bool CClothesMgr::UpdateItem(int32_t serial, const BYTE* patches, int length) {
  GUARD("CClothesMgr::UpdateItem");
  auto it = m_Items.find(serial);
  if (it == m_Items.end()) {
    NetDebugText("item not found\n");
    return false;
  }
  // The patch may change the serial, which is the key in m_Items, so it is applied to a copy and
  // the new serial is read before anything stored is touched.
  SItem copy = it->second;
  copy.Good.ApplyPatch(patches, length);
  const int32_t newSerial = static_cast<int32_t>(copy.Good.GetSerial());
  if (newSerial == serial) {
    it->second = copy;
  } else {
    // The lists refer to items by serial alone, so each occurrence has to follow the new key or it
    // would no longer find its item. The order values stay as they were, which is why no new sort
    // is needed.
    auto rekey = [&](std::vector<SEntry>& list) {
      for (SEntry& e : list) {
        if (e.nSerial == serial) e.nSerial = newSerial;
      }
    };
    for (CClothesType& menu : m_Menus) {
      rekey(menu.Items);
      for (CSubClothesType& sub : menu.Subs) rekey(sub.Items);
    }
    m_Items.erase(it);
    m_Items[newSerial] = copy;
  }
  // A patch can set or clear the placeholder bit, which changes the owned counts even when the
  // serial stays the same.
  CalculatePercent();
  PostWnd(WND_CLOTHES, 3, 0);
  return true;
}

void CClothesMgr::ResetLooks(int32_t ownerId) {
  GUARD("CClothesMgr::ResetLooks");
  m_Previewer.ClearLooks();
  m_Previewer.InitLooks(static_cast<DWORD>(ownerId));
}
