// The built-in descriptions of the item classes that have no tip template of
// their own (and of a few that add to theirs): one row per class and
// sub-type, each a list of lines and where the tooltip continues.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "controls/CtrlTip.h"
#include "controls/ItemTip.h"
#include "controls/ItemTipTables.h"
#include "controls/PropText.h"
#include "data/Good.h"
#include "data/WishMgr.h"
#include "data/XmlPetSkillMgr.h"
#include "world/Character.h"

namespace {

// Values a line formats, read from the record.
enum EDescField {
  // Also the default of the two fields in SDescLine; FieldValue returns 0 for it, so a format with
  // one placeholder just receives a spare argument.
  DF_NONE,
  // The eight from here to DF_MAC2 must stay consecutive and in this order: FieldValue turns them
  // into GetCombat indexes by subtracting DF_DC1, so DF_AC1 becomes index 4 and DF_MAC2 index 7.
  DF_DC1,
  DF_DC2,
  DF_MC1,
  DF_MC2,
  DF_AC1,
  DF_AC2,
  DF_MAC1,
  DF_MAC2,
  DF_MATERIAL_LEVEL,
  DF_NEED_LEVEL,
  // The code half of pair 0 in the timed property group; the crystal lines print it as the level,
  // with DF_TIMED_VALUE as the percentage.
  DF_TIMED_CODE,
  DF_TIMED_VALUE,
  DF_TIMED_SECONDS,   // a counter for crystals
  DF_DURA_MINUTES,    // Dura / 60
  DF_KEY_USES,        // DuraMax / 100
  DF_AC1_TIMES_AC2,
  DF_MAC1_TIMES_MAC2,
  // From here to DF_MONEY_MC, tip.Pair joins two neighbouring values of the record, for amounts
  // too large for a single one.
  DF_EXP_AC,          // (AC1, AC2) as one value
  DF_EXP_MAC,         // (MAC1, MAC2)
  DF_MONEY_DC,        // (DC1, DC2)
  DF_MONEY_MC,        // (MC1, MC2)
  // Round and ring share MAC1 as decimal digits: 37 reads as round 3, ring 7.
  DF_MAC1_ROUNDS,     // MAC1 / 10
  DF_MAC1_RINGS,      // MAC1 mod 10
};

enum EDescKind {
  DK_TEXT,      // the text as it stands
  DK_VALUE,     // a format of one or two fields
  DK_DURA,      // "持久力%d/%d" of the durability in hundredths
  DK_NAME,      // a format of the record's name text, skipped when it is empty
  DK_DATE,      // a date format of the time (AC1, AC2), skipped for time 0
  DK_CURRENCY,  // a format of the point currency's name, or of a field, the name and a field
  DK_PROPS,     // the written property lines of group 0
  DK_MINUTES,   // the text, then the hours and minutes of AC1 minutes, then the second text
};

// When a line is left out. DC_FIRST_SET is tested for every kind, against the first field;
// DC_BOTH_SET is honoured only by DK_DURA, on the two durabilities, and by DK_CURRENCY, on its two
// fields when a first one is named. The other kinds print regardless of it.
enum EDescCond { DC_ALWAYS, DC_FIRST_SET, DC_BOTH_SET };

// Colours: normal unless one of these.
enum : DWORD {
  // These small numbers are roles that DescColor maps to the tooltip's own colours; any other
  // number passes through as a colour value. The literal colours 0 to 3 can therefore not be given
  // in a line.
  DESC_NORMAL = 0,
  DESC_RAISED = 1,
  DESC_HINT = 2,
  DESC_WARNING = 3,
};

// One tooltip line as data. The members from first onward have defaults, so an entry can stop
// after its text; giving a condition or a suffix means spelling out those before it, since the
// initialisers go by position.
struct SDescLine {
  EDescKind kind;
  // Must agree with kind: DK_VALUE formats it with two DWORDs and DK_NAME with a string, while
  // DK_PROPS ignores it and may hold nullptr.
  const char* text;
  EDescField first = DF_NONE;
  EDescField second = DF_NONE;
  DWORD color = DESC_NORMAL;
  EDescCond cond = DC_ALWAYS;
  const char* suffix = nullptr;  // DK_MINUTES
};

// Ties a class and a span of sub-types, both ends included, to its lines. FindDescRow takes the
// first row that matches, so spans may overlap as long as the narrower one stands earlier.
struct SDescRow {
  int stdMode;
  int shapeLow, shapeHigh;  // an "other" row spans every sub-type
  // nullptr in the ROW_EMPTY and ROW_CODE rows, where count is 0 and RunDescRow does not read it.
  const SDescLine* lines;
  int count;
  // Handed back after the lines to say where the tooltip goes on; RunDescRow overrides it for
  // class 267, sub-type 1.
  EItemTipNext next;
  void (*special)(SItemTip& tip);  // lines built in code, after the listed ones
};

// An inclusive upper bound of 65536, above every 16-bit value, so a row from 0 to it takes
// whichever sub-types the earlier rows left over.
constexpr int kAnyShape = 0x10000;

#define DESC_LINES(name, ...) const SDescLine name[] = {__VA_ARGS__};
// The count comes from sizeof, so lines must be the array itself; a pointer would compile and give
// a wrong count.
#define ROW(mode, low, high, lines, next) {mode, low, high, lines, sizeof(lines) / sizeof(SDescLine), next, nullptr}
#define ROW_SPECIAL(mode, low, high, lines, next, fn) \
  {mode, low, high, lines, sizeof(lines) / sizeof(SDescLine), next, fn}
// A row without lines still matters: it ends the search and chooses its own continuation, while a
// class with no row goes on at TIP_NEXT_STATS.
#define ROW_EMPTY(mode, low, high, next) {mode, low, high, nullptr, 0, next, nullptr}
#define ROW_CODE(mode, low, high, next, fn) {mode, low, high, nullptr, 0, next, fn}

// FormatTipDate fills in six numbers: year, month, day, hour, minute, second. The format of
// kPetToken stops after the hour.
const char kDeadline[] = "截止时间:\n%4d年%02d月%02d日\n%02d时%02d分%02d秒";
const char kVanish[] = "消失时间:\n%4d年%02d月%02d日\n%02d时%02d分%02d秒";
const char kValidity[] = "有效期:\n%4d年%02d月%02d日\n%02d时%02d分%02d秒";
// Takes a label ahead of the date numbers, so it belongs with the FormatTipDate calls that pass
// one as the last argument.
const char kLabelled[] = "%s:\n%4d年%02d月%02d日\n%02d时%02d分%02d秒";
const char kEveryUseWears[] = "每次使用后减少1点持久";
const char kRedeemAt[] = "请到郝芸琦处登记兑换";
const char kRedeemPlace[] = "郝芸琦 长乐城(555,475)";

// Lines the class descriptions name only by their role, in plain words.
DESC_LINES(kCrystal,
           {DK_TEXT, "魔水晶是蕴含神秘力量的晶石"},
           {DK_TEXT, "佩戴在护身符栏中生效"},
           {DK_TEXT, "在祭坛中挑战可以提升魔水晶等级"},
           {DK_TEXT, "等级越高，开启的技能越多"},
           {DK_DURA, "持久力%d/%d", DF_NONE, DF_NONE, DESC_NORMAL, DC_BOTH_SET},
           {DK_VALUE, "成功挑战祭坛次数：%d", DF_TIMED_SECONDS},
           {DK_VALUE, "魔水晶等级：%d( %d％)", DF_TIMED_CODE, DF_TIMED_VALUE},
           {DK_TEXT, "魔水晶属性：", DF_NONE, DF_NONE, DESC_RAISED},
           {DK_VALUE, "物理攻击%d-%d", DF_DC1, DF_DC2},
           {DK_VALUE, "魔法攻击%d-%d", DF_MC1, DF_MC2},
           {DK_VALUE, "物理防御%d-%d", DF_AC1, DF_AC2},
           {DK_VALUE, "魔法防御%d-%d", DF_MAC1, DF_MAC2},
           {DK_TEXT, "魔水晶技能：", DF_NONE, DF_NONE, DESC_RAISED},
           {DK_TEXT, "（只能在祭坛地图中使用）", DF_NONE, DF_NONE, DESC_RAISED},
           {DK_PROPS, nullptr})
DESC_LINES(kCrystalUsed, {DK_TEXT, "使用后消失的魔水晶"})
DESC_LINES(kCrystalStrongUsed, {DK_TEXT, "使用后消失的高级魔水晶"})

DESC_LINES(kQuestCount, {DK_VALUE, "完成数量: %d", DF_MAC1})
DESC_LINES(kQuestHunt,
           {DK_NAME, "怪物名称: %s"},
           {DK_VALUE, "完成数量: %d", DF_MAC1},
           {DK_VALUE, "杀怪总数: %d", DF_MAC2, DF_NONE, DESC_NORMAL, DC_FIRST_SET},
           {DK_DATE, kDeadline})
DESC_LINES(kQuestRounds, {DK_VALUE, "%d轮 %d环", DF_MAC1_ROUNDS, DF_MAC1_RINGS}, {DK_DATE, kVanish})
DESC_LINES(kQuestDeadline, {DK_DATE, kDeadline})
DESC_LINES(kQuestWolves, {DK_VALUE, "杀死狼的数量: %d", DF_MAC2}, {DK_VALUE, "杀死羊的数量: %d", DF_MAC1})
DESC_LINES(kQuestWolvesScore,
           {DK_VALUE, "杀死狼的数量: %d", DF_MAC2},
           {DK_VALUE, "杀死羊的数量: %d", DF_MAC1},
           {DK_VALUE, "得分: %d", DF_AC1})
DESC_LINES(kQuestRings, {DK_VALUE, "记录环数: %d", DF_MAC1})
DESC_LINES(kQuestHero, {DK_DATE, kValidity})
DESC_LINES(kApprentice, {DK_VALUE, "经验: %d/%d", DF_EXP_AC, DF_EXP_MAC}, {DK_NAME, "徒弟: %s"})
DESC_LINES(kScore, {DK_VALUE, "当前积分 %d", DF_AC1})

DESC_LINES(kDura, {DK_DURA, "持久力%d/%d"})
DESC_LINES(kChatCommand, {DK_TEXT, "在聊天框中按格式输入即可使用"}, {DK_TEXT, "%文字内容"})
DESC_LINES(kChatPhrases,
           {DK_TEXT, "双击打开常用语列表"},
           {DK_TEXT, "选择一条常用语"},
           {DK_TEXT, "即可在聊天中发出"},
           {DK_TEXT, "也可以编辑自己的常用语"},
           {DK_TEXT, "每条常用语不超过二十个字"})
DESC_LINES(kRevive,
           {DK_TEXT, "倒下时自动使用"},
           {DK_VALUE, "有%d%%的几率使持有人苏醒", DF_AC1},
           {DK_VALUE, "苏醒后恢复%d%%的体力和%d%%的魔力", DF_MAC1, DF_MAC2})
DESC_LINES(kKey, {DK_TEXT, "用于开启宝箱的钥匙"}, {DK_TEXT, "在宝箱旁双击使用"}, {DK_VALUE, "一把钥匙可以使用%d次", DF_KEY_USES})
DESC_LINES(kJobCoupon,
           {DK_TEXT, "转职券"},
           {DK_TEXT, "使用后可以改变职业"},
           {DK_TEXT, "转职后等级不变"},
           {DK_TEXT, "已学技能将按新职业重置"},
           {DK_TEXT, "身上装备需先卸下"},
           {DK_TEXT, "转职前请整理包裹"},
           {DK_TEXT, "每个角色可多次使用"},
           {DK_TEXT, "请慎重选择新的职业"})
DESC_LINES(kTracker, {DK_DURA, "持久力%d/%d"}, {DK_TEXT, "可以探测目标怪物的位置"}, {DK_TEXT, "双击使用"})
DESC_LINES(kFriendTree,
           {DK_TEXT, "双击使用"},
           {DK_MINUTES, "使用后药效持续"},
           {DK_VALUE, "使友谊树会产生%d%%的亲密度", DF_DC1},
           {DK_TEXT, "可在凯罗尔处查看状态"})
DESC_LINES(kFriendGift,
           {DK_TEXT, "双击使用"},
           {DK_MINUTES, "使用后的", DF_NONE, DF_NONE, DESC_NORMAL, DC_ALWAYS, "内，"},
           {DK_VALUE, "会对对方产生%d%%的亲密度", DF_DC1})
DESC_LINES(kFriendExp,
           {DK_TEXT, "双击使用"},
           {DK_TEXT, "忽视精力值状态"},
           {DK_TEXT, "获得全额任务奖励"},
           {DK_VALUE, "提供%d%%的战斗经验", DF_MAC1},
           {DK_MINUTES, "有效时间"})
DESC_LINES(kLetter,
           {DK_VALUE, "剩余%d分钟", DF_DURA_MINUTES},
           {DK_TEXT, "送信活动道具"},
           {DK_TEXT, "把信送到指定的收信人"},
           {DK_TEXT, "超时后信件失效"})
DESC_LINES(kWeekly, {DK_TEXT, "周一凌晨统一回收"})
DESC_LINES(kGiftMoney, {DK_TEXT, "可以放入金币的红包"}, {DK_VALUE, "可放入金币：%u—%u", DF_AC1_TIMES_AC2, DF_MAC1_TIMES_MAC2})
DESC_LINES(kRedPacket, {DK_VALUE, "装有礼金的红包，双击取出%d万金币", DF_AC1})
DESC_LINES(kGiftBag, {DK_TEXT, "双击打开，获得其中的物品"})
DESC_LINES(kClearBomb,
           {DK_VALUE, "可以消灭自身周围%d*%d格内的普通怪物", DF_AC2, DF_AC2},
           {DK_VALUE, "冷却时间：%d分钟，仅限布偶岛上使用", DF_AC1})
DESC_LINES(kShield,
           {DK_VALUE, "可以保护自身在%d秒内不会受到任何伤害", DF_MAC1},
           {DK_VALUE, "冷却时间：%d分钟，仅限布偶岛上使用", DF_AC1})
DESC_LINES(kInvitation, {DK_TEXT, "邀请卡"}, {DK_TEXT, "双击使用，邀请好友参加活动"})
DESC_LINES(kPetLove, {DK_VALUE, "双击使用，可以获得%d%%的宠物亲密度", DF_DC2}, {DK_MINUTES, "有效时间"})
DESC_LINES(kExpStore, {DK_VALUE, "累积经验:%u", DF_EXP_AC})
DESC_LINES(kTradeFunds, {DK_VALUE, "当前资金:%u", DF_MONEY_DC}, {DK_TEXT, "商贸之路活动道具"})
DESC_LINES(kRedeem, {DK_TEXT, kRedeemAt}, {DK_TEXT, kRedeemPlace})
DESC_LINES(kMould, {DK_DURA, "持久力%d/%d"}, {DK_TEXT, "持久最高可叠加至600"})
DESC_LINES(kMouldSure, {DK_DURA, "持久力%d/%d"}, {DK_TEXT, "持久最高可叠加至600"}, {DK_TEXT, "可将原石磨成1级职业宝石"})
DESC_LINES(kMouldChance,
           {DK_DURA, "持久力%d/%d"},
           {DK_TEXT, "持久最高可叠加至600"},
           {DK_TEXT, "有一定几率将原石磨成1级职业宝石"})
DESC_LINES(kGourdWithPet,
           {DK_VALUE, "现在葫芦中还有%d万经验和一只宠物花狸猫，", DF_DC1},
           {DK_VALUE, "下一次您可获得的经验值为：%d万，", DF_DC2},
           {DK_TEXT, "活动结束后葫芦将被回收"})
DESC_LINES(kGourd,
           {DK_VALUE, "现在葫芦中还有%d万经验，", DF_DC1},
           {DK_VALUE, "下一次您可获得的经验值为：%d万，", DF_DC2},
           {DK_TEXT, "活动结束后葫芦将被回收"})
DESC_LINES(kPetToken, {DK_DATE, "%4d年%02d月%02d日\n%02d时左右消失"})
DESC_LINES(kLoveFlower,
           {DK_TEXT, "恋人之间互赠的鲜花"},
           {DK_TEXT, "装备后可以增加亲密度"},
           {DK_TEXT, "代表彼此的心意"},
           {DK_TEXT, "鲜花会慢慢凋谢"},
           {DK_TEXT, "请好好珍惜"},
           {DK_TEXT, "只有拥有奥维宝贝或奥维恋人才能使用"})
DESC_LINES(kLoveFlower2,
           {DK_TEXT, "送给好友的鲜花"},
           {DK_TEXT, "装备后可以增加亲密度"},
           {DK_TEXT, "代表彼此的友谊"},
           {DK_TEXT, "鲜花会慢慢凋谢"},
           {DK_TEXT, "请好好珍惜"})
DESC_LINES(kFlower3, {DK_TEXT, "美丽的鲜花"}, {DK_TEXT, "可以装备在手上"})
DESC_LINES(kOneLine, {DK_TEXT, "装备后显示特殊效果"})
// The chat ring and the name-frame brooch of sub-type 30 were given to
// veteran players.
DESC_LINES(kVeteran, {DK_TEXT, "老玩家纪念饰品"}, {DK_TEXT, "感谢您一路相伴"}, {DK_TEXT, "装备后显示特殊效果"})
DESC_LINES(kPetItem, {DK_TEXT, "宠物使用的物品"}, {DK_TEXT, "放入宠物装备栏生效"})
DESC_LINES(kLevelItem, {DK_VALUE, "等级 %d", DF_MATERIAL_LEVEL}, {DK_TEXT, "合成使用的材料"})
DESC_LINES(kTwoLines, {DK_TEXT, "活动道具"}, {DK_TEXT, "双击使用"})
DESC_LINES(kFireworks, {DK_TEXT, "双击燃放烟花"}, {DK_TEXT, "与周围的玩家一同欣赏"})
DESC_LINES(kRepair, {DK_DURA, "持久力%d/%d"}, {DK_TEXT, "可以修理装备的持久"})
DESC_LINES(kEngrave,
           {DK_DURA, "持久力%d/%d"},
           {DK_TEXT, "刻字药水"},
           {DK_TEXT, "可以在装备上刻字"},
           {DK_TEXT, "刻字后装备名下显示文字"},
           {DK_TEXT, "双击使用"})
DESC_LINES(kMarking, {DK_DURA, "持久力%d/%d"}, {DK_TEXT, "活动道具"}, {DK_TEXT, "可以在目标身上做标记"})
DESC_LINES(kKnockDown,
           {DK_DURA, "持久力%d/%d"},
           {DK_TEXT, "活动道具"},
           {DK_TEXT, "可以击倒目标"},
           {DK_TEXT, "击倒后目标短暂不能行动"})
DESC_LINES(kJobCard,
           {DK_TEXT, "转职卡"},
           {DK_TEXT, "使用后可以改变职业"},
           {DK_TEXT, "请到苍锋处使用"},
           {DK_TEXT, "苍锋 长乐城(508,472)"})
DESC_LINES(kPointItem, {DK_TEXT, "商城道具"}, {DK_CURRENCY, "可用%s购买"})
DESC_LINES(kLeafTeleport, {DK_TEXT, "使用后瞬间移动"})
DESC_LINES(kLeafSale,
           {DK_TEXT, "商城道具"},
           {DK_TEXT, "使用后瞬间移动"},
           {DK_CURRENCY, "每%d点%s可购买%d个", DF_AC2, DF_AC1, DESC_NORMAL, DC_BOTH_SET})
DESC_LINES(kTwoLinesTail, {DK_TEXT, "活动道具"}, {DK_TEXT, "活动结束后回收"})
DESC_LINES(kThreeLines, {DK_TEXT, "活动道具"}, {DK_TEXT, "双击使用"}, {DK_TEXT, "活动结束后回收"})
DESC_LINES(kHairdresser, {DK_TEXT, "美发券"}, {DK_TEXT, "到美发师处使用"}, {DK_TEXT, "可以改变发型"})
DESC_LINES(kStorage,
           {DK_TEXT, "增加保保箱空间"},
           {DK_VALUE, "一个可以增加%d格", DF_AC1},
           {DK_TEXT, "保保箱空间最大为30格"})
DESC_LINES(kMagicWard,
           {DK_VALUE, "保护持有者在%d小时内不受魔法结界的影响", DF_AC1},
           {DK_VALUE, "在日月湖中自由行动,每天只能使用%d次", DF_AC2})
DESC_LINES(kPointPair, {DK_TEXT, "商城道具"}, {DK_CURRENCY, "每点%s可购买两枚"})
DESC_LINES(kCleanse, {DK_TEXT, "可以净化被诅咒的装备"})
DESC_LINES(kJobGemLines,
           {DK_VALUE, "使装备附加%d级新技能", DF_AC1},
           {DK_TEXT, "镶嵌在有孔的武器、衣服、帽子上"},
           {DK_TEXT, "附加装备对应的2种竞技职业的6种主动竞技技能中的任意一种"},
           {DK_TEXT, "镶嵌方式：将宝石拖动到放在包裹中的打好孔的装备上，并点击鼠标左键", DF_NONE, DF_NONE, DESC_HINT},
           {DK_TEXT, "镶嵌宝石后的装备只能被附加上的主动竞技技能对应的竞技职业使用。", DF_NONE, DF_NONE, DESC_HINT})
DESC_LINES(kPrize, {DK_TEXT, "实物奖品"}, {DK_TEXT, "登记后按登记的地址寄送"})
DESC_LINES(kPrizeRedeem,
           {DK_TEXT, "实物奖品"},
           {DK_TEXT, "登记后按登记的地址寄送"},
           {DK_TEXT, "双击使用或到郝芸琦处登记兑换"},
           {DK_TEXT, kRedeemPlace})
DESC_LINES(kPrizePoints,
           {DK_TEXT, "实物奖品"},
           {DK_CURRENCY, "仅需30%s，即可拥有。"},
           {DK_TEXT, "双击使用或到郝芸琦处登记兑换"},
           {DK_TEXT, kRedeemPlace})
DESC_LINES(kPrizeWarned,
           {DK_TEXT, "实物奖品"},
           {DK_TEXT, "双击使用或到郝芸琦处登记兑换", DF_NONE, DF_NONE, DESC_WARNING},
           {DK_TEXT, kRedeemPlace, DF_NONE, DF_NONE, DESC_WARNING})

void PetSkillText(SItemTip& tip);
void WishLines(SItemTip& tip);
void QuestRings(SItemTip& tip);
void QuestHero(SItemTip& tip);
void ApprenticeDeadline(SItemTip& tip);
void UseWears(SItemTip& tip);
void BattleScroll(SItemTip& tip);
void JobGemSwap(SItemTip& tip);
void PetSize(SItemTip& tip);
void JobGemRecipe(SItemTip& tip);

// Searched from the top, so order carries meaning: within a class the specific sub-types must come
// before the row that spans kAnyShape, and a row placed after that one is not found. In class 248,
// sub-type 22 finds kPrizeWarned, 18 finds kPrize, and only the rest of 1 to 33 reaches
// kPrizeRedeem; sub-type 40 matches nothing there and goes on at the stats.
const SDescRow kDescRows[] = {
    ROW(13, 0, 4, kCrystal, TIP_NEXT_SEX),
    ROW(13, 11, 12, kCrystalUsed, TIP_NEXT_STATS),
    ROW(13, 13, 15, kCrystalStrongUsed, TIP_NEXT_STATS),
    ROW_EMPTY(13, 0, kAnyShape, TIP_NEXT_STATS),
    ROW(21, 1, 1, kLoveFlower, TIP_NEXT_STATS),
    ROW(21, 2, 2, kLoveFlower2, TIP_NEXT_STATS),
    ROW(21, 3, 3, kFlower3, TIP_NEXT_STATS),
    ROW_EMPTY(21, 0, kAnyShape, TIP_NEXT_STATS),
    ROW(34, 30, 30, kVeteran, TIP_NEXT_STATS),
    ROW(34, 0, kAnyShape, kOneLine, TIP_NEXT_STATS),
    ROW(35, 30, 30, kVeteran, TIP_NEXT_STATS),
    ROW(35, 0, kAnyShape, kOneLine, TIP_NEXT_STATS),
    ROW(36, 0, kAnyShape, kOneLine, TIP_NEXT_STATS),
    ROW(48, 0, kAnyShape, kPetItem, TIP_NEXT_TAIL),
    ROW(49, 0, kAnyShape, kLevelItem, TIP_NEXT_TAIL),
    ROW_EMPTY(51, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW(101, 1, 1, kTwoLines, TIP_NEXT_TAIL),
    ROW_EMPTY(101, 0, kAnyShape, TIP_NEXT_STATS),
    ROW(102, 1, 1, kQuestCount, TIP_NEXT_TAIL),
    ROW(102, 2, 2, kQuestHunt, TIP_NEXT_TAIL),
    ROW(102, 12, 12, kQuestHunt, TIP_NEXT_TAIL),
    ROW(102, 7, 7, kQuestHunt, TIP_NEXT_TAIL),
    ROW(102, 10, 10, kQuestHunt, TIP_NEXT_TAIL),
    ROW_SPECIAL(102, 3, 3, kQuestRings, TIP_NEXT_TAIL, QuestRings),
    ROW(102, 4, 4, kQuestRounds, TIP_NEXT_TAIL),
    ROW(102, 5, 5, kQuestDeadline, TIP_NEXT_TAIL),
    ROW(102, 11, 11, kQuestDeadline, TIP_NEXT_TAIL),
    ROW(102, 6, 6, kQuestWolves, TIP_NEXT_TAIL),
    ROW(102, 9, 9, kQuestWolvesScore, TIP_NEXT_TAIL),
    ROW_SPECIAL(102, 8, 8, kQuestHero, TIP_NEXT_TAIL, QuestHero),
    ROW_EMPTY(102, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW_SPECIAL(106, 0, 0, kApprentice, TIP_NEXT_TAIL, ApprenticeDeadline),
    ROW_EMPTY(106, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW(107, 0, kAnyShape, kScore, TIP_NEXT_TAIL),
    ROW(108, 1, 1, kTwoLines, TIP_NEXT_TAIL),
    ROW(108, 2, 2, kTwoLinesTail, TIP_NEXT_TAIL),
    ROW(108, 3, 4, kTwoLinesTail, TIP_NEXT_TAIL),
    ROW_EMPTY(108, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW_CODE(152, 0, kAnyShape, TIP_NEXT_REQUIREMENTS, PetSkillText),
    ROW_SPECIAL(153, 0, 0, kChatCommand, TIP_NEXT_REQUIREMENTS, UseWears),
    ROW_SPECIAL(153, 1, 1, kChatPhrases, TIP_NEXT_REQUIREMENTS, UseWears),
    ROW_SPECIAL(153, 2, 2, kRevive, TIP_NEXT_REQUIREMENTS, UseWears),
    ROW_SPECIAL(153, 3, 3, kKey, TIP_NEXT_REQUIREMENTS, UseWears),
    ROW_SPECIAL(153, 4, 4, kJobCoupon, TIP_NEXT_REQUIREMENTS, UseWears),
    ROW_CODE(153, 0, kAnyShape, TIP_NEXT_REQUIREMENTS, UseWears),  // after its durability
    ROW(155, 0, kAnyShape, kTracker, TIP_NEXT_TAIL),
    ROW(156, 2, 2, kFriendTree, TIP_NEXT_REQUIREMENTS),
    ROW(156, 1, 1, kFriendGift, TIP_NEXT_REQUIREMENTS),
    ROW(156, 0, 0, kFriendExp, TIP_NEXT_REQUIREMENTS),
    ROW_EMPTY(156, 0, kAnyShape, TIP_NEXT_REQUIREMENTS),
    ROW(157, 0, kAnyShape, kLetter, TIP_NEXT_TAIL),
    ROW(158, 0, kAnyShape, kWeekly, TIP_NEXT_TAIL),
    ROW(160, 1, 1, kMarking, TIP_NEXT_REQUIREMENTS),
    ROW(160, 2, 3, kKnockDown, TIP_NEXT_REQUIREMENTS),
    ROW(160, 0, kAnyShape, kDura, TIP_NEXT_REQUIREMENTS),
    ROW(161, 0, 0, kJobCard, TIP_NEXT_TAIL),
    ROW(161, 1, 1, kPointItem, TIP_NEXT_TAIL),
    ROW(161, 2, 2, kJobCard, TIP_NEXT_TAIL),
    ROW(161, 10, 10, kThreeLines, TIP_NEXT_TAIL),
    ROW(161, 13, 14, kOneLine, TIP_NEXT_TAIL),
    ROW_EMPTY(161, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW(163, 0, kAnyShape, kOneLine, TIP_NEXT_TAIL),
    ROW(165, 0, 0, kGiftMoney, TIP_NEXT_TAIL),
    ROW(165, 9, 9, kRedPacket, TIP_NEXT_TAIL),
    ROW(165, 10, 10, kGiftBag, TIP_NEXT_PROFESSION),
    ROW(165, 1, 8, kGiftBag, TIP_NEXT_TAIL),
    ROW(165, 12, 13, kGiftBag, TIP_NEXT_TAIL),
    ROW_EMPTY(165, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW(166, 15, 15, kGiftBag, TIP_NEXT_TAIL),
    ROW(166, 26, 32, kGiftBag, TIP_NEXT_TAIL),
    ROW(166, 65, 65, kGourdWithPet, TIP_NEXT_TAIL),
    ROW(166, 66, 66, kGourd, TIP_NEXT_TAIL),
    ROW_EMPTY(166, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW(167, 1, 5, kRepair, TIP_NEXT_TAIL),
    ROW(167, 0, kAnyShape, kDura, TIP_NEXT_TAIL),
    ROW(168, 1, 1, kClearBomb, TIP_NEXT_TAIL),
    ROW(168, 2, 2, kShield, TIP_NEXT_TAIL),
    ROW(168, 15, 15, kInvitation, TIP_NEXT_TAIL),
    ROW_EMPTY(168, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW(169, 0, kAnyShape, kPetLove, TIP_NEXT_REQUIREMENTS),
    ROW(170, 1, 2, kEngrave, TIP_NEXT_TAIL),
    ROW(170, 0, kAnyShape, kDura, TIP_NEXT_TAIL),
    ROW(177, 1, 1, kExpStore, TIP_NEXT_REQUIREMENTS),
    ROW_EMPTY(177, 0, kAnyShape, TIP_NEXT_REQUIREMENTS),
    ROW_CODE(178, 0, kAnyShape, TIP_NEXT_TAIL, WishLines),
    ROW(191, 0, kAnyShape, kTradeFunds, TIP_NEXT_END),
    ROW(202, 6, 6, kMouldSure, TIP_NEXT_TAIL),
    ROW(202, 8, 8, kMouldChance, TIP_NEXT_TAIL),
    ROW(202, 0, kAnyShape, kMould, TIP_NEXT_TAIL),
    ROW_EMPTY(247, 1, 1, TIP_NEXT_TAIL),
    ROW(247, 0, kAnyShape, kRedeem, TIP_NEXT_TAIL),
    ROW(248, 18, 21, kPrize, TIP_NEXT_TAIL),
    ROW(248, 22, 22, kPrizeWarned, TIP_NEXT_TAIL),
    ROW(248, 23, 23, kPrizePoints, TIP_NEXT_TAIL),
    ROW(248, 1, 33, kPrizeRedeem, TIP_NEXT_TAIL),
    ROW(250, 0, kAnyShape, kPetToken, TIP_NEXT_TAIL),
    ROW(252, 1, 4, kLeafTeleport, TIP_NEXT_TAIL),
    ROW(252, 6, 6, kLeafSale, TIP_NEXT_TAIL),
    ROW_EMPTY(252, 5, 5, TIP_NEXT_STATS),
    ROW_EMPTY(252, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW(257, 0, kAnyShape, kTwoLinesTail, TIP_NEXT_TAIL),
    ROW(259, 0, kAnyShape, kTwoLinesTail, TIP_NEXT_TAIL),
    ROW(261, 0, kAnyShape, kOneLine, TIP_NEXT_TAIL),
    ROW(262, 0, kAnyShape, kTwoLinesTail, TIP_NEXT_TAIL),
    ROW(264, 0, kAnyShape, kThreeLines, TIP_NEXT_TAIL),
    ROW(265, 0, 1, kTwoLinesTail, TIP_NEXT_TAIL),
    ROW_EMPTY(265, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW_CODE(267, 0, kAnyShape, TIP_NEXT_PROFESSION, BattleScroll),
    ROW(268, 0, 0, kHairdresser, TIP_NEXT_TAIL),
    ROW(268, 3, 3, kOneLine, TIP_NEXT_TAIL),
    ROW(268, 4, 4, kStorage, TIP_NEXT_TAIL),
    ROW(268, 5, 5, kThreeLines, TIP_NEXT_TAIL),
    ROW(268, 6, 6, kPointPair, TIP_NEXT_TAIL),
    ROW(268, 7, 7, kMagicWard, TIP_NEXT_TAIL),
    ROW(268, 8, 8, kTwoLines, TIP_NEXT_TAIL),
    ROW(268, 9, 9, kThreeLines, TIP_NEXT_TAIL),
    ROW(268, 10, 10, kOneLine, TIP_NEXT_TAIL),
    ROW(268, 13, 13, kTwoLines, TIP_NEXT_TAIL),
    ROW_EMPTY(268, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW_EMPTY(269, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW_CODE(270, 0, kAnyShape, TIP_NEXT_REQUIREMENTS, PetSize),
    ROW(271, 0, kAnyShape, kFireworks, TIP_NEXT_REQUIREMENTS),
    ROW_CODE(272, 7, 7, TIP_NEXT_TAIL, JobGemSwap),
    ROW_SPECIAL(272, 1, 1, kJobGemLines, TIP_NEXT_TAIL, JobGemRecipe),
    ROW(272, 4, 4, kCleanse, TIP_NEXT_TAIL),
    ROW_EMPTY(272, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW(273, 5, 5, kOneLine, TIP_NEXT_TAIL),
    ROW_EMPTY(273, 0, kAnyShape, TIP_NEXT_TAIL),
    ROW(302, 1, 1, kOneLine, TIP_NEXT_TAIL),
    ROW(302, 2, 2, kTwoLines, TIP_NEXT_TAIL),
    ROW_EMPTY(302, 0, kAnyShape, TIP_NEXT_TAIL),
};

// Reads one value from the record, so that the line tables can name values instead of holding
// code. Results travel as DWORD whatever their width, and DF_NONE gives 0, which the conditions
// take as not set.
DWORD FieldValue(const SItemTip& tip, EDescField field) {
  const tagGood& item = tip.item;
  switch (field) {
    case DF_DC1: case DF_DC2: case DF_MC1: case DF_MC2: case DF_AC1: case DF_AC2: case DF_MAC1: case DF_MAC2:
      return item.GetCombat(field - DF_DC1);
    case DF_MATERIAL_LEVEL: return item.GetLevel();
    case DF_NEED_LEVEL: return tip.Byte(GOOD_OFS_NEED_LEVEL);
    case DF_TIMED_CODE: return GetPropPair(item, PROP_GROUP_TIMED, 0).code;
    case DF_TIMED_VALUE: return GetPropPair(item, PROP_GROUP_TIMED, 0).value;
    case DF_TIMED_SECONDS: return GetTimedPropSeconds(item);
    // Whole minutes only: a Dura of 150 gives 2, one of 59 gives 0.
    case DF_DURA_MINUTES: return item.GetDura() / 60;
    case DF_KEY_USES: return item.GetDuraMax() / 100;
    // Two 16-bit values multiply beyond an int.
    case DF_AC1_TIMES_AC2: return static_cast<DWORD>(item.GetCombat(4)) * item.GetCombat(5);
    // The largest product, 65535 * 65535 = 4294836225, still fits a DWORD.
    case DF_MAC1_TIMES_MAC2: return static_cast<DWORD>(item.GetCombat(6)) * item.GetCombat(7);
    // The offsets count bytes from DC1, two to each combat value: AC1 has index 4 and so stands at
    // +8, AC2 at +10.
    case DF_EXP_AC: return tip.Pair(GOOD_OFS_DC1 + 8, GOOD_OFS_DC1 + 10);
    case DF_EXP_MAC: return tip.Pair(GOOD_OFS_DC1 + 12, GOOD_OFS_DC1 + 14);
    case DF_MONEY_DC: return tip.Pair(GOOD_OFS_DC1, GOOD_OFS_DC1 + 2);
    case DF_MONEY_MC: return tip.Pair(GOOD_OFS_DC1 + 4, GOOD_OFS_DC1 + 6);
    case DF_MAC1_ROUNDS: return item.GetCombat(6) / 10;
    case DF_MAC1_RINGS: return item.GetCombat(6) % 10;
    case DF_NONE: break;
  }
  return 0;
}

// The tables are constant and can only name a role; the real colour is looked up here in the tip
// being built. Values other than the four roles are returned as they are.
DWORD DescColor(const SItemTip& tip, DWORD color) {
  switch (color) {
    case DESC_NORMAL: return tip.normal;
    case DESC_RAISED: return tip.raised;
    case DESC_HINT: return tip.hint;
    case DESC_WARNING: return tip.warning;
    default: return color;
  }
}

DWORD RecordTime(const SItemTip& tip) { return tip.Pair(GOOD_OFS_DC1 + 8, GOOD_OFS_DC1 + 10); }

// The name text a quest record keeps where items keep their property pairs.
std::string RecordName(const SItemTip& tip) { return tip.Text(GOOD_OFS_PROP_PAIRS, 16); }

// "%d小时" and "%d分钟" of AC1 minutes, each only when not 0.
std::string Duration(const SItemTip& tip) {
  // GetCombat(4) is AC1. 125 minutes give "2小时5分钟", 120 give "2小时", 45 give "45分钟", and 0 gives an
  // empty string.
  const int minutes = tip.item.GetCombat(4);
  std::string text;
  if (minutes / 60) text += TipFormat("%d小时", minutes / 60);
  if (minutes % 60) text += TipFormat("%d分钟", minutes % 60);
  return text;
}

// Turns one table entry into output: fetch both fields, test the condition, resolve the colour,
// then format by kind. RunDescRow calls it for the listed lines; BattleScroll and
// DumpItemDescription also call it directly with single entries.
void DescLine(SItemTip& tip, const SDescLine& line) {
  const DWORD first = FieldValue(tip, line.first), second = FieldValue(tip, line.second);
  if (line.cond == DC_FIRST_SET && !first) return;
  const DWORD color = DescColor(tip, line.color);
  const tagGood& item = tip.item;
  switch (line.kind) {
    case DK_TEXT:
      tip.Line(line.text, color);
      break;
    case DK_VALUE:
      tip.Line(TipFormat(line.text, first, second), color);
      break;
    case DK_DURA:
      if (line.cond == DC_BOTH_SET && !(item.GetDura() && item.GetDuraMax())) return;
      // Adding 50 rounds to the nearest hundred: 1250 of 2000 shows as 13/20, 1249 of 2000 as
      // 12/20.
      tip.Line(TipFormat(line.text, (item.GetDura() + 50) / 100, (item.GetDuraMax() + 50) / 100), color);
      break;
    case DK_NAME: {
      const std::string name = RecordName(tip);
      if (!name.empty()) tip.Line(TipFormat(line.text, name.c_str()), color);
      break;
    }
    case DK_DATE:
      if (RecordTime(tip)) tip.Line(FormatTipDate(line.text, RecordTime(tip)), color);
      break;
    case DK_CURRENCY: {
      // The name may be missing; the empty string used below then takes its place, because a null
      // pointer must not reach a %s format.
      const char* currency = GetMoneyName(2);
      if (line.first == DF_NONE) {
        tip.Line(TipFormat(line.text, currency ? currency : ""), color);
      } else if (line.cond != DC_BOTH_SET || (first && second)) {
        // "every %d of the currency buys %d": the first field, the name, the second.
        tip.Line(TipFormat(line.text, first, currency ? currency : "", second), color);
      }
      break;
    }
    case DK_PROPS:
      // Writes through tip.tip instead of tip.Line, so the entry's text, fields and colour play no
      // part.
      tip.tip.DumpProps(&item, PROP_GROUP_PERMANENT, true);
      break;
    case DK_MINUTES:
      // An entry of this kind must have a text, while a null suffix adds nothing. For 90 minutes
      // the kFriendGift entry reads "使用后的1小时30分钟内，".
      tip.Line(line.text + Duration(tip) + (line.suffix ? line.suffix : ""), color);
      break;
  }
}

// Adds the time line of a ring quest. MAC2 (index 7) chooses the label: any value but 0 makes the
// time a deadline, 0 a start time. Without a time, the ring count from kQuestRings stands alone.
void QuestRings(SItemTip& tip) {
  if (!RecordTime(tip)) return;
  const char* label = tip.item.GetCombat(7) ? "截止时间" : "起始时间";
  tip.Line(FormatTipDate(kLabelled, RecordTime(tip), label), tip.normal);
}

// Built in code because the text depends on the team size: with MAC1 of 2 or more the line adds
// the team, otherwise it names the hero alone. DC1 and DC2 together hold the hero's number, MC1
// and MC2 the gold. The validity date of kQuestHero stands above these lines.
void QuestHero(SItemTip& tip) {
  // The grade wraps modulo 4; a grade of 0 has no word.
  static const char* const kGrades[4] = {"专家", "初级", "中级", "高级"};
  const int grade = tip.item.GetCombat(7);
  // Grades 1, 2 and 3 give 初级, 中级 and 高级, 4 gives 专家 and 5 starts again at 初级. The test for 0 is
  // needed because 0 % 4 would also pick 专家.
  const char* word = grade ? kGrades[grade % 4] : "";
  const int number = static_cast<int>(FieldValue(tip, DF_MONEY_DC));
  const int team = tip.item.GetCombat(6);
  const std::string name = RecordName(tip);
  if (team >= 2) {
    tip.Line(TipFormat("英雄: %s组%d号选手 %s 率领的%d人团队", word, number, name.c_str(), team), tip.normal);
  } else {
    tip.Line(TipFormat("英雄: %s组%d号选手 %s", word, number, name.c_str()), tip.normal);
  }
  tip.Line(TipFormat("金币: %d", static_cast<int>(FieldValue(tip, DF_MONEY_MC))), tip.normal);
}

void ApprenticeDeadline(SItemTip& tip) {
  // The time lies in DC1 and DC2 here, not in AC1 and AC2 as for the quests: kApprentice shows
  // that pair as experience.
  const DWORD time = FieldValue(tip, DF_MONEY_DC);
  if (time) tip.Line(FormatTipDate(kLabelled, time, "截止时间"), tip.normal);
}

// The description of the passive pet skill the sub-type names.
void PetSkillText(SItemTip& tip) {
  // The skill data hangs on the character, so without one, or with a sub-type the data does not
  // know, no description is written.
  if (!g_pCharacter) return;
  const CXmlPassivePetSkill* skill = g_pCharacter->m_XmlPetSkillMgr.FindPassiveSkill(tip.item.GetShape());
  if (skill) tip.tip.AddTextLines(skill->GetText(), tip.normal);
}

// A wish (AC1) at a level (AC2): its effect, how long it lasts for DC1 uses.
void WishLines(SItemTip& tip) {
  const CMagicWish* wish = g_WishMgr.FindWish(tip.item.GetCombat(4));
  const CWishLevel* level = wish ? wish->GetLevel(tip.item.GetCombat(5)) : nullptr;
  // An unknown wish or level ends the function before any line is written, so the usage hint below
  // does not appear alone.
  if (!level) return;
  tip.Line(TipFormat("%s：%d", level->m_strEffect.c_str(), level->m_nEffectNum), tip.normal);
  // With DC1 of 3 and an m_nDura of 600, FormatDuration gets 1800; a null result prints as an
  // empty text.
  const char* duration = CWishMgr::FormatDuration(tip.item.GetCombat(0) * level->m_nDura);
  tip.Line(TipFormat("持续时间：%s", duration ? duration : ""), tip.normal);
  tip.Line("双击使用", tip.normal);
}

// Shared by the class 153 rows as their special, so the wear note comes after whichever lines the
// sub-type lists.
void UseWears(SItemTip& tip) { tip.Line(kEveryUseWears, tip.normal); }

// Battle scrolls: a level range that decides whether the player may use it,
// and for sub-type 1 the professions.
void BattleScroll(SItemTip& tip) {
  const tagGood& item = tip.item;
  // Temporary entries go through DescLine, so rounding and conditions match those of the tables;
  // the two damage lines vanish when their value is 0.
  DescLine(tip, {DK_DURA, "持久力%d/%d"});
  DescLine(tip, {DK_VALUE, "增加%d%%物理伤害", DF_DC1, DF_NONE, DESC_NORMAL, DC_FIRST_SET});
  DescLine(tip, {DK_VALUE, "增加%d%%魔法伤害", DF_MC1, DF_NONE, DESC_NORMAL, DC_FIRST_SET});
  DescLine(tip, {DK_VALUE, "效果持续%d次", DF_AC1});
  const int low = tip.Byte(GOOD_OFS_NEED_LEVEL), high = item.GetLevel();
  // Both ends are allowed: with a range of 20 to 40, levels 20 and 40 may use it and 41 may not.
  // The flag is only ever lowered here, so a refusal made earlier in the tooltip stays.
  if (tip.player.level < low || tip.player.level > high) tip.usable = false;
  tip.Line(TipFormat("适用等级：%d-%d级", low, high), tip.usable ? tip.normal : tip.warning);
}

// Pet size potions: how long (days AC2, hours AC1, minutes MAC1, each part
// only when not 0) the pet keeps the size that AC2 names. The size words are
// our own; a value without one shows no size line.
void PetSize(SItemTip& tip) {
  static const char* const kPetSizeWords[] = {nullptr, "巨大", "娇小"};
  const tagGood& item = tip.item;
  const struct {
    int value;
    const char* unit;
  } parts[] = {{item.GetCombat(5), "%d天"}, {item.GetCombat(4), "%d小时"}, {item.GetCombat(6), "%d分钟"}};
  std::string duration;
  for (const auto& part : parts) {
    if (part.value) duration += TipFormat(part.unit, part.value);
  }
  tip.Line("使用后可以使宠物在" + duration + "内，", tip.normal);
  const int size = item.GetCombat(5);
  if (size > 0 && size < static_cast<int>(std::size(kPetSizeWords))) {
    tip.Line(TipFormat("处在%s体型状态", kPetSizeWords[size]), tip.normal);
  }
  tip.Line("药效过后，宠物恢复正常大小", tip.normal);
}

// Chooses the text by AC1: 1 speaks of replacing a gem of the same grade, any other value of one a
// grade lower. For the latter, AC2 of 100 or more promises certainty and less only a chance.
void JobGemSwap(SItemTip& tip) {
  const int ac1 = tip.item.GetCombat(4), ac2 = tip.item.GetCombat(5);
  if (ac1 == 1) {
    tip.Line("替换镶嵌在装备上同等级的宝石", tip.normal);
  } else {
    tip.Line(ac2 >= 100 ? "100%可以替换镶嵌在装备上低一等级的宝石" : "有一定几率替换镶嵌在装备上低一等级的宝石",
             tip.normal);
  }
}

// Prints the recipe for the next level up: AC1 of 2 picks index 1, the recipe of a level 3 gem.
// Levels outside 1 to 4 print nothing, which also keeps the index inside the array.
void JobGemRecipe(SItemTip& tip) {
  static const char* const kRecipes[4] = {
      "2级职业宝石合成配方：1级职业宝石*3+湿泥巴", "3级职业宝石合成配方：1级职业宝石*3+陶土",
      "4级职业宝石合成配方：1级职业宝石*3+常青藤", "5级职业宝石合成配方：1级职业宝石*3+仙霞刚贝碎石"};
  const int level = tip.item.GetCombat(4);
  if (level >= 1 && level <= 4) tip.Line(kRecipes[level - 1], tip.normal);
}

// A linear scan that returns the first match, which is what makes the order of kDescRows binding.
// The result points into that static table; nullptr means no row fits the class and sub-type,
// which RunDescRow accepts.
const SDescRow* FindDescRow(int stdMode, int shape) {
  for (const SDescRow& row : kDescRows) {
    if (row.stdMode == stdMode && shape >= row.shapeLow && shape <= row.shapeHigh) return &row;
  }
  return nullptr;
}

// Writes the listed lines of a row, then those of its special function, and returns where the
// tooltip goes on. Without a row nothing is written and the stats follow.
EItemTipNext RunDescRow(SItemTip& tip, const SDescRow* row) {
  if (!row) return TIP_NEXT_STATS;
  for (int i = 0; i < row->count; i++) DescLine(tip, row->lines[i]);
  if (row->special) row->special(tip);
  // A battle scroll of sub-type 1 names its professions and goes on at the
  // sex line; any other profession may not use it.
  if (row->stdMode == 267 && tip.item.GetShape() == 1) {
    // The text below names the professions these two numbers admit, so numbers and text must
    // change together.
    const bool allowed = tip.player.profession == 0 || tip.player.profession == 9;
    if (!allowed) tip.usable = false;
    // The special function has already run, so a level refusal from BattleScroll colours this line
    // as well.
    tip.Line("适用职业:猎奇士和初心者", tip.usable ? tip.normal : tip.warning);
    return TIP_NEXT_SEX;
  }
  return row->next;
}

// Restaurant goods that need the restaurant opened first.
const int kRestaurantShapes[] = {1597, 1598, 1608, 1609, 1622, 1623, 1624, 1625, 1666};
// Mall goods that take effect on purchase.
const int kOnPurchaseShapes[] = {5076, 5077, 5082, 1683, 1597, 1598, 1608, 1609};

template <size_t N>
bool ShapeListed(const int (&shapes)[N], int shape) {
  return std::find(std::begin(shapes), std::end(shapes), shape) != std::end(shapes);
}

// Loudspeakers: by sub-type and template index, then the stat block.
EItemTipNext Loudspeaker(SItemTip& tip) {
  const int shape = tip.item.GetShape(), index = tip.item.GetIndex();
  // Class 284 gets its two trading lines first and then still runs through the sub-type branches
  // below.
  if (tip.item.GetStdMode() == 284) {
    tip.Line("交易喇叭", tip.normal);
    tip.Line("可以向全服发布交易信息", tip.normal);
  }
  // Sub-type 1, for two template indexes, and sub-type 3 print all three; sub-type 4 has its own
  // input form and takes only the second.
  static const char* const kHow[3] = {"在聊天框中输入“^内容文字”就能用飞鸽向全服发送公告。", "您的信息就可以让每个人看到！",
                                      "说明：“^”使用shift+6输入。"};
  // Sub-type 1 with any other index writes nothing, as the later branches ask for 3 or 4. Index
  // 6087 shows the first two lines in yellow; 6124 shows them in the normal colour and adds a
  // price line.
  if (shape == 1 && (index == 6087 || index == 6124)) {
    tip.Line(kHow[0], index == 6087 ? kTipYellow : tip.normal);
    tip.Line(kHow[1], index == 6087 ? kTipYellow : tip.normal);
    tip.Line(kHow[2], kTipYellow);
    if (index == 6124) tip.Line("2点券2个", kTipYellow);
    tip.Line("可在商城购买获得", tip.normal);
  } else if (shape == 3) {
    for (const char* line : kHow) tip.Line(line, tip.normal);
    tip.Line("此道具24小时后会自动消失！", tip.normal);
  } else if (shape == 4) {
    tip.Line("在聊天框中输入“&\\内容文字”就能向全服发送公告。", tip.normal);
    tip.Line(kHow[1], tip.normal);
  }
  return TIP_NEXT_STATS;
}

// Classes whose built-in description follows their tip template.
bool DescribedAfterTemplate(int stdMode) {
  // Asked only when the template gave 1; a class not listed here stops after its template. Classes
  // 24, 28, 29 and 33 have no row in kDescRows, so being listed adds no text for them but makes
  // the tooltip go on at the stats instead of the requirements.
  return stdMode == 268 || stdMode == 24 || stdMode == 28 || stdMode == 29 || stdMode == 33;
}

// The mall items' lines before their row.
void PurchaseLines(SItemTip& tip) {
  // Some sub-types stand in both shape lists: 1597, when its template gave 1, gets the restaurant
  // line in red and then these two in yellow.
  if (!ShapeListed(kOnPurchaseShapes, tip.item.GetShape())) return;
  tip.Line("购买后立即生效", kTipYellow);
  tip.Line("请留意刷新页面", kTipYellow);
}

// Leaf books, by exact name.
struct SLeafBook {
  int stdMode;
  const char* name;
  const char* line;
};
const SLeafBook kLeafBooks[] = {
    {252, "真迷叶", "脱离迷宫，随机逃到地上的叶子"},
    {252, "幻迷叶", "在当前地图中随机跳转的叶子"},
    {252, "风归迷叶", "瞬间回到最近城镇的叶子"},
    {252, "风叶书", "瞬间回到最大行会城堡的叶子书"},
    {254, "元叶书", "一定时间增加多个角色物理攻击的叶子书"},
    {254, "魔叶书", "一定时间增加多个角色魔法攻击的叶子书"},
    {254, "羽叶书", "一定时间增加多个角色攻击速度的叶子书"},
    {254, "体叶书", "一定时间增加多个角色体力上限的叶子书"},
    {254, "灵叶书", "一定时间增加多个角色魔法值上限的叶子书"},
    {254, "灵御书", "一定时间增加多个角色魔法防御值上限的叶子书"},
    {254, "体御书", "一定时间增加多个角色物理防御值上限的叶子书"},
    {254, "金叶书", "一定时间增加多个角色物理和魔法防御值上限的叶子书"},
    {254, "咒叶书", "一定时间削弱多个角色防御力的叶子书"},
};

}  // namespace

// Entry point of the built-in text: writes the lines that fit the item and returns where the
// tooltip should continue. With a templateResult of 1 only the classes of DescribedAfterTemplate
// go on to their built-in lines; with any other value each class does. The lines come in a fixed
// order: restaurant notice, purchase lines, durability, then the row, with loudspeakers leaving
// before the purchase lines.
EItemTipNext DumpItemDescription(SItemTip& tip, int templateResult) {
  const int stdMode = tip.item.GetStdMode(), shape = tip.item.GetShape();
  if (templateResult == 1) {
    if (stdMode == 268 && ShapeListed(kRestaurantShapes, shape)) tip.Line("购买前须提前开启餐厅系统！", kTipRed);
    // Has to stand before the DescribedAfterTemplate test, which would return for class 278
    // without writing this line.
    if (stdMode == 278 && shape == 119) {
      tip.Line("1点券2个", kTipYellow);
      return TIP_NEXT_REQUIREMENTS;
    }
    if (!DescribedAfterTemplate(stdMode)) return TIP_NEXT_REQUIREMENTS;
  }
  if (stdMode == 282 || stdMode == 284) return Loudspeaker(tip);
  if (stdMode == 268) PurchaseLines(tip);
  // Every chat and key prop shows its durability before its row.
  if (stdMode == 153) DescLine(tip, kDura[0]);
  return RunDescRow(tip, FindDescRow(stdMode, shape));
}

// Chooses by class and exact name, not by sub-type, and returns nothing, so the caller's
// continuation is unaffected. A name that is not listed writes no line.
void DumpLeafBook(SItemTip& tip) {
  char name[GOOD_NAME_SIZE];
  tip.item.GetName(name, sizeof(name));
  for (const SLeafBook& book : kLeafBooks) {
    // Both must match, so a book name carried by another class gets no line. The loop does not
    // stop at a hit, but each pair of class and name is listed once, so at most one line is
    // written.
    if (book.stdMode == tip.item.GetStdMode() && std::strcmp(book.name, name) == 0) tip.Line(book.line, tip.normal);
  }
}
