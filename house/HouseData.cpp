#include "house/HouseData.h"

#include "engine/core/TextFile.h"
#include "engine/core/WindowCodes.h"
#include "mainwnd/MainWnd.h"

CHomeHelpMgr g_HomeHelpMgr;
CSeriesContentMgr g_SeriesContentMgr;

namespace {
bool g_bElementsTried = false;
bool g_bElementsLoaded = false;
int g_nDoodads = 0;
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

void CHouseMiscMgr::UpdatePackMap() { PostWnd(AUTO_HOME_EDIT, 9, 0); }

void CHouseMiscMgr::UpdateMappedItems() { g_nMappedItemRebuilds++; }

void CHouseMiscMgr::UpdateFurUpgradeTarget(const tagGood* good) {
  if (good) g_nUpgradeTargetOffers++;
}

int CHouseMiscMgr::MappedItemRebuilds() { return g_nMappedItemRebuilds; }

int CHouseMiscMgr::UpgradeTargetOffers() { return g_nUpgradeTargetOffers; }

namespace {

// The seven house windows.
const UINT kHomeWindows[] = {AUTO_HOME_SETTING, AUTO_HOME_DETAIL, AUTO_HOME_EDIT, AUTO_HOME_ENTRY,
                             AUTO_DOODAD_ENTRY, AUTO_HOUSE_REPAIR, AUTO_HOUSE_POWER};

}  // namespace

int& CHouseScene::Flags() {
  static int flags = 0;
  return flags;
}

int CHouseScene::IsInHouse() { return Flags() & 1; }

int& CHouseMiscMgr::HouseState() {
  static int state = 0;
  return state;
}

bool CHouseMiscMgr::IsHomeWndOpen() {
  if (!g_pMainWnd) return false;
  for (UINT code : kHomeWindows) {
    if (g_pMainWnd->FindAutoWnd(static_cast<int>(code))) return true;
  }
  return false;
}

void CHouseMiscMgr::CloseAllHomeWnd() {
  for (UINT code : kHomeWindows) PostWnd(code, AUTO_TYPE_CLOSE, 0);
}

void CHouseMiscMgr::CreateEditWnd() { PostWnd(AUTO_HOME_EDIT, AUTO_TYPE_OPEN, 0); }

void CSeriesContentMgr::OpenBook() { PostWnd(AUTO_FURNITURE_CONTENT, AUTO_TYPE_OPEN, 0); }

std::string& CHouseMiscMgr::Text(int index) {
  static std::string texts[2];
  return texts[index & 1];
}

BYTE& CHouseMiscMgr::Flag() {
  static BYTE flag = 0;
  return flag;
}

int& CHouseMiscMgr::Value(int index) {
  static int values[3] = {};
  return values[((index % 3) + 3) % 3];
}
