#include "house/HouseData.h"

#include "engine/core/TextFile.h"

CFurnitureData g_FurnitureData;
CFurnitureContent g_FurnitureContent;

namespace {
bool g_bElementsTried = false;
bool g_bElementsLoaded = false;
int g_nDoodads = 0;
}  // namespace

bool LoadHouseElements(const char* path) {
  if (g_bElementsTried) return g_bElementsLoaded;
  g_bElementsTried = true;
  std::string bytes;
  g_bElementsLoaded = ReadDataFile(path, bytes);
  return g_bElementsLoaded;
}

bool HouseElementsLoaded() { return g_bElementsLoaded; }

void ClearHouseScene() { g_nDoodads = 0; }

int HouseSceneDoodadCount() { return g_nDoodads; }

std::string& CHomeHelpMgr::CardInfo() {
  static std::string info;
  return info;
}

void CHomeHelpMgr::ClearCardInfo() { CardInfo().clear(); }

std::vector<int>& CHouseMiscMgr::Items() {
  static std::vector<int> items;
  return items;
}

void CHouseMiscMgr::Clear() { Items().clear(); }
