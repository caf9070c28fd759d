/*
 * Sorts items by the class numbers and flag bytes of their records and derives from that both the
 * item menu's offer and the slot check. GetDecoOperType looks at the item alone, while IsUsable
 * also reads the shared mode, so the mode has to be set before the slots ask. Null items and items
 * without a serial are turned down by both.
 */
#include "model/character/DecoRules.h"

#include "data/Good.h"
#include "engine/game/MsgBoxMgr.h"

namespace {

constexpr int kDecoClassFirst = 28, kDecoClassLast = 29, kToolClass = 202, kToolSubClass = 7, kGemClass = 350;
constexpr BYTE kBoredBit = 0x02;
constexpr int kPropPairs = 10;

bool IsDecoPiece(const tagGood& g) { return g.GetStdMode() >= kDecoClassFirst && g.GetStdMode() <= kDecoClassLast; }
bool IsBoringTool(const tagGood& g) { return g.GetStdMode() == kToolClass && g.GetShape() == kToolSubClass; }
bool IsInlayGem(const tagGood& g) { return g.GetStdMode() == kGemClass; }

// An attribute of these codes already holds a socket's value: nothing more
// can be inlaid.
bool HoldsSocketValue(BYTE code) {
  return (code >= '2' && code <= '9') || code == 0x05 || code == 0x06 || (code >= 'D' && code <= 'I');
}

}  // namespace

int& CDecoRules::Mode() {
  static int mode = 0;
  return mode;
}

bool CDecoRules::IsBored(const tagGood& good) { return (good.GetByte(GOOD_OFS_ITEM_FLAGS) & kBoredBit) != 0; }

int CDecoRules::InlaidGem(const tagGood& good) { return good.GetWord(GOOD_OFS_GEM_INDEX); }

int CDecoRules::GetDecoOperType(const tagGood* item) {
  if (!item || !item->GetSerial()) return 0;
  if (IsDecoPiece(*item)) {
    if (!IsBored(*item)) return MODE_BORE;
    for (int i = 0; i < kPropPairs; i++) {
      // One socket code among the ten two-byte pairs is enough to offer nothing. Just the first
      // byte of a pair is tested: pair 3 is read at offset 6.
      if (HoldsSocketValue(item->GetByte(GOOD_OFS_PROP_PAIRS + 2 * i))) return 0;
    }
    return MODE_INLAY;
  }
  if (IsBoringTool(*item)) return MODE_BORE;
  if (IsInlayGem(*item)) return MODE_INLAY;
  return 0;
}

bool CDecoRules::IsUsable(const tagGood* item, int slot) {
  if (!item || !item->GetSerial() || slot < 0) return false;
  const char* refusal = nullptr;
  const int mode = Mode();
  if (slot == 0) {
    if (!IsDecoPiece(*item)) {
      refusal = "请将装饰服饰放入服饰栏。";
    } else if (mode == MODE_BORE && IsBored(*item)) {
      refusal = "请放入未打孔的装饰服饰。";
    } else if (mode == MODE_INLAY && !IsBored(*item)) {
      refusal = "请放入已打孔的装饰服饰。";
    } else if (mode == MODE_INLAY && InlaidGem(*item)) {
      refusal = "请放入未镶嵌宝石的装饰服饰。";
    }
  } else if (mode == MODE_BORE && !IsBoringTool(*item)) {
    // A slot above 0 takes whatever fits the mode, the tool or the gem.
    refusal = "请在道具栏中放入金刚锥。";
  } else if (mode == MODE_INLAY && !IsInlayGem(*item)) {
    refusal = "请在宝石栏中放入镶嵌宝石。";
  }
  // The alert belongs to the check itself, so asking about an unsuitable item shows a message; an
  // absent item is refused silently.
  if (refusal) CMsgBoxMgr::PopSimpleAlert(refusal, 0, 0, 0, 0);
  return refusal == nullptr;
}
