/*
 * Keeps the pet skills read from XML in maps keyed by id and lays the current pet's state over
 * those records. InitChildElement fills the maps; UpdateSkill, SetSkillFee and SetSkillFlag change
 * only records already there, so the skills must be loaded before pet data arrives. CheckAvailable
 * combines the stored state words with the contents of the goods packs to decide on a request.
 * RestoreSkill drops the pet's words and fees but keeps the records.
 */
#include "data/XmlPetSkillMgr.h"

#include <algorithm>
#include <set>

#include "world/GoodPacks.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/MsgBoxMgr.h"

namespace {

const tagXmlAttr kPetDetailAttrs[] = {
    XmlAttr<&CXmlPetSkillDetail::m_strNeed>("Need"),
    XmlAttr<&CXmlPetSkillDetail::m_nFee>("Fee", "-1"),
    kXmlAttrEnd,
};
const tagXmlAttr kPetSkillAttrs[] = {
    XmlAttr<&CXmlPetSkill::m_strName>("Name"),
    XmlAttr<&CXmlPetSkill::m_nId>("Id", "0"),
    kXmlAttrEnd,
};
const tagXmlAttr kPassivePetAttrs[] = {
    XmlAttr<&CXmlPassivePetSkill::m_strName>("Name"),
    XmlAttr<&CXmlPassivePetSkill::m_nId>("Id", "0"),
    XmlAttr<&CXmlPassivePetSkill::m_nHiddenId>("HiddenId", "0"),
    kXmlAttrEnd,
};

// The skills that need the pet's bag skill (1), and those whose result goes
// into the pet's bag (pack 2).
const int kPetNeedBagSkill[] = {2, 4, 5, 7, 10, 11, 12, 13, 16, 19};
// Both ids also stand in kPetNeedBagSkill, so CheckAvailable tests them for the bag skill before
// it looks for room.
const int kPetFillBag[] = {2, 16};
constexpr int kPetBagSkill = 1;
constexpr int kPetBagPack = 2;
constexpr int kPetLastPack = 52;

template <size_t N>
bool IsPetSkillOf(int id, const int (&ids)[N]) {
  return std::find(ids, ids + N, id) != ids + N;
}

int PassivePetId(const CXmlPassivePetSkill& s) { return s.m_nId; }

}  // namespace

const tagXmlAttrTable CXmlPetSkillDetail::s_AttrTable = {&CXmlObj::s_AttrTable, kPetDetailAttrs};
const tagXmlAttrTable CXmlPetSkill::s_AttrTable = {&CXmlObj::s_AttrTable, kPetSkillAttrs};
const tagXmlAttrTable CXmlPassivePetSkill::s_AttrTable = {&CXmlObj::s_AttrTable, kPassivePetAttrs};

void CXmlPetSkill::Clear() {
  CXmlLeveled::Clear();
  m_wState = 0;
  m_byFlag = 1;
}

void CXmlPetSkill::SetFee(int i, int fee) {
  if (i >= 0 && i < GetLevelCount()) m_Levels[static_cast<size_t>(i)].m_nFee = fee;
}

void CXmlPetSkillMgr::Clear() {
  m_PassiveSkills.clear();
  m_PassiveItems.clear();
  m_Skills.clear();
  m_SkillIds.clear();
}

// The id joins m_SkillIds before the emplace, which drops a repeated id and may still have moved
// from the local skill. Two elements with id 4 give two list entries but one record, the first.
// Passive skills and passive items have separate maps, so the same id can exist in both.
bool CXmlPetSkillMgr::InitChildElement(TiXmlElement* element) {
  if (CmpName(element, "petskill", false)) {
    CXmlPetSkill skill;
    skill.Init(element);
    m_SkillIds.push_back(skill.m_nId);
    m_Skills.emplace(skill.m_nId, std::move(skill));
    return true;
  }
  return XmlReadKeepFirst<CXmlPassivePetSkill>(element, "passivepetskill", false, m_PassiveSkills, PassivePetId) ||
         XmlReadKeepFirst<CXmlPassivePetSkill>(element, "passivepetitem", false, m_PassiveItems, PassivePetId);
}

// m_byFlag is left as it was; only Clear puts it back to 1.
void CXmlPetSkillMgr::RestoreSkill() {
  for (auto& [id, skill] : m_Skills) {
    skill.m_wState = 0;
    for (CXmlPetSkillDetail& level : skill.m_Levels) level.m_nFee = -1;
  }
}

// The whole word is stored, not just the level. For 0x0C45 the id is 0x05, the vigour bit 0x40 is
// set and the learned level is 0x0C00 >> 10 = 3. Five id bits reach no skill above 31.
bool CXmlPetSkillMgr::UpdateSkill(WORD state) {
  CXmlPetSkill* skill = FindSkill(state & PETSKILL_ID_MASK);
  if (!skill) return false;
  skill->m_wState = state;
  return true;
}

// The array must hold at least count values, since each is read before SetFee drops those beyond
// the levels.
void CXmlPetSkillMgr::SetSkillFee(int id, const int* fees, int count) {
  CXmlPetSkill* skill = FindSkill(id);
  if (!skill || !fees) return;
  for (int i = 0; i < count; i++) skill->SetFee(i, fees[i]);
}

void CXmlPetSkillMgr::SetSkillFlag(int id, BYTE flag) {
  if (CXmlPetSkill* skill = FindSkill(id)) skill->m_byFlag = flag;
}

// Any skill of the list but 1 and 2 whose word carries the vigour bit.
bool CXmlPetSkillMgr::HasVigour() const {
  for (int id : m_SkillIds) {
    if (id == 1 || id == 2) continue;
    const CXmlPetSkill* skill = FindSkill(id);
    if (skill && (skill->m_wState & PETSKILL_VIGOUR)) return true;
  }
  return false;
}

// A file without skill 1 also gives false, so the requirement applies only when the bag skill is
// defined.
bool CXmlPetSkillMgr::BagSkillMissing(int id) const {
  if (!IsPetSkillOf(id, kPetNeedBagSkill)) return false;
  const CXmlPetSkill* bag = FindSkill(kPetBagSkill);
  return bag && bag->GetLearnedLevel() == 0;
}

// The records of the pet's bag, wherever they lie now (put aside in another
// pack they carry it as their source), against its slots. Packs that show the
// same records (the bag as 1, 6 and 47) count each record once.
bool CXmlPetSkillMgr::BagFull(int id) {
  if (!IsPetSkillOf(id, kPetFillBag)) return false;
  // Keyed by address, because packs that share storage yield the same record pointers.
  std::set<const tagGood*> seen;
  int count = 0;
  for (int pack = 0; pack <= kPetLastPack; pack++) {
    int slots = 0;
    const tagGood* head = CGoodPacks::FindPack(pack, slots);
    for (int i = 0; i < slots; i++) {
      const tagGood& good = head[i];
      // A serial of 0 marks an empty slot. A record counts when it lies in pack 2 or names pack 2
      // as its source.
      if (!good.GetSerial() || (pack != kPetBagPack && good.m_nFromPack != kPetBagPack)) continue;
      if (seen.insert(&good).second) count++;
    }
  }
  // Reaching the limit is already full: with 20 slots, 20 records block the skill and 19 do not.
  return count >= CGoodPacks::FindPackMax(kPetBagPack);
}

bool CXmlPetSkillMgr::CheckAvailable(int id) {
  GUARD("CXmlPetSkillMgr::CheckAvailable");
  const CXmlPetSkill* skill = FindSkill(id);
  if (!skill || skill->GetLearnedLevel() == 0 || (skill->m_wState & PETSKILL_PASSES)) return true;
  const char* why = nullptr;
  // The order decides which message appears, as only the first failing test is reported.
  if (BagSkillMissing(id)) {
    why = "你的宠物宝宝必须先学习背包技能！";
  } else if (BagFull(id)) {
    why = "你的宠物宝宝包裹已满！";
  } else if (!HasVigour()) {
    why = "你的宠物宝宝需要补充活力！";
  }
  if (why) {
    CMsgBoxMgr::ClearAllExistMsgBox();
    CMsgBoxMgr::PopSimpleAlert(why, 0, 0, 0, 0);
  }
  return false;
}
