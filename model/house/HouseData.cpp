/*
 * Loads the house element table once, remembering the result for later callers, and collects house
 * text in one file-wide string that grows with each append until it is taken.
 */
#include "model/house/HouseData.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "engine/core/SharedTables.h"
#include "engine/core/TextFile.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"

namespace {

bool g_bElementsTried = false;
bool g_bElementsLoaded = false;

}  // namespace

bool LoadHouseElements(const char* path) {
  // The tried flag is set before the read, so a failed load is final too: a second call, even with
  // another path, returns the remembered false.
  if (g_bElementsTried) return g_bElementsLoaded;
  g_bElementsTried = true;
  g_bElementsLoaded = g_HElementMgr.Load(path) > 0;
  CHouseScene::InitDefaultFloorAndWall();
  return g_bElementsLoaded;
}

bool HouseElementsLoaded() { return g_bElementsLoaded; }

void ClearHouseScene() { CHouseScene::Reset(); }


namespace {
std::string g_strHouseText;
}  // namespace

bool AppendHouseText(const BYTE* body, int length) {
  if (!body || length <= 0) return true;
  if (g_strHouseText.size() + length >= static_cast<size_t>(SHARE_TEXT_SIZE)) return false;
  g_strHouseText.append(reinterpret_cast<const char*>(body), length);
  return true;
}

const std::string& HouseText() { return g_strHouseText; }

std::string TakeHouseText() {
  std::string text;
  // Swapping with a fresh string moves the text out without a copy and leaves the collector empty.
  text.swap(g_strHouseText);
  return text;
}
