// The skill tooltips: a player, arena, pet, passive pet or guild skill under
// the pointer, with its description, its current level and the next.
#include <string>

#include "controls/CtrlTip.h"
#include "controls/GuildSkillButton.h"
#include "controls/ItemTip.h"
#include "controls/SkillButton.h"
#include "data/Good.h"
#include "data/XmlGuildSkillMgr.h"
#include "data/XmlMagicMgr.h"
#include "data/XmlPKMagicMgr.h"
#include "data/XmlPetSkillMgr.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "model/pk/PKMgr.h"
#include "world/Character.h"

namespace {

constexpr int kSkillTitlePalette = 150;
constexpr int kSkillTextPalette = 255;
constexpr BYTE kSkillColorIndex = 27;
constexpr int kPKSkillFirst = 63, kPKSkillLast = 99;
constexpr int kGuildSkillFirst = 1, kGuildSkillLast = 11;
constexpr int kGuildSkillTop = 10;
constexpr int kGatherSkill = 16;
constexpr BYTE kSuperGatherPet = 0x80;

// The palette is read on each call, not once at start-up, so a later change to the settings shows
// in the next tip.
DWORD SkillTitle() { return g_EngineSettings.Color(kSkillTitlePalette); }
DWORD SkillText() { return g_EngineSettings.Color(kSkillTextPalette); }

}  // namespace

// Calls AddText once per line of text. An empty string still yields one empty line, and a trailing
// newline yields an empty last one, because the loop also runs when start equals the size. Null
// adds nothing.
void CCtrlTip::AddTextLines(const char* text, DWORD color) {
  if (!text) return;
  const std::string all = text;
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    AddText(all.substr(start, end - start).c_str(), color, 1, 0);
    start = end + 1;
  }
}

// Called after the lines have been added; it sets the text colour and colour index before
// ShowDefaultLook runs.
void CCtrlTip::FinishSkillTip() {
  m_dwTextColor = m_dwColors[1];  // the normal slot
  m_byColorIndex = kSkillColorIndex;
  ShowDefaultLook();
}

// The character level a level entry needs.
static int NeededLevel(const CxmlMagicLevel& level) { return level.m_nNeed; }
static int NeededLevel(const CxmlPKMagicLevel& level) { return level.m_nLvl; }

// The current and next level entries of a player or arena skill.
template <class Skill>
static void DumpSkillLevels(CCtrlTip& tip, const Skill& skill, const CCtrlSkillButton& button) {
  tip.AddText(skill.m_strName.c_str(), SkillTitle(), 1, 0);
  tip.AddTextLines(skill.GetDesc(), SkillText());
  // Kinds 2 and 3 show one level lower as the current one.
  const int index = button.m_byCount - (button.m_byState == 2 || button.m_byState == 3 ? 2 : 1);
  // With m_byCount 3 the current entry is index 2 and the next is 3; in state 2 or 3 they are 1
  // and 2. A count of 0 gives index -1, so GetLevel must accept negative indexes; the next entry
  // is then index 0.
  if (const auto* current = skill.GetLevel(index)) tip.AddTextLines(current->GetText(), SkillText());
  // Without a further entry, as at the top level, the whole next-level part is left out.
  if (const auto* next = skill.GetLevel(index + 1)) {
    tip.AddText("下一级", SkillText(), 1, 0);
    tip.AddTextLines(next->GetText(), SkillText());
    tip.AddText(TipFormat("需要等级: %d", NeededLevel(*next)).c_str(), SkillText(), 1, 0);
  }
  tip.FinishSkillTip();
}

// The pointer is cast without a check, so callers must pass a CCtrlSkillButton or null. An unknown
// skill leaves the tip cleared and not shown again.
void CCtrlTip::DumpSkill(void* object) {
  GUARD("CCtrlTip::DumpSkill");
  SetShow(0);
  const auto* button = static_cast<const CCtrlSkillButton*>(object);
  if (!button) {
    m_nContentKind = 0;
    return;
  }
  // Skills carrying this flag are looked up in another table, so they are handed over before any
  // line is cleared or added here.
  if (g_pCharacter && g_pCharacter->m_MagicData.HasMagicFlag(button->m_wSkillId, 1)) {
    DumpPKSkill(object);
    return;
  }
  ClearLines();
  m_bFollowMouse = 1;
  m_nContentKind = 2;
  const CXmlMagic* skill = g_pCharacter ? g_pCharacter->m_XmlMagicMgr.FindMagic(button->m_wSkillId) : nullptr;
  if (skill) DumpSkillLevels(*this, *skill, *button);
}

void CCtrlTip::DumpPKSkill(void* object) {
  GUARD("CCtrlTip::DumpPKSkill");
  SetShow(0);
  const auto* button = static_cast<const CCtrlSkillButton*>(object);
  if (!button) {
    m_nContentKind = 0;
    return;
  }
  // Ids outside 63 to 99 return before ClearLines, so the earlier lines and content kind stay in
  // place although SetShow(0) has already run.
  if (button->m_wSkillId < kPKSkillFirst || button->m_wSkillId > kPKSkillLast) return;
  ClearLines();
  m_bFollowMouse = 1;
  m_nContentKind = 2;
  const CXmlPKMagic* skill =
      g_pCharacter ? g_pCharacter->m_PKMgr.m_XmlPKMagicMgr.FindMagic(button->m_wSkillId) : nullptr;
  if (!skill) return;
  // g_pCharacter needs no test here, since a non-null skill can only have come from it. The notice
  // is added first and so stands above the skill's name.
  if (!CPKMgr::IsArenaMapType(g_pCharacter->GetMapPKType()) && button->m_byState == 5) {
    AddText("<竞技技能只能在竞技时使用>", m_dwColors[2], 1, 0);
  }
  DumpSkillLevels(*this, *skill, *button);
}

void CCtrlTip::DumpPetSkill(void* object) {
  GUARD("CCtrlTip::DumpPetSkill");
  SetShow(0);
  const auto* button = static_cast<const CCtrlPetSkillBt*>(object);
  if (!button) {
    m_nContentKind = 0;
    return;
  }
  ClearLines();
  m_bFollowMouse = 1;
  m_nContentKind = 2;
  const WORD value = button->GetSkillValue();
  // One word packs the skill number and the level, the level starting at bit 10: level bits of
  // 0xC00 give level 3.
  const int number = value & PETSKILL_ID_MASK, level = (value & PETSKILL_LEVEL_MASK) >> 10;
  if (!g_pCharacter) return;
  const tagGood* pet = g_pCharacter->m_SelfHelper.FindCurPet();
  // The whole flag byte is compared, so a pet with further bits set beside 0x80 gets the ordinary
  // skill text. A match replaces the table's text with fixed lines.
  if (number == kGatherSkill && pet && pet->IsPet() && pet->GetByte(GOOD_OFS_ITEM_FLAGS) == kSuperGatherPet) {
    AddText("超级采集", SkillTitle(), 1, 0);
    AddText("拥有更快更强的采集能力", SkillText(), 1, 0);
    AddText("消耗宠物5点活力", SkillText(), 1, 0);
    return;
  }
  const CXmlPetSkill* skill = g_pCharacter->m_XmlPetSkillMgr.FindSkill(number);
  if (!skill) return;
  AddText(skill->m_strName.c_str(), SkillTitle(), 1, 0);
  // Level entries count from 0, so level 3 reads entry 2 as the current one and entry 3 as the
  // next.
  if (const CXmlPetSkillDetail* current = skill->GetLevel(level - 1)) AddTextLines(current->GetText(), SkillText());
  if (const CXmlPetSkillDetail* next = skill->GetLevel(level)) {
    AddText("下一级", SkillText(), 1, 0);
    AddTextLines(next->GetText(), SkillText());
    AddTextLines(next->m_strNeed.c_str(), SkillText());
  }
  FinishSkillTip();
}

// Clears the lines before checking the button, unlike the other skill tips, so a null button or a
// zero skill id leaves no old text behind. It has no levels to show and does not touch
// m_nContentKind or m_bFollowMouse.
void CCtrlTip::DumpPsvPetSkill(void* object) {
  GUARD("CCtrlTip::DumpPsvPetSkill");
  ClearLines();
  SetShow(0);
  const auto* button = static_cast<const CCtrlPsvPetSkillBt*>(object);
  if (!button || !button->m_nSkillId || !g_pCharacter) return;
  const CXmlPassivePetSkill* skill = g_pCharacter->m_XmlPetSkillMgr.FindPassiveSkill(button->m_nSkillId);
  if (!skill) return;
  AddText(skill->m_strName.c_str(), SkillTitle(), 1, 0);
  AddTextLines(skill->GetText(), SkillText());
  ShowDefaultLook();
}

void CCtrlTip::DumpGuildSkill(void* object) {
  GUARD("CCtrlTip::DumpGuildSkill");
  SetShow(0);
  const auto* button = static_cast<const CCtrlGuildSkillButton*>(object);
  if (!button) {
    m_nContentKind = 0;
    return;
  }
  // As with arena skills, an id out of range returns before the old lines are cleared.
  if (button->m_byId < kGuildSkillFirst || button->m_byId > kGuildSkillLast) return;
  ClearLines();
  m_bFollowMouse = 1;
  m_nContentKind = 2;
  const CXmlGuildSkillData* skill = g_pCharacter ? g_pCharacter->m_XmlGuildSkillMgr.FindSkill(button->m_byId) : nullptr;
  if (!skill) return;
  // Guild levels index their entries directly, without the shift by one used for pet skills. Level
  // 9 shows entries 9 and 10; level 10 shows entry 10 and the top-level notice; a level above 10
  // gets neither a level line nor a next part.
  const int level = button->m_byLevel;
  AddText(skill->m_strName.c_str(), SkillTitle(), 1, 0);
  AddTextLines(skill->GetDesc(), SkillText());
  if (level <= kGuildSkillTop) AddText(TipFormat("技能等级%d级", level).c_str(), SkillText(), 1, 0);
  if (const CXmlGuildSkillLevel* current = skill->GetLevel(level)) AddTextLines(current->GetText(), SkillText());
  if (level < kGuildSkillTop) {
    AddText("下一级", SkillTitle(), 1, 0);
    if (const CXmlGuildSkillLevel* next = skill->GetLevel(level + 1)) AddTextLines(next->GetText(), SkillText());
  } else if (level == kGuildSkillTop) {
    AddText("<已达到最高级>", m_dwColors[2], 1, 0);
  }
  FinishSkillTip();
}
