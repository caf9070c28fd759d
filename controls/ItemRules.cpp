// The class rules of the item slots that are not about stacking: which slots
// are locked, which records take a jewel operation, which item classes a
// compose window takes, and which records may be destroyed (which records may
// be used is the packs' rule, world/UsableGoods.cpp).
#include <algorithm>

#include "controls/CtrlGoodIcon.h"
#include "controls/ItemTip.h"
#include "data/Good.h"
#include "engine/game/GlobalData.h"
#include "world/Character.h"

namespace {

constexpr BYTE kItemFlagHole = 0x02, kItemFlagGem = 0x04, kItemFlagFull = 0x08, kItemFlagCursed = 0x10;
constexpr BYTE kPetFlagLocked = 0x02;
constexpr DWORD kShopFlagLocked = 0x01;

// An inclusive range of item classes; a single class has lo == hi.
struct SClassRange {
  int nLo;
  int nHi;
};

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
