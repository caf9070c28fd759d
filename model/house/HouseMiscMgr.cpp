/*
 * Keeps the house's shared window state in one static record and turns scene and bag changes into
 * messages for the house windows. The update calls recompute a part of that record first and post
 * afterwards, so a window that is told to refresh can read the new lists, counters or effect
 * values through the getters. The operation mode is derived from the owner in the home detail
 * record, and a change of it closes the house and wish windows. Clear returns mode, lists and
 * counters to their empty state.
 */
#include "model/house/HouseMiscMgr.h"

#include <algorithm>
#include <cstring>

#include "world/GoodPacks.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "model/house/Doodad.h"
#include "model/house/HomeDetail.h"
#include "model/house/HouseData.h"
#include "model/house/HouseScene.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"
#include "net/GameControl.h"
#include "world/Character.h"

namespace {

// home detail, repair, edit, power, settings, recycle bin, template
const UINT kHomeWindows[] = {AUTO_HOME_DETAIL, AUTO_HOUSE_REPAIR, AUTO_HOME_EDIT, AUTO_HOUSE_POWER,
                             AUTO_HOME_SETTING, AUTO_HOUSE_RECYCLE, AUTO_HOUSE_TEMPLATE};
// The magic wish windows, closed too when the mode changes.
const UINT kWishWindows[] = {AUTO_MAGIC_WISH, AUTO_MAGIC_WISH_LEARN, AUTO_MAGIC_WISH_CFG};
constexpr int kShowHudInside = 8, kShowHudOutside = 255;
constexpr int kKindFireplace = 44, kKindCrystalBall = 49;

// The single record behind the static methods. Clear leaves the effect values, the last operation
// and the two tallies alone, so these outlive a house visit.
struct SMiscState {
  int nMode = CHouseMiscMgr::MODE_NONE;
  std::vector<tagGood> locations[CHouseMiscMgr::LOC_COUNT];
  CHouseMiscMgr::SCounter drugs, crystals;
  std::vector<DWORD> wndFx;
  int nLastWndFx = -1;
  int nRebuilds = 0;
  int nUpgradeOffers = 0;
};

SMiscState& State() {
  static SMiscState state;
  return state;
}

// An item copy of a placed doodad: the fields the item slots and tooltips read.
tagGood DoodadItem(const CDoodad& doodad) {
  const DoodadRecord& record = doodad.Record();
  BYTE image[GOOD_IMAGE_SIZE] = {};
  const auto put16 = [&](int offset, WORD v) {
    image[offset] = static_cast<BYTE>(v);
    image[offset + 1] = static_cast<BYTE>(v >> 8);
  };
  const DWORD id = doodad.GetId();
  // The doodad's object id becomes the item's serial, low byte first, so a copy can be matched
  // back to its placed piece.
  for (int i = 0; i < 4; i++) image[GOOD_OFS_SERIAL + i] = static_cast<BYTE>(id >> (8 * i));
  put16(GOOD_OFS_STDMODE, CHouseMiscMgr::FURNITURE_MODE);
  put16(GOOD_OFS_DURA, record.U16(DoodadRecord::DURABILITY));
  put16(GOOD_OFS_DURA_MAX, record.U16(DoodadRecord::DURABILITY2));
  put16(GOOD_OFS_LOOKS, record.U16(DoodadRecord::APPEAR_PICTURE));
  put16(48, record.U16(DoodadRecord::ELEMENT));
  image[GOOD_OFS_LEVEL] = static_cast<BYTE>(record.U16(DoodadRecord::GRADE));
  const WORD shape = record.U16(DoodadRecord::SHAPE);
  // The shape is stored high byte first, the reverse of put16: 0x001F gives the bytes 0 and 31,
  // the same order in which UpdatePowerScan tests them.
  image[GOOD_OFS_SHAPE] = static_cast<BYTE>(shape >> 8);
  image[GOOD_OFS_SHAPE + 1] = static_cast<BYTE>(shape);
  // Feng-shui, identification and growth only on an item record (kind 0).
  put16(GOOD_OFS_ELEMENT_LEVELS, record.U16(DoodadRecord::FENG_SHUI));
  put16(GOOD_OFS_EXTRA_VALUE, record.U16(DoodadRecord::IDENT));
  put16(GOOD_OFS_ELEMENT_RATE, record.U16(DoodadRecord::GROWTH));
  put16(50, record.U16(DoodadRecord::UPGRADE));
  tagGood good;
  good.SetWire(image, 1);
  good.SetName(doodad.GetNameText().c_str());
  return good;
}

// Counts the items of the scan pack that match; the smallest value wins, a
// later equal one replacing an earlier.
void CountPack(CHouseMiscMgr::SCounter& counter, bool (*matches)(const tagGood&)) {
  // Starting from a fresh counter makes a missing pack read as count 0, total 0 and chosen slot -1
  // instead of keeping old results.
  counter = CHouseMiscMgr::SCounter();
  int slots = 0;
  const tagGood* pack = CGoodPacks::FindPack(CHouseMiscMgr::SCAN_PACK, slots);
  int chosenValue = 0;
  for (int i = 0; pack && i < slots; i++) {
    const tagGood& good = pack[i];
    if (!good.GetSerial() || !good.IsItem() || !matches(good)) continue;
    const int value = good.GetDura();
    counter.nCount++;
    counter.nTotal += value;
    // Values 500, 300, 300 in slots 0 to 2 choose slot 2: 300 beats 500, and the equal 300 after
    // it takes over. The count is then 3 and the total 1100.
    if (chosenValue == 0 || value <= chosenValue) {
      counter.nChosen = i;
      chosenValue = value;
    }
  }
}

}  // namespace

int& CHouseMiscMgr::HouseMode() { return State().nMode; }

void CHouseMiscMgr::UpdateWndOperPrivacy() {
  GUARD("CHouseMiscMgr::UpdateWndOperPrivacy");
  const std::string& owner = CHomeDetailMgr::Property().m_strOwner;
  // The comparison is exact, including case, and an empty owner is not treated as the player's own
  // house.
  const bool own = !owner.empty() && g_pCharacter && owner == g_pCharacter->GetName();
  const bool inside = (CHouseScene::IsInHouse() & 1) != 0;
  // Inside, an unknown owner makes the player a visitor; outside, it counts like the own house. So
  // an empty owner gives 0 inside and 1 outside.
  const int mode = inside ? (own ? MODE_OWN_INSIDE : MODE_VISITOR) : (owner.empty() || own ? MODE_OWN_OUTSIDE : MODE_OTHER_OUTSIDE);
  // Callers may run this as often as they like: without a change of mode no window is closed.
  if (mode == State().nMode) return;
  // Stored before the window check, so the mode is right for its readers even while there is no
  // root window to post to.
  State().nMode = mode;
  if (!RootWindow()) return;
  for (UINT code : kHomeWindows) PostWnd(code, AUTO_TYPE_CLOSE, 0);
  if (inside) {
    PostWnd(MW_SHOW_HUD, kShowHudInside, 0);
  } else {
    PostWnd(MW_SHOW_HUD, kShowHudOutside, reinterpret_cast<intptr_t>(RootFrame()));
  }
  for (UINT code : kWishWindows) PostWnd(code, AUTO_TYPE_CLOSE, 0);
}

void CHouseMiscMgr::UpdateMappedItems() {
  GUARD("CHouseMiscMgr::UpdateMappedItems");
  SMiscState& s = State();
  // Counted before the root window check, so a request that ends there is tallied too.
  s.nRebuilds++;
  if (!RootWindow()) return;
  // The lists are rebuilt from nothing, which invalidates pointers handed out earlier by
  // GetLocGood.
  for (auto& list : s.locations) list.clear();
  for (int i = 0; i < CHouseScene::GetDoodadCount(); i++) {
    const CDoodad* doodad = CHouseScene::GetDoodadAt(i);
    if (!doodad) continue;
    // Durability alone decides the list: a placed piece worn down to 0 appears in the recycle bin,
    // though it still is in the scene's list.
    s.locations[doodad->GetDurability() == 0 ? LOC_RECYCLE : LOC_HOUSE].push_back(DoodadItem(*doodad));
  }
  int slots = 0;
  const tagGood* pack = CGoodPacks::FindPack(FURNITURE_PACK, slots);
  // The smaller of the pack's real size and 43 is the limit, so a shorter pack is not read past
  // its end. A null pack ends the loop at once.
  for (int i = 0; pack && i < std::min<int>(slots, FURNITURE_PACK_SLOTS); i++) {
    if (pack[i].GetSerial() && pack[i].GetStdMode() == FURNITURE_MODE) {
      s.locations[LOC_PACK].emplace_back();
      s.locations[LOC_PACK].back().CopyFrom(pack[i]);
    }
  }
  // Posted after the lists are complete, since the three windows show their contents.
  PostWnd(AUTO_HOUSE_REPAIR, 9, 0);
  PostWnd(AUTO_HOUSE_RECYCLE, 9, 0);
  PostWnd(AUTO_HOME_EDIT, 9, 0);
}

// The pointer leads into the list itself and holds until the next UpdateMappedItems or Clear, so
// callers should not store it. A bad location or index gives null.
const tagGood* CHouseMiscMgr::GetLocGood(int location, int index) {
  if (location < 0 || location >= LOC_COUNT) return nullptr;
  const std::vector<tagGood>& list = State().locations[location];
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

int CHouseMiscMgr::GetLocCount(int location) {
  return location >= 0 && location < LOC_COUNT ? static_cast<int>(State().locations[location].size()) : 0;
}

const char* CHouseMiscMgr::GetRepairPlaceName(int location) {
  static const char* const kNames[] = {"小屋", "包裹", "回收站"};
  return location >= 0 && location < LOC_COUNT ? kNames[location] : nullptr;
}

void CHouseMiscMgr::UpdateRepaireDrug() {
  GUARD("CHouseMiscMgr::UpdateRepaireDrug");
  // For the drugs the counter's total is the sum of their durability values, and the chosen slot
  // is the one with the least left.
  CountPack(State().drugs, [](const tagGood& g) { return g.GetStdMode() == REPAIR_DRUG_MODE; });
  PostWnd(AUTO_HOUSE_REPAIR, 10, 0);
}

void CHouseMiscMgr::UpdatePowerScan() {
  GUARD("CHouseMiscMgr::UpdatePowerScan");
  CountPack(State().crystals, [](const tagGood& g) {
    // Both shape bytes must match, so another item of the same mode with a different shape is left
    // out of the count.
    return g.GetStdMode() == CRYSTAL_MODE && g.GetByte(GOOD_OFS_SHAPE) == 0 && g.GetByte(GOOD_OFS_SHAPE + 1) == 31;
  });
  PostWnd(AUTO_HOUSE_POWER, 9, 0);
}

const CHouseMiscMgr::SCounter& CHouseMiscMgr::RepairDrugs() { return State().drugs; }
const CHouseMiscMgr::SCounter& CHouseMiscMgr::Crystals() { return State().crystals; }

void CHouseMiscMgr::UpdatePackMap() { PostWnd(AUTO_HOME_EDIT, 9, 0); }

void CHouseMiscMgr::CreateEditWnd() {
  // The open message goes first, so that the window is there to receive message 8.
  PostWnd(AUTO_HOME_EDIT, AUTO_TYPE_OPEN, 0);
  PostWnd(AUTO_HOME_EDIT, 8, 0);
}

void CHouseMiscMgr::EndEditMsgToWnd() { PostWnd(AUTO_HOME_EDIT, 10, 0); }

const UINT* CHouseMiscMgr::HomeWindows(int& count) {
  count = static_cast<int>(std::size(kHomeWindows));
  return kHomeWindows;
}

// Each house window marks itself open while it exists.
bool CHouseMiscMgr::IsHomeWndOpen() { return OpenHomeWindows() != 0; }

// Returned by reference because the windows set and clear their own bits in it; IsHomeWndOpen just
// tests for a nonzero value.
unsigned& CHouseMiscMgr::OpenHomeWindows() {
  static unsigned open = 0;
  return open;
}

void CHouseMiscMgr::CloseAllHomeWnd() {
  for (UINT code : kHomeWindows) PostWnd(code, AUTO_TYPE_CLOSE, 0);
}

void CHouseMiscMgr::WndFx(const BYTE* body, int length, int operation) {
  GUARD("CHouseMiscMgr::WndFx");
  if (!body || length < 4) return;
  SMiscState& s = State();
  // Counts whole 4-byte values up to the cap; a tail is dropped, so a body of 10 bytes yields 2
  // values.
  const int count = std::min(length / 4, static_cast<int>(MAX_WND_FX));
  s.wndFx.assign(static_cast<size_t>(count), 0);
  for (int i = 0; i < count; i++) {
    const BYTE* p = body + 4 * i;
    // Low byte first: 01 02 00 00 becomes 513. The top byte is widened to unsigned before the
    // shift, because shifting a value of 128 or more by 24 would overflow a signed int.
    s.wndFx[static_cast<size_t>(i)] = p[0] | p[1] << 8 | p[2] << 16 | static_cast<DWORD>(p[3]) << 24;
  }
  s.nLastWndFx = operation;
  // The values are already stored when the window is told. An operation not listed here still
  // replaces them and the last operation, but posts nothing.
  switch (operation) {
    case 10:
    case 13: PostWnd(AUTO_HOUSE_REPAIR, 7, 0); break;
    case 14: PostWnd(AUTO_HOUSE_POWER, 7, 0); break;
    case 15: PostWnd(AUTO_HOUSE_POWER, 7, 2); break;
    case 17: PostWnd(AUTO_HOUSE_POWER, 7, 1); break;
    default: break;
  }
}

const std::vector<DWORD>& CHouseMiscMgr::WndFxValues() { return State().wndFx; }
void CHouseMiscMgr::ClearWndFx() { State().wndFx.clear(); }
int CHouseMiscMgr::LastWndFx() { return State().nLastWndFx; }

void CHouseMiscMgr::DoodadClickMsg(int param, DWORD id) {
  GUARD("CHouseMiscMgr::DoodadClickMsg");
  if (param == 1 && g_pGameControl) g_pGameControl->SEND_ClothesWndOper(static_cast<int32_t>(id), 1, 0);
}

DWORD CHouseMiscMgr::FindDoodadType(int index) {
  if (index != 0 && index != 1) return 0;
  const int kind = index == 0 ? kKindFireplace : kKindCrystalBall;
  for (int i = 0; i < CHouseScene::GetDoodadCount(); i++) {
    const CDoodad* doodad = CHouseScene::GetDoodadAt(i);
    // The first match in the scene's list order wins when several pieces of the kind are placed.
    if (doodad && doodad->GetKind() == kind) return doodad->GetId();
  }
  return 0;
}

void CHouseMiscMgr::UpdateFurUpgradeTarget(const tagGood* good) {
  GUARD("CHouseMiscMgr::UpdateFurUpgradeTarget");
  if (!good) return;
  State().nUpgradeOffers++;
  const DWORD target = CFurUpgradeMgr::TargetSerial();
  // The target is set again from the offered item when the serials agree, which refreshes it after
  // the item changed. A target serial of 0 means none is chosen and matches nothing.
  if (target && target == good->GetSerial()) CFurUpgradeMgr::SetTarget(good);
}

void CHouseMiscMgr::Clear() {
  SMiscState& s = State();
  // UpdateWndOperPrivacy never computes MODE_NONE, so its next call after this sees a change and
  // closes the windows again.
  s.nMode = MODE_NONE;
  for (auto& list : s.locations) list.clear();
  s.drugs = SCounter();
  s.crystals = SCounter();
}

int CHouseMiscMgr::MappedItemRebuilds() { return State().nRebuilds; }
int CHouseMiscMgr::UpgradeTargetOffers() { return State().nUpgradeOffers; }

int& CHouseMiscMgr::HouseState() {
  static int state = 0;
  return state;
}

int64_t GetGoodStackTotal(const tagGood& good) {
  const WORD stack = good.IsPet() ? 0 : good.GetWord(GOOD_OFS_AMOUNT);
  // The stack is widened first so the product is formed in 64 bits: 20 pieces at 300,000,000 give
  // 6,000,000,000, which 32 bits cannot hold.
  return static_cast<int64_t>(stack ? stack : 1) * good.GetDword(GOOD_OFS_PRICE);
}

BYTE GetGoodExtraByte(const tagGood& good) { return good.IsPet() ? 0 : good.GetByte(GOOD_OFS_MALL_TAG); }
