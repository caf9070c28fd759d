// The class rules of the item slots that are not about stacking: which
// records may be used, which slots are locked, which records take a jewel
// operation, which item classes a compose window takes, and which records may
// be destroyed.
#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "controls/ItemTip.h"
#include "data/Good.h"
#include "data/TipsMgr.h"
#include "engine/game/GlobalData.h"
#include "world/Character.h"
#include "model/house/HouseData.h"

namespace {

constexpr BYTE kItemFlagHole = 0x02, kItemFlagGem = 0x04, kItemFlagFull = 0x08, kItemFlagCursed = 0x10;
constexpr BYTE kPetFlagUseBlocks = 0x03, kPetFlagLocked = 0x02;
constexpr DWORD kShopFlagLocked = 0x01;

// An inclusive range of item classes; a single class has lo == hi.
struct SClassRange {
  int nLo;
  int nHi;
};

template <size_t N>
bool InRanges(const SClassRange (&ranges)[N], int stdMode) {
  return std::any_of(std::begin(ranges), std::end(ranges),
                     [stdMode](const SClassRange &r) { return stdMode >= r.nLo && stdMode <= r.nHi; });
}

// Classes used whatever their sub-type. The rule reads "below 50 or 51":
// taken as 0-49 and 51 (class 50 is not used by a double click).
const SClassRange kUsableClasses[] = {{0, 49},    {51, 51},   {102, 102}, {152, 152}, {155, 156}, {161, 161},
                                      {165, 171}, {173, 174}, {178, 178}, {181, 181}, {246, 246}};

// Classes used only with one of their sub-types.
struct SClassShape {
  int nStdMode;
  int nShape;
};
const SClassShape kUsableShapes[] = {{101, 4},  {101, 5},  {108, 2},  {268, 18}, {268, 19},
                                     {268, 35}, {268, 36}, {268, 38}, {268, 40}, {272, 7}};
// Used when nothing else decided and the record does not stack.
const SClassRange kLateUsableClasses[] = {{60, 63}, {191, 191}, {276, 276}};
const SClassShape kLateUsableShapes[] = {{101, 1}};

bool InShapes(const SClassShape *begin, const SClassShape *end, int stdMode, int shape) {
  return std::any_of(begin, end, [&](const SClassShape &s) { return s.nStdMode == stdMode && s.nShape == shape; });
}

// The class-by-class rule before the stacking test: 1 usable, 0 undecided.
bool UsableByClass(const tagGood &good) {
  const int stdMode = good.GetStdMode();
  const int shape = good.GetShape();
  if (InRanges(kUsableClasses, stdMode)) return true;
  if (InShapes(std::begin(kUsableShapes), std::end(kUsableShapes), stdMode, shape)) return true;
  if (stdMode == 248) return shape < 19 || shape > 22;
  if (stdMode == 250)
    return good.IsItem() || (good.IsPet() && !(good.GetByte(GOOD_OFS_ITEM_FLAGS) & kPetFlagUseBlocks));
  return false;
}

bool UsableLate(const tagGood &good) {
  const int stdMode = good.GetStdMode();
  if (InRanges(kLateUsableClasses, stdMode)) return true;
  if (InShapes(std::begin(kLateUsableShapes), std::end(kLateUsableShapes), stdMode, good.GetShape())) return true;
  // A furniture upgrade item while the house holds no upgrade target.
  return stdMode == 209 && !CFurUpgradeMgr::TargetSerial();
}

constexpr DWORD kSpecialStateUseBit = 0x200000;
constexpr int kPetPack = 2, kComposePack = 21;
constexpr DWORD kLockWordPetPack = 1u << 4;
// Entries of the player's value table that lock the compose frame with flag bit 6.
constexpr BYTE kComposeLockEntries[] = {10, 11, 12};
constexpr int kComposeLockFlag = 1 << 6;

bool ComposeFrameLocked() {
  if (!g_pCharacter) return false;
  return std::any_of(std::begin(kComposeLockEntries), std::end(kComposeLockEntries), [](BYTE entry) {
    const int value = g_pCharacter->GetTableValue(entry, 0);
    return value != -1 && (value & kComposeLockFlag);
  });
}

// The other player's goods and the lists shown only for looking.
const int kAlwaysLockedPacks[] = {12, 15, 16, 17, 20};

// The item classes a compose window of a kind takes besides the common ones:
// a range and a list of single classes.
struct SComposeKind {
  int nKind;
  SClassRange range;
  WORD wClasses[6];
};
const SComposeKind kComposeKinds[] = {
    {10, {351, 400}, {236, 255, 256}},
    {11, {401, 500}, {245, 407, 417}},
    {12, {401, 500}, {202, 223, 231, 237, 272, 273}},
    {13, {401, 450}, {210, 211, 220, 222, 230, 455}},
    {19, {0, -1}, {209, 274, 456}},
};
const WORD kComposeCommonClasses[] = {173, 209, 252, 253, 254, 260, 302, 460};
// Kind 18 takes what any of these takes, and four crystals of class 268.
const int kComposeAnyKinds[] = {10, 11, 12, 13, 19};
const WORD kComposeCrystalShapes[] = {565, 575, 576, 577};

bool ComposableCommon(int stdMode) {
  return (stdMode >= 1 && stdMode <= 49) ||
         std::find(std::begin(kComposeCommonClasses), std::end(kComposeCommonClasses), stdMode) !=
             std::end(kComposeCommonClasses);
}

}  // namespace

bool CCtrlGoodIcon::IsUsableGood(const tagGood *good) {
  if (!good || !good->GetSerial()) return false;
  // In a special state (the bless state word set) items are used only with
  // state bit 0x200000.
  if (g_pCharacter && g_pCharacter->m_nBlessState != 0 && !g_pCharacter->HasState(kSpecialStateUseBit)) return false;
  const int rule = g_TipsMgr.IsUsable(good);
  if (rule != -1) return rule != 0;
  return UsableByClass(*good) || IsSplitableGood(good, false) || UsableLate(*good);
}

bool CCtrlGoodIcon::IsPackLocked(int pack, const tagGood &good) {
  if (pack == kPetPack && g_pCharacter && (g_pCharacter->m_dwLockWord & kLockWordPetPack)) return true;
  if (pack == 8) {
    switch (GetPackMode(8)) {
      case 1:
        return false;
      case 2:
        // The owner's goods stay put while the shop is offered for sale.
        if (g_pGlobalData && g_pGlobalData->m_ShopMgr.shopData.GetStatus() == 2) return true;
        break;
      case 3:
        return true;
      default:
        break;
    }
  }
  if (std::find(std::begin(kAlwaysLockedPacks), std::end(kAlwaysLockedPacks), pack) != std::end(kAlwaysLockedPacks)) {
    return true;
  }
  if (pack == 19 && GetPackMode(19) == 2) return true;
  if (pack == kComposePack && ComposeFrameLocked()) return true;
  if (good.IsItem()) return (good.GetDword(GOOD_OFS_CONSIGNMENT) & kShopFlagLocked) != 0;
  return good.IsPet() && (good.GetByte(GOOD_OFS_ITEM_FLAGS) & kPetFlagLocked);
}

bool CCtrlGoodIcon::IsLocked() {
  const tagGood *good = GetGood();
  return good && IsPackLocked(m_nPack, *good);
}

bool CCtrlGoodIcon::CheckJewelOperate(const tagGood *good, int operation, const char *&text) {
  text = nullptr;
  if (!good || !good->GetSerial()) {
    text = "错误物品";
    return false;
  }
  const int stdMode = good->GetStdMode();
  if (stdMode != 10 && stdMode != 11 && stdMode != 21 && stdMode != 31) {
    text = "这个物品不能进行此操作";
    return false;
  }
  const BYTE flags = good->IsItem() ? good->GetByte(GOOD_OFS_ITEM_FLAGS) : 0;
  switch (operation) {
    case kJewelDrill:
      if (flags & kItemFlagFull) {
        text = "装备已经嵌满宝石，无法继续打孔。";
      } else if (flags & kItemFlagHole) {
        text = "装备已经有孔！";
      }
      return !text;
    case kJewelTakeOut:
      if (!(flags & kItemFlagGem)) text = "您这个道具上面没有镶嵌宝石！";
      return !text;
    case kJewelInlay:
      if (flags & kItemFlagCursed) {
        text = "被诅咒状态，不能镶嵌宝石！";
      } else if (!(flags & (kItemFlagHole | kItemFlagGem))) {
        text = "宝石只能镶嵌到打好孔的武器、衣服、帽子上！";
      }
      return !text;
    default:
      return false;
  }
}

bool CCtrlGoodIcon::Composable(int kind, int stdMode, int shape) {
  if (kind == 18) {
    if (stdMode == 268 && std::find(std::begin(kComposeCrystalShapes), std::end(kComposeCrystalShapes), shape) !=
                              std::end(kComposeCrystalShapes)) {
      return true;
    }
    return std::any_of(std::begin(kComposeAnyKinds), std::end(kComposeAnyKinds),
                       [&](int k) { return Composable(k, stdMode, shape); });
  }
  for (const SComposeKind &k : kComposeKinds) {
    if (k.nKind != kind) continue;
    if (ComposableCommon(stdMode) || (stdMode >= k.range.nLo && stdMode <= k.range.nHi)) return true;
    return std::find(std::begin(k.wClasses), std::end(k.wClasses), stdMode) != std::end(k.wClasses) && stdMode;
  }
  return false;
}

bool CCtrlGoodIcon::CanDestroy(const tagGood *good) {
  return good && !(good->GetStdMode() == 287 && good->GetShape() < 5);
}
