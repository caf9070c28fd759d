/*
 * Loads the house elements and holds house state shared by the whole program: the furniture
 * upgrade's values and items, and the help text gathered piece by piece. The upgrade's items are
 * stored as copies, so a target does not follow later changes of the bag item it came from.
 */
#include "house/HouseData.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "engine/core/SharedTables.h"
#include "engine/core/TextFile.h"
#include "engine/core/WindowCodes.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"

namespace {

constexpr int kFurnitureElements = 5;  // the five feng-shui elements of a furniture item
bool g_bElementsTried = false;
bool g_bElementsLoaded = false;

}  // namespace

bool LoadHouseElements(const char* path) {
  // The first call decides: a failed load is not tried again, and a later path is ignored.
  if (g_bElementsTried) return g_bElementsLoaded;
  g_bElementsTried = true;
  g_bElementsLoaded = g_HElementMgr.Load(path) > 0;
  // Runs even when the load failed.
  CHouseScene::InitDefaultFloorAndWall();
  return g_bElementsLoaded;
}

bool HouseElementsLoaded() { return g_bElementsLoaded; }

void ClearHouseScene() { CHouseScene::Reset(); }


WORD& CFurUpgradeMgr::Value() {
  static WORD value = 0;
  return value;
}

DWORD& CFurUpgradeMgr::Mode() {
  static DWORD mode = 0;
  return mode;
}

tagGood& CFurUpgradeMgr::Target() {
  static tagGood target;
  return target;
}

tagGood& CFurUpgradeMgr::UsedItem() {
  static tagGood used;
  return used;
}

void CFurUpgradeMgr::SetTarget(const tagGood* item) {
  if (item) {
    Target().CopyFrom(*item);
  } else {
    Target() = tagGood();
  }
}

void CFurUpgradeMgr::SetUsedItem(const tagGood* item) {
  if (item) {
    UsedItem().CopyFrom(*item);
  } else {
    UsedItem() = tagGood();
  }
}

void CFurUpgradeMgr::TakeUsedItem() { SetTarget(UsedItem().GetSerial() ? &UsedItem() : nullptr); }

bool CFurUpgradeMgr::HasElements() {
  const tagGood& target = Target();
  if (!target.GetSerial()) return false;
  for (int i = 0; i < kFurnitureElements; i++) {
    if (target.GetElementLevel(i) != 0) return true;
  }
  return false;
}

namespace {
std::string g_strHouseText;
}  // namespace

// An empty body counts as success. The test refuses equality, which leaves a byte for the
// terminator: in a buffer of 100, a total of 99 fits and 100 does not.
bool AppendHouseText(const BYTE* body, int length) {
  if (!body || length <= 0) return true;
  if (g_strHouseText.size() + length >= static_cast<size_t>(SHARE_TEXT_SIZE)) return false;
  g_strHouseText.append(reinterpret_cast<const char*>(body), length);
  return true;
}

const std::string& HouseText() { return g_strHouseText; }

std::string TakeHouseText() {
  std::string text;
  // The swap hands the text over and leaves the collection empty in one step.
  text.swap(g_strHouseText);
  return text;
}
