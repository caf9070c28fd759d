#include "controls/TipStandIns.h"

bool IsListedSkillId(int) { return false; }

bool IsFurnitureUpgradable(const tagGood&) { return false; }

SPlayerTipFlags& PlayerTipFlags() {
  static SPlayerTipFlags s_Flags;
  return s_Flags;
}

SChampionRecord& ChampionRecord(int kind) {
  static SChampionRecord s_Records[5];
  if (kind < 1 || kind > 4) {
    s_Records[0] = SChampionRecord();
    return s_Records[0];
  }
  return s_Records[kind];
}

SCityValues& CityValues() {
  static SCityValues s_Values;
  return s_Values;
}
