// The local player of a HUD that shows every status line of the monitor: the
// rates and bonuses, the marbles, a released pet, six timed states of
// different lengths, pregnancy and heart guard, automatic fight and the
// nearby list switched on, and two effects (one without a level). The golden frames and the HUD benchmark draw it.
#pragma once

#include <utility>

#include "engine/game/GlobalData.h"
#include "world/Character.h"

namespace test {

inline void LightEveryMonitorLine(CCharacter& player, CGlobalData& global, DWORD now) {
  player.m_nX = 50;
  player.m_nY = 50;
  player.SetSex(1);
  player.m_SelfHelper.SetStatusWord(1 << 10);
  SPlayerValues& v = player.m_Values;
  v.byExpRate = 20;
  v.byPetRate = 2;
  v.wKillBonus = 30;
  player.m_SelfHelper.SetAutoHoodle(1);
  v.nMarbles = 8;
  player.m_Items[PACKS_PET_EGGS + 0].Clear(7);
  player.m_Items[PACKS_PET_EGGS + 0].m_byWire[0] = 1;
  player.m_Items[PACKS_PET_EGGS + 0].m_byWire[GOOD_OFS_PET_MOOD] = 1;  // the current pet
  const std::pair<int, DWORD> timed[] = {{TIMED_BATTLE_EXP, 3 * 3600}, {TIMED_BLESSING, 30 * 60},   {TIMED_PET_INTIMACY, 2 * 3600},
                                         {TIMED_AUTO_FIGHT, 4 * 3600}, {TIMED_FOURFOLD_EXP, 5 * 60}, {TIMED_KILL_BONUS, 9 * 3600}};
  for (const auto& [kind, seconds] : timed) v.SetTimedState(kind, seconds, now);
  global.m_nPregnancy = 600000;
  global.m_nHeartGuard = 700;
  global.m_nPregnancyEffect = 5;
  global.m_nPregnancyEffectTime = 300;
  global.m_AutoPick.SetAutoFlagOn(AUTOPICK_AUTO_FIGHT, true);
  global.m_AutoPick.SetAutoFlagOn(AUTOPICK_NEARBY_LIST, true);
  // The defence raise (3) and the hatching (153), which shows no level.
  const BYTE buffs[] = {3, 2, 90, 0, 153, 0, 30, 0};
  player.SetBuffList(buffs, sizeof buffs);
}

}  // namespace test
