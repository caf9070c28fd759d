// The fixed tables and the Ctrl+digit face bindings kept in the settings file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "TempDir.h"
#include "data/OtherSimpleData.h"
#include "engine/core/Config.h"

namespace {

// A settings folder of the test's own for the object's lifetime.
class OtherSimpleDataTest : public ::testing::Test {
 protected:
  // The object under test reads its bindings while it is constructed, so the base path must point
  // to the temporary folder before a test creates one.
  void SetUp() override {
    memcpy(saved, g_szBasePath, sizeof saved);
    snprintf(g_szBasePath, sizeof g_szBasePath, "%s/", dir.Path().c_str());
  }
  // The base path is a global that outlives the test, so the whole buffer is put back for whatever
  // runs next.
  void TearDown() override { memcpy(g_szBasePath, saved, sizeof saved); }
  // The section header is supplied here; callers pass only key lines, each ended by a carriage
  // return and line feed.
  void WriteConfig(const std::string& lines) { dir.Write("data/config.ini", "[Config]\r\n" + lines); }
  // A space follows each slot, the last one too, so the expected strings end in a space.
  std::string Bindings(const COtherSimpleData& data) {
    std::string out;
    for (int slot = 0; slot < 10; slot++) out += std::to_string(data.GetCtrlKey(slot)) + " ";
    return out;
  }

  TempDir dir;
  char saved[sizeof g_szBasePath];
};

TEST_F(OtherSimpleDataTest, WithoutSettingsEachSlotHoldsTheFaceOfItsNumber) {
  COtherSimpleData data;
  EXPECT_EQ(Bindings(data), "0 1 2 3 4 5 6 7 8 9 ");
  EXPECT_EQ(data.GetFace(4).nCtrlSlot, 4);
  // Only ten slots exist, so faces from 10 on start without one. -1 stands for "not bound" in both
  // directions, and is also the answer for a slot outside 0 to 9.
  EXPECT_EQ(data.GetFace(10).nCtrlSlot, -1);
  EXPECT_EQ(data.GetCtrlKey(10), -1);
  EXPECT_EQ(data.GetCtrlKey(-1), -1);
  EXPECT_EQ(data.GetCtrlKeyEmote(3), -1);
  EXPECT_EQ(data.m_strServerName, "未知服务器");
  EXPECT_EQ(data.m_nMission[2], -1);
  EXPECT_EQ(data.m_bWeather, 1);
}

TEST_F(OtherSimpleDataTest, StoredBindingsOutsideTheFacesLeaveTheirSlotsEmpty) {
  // 26 is the highest face. The values 27, -1 and 300 leave slots 1 to 3 empty instead of falling
  // back to the default faces 1 to 3, while slots 5 to 9, which have no key, keep their defaults.
  WriteConfig("CtrlKey0=26\r\nCtrlKey1=27\r\nCtrlKey2=-1\r\nCtrlKey3=300\r\nCtrlKey4=0\r\n");
  COtherSimpleData data;
  // Slot 4 takes face 0 from nobody; slot 0 holds face 26.
  EXPECT_EQ(Bindings(data), "26 -1 -1 -1 0 5 6 7 8 9 ");
}

// The binding is held on both sides, in the slot and in the face. Every accepted change therefore
// has to undo the face's old slot and the slot's old face, or the two sides would disagree.
TEST_F(OtherSimpleDataTest, AFaceAndASlotAreBoundToOneAnotherOnly) {
  COtherSimpleData data;
  data.SetCtrlKey(7, 5);  // face 5 leaves slot 5; slot 7's face 7 loses its slot
  EXPECT_EQ(Bindings(data), "0 1 2 3 4 -1 6 5 8 9 ");
  EXPECT_EQ(data.GetFace(7).nCtrlSlot, -1);
  data.SetCtrlKey(3, 5);  // bound to slot 7 before: slot 7 is left empty
  EXPECT_EQ(Bindings(data), "0 1 2 5 4 -1 6 -1 8 9 ");
  EXPECT_EQ(data.GetFace(5).nCtrlSlot, 3);
  EXPECT_EQ(data.GetFace(3).nCtrlSlot, -1);
  data.SetCtrlKey(3, -1);  // frees the face that was there
  EXPECT_EQ(data.GetFace(5).nCtrlSlot, -1);
  EXPECT_EQ(data.GetCtrlKey(3), -1);
  // Slots 10 and -1 and faces 27, 40 and -2 are ignored. Slot 2 keeps face 2, because only -1 is
  // taken as a request to empty a slot.
  for (auto [slot, face] : {std::pair{10, 1}, {-1, 1}, {2, 27}, {2, 40}, {2, -2}}) data.SetCtrlKey(slot, face);
  EXPECT_EQ(Bindings(data), "0 1 2 -1 4 -1 6 -1 8 9 ");
  data.SetCtrlKey(1, 1);  // again the same: nothing moves
  EXPECT_EQ(data.GetFace(1).nCtrlSlot, 1);
}

TEST_F(OtherSimpleDataTest, TheBindingsAreWrittenBackAndReadAtTheNextStart) {
  // An unrelated key is put in first, to check that saving the bindings leaves the other settings
  // in place.
  WriteConfig("Other=1\r\n");
  {
    COtherSimpleData data;
    data.SetCtrlKey(0, 26);
    data.SetCtrlKey(9, -1);
  }
  // The default 99 is no value the test stores, so a key that was never written would show up as
  // 99.
  EXPECT_EQ(GetConfigInt("CtrlKey0", 99), 26);
  EXPECT_EQ(GetConfigInt("CtrlKey9", 99), -1);
  EXPECT_EQ(GetConfigInt("Other", 0), 1);
  COtherSimpleData again;
  EXPECT_EQ(Bindings(again), "26 1 2 3 4 5 6 7 8 -1 ");
}

TEST_F(OtherSimpleDataTest, TablesAndClear) {
  COtherSimpleData data;
  EXPECT_STREQ(data.GetFace(0).pszName, "大笑");
  EXPECT_EQ(data.GetFace(26).nLevel, 20);
  EXPECT_EQ(data.GetFace(5).nLevel, 10);
  EXPECT_EQ(data.GetAction(0).wId, 161);
  // The ids have gaps: entry 6 is 168, not 161 + 6 = 167, so an id cannot be worked out from the
  // position.
  EXPECT_EQ(data.GetAction(6).wId, 168);
  EXPECT_STREQ(data.GetAction(8).pszName, "爱情");
  EXPECT_EQ(data.GetAction(8).nLevel, 25);
  EXPECT_EQ(data.GetLooksColor1(0), 0xFFA0A0A0u);
  EXPECT_EQ(data.GetLooksColor2(15), 0xFFD5B97Du);
  // The colour tables have 16 entries, 0 to 15, and an index on either side of them gives 0.
  EXPECT_EQ(data.GetLooksColor1(16), 0u);
  EXPECT_EQ(data.GetLooksColor2(-1), 0u);
  data.m_nSmallMapValue = 4;
  data.m_MapData.push_back("x");
  data.SetCtrlKey(2, 20);
  data.Clear();
  EXPECT_EQ(data.m_nSmallMapValue, 0);
  EXPECT_TRUE(data.m_MapData.empty());
  EXPECT_EQ(data.GetFace(20).nCtrlSlot, 2);  // the bindings stay
  EXPECT_EQ(data.GetCtrlKey(2), 20);
}

}  // namespace
