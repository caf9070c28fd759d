/*
 * Decides on the client whether a skill may be cast and turns an accepted cast into the player's
 * next action. The server's skill list becomes entries in m_KnownSkills, while the fixed record
 * table supplies flags and reach by skill id. PushMagicAttack picks an aim, passes it through
 * CheckCastTarget and CheckRange, then stores the pending action; CanCast is a separate check of
 * cool-down and mana that it does not call. The cursor selection and the shared cool-down pair are
 * file-wide state, so every manager object sees the same ones, and new entries copy the pair when
 * constructed.
 */
#include "world/MagicDataMgr.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "model/chat/TalkMgr.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootWindow.h"
#include "net/GameControl.h"
#include "model/pk/PKMgr.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MapArray.h"
#include "world/PlayerSeams.h"
#include "world/SimpleCharacter.h"

namespace {

// The built-in skill records, entered in this order.
const SMagicRecord kMagicRecords[] = {
    {1, 0x108, 3303, 0, 12},    {2, 0x8008, 3306, 0, 12},   {3, 0x8, 3309, 0, 12},      {4, 0x2008, 3312, 0, 12},
    {5, 0x108, 3315, 0, 12},    {6, 0x2008, 3318, 0, 12},   {7, 0x8, 3321, 0, 12},      {8, 0x2008, 3324, 0, 12},
    {9, 0x8, 3327, 0, 12},      {10, 0x8, 3330, 0, 12},     {11, 0x8, 3333, 0, 12},     {12, 0x2008, 3336, 0, 12},
    {13, 0x8, 3339, 0, 12},     {14, 0x8, 3342, 0, 12},     {32, 0x104, 3345, 0, 12},   {33, 0x104, 3348, 0, 12},
    {50, 0x4, 3351, 0, 12},     {34, 0x4, 3354, 0, 12},     {61, 0x4, 3357, 0, 12},     {62, 0x4, 3360, 0, 12},
    {35, 0x1004, 3363, 0, 12},  {36, 0x4, 3366, 0, 12},     {60, 0x4, 3369, 0, 12},     {51, 0x4, 3372, 0, 12},
    {37, 0x4, 3375, 0, 12},     {52, 0x2004, 3378, 0, 12},  {38, 0x4, 3381, 0, 12},     {100, 0xE, 3384, 0, 12},
    {102, 0xE, 3387, 0, 12},    {63, 0x8011, 4000, 0, 7},   {64, 0x3011, 4012, 0, 1},   {65, 0x11, 4024, 0, 2},
    {72, 0x3081, 4003, 0, 9},   {73, 0x81, 4015, 0, 12},    {74, 0x81, 4027, 0, 9},     {66, 0x3021, 4006, 3, 5},
    {67, 0x3021, 4018, 3, 9},   {68, 0x21, 4030, 0, 12},    {69, 0x3041, 4009, 0, 9},   {70, 0x5041, 4021, 0, 9},
    {71, 0x41, 4033, 0, 3},     {84, 0x111, 4036, 0, 12},   {85, 0x111, 4048, 0, 12},   {86, 0x111, 4060, 0, 12},
    {87, 0x111, 4072, 0, 12},   {96, 0x181, 4039, 0, 12},   {97, 0x181, 4051, 0, 12},   {98, 0x181, 4063, 0, 12},
    {99, 0x181, 4075, 0, 12},   {88, 0x121, 4042, 0, 12},   {89, 0x121, 4054, 0, 12},   {90, 0x121, 4066, 0, 12},
    {91, 0x121, 4078, 0, 12},   {92, 0x141, 4045, 0, 12},   {93, 0x141, 4057, 0, 12},   {94, 0x141, 4069, 0, 12},
    {95, 0x141, 4081, 0, 12},   {101, 0x100C, 3300, 0, 5},  {103, 0xC, 3300, 0, 5},     {104, 0, 3300, 0, 20},
    {105, 0, 3300, 0, 20},
};
static_assert(std::size(kMagicRecords) == 61, "61 skill records");

// The refusal lines: their texts and palette colours.
struct SRefusalLine {
  const char* pszText;
  DWORD dwColour;
};
// Indexed by the LINE_ enum of the class, so both must keep the same order and length. Index 2 is
// the quiet mana line, which repeats the text of index 1 but has its own memory and period.
const SRefusalLine kRefusalLines[] = {
    {"未到下一次释放魔法时间", 1}, {"没有足够的魔法值", 235}, {"没有足够的魔法值", 235},
    {"必须指向目标", 1},           {"不能攻击目标", 1},       {"不合适的施放对象", 1},
    {"目标太近了", 1},             {"目标太远了", 1},         {"施放范围不符", 1},
};
constexpr int kRefusalChannel = 11;
constexpr DWORD kLinePeriod = 3200;
constexpr DWORD kNotYetPeriod = 3000;
constexpr DWORD kQuietManaPeriod = 15000;
constexpr int kNotYetSkill = 37;  // the only skill told that it cools down
constexpr int kReachSkill = 52;   // its reach comes with its entry
constexpr int kDefaultReach = 4;
constexpr int kHouseSkill = 102;
constexpr int kPetFlagFlash = 2056;
constexpr DWORD kDead = 0x600000;

// The cursor-cast selection and the shared cool-down window.
constexpr int kNoPoint = -9999;
constexpr int kStillDistance = 2;
struct SCastSelection {
  SCastInfo info{CAST_NONE, 0, 0, 0, kNoPoint, kNoPoint};
  BYTE bMoved = 0;
};
SCastSelection g_Cast;
DWORD g_dwSharedCoolStart = 0, g_dwSharedCoolEnd = 0;

// A period d has passed since `since`: 1,000 ms below 900, else d + 100.
bool Passed(DWORD now, DWORD since, DWORD period) {
  // The unsigned difference stays right when the tick counter wraps. A period of 0 still waits
  // 1,000 ms, and one of 1,510 waits 1,610.
  return now - since >= (period < 900 ? 1000u : period + 100);
}

// Tick comparisons that survive the counter's wrap.
bool Before(DWORD a, DWORD b) { return static_cast<int32_t>(a - b) < 0; }


// Bit 7 marks the pet and the low seven bits hold the id, so only ids below 128 come back
// unchanged from GetKeyMagic: pet skill 101 is stored as 229.
BYTE KeyByte(int ownerKind, int id) { return static_cast<BYTE>((ownerKind == OWNER_PET ? 0x80 : 0) + (id & 0x7F)); }

}  // namespace

// ---- tagKnownSkill ----------------------------------------------------------------

tagKnownSkill::tagKnownSkill()
    : m_byBody{}, m_dwCoolStart(g_dwSharedCoolStart), m_dwCoolEnd(g_dwSharedCoolEnd) {}

void tagKnownSkill::CopyBody(const BYTE (&body)[kBodySize]) { memcpy(m_byBody, body, kBodySize); }

WORD tagKnownSkill::Word(int offset) const {
  ByteReader r(m_byBody + offset, kBodySize - offset);
  return r.U16();
}

void tagKnownSkill::GetName(char* out, int outSize) const {
  // The 17th byte stays 0, so a name that fills all 16 bytes is still terminated.
  char name[17] = {};
  memcpy(name, m_byBody + 4, 16);
  BoundedGbkCopy(out, outSize, name);
}

// ---- records and known skills ----------------------------------------------------------

CMagicDataMgr::CMagicDataMgr() {
  // Ids index the array unchecked here, so each one in the table must lie in 0 to 127; a repeated
  // id would leave the later row.
  for (const SMagicRecord& record : kMagicRecords) m_pRecords[record.dwId] = &record;
}

const SMagicRecord* CMagicDataMgr::GetMagic(int id) const { return id >= 0 && id < RECORDS ? m_pRecords[id] : nullptr; }

bool CMagicDataMgr::HasMagicFlag(int id, DWORD bits) const {
  const SMagicRecord* record = GetMagic(id);
  return record && (record->dwFlags & bits);
}

// Returns the first match as a pointer into the vector. Adding, erasing or loading skills may move
// or destroy the entry, so don't keep it across Add, AddWithCheck, SetMagicAbility or ShutDown.
tagKnownSkill* CMagicDataMgr::FindMagic(int id, int ownerKind) {
  for (tagKnownSkill& entry : m_KnownSkills) {
    if (entry.GetSkillId() == id && entry.GetOwnerKind() == ownerKind) return &entry;
  }
  return nullptr;
}

const tagKnownSkill* CMagicDataMgr::FindMagic(int id, int ownerKind) const {
  return const_cast<CMagicDataMgr*>(this)->FindMagic(id, ownerKind);
}

int CMagicDataMgr::GetActiveMagicIds(int* ids, int capacity, int ownerKind) const {
  int count = 0;
  for (const tagKnownSkill& entry : m_KnownSkills) {
    if (count >= capacity || !ids) break;
    if (entry.GetOwnerKind() == ownerKind && HasMagicFlag(entry.GetSkillId(), MAGIC_PK)) ids[count++] = entry.GetSkillId();
  }
  return count;
}

void CMagicDataMgr::Add(const tagKnownSkill& entry) { m_KnownSkills.push_back(entry); }

void CMagicDataMgr::AddWithCheck(const tagKnownSkill& entry) {
  const int owner = entry.GetOwnerKind();
  const int id = entry.GetSkillId();
  if (owner != OWNER_PLAYER && owner != OWNER_PET) return;
  if (owner == OWNER_PLAYER) {
    // Must run before the pet lookup: erasing shifts the vector and could leave a pointer found
    // earlier on the wrong entry.
    std::erase_if(m_KnownSkills, [&](const tagKnownSkill& e) {
      return e.GetSkillId() == id && e.GetOwnerKind() == OWNER_PLAYER;
    });
  }
  tagKnownSkill* pet = FindMagic(id, OWNER_PET);
  if (!pet || entry.GetLevel() < pet->GetLevel()) {
    Add(entry);
  } else {
    pet->CopyBody(entry.m_byBody);
  }
}

int CMagicDataMgr::SetMagicAbility(const BYTE* entries, int length) {
  GUARD("CMagicDataMgr::SetMagicAbility");
  m_KnownSkills.clear();
  // Has to come before the loop, because each entry built there copies the shared pair in its
  // constructor; this way all start without a window.
  SetSharedCoolDown(0, 0);
  ByteReader r(entries, entries && length > 0 ? length : 0);
  // Whole entries only: 85 bytes give 2 entries and the last 5 are ignored. Null or empty input
  // gives 0, yet the house skill is still added below.
  const int count = r.Remaining() / tagKnownSkill::kBodySize;
  bool petSkills = false;
  for (int i = 0; i < count; i++) {
    BYTE body[tagKnownSkill::kBodySize];
    r.Bytes(body, tagKnownSkill::kBodySize);
    tagKnownSkill entry;
    entry.CopyBody(body);
    Add(entry);
    petSkills = petSkills || (entry.GetOwnerKind() == OWNER_PET && entry.GetSkillId() != 101);
  }
  AddHouseSkill();
  if (petSkills && g_pCharacter && g_pCharacter->InfoByte(PLAYER_PET_FLAG)) PostWnd(kPetFlagFlash, 8, 1);
  return count;
}

void CMagicDataMgr::AddHouseSkill() {
  tagKnownSkill house;
  ByteWriter w(house.m_byBody, tagKnownSkill::kBodySize);
  w.U16(kHouseSkill);
  w.U8(1);
  BoundedGbkCopy(reinterpret_cast<char*>(house.m_byBody + 4), 16, "小屋");
  house.m_byBody[30] = OWNER_PLAYER;
  house.m_byBody[31] = 1;
  AddWithCheck(house);
}

void CMagicDataMgr::ShutDown() {
  ClearCastSkill();
  m_KnownSkills.clear();
  SetSharedCoolDown(0, 0);
  m_dwArmedSkill = 0;
}

int CMagicDataMgr::GetItemSkill(const tagGood& item) const {
  const int stdMode = item.GetStdMode();
  const int shape = item.GetShape();
  if (stdMode == 160 && (shape == 1 || (shape >= 4 && shape <= 7))) return 101;
  if (stdMode == 180) return 103;
  if (stdMode == 268 && shape == 164) return 104;
  if (stdMode == 268 && shape == 169) return 105;
  return 0;
}

// ---- keys ---------------------------------------------------------------------------------

int CMagicDataMgr::FindKeyOfSkill(int ownerKind, int id) const {
  // An unused key byte is 0, the same value KeyByte gives for player skill 0, so an id of 0 would
  // match the first free key without this test.
  if (!g_pCharacter || id <= 0) return 0;
  const BYTE* keys = g_pCharacter->GetSkillKey();
  for (int k = 0; k < KEYS; k++) {
    if (keys[k] == KeyByte(ownerKind, id)) return k + 1;
  }
  return 0;
}

bool CMagicDataMgr::GetKeyMagic(int key, int& ownerKind, int& id) const {
  if (key < 1 || key > KEYS || !g_pCharacter) return false;
  const BYTE byte = g_pCharacter->GetSkillKey()[key - 1];
  if (!byte) return false;
  ownerKind = (byte & 0x80) ? OWNER_PET : OWNER_PLAYER;
  id = byte & 0x7F;
  return true;
}

tagKnownSkill* CMagicDataMgr::GetKeyMagicEntry(int key) {
  int owner = 0, id = 0;
  if (!GetKeyMagic(key, owner, id) || owner != OWNER_PLAYER) return nullptr;
  return FindMagic(id, OWNER_PLAYER);
}

void CMagicDataMgr::SetSkillKey(int ownerKind, int id, int key) {
  GUARD("CMagicDataMgr::SetSkillKey");
  CCharacter* me = g_pCharacter;
  if (!me) return;
  if (ownerKind == OWNER_PLAYER) {
    if (tagKnownSkill* entry = FindMagic(id, OWNER_PLAYER)) {
      entry->SetKey(static_cast<BYTE>(key));
    } else {
      DebugPrint("ERROR：MAGICMGR未找到ID = %d;cKey = %d %d\n", id, key, ownerKind);
    }
  }
  // Edited as a copy and stored whole. The skill's old bytes are cleared before the new key is
  // written, so it ends on at most one key; a key outside 1 to 14 only clears.
  BYTE keys[KEYS];
  std::memcpy(keys, me->GetSkillKey(), KEYS);
  for (BYTE& byte : keys) {
    if (byte == KeyByte(ownerKind, id)) byte = 0;
  }
  if (key >= 1 && key <= KEYS) keys[key - 1] = KeyByte(ownerKind, id);
  me->StoreSkillKey(keys);
  DWORD owner = 0;
  if (ownerKind == OWNER_PLAYER) owner = me->GetId();
  else if (const tagGood* pet = me->m_SelfHelper.FindCurPet()) owner = pet->GetSerial();
  if (g_pGameControl) g_pGameControl->SEND_ShortCut_Key_Change(static_cast<int32_t>(owner), id, key);
}

bool CMagicDataMgr::BindSkillKey(int ownerKind, int id, int key, int removeOld1, int removeOld2) {
  if (HasMagicFlag(id, MAGIC_PK)) {
    if (key >= 1 && key <= 7) key += 7;
  } else if (key >= 8 && key <= 14) {
    key -= 7;
  }
  // Key 15 becomes 0, which names no key, so the call then unbinds the skill.
  key %= 15;
  int heldOwner = 0, heldId = 0;
  const bool held = GetKeyMagic(key, heldOwner, heldId);
  if (held && heldOwner == ownerKind && heldId == id) return false;
  // Runs while the new skill still sits on its old key, since FindKeyOfSkill must find it there.
  // With skill A on key 3 and B on key 5, binding A to 5 sends B to 3 when both flags are 1;
  // otherwise B loses its key.
  if (held) SetSkillKey(heldOwner, heldId, removeOld1 == 1 && removeOld2 == 1 ? FindKeyOfSkill(ownerKind, id) : 0);
  SetSkillKey(ownerKind, id, key);
  UpdateRelatives();
  return true;
}

bool CMagicDataMgr::BindPickedSkill(int key) {
  SCastInfo cast;
  if (!GetCastInfo(cast) || !g_pCharacter) return false;
  const bool pkMap = CPKMgr::IsPKMapType(g_pCharacter->GetMapPKType());
  if (HasMagicFlag(cast.nSkill, MAGIC_PK) != pkMap) return false;
  return BindSkillKey(cast.nKind == CAST_PET_SKILL ? OWNER_PET : OWNER_PLAYER, cast.nSkill, key, 0, 0);
}

int CMagicDataMgr::ShiftKeyPage(int keyByte, int page) {
  int key = keyByte;
  if (page < 0) {
    const bool pkMap = g_pCharacter && CPKMgr::IsPKMapType(g_pCharacter->GetMapPKType());
    if (pkMap) key += 7;
    else if (key > 7) key -= 7;
  } else if (page == 1 || page == 2) {
    if (key > 7) key -= 7;
    if (page == 2) key += 7;
  }
  return key % 15;
}

void CMagicDataMgr::UpdateRelatives() {
  PostWnd(MW_UPDATE_SKILL_LIST);
  PostWnd(MW_UPDATE_SKILL_BUTTONS);
  PostWnd(1306);
}

// ---- the cursor-cast selection -------------------------------------------------------

int CMagicDataMgr::SelectCastSkill(int kind, int skill, int from, int flag, int x, int y) {
  const int previous = g_Cast.info.nSkill;
  if (skill == 0 || (skill == previous && GetCastSkill() != 0)) {
    ClearCastSkill();
    return previous;
  }
  // A new selection keeps the moved mark of one that was already moved.
  g_Cast.info = SCastInfo{kind, skill, from, flag, x, y};
  return previous;
}

void CMagicDataMgr::ClearCastSkill() { g_Cast = SCastSelection{}; }

int CMagicDataMgr::GetCastSkill() {
  const int kind = g_Cast.info.nKind;
  return kind == CAST_OWN_SKILL || kind == CAST_PET_SKILL ? g_Cast.info.nSkill : 0;
}

bool CMagicDataMgr::GetCastInfo(SCastInfo& out) {
  out = g_Cast.info;
  return out.nKind == CAST_OWN_SKILL || out.nKind == CAST_PET_SKILL;
}

bool CMagicDataMgr::CanCastAt(int x, int y) {
  if (g_Cast.bMoved) return true;
  if (abs(x - g_Cast.info.nX) <= kStillDistance && abs(y - g_Cast.info.nY) <= kStillDistance) return false;
  g_Cast.bMoved = 1;
  return true;
}

void CMagicDataMgr::SetSharedCoolDown(DWORD start, DWORD end) {
  g_dwSharedCoolStart = start;
  g_dwSharedCoolEnd = end;
}

DWORD CMagicDataMgr::SharedCoolStart() { return g_dwSharedCoolStart; }
DWORD CMagicDataMgr::SharedCoolEnd() { return g_dwSharedCoolEnd; }

// ---- checks ----------------------------------------------------------------------------

// The first refusal of a skill is shown at once and only remembers the skill
// (its time stays); again for that skill, only after the period.
void CMagicDataMgr::Refuse(int line, int skill, DWORD period, DWORD now) {
  // Each line has its own memory, so a range refusal does not silence a mana refusal. With dwTime
  // at 10,000 and a period of 3,200, another refusal of the same skill at 12,000 is dropped, while
  // one at 13,200 is shown and moves the time.
  SRefusalMemory& memory = m_Refusals[line];
  if (skill != memory.nSkill) {
    memory.nSkill = skill;
  } else if (now - memory.dwTime >= period) {
    memory.dwTime = now;
  } else {
    return;
  }
  if (g_pGlobalData)
    g_pGlobalData->m_TalkMgr.PushLineMsg(kRefusalChannel, kRefusalLines[line].pszText, kRefusalLines[line].dwColour);
}

bool CMagicDataMgr::CanCast(const tagKnownSkill* entry, bool quiet) {
  m_nRefusal = REFUSE_NONE;
  if (!entry || !g_pCharacter) {
    m_nRefusal = REFUSE_NO_SKILL;
    return false;
  }
  CCharacter& me = *g_pCharacter;
  const DWORD now = GetTickCount();
  const int id = entry->GetSkillId();
  DWORD curId = 0, curTime = 0;
  // The wait is measured from the current magic's time, not from the window in the entry. With no
  // current magic the cool-down test is skipped and only mana counts.
  if (me.m_MagicShow.GetCurMagic(curId, curTime)) {
    bool free = true;
    // Another skill must wait out the current one's shared cool-down, and also its own if one is
    // recorded for it. The same skill waits only for its own: 2,000 ms becomes 2,010, and Passed
    // makes that 2,110.
    if (static_cast<DWORD>(id) != curId) {
      const tagKnownSkill* current = FindMagic(static_cast<int>(curId), OWNER_PLAYER);
      free = Passed(now, curTime, current ? current->GetSharedCoolDown() : 0);
      if (const CMagicShowControl::SCoolDown* own = me.m_MagicShow.FindCoolDown(id))
        free = free && Passed(now, own->dwTime, entry->GetCoolDown() + 10u);
    } else {
      free = Passed(now, curTime, entry->GetCoolDown() + 10u);
    }
    if (!free) {
      m_nRefusal = REFUSE_COOLDOWN;
      if (id == kNotYetSkill) Refuse(LINE_NOT_YET, id, kNotYetPeriod, now);
      return false;
    }
  }
  // Mana equal to the cost is enough. A quiet refusal passes skill 0, which matches the memory's
  // starting value, so even the first one goes through the period test.
  if (me.GetMp() >= entry->GetManaCost()) return true;
  // Quiet (auto-fight) refusals share one memory for every skill.
  if (quiet) Refuse(LINE_NO_MANA_QUIET, 0, kQuietManaPeriod, now);
  else Refuse(LINE_NO_MANA, id, kLinePeriod, now);
  m_nRefusal = REFUSE_MANA;
  return false;
}

bool CMagicDataMgr::CheckCastTarget(int id, const SMagicRecord* record, DWORD now, DWORD targetId,
                                    CSimpleCharacter* target) {
  if (!record || !(record->dwFlags & (MAGIC_TARGET | MAGIC_TARGET2))) return true;
  if (!targetId) {
    Refuse(LINE_NO_TARGET, id, kLinePeriod, now);
    return false;
  }
  const CCharacter* me = g_pCharacter;
  if (me && targetId == me->GetId()) return (record->dwFlags & MAGIC_FRIENDLY) && !me->IsDead();
  if (!target) return true;
  if (target->IsDead() || target->HasState(kDead)) return false;
  const bool both = (record->dwFlags & (MAGIC_TARGET | MAGIC_TARGET2)) == (MAGIC_TARGET | MAGIC_TARGET2);
  if (both && !IsCombatKind(target->GetKind())) {
    Refuse(LINE_CANNOT_ATTACK, id, kLinePeriod, now);
    return false;
  }
  // Hostility matters only for PK skills on PK maps. There a friendly skill needs a player with
  // hostility 0, and other skills need a nonzero hostility; anything else gets the wrong-target
  // line.
  if (!(record->dwFlags & MAGIC_PK) || !me || !CPKMgr::IsPKMapType(me->GetMapPKType())) return true;
  const BYTE hostility = target->GetHostility();
  const bool friendly = (record->dwFlags & MAGIC_FRIENDLY) != 0;
  if ((!friendly && hostility) || (friendly && !hostility && target->GetKind() == KIND_PLAYER)) return true;
  Refuse(LINE_WRONG_TARGET, id, kLinePeriod, now);
  return false;
}

// Tests the record's reach first, both ends included: with 3 to 5, distance 2 is too near and 6
// too far. A record whose maximum is below its minimum sets no limit.
bool CMagicDataMgr::CheckRange(int id, const SMagicRecord* record, DWORD now, int px, int py, int tx, int ty) {
  const int d = TileDistance(px, py, tx, ty);
  if (record && record->wMaxReach >= record->wMinReach) {
    if (d < record->wMinReach) {
      Refuse(LINE_TOO_NEAR, id, kLinePeriod, now);
      return true;
    }
    if (d > record->wMaxReach) {
      Refuse(LINE_TOO_FAR, id, kLinePeriod, now);
      return true;
    }
  }
  // This skill has a second limit on top of its record's 0 to 12. With no entry, or an entry reach
  // of 0, that limit is 4, so distance 5 gets the out-of-range line, while 13 has already got the
  // too-far one.
  if (id == kReachSkill) {
    const tagKnownSkill* entry = FindMagic(id, OWNER_PLAYER);
    const int reach = entry && entry->GetReach() ? entry->GetReach() : kDefaultReach;
    if (d > reach) {
      Refuse(LINE_OUT_OF_RANGE, id, kLinePeriod, now);
      return true;
    }
  }
  return false;
}

namespace {

bool AliveFighter(const CSimpleCharacter* c) {
  return c && !c->IsDead() && !c->HasState(kDead) && IsCombatKind(c->GetKind());
}

CSimpleCharacter* OnMap(DWORD id) {
  return id && g_pGlobalData ? g_pGlobalData->m_MapArray.FindCharacter(id) : nullptr;
}

}  // namespace

bool CMagicDataMgr::JudgeLockingTarget(int id) {
  if (!IsLockTargetMagic(id) || !g_pCharacter) return false;
  CTargetMgr& targets = g_pCharacter->m_TargetMgr;
  const DWORD marked = RootWindow() ? RootWindow()->CurrentTarget() : 0;
  // A living fighter that is currently marked takes precedence over the lock. The lock holds only
  // if the marked character is not one and the locked character still is; otherwise it is cleared.
  if (targets.m_dwLocked && !AliveFighter(OnMap(marked)) && AliveFighter(OnMap(targets.m_dwLocked))) return true;
  targets.m_dwLocked = 0;
  return false;
}

bool CMagicDataMgr::PushMagicAttack(int id, DWORD target, int value) {
  GUARD("CMagicDataMgr::PushMagicAttack");
  const SMagicRecord* record = GetMagic(id);
  CCharacter* me = g_pCharacter;
  if (!record || !me) return false;
  const DWORD now = GetTickCount();
  CTargetMgr& targets = me->m_TargetMgr;
  // The first pass is for a held lock, the second for the given or marked target. A blocked tile
  // or a refused target moves on to the next pass, but a failed range check ends the call at once.
  for (int pass = 0; pass < 2; pass++) {
    if (pass == 0 && !JudgeLockingTarget(id)) continue;
    DWORD aim = pass == 0 ? (target ? targets.m_dwLocked : 0) : (target ? target : RootWindow() ? RootWindow()->CurrentTarget() : 0);
    CSimpleCharacter* character = aim == me->GetId() ? nullptr : OnMap(aim);
    int x = 0, y = 0;
    if (aim && aim == me->GetId()) {
      x = me->m_nX;
      y = me->m_nY;
    } else if (character) {
      // Where the server says the character is going, not the tile it is
      // crossing now.
      x = character->RecordU16(CHAR_SERVER_X);
      y = character->RecordU16(CHAR_SERVER_X + 2);
    } else {
      // An aim that is not on the map is dropped in favour of the pointer's tile. Id 0 then makes
      // CheckCastTarget refuse skills that need a target, while the others can go on.
      aim = 0;
      PlayerSeams().GetMouseTile(x, y);
    }
    if (IsGroundMagic(id) && (!g_pGameMap || g_pGameMap->IsBlocked(x, y))) continue;
    if (!CheckCastTarget(id, record, now, aim, character)) continue;
    if (CheckRange(id, record, now, me->m_nX, me->m_nY, x, y)) return false;
    SNextAction cast = NextActionAt(ACTION_WORK, x, y);
    cast.nVariant = id;  // the magic word of an own request
    cast.dwSourceId = aim;
    cast.nValue = value;
    me->SetPendingAction(cast);
    targets.m_dwActionTarget = aim;
    targets.m_dwLocked = IsLockTargetMagic(id) ? aim : 0;
    return true;
  }
  return false;
}

// ---- cool-down windows ------------------------------------------------------------------

void CMagicDataMgr::UpdateOnMagicCast(DWORD id) {
  // m_dwCastTime has to be set before this call, since the new windows start from it.
  if (g_pCharacter && g_pCharacter->m_SelfHelper.CheckStatus(8)) UpdateCoolDowns(id, m_dwCastTime, true);
}

// Opens the cast skill's window and stretches shorter running ones of the player's other skills to
// the end of the shared window. A skill the player does not know has shared cool-down 0, so the
// shared window then starts and ends at time.
void CMagicDataMgr::UpdateCoolDowns(DWORD id, DWORD time, bool smooth) {
  const tagKnownSkill* cast = FindMagic(static_cast<int>(id), OWNER_PLAYER);
  const DWORD shared = cast ? cast->GetSharedCoolDown() : 0;
  SetSharedCoolDown(time, time + shared);
  const DWORD sharedStart = g_dwSharedCoolStart, sharedEnd = g_dwSharedCoolEnd;
  for (tagKnownSkill& entry : m_KnownSkills) {
    if (entry.GetOwnerKind() != OWNER_PLAYER || HasMagicFlag(entry.GetSkillId(), MAGIC_NO_COOLDOWN)) continue;
    if (entry.GetSkillId() == id) {
      entry.m_dwCoolStart = time;
      // The cast skill gets the longer of the two waits: shared 1,500 with its own 3,000 ends
      // 3,010 ms after time, and with its own 1,000 it ends after 1,500.
      entry.m_dwCoolEnd = time + std::max<DWORD>(shared, entry.GetCoolDown() + 10u);
      continue;
    }
    const DWORD end = entry.m_dwCoolEnd;
    if (Before(end, m_dwCastTime)) {
      entry.m_dwCoolStart = sharedStart;
    } else if (Before(end, sharedEnd)) {
      // Reached when the window was not over at the last cast but ends before the shared one. A
      // window that ends later than the shared one skips this branch and keeps its longer wait.
      if (!smooth) {
        entry.m_dwCoolStart = sharedStart;
      } else if (time != end) {
        // The elapsed share of the window stays what it was.
        const int64_t start = static_cast<int32_t>(entry.m_dwCoolStart - time);
        // Example: time 1,000, a window from 800 to 1,400 and a shared end of 1,600. Here start is
        // -200, gain 200 and left 400, so the new start is 1,000 - 200 - 100 = 700: 300 of 900 has
        // passed, the same third as 200 of 600. The time != end test keeps left from being 0.
        const int64_t gain = static_cast<int32_t>(sharedEnd - end);
        const int64_t left = static_cast<int32_t>(end - time);
        entry.m_dwCoolStart = time + static_cast<DWORD>(start - gain * (0 - start) / left);
      }
      entry.m_dwCoolEnd = sharedEnd;
    }
    if (sharedStart == 0 && sharedEnd == 0) entry.m_dwCoolStart = entry.m_dwCoolEnd = 0;
  }
}

// Picks the same entries as UpdateCoolDowns. The shared pair is not touched, so entries built
// later still start from it.
void CMagicDataMgr::ClearCoolDowns() {
  for (tagKnownSkill& entry : m_KnownSkills) {
    if (entry.GetOwnerKind() == OWNER_PLAYER && !HasMagicFlag(entry.GetSkillId(), MAGIC_NO_COOLDOWN))
      entry.m_dwCoolStart = entry.m_dwCoolEnd = 0;
  }
}
