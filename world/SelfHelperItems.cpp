// The helper's item services: money moves, package lookups, potions and their
// cool-downs, and the automatic use of marbles.
#include <cstring>
#include <functional>

#include "model/chat/TalkMgr.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GlobalData.h"
#include "engine/game/MsgBoxMgr.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kMoneyReply = 1558;  // the amount box of a money move answers with this code
constexpr int kMoneyDigits = 7;
constexpr int kSystemChannel = 12;
constexpr int kHoldMoney = 2;

// Money moves between places (0 the ground) and their operation codes.
struct SGoldMove {
  int nFrom, nTo, nCode;
};
// Pairs not listed cannot be moved: warehouse and safe are not linked, so that money has to pass
// through the body. Code 0 is a real operation, which is why a failed lookup answers -1 and not 0.
const SGoldMove kGoldMoves[] = {
    {GOLD_BODY, 0, 0},
    {GOLD_BODY, GOLD_WAREHOUSE, 1},
    {GOLD_WAREHOUSE, GOLD_BODY, 2},
    {GOLD_BODY, GOLD_SAFE, 3},
    {GOLD_SAFE, GOLD_BODY, 4},
};
const char* const kNotEnoughMoney[] = {"你身边没有这么多钱!", "你仓库没有这么多钱!", "你保保箱没有这么多钱!"};

// Potions: the record's restore words, and the words that a plain potion
// (classes 255 and 256) restores by.
constexpr int kBodyValue = GOOD_OFS_DC1;
constexpr int kManaValue = GOOD_OFS_DC1 + 2;
constexpr int kNoPotion = 253;
constexpr int kBodyPotion = 255, kManaPotion = 256;
constexpr int kThirdPotion = 268, kThirdLooks = 11401;

// Marbles: the profession and levels of each shape.
constexpr int kMarble = 267;
struct SHoodleRow {
  int nProfession, nLow, nHigh;
};
// The row is the shape minus one and both level bounds are inclusive: shape 2 is profession 0,
// levels 41 to 56. Shapes 7 and 8 carry the highest range.
const SHoodleRow kHoodles[CSelfHelper::HOODLE_KINDS] = {
    {0, 1, 40}, {0, 41, 56}, {0, 57, 80}, {1, 1, 40}, {1, 41, 56}, {1, 57, 80}, {0, 81, 99}, {1, 81, 99},
};
constexpr DWORD kShowHoodles = 0x8;  // show flag bit 3: the player uses marbles
constexpr int kMarbleValue = GOOD_OFS_DC1;  // what one marble adds to the total

tagGood* BagSlots() { return g_pCharacter ? g_pCharacter->m_Items + PACKS_BAG : nullptr; }

// A pet counts as one piece whatever its amount says, and so does an amount of 0. Callers
// therefore have to rule out empty slots first.
int Amount(const tagGood& good) {
  if (good.IsPet()) return 1;
  const int amount = good.GetAmount();
  return amount ? amount : 1;
}

bool SameKind(const tagGood& good, int stdMode, int shape) {
  return good.GetSerial() && good.GetStdMode() == stdMode && good.GetShape() == shape;
}

int MoneyAt(int place) {
  const CCharacter* me = g_pCharacter;
  if (!me) return 0;
  switch (place) {
    case GOLD_BODY: return me->GetCurrencyAmount(0);
    case GOLD_WAREHOUSE: return me->GetWarehouseGold();
    case GOLD_SAFE: return me->GetSafeGold();
    default: return 0;
  }
}

}  // namespace

// ---- money --------------------------------------------------------------------------

int CSelfHelper::GoldMoveCode(int from, int to) {
  for (const SGoldMove& m : kGoldMoves) {
    if (m.nFrom == from && m.nTo == to) return m.nCode;
  }
  return -1;
}

// Works in two calls. The first, with nothing held, records the place as the source; the second
// names the target. MoveGold(GOLD_BODY) and then MoveGold(GOLD_WAREHOUSE) opens the amount box for
// body to warehouse, while naming the source again puts the money back.
void CSelfHelper::MoveGold(int place) {
  GUARD("CSelfHelper::MoveGold");
  CCharacter* me = g_pCharacter;
  if (!me) return;
  if (me->m_nHoldMode == 0) {
    me->m_nHoldMode = kHoldMoney;
    me->m_nHoldPack = place;
    me->m_nHoldSlot = 0;
    return;
  }
  if (me->m_nHoldMode != kHoldMoney) return;
  const int from = me->m_nHoldPack;
  if (place == from) {
    CancelGoldMove(place);
  } else if (GoldMoveCode(from, place) < 0) {
    // The hold stays after a refused target, so another place can still be chosen.
    CMsgBoxMgr::PopSimpleAlert("不能这样转移金币", 0, 0, 0, 0);
  } else {
    CMsgBoxMgr::PopEditBox("你想放下多少钱?", kMoneyReply, from, place, true, kMoneyDigits, 0, 0, 0);
  }
}

// Refuses with a chat line when the source holds too little, otherwise sends the pair's operation
// code; a pair without a code sends nothing. The hold on the source ends in all three cases.
void CSelfHelper::SendGoldMove(int from, int to, int amount) {
  GUARD("CSelfHelper::SendGoldMove");
  if (amount > MoneyAt(from)) {
    if (from >= GOLD_BODY && from <= GOLD_SAFE && g_pGlobalData)
      g_pGlobalData->m_TalkMgr.PushLineMsg(kSystemChannel, kNotEnoughMoney[from - 1], 1);
  } else if (const int code = GoldMoveCode(from, to); code >= 0) {
    PlayerSeams().SendDropGold(amount, code);
  }
  CancelGoldMove(from);
}

// Clears the hold just when it is money taken from this very place, so a call for one place cannot
// drop a hold on another or one of a different kind.
void CSelfHelper::CancelGoldMove(int place) {
  CCharacter* me = g_pCharacter;
  if (!me || me->m_nHoldMode != kHoldMoney || me->m_nHoldPack != place) return;
  me->m_nHoldMode = me->m_nHoldPack = me->m_nHoldSlot = 0;
}

// ---- the package ------------------------------------------------------------------------

bool CSelfHelper::IsPackFull() {
  const tagGood* bag = BagSlots();
  if (!bag) return false;
  for (int i = 0; i < BAG_SLOTS; i++) {
    if (!bag[i].GetSerial()) return false;
  }
  return true;
}

tagGood* CSelfHelper::FindPackGoodByName(const char* name) {
  tagGood* bag = BagSlots();
  if (!bag || !name) return nullptr;
  for (int i = 0; i < BAG_SLOTS; i++) {
    char own[GOOD_NAME_SIZE];
    bag[i].GetName(own, sizeof(own));
    if (bag[i].GetSerial() && std::strcmp(own, name) == 0) return &bag[i];
  }
  return nullptr;
}

tagGood* CSelfHelper::FindPackGoodByLooks(int looks) {
  tagGood* bag = BagSlots();
  for (int i = 0; bag && i < BAG_SLOTS; i++) {
    if (bag[i].GetSerial() && bag[i].GetLooks() == looks) return &bag[i];
  }
  return nullptr;
}

tagGood* CSelfHelper::FindPackGoodByKind(int stdMode, int shape) {
  tagGood* bag = BagSlots();
  for (int i = 0; bag && i < BAG_SLOTS; i++) {
    if (SameKind(bag[i], stdMode, shape)) return &bag[i];
  }
  return nullptr;
}

int CSelfHelper::CountPackGoods(int stdMode, int shape) {
  return CountPackGoodsIf([&](const tagGood& good) { return SameKind(good, stdMode, shape); });
}

int CSelfHelper::CountPackGoodsByLooks(int looks) {
  return CountPackGoodsIf([&](const tagGood& good) { return good.GetSerial() && good.GetLooks() == looks; });
}

// Adds up pieces, not slots, over the bag, the hand and the submitted item: bag stacks of 5 and 3
// with one piece in hand give 9. The match has to reject empty slots itself, because Amount turns
// 0 into 1.
int CSelfHelper::CountPackGoodsIf(const std::function<bool(const tagGood&)>& match) {
  const CCharacter* me = g_pCharacter;
  if (!me) return 0;
  int count = 0;
  for (int i = 0; i < BAG_SLOTS; i++) {
    if (match(me->m_Items[PACKS_BAG + i])) count += Amount(me->m_Items[PACKS_BAG + i]);
  }
  for (const tagGood* held : {&me->m_HandItem, &me->m_SubmitItem}) {
    if (match(*held)) count += Amount(*held);
  }
  return count;
}

bool CSelfHelper::IsDuraEquipPos(int position) { return position < 9 || position > 16 || position == 11; }

// Searches the bag, then the hand, for a mail of this shape and returns its text, or null if there
// is none. The text lives in one static buffer that the next successful call overwrites.
const char* CSelfHelper::IsSendingMail(int subKind) {
  constexpr int kMail = 101;
  static char text[GOOD_IMAGE_SIZE];
  const CCharacter* me = g_pCharacter;
  if (!me) return nullptr;
  const tagGood* found = nullptr;
  for (int i = 0; i < BAG_SLOTS && !found; i++) {
    if (SameKind(me->m_Items[PACKS_BAG + i], kMail, subKind)) found = &me->m_Items[PACKS_BAG + i];
  }
  if (!found && SameKind(me->m_HandItem, kMail, subKind)) found = &me->m_HandItem;
  if (!found) return nullptr;
  found->GetText(GOOD_OFS_EX_TEXT, GOOD_IMAGE_SIZE - GOOD_OFS_EX_TEXT, text, sizeof(text));
  return text;
}

int CSelfHelper::GetPostCredit(int type) {
  constexpr int kMail = 101;
  const int stdMode = type == 2 ? 265 : type == 3 ? 157 : -1;
  const CCharacter* me = g_pCharacter;
  if (!me || stdMode < 0) return 0;
  for (int i = 0; i < BAG_SLOTS; i++) {
    const tagGood& good = me->m_Items[PACKS_BAG + i];
    if (good.GetSerial() && good.GetStdMode() == stdMode) return Amount(good);
  }
  return SameKind(me->m_HandItem, kMail, type) ? Amount(me->m_HandItem) : 0;
}

// ---- potions and cool-downs ----------------------------------------------------------

int CSelfHelper::IsDrug(const tagGood& item, int kind, bool checkAutoPick) {
  if (!item.GetSerial() || !item.IsItem() || item.GetStdMode() == kNoPotion) return 0;
  const int stdMode = item.GetStdMode();
  if (kind == 0 || kind == 1) {
    // The good's own restore word wins whatever its class. Plain potions are the fallback, and
    // only they are held to the setting for their name when checkAutoPick is set. The result is
    // the amount restored.
    const int restore = item.GetWord(kind == 0 ? GOOD_OFS_VALUE1 : GOOD_OFS_VALUE2);
    if (restore) return restore;
    if (stdMode != kBodyPotion && stdMode != kManaPotion) return 0;
    if (checkAutoPick) {
      char name[GOOD_NAME_SIZE];
      item.GetName(name, sizeof(name));
      if (!PlayerSeams().IsUseSemiOn(name, kind)) return 0;
    }
    return item.GetWord(kind == 0 ? kBodyValue : kManaValue);
  }
  if (kind == 2) return stdMode == kThirdPotion && item.GetLooks() == kThirdLooks ? 1 : 0;
  return 0;
}

void CSelfHelper::SetCurDrug(int kind, DWORD value) {
  if (kind == 0 || kind == 1) {
    // Kinds 0 and 1 share one value, so setting either replaces both.
    m_dwCurDrug[0] = m_dwCurDrug[1] = value;
  } else if (kind == 2) {
    m_dwCurDrug[2] = value;
  }
}

DWORD CSelfHelper::GetCurDrug(int kind) const { return kind >= 0 && kind < 3 ? m_dwCurDrug[kind] : 0; }

// Stamps the start of the cool-down, or 0 when the slot has no duration. Slot 2 is left out
// because SetCoolDown2 supplies both its duration and its start.
void CSelfHelper::RefreshCoolDown(int slot) {
  if (slot < 0 || slot >= COOLDOWN_SLOTS || slot == 2 || !g_pCharacter) return;
  m_dwCoolDown[slot] = g_pCharacter->GetCoolDownValue(slot) ? g_pCharacter->m_dwFrameTick : 0;
}

void CSelfHelper::SetCoolDown2(int duration) {
  m_nCoolDown2 = duration;
  m_dwCoolDown[2] = g_pCharacter ? g_pCharacter->m_dwFrameTick : 0;
}

// Works in whole seconds, with a stamp of 0 meaning not running. Started at tick 12900 with a
// duration of 5 and asked at 15100, it gives 12 + 5 - 15 = 2. A finished cool-down would go
// negative and is cut to 0.
int CSelfHelper::GetCoolDownLeft(int slot) const {
  if (slot < 0 || slot >= COOLDOWN_SLOTS || !m_dwCoolDown[slot] || !g_pCharacter) return 0;
  const int duration = slot == 2 ? m_nCoolDown2 : g_pCharacter->GetCoolDownValue(slot);
  const int left = static_cast<int>(m_dwCoolDown[slot] / 1000) + duration -
                   static_cast<int>(g_pCharacter->m_dwFrameTick / 1000);
  return left > 0 ? left : 0;
}

// ---- marbles -------------------------------------------------------------------------------

bool CSelfHelper::IsUsableHoodle(const tagGood& item) const {
  const CCharacter* me = g_pCharacter;
  if (!me || !item.GetSerial() || item.GetStdMode() != kMarble) return false;
  const int shape = item.GetShape();
  if (shape < 1 || shape > HOODLE_KINDS) return false;
  const SHoodleRow& row = kHoodles[shape - 1];
  const int profession = me->GetProfession();
  // Profession 9 has no row of its own; it may use shape 1 alone, still within levels 1 to 40.
  const bool suits = row.nProfession == profession || (profession == 9 && shape == 1);
  return suits && me->GetLevel() >= row.nLow && me->GetLevel() <= row.nHigh;
}

bool CSelfHelper::IsHoodleLevel(int level) {
  for (const SHoodleRow& row : kHoodles) {
    if (row.nLow == level) return true;
  }
  return false;
}

void CSelfHelper::SetAutoHoodle(int kind) { m_nAutoHoodle = kind; }

// Recounts the usable marbles; the total starts from the value already in use. With 20 in use and
// three marbles worth 100 each, the count is 3 and the total 320. Without a player, or with the
// marble flag off, the former figures stay.
void CSelfHelper::UpdateHoodleNum() {
  const CCharacter* me = g_pCharacter;
  if (!me || !(me->GetShowFlags() & kShowHoodles)) return;
  m_nHoodleCount = 0;
  m_nHoodleTotal = me->GetHoodleValue();
  auto count = [&](const tagGood& good) {
    if (!IsUsableHoodle(good) || (m_nAutoHoodle && good.GetShape() != m_nAutoHoodle)) return;
    m_nHoodleCount += Amount(good);
    m_nHoodleTotal += Amount(good) * good.GetWord(kMarbleValue);
    m_nHoodleLooks = good.GetLooks();
  };
  for (int i = 0; i < BAG_SLOTS; i++) count(me->m_Items[PACKS_BAG + i]);
  count(me->m_HandItem);
}

// True means that marbles are off, a value is still running or a use was just sent; false means
// that no marble could be put to use now. It relies on the count from UpdateHoodleNum, so that has
// to run first.
bool CSelfHelper::CallUseHoodle() {
  CCharacter* me = g_pCharacter;
  if (!me || !(me->GetShowFlags() & kShowHoodles)) return true;
  if (me->m_SubmitItem.GetSerial()) return false;
  if (me->GetHoodleValue() != 0) return true;
  if (!m_nAutoHoodle || m_nHoodleCount == 0) return false;
  IPlayerSeams& seams = PlayerSeams();
  // The search below covers the bag alone, so a usable marble in hand is sent back first.
  if (IsUsableHoodle(me->m_HandItem)) seams.ReturnItems(0, 0);
  for (int i = 0; i < BAG_SLOTS; i++) {
    tagGood& marble = me->m_Items[PACKS_BAG + i];
    if (!IsUsableHoodle(marble) || marble.GetShape() != m_nAutoHoodle) continue;
    seams.SendGoodOperate(&marble, 1, i, 253, 0, 0, 0, 0);
    return true;
  }
  return false;
}
