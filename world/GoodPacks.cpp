#include "world/GoodPacks.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "data/ClientGoodBuf.h"
#include "data/Good.h"
#include "data/TipsMgr.h"
#include "engine/game/GlobalData.h"
#include "model/character/ClothesMgr.h"
#include "model/events/HundredGrid.h"
#include "model/house/HomeDetail.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/shop/ExchangeState.h"
#include "model/shop/TradeHelperNew.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// The player's packs lie in its array of 340 records.
struct SPackPlace {
  int nPack;
  int nFirst;  // index of the first record
  int nCount;
};

const SPackPlace kPlayerPacks[] = {
    {4, PACKS_EQUIP, 19},       {1, PACKS_BAG, 36},        {47, PACKS_BAG, 43},       {6, PACKS_BAG + 36, 7},
    {2, PACKS_PETS, 18},        {3, PACKS_PET_EGGS, 2},    {5, PACKS_PET_DECO, 2},    {7, PACKS_SECOND, 75},
    {8, PACKS_SHOP, 30},        {30, PACKS_SAFE, 30},      {31, PACKS_PET_BACK, 2},   {13, PACKS_NPC_TRADE, 32},
    {11, PACKS_TRADE_OWN, 9},   {12, PACKS_TRADE_PEER, 9}, {10, PACKS_PET_SALE, 32},  {21, PACKS_COMPOSE, 8},
    {22, PACKS_MAIL, 5},        {24, PACKS_SERVICE, 1},    {25, PACKS_SEND, 3},       {41, PACKS_DECO, 2},
    {42, PACKS_GRID, 9},        {43, PACKS_PRIZES, 8},     {51, PACKS_TICKET, 1},
};
constexpr int kHandPack = 0;
constexpr int kSharedPack = 9;
constexpr int kSharedCount = 39;
constexpr int kSafePack = 30;
constexpr int kSafeMax = 30;

const SPackPlace* FindPlace(int pack) {
  for (const SPackPlace& p : kPlayerPacks) {
    if (p.nPack == pack) return &p;
  }
  return nullptr;
}

constexpr int kLinkedSalePack = 39;
// The wardrobe's two packs (the clothes and the ornaments): each shelf's slot
// reads its entry from the wardrobe's catalogue, so the packs hold no records
// and count as many slots as the catalogue has entries.
constexpr int kWardrobeClothesPack = 32, kWardrobeOrnamentsPack = 35;
constexpr int kShopListPack = 18;  // the NPC's goods: a list as long as the shop sends

// The lists as long as the server or the bag makes them: the NPC's goods, the
// new mall's cut-price goods and the player's own wearable goods.
std::vector<tagGood>* FindListPack(int pack) {
  if (pack == kShopListPack) {
    SExchangeState* state = GetExchangeState();
    return state ? &state->serviceList : nullptr;
  }
  if (pack == CTradeHelperNew::kCutPricePack) return &CTradeHelperNew::Self()->m_CutPrice;
  if (pack == CTradeHelperNew::kWardrobePack) return &CTradeHelperNew::Self()->m_Wardrobe;
  return nullptr;
}

// The stores outside the player's array: the game-wide object's lists, the
// hundred-grid game's cells, offer and wheel, the mall's featured goods, and
// the restaurant's item pack and the shown employee's equipment.
struct SStorePlace {
  int nPack;
  tagGood* (*pfnHead)();
  int nCount;
};
const SStorePlace kOtherStores[] = {
    {15, [] { return g_pGlobalData ? g_pGlobalData->m_OPEquip : nullptr; }, 19},
    {17, [] { return g_pGlobalData ? g_pGlobalData->m_OPRidePets : nullptr; }, 2},
    {19, [] { return g_pGlobalData ? g_pGlobalData->m_StallGoods : nullptr; }, 32},
    {20, [] { return g_pGlobalData ? g_pGlobalData->m_StallGoods : nullptr; }, 18},
    {23, [] { return g_pCharacter ? g_pCharacter->m_Market.m_Items : nullptr; }, CMarketMgr::kMaxRows},
    {27,
     [] {
       if (CTradeHelper::UseNewMall) return CTradeHelperNew::Self()->FeaturedPack();
       return g_pGlobalData ? g_pGlobalData->m_TradeHelper.FeaturedPack() : nullptr;
     },
     CTradeHelper::kFeatured},
    {33, [] { return GetPackHeadItem(CHomeDetailMgr::Property(), 0); }, CHomeDetailMgr::CHomeProperty::GOOD_SLOTS},
    {44, [] { return g_HundredGridMgr.m_CellItems; }, CHundredGridMgr::kCells},
    {45, [] { return &g_HundredGridMgr.m_OfferItem; }, 1},
    {46, [] { return g_HundredGridMgr.m_ExchangeItems; }, CHundredGridMgr::kExchangeItems},
    {48, [] { return g_RestaurantEquipMgr.GetPackHead(); }, CRestaurantEmloyeeEquipMgr::kPackSlots},
    {49, [] { return g_RestaurantEquipMgr.GetEmployeeEquipHead(); }, CRestaurantEmloyeeEquipMgr::kEquipSlots},
    {50, [] { return g_RestaurantEquipMgr.GetEmployeeChujuHead(); }, CRestaurantEmloyeeEquipMgr::kCookwareSlots},
};
const SStorePlace* FindStore(int pack) {
  for (const SStorePlace& p : kOtherStores) {
    if (p.nPack == pack) return &p;
  }
  return nullptr;
}
// Pack 9 shows two slots while its window uses it otherwise.
constexpr int kSharedPackOtherCount = 2;
int g_nPackMode[CGoodPacks::kPackCount] = {};

// Packs that hold their items at their places; the other packs reserve, and
// keep their records together unless listed as uncompacted.
const int kStoragePacks[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19, 30, 31, 33, 34, 37, 38, 47, 48, 49, 50};
const int kUncompactedPacks[] = {25, 41};

bool PackListed(const int* first, const int* last, int pack) { return std::find(first, last, pack) != last; }

constexpr int kWholeBagPack = 47;  // the bag with all its 43 slots
constexpr int kClientBufferPack = 40;

int g_nPackReserve[CGoodPacks::kPackCount] = {};

bool HasReserveCounter(int pack) { return pack >= 0 && pack < CGoodPacks::kPackCount; }

// The pack a record returns to: the bag and its quick-use part are one.
int ReturnTargetPack(int source) { return source == 1 || source == 6 ? kWholeBagPack : source; }

// Puts a copy of the record back into its source pack; false when the pack
// has no room (or does not exist).
bool PutRecordBack(const tagGood& record) {
  const int source = record.m_nFromPack;
  if (source == 4 || source == 6 || source == 33) {
    tagGood* head = CGoodPacks::FindPackHead(source);
    const int slot = record.m_nFromPos;
    if (head && slot >= 0 && slot < CGoodPacks::FindPackMax(source) && !head[slot].GetSerial()) {
      head[slot].CopyFrom(record);
      return true;
    }
  }
  int slots = 0;
  tagGood* head = CGoodPacks::FindPack(ReturnTargetPack(source), slots);
  for (int i = 0; i < slots; i++) {
    tagGood& same = head[i];
    if (&same == &record || same.GetSerial() != record.GetSerial()) continue;
    CGoodPacks::JoinAmount(same, record);
    return true;
  }
  for (int i = 0; i < slots; i++) {
    if (head[i].GetSerial()) continue;
    head[i].CopyFrom(record);
    return true;
  }
  return false;
}

// The equipment slot kind of each worn item class.
struct SSlotKindOfClass {
  int nStdMode;
  int nKind;
};
const SSlotKindOfClass kSlotKinds[] = {
    {10, 0}, {11, 0}, {13, 17}, {18, 7},  {19, 7},  {26, 7},  {27, 7},  {20, 5},  {25, 5},  {32, 5},
    {21, 1}, {22, 2}, {23, 3},  {24, 4},  {33, 4},  {28, 9},  {29, 9},  {30, 10}, {31, 11}, {34, 12},
    {35, 13}, {36, 14}, {37, 15},
};
constexpr int kWornNowhere = 19;

}  // namespace

int GetClassSexNeed(int stdMode) {
  switch (stdMode) {
    case 10:
    case 28: return 1;
    case 11:
    case 29: return 2;
    default: return 0;
  }
}

int GetEquipSlotKind(int stdMode) {
  for (const SSlotKindOfClass& k : kSlotKinds) {
    if (k.nStdMode == stdMode) return k.nKind;
  }
  return kWornNowhere;
}

tagGood* CGoodPacks::FindPackHead(int pack) {
  if (std::vector<tagGood>* list = FindListPack(pack)) return list->empty() ? nullptr : list->data();
  if (pack == kShopListPack) return nullptr;
  if (pack == kClientBufferPack) return g_ClientGoodBufMgr.GetBuf();
  if (pack == kLinkedSalePack) return &g_LinkeItemSaleMgr.GetSaleItem()->item;
  if (pack == kSharedPack) return g_pGlobalData ? g_pGlobalData->m_FurtherGoods : nullptr;
  if (const SStorePlace* store = FindStore(pack)) return store->pfnHead();
  if (!g_pCharacter) return nullptr;
  if (pack == kHandPack) return &g_pCharacter->m_HandItem;
  const SPackPlace* place = FindPlace(pack);
  return place ? g_pCharacter->m_Items + place->nFirst : nullptr;
}

int CGoodPacks::FindPackMax(int pack) {
  if (std::vector<tagGood>* list = FindListPack(pack)) return static_cast<int>(list->size());
  if (pack == kShopListPack) return 0;
  if (pack == kClientBufferPack) return g_ClientGoodBufMgr.GetSlotCount();
  if (pack == kLinkedSalePack || pack == kHandPack) return 1;
  if (pack == kWardrobeClothesPack || pack == kWardrobeOrnamentsPack) return static_cast<int>(g_ClothesMgr.m_Items.size());
  if (pack == kSharedPack) return g_nPackMode[kSharedPack] ? kSharedPackOtherCount : kSharedCount;
  if (const SStorePlace* store = FindStore(pack)) return store->pfnHead() ? store->nCount : 0;
  // The rented storage has as many slots as the player rents, 30 at most.
  if (pack == kSafePack) {
    const int rented = g_pCharacter ? g_pCharacter->InfoByte(PLAYER_SAFE_PACK_SIZE) : 0;
    return rented < kSafeMax ? rented : kSafeMax;
  }
  const SPackPlace* place = FindPlace(pack);
  return place ? place->nCount : 0;
}

int CGoodPacks::GetPackMode(int pack) { return HasReserveCounter(pack) ? g_nPackMode[pack] : 0; }

void CGoodPacks::SetPackMode(int pack, int mode) {
  if (HasReserveCounter(pack)) g_nPackMode[pack] = mode;
}

tagGood* CGoodPacks::FindPack(int pack, int& slots) {
  tagGood* head = FindPackHead(pack);
  slots = head ? FindPackMax(pack) : 0;
  return head;
}

namespace {

// Whether any item (not a pet) of the pack passes the test.
template <class Test>
bool PackHasItem(int pack, Test test) {
  int slots = 0;
  const tagGood* head = CGoodPacks::FindPack(pack, slots);
  for (int i = 0; head && i < slots; i++) {
    if (head[i].GetSerial() && head[i].IsItem() && test(head[i])) return true;
  }
  return false;
}

}  // namespace

bool CGoodPacks::PackHasItemClass(int pack, int itemClass) {
  return PackHasItem(pack, [&](const tagGood& g) { return g.GetStdMode() == itemClass; });
}

bool CGoodPacks::PackHasItemClassShape(int pack, int itemClass, int shape) {
  return PackHasItem(pack, [&](const tagGood& g) { return g.GetStdMode() == itemClass && g.GetShape() == shape; });
}

bool CGoodPacks::PackHasItemInList(int pack, const WORD* indices, int count) {
  if (!indices || count <= 0) return false;
  return PackHasItem(pack, [&](const tagGood& g) { return std::find(indices, indices + count, g.GetIndex()) != indices + count; });
}

bool CGoodPacks::PackHasItemId(int pack, int index) {
  return PackHasItem(pack, [&](const tagGood& g) { return g.GetIndex() == index; });
}

bool CGoodPacks::IsStoragePack(int pack) {
  return PackListed(std::begin(kStoragePacks), std::end(kStoragePacks), pack);
}

bool CGoodPacks::IsCompactedPack(int pack) {
  return !IsStoragePack(pack) && !PackListed(std::begin(kUncompactedPacks), std::end(kUncompactedPacks), pack);
}

void CGoodPacks::ClearItems(int pack, DWORD id) {
  // The record on the mouse: nothing is held any more.
  if (pack == 0 && g_pCharacter && g_pCharacter->m_nHoldMode != 0 &&
      (id == 0 || g_pCharacter->m_HandItem.GetSerial() == id)) {
    EmptyMouse(*g_pCharacter);
    return;
  }
  int count = 0;
  tagGood* head = FindPack(pack, count);
  if (!head) return;
  if (id == 0) {
    ClearGoods(head, count);
    return;
  }
  for (int i = 0; i < count; i++) {
    if (head[i].GetSerial() != id) continue;
    head[i].Clear();
    if (!IsCompactedPack(pack)) continue;
    for (int j = i; j + 1 < count; j++) head[j].CopyFrom(head[j + 1]);
    head[count - 1].Clear();
    i--;  // the record moved up is looked at again
  }
}

int CGoodPacks::GetReserve(int pack) { return HasReserveCounter(pack) ? g_nPackReserve[pack] : 0; }

void CGoodPacks::SetReserve(int pack, int count) {
  if (HasReserveCounter(pack)) g_nPackReserve[pack] = std::max(count, 0);
}

bool CGoodPacks::ExceedReserveMax(int pack) {
  // Mode 0 of a row: any mode not listed before it in the pack's rows; a
  // limit of 0: none; -1: the pack's slot count.
  struct SReserveLimit {
    int nPack, nMode, nLimit;
  };
  static const SReserveLimit kLimits[] = {
      {10, 24, 18}, {10, 25, 32}, {10, 27, 8},  {10, 0, 0},   {11, 0, 9},  {13, 4, 1}, {13, 13, 1}, {13, 14, 1},
      {13, 15, 1},  {13, 16, 1},  {13, 17, 1},  {13, 12, 2},  {13, 0, 32}, {21, 0, 8}, {40, 0, -1}, {41, 0, 2},
  };
  const int mode = GetPackMode(pack);
  for (const SReserveLimit& row : kLimits) {
    if (row.nPack != pack || (row.nMode && row.nMode != mode)) continue;
    if (row.nLimit == 0) return false;
    return GetReserve(pack) >= (row.nLimit < 0 ? FindPackMax(pack) : row.nLimit);
  }
  return false;
}

int CGoodPacks::ReturnItems(int pack, DWORD serial) {
  tagGood* head = nullptr;
  int slots = 0;
  if (pack == -1) {
    if (g_pCharacter) head = &g_pCharacter->m_SubmitItem, slots = 1;
  } else if (pack == 0) {
    const bool holding = g_pCharacter && (g_pCharacter->m_nHoldMode == 1 || g_pCharacter->m_nHoldMode == 3);
    if (holding) head = &g_pCharacter->m_HandItem, slots = 1;
  } else {
    head = FindPack(pack, slots);
  }
  int returned = 0, stayed = 0;
  for (int i = 0; i < slots; i++) {
    tagGood& record = head[i];
    if (!record.GetSerial() || (serial && record.GetSerial() != serial)) continue;
    if (!PutRecordBack(record)) {
      stayed++;
      continue;
    }
    record.Clear();
    returned++;
  }
  if (pack == 0 && head && !stayed) g_pCharacter->m_nHoldMode = 0;
  // The pending request ends once its record went back. A record that fits
  // nowhere is not dropped: it goes onto the mouse (after the item held there
  // went back), and while the mouse cannot take it the request stays pending.
  if (pack == -1 && g_pCharacter) {
    CCharacter& me = *g_pCharacter;
    if (stayed && me.m_nHoldMode != 0) ReturnItems(0, 0);
    if (stayed && me.m_nHoldMode != 0) return returned;
    if (stayed) {
      HoldOnMouse(me, me.m_SubmitItem, me.m_SubmitItem.m_nFromPack, me.m_SubmitItem.m_nFromPos, 1);
      me.m_SubmitItem.Clear();
    }
    me.m_SelfHelper.EndSubmit();
  }
  SetReserve(pack, serial ? GetReserve(pack) - returned : stayed);
  return returned;
}

int CGoodPacks::GetSharedEquipSlot(int slot) {
  static constexpr int kPairs[][2] = {{10, 9}, {11, 4}, {12, 7}, {13, 3}, {14, 8}, {15, 1}, {18, 6}};
  for (const auto& pair : kPairs) {
    if (pair[0] == slot) return pair[1];
  }
  return 19;
}

namespace {

const int kStackableClasses[] = {152, 153, 156, 160, 174, 175, 180, 202, 267};

struct SStackableLooks {
  int nStdMode;
  int nLooks;
};
const SStackableLooks kStackableLooks[] = {{21, 15101}, {21, 15102}, {161, 2077}, {268, 1662}};

bool IsStackableClass(int stdMode, int looks) {
  if (stdMode > 250 || (stdMode >= 210 && stdMode <= 245)) return true;
  if (std::find(std::begin(kStackableClasses), std::end(kStackableClasses), stdMode) != std::end(kStackableClasses)) {
    return true;
  }
  for (const SStackableLooks& s : kStackableLooks) {
    if (s.nStdMode == stdMode && s.nLooks == looks) return true;
  }
  return false;
}

}  // namespace

bool CGoodPacks::IsSplitableGood(const tagGood* good, bool amountTest) {
  if (!good || !good->GetSerial()) return false;
  const int rule = g_TipsMgr.IsSplitable(good);
  if (rule != -1) return rule != 0;
  if (!IsStackableClass(good->GetStdMode(), good->GetLooks())) return false;
  return !amountTest || (good->IsItem() && good->GetAmount() > 1);
}

bool CGoodPacks::CanMerge(const tagGood* a, const tagGood* b) {
  if (!a || !b) return false;
  const int indexA = a->IsPet() ? 0 : a->GetIndex();
  const int indexB = b->IsPet() ? 0 : b->GetIndex();
  return indexA == indexB && a->GetStdMode() == b->GetStdMode() && IsSplitableGood(a, false) &&
         IsSplitableGood(b, false) && a->GetShape() == b->GetShape() && a->GetLooks() == b->GetLooks() &&
         a->GetLevel() == b->GetLevel();
}

void CGoodPacks::JoinAmount(tagGood& into, const tagGood& part) {
  into.SetAmount(std::max<int>(into.GetAmount(), 1) + std::max<int>(part.GetAmount(), 1));
}

void CGoodPacks::EmptyMouse(CCharacter& me) {
  me.m_nHoldMode = me.m_nHoldPack = me.m_nHoldSlot = 0;
  me.m_HandItem.Clear();
}

void CGoodPacks::HoldOnMouse(CCharacter& me, const tagGood& good, int pack, int slot, int mode) {
  me.m_nHoldMode = mode;
  me.m_nHoldPack = pack;
  me.m_nHoldSlot = slot;
  me.m_HandItem.CopyFrom(good);
  me.m_HandItem.SetFromPack(pack);
  me.m_HandItem.SetFromPos(slot);
}

bool CGoodPacks::SubmitPending(const CCharacter& me) { return me.m_SubmitItem.GetSerial() != 0; }
