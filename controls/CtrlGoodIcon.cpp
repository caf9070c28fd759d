#include "controls/CtrlGoodIcon.h"

#include <algorithm>

#include "data/ClientGoodBuf.h"
#include "engine/game/GlobalData.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// The player's packs lie one after the other in its record array, in the
// order 4, 1, 2, 3, 5, 7, 8, 30, 31; the quick-use pack is the bag's last 7.
struct SPlayerPackPlace {
  int nPack;
  int nFirst;  // index of the first record
};

const SPlayerPackPlace kPlayerPacks[] = {
    {4, 0}, {1, 19}, {47, 19}, {6, 55}, {2, 62}, {3, 80}, {5, 82}, {7, 84}, {8, 159}, {30, 189}, {31, 219},
};

struct SPackSlotCount {
  int nPack;
  int nSlots;
};

// Slots by pack number. The bag shows 36 slots as pack 1 and all 43 as pack
// 47; pack 9 is the game-wide object's 39 records; pack 30's size follows a
// byte of the player that it keeps at most 30. The goods buffer's size is the
// buffer's own; packs of features whose lists are not kept yet have none.
const SPackSlotCount kPackSlotCounts[] = {
    {0, 1},   {24, 1},  {33, 1},  {45, 1},  {51, 1},  {1, 36},   {2, 18},  {20, 18}, {3, 2},
    {5, 2},   {17, 2},  {31, 2},  {41, 2},  {4, 19},  {15, 19},  {6, 7},   {7, 75},  {8, 30},
    {9, 39},  {10, 32}, {13, 32}, {19, 32}, {11, 9},  {12, 9},   {42, 9},  {21, 8},  {43, 8},
    {22, 5},  {27, 5},  {25, 3},  {49, 3},  {30, 30}, {39, 1},   {44, 100}, {46, 16}, {47, 43},
    {48, 432}, {50, 4},
};

// Packs whose reserve counter has a limit.
const int kReserveLimitedPacks[] = {10, 11, 13, 21, 40, 41};

constexpr int kWholeBagPack = 47;  // the bag with all its 43 slots
constexpr int kGoodsBufferPack = 40;

int g_nPackReserve[CCtrlGoodIcon::kPackCount] = {};

bool HasReserveCounter(int pack) { return pack >= 0 && pack < CCtrlGoodIcon::kPackCount; }

// The pack a record returns to: the bag and its quick-use part are one.
int ReturnTargetPack(int source) { return source == 1 || source == 6 ? kWholeBagPack : source; }

// Puts a copy of the record back into its source pack; false when the pack
// has no room (or does not exist).
bool PutRecordBack(const tagGood& record) {
  const int source = record.m_nFromPack;
  if (source == 4 || source == 6 || source == 33) {
    tagGood* head = CCtrlGoodIcon::FindPackHead(source);
    const int slot = record.m_nFromPos;
    if (head && slot >= 0 && slot < CCtrlGoodIcon::FindPackMax(source) && !head[slot].GetSerial()) {
      head[slot].CopyFrom(record);
      return true;
    }
  }
  int slots = 0;
  tagGood* head = CCtrlGoodIcon::FindPack(ReturnTargetPack(source), slots);
  for (int i = 0; i < slots; i++) {
    tagGood& same = head[i];
    if (&same == &record || same.GetSerial() != record.GetSerial()) continue;
    same.SetAmount(std::max<int>(same.GetAmount(), 1) + std::max<int>(record.GetAmount(), 1));
    return true;
  }
  for (int i = 0; i < slots; i++) {
    if (head[i].GetSerial()) continue;
    head[i].CopyFrom(record);
    return true;
  }
  return false;
}

}  // namespace

tagGood* CCtrlGoodIcon::FindPackHead(int pack) {
  if (pack == kGoodsBufferPack) return g_ClientGoodBufMgr.GetBuf();
  if (pack == 39) return &g_LinkeItemSaleMgr.GetSaleItem()->item;
  if (pack == 9) return g_pGlobalData ? g_pGlobalData->m_FurtherGoods : nullptr;
  if (!g_pCharacter) return nullptr;
  if (pack == 0) return &g_pCharacter->m_HandItem;
  for (const SPlayerPackPlace& p : kPlayerPacks) {
    if (p.nPack == pack) return g_pCharacter->m_Items + p.nFirst;
  }
  return nullptr;
}

int CCtrlGoodIcon::FindPackMax(int pack) {
  if (pack == kGoodsBufferPack) return g_ClientGoodBufMgr.GetSlotCount();
  for (const SPackSlotCount& p : kPackSlotCounts) {
    if (p.nPack == pack) return p.nSlots;
  }
  return 0;
}

tagGood* CCtrlGoodIcon::FindPack(int pack, int& slots) {
  tagGood* head = FindPackHead(pack);
  slots = head ? FindPackMax(pack) : 0;
  return head;
}

int CCtrlGoodIcon::GetReserve(int pack) { return HasReserveCounter(pack) ? g_nPackReserve[pack] : 0; }

void CCtrlGoodIcon::SetReserve(int pack, int count) {
  if (HasReserveCounter(pack)) g_nPackReserve[pack] = std::max(count, 0);
}

bool CCtrlGoodIcon::ExceedReserveMax(int pack) {
  const int* end = std::end(kReserveLimitedPacks);
  if (std::find(std::begin(kReserveLimitedPacks), end, pack) == end) return false;
  return GetReserve(pack) >= FindPackMax(pack);
}

int CCtrlGoodIcon::ReturnItems(int pack, DWORD serial) {
  tagGood* head = nullptr;
  int slots = 0;
  if (pack == -1) {
    if (g_pCharacter) head = &g_pCharacter->m_UseItem, slots = 1;
    CSelfHelper::EndSubmit();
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
  SetReserve(pack, serial ? GetReserve(pack) - returned : stayed);
  return returned;
}
