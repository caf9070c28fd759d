/*
 * Turns the extra properties stored in an item record into numbers and text pieces. A caller asks
 * for the number of pairs in a group, reads each (code, value) pair from the item's bytes, then
 * looks up the code for the words to put round the value. The timed group also has its remaining
 * seconds, which are formatted separately. Nothing here changes the item or keeps state between
 * calls.
 */
#include "controls/PropText.h"

#include <cstdio>

#include "data/Good.h"

namespace {

// Each row carries its own code because the codes have gaps, so a row's position in the table says
// nothing about its code.
struct SPropTextRow {
  int code;
  SPropText text;
};

// Codes 0, 32, 49 and 74-149 have no entry.
const SPropTextRow kPropTextRows[] = {
    {1, {"提升物理攻击力", "%", 0}},
    {2, {"提升魔法攻击力", "%", 0}},
    {3, {"提升物理防御力", "%", 0}},
    {4, {"提升魔法防御力", "%", 0}},
    {5, {"", "%增加体力上限", 0}},
    {6, {"", "%增加魔力上限", 0}},
    {7, {"", "%增加魔力回复速度", 0}},
    {8, {"", "%增加体力回复速度", 0}},
    {9, {"增加幸运值", "点", 0}},
    {10, {"增加", "点道具爆出率", 0}},
    {11, {"增加熟练度", "%", 0}},
    {12, {"杀死一个怪物获得", "点体力", 0}},
    {13, {"杀死一个怪物获得", "点魔力", 0}},
    {14, {"每次命中有机会偷取", "%体力", 0}},
    {15, {"每次命中有机会偷取", "%魔力", 0}},
    {16, {"反射", "%受到的攻击伤害给对方", 0}},
    {17, {"反射", "%受到的魔攻伤害给对方", 0}},
    {18, {"攻击时忽略对方", "点防御", 0}},
    {19, {"魔攻时忽略对方", "点魔御", 0}},
    {20, {"受攻击伤害减少", "点", 0}},
    {21, {"受魔攻伤害减少", "点", 0}},
    {22, {"", "%概率攻击时出现重击", 0}},
    {23, {"", "%概率魔攻时出现重击", 0}},
    {24, {"攻击时带有", "点毒属性持续伤害", 0}},
    {25, {"增加抗毒能力", "点", 0}},
    {26, {"攻击时带有", "点火属性持续伤害", 0}},
    {27, {"增加抗火能力", "点", 0}},
    {28, {"攻击时带有", "点电属性持续伤害", 0}},
    {29, {"增加抗电能力", "点", 0}},
    {30, {"攻击时带有", "点冰属性持续伤害", 0}},
    {31, {"增加抗冰能力", "点", 0}},
    {33, {"雷霆一击：攻击时", "概率出现击晕对方", 0}},
    {34, {"一刀两断：攻击时", "概率出现一击必杀", 0}},
    {35, {"真·雷霆一击：攻击时", "概率出现全屏震击", 0}},
    {36, {"+", "级冲撞技能", 0}},
    {37, {"+", "级无双技能", 0}},
    {38, {"+", "级震击技能", 0}},
    {39, {"+", "级火影技能", 0}},
    {40, {"+", "级风刃技能", 0}},
    {41, {"+", "级爆炸傀儡技能", 0}},
    {42, {"+", "级圣光技能", 0}},
    {43, {"+", "级祝福技能", 0}},
    {44, {"+", "级守护灵石技能", 0}},
    {45, {"+", "级星光技能", 0}},
    {46, {"+", "级如意火墙技能", 0}},
    {47, {"+", "级移行换影技能", 0}},
    {48, {"真·一刀两断：攻击时", "概率出现全屏秒杀", 0}},
    {50, {"增加最大物理攻击力", "点", PROP_FLAG_NO_LINE}},
    {51, {"增加最小物理攻击力", "点", PROP_FLAG_NO_LINE}},
    {52, {"增加最大魔法攻击力", "点", PROP_FLAG_NO_LINE}},
    {53, {"增加最小魔法攻击力", "点", PROP_FLAG_NO_LINE}},
    {54, {"增加最大物理防御力", "点", PROP_FLAG_NO_LINE}},
    {55, {"增加最小物理防御力", "点", PROP_FLAG_NO_LINE}},
    {56, {"增加最大魔法防御力", "点", PROP_FLAG_NO_LINE}},
    {57, {"增加最小魔法防御力", "点", PROP_FLAG_NO_LINE}},
    {58, {"增加命中率", "点", 0}},
    {59, {"增加闪避", "点", 0}},
    {60, {"", "%增加本装备持久力", 0}},
    {61, {"增加魔免", "点", 0}},
    {62, {"装备需要等级降低", "", 0}},
    {63, {"永不磨损", "", PROP_FLAG_PREFIX_ONLY}},
    {64, {"", "%提升本装备攻击", 0}},
    {65, {"", "%提升本装备魔攻", 0}},
    {66, {"", "%提升本装备防御", 0}},
    {67, {"", "%提升本装备魔御", 0}},
    {68, {"增加生命上限", "", 0}},
    {69, {"增加魔法上限", "", 0}},
    {70, {"增加攻击", "", 0}},
    {71, {"增加防御", "", 0}},
    {72, {"增加魔攻", "", 0}},
    {73, {"增加魔御", "", 0}},
    {150, {"提升至", "%的战斗经验", 0}},
    {151, {"", "祝福时间", 0}},
    {152, {"战斗时怪物掉落物品概率增加", "%", 0}},
    {153, {"宠物孵化中，剩余时间", "", PROP_FLAG_PREFIX_ONLY}},
    {154, {"", "", 0}},
};

}  // namespace

// Scans the table for the code. The pointer leads into the constant table, so it stays valid and
// must not be freed.
const SPropText* GetPropText(int code) {
  for (const SPropTextRow& row : kPropTextRows) {
    if (row.code == code) return &row.text;
  }
  return nullptr;
}

// An unknown group has no pairs, which makes GetPropPair refuse every index for it.
int GetPropPairCount(int group) {
  if (group == PROP_GROUP_PERMANENT) return PROP_PERMANENT_PAIRS;
  return group == PROP_GROUP_TIMED ? 1 : 0;
}

SPropPair GetPropPair(const tagGood& item, int group, int index) {
  if (index < 0 || index >= GetPropPairCount(group)) return {0, 0};
  // Code and value are neighbouring bytes: permanent pair 3 is read at GOOD_OFS_PROP_PAIRS + 6 and
  // + 7. The timed group needs no index here, as the check above lets only 0 through.
  const int offset = group == PROP_GROUP_PERMANENT ? GOOD_OFS_PROP_PAIRS + 2 * index : GOOD_OFS_TIMED_PROP;
  return {item.GetByte(offset), item.GetByte(offset + 1)};
}

int GetTimedPropSeconds(const tagGood& item) { return item.GetWord(GOOD_OFS_TIMED_SECONDS); }

std::string FormatRemainTime(int seconds) {
  // Adding 59 before dividing rounds up, so 61 seconds give 2 minutes and " 0:02", and 3600 give "
  // 1:00". Zero or negative input gives " 0:00".
  const int minutes = seconds > 0 ? (seconds + 59) / 60 : 0;
  char text[32];
  std::snprintf(text, sizeof(text), " %d:%02d", minutes / 60, minutes % 60);
  return text;
}
