// The furniture upgrade of the neighbour mouse: CFurUpgradeMgr holds the
// furniture being upgraded (the target, taken from the furniture the player
// used last when the mouse's menu arrives), the growth the last mouse game
// gained and which result window to show; it sends the upgrade requests of
// the windows and the mouse game, each only for a target with a serial.
#pragma once

#include <initializer_list>
#include <memory>

#include "data/Good.h"
#include "platform/win32/Types.h"

class CFurUpgradeMgr {
 public:
  // The house operations of the upgrade.
  enum : WORD {
    OP_ENERGY_QUERY = 50,   // {serial, energy}: the growth the energy would give
    OP_ENERGY_UPGRADE = 51, // {serial, energy}
    OP_ELEMENT_CHANGE = 52, // {serial, element given up 1-5, element got 1-5}
    OP_ELEMENT_COST = 53,   // {serial}: the energy the change costs
    OP_MOUSE_CHOICE = 55,   // {figure 0-2, serial}
  };
  enum { RESULT_NONE = -1, RESULT_PLAIN = 0, RESULT_DOUBLE = 1 };
  static constexpr int kFurnitureMode = 209;
  static constexpr int kMaxUpgradeValue = 100;
  static constexpr int kElements = 5;

  // Copies the item into the target (created on first use); null clears it.
  static void SetTarget(const tagGood* item);
  static void SetUsedItem(const tagGood* item);
  // The furniture used last becomes the target.
  static void TakeUsedItem();
  // The target, null before the first SetTarget.
  static tagGood* GetTarget() { return s_pTarget.get(); }
  static const tagGood* GetUsedItem() { return s_pUsedItem.get(); }
  // The target's serial, 0 without one.
  static DWORD TargetSerial() { return s_pTarget ? s_pTarget->GetSerial() : 0; }
  // The target has a serial and one of its five element levels is not 0.
  static bool HasElements();
  // Opens the result window of the last mouse game (nothing for none).
  static void ShowResult();
  // Furniture (209) with an upgrade value of at most 100 that is no floor,
  // wall panel or curtain.
  static bool IsUpgradable(const tagGood* item);
  // Sends a house operation of little-endian u32 values; false (nothing
  // sent) without a target with a serial.
  static bool SendOper(WORD operation, std::initializer_list<DWORD> values);
  // Back to the start of a run: no target, no used item, no result.
  static void Reset();

  static inline WORD s_wGrowthGain = 0;  // hundredths of a percent
  static inline int s_nResultKind = RESULT_NONE;

 private:
  static inline std::unique_ptr<tagGood> s_pTarget;
  static inline std::unique_ptr<tagGood> s_pUsedItem;
};
