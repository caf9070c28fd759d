#include "controls/CtrlGoodIcon.h"

#include "engine/game/GlobalData.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// The player's packs lie one after the other in its record array, in the
// order 4, 1, 2, 3, 5, 7, 8, 30, 31; the quick-use pack is the bag's last 7.
struct SPackPlace {
  int nPack;
  int nFirst;  // index of the first record
};

const SPackPlace kPlayerPacks[] = {
    {4, 0}, {1, 19}, {47, 19}, {6, 55}, {2, 62}, {3, 80}, {5, 82}, {7, 84}, {8, 159}, {30, 189}, {31, 219},
};

// The slot counts of those packs; pack 1 shows 36 of the bag's 43 records.
struct SPackSize {
  int nPack;
  int nSlots;
};
const SPackSize kPackSlots[] = {
    {4, 19}, {1, 36}, {47, 43}, {6, 7}, {2, 18}, {3, 2}, {5, 2}, {7, 75}, {8, 30}, {30, 30}, {31, 2}, {9, 39},
};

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

int CCtrlGoodIcon::FindPackMax(int pack) {
  if (!FindPackHead(pack)) return 0;
  for (const SPackSize& p : kPackSlots) {
    if (p.nPack == pack) return p.nSlots;
  }
  return 0;
}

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

tagGood* CCtrlGoodIcon::FindPackHead(int pack) {
  if (pack == 9) return g_pGlobalData ? g_pGlobalData->m_FurtherGoods : nullptr;
  if (!g_pCharacter) return nullptr;
  for (const SPackPlace& p : kPlayerPacks) {
    if (p.nPack == pack) return g_pCharacter->m_Items + p.nFirst;
  }
  return nullptr;
}

int CCtrlGoodIcon::ReturnItems(int pack, DWORD) {
  if (pack != 0 || !g_pCharacter) return 0;
  CCharacter& me = *g_pCharacter;
  if (me.m_nHoldMode != 1 && me.m_nHoldMode != 3) return 0;
  me.m_nHoldMode = 0;
  tagGood& held = me.m_HandItem;
  if (!held.GetSerial()) return 0;
  tagGood* target = nullptr;
  tagGood* source = FindPackHead(held.m_nFromPack);
  if (source && held.m_nFromPos >= 0 && held.m_nFromPos < FindPackMax(held.m_nFromPack) &&
      !source[held.m_nFromPos].GetSerial()) {
    target = &source[held.m_nFromPos];
  }
  tagGood* bag = FindPackHead(47);
  for (int i = 0; !target && bag && i < FindPackMax(47); i++) {
    if (!bag[i].GetSerial()) target = &bag[i];
  }
  if (!target) return 0;
  target->CopyFrom(held);
  held.Clear();
  return 1;
}

void CCtrlGoodIcon::UseItemAccel(int slot) {
  constexpr int kQuickUsePack = 6;
  tagGood* pack = FindPackHead(kQuickUsePack);
  if (!pack || slot < 0 || slot >= FindPackMax(kQuickUsePack) || !pack[slot].GetSerial()) return;
  CSelfHelper::UseItem(pack[slot].GetSerial());
}
