// Which item records a double click may use: the tips data's answer, else by
// item class and sub-type, stacking, and the house's upgrade target.
#include <algorithm>
#include <iterator>

#include "data/Good.h"
#include "data/TipsMgr.h"
#include "model/house/HouseData.h"
#include "world/Character.h"
#include "world/GoodPacks.h"

namespace {

constexpr BYTE kPetFlagUseBlocks = 0x03;
constexpr DWORD kSpecialStateUseBit = 0x200000;

// An inclusive range of item classes; a single class has lo == hi.
struct SUseRange {
  int nLo;
  int nHi;
};

template <size_t N>
bool InUseRanges(const SUseRange (&ranges)[N], int stdMode) {
  return std::any_of(std::begin(ranges), std::end(ranges),
                     [stdMode](const SUseRange &r) { return stdMode >= r.nLo && stdMode <= r.nHi; });
}

// Classes used whatever their sub-type. The rule reads "below 50 or 51":
// taken as 0-49 and 51 (class 50 is not used by a double click).
const SUseRange kUsableClasses[] = {{0, 49},    {51, 51},   {102, 102}, {152, 152}, {155, 156}, {161, 161},
                                    {165, 171}, {173, 174}, {178, 178}, {181, 181}, {246, 246}};

// Classes used only with one of their sub-types.
struct SUseShape {
  int nStdMode;
  int nShape;
};
const SUseShape kUsableShapes[] = {{101, 4},  {101, 5},  {108, 2},  {268, 18}, {268, 19},
                                   {268, 35}, {268, 36}, {268, 38}, {268, 40}, {272, 7}};
// Used when nothing else decided and the record does not stack.
const SUseRange kLateUsableClasses[] = {{60, 63}, {191, 191}, {276, 276}};
const SUseShape kLateUsableShapes[] = {{101, 1}};

bool InUseShapes(const SUseShape *begin, const SUseShape *end, int stdMode, int shape) {
  return std::any_of(begin, end, [&](const SUseShape &s) { return s.nStdMode == stdMode && s.nShape == shape; });
}

// The class-by-class rule before the stacking test: 1 usable, 0 undecided.
bool UsableByClass(const tagGood &good) {
  const int stdMode = good.GetStdMode();
  const int shape = good.GetShape();
  if (InUseRanges(kUsableClasses, stdMode)) return true;
  if (InUseShapes(std::begin(kUsableShapes), std::end(kUsableShapes), stdMode, shape)) return true;
  if (stdMode == 248) return shape < 19 || shape > 22;
  if (stdMode == 250)
    return good.IsItem() || (good.IsPet() && !(good.GetByte(GOOD_OFS_ITEM_FLAGS) & kPetFlagUseBlocks));
  return false;
}

bool UsableLate(const tagGood &good) {
  const int stdMode = good.GetStdMode();
  if (InUseRanges(kLateUsableClasses, stdMode)) return true;
  if (InUseShapes(std::begin(kLateUsableShapes), std::end(kLateUsableShapes), stdMode, good.GetShape())) return true;
  // A furniture upgrade item while the house holds no upgrade target.
  return stdMode == 209 && !CFurUpgradeMgr::TargetSerial();
}

}  // namespace

bool CGoodPacks::IsUsableGood(const tagGood *good) {
  if (!good || !good->GetSerial()) return false;
  // In a special state (the bless state word set) items are used only with
  // state bit 0x200000.
  if (g_pCharacter && g_pCharacter->m_nBlessState != 0 && !g_pCharacter->HasState(kSpecialStateUseBit)) return false;
  const int rule = g_TipsMgr.IsUsable(good);
  if (rule != -1) return rule != 0;
  return UsableByClass(*good) || IsSplitableGood(good, false) || UsableLate(*good);
}

