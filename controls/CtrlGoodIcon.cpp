#include "controls/CtrlGoodIcon.h"

#include "engine/game/GlobalData.h"
#include "world/Character.h"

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

}  // namespace

tagGood* CCtrlGoodIcon::FindPackHead(int pack) {
  if (pack == 9) return g_pGlobalData ? g_pGlobalData->m_FurtherGoods : nullptr;
  if (!g_pCharacter) return nullptr;
  for (const SPackPlace& p : kPlayerPacks) {
    if (p.nPack == pack) return g_pCharacter->m_Items + p.nFirst;
  }
  return nullptr;
}
