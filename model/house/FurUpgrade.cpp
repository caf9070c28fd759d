/*
 * Keeps its own copies of the furniture being upgraded and of the piece used last, and lets an
 * upgrade request out only when the target has a serial. A target must therefore be set, directly
 * or through TakeUsedItem, before HasElements or SendOper can succeed. Reset drops both copies and
 * the last result.
 */
#include "model/house/FurUpgrade.h"

#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/RootWindow.h"
#include "net/GameControl.h"


namespace {

// The doodad kinds whose furniture the mouse never upgrades: floor, wall
// panel, curtain.
constexpr int kFloorKind = 35, kWallKind = 37, kCurtainKind = 39;
// Where the item record keeps the upgrade value and the doodad kind.
constexpr int kUpgradeValueOffset = 50, kKindWordOffset = 54;

// A null item blanks the slot but keeps the object, so a pointer from GetTarget stays valid and
// then reads a default item.
void CopyOrClear(std::unique_ptr<tagGood>& slot, const tagGood* item) {
  if (!slot) slot = std::make_unique<tagGood>();
  if (item) {
    slot->CopyFrom(*item);
  } else {
    *slot = tagGood();
  }
}

}  // namespace

void CFurUpgradeMgr::SetTarget(const tagGood* item) { CopyOrClear(s_pTarget, item); }

void CFurUpgradeMgr::SetUsedItem(const tagGood* item) { CopyOrClear(s_pUsedItem, item); }

void CFurUpgradeMgr::TakeUsedItem() { SetTarget(s_pUsedItem.get()); }

bool CFurUpgradeMgr::HasElements() {
  // A serial other than 0 also proves that s_pTarget exists, which the loop relies on.
  if (!TargetSerial()) return false;
  for (int i = 0; i < kElements; i++) {
    if (s_pTarget->GetElementLevel(i) != 0) return true;
  }
  return false;
}

void CFurUpgradeMgr::ShowResult() {
  GUARD("CFurUpgradeMgr::ShowResult");
  if (!RootWindow()) return;
  if (s_nResultKind == RESULT_PLAIN) PostWnd(AUTO_FUR_UPGRADE_RESULT, AUTO_TYPE_OPEN, RESULT_PLAIN);
  if (s_nResultKind == RESULT_DOUBLE) PostWnd(AUTO_FUR_UPGRADE_RESULT, AUTO_TYPE_OPEN, RESULT_DOUBLE);
}

bool CFurUpgradeMgr::IsUpgradable(const tagGood* item) {
  if (!item || item->GetStdMode() != kFurnitureMode) return false;
  if (item->GetWord(kUpgradeValueOffset) > kMaxUpgradeValue) return false;
  const int kind = item->GetWord(kKindWordOffset);
  return kind != kFloorKind && kind != kWallKind && kind != kCurtainKind;
}

bool CFurUpgradeMgr::SendOper(WORD operation, std::initializer_list<DWORD> values) {
  GUARD("CFurUpgradeMgr::SendOper");
  if (!TargetSerial()) return false;
  std::string body;
  for (DWORD v : values) {
    // Low byte first: 0x01020304 goes out as 04 03 02 01, and three values make 12 bytes. Zero
    // bytes are data here, so the length is passed along.
    body += {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
  }
  if (g_pGameControl) g_pGameControl->SEND_HouseOper(operation, body.data(), static_cast<int>(body.size()));
  return true;
}

void CFurUpgradeMgr::Reset() {
  // Unlike SetTarget with null, this frees the object: GetTarget returns null afterwards, and
  // pointers taken earlier are dead.
  s_pTarget.reset();
  s_pUsedItem.reset();
  s_wGrowthGain = 0;
  s_nResultKind = RESULT_NONE;
}
