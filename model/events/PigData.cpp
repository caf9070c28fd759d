/*
 * Keeps the pig's record as raw bytes and decodes a field each time it is asked for, so a new
 * record needs no unpacking. Update is the way in: it copies the body, derives the size class,
 * opens the window if that was requested, then feeds and repairs according to the flags just
 * received. Feeding and repair only send requests. The limits are indexed by level, and the ratios
 * built on them decide when the pig is hungry.
 */
#include "model/events/PigData.h"

#include <algorithm>
#include <cstring>

#include "data/Good.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/RootWindow.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

PigData g_PigData;

// FindPackGoodByName searches the package for this exact text, so it must stay equal to the item's
// name.
const char PigData::kRepairLiquid[] = "通用修理液";
const char PigData::kNoLiquidText[] = "你的通用修理液已经用完,请快去商城购买!";
const char PigData::kNothingWornText[] = "身上没有需要修理的装备(装饰类道具除外)";

namespace {

constexpr int kSatietyLimits[PigData::kLevels] = {1000, 1000, 1000, 2000, 2000, 2000, 3000, 3000, 3000, 6000, 6000, 6000};
constexpr int kGrowthLimits[PigData::kLevels] = {1800,  3600,   6000,   12000,  30000,  60000,
                                                 90000, 120000, 180000, 180000, 180000, 180000};
// Offsets within the record.
constexpr int kOfsGrowth = 4, kOfsExpValue = 8, kOfsSkillFill = 12, kOfsMysteryFill = 13, kOfsExpFill = 14;
constexpr int kOfsSatiety = 16, kOfsRate = 18, kOfsExpFull = 20, kOfsRates = 27;
constexpr int kRepairKind = 1;

const char* const kStateNames[] = {"正常", "生气", "生病", "沉睡", "高兴", "饥饿", "瞌睡"};

// Levels 0-2 give class 0, 3-5 class 1 and everything above class 2, including 12-15, which the
// four-bit level can hold.
int SizeClassOf(int level) { return level <= 2 ? 0 : level <= 5 ? 1 : 2; }

}  // namespace

PigData::PigData() {
  std::copy(std::begin(kSatietyLimits), std::end(kSatietyLimits), m_nSatietyLimit);
  std::copy(std::begin(kGrowthLimits), std::end(kGrowthLimits), m_nGrowthLimit);
  ArmHints();
}

void PigData::Reset() {
  memset(m_Data, 0, sizeof m_Data);
  m_bOpenOnArrival = 0;
}

void PigData::ArmHints() { std::fill(std::begin(m_bHints), std::end(m_bHints), BYTE{1}); }

void PigData::Update(const BYTE* body, int length) {
  if (!body || length <= 0) return;
  // The length is capped at the record's 75 bytes, so a longer body cannot run past m_Data.
  memcpy(m_Data, body, static_cast<size_t>(std::min(length, kSize)));
  m_bDataReceived = 1;
  // Taken after the copy, because Level reads the record's first byte.
  m_nSizeClass = SizeClassOf(Level());
  if (m_bOpenOnArrival) {
    // A sick or sleeping pig shows no details.
    if (State() != STATE_SICK && State() != STATE_ASLEEP) PostWnd(AUTO_PIG, AUTO_TYPE_OPEN, 0);
    // The request counts for one record only: it is dropped even when the pig's state kept the
    // window closed.
    m_bOpenOnArrival = 0;
  }
  if (Flags() & FLAG_AUTO_FEED) FeedCheck();
  if (Flags() & FLAG_AUTO_REPAIR) RepairPass(true);
}

void PigData::CheckPigItem() {
  // Having no character counts as having no amulet, so the record empties then too.
  if (HasAmulet()) return;
  if (RootWindow() && RootWindow()->FindAutoWnd(AUTO_PIG)) CSelfHelper::PushFrameMsg(AUTO_PIG, AUTO_TYPE_CLOSE, 0);
  Reset();
}

void PigData::FeedCheck() {
  CSelfHelper* self = GetSelfHelper();
  // With a limit of 1000, a satiety of 499 feeds and 500 does not.
  if (!self || SatietyRatio() >= kHungryRatio) return;
  tagGood* food = self->FindPackGoodByLooks(kCakeLooks);
  // Cake is tried first at every level; biscuits are looked for only at level indexes 0-3.
  if (!food && Level() < kBiscuitLevels) food = self->FindPackGoodByLooks(kBiscuitLooks);
  // One item is used per call. The satiety here does not change until a later Update brings a new
  // record.
  if (food) self->UseItem(food->GetSerial());
}

int PigData::RepairPass(bool alert) { return Repair(false, alert); }

void PigData::RepairManual() {
  if (Repair(true, true) == kNothingWorn) CMsgBoxMgr::PopSimpleAlert(kNothingWornText, 0, 0, 0, 0);
}

// Returns the count of requests, or kNothingWorn when no item was below its limit. A 0 therefore
// means something else: no player, or a worn item and no liquid for it.
int PigData::Repair(bool manual, bool alert) {
  CSelfHelper* self = GetSelfHelper();
  if (!self || !g_pCharacter) return 0;
  int sent = 0;
  bool worn = false;
  for (int position = 0; position < kEquipPositions; position++) {
    const tagGood& item = g_pCharacter->m_Items[PACKS_EQUIP + position];
    // An item at 500 of 1000 is repaired by the manual pass but left by the automatic one, whose
    // limit is 450.
    const int limit = manual ? item.GetDuraMax() : kWornDura;
    if (!item.GetSerial() || item.GetDura() >= limit || !CSelfHelper::IsDuraEquipPos(position)) continue;
    worn = true;
    if (!self->FindPackGoodByName(kRepairLiquid)) {
      if (alert) CMsgBoxMgr::PopSimpleAlert(kNoLiquidText, 0, 0, 0, 0);
      // The first worn item without liquid ends the pass, so the alert shows at most once and the
      // requests already sent still count.
      return sent;
    }
    if (g_pGameControl) g_pGameControl->SEND_QueryResource(kRepairKind, static_cast<int32_t>(item.GetSerial()), 0, nullptr);
    sent++;
  }
  return worn ? sent : kNothingWorn;
}

int PigData::I32At(int offset) const {
  ByteReader r(m_Data, kSize);
  r.Seek(offset);
  return r.I32();
}

int PigData::U16At(int offset) const {
  ByteReader r(m_Data, kSize);
  r.Seek(offset);
  return r.U16();
}

int PigData::Growth() const { return I32At(kOfsGrowth); }
int PigData::ExpCoinValue() const { return I32At(kOfsExpValue); }
int PigData::Satiety() const { return U16At(kOfsSatiety); }
int PigData::Rate() const { return U16At(kOfsRate); }
int PigData::ExpFull() const { return I32At(kOfsExpFull); }

BYTE PigData::CoinFill(int coin) const {
  switch (coin) {
    case COIN_EXP: return m_Data[kOfsExpFill];
    case COIN_SKILL: return m_Data[kOfsSkillFill];
    case COIN_MYSTERY: return m_Data[kOfsMysteryFill];
    default: return 0;
  }
}

// Four bytes per level: level 2 is read at 27 + 8 = 35, and level 11 at 71, which takes the last
// four of the 75 bytes. A further level would need a larger record.
int PigData::RateAt(int level) const { return level >= 0 && level < kLevels ? I32At(kOfsRates + 4 * level) : 0; }

// The level is four bits wide and so never negative; capping it at 11 is enough to stay inside
// both limit arrays.
int PigData::LimitIndex() const { return std::min(Level(), kLevels - 1); }
int PigData::SatietyLimit() const { return m_nSatietyLimit[LimitIndex()]; }
int PigData::GrowthLimit() const { return m_nGrowthLimit[LimitIndex()]; }

// Not capped at 1: a satiety above the level's limit gives a larger ratio.
float PigData::SatietyRatio() const {
  const int limit = SatietyLimit();
  return limit ? static_cast<float>(Satiety()) / static_cast<float>(limit) : 0.0f;
}

float PigData::GrowthRatio() const {
  const int limit = GrowthLimit();
  return limit ? static_cast<float>(Growth()) / static_cast<float>(limit) : 0.0f;
}

bool PigData::HasAmulet() const {
  return g_pCharacter && g_pCharacter->m_Items[PACKS_EQUIP + kAmuletPosition].GetSerial() != 0;
}

const char* PigData::StateName(int state) {
  return state >= 0 && state < static_cast<int>(std::size(kStateNames)) ? kStateNames[state] : "";
}
