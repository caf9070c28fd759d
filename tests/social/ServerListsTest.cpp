// The server's social lists read from their property lists: the wedding
// register's couples and their fields, the common list's columns, rows and
// kept note, and the vote's candidates with their rates and leaders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/ServerLists.h"
#include "tools/packwriter/SocialListWriter.h"

namespace {

using packwriter::PropList;

void FeedWedding(const std::string& body) {
  CWeddingListMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
}
void FeedCommon(const std::string& body) {
  CCommonListMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
}
void FeedVotes(const std::string& body) {
  CVoteMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
}

class ServerListsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CWeddingListMgr::Instance().Clear();
    CCommonListMgr::Instance().Clear();
    CCommonListMgr::Instance().m_strNote.clear();
    CVoteMgr::Instance().Clear();
  }
};

TEST_F(ServerListsTest, WeddingFieldsAppendToTheLastCoupleAndNeedOne) {
  // Fields before any couple are dropped; a second groom record appends.
  FeedWedding(PropList({{1, "lost"}, {0, "01-02"}, {1, "Bo"}, {1, "b"}, {2, "Ann"}, {3, "x"}, {9, "skip"}, {0, "03-04"}}));
  const std::vector<CWeddingListMgr::SRecord>& records = CWeddingListMgr::Instance().m_Records;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].strTime, "01-02");
  EXPECT_EQ(records[0].strGroom, "Bob");
  EXPECT_EQ(records[0].strBride, "Ann");
  EXPECT_EQ(records[0].strExtra, "x");
  EXPECT_EQ(records[1].strTime, "03-04");
  EXPECT_EQ(records[1].strGroom, "");
  // A record that runs past the body ends the list there.
  std::string cut = PropList({{0, "05-06"}, {1, "Cy"}});
  cut.pop_back();
  FeedWedding(cut);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].strGroom, "");
}

TEST_F(ServerListsTest, CommonCellsFillRowsByTheColumnCount) {
  FeedCommon(packwriter::CommonListBody({"Top", {"name", "lv", "guild"}, {"a", "1", "g", "b", "2", "h", "c"}, "kept"}));
  const CCommonListMgr& list = CCommonListMgr::Instance();
  EXPECT_EQ(list.m_strTitle, "Top");
  EXPECT_EQ(list.m_ColumnWidths, (std::vector<int>{4, 2, 5}));
  ASSERT_EQ(list.m_Rows.size(), 3u);
  EXPECT_EQ(list.m_Rows[1], (std::vector<std::string>{"b", "2", "h"}));
  EXPECT_EQ(list.m_Rows[2], std::vector<std::string>{"c"});
  // The next list replaces the table, keeps the note and stops at type 0;
  // types 1 to 999 are skipped.
  FeedCommon(PropList({{1000, "Next"}, {5, "skip"}, {1002, "lone"}, {1002, "two"}, {0, ""}, {1000, "late"}}));
  EXPECT_EQ(list.m_strTitle, "Next");
  EXPECT_TRUE(list.m_ColumnTitles.empty());
  ASSERT_EQ(list.m_Rows.size(), 2u);  // without columns every cell is a row
  EXPECT_EQ(list.m_strNote, "kept");
}

TEST_F(ServerListsTest, VoteRatesAndLeadersByTable) {
  struct Case {
    std::vector<uint32_t> votes;
    std::vector<float> rates;
    std::vector<bool> leaders;
  } cases[] = {
      {{30, 10, 30}, {1.0f, 1.0f / 3, 1.0f}, {true, false, true}},
      {{0, 0}, {0.0f, 0.0f}, {false, false}},
      {{4000000000u, 2000000000u, 4000000000u}, {1.0f, 0.5f, 1.0f}, {true, false, true}},  // sum beyond 32 bits
      {{1, 1000000}, {1e-6f, 1.0f}, {false, true}},
  };
  for (const Case& c : cases) {
    CVoteMgr::Instance().Clear();
    std::vector<packwriter::VoteCandidate> candidates;
    for (size_t i = 0; i < c.votes.size(); i++) candidates.push_back({static_cast<uint32_t>(i + 1), "n", c.votes[i]});
    FeedVotes(packwriter::VoteListBody(candidates));
    for (size_t i = 0; i < c.votes.size(); i++) {
      const CVoteMgr::SItem* item = CVoteMgr::Instance().GetItem(static_cast<int>(i));
      ASSERT_NE(item, nullptr);
      EXPECT_NEAR(item->fRate, c.rates[i], 1e-6) << c.votes[i];
      EXPECT_EQ(item->bLeader, c.leaders[i]) << c.votes[i];
    }
  }
}

TEST_F(ServerListsTest, VoteRecordsNeedACurrentCandidateAndKeepFirstSeenOrder) {
  using packwriter::U32Bytes;
  FeedVotes(PropList({{1, "orphan"}, {2, U32Bytes(5)}, {0, U32Bytes(9)}, {1, "Nine"}, {0, U32Bytes(3)},
                      {2, U32Bytes(4)}, {0, U32Bytes(9)}, {2, U32Bytes(8)}, {0, "ab"}}));
  CVoteMgr& votes = CVoteMgr::Instance();
  EXPECT_EQ(votes.m_Order, (std::vector<DWORD>{9, 3}));
  EXPECT_EQ(votes.GetItem(0)->strName, "Nine");
  EXPECT_EQ(votes.GetItem(0)->dwVotes, 8u);
  EXPECT_FLOAT_EQ(votes.GetItem(1)->fRate, 0.5f);
  // A further message's records need its own candidate record first.
  FeedVotes(PropList({{2, U32Bytes(100)}, {0, U32Bytes(3)}, {2, U32Bytes(16)}}));
  EXPECT_EQ(votes.GetItem(0)->dwVotes, 8u);
  EXPECT_TRUE(votes.GetItem(1)->bLeader);
  EXPECT_FLOAT_EQ(votes.GetItem(0)->fRate, 0.5f);
}

}  // namespace
