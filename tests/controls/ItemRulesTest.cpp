// The item class rules: stacking and merging, use, locks, jewel operations,
// compose windows and destroying.
#include <gtest/gtest.h>

#include <cstring>

#include "controls/CtrlGoodIcon.h"
#include "controls/ItemTip.h"
#include "data/Good.h"
#include "data/TipsMgr.h"
#include "engine/game/GlobalData.h"
#include "model/house/HouseData.h"
#include "world/Character.h"
#include "support/app/XmlFixture.h"

namespace {

// Checks the item class rules by building small item records and asking CCtrlGoodIcon's static
// predicates about them. A row of SRuleItem names the few properties a rule may read, RuleRecord
// turns it into a tagGood, and the tests compare the answers with tables. Some answers also depend
// on global state: the tips rules, the furniture target, pack modes, the current player and the
// global data. Tests that change such state must have it put back, by TearDown or by their own
// last lines, or later tests would see it.
struct SRuleItem {
  int stdMode;
  int shape = 0;
  int amount = 1;
  int looks = 0;
  BYTE flags = 0;
  bool pet = false;
};

// The serial is a fixed nonzero value, so the record counts as an item; the tests use a bare
// tagGood for the empty case. A pet record gets its kind byte and no amount, so the amount of 5 in
// a row such as {202, 0, 5, 0, 0, true} is ignored.
tagGood RuleRecord(const SRuleItem &item) {
  tagGood g;
  g.SetSerial(77);
  g.SetStdMode(item.stdMode);
  g.SetShape(item.shape);
  g.SetLooks(item.looks);
  if (item.pet) {
    g.m_byWire[GOOD_OFS_KIND] = 1;
  } else {
    g.SetAmount(item.amount);
  }
  g.m_byWire[GOOD_OFS_ITEM_FLAGS] = item.flags;
  return g;
}

class ItemRulesTest : public ::testing::Test {
 protected:
  // These settings outlive a test. A tips rule left behind would override the class in later
  // tests, and packs 8 and 19 would keep the mode 2 that the lock test ends with.
  void TearDown() override {
    g_TipsMgr.Clear();
    CFurUpgradeMgr::Reset();
    CCtrlGoodIcon::SetPackMode(8, 0);
    CCtrlGoodIcon::SetPackMode(19, 0);
  }
};

TEST_F(ItemRulesTest, StackingByClassAndAmount) {
  struct SCase {
    SRuleItem item;
    bool stackable, splittable;
  };
  // Rows sit on both sides of a limit: class 245 stacks and 246 does not, and class 21 stacks with
  // looks 15101 but not with 15100.
  const SCase cases[] = {
      {{202, 0, 1}, true, false},  // a single unit stacks but does not split
      {{202, 0, 5}, true, true},         {{251, 0, 2}, true, true},
      {{210, 0, 2}, true, true},         {{245, 0, 2}, true, true},
      {{246, 0, 2}, false, false},       {{21, 0, 2, 15101}, true, true},
      {{21, 0, 2, 15100}, false, false}, {{268, 0, 2, 1662}, true, true},
      {{10, 0, 9}, false, false},        {{202, 0, 5, 0, 0, true}, true, false},  // a pet record never splits
  };
  for (const SCase &c : cases) {
    const tagGood g = RuleRecord(c.item);
    SCOPED_TRACE(c.item.stdMode);
    // With false the call asks only whether the kind stacks; with true it also asks whether this
    // record can be split now. Class 202 with amount 1 therefore gives true, then false.
    EXPECT_EQ(CCtrlGoodIcon::IsSplitableGood(&g, false), c.stackable);
    EXPECT_EQ(CCtrlGoodIcon::IsSplitableGood(&g, true), c.splittable);
  }
  tagGood empty;
  EXPECT_FALSE(CCtrlGoodIcon::IsSplitableGood(&empty, false));
  EXPECT_FALSE(CCtrlGoodIcon::IsSplitableGood(nullptr, false));
}

TEST_F(ItemRulesTest, TipsRuleWinsOverTheClass) {
  ASSERT_TRUE(test::InitFromXml(g_TipsMgr,
                                "<Item><StdMode StdModeId=\"10\" Split=\"1\" Use=\"0\"/>"
                                "<StdMode StdModeId=\"202\" Split=\"0\"/></Item>"));
  // By class, 10 does not stack even with amount 9, so a true answer for a single unit can only
  // come from the Split="1" rule.
  const tagGood single = RuleRecord({10, 0, 1});
  EXPECT_TRUE(CCtrlGoodIcon::IsSplitableGood(&single, true));  // no amount test under a tips rule
  EXPECT_FALSE(CCtrlGoodIcon::IsUsableGood(&single));
  // The opposite direction: nine units of class 202 would split by class, but Split="0" forbids
  // it.
  const tagGood stack = RuleRecord({202, 0, 9});
  EXPECT_FALSE(CCtrlGoodIcon::IsSplitableGood(&stack, true));
}

TEST_F(ItemRulesTest, MergeNeedsOneKind) {
  tagGood a = RuleRecord({202, 3, 4, 500});
  tagGood b = RuleRecord({202, 3, 1, 500});
  EXPECT_TRUE(CCtrlGoodIcon::CanMerge(&a, &b));
  b.SetLevel(2);  // another grade
  EXPECT_FALSE(CCtrlGoodIcon::CanMerge(&a, &b));
  // The level goes back to 0 so that the shape is the only difference left for the next check.
  b.SetLevel(0);
  b.SetShape(4);
  EXPECT_FALSE(CCtrlGoodIcon::CanMerge(&a, &b));
  const tagGood sword = RuleRecord({10});
  // Being the same kind is not enough. The sword matches itself, yet class 10 does not stack, so
  // it cannot merge.
  EXPECT_FALSE(CCtrlGoodIcon::CanMerge(&sword, &sword));
  EXPECT_FALSE(CCtrlGoodIcon::CanMerge(&a, nullptr));
}

TEST_F(ItemRulesTest, UseByClassAndShape) {
  struct SCase {
    SRuleItem item;
    bool usable;
  };
  // Some classes are decided by number alone, such as 49 usable and 50 not. Others need the shape:
  // 101 is usable with shapes 1 and 4 but not 2. For a pet record, either of the flag bits 0x01
  // and 0x02 blocks use.
  const SCase cases[] = {
      {{0}, true},
      {{49}, true},
      {{50}, false},
      {{51}, true},
      {{52}, false},
      {{102}, true},
      {{165}, true},
      {{171}, true},
      {{172}, false},
      {{101, 4}, true},
      {{101, 1}, true},
      {{101, 2}, false},
      {{108, 2}, true},
      {{108, 3}, false},
      {{248, 18}, true},
      {{248, 19}, false},
      {{248, 22}, false},
      {{248, 23}, true},
      {{268, 40}, true},
      {{268, 41}, true},
      {{272, 7}, true},
      {{272, 8}, true},  // above 250: stackable
      {{60}, true},
      {{63}, true},
      {{64}, false},
      {{191}, true},
      {{276}, true},
      {{210}, true},  // stackable
      {{250}, true},
      {{250, 0, 1, 0, 0x00, true}, true},
      {{250, 0, 1, 0, 0x01, true}, false},
      {{250, 0, 1, 0, 0x02, true}, false},
  };
  for (const SCase &c : cases) {
    const tagGood g = RuleRecord(c.item);
    SCOPED_TRACE(testing::Message() << c.item.stdMode << "/" << c.item.shape);
    EXPECT_EQ(CCtrlGoodIcon::IsUsableGood(&g), c.usable);
  }
  tagGood empty;
  EXPECT_FALSE(CCtrlGoodIcon::IsUsableGood(&empty));
}

TEST_F(ItemRulesTest, FurnitureUpgradeItemWaitsForTheTarget) {
  const tagGood upgrade = RuleRecord({209});
  EXPECT_TRUE(CCtrlGoodIcon::IsUsableGood(&upgrade));
  tagGood target = RuleRecord({209});
  target.SetSerial(5);
  // The upgrade record itself is unchanged; only the target being set turns the answer from usable
  // to not usable.
  CFurUpgradeMgr::SetTarget(&target);
  EXPECT_FALSE(CCtrlGoodIcon::IsUsableGood(&upgrade));
}

TEST_F(ItemRulesTest, LocksByPackThenRecord) {
  tagGood item = RuleRecord({10});
  tagGood shopLocked = RuleRecord({10});
  shopLocked.m_byWire[GOOD_OFS_CONSIGNMENT] = 1;
  const tagGood lockedPet = RuleRecord({250, 0, 1, 0, 0x02, true});
  EXPECT_FALSE(CCtrlGoodIcon::IsPackLocked(1, item));
  EXPECT_TRUE(CCtrlGoodIcon::IsPackLocked(1, shopLocked));
  EXPECT_TRUE(CCtrlGoodIcon::IsPackLocked(2, lockedPet));
  // The item here carries no lock of its own, so these packs lock whatever they hold.
  for (int pack : {12, 15, 16, 17, 20}) EXPECT_TRUE(CCtrlGoodIcon::IsPackLocked(pack, item)) << pack;
  EXPECT_FALSE(CCtrlGoodIcon::IsPackLocked(19, item));
  CCtrlGoodIcon::SetPackMode(19, 2);
  EXPECT_TRUE(CCtrlGoodIcon::IsPackLocked(19, item));

  // The shop pack: mode 1 never, mode 3 always, mode 2 by the shop state.
  CCtrlGoodIcon::SetPackMode(8, 1);
  // The record locked by its consignment byte is used on purpose: in mode 1 the pack's answer wins
  // over the record's own lock.
  EXPECT_FALSE(CCtrlGoodIcon::IsPackLocked(8, shopLocked));
  CCtrlGoodIcon::SetPackMode(8, 3);
  EXPECT_TRUE(CCtrlGoodIcon::IsPackLocked(8, item));
  CGlobalData global;
  CGlobalData *saved = g_pGlobalData;
  // Mode 2 takes its answer from m_ShopMgr in the global data, so a local instance stands in until
  // the saved pointer is restored.
  g_pGlobalData = &global;
  CCtrlGoodIcon::SetPackMode(8, 2);
  EXPECT_FALSE(CCtrlGoodIcon::IsPackLocked(8, item));
  const BYTE offered[2] = {2, 0};  // the managed shop is offered for sale
  global.m_ShopMgr.shopData.Assign(offered, 0);
  // The pack mode stays 2 and the item is the same, so the change to locked comes from the parsed
  // shop state alone.
  global.m_ShopMgr.ParseOperation(4, offered, 2);
  EXPECT_TRUE(CCtrlGoodIcon::IsPackLocked(8, item));
  g_pGlobalData = saved;
}

// In the special state (the bless state word set) nothing is usable unless
// the player holds state bit 0x200000.
TEST_F(ItemRulesTest, TheSpecialStateBlocksUseWithoutItsStateBit) {
  CCharacter player;
  g_pCharacter = &player;
  const tagGood potion = RuleRecord({0});
  const struct {
    int special;
    DWORD state;
    bool usable;
  } cases[] = {{0, 0, true}, {1, 0, false}, {2, 0, false}, {1, 0x200000, true}, {1, 0x100000, false}};
  for (const auto &c : cases) {
    player.m_nBlessState = c.special;
    player.SetStateBits(c.state);
    EXPECT_EQ(CCtrlGoodIcon::IsUsableGood(&potion), c.usable) << c.special << " " << c.state;
  }
  // The player is local to the test, so the global pointer must be cleared before it goes out of
  // scope. The EXPECT checks do not return early, so this line is reached even after a failed one.
  g_pCharacter = nullptr;
}

// The pet pack locks with bit 4 of the lock word; the compose frame while
// value-table entry 10, 11 or 12 has flag bit 6.
TEST_F(ItemRulesTest, ThePetPackAndTheComposeFrameLockByThePlayersWords) {
  CCharacter player;
  g_pCharacter = &player;
  const tagGood pet = RuleRecord({250, 0, 1, 0, 0, true});
  const tagGood item = RuleRecord({10});
  EXPECT_FALSE(CCtrlGoodIcon::IsPackLocked(2, pet));
  player.m_dwLockWord = 1u << 4;
  EXPECT_TRUE(CCtrlGoodIcon::IsPackLocked(2, pet));
  EXPECT_FALSE(CCtrlGoodIcon::IsPackLocked(1, item)) << "only the pet pack";
  // Every bit except bit 4 is set, which proves that the other bits of the lock word do not lock
  // the pack.
  player.m_dwLockWord = ~(1u << 4);
  EXPECT_FALSE(CCtrlGoodIcon::IsPackLocked(2, pet));

  const struct {
    BYTE key1, key2;
    WORD value;
    bool locked;
  } cases[] = {{10, 0, 0x40, true}, {11, 0, 0x41, true}, {12, 0, 0xFFFF, true}, {12, 0, 0xFFBF, false},
               {9, 0, 0x40, false},  {13, 0, 0x40, false}, {10, 1, 0x40, false}};
  for (const auto &c : cases) {
    // A table record is two key bytes and then the value, low byte first: 0xFFBF is stored as BF
    // FF. That value has every bit but 0x40, so it does not lock. Key 10 with a second key of 1 is
    // a different entry and does not lock either.
    const BYTE record[4] = {c.key1, c.key2, static_cast<BYTE>(c.value), static_cast<BYTE>(c.value >> 8)};
    // Each call replaces the previous table. Otherwise the locking entries of the first rows would
    // still be there when the unlocked rows are checked.
    player.SetValueTable(record, sizeof record);
    EXPECT_EQ(CCtrlGoodIcon::IsPackLocked(21, item), c.locked) << int(c.key1) << "/" << int(c.key2) << " " << c.value;
    EXPECT_FALSE(CCtrlGoodIcon::IsPackLocked(1, item));
  }
  g_pCharacter = nullptr;
}

TEST_F(ItemRulesTest, JewelOperations) {
  struct SCase {
    SRuleItem item;
    int operation;
    bool allowed;
    const char *text;
  };
  // The flag bits decide the result. Operation 17 needs 0x02 or 0x04, but 0x12 also contains 0x10,
  // and that refuses it despite the 0x02. Operation 16 is refused without any text, so a null text
  // does not mean the operation is allowed.
  const SCase cases[] = {
      {{10}, 14, true, nullptr},
      {{11, 0, 1, 0, 0x08}, 14, false, "装备已经嵌满宝石，无法继续打孔。"},
      {{21, 0, 1, 0, 0x02}, 14, false, "装备已经有孔！"},
      {{31}, 15, false, "您这个道具上面没有镶嵌宝石！"},
      {{31, 0, 1, 0, 0x04}, 15, true, nullptr},
      {{10, 0, 1, 0, 0x12}, 17, false, "被诅咒状态，不能镶嵌宝石！"},
      {{10, 0, 1, 0, 0x02}, 17, true, nullptr},
      {{10, 0, 1, 0, 0x04}, 17, true, nullptr},
      {{10}, 17, false, "宝石只能镶嵌到打好孔的武器、衣服、帽子上！"},
      {{12}, 14, false, "这个物品不能进行此操作"},
      {{10}, 16, false, nullptr},
  };
  for (const SCase &c : cases) {
    const tagGood g = RuleRecord(c.item);
    // Starting from a non-null text proves that the call itself sets it to null when there is no
    // message.
    const char *text = "unset";
    SCOPED_TRACE(testing::Message() << c.item.stdMode << " op " << c.operation);
    EXPECT_EQ(CCtrlGoodIcon::CheckJewelOperate(&g, c.operation, text), c.allowed);
    if (c.text) {
      ASSERT_NE(text, nullptr);
      EXPECT_STREQ(text, c.text);
    } else {
      EXPECT_EQ(text, nullptr);
    }
  }
  const char *text = nullptr;
  EXPECT_FALSE(CCtrlGoodIcon::CheckJewelOperate(nullptr, 14, text));
  EXPECT_STREQ(text, "错误物品");
}

TEST_F(ItemRulesTest, ComposeKinds) {
  struct SCase {
    int kind, stdMode, shape;
    bool takes;
  };
  // Kinds overlap without being equal: class 236 fits kinds 10 and 18 but not 11. The shape
  // matters for class 268, which kind 18 takes with 575 but not 574, and kind 10 refuses even with
  // 575.
  const SCase cases[] = {
      {10, 1, 0, true},     {10, 0, 0, false},     {10, 50, 0, false},    {10, 236, 0, true},  {10, 351, 0, true},
      {10, 401, 0, false},  {11, 401, 0, true},    {11, 500, 0, true},    {11, 245, 0, true},  {11, 236, 0, false},
      {12, 273, 0, true},   {12, 210, 0, false},   {13, 450, 0, true},    {13, 451, 0, false}, {13, 455, 0, true},
      {19, 274, 0, true},   {19, 302, 0, true},    {19, 401, 0, false},   {18, 236, 0, true},  {18, 455, 0, true},
      {18, 268, 575, true}, {18, 268, 574, false}, {10, 268, 575, false}, {20, 1, 0, false},   {13, 173, 0, true},
  };
  for (const SCase &c : cases) {
    EXPECT_EQ(CCtrlGoodIcon::Composable(c.kind, c.stdMode, c.shape), c.takes)
        << c.kind << " " << c.stdMode << "/" << c.shape;
  }
}

TEST_F(ItemRulesTest, DestroyAllButProtectedClass) {
  EXPECT_FALSE(CCtrlGoodIcon::CanDestroy(nullptr));
  // Protection needs class and shape together: 287 with shape 4 is kept, while 287 with shape 5
  // can be destroyed.
  const tagGood kept = RuleRecord({287, 4});
  const tagGood free = RuleRecord({287, 5});
  const tagGood sword = RuleRecord({10});
  EXPECT_FALSE(CCtrlGoodIcon::CanDestroy(&kept));
  EXPECT_TRUE(CCtrlGoodIcon::CanDestroy(&free));
  EXPECT_TRUE(CCtrlGoodIcon::CanDestroy(&sword));
}

}  // namespace
