// The house's switchboard between the scene, the player's bag and the house
// windows: the operation mode the windows run in, item copies of the placed
// furniture and of the furniture in the bag, the repair drug and energy
// crystal counts, the effects the server sends to the windows, and the
// wardrobe request of a clicked doodad.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Good.h"
#include "platform/win32/Types.h"

class CHouseMiscMgr {
 public:
  // The operation mode: inside another player's house, outside (the record
  // describes the own house or no owner), inside the own house, outside
  // looking at another player's house; none after Clear.
  enum { MODE_NONE = -1, MODE_VISITOR = 0, MODE_OWN_OUTSIDE = 1, MODE_OWN_INSIDE = 2, MODE_OTHER_OUTSIDE = 3 };
  // Where an item copy lies: placed in the house, in the bag, in the recycle bin.
  enum { LOC_HOUSE = 0, LOC_PACK = 1, LOC_RECYCLE = 2, LOC_COUNT = 3 };
  enum { FURNITURE_MODE = 209, REPAIR_DRUG_MODE = 213, CRYSTAL_MODE = 161 };
  // The furniture copies read the bag with all its slots.
  enum { FURNITURE_PACK = 47, FURNITURE_PACK_SLOTS = 43, SCAN_PACK = 1 };
  // The window effect values kept at most (the shared work buffer's worth).
  enum { MAX_WND_FX = 39943 };

  struct SCounter {
    int nCount = 0;
    int nTotal = 0;
    int nChosen = -1;  // pack slot of the chosen item; -1: none
  };

  static void UpdateWndOperPrivacy();
  static void UpdateMappedItems();
  static const tagGood* GetLocGood(int location, int index);
  static int GetLocCount(int location);
  static const char* GetRepairPlaceName(int location);
  static void UpdateRepaireDrug();
  static void UpdatePowerScan();
  static void UpdatePackMap();
  static void CreateEditWnd();
  static void EndEditMsgToWnd();
  static bool IsHomeWndOpen();
  // The house windows open now, one bit per tab of the family (each window
  // marks itself while it exists).
  static unsigned& OpenHomeWindows();
  static void CloseAllHomeWnd();
  // House operations 10, 13, 14, 15 and 17: the body's u32 values are kept
  // for the window that the operation names, which is then told.
  static void WndFx(const BYTE* body, int length, int operation);
  static const std::vector<DWORD>& WndFxValues();
  static void ClearWndFx();
  static int LastWndFx();
  // Parameter 1: the wardrobe request for the doodad; others do nothing.
  static void DoodadClickMsg(int param, DWORD id);
  // Object id of the first placed fireplace (0) or crystal ball (1); 0 otherwise.
  static DWORD FindDoodadType(int index);
  static void UpdateFurUpgradeTarget(const tagGood* good);
  static void Clear();

  static int& HouseMode();
  static const SCounter& RepairDrugs();
  static const SCounter& Crystals();
  // The seven house windows, in the order they are closed.
  static const UINT* HomeWindows(int& count);

  // Counts kept for tests of the callers: rebuilds asked for and items offered.
  static int MappedItemRebuilds();
  static int UpgradeTargetOffers();
  // The house state the game panel's house button acts by: 0, 2 or another.
  static int& HouseState();
};

// The stack count (1 for none or a pet) times the item's price word.
int64_t GetGoodStackTotal(const tagGood& good);
// 0 for a pet, else the byte at the end of the item's image.
BYTE GetGoodExtraByte(const tagGood& good);
