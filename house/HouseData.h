// The house data the engine loads and resets: furniture data and contents,
// the house elements, the house scene and the house managers.
#pragma once

#include <string>
#include <vector>

#include "data/XmlObj.h"

class CFurnitureData : public CXmlObj {};
class CFurnitureContent : public CXmlObj {};

extern CFurnitureData g_FurnitureData;
extern CFurnitureContent g_FurnitureContent;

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
};
int HouseSceneDoodadCount();

class CHomeHelpMgr {
 public:
  static void ClearCardInfo();
  static std::string& CardInfo();
};

class CHouseMiscMgr {
 public:
  static void Clear();
  static std::vector<int>& Items();
};
