/*
 * Decides whether a record can be split and whether two records may become one stack, and adds up
 * their amounts. IsSplitableGood asks g_TipsMgr first and falls back on the class and looks
 * tables; CanMerge applies it to both records without the amount test, so a single unit can still
 * qualify. JoinAmount checks nothing itself.
 */
#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "data/TipsMgr.h"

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

bool CCtrlGoodIcon::IsSplitableGood(const tagGood* good, bool amountTest) {
  if (!good || !good->GetSerial()) return false;
  const int rule = g_TipsMgr.IsSplitable(good);
  // Any answer but -1 is final: neither the tables nor the amount are looked at.
  if (rule != -1) return rule != 0;
  if (!IsStackableClass(good->GetStdMode(), good->GetLooks())) return false;
  return !amountTest || (good->IsItem() && good->GetAmount() > 1);
}

bool CCtrlGoodIcon::CanMerge(const tagGood* a, const tagGood* b) {
  if (!a || !b) return false;
  const int indexA = a->IsPet() ? 0 : a->GetIndex();
  const int indexB = b->IsPet() ? 0 : b->GetIndex();
  return indexA == indexB && a->GetStdMode() == b->GetStdMode() && IsSplitableGood(a, false) &&
         IsSplitableGood(b, false) && a->GetShape() == b->GetShape() && a->GetLooks() == b->GetLooks() &&
         a->GetLevel() == b->GetLevel();
}

void CCtrlGoodIcon::JoinAmount(tagGood& into, const tagGood& part) {
  // An amount of 0 counts as one unit: 0 joined with 5 gives 6.
  into.SetAmount(std::max<int>(into.GetAmount(), 1) + std::max<int>(part.GetAmount(), 1));
}
