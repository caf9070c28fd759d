// The house data the engine loads and resets: furniture help and contents,
// the house elements, the house scene and the house managers.
#pragma once

#include <string>
#include <vector>

#include "data/XmlObj.h"
#include "platform/win32/Types.h"

class CDoodad;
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
  // The placed objects: until the house messages place them with their data,
  // an object is its id (AddDoodad places a bare one).
  static CDoodad* AddDoodad(DWORD id);
  // The placed object with that id, or none; with `remove` it leaves the
  // scene and the caller owns it.
  static CDoodad* FindDoodadById(DWORD id, bool remove);
  // Entering or leaving the house; the old flag. Leaving clears the scene.
  static bool SetInHouse(bool in);
  static bool IsInHouse();
};

// A show on a placed object: its number, flags, owner and target.
struct SObjectShow {
  WORD wShow;
  DWORD dwFlags;
  DWORD dwOwner;
  DWORD dwTarget;
};
// Starts a show on a placed object (none: nothing). Until the house scene
// draws them, the shows and effects are noted in HouseSceneEvents() as
// "show S on ID" and "effect ID/DIRECTION".
void StartObjectShow(CDoodad* object, const SObjectShow& show);
// The house scene's effect at the object's place, in one of two directions.
void HouseObjectEffect(DWORD id, int direction);
std::vector<std::string>& HouseSceneEvents();

// Appear effects that run between two screen points.
class CDoodadAppearMgr {
 public:
  struct SAppear {
    int nFromX, nFromY, nToX, nToY, nKind;
  };
  static void Add(int fromX, int fromY, int toX, int toY, int kind, int flag);
  static std::vector<SAppear>& Appears();
};
int HouseSceneDoodadCount();

// The furniture help data ("../data/help/furniture") and the card info.
class CHomeHelpMgr : public CXmlFileStandIn {
 public:
  static void ClearCardInfo();
  static std::string& CardInfo();
};

// The furniture handbook's contents ("../data/help/furniturecontent").
class CSeriesContentMgr : public CXmlFileStandIn {};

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
};
