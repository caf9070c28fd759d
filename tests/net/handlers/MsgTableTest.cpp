// The program's handler table as a whole: one handler per type, a valid sample
// of each, and hostile bodies of every registered type dispatched against a
// small game world: every cut of a valid payload and seeded random bodies end
// without a crash and with at most one exception-log line each.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>

#include "engine/app/GameObjects.h"
#include "engine/core/SharedTables.h"
#include "engine/game/GameData.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/MsgSamples.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Shell.h"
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

TEST(MsgTable, ProgramTableHasOneHandlerPerType) {
  std::set<WORD> types;
  for (int f = 0; f < kMsgFamilyCount; f++) {
    for (int i = 0; i < kMsgFamilies[f]->nCount; i++) {
      const CGameControl::SMsgHandler& row = kMsgFamilies[f]->pRows[i];
      EXPECT_TRUE(types.insert(row.wType).second) << row.wType;
      EXPECT_NE(row.pfn, nullptr) << row.wType;
      EXPECT_NE(row.pszName, nullptr) << row.wType;
    }
  }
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
  }
  void TearDown() override {
    platform::SetWebPageHook(nullptr, nullptr);
    CMsgBoxMgr::Clear();
    g_pMainWnd = nullptr;
    g_pGameControl = nullptr;
    g_pGameMap = nullptr;
    FreeShareText();
  }
  // Dispatches one payload and returns how many lines it added to the log.
  int Dispatch(const std::string& payload) {
    size_t before = LogLines();
    control.GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
    test::CallLog().clear();
    return static_cast<int>(LogLines() - before);
  }
  size_t LogLines() const {
    std::string log = world.Log();
    size_t n = 0;
    for (char c : log) n += c == '\n';
    return n;
  }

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
