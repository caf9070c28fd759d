/*
 * Answers questions about item classes from fixed tables and turns small numbers into display
 * texts. Class lookups go through FindClassRow, which gives null for an unlisted class; each
 * getter then supplies its own default. The getters that take an index test it first and return
 * null or an empty text when it is out of range. The texts are constants, so callers must not free
 * them.
 */
#include "controls/ItemTipTables.h"

namespace {

const char* const kEquipSlotNames[18] = {"衣服栏", "武器栏", "腰饰栏", "胸佩栏", "帽子栏", "手配栏",
                                         "手配栏", "宝贝栏", "宝贝栏", "外套栏", "外套栏", "帽子栏",
                                         "宝贝栏", "胸佩栏", "宝贝栏", "武器栏", "富贵猪", "护身符栏"};

struct SClassValue {
  int stdMode;
  int value;
};

const SClassValue kEquipSlotByClass[] = {
    {10, 0},  {11, 0},  {21, 1},  {22, 2},  {23, 3},  {24, 4},  {33, 4},  {20, 5},  {25, 5},  {32, 5},
    {18, 7},  {19, 7},  {26, 7},  {27, 7},  {28, 9},  {29, 9},  {30, 10}, {31, 11}, {34, 12}, {35, 13},
    {36, 14}, {37, 15}, {13, 17},
};
// Lies outside the name table, so GetEquipSlotName gives null for it.
constexpr int kNoEquipSlot = 19;

const SClassValue kSexByClass[] = {{10, 1}, {28, 1}, {11, 2}, {29, 2}};

// By the requirement byte modulo 11 (the profession number plus 1).
const char* const kNeedProfessions[11] = {"", "猎奇士", "幻灵师", "", "", "", "", "", "", "", "初心者"};

// Indexed by the values of kSexByClass: class 28 gives 1, the male word.
const char* const kSexWords[3] = {"", "男", "女"};
const char* const kSexLines[3] = {"", "男孩饰用", "女孩饰用"};

struct SClassName {
  int stdMode;
  const char* name;
};

const SClassName kMaterialKindNames[] = {
    {202, "高级磨具"}, {210, "男衣磨具"}, {211, "女衣磨具"}, {220, "手套磨具"}, {222, "腰带磨具"},
    {223, "项链磨具"}, {230, "白外套磨具"}, {231, "白帽子磨具"}, {236, "食品磨具"}, {237, "戒指磨具"},
    {245, "武器磨具"}, {255, "中等佳肴"}, {256, "高等佳肴"}, {351, "基本原料"}, {401, "基本原料"},
    {451, "基本原料"}, {402, "中等原料"}, {452, "中等原料"}, {403, "高等成料"}, {453, "高等成料"},
    {406, "丝线"},     {407, "高级物料"}, {417, "高级物料"}, {426, "基本辅料"}, {427, "中等辅料"},
    {454, "骨料"},     {455, "高级晶体"},
};

const char* const kItemTipHints[4] = {
    "镶嵌方式：将宝石拖动到放在包裹中的打好孔的装备上，并点击鼠标左键",
    "镶嵌宝石后的装备只能被附加上的主动竞技技能对应的竞技职业使用。",
    "未鉴定的家具，可在水晶球处鉴定",
    "鉴定后的家具可在小屋内双击后让邻居小老鼠帮你改造",
};

template <typename Row, int N>
const Row* FindClassRow(const Row (&rows)[N], int stdMode) {
  // The first matching row wins, so a class listed twice would only use its earlier row.
  for (const Row& row : rows) {
    if (row.stdMode == stdMode) return &row;
  }
  return nullptr;
}

}  // namespace

int GetStdModeEquipSlot(int stdMode) {
  const SClassValue* row = FindClassRow(kEquipSlotByClass, stdMode);
  return row ? row->value : kNoEquipSlot;
}

const char* GetEquipSlotName(int slot) { return slot >= 0 && slot < 18 ? kEquipSlotNames[slot] : nullptr; }

int GetStdModeSex(int stdMode) {
  const SClassValue* row = FindClassRow(kSexByClass, stdMode);
  return row ? row->value : 0;
}

const char* GetSexWord(int sex) { return sex >= 0 && sex < 3 ? kSexWords[sex] : ""; }
const char* GetSexLineText(int sex) { return sex >= 0 && sex < 3 ? kSexLines[sex] : ""; }

const char* GetNeedProfessionName(int need) {
  // 12 % 11 is 1, the first profession; 10 and 21 both give entry 10. Negative values are caught
  // first, because their remainder would be a negative index.
  return need >= 0 ? kNeedProfessions[need % 11] : "";
}

const char* GetMaterialKindName(int stdMode) {
  const SClassName* row = FindClassRow(kMaterialKindNames, stdMode);
  return row ? row->name : nullptr;
}

const char* GetItemTipHint(int hint) { return hint >= 0 && hint < 4 ? kItemTipHints[hint] : ""; }

bool IsListedSkillId(int) { return false; }
