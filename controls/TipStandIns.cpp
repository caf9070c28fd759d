/*
 * Lists no skill id and lends out two shared, writable records.
 */
#include "controls/TipStandIns.h"

bool IsListedSkillId(int) { return false; }

SPlayerTipFlags& PlayerTipFlags() {
  static SPlayerTipFlags s_Flags;
  return s_Flags;
}

SCityValues& CityValues() {
  static SCityValues s_Values;
  return s_Values;
}
