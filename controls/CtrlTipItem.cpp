// The item tooltip: the whole description of one item or pet record, built
// section by section. The class descriptions live in ItemDescriptions.cpp,
// the property lines in CtrlTipProps.cpp.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "controls/CtrlTip.h"
#include "controls/ItemTip.h"
#include "controls/ItemTipTables.h"
#include "controls/PropText.h"
#include "data/Good.h"
#include "data/ItemTemplates.h"
#include "data/TipsMgr.h"
#include "model/house/FurUpgrade.h"
#include "engine/core/EngineSettings.h"
#include "engine/core/ExceptionLog.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

// Turns one item or pet record into tooltip lines. DumpInfo is the entry: it diverts restaurant
// goods, then builds an SItemTip and runs a CItemTipBuilder over it, whose sections append lines
// in display order. The sections share the SItemTip: early ones set the gift mark, name flags,
// count of name lines and usability, and later ones read them. The class description and the
// requirements return an EItemTipNext that lets Run skip sections ahead.
constexpr int kRestaurantPack = 48;
constexpr int kRaisedPalette = 154;
constexpr char kGiftMark[] = "(赠)";

// Both ends are included.
bool InRange(int value, int low, int high) { return value >= low && value <= high; }

// Without a character the player keeps the values STipPlayer is constructed with. The SItemTip
// constructor calls this once, so one tip is judged against one reading of the character.
STipPlayer ReadTipPlayer() {
  STipPlayer player;
  if (g_pCharacter) {
    player.level = g_pCharacter->GetLevel();
    player.profession = g_pCharacter->GetProfession();
    player.sex = g_pCharacter->GetSex();
    player.arenaJob = g_pCharacter->InfoByte(PLAYER_JOB);
    player.reborn = g_pCharacter->m_Values.bReborn;
    player.bindingInfo = g_pCharacter->m_Values.bBindingInfo;
  }
  return player;
}

// Compared in full with the subtitle of class 250 items; a partial match does not count.
const char* const kRidePetNames[] = {"小恐龙豆豆", "小恐龙胖丁", "黄金圣骑", "冰霜翼龙", "圣诞胖北北", "天狼星", "仙女座"};
// One running text broken over six lines, so their order matters. SubNames and PetLines both print
// it.
const char* const kRidePetLines[] = {"骑乘宠物可以通过长乐城",   "可可尔多（574 493）处",
                                     "进行宠物蛋的进化和特殊技能的学习。", "当它达到15级并完成进化",
                                     "人物穿齐全套骑乘套装",     "即可感受骑宠的独特魅力"};

// Items bought from the mall in packs of several, by exact name.
struct SMallPack {
  const char* name;
  int count;
};
// Requirements compares these with the stored name, not the decorated title, so a quality or
// enhancement in the title does not disturb the match.
const SMallPack kMallPacks[] = {{"狂暴卷叶", 3}, {"灵净卷叶", 5}, {"神力卷叶", 5}, {"血胧卷叶", 4},
                                {"妙心卷叶", 15}, {"神护卷叶", 5}, {"幻日卷叶", 6}};

// Price lines by money type; a type without one formats nothing.
struct SPriceLine {
  int moneyType;
  const char* format;  // "%d", or "%s...%d" with the point currency's name
  bool named;
};
// The named flag must agree with the format: it decides whether a string is passed before the
// price. A \"%s\" format with the flag false would make the formatter read the price as a pointer.
const SPriceLine kPriceLines[] = {{0, "价格: %d", false},    {1, "价格: %d", false},     {2, "%s价格: %d", true},
                                  {4, "声望价格: %d", false}, {8, "兑奖券数量: %d", false}, {16, "积分数量: %d", false}};

bool IsPotion(int stdMode) { return stdMode == 253; }
// Food reuses the first value of the attack, defence and magic defence pairs as an amount to
// restore, so Stats words those lines differently.
bool IsFood(int stdMode) { return stdMode == 255 || stdMode == 256; }
bool IsDecoration(int stdMode) { return stdMode == 28 || stdMode == 29; }

// The tooltip build in its sections.
class CItemTipBuilder {
 public:
  // The members are initialised in declaration order, and stdMode and shape are read through the
  // item member, so item must stay declared before them. The builder keeps references, so the
  // SItemTip must outlive it.
  explicit CItemTipBuilder(SItemTip& t) : t(t), item(t.item), stdMode(item.GetStdMode()), shape(item.GetShape()) {}

  void Run();

 private:
  // The colour of a stat raised by one of `timed` (group 1) or `raised`
  // (group 0) properties; a timed one asks for the time to be appended.
  bool AnyShown(int group, std::initializer_list<int> codes) const;
  DWORD StatColor(std::initializer_list<int> timed, std::initializer_list<int> raised, bool greenForDecoration,
                  bool* appendTime) const;
  // With `withTime`, a timed stat shows the time its property has left.
  void StatLine(const std::string& text, std::initializer_list<int> timed, std::initializer_list<int> raised,
                bool greenForDecoration, bool withTime);
  // A potion's single line of a raised value and its property.
  void PotionLine(const char* format, int value, int property);

  void NameLine();
  void SubNames();
  void Decoration();
  void Materials();
  void Stats();
  void PetLines();
  EItemTipNext Requirements();
  void Profession();
  void SexAndSlot();
  void Recolour();
  void Tail();

  SItemTip& t;
  const tagGood& item;
  const int stdMode;
  const int shape;
};

bool CItemTipBuilder::AnyShown(int group, std::initializer_list<int> codes) const {
  for (int code : codes) {
    if (t.tip.IsPropShown(group, code)) return true;
  }
  return false;
}

// Timed properties are tested first, so a stat raised by both kinds gets the timed colour and asks
// for the time. The flag is reset at the start, so a caller never sees an old value.
DWORD CItemTipBuilder::StatColor(std::initializer_list<int> timed, std::initializer_list<int> raised,
                                 bool greenForDecoration, bool* appendTime) const {
  if (appendTime) *appendTime = false;
  for (int code : timed) {
    if (t.tip.IsPropShown(PROP_GROUP_TIMED, code)) {
      if (appendTime) *appendTime = true;
      return kTipTimed;
    }
  }
  for (int code : raised) {
    if (t.tip.IsPropShown(PROP_GROUP_PERMANENT, code)) {
      // Green applies only if the caller asks for it and the item is a decoration; otherwise a
      // permanent raise uses the palette colour.
      return greenForDecoration && IsDecoration(stdMode) ? kTipGreen : t.raised;
    }
  }
  return t.normal;
}

// The remaining time is appended only when a timed property set the colour and the caller wants
// it. Durability passes false and so shows the colour without the time.
void CItemTipBuilder::StatLine(const std::string& text, std::initializer_list<int> timed,
                               std::initializer_list<int> raised, bool greenForDecoration, bool withTime) {
  bool appendTime = false;
  const DWORD color = StatColor(timed, raised, greenForDecoration, &appendTime);
  t.Line(appendTime && withTime ? text + FormatRemainTime(GetTimedPropSeconds(item)) : text, color);
}

// A zero value adds no line. The same code is tested in both groups, timed first, and no time is
// appended.
void CItemTipBuilder::PotionLine(const char* format, int value, int property) {
  if (value) t.Line(TipFormat(format, value), StatColor({property}, {property}, false, nullptr));
}

void CItemTipBuilder::NameLine() {
  char name[GOOD_NAME_SIZE];
  item.GetName(name, sizeof(name));
  if (stdMode == 13) {
    // For class 13 the level comes from the code of the first timed property pair. Level 3 puts
    // \"3级\" before the name, unless the shape is 5 to 15, where the name stands alone.
    const int level = GetPropPair(item, PROP_GROUP_TIMED, 0).code;
    const std::string text = InRange(shape, 5, 15) ? std::string(name) : TipFormat("%d级%s", level, name);
    t.Line(text, kTipYellow);
    // An empty text adds no line, so it must not be counted either, or Recolour would reach past
    // the name block.
    if (!text.empty()) t.nameLines = 1;
    return;
  }
  // A gift ends in the mark, found first where it ends.
  const char* mark = std::strstr(name, kGiftMark);
  // What remains from the first mark on must be exactly the mark. A name with text after the mark,
  // or with the mark twice, leaves a longer remainder and is not a gift.
  t.gift = mark && std::strlen(mark) == std::strlen(kGiftMark);
  int quality = item.IsItem() ? item.GetQuality() : 0;
  // Classes from 48 up and decorations are titled without a quality; pets already have 0 from the
  // line above.
  if (stdMode >= 48 || IsDecoration(stdMode)) quality = 0;
  // Only classes 209 and 274 hand their level to MakeGoodName as a prefix; others pass 0.
  const int prefix = (stdMode == 209 || stdMode == 274) ? item.GetLevel() : 0;
  const char* display = MakeGoodName(name, static_cast<BYTE>(quality), &t.nameFlags, prefix, stdMode);
  if (!display || !*display) return;
  std::string text = display;
  // An enhancement of 7 appends \" +7\"; zero leaves the title as it is.
  const int enhancement = t.Byte(GOOD_OFS_ENHANCEMENT);
  if (item.IsItem() && enhancement) text = TipFormat("%s +%d", display, enhancement);
  t.Line(text, g_EngineSettings.Color(item.GetNameColor()));
  t.nameLines = 1;
}

void CItemTipBuilder::SubNames() {
  if (!item.IsItem()) return;
  const std::string subtitle = t.Text(GOOD_OFS_SUBTITLE, 16);
  const DWORD nameColor = g_EngineSettings.Color(item.GetNameColor());
  // Class 250 prints its subtitle in the normal colour and returns without counting it as a name
  // line, so Recolour does not touch it.
  if (stdMode == 250) {
    t.Line(subtitle, t.normal);
    for (const char* pet : kRidePetNames) {
      if (subtitle != pet) continue;
      for (const char* line : kRidePetLines) t.Line(line, t.hint);
      break;
    }
    return;
  }
  if (!subtitle.empty() && !(stdMode == 161 && shape == 13)) {
    t.Line(subtitle, nameColor);
    // The count must equal the lines added so far from the top of the tip, because Recolour
    // addresses them by index from 0.
    t.nameLines++;
  }
  const std::string inscription = t.Text(GOOD_OFS_INSCRIPTION, 16);
  if (!inscription.empty()) {
    if (stdMode == 51) {
      t.Line(inscription + "配", t.normal);
    } else {
      t.Line(inscription, nameColor);
    }
    t.nameLines++;
  }
}

// For decorations, bit 2 of the item flags says the socket is punched and a nonzero gem index says
// it is filled. Flags 2 with index 0 therefore give the middle state, punched but empty.
void CItemTipBuilder::Decoration() {
  const int flags = t.Byte(GOOD_OFS_ITEM_FLAGS);
  if (IsDecoration(stdMode)) {
    const int gem = t.Word(GOOD_OFS_GEM_INDEX);
    if (!(flags & 2)) {
      t.Line("服饰未打孔未镶嵌", kTipGreen);
      t.Line("右键点击服饰选择“打孔”，可为服饰打孔", kTipGreen);
      t.Line("打孔后可镶嵌1颗物防石或魔防石或体力宝石或魔力宝石", t.normal);
    } else if (!gem) {
      t.Line("服饰已打孔未镶嵌", kTipGreen);
      t.Line("右键点击服饰选择“镶嵌”，可为服饰镶嵌宝石", kTipGreen);
      t.Line("服饰镶嵌宝石后，具有宝石数值。宝石星级越高，数值越高", t.normal);
    } else {
      t.Line("服饰已打孔已镶嵌", kTipGreen);
      const CXmlSimItem* gemTemplate = g_XmlSimItemMgr.FindItem(gem);
      // If the gem has no template or no name, just this line is left out; the lines around it
      // still tell the state.
      if (gemTemplate && !gemTemplate->m_strName.empty()) t.Line("镶嵌" + gemTemplate->m_strName, kTipGreen);
      t.Line("本服饰不可再次镶嵌宝石", t.normal);
    }
  }
  if (stdMode == 350) {
    t.Line("右键点击宝石选择“镶嵌”，可为装饰性服饰镶嵌宝石", kTipGreen);
    t.Line("操作说明：镶嵌于已打孔的装饰性服饰，镶嵌后不可拆除", t.normal);
    t.Line(TipFormat("镶嵌后，人物装备等级：%d级", t.Byte(GOOD_OFS_NEED_LEVEL)), t.normal);
  }
  if (stdMode == 202 && shape == 7) t.Line("右键点击金刚锥选择“打孔”，可为装饰性服饰打孔", kTipGreen);
}

void CItemTipBuilder::Materials() {
  if (const char* kind = GetMaterialKindName(stdMode)) t.Line(kind, t.normal);
  if (const char* type = CCtrlTip::GetTypeDisc(stdMode)) t.Line(type, t.normal);
  // Below class 351 a level is not shown here; furniture, for one, passes it to the title instead.
  if (item.GetLevel() && stdMode >= 351) t.Line(TipFormat("物料等级:%d", item.GetLevel()), t.normal);
}

void CItemTipBuilder::Stats() {
  // Both groups go through DumpProps with false before the stat lines ask IsPropShown for their
  // colours, and with true at the end, where the property lines belong. Pets return in between and
  // get the first pass alone.
  t.tip.DumpProps(&item, PROP_GROUP_PERMANENT, false);
  t.tip.DumpProps(&item, PROP_GROUP_TIMED, false);
  if (!item.IsItem()) {
    PetLines();
    return;
  }
  // a. Durability.
  if (stdMode == 253) {
    // A potion's durability is shown unscaled, as points for shape 9 and as seconds for other
    // shapes.
    t.Line(TipFormat(shape == 9 ? "药力效果%d点" : "持续时间%d秒", item.GetDura()), t.normal);
  } else {
    // Durability is stored in hundredths and rounded to the nearest whole: 1250 becomes 13, 1249
    // becomes 12. A maximum below 50 rounds to 0 and hides the line.
    const int max = (item.GetDuraMax() + 50) / 100;
    const int looks = item.GetLooks();
    // An item with no durability left normally loses the line; these two looks keep it and show 0.
    const bool zeroShown = looks == 36007 || looks == 36008;
    if (max && (item.GetDura() || zeroShown)) {
      StatLine(TipFormat("持久力%d/%d", item.GetDura() ? (item.GetDura() + 50) / 100 : 0, max), {60, 63}, {60, 63}, false, false);
      if (InRange(stdMode, 200, 245)) t.Line("持久最高可叠加至600", t.normal);
    }
  }
  // b. Stars.
  if (stdMode == 350) {
    const int stars = t.Byte(GOOD_OFS_STARS);
    if (stars == 1 || stars == 2) t.Line(stars == 1 ? "☆" : "☆☆", kTipGreen);
  } else if (IsDecoration(stdMode) && AnyShown(PROP_GROUP_PERMANENT, {54, 55, 56, 57, 68, 69})) {
    const CXmlSimItem* gem = g_XmlSimItemMgr.FindItem(t.Word(GOOD_OFS_GEM_INDEX));
    const std::string name = gem ? gem->m_strName : "";
    if (name.find("单") != std::string::npos) {
      t.Line("☆", kTipGreen);
    } else if (name.find("双") != std::string::npos) {
      t.Line("☆☆", kTipGreen);
    }
  }
  // c. Restore values.
  const int hp = t.Word(GOOD_OFS_HP_VALUE), mp = t.Word(GOOD_OFS_MP_VALUE);
  if (IsPotion(stdMode)) {
    if (hp) t.Line(TipFormat("单人体力上限+%d", hp), t.normal);
    if (mp) t.Line(TipFormat("单人魔法上限+%d", mp), t.normal);
  } else if (hp && mp) {
    t.Line(TipFormat("迅速恢复体力%d点、魔力%d点", hp, mp), t.normal);
  } else {
    if (hp) t.Line(TipFormat("恢复体力%d点", hp), t.normal);
    if (mp) t.Line(TipFormat("恢复魔力%d点", mp), t.normal);
  }
  const int dc1 = item.GetCombat(0), dc2 = item.GetCombat(1), mc1 = item.GetCombat(2), mc2 = item.GetCombat(3);
  const int ac1 = item.GetCombat(4), ac2 = item.GetCombat(5), mac1 = item.GetCombat(6), mac2 = item.GetCombat(7);
  // d. Attack.
  if (stdMode == 301) {
    t.Line(TipFormat("恢复宠物活力%d点", dc1), t.normal);
  } else if (dc1 || dc2) {
    if (IsFood(stdMode)) {
      if (dc1) t.Line(TipFormat("恢复宠物活力%d点", dc1), t.normal);
    } else if (IsPotion(stdMode)) {
      PotionLine("单人物理攻击下限+%d", dc1, 51);
      PotionLine("单人物理攻击上限+%d", dc2, 50);
    } else {
      // The same codes stand in both lists, so StatColor's order decides: an active timed property
      // wins over a permanent one.
      StatLine(TipFormat("攻击%d-%d", dc1, dc2), {50, 51, 64}, {50, 51, 64}, false, true);
    }
  }
  // e. Defence.
  if (ac1 || ac2) {
    if (IsFood(stdMode)) {
      if (ac1) t.Line(TipFormat("恢复体力%d点", ac1), t.normal);
    } else if (IsPotion(stdMode)) {
      PotionLine("单人物理防御下限+%d", ac1, 55);
      PotionLine("单人物理防御上限+%d", ac2, 54);
    } else {
      std::string text;
      // For gems of class 350 the shape picks the meaning of the defence pair. Shapes 1 and 2
      // print it as a range, while shapes 3 and 4 use the first value alone, so shape 3 with 20
      // gives \"体力:20\".
      if (stdMode != 350) {
        text = TipFormat("防御%d-%d", ac1, ac2);
      } else if (shape == 1 || shape == 2) {
        text = TipFormat(shape == 1 ? "防御:%d-%d" : "魔御:%d-%d", ac1, ac2);
      } else if (shape == 3 || shape == 4) {
        text = TipFormat(shape == 3 ? "体力:%d" : "魔力:%d", ac1);
      }
      // A gem of another sub-type has no defence text.
      if (!text.empty()) StatLine(text, {54, 55, 66}, {54, 55, 56, 57, 68, 69}, true, true);
    }
  }
  // f. Magic attack.
  if (mc1 || mc2) {
    if (IsPotion(stdMode)) {
      PotionLine("单人魔法攻击下限+%d", mc1, 53);
      PotionLine("单人魔法攻击上限+%d", mc2, 52);
    } else {
      StatLine(TipFormat("魔攻%d-%d", mc1, mc2), {52, 53, 65}, {52, 53, 65}, false, true);
    }
  }
  // g. Magic defence.
  if (mac1 || mac2) {
    if (IsFood(stdMode)) {
      if (mac1) t.Line(TipFormat("恢复MP%d点", mac1), t.normal);
    } else if (IsPotion(stdMode)) {
      PotionLine("单人魔法防御下限+%d", mac1, 57);
      PotionLine("单人魔法防御上限+%d", mac2, 56);
    } else {
      StatLine(TipFormat("魔御%d-%d", mac1, mac2), {56, 57, 67, 68, 69}, {54, 55, 56, 57, 68, 69}, true, true);
    }
  }
  // h. The property lines.
  t.tip.DumpProps(&item, PROP_GROUP_PERMANENT, true);
  t.tip.DumpProps(&item, PROP_GROUP_TIMED, true);
}

// Reached from Stats for records that are not items. For them the field items use for restored
// health holds the hatching percentage, and below 100 that is the only line added here.
void CItemTipBuilder::PetLines() {
  const int hatch = t.Word(GOOD_OFS_HP_VALUE);
  if (hatch < 100) {
    t.Line(TipFormat("孵化度%d%%", hatch), t.normal);
    return;
  }
  t.Line(t.Text(GOOD_OFS_PET_TEXT, 16), t.normal);
  t.Line(TipFormat("等级:%d", t.Word(GOOD_OFS_PET_LEVEL)), t.normal);
  t.Line(TipFormat("体力值:%d", t.Byte(GOOD_OFS_PET_STAMINA)), t.normal);
  t.Line(TipFormat("魅力值:%d", t.Byte(GOOD_OFS_PET_CHARM)), t.normal);
  t.Line(TipFormat("智力值:%d", t.Byte(GOOD_OFS_PET_WIT)), t.normal);
  t.Line(TipFormat("活力值:%d/%d", t.Byte(GOOD_OFS_PET_VIGOUR), t.Byte(GOOD_OFS_PET_VIGOUR_MAX)), t.normal);
  const std::string type = t.Text(GOOD_OFS_PET_TYPE, 20);
  if (!type.empty()) t.Line("宠物类型:" + type, t.normal);
  // The growth is stored in two separate bytes: low 44 and high 1 give 44 + 256 = 300.
  const int growth = t.Byte(GOOD_OFS_PET_GROWTH_LOW) | t.Byte(GOOD_OFS_PET_GROWTH_HIGH) << 8;
  if (growth) t.Line(TipFormat("成长度:%d", growth), t.normal);
  if (IsListedSkillId(item.GetLooks())) {
    for (const char* line : kRidePetLines) t.Line(line, t.hint);
  }
  // On a pet bit 4 marks an end time; on items Tail reads the same bit for sockets, so test the
  // record kind before using this byte.
  if (t.Byte(GOOD_OFS_ITEM_FLAGS) & 4) {
    t.Line(FormatTipDate("\n%4d年%02d月%02d日\n%02d时左右消失", item.GetDword(GOOD_OFS_PET_END_TIME)), t.normal);
  }
}

// Returns the section Run continues with. It adds the level lines and clears t.usable when a plain
// level or a level range is not met; later sections colour their lines by that flag.
EItemTipNext CItemTipBuilder::Requirements() {
  if (!item.IsItem()) return TIP_NEXT_PROFESSION;
  const int needLevel = t.Byte(GOOD_OFS_NEED_LEVEL);
  const int level = t.player.level;
  if (InRange(stdMode, 501, 550)) {
    const int low = item.GetLevel();
    // Here the item level is the lower bound and the need level the upper, both included: with 30
    // and 50, a player of level 50 passes and one of 51 does not.
    const bool within = level >= low && level <= needLevel;
    if (!within) t.usable = false;
    t.Line(TipFormat("要求从%d级到%d级", low, needLevel), within ? t.normal : t.warning);
    return TIP_NEXT_PROFESSION;
  }
  // The class 13 cases colour their own line and leave t.usable alone, so an unmet one does not
  // recolour the name.
  if (stdMode == 13 && InRange(shape, 13, 15)) {
    t.Line("需要等级:一阶转生", t.player.reborn ? t.normal : t.warning);
    return TIP_NEXT_PROFESSION;
  }
  if (stdMode == 13 && (shape == 11 || shape == 12)) {
    const bool met = t.player.reborn || level >= needLevel;
    t.Line(TipFormat("需要等级:非转%d级~1阶转生", needLevel), met ? t.normal : t.warning);
    return TIP_NEXT_PROFESSION;
  }
  if (needLevel && stdMode != 350) {
    DWORD color;
    if (level < needLevel) {
      color = t.warning;
      t.usable = false;
    } else {
      // A met requirement still goes through StatColor, so property 62 can highlight the line.
      color = StatColor({62}, {62}, false, nullptr);
    }
    t.Line(TipFormat("需要等级:%d", needLevel), color);
  }
  char name[GOOD_NAME_SIZE];
  item.GetName(name, sizeof(name));
  for (const SMallPack& pack : kMallPacks) {
    if (std::strcmp(name, pack.name) == 0) t.Line(TipFormat("商城购买一次可获得%d个", pack.count), t.normal);
  }
  // Class 177 jumps to the tail, passing over profession, sex, slot and the recolouring of the
  // name.
  return stdMode == 177 ? TIP_NEXT_TAIL : TIP_NEXT_PROFESSION;
}

void CItemTipBuilder::Profession() {
  const int sexWord = GetStdModeSex(stdMode);
  const int need = item.IsItem() ? item.GetNeed() : 0;
  const int pkNeed = item.IsItem() ? t.Byte(GOOD_OFS_PK_NEED) : 0;
  const char* profession = nullptr;
  bool matches = true;
  // An arena job need takes precedence over the ordinary profession need, which is then not looked
  // at.
  if (pkNeed) {
    profession = CPKMgr::GetJobName(pkNeed);
    matches = pkNeed == t.player.arenaJob;
  } else if (need || sexWord) {
    profession = GetNeedProfessionName(need);
    // The item counts professions from 1 and the player from 0, so profession 0 meets need 1.
    matches = need == t.player.profession + 1;
  } else {
    return;
  }
  if (!matches) t.usable = false;
  if (sexWord && sexWord != t.player.sex + 1) t.usable = false;
  // The colour follows t.usable, not just the tests here: a level too low in Requirements turns
  // this line to the warning colour even if the profession matches.
  t.Line(TipFormat("适用职业:%s%s", GetSexWord(sexWord), profession ? profession : ""), t.usable ? t.normal : t.warning);
}

void CItemTipBuilder::SexAndSlot() {
  // Classes 24 and 33 imply the sex, whatever the record holds. As above, the value is one more
  // than the player's.
  const int sex = stdMode == 24 ? 1 : stdMode == 33 ? 2 : item.GetSex();
  if (sex) {
    if (sex != t.player.sex + 1) t.usable = false;
    t.Line(GetSexLineText(sex), t.usable ? t.normal : t.warning);
  }
  const int blessing = t.Byte(GOOD_OFS_BLESSING);
  if (item.IsItem() && blessing && !IsDecoration(stdMode)) t.Line(TipFormat("加持度：%d%%", blessing), kTipYellow);
  if (const char* slot = GetEquipSlotName(GetStdModeEquipSlot(stdMode))) t.Line(TipFormat("装备:%s", slot), t.normal);
}

// Must run after Requirements, Profession and SexAndSlot, since each of them can clear t.usable.
// The second bound keeps the index within the lines the tip really has.
void CItemTipBuilder::Recolour() {
  if (t.usable) return;
  // The name block's lines are the first ones of the tip.
  for (int i = 0; i < t.nameLines && i < static_cast<int>(t.tip.Lines().size()); i++) {
    t.tip.SetLineColor(i, t.warning);
  }
}

// Run calls this for every outcome but TIP_NEXT_END, pets included, so the parts meant for one
// kind of record test for it themselves.
void CItemTipBuilder::Tail() {
  const int tipsFlags = g_TipsMgr.GetTipsFlag(&item);
  const int flags = t.Byte(GOOD_OFS_ITEM_FLAGS);
  // a. Binding.
  if (t.player.bindingInfo) {
    // These classes share none with kBoundClasses further down, so the sentence about binding to
    // the character cannot appear twice in one tip.
    const bool characterBound = stdMode == 24 || IsDecoration(stdMode) || InRange(stdMode, 32, 37) || stdMode == 51;
    if (item.IsItem() && characterBound && (flags & 1)) t.Line("已与角色绑定，不可交易", t.normal);
    if (item.IsItem() && stdMode == 48 && (flags & 1)) t.Line("已与宠物绑定", t.normal);
    // The whole byte must equal 1 here; a further bit set drops the line, unlike the single-bit
    // tests above.
    if (item.IsPet() && stdMode == 250 && flags == 1) t.Line("宠物正在孵化中", t.normal);
  }
  if (item.IsItem()) {
    // b. Sockets, by the arena job of the remembered skill property.
    if ((flags & 2) && !IsDecoration(stdMode)) {
      const int code = t.tip.m_nSkillPropCode;
      // The job numbers do not follow the code order: 39 to 41 give 3 and 45 to 47 give 2. A code
      // outside 36 to 47 gives 0, and the section appears only if that job has a name.
      const int job = InRange(code, 36, 38) ? 1 : InRange(code, 39, 41) ? 3 : InRange(code, 42, 44) ? 4
                      : InRange(code, 45, 47)   ? 2
                                                : 0;
      if (CPKMgr::GetJobName(job)) {
        const int level = t.tip.m_nSkillPropLevel;
        // Bit 4 clear means level 1. With it set, bit 8 limits the socket to the property's level.
        // At level 2, flags 6 offer levels 2 and 3, while flags 14 offer only 2.
        if (!(flags & 4)) {
          t.Line("有孔，可镶嵌1级职业宝石", t.normal);
        } else if (flags & 8) {
          t.Line(TipFormat("有孔，可镶嵌%d级职业宝石", level), t.normal);
        } else {
          t.Line(TipFormat("有孔，可镶嵌%d级职业宝石和%d级职业宝石", level, level + 1), t.normal);
        }
        t.Line(GetItemTipHint(TIP_HINT_INLAY), t.hint);
        t.Line(GetItemTipHint(TIP_HINT_JOB_GEM), t.hint);
      }
    }
    // c. Cursed.
    if (flags & 16) {
      t.Line("被诅咒状态，装备基础效能降低一半", t.normal);
      t.Line("只有使用净化宝石才能恢复。", t.normal);
    }
    // d. Titles.
    if (stdMode == 269 && InRange(shape, 388, 514)) {
      // For these titles the first defence value holds a number of days, with 0 meaning permanent.
      const int days = item.GetCombat(4);
      t.Line(days ? TipFormat("称号时效为%d天。", days) : std::string("称号时效为永久。"), t.normal);
    }
    // e. Expiry.
    if ((t.Word(GOOD_OFS_EXPIRY_FLAGS) & 0x40) && !(tipsFlags & 4)) {
      const int days = t.Byte(GOOD_OFS_EXPIRY_DAYS);
      // From 2 days up the time is given in days; 1 day is written as 24 hours.
      t.Line(days >= 2 ? TipFormat("该道具将在产生后%d天后自动消失", days) : TipFormat("该道具将在产生后%d小时后自动消失", days * 24),
             t.expiry);
    }
    // f. No trade.
    if (flags & 0x80) {
      static const int kBoundClasses[] = {10, 11, 13, 18, 19, 20, 21, 22, 23, 26, 27, 30, 31};
      bool bound = false;
      for (int c : kBoundClasses) bound = bound || c == stdMode;
      if (bound) {
        t.Line("已与角色绑定，不可交易", t.expiry);
      } else {
        t.Line("不可交易", t.normal);
        t.Line("不可丢弃", t.normal);
      }
    }
    // g. Crystals that cannot be repaired.
    if (stdMode == 13 && InRange(shape, 11, 15)) t.Line("不可维修", t.expiry);
  }
  // h. Gifts.
  if (t.gift) {
    t.Line("此道具为免费赠品", kTipGreen);
    t.Line("您可通过商城购买同类道具", kTipGreen);
    t.Line("体验精彩奥维生活", kTipGreen);
  }
  // i. Not identified.
  if (t.nameFlags & 1) {
    t.Line("可找长乐城鉴定师", t.warning);
    t.Line("托齐(580,521)免费鉴定", t.warning);
  }
  if (item.IsItem()) {
    // j. Costume sets.
    const int set = t.Byte(GOOD_OFS_SET);
    if (set == 1) t.Line("集齐全套天使套装(5件)后，将激发飞行效果", t.normal);
    if (set == 2) t.Line("集齐全套恶魔套装(5件)后，将激发幻影效果", t.normal);
    // k. Event weapons.
    const int looks = item.GetLooks();
    if (looks == 15123 || looks == 15124) {
      t.Line("用于攻击活动指定怪物的特殊武器", t.normal);
      t.Line("每次攻击消耗1点持久", t.normal);
    } else if (looks == 15101 || looks == 15102) {
      t.Line("装备小金锤后即可打破聚宝箱", t.normal);
      t.Line("并有极大概率获得其中的宝贝", t.normal);
      t.Line("每次攻击消耗1点持久", t.normal);
    }
    // l. Where sockets are punched; the pack hint.
    const bool punchable = ((stdMode == 21 || stdMode == 31) && shape == 4) || (stdMode == 10 && InRange(shape, 18, 44)) ||
                           (stdMode == 11 && InRange(shape, 19, 45));
    if (punchable) t.Line("该物品可到长乐城克丽丝（坐标：500 458）处打孔，镶嵌职业宝石", t.normal);
    t.Line("（注：包裹中物品单击右键可选择进行拆分、销毁等操作）", t.normal);
  }
  // m. Pets bound to a garden bank.
  if (item.IsPet() && (t.Word(GOOD_OFS_INDEX) & 1)) t.Line("该宠物已与其他玩家绑定“花园财富银行”功能", kTipRed);
  // n. Furniture.
  if (item.IsItem() && stdMode == 209) {
    // Filled with the same fields as DumpDoodad fills for a placed piece. Here the wear is the
    // second defence value, with the same limit of 100.
    CCtrlTip::SFurnitureState state;
    state.flags = t.Word(GOOD_OFS_FURNITURE_FLAGS);
    state.worn = item.GetCombat(5) > 100;
    for (int e = 0; e < GOOD_ELEMENTS; e++) state.elements[e] = item.GetElementLevel(e);
    state.rate = item.GetElementRate();
    t.tip.DumpFurnitureState(state, tipsFlags, t.normal);
    if (CFurUpgradeMgr::IsUpgradable(&item)) t.Line(GetItemTipHint(TIP_HINT_UPGRADE), t.normal);
  }
  // o. Price, stock and consignment.
  const int price = item.GetTagValue();
  if (price) {
    // An empty line cannot be added; a blank keeps the gap.
    t.Line(" ", t.normal);
    for (const SPriceLine& line : kPriceLines) {
      if (line.moneyType != item.GetMoneyType()) continue;
      // The name of currency 2 is used by the one named format; a missing name becomes empty text,
      // so no null reaches \"%s\".
      const char* currency = GetMoneyName(2);
      t.Line(line.named ? TipFormat(line.format, currency ? currency : "", price) : TipFormat(line.format, price), t.normal);
    }
  }
  if (item.IsItem()) {
    if (item.GetAmount()) t.Line(TipFormat("库存: %d", item.GetAmount()), t.normal);
    const DWORD consignment = item.GetDword(GOOD_OFS_CONSIGNMENT);
    // Bit 2 wins when both consignment bits are set.
    if (consignment & 2) {
      t.Line("寄售中", t.normal);
    } else if (consignment & 4) {
      t.Line("等待寄售中", t.normal);
    }
  }
}

// The comparisons below rely on the order of the EItemTipNext values: a larger value means a later
// section. A new value must be placed in the enum where its section runs.
void CItemTipBuilder::Run() {
  NameLine();
  SubNames();
  Decoration();
  Materials();
  EItemTipNext next = DumpItemDescription(t, g_TipsMgr.DumpTips(&item, &t.tip));
  // The tip then ends with what the description added, without the tail and without the
  // ShowDefaultLook call below.
  if (next == TIP_NEXT_END) return;
  if (next <= TIP_NEXT_STATS) {
    Stats();
    DumpLeafBook(t);
  }
  // Taking the larger value means Requirements can move the build forward but never back to an
  // earlier section.
  if (next <= TIP_NEXT_REQUIREMENTS) next = std::max(next, Requirements());
  if (next <= TIP_NEXT_PROFESSION) Profession();
  if (next <= TIP_NEXT_SEX) {
    SexAndSlot();
    Recolour();
  }
  Tail();
  t.tip.ShowDefaultLook();
}

}  // namespace

// Keeps references to the control and the item, so both must outlive this object. The colours are
// copied now; a later change to m_dwColors does not affect a tip being built.
SItemTip::SItemTip(CCtrlTip& tip, const tagGood& item)
    : tip(tip),
      item(item),
      player(ReadTipPlayer()),
      normal(tip.m_dwColors[1]),
      warning(tip.m_dwColors[2]),
      hint(tip.m_dwColors[3]),
      expiry(tip.m_dwColors[7]),
      raised(g_EngineSettings.Color(kRaisedPalette)) {}

void SItemTip::Line(const std::string& text, DWORD color) const { tip.AddText(text.c_str(), color, 1, 0); }
void SItemTip::Line(const char* text, DWORD color) const { tip.AddText(text, color, 1, 0); }

// GetText is told the buffer size of 64; the callers above ask for fields of 16 and 20.
std::string SItemTip::Text(int offset, int field) const {
  char text[64];
  item.GetText(offset, field, text, sizeof(text));
  return text;
}

int SItemTip::Byte(int offset) const { return item.GetByte(offset); }
int SItemTip::Word(int offset) const { return item.GetWord(offset); }
// High word 1 and low word 2 give 65538. The cast comes before the shift, so a high word of 0x8000
// or more does not overflow a signed int.
DWORD SItemTip::Pair(int high, int low) const { return static_cast<DWORD>(Word(high)) << 16 | Word(low); }

// The result is at most 255 bytes, and longer text is cut. Arguments pass through an ellipsis, so
// strings must be given as C strings, not as std::string.
std::string TipFormat(const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  return text;
}

// With a label the format must take a string first, then the date parts from year to second. A
// format may stop early, as the pet's does after the hour, because surplus arguments are ignored.
// If the time cannot be converted the result is empty.
std::string FormatTipDate(const char* format, DWORD seconds, const char* label) {
  SYSTEMTIME time;
  if (!platform::LocalTimeOf(seconds, time)) return std::string();
  char text[256];
  if (label) {
    std::snprintf(text, sizeof(text), format, label, time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                  time.wSecond);
  } else {
    std::snprintf(text, sizeof(text), format, time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                  time.wSecond);
  }
  return text;
}

// A null item changes nothing. The content kind and key are recorded before the branch, so
// restaurant goods are tracked too. A serial of 0 in any pack ends with an empty, hidden tip.
void CCtrlTip::DumpInfo(const tagGood* item) {
  GUARD("CCtrlTip::DumpInfo");
  if (!item) return;
  m_nContentKind = 1;
  m_dwContentKey = item->GetSerial();
  if (item->m_nFromPack == kRestaurantPack && item->GetSerial()) {
    DumpRestaurantGood(item);
    return;
  }
  ClearLines();
  SetShow(0);
  // Reset for each item, because Tail reads both values for the socket lines and would otherwise
  // describe the previous item's property.
  m_nSkillPropCode = m_nSkillPropLevel = 0;
  if (!item->GetSerial()) return;
  // Both objects live only for this call; the lines themselves stay in the control.
  SItemTip tip(*this, *item);
  CItemTipBuilder(tip).Run();
}

// Returns null for classes other than 501, which Materials takes as no line to add.
const char* CCtrlTip::GetTypeDisc(int stdMode) { return stdMode == 501 ? "火焰工房的门票" : nullptr; }
