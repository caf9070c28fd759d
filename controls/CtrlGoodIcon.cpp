#include "controls/CtrlGoodIcon.h"

#include <algorithm>
#include <iterator>

#include "data/Good.h"
#include "engine/game/GlobalData.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// The player's packs lie one after the other in its record array, in the
// order 4, 1, 2, 3, 5, 7, 8, 30, 31; the quick-use pack is the bag's last 7.
struct SPackPlace {
  int nPack;
  int nFirst;  // index of the first record
  int nCount;
};

const SPackPlace kPlayerPacks[] = {
    {4, 0, 19},  {1, 19, 43}, {47, 19, 43},  {6, 55, 7},    {2, 62, 18},   {3, 80, 2},
    {5, 82, 2},  {7, 84, 75}, {8, 159, 30},  {30, 189, 30}, {31, 219, 2},
};
constexpr int kSharedPack = 9;
constexpr int kSharedCount = 39;

const int kStoragePacks[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19, 30, 31, 33, 34, 47, 48, 49, 50};
const int kUncompactedPacks[] = {25, 41};

const SPackPlace* FindPlace(int pack) {
  for (const SPackPlace& p : kPlayerPacks) {
    if (p.nPack == pack) return &p;
  }
  return nullptr;
}

bool Listed(const int* first, const int* last, int pack) { return std::find(first, last, pack) != last; }

// The record back into its source slot when that is empty; the record is
// cleared either way.
void PutBack(tagGood& record) {
  if (!record.GetSerial()) return;
  tagGood* head = CCtrlGoodIcon::FindPackHead(record.m_nFromPack);
  const int slot = record.m_nFromPos;
  if (head && slot >= 0 && slot < CCtrlGoodIcon::FindPackMax(record.m_nFromPack) && !head[slot].GetSerial()) {
    head[slot].CopyFrom(record);
  }
  record.Clear();
}

}  // namespace

tagGood* CCtrlGoodIcon::FindPackHead(int pack) {
  if (pack == kSharedPack) return g_pGlobalData ? g_pGlobalData->m_FurtherGoods : nullptr;
  const SPackPlace* place = FindPlace(pack);
  return place && g_pCharacter ? g_pCharacter->m_Items + place->nFirst : nullptr;
}

int CCtrlGoodIcon::FindPackMax(int pack) {
  if (pack == kSharedPack) return kSharedCount;
  const SPackPlace* place = FindPlace(pack);
  return place ? place->nCount : 0;
}

bool CCtrlGoodIcon::IsStoragePack(int pack) {
  return Listed(std::begin(kStoragePacks), std::end(kStoragePacks), pack);
}

bool CCtrlGoodIcon::IsCompactedPack(int pack) {
  return !IsStoragePack(pack) && !Listed(std::begin(kUncompactedPacks), std::end(kUncompactedPacks), pack);
}

void CCtrlGoodIcon::ClearItems(int pack, DWORD id) {
  tagGood* head = FindPackHead(pack);
  const int count = FindPackMax(pack);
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

void CCtrlGoodIcon::ReturnItems(int kind, DWORD) {
  if (!g_pCharacter) return;
  if (kind == -1) {
    PutBack(g_pCharacter->m_HandItem);
    g_pCharacter->m_nHoldMode = 0;
  } else if (kind == 0 && CSelfHelper::CheckSubmit()) {
    tagGood held;
    held.CopyFrom(CSelfHelper::SubmittedItem());
    PutBack(held);
    CSelfHelper::EndSubmit();
  }
}
