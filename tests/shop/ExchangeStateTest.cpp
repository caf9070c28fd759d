// The NPC menu state: the values a new record holds and what the per-game
// reset clears or keeps, member by member.
#include <gtest/gtest.h>

#include <string>

#include "model/shop/ExchangeState.h"

namespace exchange_state_test {

// Checks a shop state record in two passes: first five defaults of a fresh record, then the effect
// of Clear() on a record whose members were moved off their reset values. Clear() is a partial
// reset, so the expected column mixes reset values with the values set just before the call. A
// member marked "(kept)" has to survive it.
TEST(ExchangeStateTest, ConstructionAndClearFollowTheirColumns) {
  SExchangeState state;
  EXPECT_EQ(state.readyFlag, 1);
  EXPECT_EQ(state.indexA, -1);
  EXPECT_EQ(state.selectedIndex, -1);
  EXPECT_EQ(state.forgeFigure, -1);
  EXPECT_EQ(state.talkTargetId, 0u);

  // Every member set away from its reset value.
  state.menuWordA = 5;
  state.menuWordB = 6;
  state.busy = 1;
  state.serviceItem.SetSerial(9);
  state.serviceList.emplace_back();
  state.secondItem.SetSerial(8);
  state.secondList.emplace_back();
  state.stateValue = 7;
  state.readyFlag = 0;
  state.flagA = state.flagB = state.flagC = state.flagD = 1;
  state.talkTargetId = 901;
  state.targetValueA = state.targetValueB = 3;
  state.listA.emplace_back();
  state.listB.emplace_back();
  state.listC.emplace_back();
  state.menuText = "npc";
  state.listD.emplace_back();
  state.indexA = 2;
  state.secondMenuValue = 4;
  state.valueC = 4;
  state.selectedIndex = 1;
  state.extraText = "kept";
  state.forgeFigure = 50;
  // Must run before the table below is built, because the rows copy the members' values when they
  // are initialised.
  state.Clear();
  struct Column {
    const char* member;
    // One wide integer type lets flags, ids, serials and sizes share a table. Lists and texts are
    // compared by length: the kept text "kept" gives 4, a kept list with one element gives 1, and
    // a cleared one gives 0.
    long long value, expected;
  } columns[] = {
      {"menuWordA (kept)", state.menuWordA, 5},
      {"menuWordB (kept)", state.menuWordB, 6},
      {"busy", state.busy, 0},
      {"serviceItem", state.serviceItem.GetSerial(), 0},
      {"serviceList", static_cast<long long>(state.serviceList.size()), 0},
      {"secondItem (kept)", state.secondItem.GetSerial(), 8},
      {"secondList (kept)", static_cast<long long>(state.secondList.size()), 1},
      {"stateValue", state.stateValue, 0},
      {"readyFlag", state.readyFlag, 1},
      {"flagA", state.flagA, 0},
      {"flagB (kept)", state.flagB, 1},
      {"flagC (kept)", state.flagC, 1},
      {"talkTargetId", state.talkTargetId, 0},
      {"targetValueA", state.targetValueA, 0},
      {"targetValueB", state.targetValueB, 0},
      {"listA", static_cast<long long>(state.listA.size()), 0},
      {"listB", static_cast<long long>(state.listB.size()), 0},
      {"listC (kept)", static_cast<long long>(state.listC.size()), 1},
      {"menuText", static_cast<long long>(state.menuText.size()), 0},
      {"listD", static_cast<long long>(state.listD.size()), 0},
      {"indexA", state.indexA, -1},
      {"secondMenuValue (kept)", state.secondMenuValue, 4},
      {"valueC", state.valueC, 0},
      {"flagD", state.flagD, 0},
      {"selectedIndex", state.selectedIndex, -1},
      {"extraText (kept)", static_cast<long long>(state.extraText.size()), 4},
      {"forgeFigure", state.forgeFigure, -1},
  };
  // EXPECT rather than ASSERT, so one wrong member does not hide the rows after it; the label
  // tells which row failed.
  for (const Column& c : columns) EXPECT_EQ(c.value, c.expected) << c.member;
}

}  // namespace exchange_state_test
