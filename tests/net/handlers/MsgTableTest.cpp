// The program's handler table as a whole: one handler per type, a valid sample
// of each, and hostile bodies of every registered type dispatched against a
// small game world: every cut of a valid payload and seeded random bodies end
// without a crash and with at most one exception-log line each.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/app/GameObjects.h"
#include "platform/http/Http.h"
#include "platform/web/WebPage.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GameData.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/MsgSamples.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Shell.h"
#include "support/app/GameState.h"
#include "support/app/GameWorld.h"
#include "support/app/Recording.h"
#include "world/GameMap.h"

namespace {

std::map<WORD, const CGameControl::SMsgHandler*> ProgramRows() {
  std::map<WORD, const CGameControl::SMsgHandler*> rows;
  for (int f = 0; f < kMsgFamilyCount; f++)
    for (int i = 0; i < kMsgFamilies[f]->nCount; i++) rows.emplace(kMsgFamilies[f]->pRows[i].wType, &kMsgFamilies[f]->pRows[i]);
  return rows;
}

// The 295 server message types the hub knows. When every family has landed
// the program's table holds exactly these.
const std::set<WORD> kHubTypes = {
    6, 7, 10, 11, 21, 30, 32, 36, 37, 38, 39, 40, 41, 43, 44, 45, 46, 51, 52, 54, 70, 100, 103, 104, 107, 131,
    172, 173, 187, 200, 201, 202, 203, 210, 211, 212, 256, 264, 274, 276, 278, 280, 291, 292, 400, 401, 416,
    417, 418, 433, 434, 437, 439, 449, 450, 451, 452, 453, 454, 455, 458, 459, 460, 461, 465, 466, 467, 468,
    469, 470, 472, 508, 518, 519, 520, 521, 522, 525, 527, 528, 532, 533, 534, 543, 544, 600, 601, 610, 611,
    613, 618, 633, 634, 635, 636, 640, 641, 642, 643, 644, 645, 646, 647, 648, 649, 650, 651, 652, 653, 654,
    657, 658, 659, 661, 663, 664, 665, 666, 667, 668, 669, 670, 671, 673, 674, 675, 676, 677, 681, 682, 683,
    684, 686, 687, 688, 689, 693, 695, 700, 702, 704, 705, 707, 708, 709, 710, 711, 712, 714, 717, 721, 722,
    723, 724, 725, 728, 729, 736, 750, 751, 753, 754, 756, 758, 759, 760, 761, 762, 763, 764, 767, 768, 769,
    770, 771, 801, 802, 804, 805, 807, 808, 809, 816, 835, 837, 839, 841, 849, 857, 865, 867, 869, 870, 871,
    873, 875, 876, 883, 884, 885, 886, 887, 891, 896, 897, 899, 901, 902, 909, 910, 911, 912, 913, 916, 917,
    944, 945, 947, 949, 951, 1044, 1072, 1090, 1092, 1094, 1096, 1097, 1099, 1102, 1107, 1109, 1111, 1113, 1121,
    1122, 1136, 1137, 1152, 1154, 1158, 1201, 1205, 1207, 1280, 1302, 1303, 1305, 1352, 1409, 1413, 1424, 1426,
    1427, 1428, 1429, 1430, 1431, 1434, 1441, 1443, 1457, 1461, 1463, 1537, 1714, 1716, 1718, 1732, 1744, 1799,
    2017, 2068, 2570, 2808, 2810, 2811, 2812, 2813, 2814, 2826, 2827, 3021, 3603, 3604, 4233, 4627, 12690,
    24660, 26712, 34177, 34896, 34904, 38288, 65501, 65533
};

TEST(MsgTable, ProgramTableHasOneHandlerPerType) {
  std::set<WORD> types;
  for (int f = 0; f < kMsgFamilyCount; f++) {
    for (int i = 0; i < kMsgFamilies[f]->nCount; i++) {
      const CGameControl::SMsgHandler& row = kMsgFamilies[f]->pRows[i];
      EXPECT_TRUE(types.insert(row.wType).second) << row.wType;
      EXPECT_NE(row.pfn, nullptr) << row.wType;
      EXPECT_NE(row.pszName, nullptr) << row.wType;
      EXPECT_TRUE(kHubTypes.count(row.wType)) << row.wType << " is no type of the hub";
    }
  }
  EXPECT_EQ(kHubTypes.size(), 295u);
}

TEST(MsgTable, EveryRegisteredTypeHasAValidSample) {
  std::set<WORD> sampled;
  for (const test::SMsgSample& s : test::MsgSamples()) sampled.insert(s.type);
  for (const auto& [type, row] : ProgramRows()) EXPECT_TRUE(sampled.count(type)) << type << " " << row->pszName;
}

void IgnorePage(const char*, void*) {}

class HostileMsgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadGameData());
    BuildShareText();
    g_pGameMap = &map;
    g_pGameControl = &control;
    g_pMainWnd = &root;
    platform::SetWebPageHook(IgnorePage, nullptr);
    // Board messages start page requests: their hidden pages never reach the network.
    platform::SetHttpHook([](const platform::HttpRequest&, std::string&) { return false; });
    test::ResetGameWideState();
  }
  // Messages of every type fill the game-wide records and managers: the
  // next test must not find them filled.
  void TearDown() override {
    test::ResetGameWideState();
    platform::SetWebPageHook(nullptr, nullptr);
    platform::WaitWebFetches(10000);
    platform::TakeWebValues();
    platform::SetHttpHook(nullptr);
    g_pMainWnd = nullptr;
    g_pGameControl = nullptr;
    g_pGameMap = nullptr;
    FreeShareText();
  }
  // Dispatches one payload and returns how many lines it added to the log.
  // The log is emptied after each count (every write opens it anew), so that
  // thousands of dispatches do not read an ever longer file.
  int Dispatch(const std::string& payload) {
    const int before = LogLines();
    control.GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
    test::CallLog().clear();
    const int added = LogLines() - before;
    std::ofstream(world.dir.File("exception.log"), std::ios::trunc);
    return added;
  }
  int LogLines() const { return world.LogLines(); }

  test::GameWorld world;
  platform::ScopedManualClock clock;
  CGameMap map;
  CGameControl control{kMsgFamilies, kMsgFamilyCount};
  test::RecordingMainWnd root;
};

TEST_F(HostileMsgTest, EveryCutOfAValidPayloadEndsWithAtMostOneLogLine) {
  for (const test::SMsgSample& sample : test::MsgSamples()) {
    for (size_t cut = 0; cut <= sample.payload.size(); cut++) {
      EXPECT_LE(Dispatch(sample.payload.substr(0, cut)), 1) << sample.type << " cut at " << cut;
    }
  }
}

TEST_F(HostileMsgTest, RandomBodiesOfEveryTypeEndWithAtMostOneLogLine) {
  std::mt19937 random(20261214);
  for (const auto& [type, row] : ProgramRows()) {
    for (int round = 0; round < 24; round++) {
      std::string payload(MsgHeader::kSize + random() % 600, '\0');
      for (char& c : payload) c = static_cast<char>(random());
      payload[4] = static_cast<char>(type & 0xFF);
      payload[5] = static_cast<char>(type >> 8);
      EXPECT_LE(Dispatch(payload), 1) << row->pszName << " round " << round;
    }
  }
}

}  // namespace
