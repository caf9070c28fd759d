// The house data the engine loads and resets: furniture help and contents,
// the house elements, the house scene and the house managers.
#pragma once

#include <string>
#include <vector>

#include "data/XmlObj.h"

struct tagGood;

// Reads "HERes.sbl" once; later calls do nothing. False when it is missing.
bool LoadHouseElements(const char* path);
bool HouseElementsLoaded();
// Removes the doodads of the house scene.
void ClearHouseScene();

class CHouseScene {
 public:
  // Draws the furniture held under the pointer while a house is furnished;
  // the main window calls it once a frame after the windows.
  static void DrawHeldDoodad() {}
  // Whether the player is inside a house scene (bit 0 of its flags).
  static int IsInHouse();
  static int& Flags();
};
int HouseSceneDoodadCount();

// The furniture help data ("../data/help/furniture") and the card info.
class CHomeHelpMgr : public CXmlFileStandIn {
 public:
  static void ClearCardInfo();
  static std::string& CardInfo();
};

// The furniture handbook's contents ("../data/help/furniturecontent").
class CSeriesContentMgr : public CXmlFileStandIn {
 public:
  // Opens the furniture handbook.
  void OpenBook();
};

extern CHomeHelpMgr g_HomeHelpMgr;
extern CSeriesContentMgr g_SeriesContentMgr;

class CHouseMiscMgr {
 public:
  static void Clear();
  static std::vector<int>& Items();
  // After a house item changed: the furnishing window refreshes its pack view
  // (window code 4356, type 9), the records of the placed furniture are
  // rebuilt, and the furniture upgrade is handed the item when it is its
  // target. The placed furniture and the upgrade are not kept yet: the two
  // last only count the requests.
  static void UpdatePackMap();
  static void UpdateMappedItems();
  static void UpdateFurUpgradeTarget(const tagGood* good);
  static int MappedItemRebuilds();
  static int UpgradeTargetOffers();
  // The house state the game panel's house button acts by: 0, 2 or another.
  static int& HouseState();
  // Whether one of the seven house windows is open; closes all of them.
  static bool IsHomeWndOpen();
  static void CloseAllHomeWnd();
  // Opens the house furnishing window.
  static void CreateEditWnd();
  // What the house windows leave for the root's confirmations: two texts, a
  // flag and three values.
  static std::string& Text(int index);
  static BYTE& Flag();
  static int& Value(int index);
};
