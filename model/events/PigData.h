// PigData: the fortune pig's record as the server sends it (message 1714),
// with the client's per-level limits, the size class of its pictures and the
// flags of the HUD panel; and the two services the client runs for the
// player: feeding the pig from the package when it gets hungry and repairing
// worn equipment with the repair liquid. The server decides everything else.
#pragma once

#include "platform/win32/Types.h"

class PigData {
 public:
  static constexpr int kSize = 75;
  static constexpr int kLevels = 12;
  enum { STATE_NORMAL = 0, STATE_ANGRY = 1, STATE_SICK = 2, STATE_ASLEEP = 3, STATE_HAPPY = 4, STATE_HUNGRY = 5,
         STATE_SLEEPY = 6 };
  enum : BYTE { FLAG_AUTO_FEED = 0x01, FLAG_AUTO_REPAIR = 0x40 };
  enum { HINT_NEAR_HUNGER = 0, HINT_HUNGER = 1, HINT_GROWTH_CAP = 2, HINTS = 3 };
  enum { COIN_EXP = 0, COIN_SKILL = 1, COIN_MYSTERY = 2 };
  static constexpr int kAmuletPosition = 16;
  static constexpr int kEquipPositions = 19;
  static constexpr int kCakeLooks = 2372, kBiscuitLooks = 2366;
  static constexpr int kBiscuitLevels = 4;     // biscuits feed only below this level index
  static constexpr int kWornDura = 450;        // the automatic pass repairs below this
  static constexpr float kHungryRatio = 0.5f;  // feeding starts below this satiety ratio
  static const char kRepairLiquid[];
  static const char kNoLiquidText[];
  static const char kNothingWornText[];

  PigData();
  // Empties the record and the open-on-arrival flag; the limits, hints and
  // data-received flag stay.
  void Reset();
  // A 1714 body: at most 75 bytes over the record (a short body changes only
  // its own bytes), then the window asked for, feeding and repair.
  void Update(const BYTE* body, int length);
  // After an item move: with no amulet the pig window closes and the record
  // empties.
  void CheckPigItem();
  // Uses a cake (or, below level index 4, a biscuit) when the pig is hungry.
  void FeedCheck();
  // Asks a repair for every item of positions 0-18 below 450 durability
  // while the liquid lasts; the alert says when it ran out. Returns the
  // requests sent, kNothingWorn when no item needed one.
  int RepairPass(bool alert);
  // The repair window's: every item below its full durability, and a word
  // when none is.
  void RepairManual();
  static constexpr int kNothingWorn = -1;
  // Every map jump shows the panel's hints again.
  void ArmHints();

  // Fields of the record.
  int Level() const { return m_Data[0] & 0x0F; }
  int State() const { return m_Data[0] >> 4; }
  BYTE Flags() const { return m_Data[1]; }
  int Growth() const;
  int ExpCoinValue() const;
  BYTE CoinFill(int coin) const;
  int Satiety() const;
  int Rate() const;
  int ExpFull() const;
  // The rate offered at a level index 0-11.
  int RateAt(int level) const;
  // Level indexes 12-15 have no limits of their own: they read those of 11.
  int SatietyLimit() const;
  int GrowthLimit() const;
  float SatietyRatio() const;
  float GrowthRatio() const;
  bool HasAmulet() const;
  // The pig window's name of a state; "" above 6.
  static const char* StateName(int state);

  BYTE m_Data[kSize] = {};
  int m_nSatietyLimit[kLevels] = {};
  int m_nGrowthLimit[kLevels] = {};
  int m_nSizeClass = 0;
  BYTE m_bOpenOnArrival = 0;
  BYTE m_bHints[HINTS] = {};
  BYTE m_bDataReceived = 0;

 private:
  int Repair(bool manual, bool alert);
  int LimitIndex() const;
  int I32At(int offset) const;
  int U16At(int offset) const;
};

extern PigData g_PigData;
