#include "controls/CtrlGoodIcon.h"

#include "engine/game/GlobalData.h"
#include "world/Character.h"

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

}  // namespace

tagGood* CCtrlGoodIcon::FindPackHead(int pack) {
  if (pack == kSharedPack) return g_pGlobalData ? g_pGlobalData->m_FurtherGoods : nullptr;
  if (!g_pCharacter) return nullptr;
  if (pack == kHandPack) return &g_pCharacter->m_HandItem;
  const SPackPlace* place = FindPlace(pack);
  return place ? g_pCharacter->m_Items + place->nFirst : nullptr;
}

int CCtrlGoodIcon::FindPackMax(int pack) {
  if (pack == kSharedPack) return kSharedCount;
  if (pack == kHandPack) return 1;
  // The rented storage has as many slots as the player rents, 30 at most.
  if (pack == kSafePack) {
    const int rented = g_pCharacter ? g_pCharacter->InfoByte(PLAYER_SAFE_PACK_SIZE) : 0;
    return rented < kSafeMax ? rented : kSafeMax;
  }
  const SPackPlace* place = FindPlace(pack);
  return place ? place->nCount : 0;
}
