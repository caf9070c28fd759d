#include "house/HouseData.h"

#include <map>
#include <memory>

#include "engine/core/TextFile.h"
#include "engine/core/WindowCodes.h"
#include "house/Doodad.h"
#include "mainwnd/MainWnd.h"

CHomeHelpMgr g_HomeHelpMgr;
CSeriesContentMgr g_SeriesContentMgr;

namespace {
bool g_bElementsTried = false;
bool g_bElementsLoaded = false;
bool g_bInHouse = false;

std::map<DWORD, std::unique_ptr<CDoodad>>& Doodads() {
  static std::map<DWORD, std::unique_ptr<CDoodad>> doodads;
  return doodads;
}
int g_nMappedItemRebuilds = 0;
int g_nUpgradeTargetOffers = 0;
}  // namespace

bool LoadHouseElements(const char* path) {
  if (g_bElementsTried) return g_bElementsLoaded;
  g_bElementsTried = true;
  std::string bytes;
  g_bElementsLoaded = ReadDataFile(path, bytes);
  return g_bElementsLoaded;
}

bool HouseElementsLoaded() { return g_bElementsLoaded; }

void ClearHouseScene() { Doodads().clear(); }

int HouseSceneDoodadCount() { return static_cast<int>(Doodads().size()); }

CDoodad* CHouseScene::AddDoodad(DWORD id) {
  std::unique_ptr<CDoodad>& slot = Doodads()[id];
  if (!slot) slot = std::make_unique<CDoodad>();
  slot->m_dwId = id;
  return slot.get();
}

CDoodad* CHouseScene::FindDoodadById(DWORD id, bool remove) {
  auto it = Doodads().find(id);
  if (it == Doodads().end()) return nullptr;
  if (!remove) return it->second.get();
  CDoodad* doodad = it->second.release();
  Doodads().erase(it);
  return doodad;
}

bool CHouseScene::SetInHouse(bool in) {
  const bool old = g_bInHouse;
  g_bInHouse = in;
  if (!in) ClearHouseScene();
  return old;
}

bool CHouseScene::IsInHouse() { return g_bInHouse; }

std::vector<std::string>& HouseSceneEvents() {
  static std::vector<std::string> events;
  return events;
}

void StartObjectShow(CDoodad* object, const SObjectShow& show) {
  if (!object) return;
  HouseSceneEvents().push_back("show " + std::to_string(show.wShow) + " on " + std::to_string(object->m_dwId));
}

void HouseObjectEffect(DWORD id, int direction) {
  HouseSceneEvents().push_back("effect " + std::to_string(id) + "/" + std::to_string(direction));
}

void CDoodadAppearMgr::Add(int fromX, int fromY, int toX, int toY, int kind, int) {
  Appears().push_back({fromX, fromY, toX, toY, kind});
}

std::vector<CDoodadAppearMgr::SAppear>& CDoodadAppearMgr::Appears() {
  static std::vector<SAppear> appears;
  return appears;
}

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

void CHouseMiscMgr::UpdatePackMap() { PostWnd(AUTO_HOME_EDIT, 9, 0); }

void CHouseMiscMgr::UpdateMappedItems() { g_nMappedItemRebuilds++; }

void CHouseMiscMgr::UpdateFurUpgradeTarget(const tagGood* good) {
  if (good) g_nUpgradeTargetOffers++;
}

int CHouseMiscMgr::MappedItemRebuilds() { return g_nMappedItemRebuilds; }

int CHouseMiscMgr::UpgradeTargetOffers() { return g_nUpgradeTargetOffers; }
