// The arena board's model: groups filed into levels (a repeated level record
// files twice, sub-operation 129 files nothing), members updated in place,
// the leader's name taking the group's, the out count, the level list with an
// unterminated description, the watched pair and its countdown.
#include <gtest/gtest.h>

#include <string>

#include "pk/PkBoardMgr.h"
#include "tools/packwriter/PkBoardWriter.h"

namespace pk_board_test {

using packwriter::BoardGroup;
using packwriter::BoardInfo;
using packwriter::BoardMember;
using packwriter::PropRecord;

class PkBoardMgrTest : public ::testing::Test {
 protected:
  void SetUp() override { board.Clear(); }
  void TearDown() override { board.Clear(); }
  void Parse(int op, const std::string& body) {
    board.ParseData(op, reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  }
  static std::string Int(int32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }

  CPkBoardMgr& board = CPkBoardMgr::Get();
};

TEST_F(PkBoardMgrTest, LevelListWithAnUnterminatedDescription) {
  Parse(130, PropRecord(0, "sub") + PropRecord(1, "main") + PropRecord(3, "\x07") +
                 PropRecord(2, Int(5) + std::string("初级\0", 5) + Int(6) + "高级"));
  EXPECT_EQ(board.m_strSubTitle, "sub");
  EXPECT_EQ(board.m_strBoardTitle, "main");
  EXPECT_EQ(board.m_byBoardFlag, 7);
  ASSERT_EQ(board.m_Levels.size(), 3u);
  EXPECT_EQ(board.m_Levels[0].nId, 128);
  EXPECT_EQ(board.m_Levels[0].strDesc, "全部");
  EXPECT_EQ(board.m_Levels[2].nId, 6);
  EXPECT_EQ(board.m_Levels[2].strDesc, "高级");
  EXPECT_EQ(board.m_strTitle, "竞技看板");
  board.Clear();
  EXPECT_TRUE(board.m_Levels.empty());
  EXPECT_EQ(board.m_strBoardTitle, "main");  // the titles stay
}

TEST_F(PkBoardMgrTest, GroupsAreFiledByTheirLevelRecords) {
  Parse(130, BoardInfo("", "", {{5, "a"}}));
  // A repeated level record files the group twice; 129 files nothing.
  Parse(128, BoardGroup("Ann", 11, 5, {{"Ann"}}) + PropRecord(2, Int(5)));
  Parse(129, PropRecord(0, "Ann") + PropRecord(2, Int(6)));
  ASSERT_EQ(board.m_Groups.size(), 1u);  // selected by name, not added again
  EXPECT_EQ(board.m_Groups[0].m_nLevelId, 6);
  EXPECT_EQ(board.FindLevel(5)->vecGroupIds, (std::vector<int32_t>{11, 11}));
  EXPECT_EQ(board.FindLevel(128)->vecGroupIds, (std::vector<int32_t>{11, 11}));
  EXPECT_EQ(board.FindLevel(5)->GetMatch(2), 0);
  // Records before a name have no group.
  Parse(128, PropRecord(1, Int(99)) + PropRecord(3, std::string("Zed\0", 4)));
  EXPECT_EQ(board.FindGroup(99), nullptr);
  EXPECT_EQ(board.FindGroup(0), nullptr);
}

TEST_F(PkBoardMgrTest, MembersLeaderAndOutCount) {
  BoardMember first{"Bo"}, second{"Cy"};
  Parse(128, BoardGroup("team", 3, 1, {first, second}));
  CPkBoardMgr::CPkPlayerGroup* group = board.FindGroup(3);
  ASSERT_NE(group, nullptr);
  // No leader flag: the first member's name stays the group's.
  EXPECT_EQ(group->m_strName, "Bo");
  EXPECT_EQ(group->m_dwFlags & 2, 2u);
  // The second member again, now the leader and out: updated in place.
  second.flags = 1;
  second.health = 0;
  second.wins = 4;
  Parse(129, PropRecord(0, "Bo") + packwriter::BoardMemberRecord(second));
  EXPECT_EQ(group->m_strName, "Cy");
  EXPECT_EQ(group->GetPlayerCount(), 2);
  EXPECT_EQ(group->m_nOutCount, 1);
  EXPECT_EQ(group->FindPlayer("Cy")->byWins, 4);
  // A record of fewer bytes leaves the rest; one without a 0 byte is ignored.
  Parse(129, PropRecord(0, "Cy") + PropRecord(3, std::string("Cy\0\x01\x32", 5)) + PropRecord(3, "Dee"));
  EXPECT_EQ(group->FindPlayer("Cy")->byHealth, 0x32);
  EXPECT_EQ(group->FindPlayer("Cy")->byWins, 4);
  EXPECT_EQ(group->GetPlayerCount(), 2);
  EXPECT_EQ(group->m_nOutCount, 1);  // a member above 0 leaves the count
}

TEST_F(PkBoardMgrTest, WatchedPairAndItsCountdown) {
  Parse(128, BoardGroup("Ann", 1, 1, {{"Ann"}}, "Bob") + BoardGroup("Bob", 2, 1, {{"Bob"}}, "Ann"));
  Parse(132, "Ann");
  EXPECT_EQ(board.m_Watching.nIds[0], 1);
  EXPECT_EQ(board.m_Watching.nIds[1], 2);
  EXPECT_EQ(board.m_Watching.nFlags, 1);
  Parse(132, "nobody");
  EXPECT_EQ(board.GetCurWatchingId(), 0);
  EXPECT_EQ(board.m_Watching.nFlags, 0);

  CPkBoardMgr::CPkPlayerGroup& g = *board.FindGroup(1);
  g.m_nCountdown = 90;
  g.m_dwCountdownStamp = 1000;
  EXPECT_EQ(g.GetLeftSeconds(1000), 0);  // the clock has not passed the stamp
  EXPECT_EQ(g.GetLeftSeconds(31999), 60);
  EXPECT_EQ(g.GetLeftSeconds(200000), 0);
  g.m_dwCountdownStamp = 0;
  EXPECT_EQ(g.GetLeftSeconds(5000), 0);
}

TEST_F(PkBoardMgrTest, CommentaryKeepsTheLastLines) {
  for (int i = 0; i < CPkBoardMgr::kLiveLines + 20; i++) Parse(131, "line " + std::to_string(i));
  EXPECT_EQ(board.m_LiveMsgs.ParagraphCount(), CPkBoardMgr::kLiveLines);
}

}  // namespace pk_board_test
