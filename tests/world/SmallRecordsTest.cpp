// The local player's extended-status flags, the moved test of the cursor-cast
// selection and the known-skill entry.
#include <gtest/gtest.h>

#include <cstring>

#include "world/Character.h"
#include "world/MagicDataMgr.h"

namespace {

// HasStatus answers the masked bit itself, not 0 or 1, so flag 31 gives 0x40000000. From flag 32
// on the second word is read at bit n - 32, and numbers below 1 give 0.
TEST(ExtendedStatus, FlagNIsBitNMinusOneOfTheFirstWordThenOfTheSecond) {
  CCharacter player;
  player.m_dwExtStatus[0] = 0x40000001;  // flags 1 and 31
  player.m_dwExtStatus[1] = 0x00000005;  // flags 32 and 34
  // 64 and 66 lie past the second word: 64 - 32 wraps to bit 0 and 66 - 32 = 34 wraps to bit 2,
  // both set in 0x5.
  const struct {
    int n;
    DWORD result;
  } cases[] = {{-5, 0}, {0, 0}, {1, 0x1}, {2, 0}, {31, 0x40000000}, {32, 0x1}, {33, 0}, {34, 0x4},
               {64, 0x1},  // the shift wraps at 32
               {66, 0x4}};
  for (const auto& c : cases) EXPECT_EQ(player.HasStatus(c.n), c.result) << c.n;
}

// The selection is static state in CMagicDataMgr, so it is cleared on both sides of a test; a mark
// left by one test would otherwise carry into the next.
class CastSelection : public ::testing::Test {
 protected:
  void SetUp() override { CMagicDataMgr::ClearCastSkill(); }
  void TearDown() override { CMagicDataMgr::ClearCastSkill(); }
};

TEST_F(CastSelection, MovedOnceThePointerIsMoreThanTwoPixelsAway) {
  CMagicDataMgr::SelectCastSkill(CAST_OWN_SKILL, 12, 1, 0, 100, 100);
  // The order matters: a distance of 2 on either axis is still unmoved, 3 sets the mark, and the
  // last step is true at the starting point only because the mark stays.
  const struct {
    int x, y;
    bool moved;
  } steps[] = {{100, 100, false}, {102, 98, false}, {98, 102, false}, {103, 100, true}, {100, 100, true}};
  for (const auto& s : steps) EXPECT_EQ(CMagicDataMgr::CanCastAt(s.x, s.y), s.moved) << s.x << "," << s.y;
  // A new selection keeps the mark; clearing it resets it.
  CMagicDataMgr::SelectCastSkill(CAST_OWN_SKILL, 13, 1, 0, 50, 50);
  EXPECT_TRUE(CMagicDataMgr::CanCastAt(50, 50));
  CMagicDataMgr::ClearCastSkill();
  CMagicDataMgr::SelectCastSkill(CAST_PET_SKILL, 3, 4, 0, 50, 50);
  // After the clear the distance counts again, here on y alone: 52 - 50 = 2 is unmoved, 50 - 47 =
  // 3 is moved.
  EXPECT_FALSE(CMagicDataMgr::CanCastAt(50, 52));
  EXPECT_TRUE(CMagicDataMgr::CanCastAt(50, 47));
}

// SelectCastSkill returns the skill selected before the call: 0 at first, then 12 when the repeat
// clears it.
TEST_F(CastSelection, TheSameSkillAgainOrSkillZeroClearsIt) {
  EXPECT_EQ(CMagicDataMgr::SelectCastSkill(CAST_OWN_SKILL, 12, 2, 7, 10, 20), 0);
  SCastInfo info;
  ASSERT_TRUE(CMagicDataMgr::GetCastInfo(info));
  EXPECT_EQ(info.nKind * 1000 + info.nSkill, 1012);
  EXPECT_EQ(info.nFrom, 2);
  EXPECT_EQ(info.nFlag, 7);
  EXPECT_EQ(CMagicDataMgr::GetCastSkill(), 12);
  EXPECT_EQ(CMagicDataMgr::SelectCastSkill(CAST_OWN_SKILL, 12, 2, 7, 10, 20), 12);
  EXPECT_EQ(CMagicDataMgr::GetCastSkill(), 0);
  // With nothing selected the position reads -9999, so check the answer before using the
  // coordinates.
  EXPECT_FALSE(CMagicDataMgr::GetCastInfo(info));
  EXPECT_EQ(info.nX, -9999);
  EXPECT_EQ(info.nY, -9999);
  CMagicDataMgr::SelectCastSkill(CAST_PET_SKILL, 5, 4, 0, 0, 0);
  EXPECT_EQ(CMagicDataMgr::SelectCastSkill(CAST_PET_SKILL, 0, 0, 0, 0, 0), 5);
  EXPECT_EQ(CMagicDataMgr::GetCastSkill(), 0);
  // Other kinds are no selection.
  CMagicDataMgr::SelectCastSkill(3, 9, 0, 0, 0, 0);
  EXPECT_EQ(CMagicDataMgr::GetCastSkill(), 0);
}

TEST(KnownSkill, NewEntriesTakeTheSharedCoolDownAndACopiedBodyKeepsItsOwn) {
  // Set before the entry is made, because a new entry takes these times on construction.
  CMagicDataMgr::SetSharedCoolDown(1000, 4000);
  tagKnownSkill entry;
  for (BYTE b : entry.m_byBody) EXPECT_EQ(b, 0);
  EXPECT_EQ(entry.m_dwCoolStart, 1000u);
  EXPECT_EQ(entry.m_dwCoolEnd, 4000u);

  BYTE body[tagKnownSkill::kBodySize] = {};
  body[0] = 0x34;  // skill 0x1234
  body[1] = 0x12;
  body[2] = 3;     // level
  body[3] = 9;     // key
  std::memcpy(body + 4, "\xBB\xF0\xC7\xF2", 4);  // a GBK name
  body[29] = 15;
  body[30] = 6;
  body[39] = 0xEE;
  entry.m_dwCoolStart = 7000;  // a running cool-down
  entry.m_dwCoolEnd = 9000;
  entry.CopyBody(body);
  EXPECT_EQ(std::memcmp(entry.m_byBody, body, sizeof body), 0);
  EXPECT_EQ(entry.m_dwCoolStart, 7000u);
  EXPECT_EQ(entry.m_dwCoolEnd, 9000u);
  // The id is stored low byte first: 0x34 + (0x12 << 8) = 0x1234.
  EXPECT_EQ(entry.GetSkillId(), 0x1234);
  EXPECT_EQ(entry.GetLevel(), 3);
  EXPECT_EQ(entry.GetNeedLevel(), 15);
  EXPECT_EQ(entry.GetState(), 6);
  char name[17];
  entry.GetName(name, sizeof name);
  EXPECT_STREQ(name, "\xBB\xF0\xC7\xF2");
  entry.SetKey(12);
  EXPECT_EQ(entry.GetKey(), 12);
  EXPECT_EQ(entry.m_byBody[2], 3);  // only the key byte
  EXPECT_EQ(entry.m_byBody[4], 0xBB);
  CMagicDataMgr::SetSharedCoolDown(0, 0);
}

// The name takes bytes 4 to 19 and may have no terminating zero, so the reader must stop by
// length.
TEST(KnownSkill, ANameFillingItsSixteenBytesIsReadWithoutOverrun) {
  tagKnownSkill entry;
  std::memset(entry.m_byBody + 4, 'a', 16);
  entry.m_byBody[20] = 'z';  // the byte after the field is not part of the name
  char name[32];
  entry.GetName(name, sizeof name);
  EXPECT_EQ(std::string(name), std::string(16, 'a'));
}

}  // namespace
