// The item tooltip's property lines: marking which properties an item has,
// and writing one line per property pair.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "controls/CtrlTip.h"
#include "controls/ItemTip.h"
#include "controls/PropText.h"
#include "data/Good.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"

namespace {

constexpr int kPropLastClass = 48;  // classes above have no property lines
constexpr DWORD kPropTimedColor = 0xFF12C812;
constexpr DWORD kPropRaisedPalette = 154;
constexpr DWORD kPropRed = 0xFFFF0000;
constexpr DWORD kPropGreen = 0xFF00FF00;
constexpr int kSkillPropFirst = 36, kSkillPropLast = 47;

// The magic crystal's skills open at a crystal level.
struct SCrystalSkill {
  // Codes 33 to 35 and 48 lie just outside the 36 to 47 range remembered in the marking pass, so
  // crystal skills never set m_nSkillPropCode.
  int code;
  int level;
};
constexpr SCrystalSkill kCrystalSkills[] = {{33, 20}, {34, 40}, {35, 60}, {48, 80}};

// Returns null for a code that is not a crystal skill, which DumpProps uses to choose the line
// format.
const SCrystalSkill* FindCrystalSkill(int code) {
  for (const SCrystalSkill& skill : kCrystalSkills) {
    if (skill.code == code) return &skill;
  }
  return nullptr;
}

}  // namespace

// Does one of two jobs. With write false it marks the item's codes through MarkShownProp and adds
// no text; with write true it adds the lines and marks nothing.
void CCtrlTip::DumpProps(const tagGood* item, int group, bool write) {
  GUARD("CCtrlTip::DumpProps");
  if (!item || item->GetStdMode() > kPropLastClass) return;
  if (group != PROP_GROUP_PERMANENT && group != PROP_GROUP_TIMED) return;
  DWORD color = group == PROP_GROUP_PERMANENT ? g_EngineSettings.Color(kPropRaisedPalette) : kPropTimedColor;
  // The crystal level sits in the code field, not the value, of the first timed pair, and is read
  // from there for either group.
  const int crystalLevel = GetPropPair(*item, PROP_GROUP_TIMED, 0).code;
  for (int i = 0; i < GetPropPairCount(group); i++) {
    const SPropPair pair = GetPropPair(*item, group, i);
    if (pair.code == 0 || pair.code >= PROP_CODE_COUNT) continue;
    if (!write) {
      MarkShownProp(group, pair.code);
      if (pair.code >= kSkillPropFirst && pair.code <= kSkillPropLast) {
        // A later pair in the range overwrites an earlier one, so the last one found is kept.
        m_nSkillPropCode = pair.code;
        m_nSkillPropLevel = pair.value;
      }
      continue;
    }
    const SPropText* entry = GetPropText(pair.code);
    // This test comes before the prefix-only case, so even those entries need a non-null suffix.
    if (!entry || !entry->prefix || !entry->suffix || (entry->flags & PROP_FLAG_NO_LINE) || color == 0) continue;
    std::string text;
    const SCrystalSkill* crystal = FindCrystalSkill(pair.code);
    if (entry->flags & PROP_FLAG_PREFIX_ONLY) {
      text = entry->prefix;
    } else if (crystal) {
      const bool active = crystalLevel >= crystal->level;
      // An inactive skill turns this line and every later one red.
      if (!active) color = kPropRed;
      // A crystal skill takes two lines: its state here, then the level it needs through the
      // shared AddText below. Code 34 needs level 40, so 40 is active and 39 is not.
      AddText(TipFormat("%s一定%s [%s]", entry->prefix, entry->suffix, active ? "已开启" : "未激活").c_str(), color,
              1, 0);
      text = TipFormat("需要魔水晶等级：%d", crystal->level);
    } else if (pair.code == 68 || pair.code == 69) {
      text = TipFormat("%s%d%s", entry->prefix, pair.value * 10, entry->suffix);
    } else if (pair.code >= 70 && pair.code <= 73) {
      text = TipFormat("%s%d-%d%s", entry->prefix, pair.value * 10, pair.value * 10, entry->suffix);
    } else {
      text = TipFormat("%s%d%s", entry->prefix, pair.value, entry->suffix);
    }
    // For a timed crystal skill the remaining time lands on its second line.
    if (group == PROP_GROUP_TIMED) text += FormatRemainTime(GetTimedPropSeconds(*item));
    // These two codes stay green even after an inactive crystal skill has turned color red.
    const bool alwaysGreen = pair.code == 68 || pair.code == 69;
    AddText(text.c_str(), alwaysGreen ? kPropGreen : color, 1, 0);
  }
}
