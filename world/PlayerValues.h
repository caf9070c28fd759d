// The local player's values that the HUD, the game panel, the root window's
// hot keys and the automatic pick-up settings read, kept together here until
// the player's attribute record places them; the player-state messages and
// the auto-play objects write them.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/Types.h"

// The timed states of the player that the HUD counts down.
enum : int {
  TIMED_BLESSING = 0,
  TIMED_BATTLE_EXP = 1,
  TIMED_AUTO_FIGHT = 2,
  TIMED_PET_INTIMACY = 3,
  TIMED_FOURFOLD_EXP = 4,
  TIMED_KILL_BONUS = 5,
  TIMED_STATE_COUNT = 6,
};

struct SPlayerValues {
  BYTE byRank = 0;             // 253 may use chat channel 4
  WORD wRideCode = 0;          // the word after the suit look word
  DWORD dwFeatureFlags = 0;    // bit 0 the restaurant, bit 1 the community
  BYTE byAutoFightOption = 0;
  BYTE byExpRate = 0;          // the battle experience rate in tenths
  BYTE byPetRate = 0;          // the pet intimacy rate
  WORD wKillBonus = 0;         // percent added to the kill experience
  // Marbles: the count, the smart use, the second marble word and how many
  // of the pack's marbles can be used.
  int nMarbles = 0;
  DWORD dwMarbleWord2 = 0;
  int nUsableMarbles = 0;
  // The auto-fight contract: 0 none, 1 held, 2 running; its end takes the
  // player out of the game while the leave flag is set; the last-minute
  // warning was shown.
  int nContractState = 0;
  BYTE bContractLeave = 0;
  BYTE bContractWarned = 0;
  DWORD dwSelectTarget = 0, dwAttackTarget = 0;
  // The arena: the time limit (s) and its start, on the player clock (ms).
  DWORD dwPlayerClock = 0;
  // The timed states: the seconds given and the tick they were given at.
  DWORD dwTimedSeconds[TIMED_STATE_COUNT] = {};
  DWORD dwTimedStart[TIMED_STATE_COUNT] = {};
  // Two flags the item tooltip reads: the player is reborn (its level
  // requirements are met), and binding lines are shown. The words of the
  // record that carry them are not placed, so nothing but the tests sets them.
  bool bReborn = false;
  bool bBindingInfo = false;
  // The caption of the value tip (hover kind -9); nothing fills it yet.
  std::string strValueTip;

  // Starts a timed state of `seconds` from now; 0 ends it.
  void SetTimedState(int kind, DWORD seconds, DWORD now);
  // Whole seconds left of a timed state at `now`; 0 when not started or elapsed.
  DWORD RemainSeconds(int kind, DWORD now) const;
};
