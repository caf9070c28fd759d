// The costume rules as a table of figures: ids in, ids and decisions out.
#include <gtest/gtest.h>

#include "world/CostumeRules.h"

namespace test {
namespace {

// One row of the table: the looks put in, then the looks and the two flags expected back. The rows
// fill it by position, so the member order is part of the table. A member added in the middle
// shifts the later values of every row, and one added at the end is zero in rows that don't give
// it.
struct SCostumeCase {
  const char* what;
  int body, clothes, head, weapon;
  // byte10 goes into byHeadColour and byte11 into byClothesColour. The rules test single bits of
  // them, so a value here is a mask: bit 1 is the value 2.
  BYTE byte10, byte11;
  int action;
  WORD acc1, acc2;
  // expected
  int outBody, outClothes, outHead, outWeapon;
  // Compared with bHideBody and bSuitPose.
  bool hide, suit;
};

// Many rows come in pairs that differ in one input, to pin the condition that decides. With
// clothes 1025, head 472 and weapon 511, acc1 421 gives clothes 1029 and head 0, while acc1 0
// leaves all of them as they were. An expected 0 for head or weapon means the rules cleared it.
const SCostumeCase kCostumeCases[] = {
    {"plain clothes 300 hide nothing", 1, 300, 20, 5, 0, 0, 0, 0, 0, 1, 300, 20, 5, false, false},
    {"clothes 537 hide the body", 1, 537, 20, 5, 0, 0, 0, 0, 0, 1, 537, 20, 5, true, false},
    {"set 1025 becomes 1029 without head", 1, 1025, 472, 511, 0, 0, 0, 421, 0, 1, 1029, 0, 511, true, false},
    {"1025 without the accessory keeps its head", 1, 1025, 472, 511, 0, 0, 0, 0, 0, 1, 1025, 472, 511, true, false},
    {"1025 with another head falls through", 1, 1025, 20, 511, 0, 0, 0, 421, 0, 1, 1025, 20, 511, true, false},
    {"803 with head 404 becomes 807", 1, 803, 404, 5, 0, 0, 0, 463, 0, 1, 807, 0, 5, true, false},
    {"803 with head 405 stays", 1, 803, 405, 5, 0, 0, 0, 463, 0, 1, 803, 405, 5, true, false},
    {"1073 with weapon 535 becomes 1081", 1, 1073, 484, 535, 0, 0, 0, 421, 0, 1, 1081, 0, 535, true, false},
    {"1073 with another weapon becomes 1077", 1, 1073, 484, 100, 0, 0, 0, 421, 0, 1, 1077, 0, 100, true, false},
    {"1114 becomes 1106 and keeps its head", 1, 1114, 238, 5, 0, 0, 0, 450, 0, 1, 1106, 238, 5, true, false},
    {"209 with head 26 makes body 87", 1, 209, 26, 5, 0, 0, 0, 0, 0, 87, 209, 0, 0, false, false},
    {"211 makes body 88", 1, 211, 3, 5, 0, 0, 0, 0, 0, 88, 211, 0, 0, false, false},
    {"bodies 46-49 reset under a costume", 47, 97, 20, 5, 0, 0, 0, 0, 0, 0, 97, 20, 5, true, false},
    {"121 loses its head in action 12", 1, 121, 20, 5, 0, 0, 12, 0, 0, 1, 121, 0, 5, true, false},
    {"125 keeps its head in action 12", 1, 125, 20, 5, 0, 0, 12, 0, 0, 1, 125, 20, 5, true, false},
    {"241 in action 14 loses its head", 1, 241, 20, 5, 0, 0, 14, 0, 0, 1, 241, 0, 5, true, false},
    {"241 in action 0 is plain", 1, 241, 20, 5, 0, 0, 0, 0, 0, 1, 241, 20, 5, false, false},
    {"set 137 poses in action 2", 1, 137, 101, 95, 0, 0, 2, 17, 17, 1, 137, 0, 0, true, true},
    {"set 137 with the wrong accessory", 1, 137, 101, 95, 0, 0, 2, 16, 17, 1, 137, 101, 95, true, false},
    {"303 outside its pose is drawn as 183", 1, 303, 160, 1, 0, 0, 0, 0, 0, 1, 183, 160, 1, true, false},
    {"303 poses with its set", 1, 303, 160, 152, 0, 4, 2, 0, 0, 1, 303, 0, 0, true, true},
    {"245 needs byte 11 bit 1", 1, 245, 150, 126, 0, 1, 2, 0, 0, 1, 245, 150, 126, true, false},
    {"245 poses with bit 1", 1, 245, 150, 126, 0, 2, 2, 0, 0, 1, 245, 0, 0, true, true},
    {"785 set replaced by 793", 1, 785, 400, 494, 0, 0, 0, 463, 0, 1, 793, 0, 494, true, false},
    {"1049 set clears head and weapon", 1, 1049, 478, 520, 0, 0, 0, 451, 0, 1, 1053, 0, 0, true, false},
    {"1049 in action 14 falls to row 21", 1, 1049, 478, 520, 0, 0, 14, 451, 0, 1, 1049, 0, 0, true, false},
    {"row 16 costume clears head and weapon", 1, 954, 20, 5, 0, 0, 0, 0, 0, 1, 954, 0, 0, true, false},
    {"listed costume clears head and weapon", 1, 1812, 20, 5, 0, 0, 0, 0, 0, 1, 1812, 0, 0, true, false},
    {"second phase 546 with head 292", 1, 546, 292, 5, 0, 0, 0, 0, 0, 1, 550, 0, 5, true, false},
    {"second phase 725 with head 379", 1, 725, 379, 5, 0, 0, 0, 0, 0, 1, 721, 0, 5, true, false},
    {"second phase 1453 keeps its head", 1, 1453, 612, 5, 0, 0, 0, 528, 0, 1, 1457, 612, 5, true, false},
    {"second phase 1305 by 12", 1, 1305, 557, 5, 0, 0, 0, 523, 0, 1, 1317, 0, 5, true, false},
    {"second phase suit of 689", 1, 689, 370, 5, 0, 0, 2, 0, 0, 1, 689, 0, 0, true, true},
    {"second phase 774 resets in action 2", 48, 773, 396, 5, 0, 0, 2, 0, 0, 0, 777, 0, 0, true, false},
    {"head 345 in action 14 is cleared", 1, 20, 345, 5, 0, 0, 14, 0, 0, 1, 20, 0, 5, false, false},
};

// The checks are EXPECTs, so a failing row doesn't stop the ones after it, and c.what tells which
// row failed.
TEST(CostumeRulesTest, FiguresOfTheTable) {
  for (const SCostumeCase& c : kCostumeCases) {
    // A new object for each row: the rules write into it, and flags or ids left from one row would
    // otherwise reach the next.
    SCostumeLooks l;
    l.nBody = c.body;
    l.nClothes = c.clothes;
    l.nHead = c.head;
    l.nWeapon = c.weapon;
    l.byHeadColour = c.byte10;
    l.byClothesColour = c.byte11;
    l.nAction = c.action;
    l.wAcc1 = c.acc1;
    l.wAcc2 = c.acc2;
    // Works in place, so all inputs have to be set before it, and the same fields hold the results
    // afterwards.
    ApplyCostumeRules(l);
    EXPECT_EQ(l.nBody, c.outBody) << c.what;
    EXPECT_EQ(l.nClothes, c.outClothes) << c.what;
    EXPECT_EQ(l.nHead, c.outHead) << c.what;
    EXPECT_EQ(l.nWeapon, c.outWeapon) << c.what;
    EXPECT_EQ(l.bHideBody, c.hide) << c.what;
    EXPECT_EQ(l.bSuitPose, c.suit) << c.what;
  }
}

// Covers bFrame2 and nShadowShift, which the table has no columns for.
TEST(CostumeRulesTest, PoseOfTheWarriorSetHoldsFrameTwoAndShiftsTheShadow) {
  SCostumeLooks l;
  l.nClothes = 115;
  l.nHead = 95;
  l.nWeapon = 84;
  l.byClothesColour = 1;
  l.nAction = 2;
  ApplyCostumeRules(l);
  EXPECT_TRUE(l.bSuitPose);
  EXPECT_TRUE(l.bFrame2);
  EXPECT_EQ(l.nShadowShift, 16);
  // A suit pose doesn't always clear the head: the table's set 137 ends with head 0, this one
  // keeps 95.
  EXPECT_EQ(l.nHead, 95);  // drawn, at frame 2
}

// Runs all four pairs of action and bit; only action 2 with bit 1 may set bOverlay.
TEST(CostumeRulesTest, OverlayOnlyInAction2WithTheHeadColourBit) {
  for (int action : {0, 2}) {
    for (BYTE bit : {0, 1}) {
      SCostumeLooks l;
      l.nClothes = 273;
      l.nAction = action;
      l.byHeadColour = bit;
      ApplyCostumeRules(l);
      // The cast prints the bit as a number, since a BYTE would go to the stream as a character.
      EXPECT_EQ(l.bOverlay, action == 2 && bit == 1) << action << " " << int(bit);
    }
  }
}

TEST(CostumeRulesTest, SharedLists) {
  EXPECT_TRUE(IsHeadHidingCostume(210));
  EXPECT_TRUE(IsHeadHidingCostume(570));
  EXPECT_TRUE(IsHeadHidingCostume(1499));
  EXPECT_FALSE(IsHeadHidingCostume(300));
  // 1245 and 1246, like 1374 and 1375 below, are neighbours on either side of a list's edge, so an
  // entry off by one shows up here.
  EXPECT_TRUE(IsWideClothes(1245));
  EXPECT_FALSE(IsWideClothes(1246));
  EXPECT_TRUE(IsWideClothes(1374));
  EXPECT_FALSE(IsWideClothes(1375));
  EXPECT_TRUE(IsWideHead(540));
  EXPECT_FALSE(IsWideHead(534));
  EXPECT_EQ(ClothesPreloadCount(493), 30);
  EXPECT_EQ(ClothesPreloadCount(1864), 50);
  EXPECT_EQ(ClothesPreloadCount(1838), 60);
  // Clothes without an entry of their own give 0.
  EXPECT_EQ(ClothesPreloadCount(300), 0);
  EXPECT_TRUE(IsTrailPose(93, 113, 85, 2));
  // Same set as the line above; the last argument alone turns the answer.
  EXPECT_FALSE(IsTrailPose(93, 113, 85, 1));
}

}  // namespace
}  // namespace test
