// The executor-driven item icon: the executor by pack, its own stacking
// rule, the equipment's drops and paired slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "controls/GoodIconEx.h"
#include "controls/RecordingItemSeams.h"
#include "data/Good.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/PlayerSeams.h"
#include "support/platform/ScopedEnv.h"

namespace {

class GoodIconExTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_pCharacter = &player;
    SetPlayerSeams(&seams);
    clock.now = 50000;
  }
  void TearDown() override {
    SetPlayerSeams(nullptr);
    g_pCharacter = nullptr;
  }
  tagGood& Put(int pack, int slot, DWORD serial, int stdMode) {
    tagGood& g = CCtrlGoodIcon::FindPackHead(pack)[slot];
    g.Clear();
    g.SetSerial(serial);
    g.SetStdMode(stdMode);
    g.SetAmount(1);
    return g;
  }
  CGoodIconEx& Icon(int pack, int slot) {
    icons.emplace_back();
    icons.back().m_nPack = pack;
    icons.back().m_nSlot = slot;
    return icons.back();
  }
  void Click(CGoodIconEx& icon) {
    icon.OnLeftButtonDown(0, 0);
    icon.OnLeftButtonUp(0, 0);
  }

  platform::ScopedManualClock clock;
  test::DragRecordingSeams seams;
  CCharacter player;
  std::vector<CGoodIconEx> icons = std::vector<CGoodIconEx>();
};

TEST_F(GoodIconExTest, ExecutorsByPackMadeOnce) {
  icons.reserve(8);
  IIconExecutor& eggs = Icon(3, 0).GetExecutor();
  IIconExecutor& equipment = Icon(4, 0).GetExecutor();
  IIconExecutor& plain = Icon(1, 0).GetExecutor();
  EXPECT_NE(dynamic_cast<IPetEggExecutor*>(&eggs), nullptr);
  EXPECT_NE(dynamic_cast<IEquipExecutorEx*>(&equipment), nullptr);
  EXPECT_EQ(dynamic_cast<IEquipExecutor*>(&plain), nullptr);
  EXPECT_EQ(&Icon(7, 3).GetExecutor(), &plain);
  EXPECT_EQ(&Icon(4, 9).GetExecutor(), &equipment);
  EXPECT_STREQ(equipment.GetEmptyTips(Icon(4, 11)), "装备帽子栏");
  EXPECT_STREQ(equipment.GetEmptyTips(Icon(4, 15)), "???");
  // Pack 8 is not served: no records.
  EXPECT_EQ(IIconExecutor::GetGood(Icon(8, 0)), nullptr);
}

TEST_F(GoodIconExTest, ItsOwnStackingRule) {
  tagGood g;
  g.SetSerial(1);
  g.SetAmount(5);
  const struct {
    int stdMode;
    bool icon, slot;
  } cases[] = {{202, false, true}, {174, true, true}, {251, true, true}, {250, false, false}, {10, false, false}};
  for (const auto& c : cases) {
    g.SetStdMode(c.stdMode);
    EXPECT_EQ(IIconExecutor::IsStackable(&g, true), c.icon) << c.stdMode;
    EXPECT_EQ(CCtrlGoodIcon::IsSplitableGood(&g, true), c.slot) << c.stdMode;
  }
  g.SetStdMode(251);
  g.SetAmount(1);
  EXPECT_FALSE(IIconExecutor::IsStackable(&g, true));
  EXPECT_TRUE(IIconExecutor::IsStackable(&g, false));
}

TEST_F(GoodIconExTest, EquipmentTakesFromTheBagAndPairsSlots) {
  icons.reserve(8);
  Put(7, 0, 11, 10);
  Click(Icon(7, 0));
  Click(Icon(4, 2));  // from pack 7: refused, still on the mouse
  EXPECT_TRUE(seams.log.empty());
  EXPECT_EQ(player.m_HandItem.GetSerial(), 11u);
  CCtrlGoodIcon::ReturnItems(0, 0);

  Put(1, 5, 12, 10);
  Click(Icon(1, 5));
  Click(Icon(4, 2));  // from the bag: the server puts it on
  EXPECT_EQ(seams.log, std::vector<std::string>{"1000(12,1:5>4:2,1)"});
  CCtrlGoodIcon::ReturnItems(-1, 0);
  seams.log.clear();

  // A hat of slot 4 dropped on the empty slot 11 goes back to 4.
  Put(4, 4, 13, 24);
  Click(Icon(4, 4));
  Click(Icon(4, 11));
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(4)[4].GetSerial(), 13u);
  EXPECT_EQ(player.m_nHoldMode, 0);

  // A whole item on a filled equipment slot: nothing; back on its own slot.
  Put(4, 0, 14, 10);
  Put(4, 1, 15, 11);
  Click(Icon(4, 0));
  Click(Icon(4, 1));
  EXPECT_EQ(player.m_HandItem.GetSerial(), 14u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(4)[1].GetSerial(), 15u);
  Click(Icon(4, 0));
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(4)[0].GetSerial(), 14u);
  EXPECT_TRUE(seams.log.empty());
}

// Each executor operation names itself on the debug output as it starts.
TEST_F(GoodIconExTest, OperationsNameThemselvesOnTheDebugOutput) {
  icons.reserve(2);
  Put(1, 0, 801, 10);
  CGoodIconEx& icon = Icon(1, 0);
  IIconExecutor& executor = icon.GetExecutor();
  test::ScopedEnv debug("ORVEK_DEBUG", "1");
  testing::internal::CaptureStderr();
  executor.IsLocked(icon);
  executor.CallSplitDialog(icon);
  executor.MergeItem(icon);
  executor.TackMouse(icon);
  executor.UseItem(icon);  // puts the item back first, then uses it
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "IsLocked\nCallSplitDialog\nMergeItem\nTackMouse\nUseItem\nUnTackItem\n");
  CCtrlGoodIcon::EmptyMouse(player);
}

}  // namespace
