// Mission records read from the list message, and the seven lists.
#include <gtest/gtest.h>

#include <string>

#include "model/help/MissionMgr.h"
#include "tools/server/GameScript.h"
#include "tools/server/MissionScript.h"

namespace {

CMissionData ReadRecord(const std::string& message) {
  CMissionData record;
  EXPECT_TRUE(record.AnalyseAndInit(reinterpret_cast<const BYTE*>(message.data()), static_cast<int>(message.size())));
  return record;
}

TEST(MissionRecordTest, FieldsAreReadInOrderAndAnEmptyOneIsSteppedOver) {
  const struct {
    const char* body;
    int level, kind, param, abandonable;
    const char* status;
    const char* name;
    const char* guide;
  } cases[] = {
      {"12\x0C" "1\x0C" "0\x0C" "1\x0C" "done\x0C" "wolves\x0C" "find them", 12, 1, 0, 1, "done", "wolves", "find them"},
      // An empty second field is a field: the later ones keep their places.
      {"12\x0C\x0C" "3", 12, 0, 3, 0, "", "", ""},
      {"12\x0C" "2\x0C" "0\x0C" "0\x0C\x0Cname\x0C", 12, 2, 0, 0, "", "name", ""},
      // Without separators the level reads the leading digits.
      {"40x", 40, 0, 0, 0, "", "", ""},
      {"x\x0C" "5", 0, 5, 0, 0, "", "", ""},
  };
  for (const auto& c : cases) {
    const CMissionData r = ReadRecord(gamescript::Message(274, 0, 77, 1, 0, c.body));
    EXPECT_EQ(r.m_wId, 77);
    EXPECT_EQ(r.m_wLevel, c.level) << c.body;
    EXPECT_EQ(r.m_wKind, c.kind) << c.body;
    EXPECT_EQ(r.m_wParam, c.param) << c.body;
    EXPECT_EQ(r.m_wAbandonable, c.abandonable) << c.body;
    EXPECT_EQ(r.m_strStatus, c.status) << c.body;
    EXPECT_EQ(r.m_strName, c.name) << c.body;
    EXPECT_EQ(r.m_strGuide, c.guide) << c.body;
  }
  // The body ends at a zero byte; a message shorter than its header is no record.
  EXPECT_EQ(ReadRecord(gamescript::Message(274, 0, 1, 1, 0, std::string("9\x0C" "2\0" "\x0C" "7", 6))).m_wKind, 2);
  CMissionData none;
  none.m_wLevel = 3;
  EXPECT_FALSE(none.AnalyseAndInit(reinterpret_cast<const BYTE*>("short"), 5));
  EXPECT_EQ(none.m_wLevel, 0);
}

TEST(MissionRecordTest, ClearMissionEmptiesOneListOrAll) {
  CMissionMgr missions;
  for (int i = 0; i < CMissionMgr::kListCount; i++) {
    missions.List(i).records.resize(2);
    missions.List(i).complete = 1;
    missions.List(i).page = 4;
  }
  missions.ClearMission(3);
  for (int i = 0; i < CMissionMgr::kListCount; i++) {
    EXPECT_EQ(missions.List(i).records.empty(), i == 3) << i;
    EXPECT_EQ(missions.List(i).page, i == 3 ? 0 : 4) << i;
  }
  missions.ClearMission(8);  // no such list: nothing
  EXPECT_EQ(missions.List(0).records.size(), 2u);
  missions.ClearMission(7);
  for (int i = 0; i < CMissionMgr::kListCount; i++) {
    EXPECT_TRUE(missions.List(i).records.empty());
    EXPECT_EQ(missions.List(i).complete, 0);
  }
  EXPECT_STREQ(CMissionMgr::ListName(3), "marryinfo");
  EXPECT_EQ(CMissionMgr::ListOfKind(7), 6);
  EXPECT_EQ(CMissionMgr::ListOfKind(9), 0);
}

}  // namespace
