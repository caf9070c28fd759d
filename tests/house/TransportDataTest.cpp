// The transport devices' data: field lists of the fireplace's hits, maps and
// own map and of the pointing device's maps and recent points, each read in
// whole groups from texts written by the NUL-field writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/house/TransportData.h"
#include "engine/game/MsgBoxMgr.h"
#include "tools/packwriter/NulFields.h"

namespace {

using packwriter::NulFields;

// The pointer borrows the string's buffer, so the string has to outlive the parse call.
const BYTE* TransportBytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }
int TransportLength(const std::string& s) { return static_cast<int>(s.size()); }

// Both managers and the message box queue are static, so each test clears them afterwards;
// otherwise lists, flags or boxes would show up in the next test.
class TransportDataTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CFireplaceTransportMgr::Reset();
    CPointingTransportMgr::Reset();
    CMsgBoxMgr::Clear();
  }
  // Drains the queue into "text/OK code" strings. Reading empties it, so a second call in the same
  // test sees only the boxes raised since the first.
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    tagMsgBoxInfo info;
    while (CMsgBoxMgr::PopMsg(info)) texts.push_back(info.strText + "/" + std::to_string(info.nOkCode));
    return texts;
  }
};

// The second field of a group decides the kind: an empty owner gives 0, a named one gives 1. The
// record count is the number of fields divided by four, rounded down, so 3 fields give none.
TEST_F(TransportDataTest, HitsAreReadInGroupsOfFourAndTheOwnerGivesTheKind) {
  struct SCase {
    std::vector<std::string> fields;
    size_t records;
    int kind;
  } cases[] = {
      {{"A", "", "10", "20"}, 1, 0},
      {{"A", "B", "10", "20"}, 1, 1},
      {{"A", "", "10", "20", "C", "D", "30"}, 1, 0},  // seven fields: the incomplete group is dropped
      {{"A", "", "10"}, 0, 0},
  };
  for (const SCase& c : cases) {
    const std::string body = NulFields(c.fields);
    CFireplaceTransportMgr::ParseTargets(TransportBytes(body), TransportLength(body));
    ASSERT_EQ(CFireplaceTransportMgr::s_Targets.size(), c.records) << c.fields.size();
    // With no records there is no element 0 to look at.
    if (!c.records) continue;
    const STransportTarget& t = CFireplaceTransportMgr::s_Targets[0];
    EXPECT_EQ(t.nKind, c.kind);
    EXPECT_EQ(t.strName, "A");
    EXPECT_EQ(t.strOwner, c.fields[1]);
    EXPECT_EQ(t.nX, 10);
    EXPECT_EQ(t.nY, 20);
  }
  // Even the three-field case, which yields no target, raised no box. The alert below comes with
  // the empty input, not with an empty result.
  EXPECT_TRUE(BoxTexts().empty());
  CFireplaceTransportMgr::ParseTargets(nullptr, 0);
  EXPECT_TRUE(CFireplaceTransportMgr::s_Targets.empty());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"没有搜索到该地图上的任何目标点！/0"});
}

TEST_F(TransportDataTest, CrossMapHitsAskToPayWithTheirCount) {
  // Set beforehand so that the check after the parse proves that a new search result takes the
  // paid mark back.
  CFireplaceTransportMgr::s_byTargetsPaid = 1;
  const std::string body = packwriter::TransportTargetFields({{"A", "", 1, 2}, {"B", "C", 3, 4}});
  CFireplaceTransportMgr::ParseSearchResult(TransportBytes(body), TransportLength(body));
  EXPECT_EQ(CFireplaceTransportMgr::s_byTargetsPaid, 0);
  EXPECT_EQ(CFireplaceTransportMgr::s_Targets.size(), 2u);
  // Two groups of four fields make the 2 in the text; the 1617 behind the slash is the box's OK
  // code, where the plain alert has 0.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"已经搜索到该地图上的2个目标点，显示这些目标需要消耗一个竹蜻蜓/1617"});
  // No hits: only the alert, no payment asked.
  CFireplaceTransportMgr::ParseSearchResult(nullptr, 0);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"没有搜索到该地图上的任何目标点！/0"});
}

TEST_F(TransportDataTest, FireplaceMapTakesTheLastWholeGroup) {
  // Seven fields make two groups of three and a leftover "9". The second group overwrites the
  // first, and the leftover is dropped instead of becoming a new map id.
  std::string body = NulFields({"5", "12", "Meadow", "7", "14", "Hill", "9"});
  CFireplaceTransportMgr::ParseFireplaceMap(TransportBytes(body), TransportLength(body));
  EXPECT_EQ(CFireplaceTransportMgr::s_strFireplaceMapId, "7");
  EXPECT_EQ(CFireplaceTransportMgr::s_wFireplaceMapId, 7);
  EXPECT_EQ(CFireplaceTransportMgr::s_wFireplaceMapFile, 14);
  EXPECT_EQ(CFireplaceTransportMgr::s_strFireplaceMapName, "Hill");
  CFireplaceTransportMgr::ParseFireplaceMap(nullptr, 0);  // nothing changes
  EXPECT_EQ(CFireplaceTransportMgr::s_strFireplaceMapName, "Hill");
  CFireplaceTransportMgr::SetSearchMap(205, 3, "Dock");
  EXPECT_EQ(CFireplaceTransportMgr::s_strSearchMapId, "205");
  body = packwriter::TransportMapFields({{205, 3, "Dock"}, {1, 1, "Town"}});
  CFireplaceTransportMgr::ParseMapList(TransportBytes(body), TransportLength(body));
  ASSERT_EQ(CFireplaceTransportMgr::s_Maps.size(), 2u);
  EXPECT_EQ(CFireplaceTransportMgr::s_Maps[0].nMapId, 205);
  EXPECT_EQ(CFireplaceTransportMgr::s_Maps[0].nMapFile, 3);
  EXPECT_EQ(CFireplaceTransportMgr::s_Maps[0].strName, "Dock");  // the fireplace adds no level
  CFireplaceTransportMgr::Reset();
  EXPECT_TRUE(CFireplaceTransportMgr::s_Maps.empty());
  EXPECT_TRUE(CFireplaceTransportMgr::s_strFireplaceMapId.empty());
}

// The map id picks the suffix: 3 gives level 45, while 9, 1 and 2 leave the name bare. An id the
// table lacks is shown with level 0 instead of being left bare.
TEST_F(TransportDataTest, PointingMapNamesCarryTheLevelTheySuit) {
  struct SCase {
    int mapId;
    const char* shown;
  } cases[] = {
      {3, "Name，适合45级"}, {9, "Name"},          {1, "Name"},           {2, "Name"},
      {215, "Name，适合40级"}, {572, "Name，适合80级"}, {9999, "Name，适合0级"},  // not in the table
  };
  for (const SCase& c : cases) {
    const std::string body = packwriter::TransportMapFields({{c.mapId, 1, "Name"}});
    CPointingTransportMgr::ParseMapList(TransportBytes(body), TransportLength(body));
    ASSERT_EQ(CPointingTransportMgr::s_Maps.size(), 1u);
    EXPECT_EQ(CPointingTransportMgr::s_Maps[0].strName, c.shown) << c.mapId;
  }
  EXPECT_EQ(CPointingTransportMgr::LevelTable().count(9999), 1u);  // the lookup added it
  // The table is static and the lookup has grown it, so the entry is taken out again before other
  // tests use it.
  CPointingTransportMgr::LevelTable().erase(9999);
}

TEST_F(TransportDataTest, DeviceInfoGivesValueCurrentMapAndRecentPoints) {
  // The fields are the device value, the current map and then one field for each recent point, so
  // {7, 9, Gate, Dock} gives two points with indexes 0 and 1.
  std::string body = packwriter::PointingDeviceFields(7, 9, {"Gate", "Dock"});
  CPointingTransportMgr::ParseDeviceInfo(TransportBytes(body), TransportLength(body));
  EXPECT_EQ(CPointingTransportMgr::s_nDeviceValue, 7);
  EXPECT_EQ(CPointingTransportMgr::s_nCurrentMap, 9);
  ASSERT_EQ(CPointingTransportMgr::s_Recent.size(), 2u);
  EXPECT_EQ(CPointingTransportMgr::s_Recent[1].strText, "Dock");
  EXPECT_EQ(CPointingTransportMgr::s_Recent[1].nIndex, 1);
  EXPECT_EQ(CPointingTransportMgr::s_byHasRecent, 1);
  // Two fields: no recent points.
  body = packwriter::PointingDeviceFields(8, 10, {});
  CPointingTransportMgr::ParseDeviceInfo(TransportBytes(body), TransportLength(body));
  EXPECT_TRUE(CPointingTransportMgr::s_Recent.empty());
  EXPECT_EQ(CPointingTransportMgr::s_byHasRecent, 0);
  EXPECT_EQ(CPointingTransportMgr::s_nCurrentMap, 10);
  // An empty first point does not count as having recent points.
  body = packwriter::PointingDeviceFields(8, 10, {"", "Dock"});
  CPointingTransportMgr::ParseDeviceInfo(TransportBytes(body), TransportLength(body));
  // The first point alone decides the flag: "Dock" in second place does not raise it.
  EXPECT_EQ(CPointingTransportMgr::s_byHasRecent, 0);
  CPointingTransportMgr::Reset();
  // -1 means that no recent point is chosen; 0 would be the index of the first one.
  EXPECT_EQ(CPointingTransportMgr::s_nChosenRecent, -1);
}

TEST_F(TransportDataTest, RequestBodiesOfThePointingDevice) {
  // Coordinates are cut to 16 bits before they are written as text: -1 becomes 65535 and 65537
  // becomes 1. NULs separate the fields but none ends the body, hence 4 + 6 + 2 + 1 = 13 bytes.
  EXPECT_EQ(PointingPointBody(205, -1, 65537, 1), std::string("205\0" "65535\0" "1\0" "1", 13));
  CPointingTransportMgr::s_nChosenRecent = 2;
  CPointingTransportMgr::s_nDeviceValue = 0x01020304;
  // This body is binary: the chosen index in two bytes, the device value in four, both low byte
  // first, then the argument in one, 7 bytes in all. It reads the index and value from the
  // manager, so they are set first.
  EXPECT_EQ(PointingRecentBody(1), std::string("\x02\0\x04\x03\x02\x01\x01", 7));
}

TEST_F(TransportDataTest, MapFileNumbersOutsideTheFileRangeLoadNothing) {
  // One number lies below zero and the other above 65535. Both must be refused with false, and the
  // map's width must still be 0.
  EXPECT_FALSE(CPointingTransportMgr::LoadMap(-1));
  EXPECT_FALSE(CFireplaceTransportMgr::LoadMap(70000));
  EXPECT_EQ(CFireplaceTransportMgr::s_nMapWidth, 0);
}

}  // namespace
