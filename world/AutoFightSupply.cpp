// The auto-fight's supply side: the periodic tick, potions and food, pet
// food, worn-out equipment, stacks, the escape item, stopping with a reason,
// and the hunt's statistics and report.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/chat/TalkMgr.h"
#include "world/GoodPacks.h"
#include "data/AutoPickMgr.h"
#include "data/Good.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphic.h"
#include "model/help/NewBieGuide.h"
#include "net/GameControl.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Clock.h"
#include "world/AutoFight.h"
#include "world/AutoFightState.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"
#include "world/SelfHelper.h"

namespace {

const int kSupplyChat = 11;
const DWORD kSupplyColour = 251;
const DWORD kDrinkGapMs = 500;
const DWORD kNoProgressMs = 240000;
const int kNoDrinkMap = 2036;
const int kEquipPack = 4, kEquipSlots = 19;
const int kUse = 253;
const UINT kLeaveForSelection = 1290;
const int kPetFoodClasses[] = {301, 255, 256};
const int kPetVigourByte = 38, kPetVigourCapByte = 56;
// Durability in hundredths of a shown point.
const int kWornOut = 300;
const int kWarnDura = 450;
const int kMergeAmountLimit = 600;
const int kMergeDuraMaxSum = 60000;
const int kSupplyHunterClass = 0, kSupplyMageClass = 1, kSupplyBeginnerClass = 9;
// Equipment worn with these looks in position 1 is never checked.
const int kCostumeClass = 21;
const int kCostumeLooks[] = {15101, 15102};

// How worn-out equipment is handled, by position.
enum EWornOut { WORN_SKIP, WORN_SPARE, WORN_TAKE_OFF };
// WORN_SPARE looks for a replacement in the bag and falls back to taking the item off, which
// WORN_TAKE_OFF does directly; WORN_SKIP leaves it on whatever its durability. The entries must
// stay in position order.
const EWornOut kWornOutRule[kEquipSlots] = {
    WORN_SPARE,    WORN_SPARE,    WORN_SPARE,    WORN_SPARE,    WORN_TAKE_OFF, WORN_SPARE, WORN_SPARE,
    WORN_SPARE,    WORN_SPARE,    WORN_TAKE_OFF, WORN_SPARE,    WORN_SPARE,    WORN_TAKE_OFF, WORN_TAKE_OFF,
    WORN_TAKE_OFF, WORN_TAKE_OFF, WORN_SKIP,     WORN_SKIP,     WORN_TAKE_OFF};

// The index is the stop reason. Slot 0 means no reason, and the null at 3 sends that reason to
// kUnknownStopReason.
const char* const kStopReasonTexts[] = {
    nullptr, "您没有恢复体力的药了", "您没有恢复魔力的药了", nullptr, "您没有空间存放低持久的装备了", "契约时间结束自动下线",
};
const char kUnknownStopReason[] = "由于未知的原因";
const char* const kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};

template <size_t N>
bool Listed(const int (&list)[N], int value) {
  for (int v : list) {
    if (v == value) return true;
  }
  return false;
}

void SupplyLine(const char* format, const char* name, int left) {
  if (!g_pGlobalData) return;
  char line[128];
  snprintf(line, sizeof(line), format, name, left);
  g_pGlobalData->m_TalkMgr.PushLineMsg(kSupplyChat, line, kSupplyColour);
}

bool ItemPending() { return g_pCharacter->m_SelfHelper.CheckSubmit(); }

// Whether a dose of `amount` suits a gauge at `value` of `maximum`: one that
// overfills the gauge is taken only when it is the whole gauge or more and the
// gauge is below 30 %.
bool DoseFits(int value, int amount, int maximum) {
  // At 80 of 100 a dose of 30 is refused, since it would end at 110 and is smaller than the gauge.
  // A dose of 120 is accepted at 29 but refused at 30.
  return value + amount <= maximum || (amount >= maximum && value < 0.3 * maximum);
}

// Uses the bag's item at `index`, telling the chat how many are left.
void UseFromBag(tagGood* bag, int index, const char* format) {
  // Both callers have already turned back on a pending item request, which UseItem would refuse.
  // The record still holds the old count here, hence the minus 1 in the chat line.
  char name[GOOD_NAME_SIZE];
  bag[index].GetName(name, sizeof(name));
  SupplyLine(format, name, bag[index].GetAmount() - 1);
  CAutoFight::UseItem(&bag[index], kBagPack, index, kUse, 0);
}

// A better drink for the need: while both fall short the larger, while the
// best overshoots the smaller; an exact fit stays.
bool IsBetterFit(int best, int amount, int need) {
  // With a need of 100, a best of 60 gives way to 80 and a best of 150 to 120.
  if (best == need) return false;
  return (best < need && amount < need && amount > best) || (best > need && amount < best);
}

// The restore amount a bag record offers for kind 0 (body strength) or 1 (mana).
int DrinkAmount(const tagGood& good, int kind) {
  if (!good.GetSerial() || !PlayerSeams().IsUsableGood(good)) return 0;
  return g_pCharacter->m_SelfHelper.IsDrug(good, kind, true);
}

// Scans the bag for one dose and uses at most one item per call. `threshold` is compared with the
// gauge itself: at 700 with a threshold of 1000 the need is 300.
void Drink(int kind, int threshold) {
  CCharacter& me = *g_pCharacter;
  if (me.m_dwMoveLock || ItemPending()) return;
  const int value = kind == 0 ? me.GetHp() : me.GetMp();
  const int maximum = kind == 0 ? me.GetHpMax() : me.GetMpMax();
  // The second test matters when the threshold is set above the maximum: a full gauge must not
  // drink.
  if (value >= threshold || value >= maximum) return;
  const int need = threshold - value;
  tagGood* bag = CGoodPacks::FindPackHead(kBagHeadPack);
  int bestIndex = -1, best = 0;
  for (int i = 0; bag && i < kBagSlots; i++) {
    const int amount = DrinkAmount(bag[i], kind);
    if (!amount) continue;
    // Body strength weighs each dose against the need, while mana takes the smallest dose in the
    // bag. The first dose found is accepted as it is, so `best` is not compared while still 0.
    const bool better = bestIndex < 0 || (kind == 0 ? IsBetterFit(best, amount, need) : amount < best);
    if (better) {
      bestIndex = i;
      best = amount;
    }
  }
  SAutoFightState& s = AutoFightState();
  if (bestIndex < 0) {
    const int profession = me.GetProfession();
    // Out of body-strength supplies stops the hunters and beginners; out of mana, the mages.
    const bool stops = kind == 0 ? profession == kSupplyHunterClass || profession == kSupplyBeginnerClass
                                 : profession == kSupplyMageClass;
    // Turning the supply flag off keeps Tick from coming back here and stopping the fight again on
    // every fifth call. Other professions go on without the supply.
    if (stops) {
      if (CXmlAutoPickMgr* settings = AutoPickSettings()) {
        settings->SetAutoFlagOn(CAutoFight::FLAG_SUPPLY, false);
        settings->SaveConfig();
      }
      CAutoFight::StopFight(kind == 0 ? CAutoFight::STOP_NO_HP_DRUG : CAutoFight::STOP_NO_MP_DRUG);
    }
    return;
  }
  // A dose too large for the gauge now is not a lack of supplies: the call just ends, and a later
  // one may accept it when the gauge is lower.
  if (!DoseFits(value, best, maximum)) return;
  const DWORD now = GetTickCount();
  // One clock serves both kinds, so body strength and mana are not drunk within 500 ms of each
  // other; Tick asks for body strength first. The unsigned difference stays right when the tick
  // count wraps to 0.
  if (now - s.dwLastDrink <= kDrinkGapMs) return;
  s.dwLastDrink = now;
  UseFromBag(bag, bestIndex, "自动吃%s:剩余%d");
  (kind == 0 ? s.nHpRestored : s.nMpRestored) += best;
}

bool IsCostumeWorn(const tagGood* equip) {
  return equip[1].GetSerial() && equip[1].GetStdMode() == kCostumeClass && Listed(kCostumeLooks, equip[1].GetLooks());
}

// Sends at most one merge and reports whether it found one. The pairs run from the back of the
// pack, so a later stack b is offered to the nearest earlier stack a that fits.
bool TryMergeIn(tagGood* records, int count, int pack) {
  for (int j = count - 1; j >= 1; j--) {
    for (int i = j - 1; i >= 0; i--) {
      tagGood& a = records[i];
      tagGood& b = records[j];
      if (!a.GetSerial() || !b.GetSerial() || !CGoodPacks::CanMerge(&a, &b)) continue;
      const int mode = a.GetStdMode();
      // For these modes the maximum durabilities are added: 40000 and 20000 may merge, 40000 and
      // 20001 may not. Everything else goes by amount, and both stacks must be below 600.
      const bool byDura = (mode >= 210 && mode <= 245) || mode == 153 || mode == 160;
      const bool merge = byDura ? a.GetDuraMax() + b.GetDuraMax() <= kMergeDuraMaxSum
                                : b.GetAmount() < kMergeAmountLimit && a.GetAmount() < kMergeAmountLimit;
      if (!merge) continue;
      if (g_pGameControl) {
        g_pGameControl->SEND_Combine_Good(static_cast<int32_t>(b.GetSerial()), a.GetSerial(), static_cast<WORD>(pack),
                                          a.GetAmount());
      }
      g_pCharacter->m_SelfHelper.Submit(&a, 1, 0, 1, 0);
      return true;
    }
  }
  return false;
}

}  // namespace

// The work is spread by call count: equipment, drinking and pick-ups on every fifth call, pet and
// stacks on every fiftieth, a wanted escape on each. While the auto-fight is inactive, the player
// is dead or the map is a PK map, dwTicks stands still too.
void CAutoFight::Tick() {
  SAutoFightState& s = AutoFightState();
  if (!s.bActive || !g_pCharacter || g_pCharacter->IsDead() || CPKMgr::IsPKMapType(g_pCharacter->GetMapPKType())) return;
  CCharacter& me = *g_pCharacter;
  const DWORD now = GetTickCount();
  if (IsRunning()) {
    if (me.GetExp() != s.nLastExp) {
      s.nLastExp = me.GetExp();
      s.dwProgressTick = now;
    } else if (static_cast<DWORD>(std::abs(static_cast<int32_t>(now - s.dwProgressTick))) > kNoProgressMs) {
      if (FindPackItemByName(kEscapeItem)) RequestEscape();
      // Restarting the clock whether or not the item was found puts another four minutes before
      // the next attempt.
      s.dwProgressTick = now;
    }
  }
  s.dwTicks++;
  if (s.dwTicks % 5 == 0) {
    CheckEquipDura(0);
    const int map = g_pGameData ? g_pGameData->GetCurMapNo() : 0;
    if (AutoFlagOn(FLAG_SUPPLY) && !g_NewBieGuide.m_nActive && !g_HouseGuide.m_nActive && map != kNoDrinkMap) {
      const CXmlAutoPickMgr* settings = AutoPickSettings();
      AutoDrinkHp(settings->GetAutoDrinkValue(0));
      AutoDrinkMp(settings->GetAutoDrinkValue(1));
    }
    PickUpPending();
  }
  if (s.dwTicks % 50 == 0) {
    CheckPet(1);
    CheckPetPack(0);
    CombineGoods(0);
  }
  if (s.bEscape) {
    // bEscape outlives the call: while another item request is pending it stays set and the next
    // tick tries again. It is dropped when no item is found or UseItem returns false.
    tagGood* item = FindPackItemByName(kEscapeItem);
    if (!item) {
      s.bEscape = 0;
    } else if (!ItemPending() && !me.m_SelfHelper.UseItem(item->GetSerial())) {
      s.bEscape = 0;
    }
  }
}

void CAutoFight::AutoDrinkHp(int threshold) {
  if (g_pCharacter) Drink(0, threshold);
}

void CAutoFight::AutoDrinkMp(int threshold) {
  if (g_pCharacter) Drink(1, threshold);
}

void CAutoFight::CheckPet(int force) {
  NoteCheck("CheckPet");
  if ((!IsRunning() && !force) || !g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  if (me.m_dwMoveLock || !AutoFlagOn(FLAG_PET_FOOD) || ItemPending()) return;
  const tagGood* pet = me.m_SelfHelper.FindCurPet();
  const CXmlAutoPickMgr* settings = AutoPickSettings();
  if (!pet || !settings) return;
  const int vigour = pet->GetByte(kPetVigourByte);
  const int cap = pet->GetByte(kPetVigourCapByte);
  // The lower of setting and cap decides: a setting of 80 with a cap of 60 feeds below 60, so a
  // pet at its cap is not fed.
  if (vigour >= std::min(settings->GetAutoDrinkValue(2), cap)) return;
  tagGood* bag = CGoodPacks::FindPackHead(kBagHeadPack);
  int bestIndex = -1, best = 0;
  for (int i = 0; bag && i < kBagSlots; i++) {
    const tagGood& g = bag[i];
    const int food = g.GetCombat(0);
    if (!g.GetSerial() || !g.IsItem() || !Listed(kPetFoodClasses, g.GetStdMode()) || !food ||
        !PlayerSeams().IsUsableGood(g)) {
      continue;
    }
    if (bestIndex < 0 || food < best) {
      bestIndex = i;
      best = food;
    }
  }
  if (bestIndex < 0) return;
  if (!DoseFits(vigour, best, cap)) return;
  UseFromBag(bag, bestIndex, "宠物自动吃%s:剩余%d");
}

// A spare from the bag goes straight to the worn position. Without one the worn item is sent to
// the bag, and if that is full the fight stops and the remaining positions are left alone.
void CAutoFight::CheckEquipDura(int force) {
  NoteCheck("CheckEquipDura");
  if ((!IsRunning() && !force) || !g_pCharacter) return;
  tagGood* equip = CGoodPacks::FindPackHead(kEquipPack);
  const CXmlAutoPickMgr* settings = AutoPickSettings();
  if (!equip || !settings || IsCostumeWorn(equip)) return;
  for (int pos = 0; pos < kEquipSlots; pos++) {
    tagGood& worn = equip[pos];
    if (!worn.GetSerial() || kWornOutRule[pos] == WORN_SKIP || worn.GetDura() >= kWornOut) continue;
    if (pos == 4 && worn.GetStdMode() == 24 && (worn.GetShape() == 183 || worn.GetShape() == 184)) continue;
    bool used = false;
    tagGood* spare = nullptr;
    int spareSlot = 0;
    if (kWornOutRule[pos] == WORN_SPARE && settings->FindSuitableItem(pos, &spare, &spareSlot) && spare) {
      used = UseItem(spare, kBagPack, spareSlot, kEquipPack, pos);
    } else if (g_pCharacter->m_SelfHelper.IsPackFull()) {
      StopFight(STOP_NO_BAG_ROOM);
      return;
    } else {
      used = UseItem(&worn, kEquipPack, pos, kBagPack, 0);
    }
    // The request holds the item until the server answers: one position a call.
    if (used) worn.SetSerial(0);
  }
}

// One merge per call: the pet pack gets its turn only when the bag had nothing to merge and a pet
// is there.
void CAutoFight::CombineGoods(int force) {
  NoteCheck("CombineGoods");
  if ((!IsRunning() && !force) || !g_pCharacter || !AutoFlagOn(FLAG_MERGE) || ItemPending()) return;
  if (tagGood* bag = CGoodPacks::FindPackHead(kBagHeadPack)) {
    if (TryMergeIn(bag, kBagSlots, kBagPack)) return;
  }
  if (!g_pCharacter->m_SelfHelper.FindCurPet()) return;
  if (tagGood* pets = CGoodPacks::FindPackHead(kPetPack)) TryMergeIn(pets, kPetSlots, kPetPack);
}

// True means that no other request was in the way, not that the server carried this one out.
bool CAutoFight::UseItem(tagGood* item, int fromPack, int fromSlot, int toPack, int toSlot) {
  if (!g_pCharacter || ItemPending()) return false;
  if (g_pGameControl) g_pGameControl->SEND_Good_Operate(item, fromPack, fromSlot, toPack, toSlot, 0, 0, 0);
  return true;
}

tagGood* CAutoFight::FindPackItemByName(const char* name) {
  if (!g_pCharacter || g_pCharacter->m_SelfHelper.IsSendingMail(3)) return nullptr;
  return g_pCharacter->m_SelfHelper.FindPackGoodByName(name);
}

// Clears the fight flag in the settings without saving them here; the reason waits in the state
// until GetStopReasonText fetches it.
void CAutoFight::StopFight(int reason) {
  NoteCheck("StopFight", reason);
  AutoFightState().nStopReason = reason;
  if (CXmlAutoPickMgr* settings = AutoPickSettings()) settings->SetAutoFlagOn(FLAG_FIGHT, false);
  CSelfHelper::PushFrameMsg(kLeaveForSelection, 0, 0);
}

void CAutoFight::SetStopReason(int reason) { AutoFightState().nStopReason = reason; }

// Reading consumes the reason: a second call returns null until a new one is set. Reasons 3, 6 or
// -1 get the fallback text.
const char* CAutoFight::GetStopReasonText() {
  const int reason = AutoFightState().nStopReason;
  AutoFightState().nStopReason = 0;
  if (reason == 0) return nullptr;
  const int count = static_cast<int>(sizeof kStopReasonTexts / sizeof kStopReasonTexts[0]);
  if (reason > 0 && reason < count && kStopReasonTexts[reason]) return kStopReasonTexts[reason];
  return kUnknownStopReason;
}

void CAutoFight::ResetStat() {
  SAutoFightState& s = AutoFightState();
  s.nStatResets++;
  const DWORD now = GetTickCount();
  // Restarting dwProgressTick as well gives Tick's no-progress check a fresh four minutes.
  s.dwStartTick = s.dwProgressTick = now;
  s.nStartExp = s.nLastExp = g_pCharacter ? g_pCharacter->GetExp() : 0;
  s.nHpRestored = s.nMpRestored = s.nKills = 0;
  if (IsRunning() && !AutoFlagOn(FLAG_SUPPLY) && g_pGlobalData) {
    g_pGlobalData->m_TalkMgr.PushLineMsg(kSupplyChat, "您没有打开自动喝药。", kSupplyColour);
  }
}

int CAutoFight::StatResets() { return AutoFightState().nStatResets; }

void CAutoFight::AddStat(int kills) {
  if (IsRunning()) AutoFightState().nKills += kills;
}

int CAutoFight::Kills() { return AutoFightState().nKills; }

void CAutoFight::ToggleShowStat() { AutoFightState().bShowStat = !AutoFightState().bShowStat; }

void CAutoFight::SetShowStat(bool on) { AutoFightState().bShowStat = on; }

std::vector<CAutoFight::SStatLine> CAutoFight::StatLines() {
  std::vector<SStatLine> lines;
  SAutoFightState& s = AutoFightState();
  if (!g_pCharacter) return lines;
  CCharacter& me = *g_pCharacter;
  // Experience below the starting value, as after a level-up that begins it anew, would wrap the
  // unsigned `gained` to a huge number. ResetStat makes the two equal, so it becomes 0.
  if (static_cast<DWORD>(me.GetExp()) < static_cast<DWORD>(s.nStartExp)) ResetStat();
  // The extra 0.0005 hours (1.8 seconds) keep the divisions below from dividing by zero right
  // after a reset. 1000 experience in half an hour gives 1000 / 0.5005, shown as 1998 an hour.
  const double hours = static_cast<double>(GetTickCount() - s.dwStartTick) / 3600000.0 + 0.0005;
  const DWORD gained = static_cast<DWORD>(me.GetExp()) - static_cast<DWORD>(s.nStartExp);
  const double perHour = gained / hours + 0.5;
  const double toLevel = perHour > 0 ? (me.GetExpNext() - me.GetExp()) / perHour : 0;
  char text[256];
  SYSTEMTIME t{};
  GetLocalTime(&t);
  if (t.wYear) {
    snprintf(text, sizeof(text), "今天是%d年%d月%d日 星期%s %02d:%02d", t.wYear, t.wMonth, t.wDay,
             kWeekdays[t.wDayOfWeek % 7], t.wHour, t.wMinute);
    lines.push_back({text, "", false});
  }
  snprintf(text, sizeof(text), "%.1lf小时共获得经验%d, 平均：%d/小时, 预计还有%.1lf小时升级", hours, static_cast<int>(gained),
           static_cast<int>(perHour), toLevel);
  lines.push_back({text, "", false});
  snprintf(text, sizeof(text), "共杀怪%d, 消耗体力：%d/小时, 消耗魔力：%d/小时", s.nKills,
           static_cast<int>(s.nHpRestored / hours + 0.5), static_cast<int>(s.nMpRestored / hours + 0.5));
  lines.push_back({text, "", false});
  if (tagGood* equip = CGoodPacks::FindPackHead(kEquipPack)) {
    for (int pos = 0; pos < kEquipSlots; pos++) {
      if (!equip[pos].GetSerial()) continue;
      char name[GOOD_NAME_SIZE];
      equip[pos].GetName(name, sizeof(name));
      char dura[32];
      // Hundredths are rounded to whole points: 449 shows as 4 and is marked as a warning, 450
      // shows as 5 and is not.
      snprintf(dura, sizeof(dura), "%d/%d", (equip[pos].GetDura() + 50) / 100, (equip[pos].GetDuraMax() + 50) / 100);
      lines.push_back({name, dura, equip[pos].GetDura() < kWarnDura});
    }
  }
  return lines;
}

void CAutoFight::ShowStat() {
  if (!AutoFightState().bShowStat || !g_pFontCache || !g_pGraphic) return;
  const int height = g_pGraphic->GetHeight();
  int y = height - (g_pGraphic->GetWidth() == 1024 ? 320 : 290);
  const DWORD kWarnColour = 0xFFFFFF00;
  // StatLines runs on every draw, so the figures are current and a reset it finds due happens here
  // too.
  for (const SStatLine& line : StatLines()) {
    const DWORD colour = line.bWarn ? kWarnColour : static_cast<DWORD>(-1);
    g_pFontCache->DrawTextA(0, y, line.text.c_str(), colour, 1, 0, 0, 0);
    if (!line.dura.empty()) g_pFontCache->DrawTextA(110, y, line.dura.c_str(), colour, 1, 0, 0, 0);
    y += 14;
  }
}
