// The arena family: lists read into the PK manager by sub-type with their
// windows, the gate of status bit 8, the fight's result and end, the board,
// and the requests byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainwnd/AccelWnd.h"
#include "net/handlers/FamilyFixture.h"
#include "model/pk/PKMgr.h"
#include "pk/PkBoardMgr.h"
#include "world/Character.h"

namespace arena_test {

using family_test::Message;
using family_test::SPost;

const std::string kPlayers = std::string("\x02\x02\x00" "AB" "\x01\x01\x00\x1E", 9) + std::string(3, '\0');

// The nine blocks in member order.
std::vector<const CStreamBlockBase*> Blocks() {
  return {&CPKMgr::m_SingleList, &CPKMgr::m_GroupList, &CPKMgr::m_MatchList, &CPKMgr::m_ChallengeList,
          &CPKMgr::m_ObserveList, &CPKMgr::m_Comment,  &CPKMgr::m_MeleeMaps, &CPKMgr::m_Score,
          &CPKMgr::m_ScoreRank};
}

// The name of the first record a block holds, looking at its lists from the
// most derived; empty when it holds none.
std::string FirstName(const CStreamBlockBase* block) {
  if (auto* rank = dynamic_cast<const CScoreRank*>(block); rank && rank->GetRecord(0)) return rank->GetRecord(0)->m_szName;
  if (auto* score = dynamic_cast<const CPkScore*>(block)) return score->GetTeam(0).m_szName;
  if (auto* match = dynamic_cast<const CMatchArena*>(block); match && match->GetMatchData(0))
    return match->GetMatchData(0)->m_szName;
  if (auto* group = dynamic_cast<const CGroupArena*>(block); group && group->GetGroupData(0))
    return group->GetGroupData(0)->m_szName;
  if (auto* single = dynamic_cast<const CArenaBlock*>(block); single && single->GetData(0)) return single->GetData(0)->m_szName;
  return std::string();
}

class ArenaMessagesTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    g_pCharacter->m_SelfHelper.SetStatus(8);
  }
  // Byte 6 the sub-type, byte 7 the status, u16 at 8 the npc face, at 10 the param.
  static std::string List(uint16_t type, int subType, int status, const std::string& body = kPlayers) {
    return Message(type, 0, static_cast<uint16_t>(subType | status << 8), 7, 30, body);
  }
};

TEST_F(ArenaMessagesTest, ListsAreReadBySubTypeAndOpenTheirWindows) {
  struct Case {
    uint16_t type;
    int subType;
    const CStreamBlockBase* block;  // null: none
    std::vector<SPost> posts;
  };
  const Case cases[] = {
      {278, 1, &CPKMgr::m_SingleList, {{870, 0, 0}, {872, 0, 0}, {869, 1, 0}}},
      {278, 13, &CPKMgr::m_SingleList, {{870, 0, 0}, {872, 0, 0}, {869, 4, 0}}},
      {278, 2, &CPKMgr::m_GroupList, {{869, 0, 0}, {872, 0, 0}, {870, 1, 0}}},
      {278, 3, &CPKMgr::m_GroupList, {{869, 2, 0}}},
      {278, 4, nullptr, {{869, 0, 0}, {870, 0, 0}, {872, 1, 0}}},
      {278, 6, &CPKMgr::m_MeleeMaps, {{873, 1, 0}}},
      {278, 7, &CPKMgr::m_MatchList, {{869, 0, 0}, {872, 0, 0}, {870, 2, 0}}},
      {278, 11, &CPKMgr::m_Score, {}},
      {278, 12, &CPKMgr::m_ScoreRank, {{885, 1, 0}}},
      {278, 5, nullptr, {}},
      {280, 2, &CPKMgr::m_ChallengeList, {{871, 2, 0}}},
      {280, 13, &CPKMgr::m_ChallengeList, {{871, 1, 0}}},
      {280, 3, nullptr, {}},
  };
  for (const Case& c : cases) {
    CPKMgr::Clear();
    Feed(List(c.type, c.subType, 4));
    EXPECT_EQ(TakePosts(), c.posts) << c.type << "/" << c.subType;
    for (const CStreamBlockBase* b : Blocks()) {
      const CStreamBlockBase& block = *b;
      // The melee maps start their records with tag 12: the players' list fills none.
      const bool filled = b == c.block && b != &CPKMgr::m_MeleeMaps;
      EXPECT_EQ(FirstName(b), filled ? "AB" : "") << c.type << "/" << c.subType << " " << b->GetDTIName();
      EXPECT_EQ(block.m_wNpcFace, b == c.block ? 7 : 0) << c.type << "/" << c.subType << " " << b->GetDTIName();
      if (b != c.block) continue;
      EXPECT_EQ(block.m_byStatus, 4);
      EXPECT_EQ(block.m_wParam, 30);
      if (c.type == 280) {
        EXPECT_EQ(block.m_byListKind, c.subType == 13 ? 13 : 0);
      }
    }
  }
}

TEST_F(ArenaMessagesTest, WithStatusBit8ClearNeitherListsNorRequestsDoAnything) {
  for (int bit = 0; bit < 32; bit++) g_pCharacter->m_SelfHelper.SetStatus(bit);
  g_pCharacter->m_SelfHelper.ClearStatus(8);
  Feed(List(278, 1, 0));
  Feed(List(280, 2, 0));
  Feed(List(278, 10, 0));
  EXPECT_EQ(CPKMgr::m_SingleList.GetCount(), 0u);
  EXPECT_EQ(CPKMgr::m_ChallengeList.GetCount(), 0u);
  EXPECT_TRUE(TakePosts().empty());
  EXPECT_EQ(control.SEND_PK_Status_Query(1, 2), 0);
  EXPECT_EQ(control.SEND_QueryArena(1, 2, 3), 0);
  EXPECT_EQ(control.SEND_AnswerChallenge(1, 2), 0);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ArenaMessagesTest, AChallengeFightStartsOnlyWithAList) {
  Feed(List(278, 8, 0, std::string()));  // the header alone: an empty list, no window
  std::vector<SPost> posts = TakePosts();
  EXPECT_EQ(std::count(posts.begin(), posts.end(), SPost{871, 4, 0}), 0);
  EXPECT_EQ(CPKMgr::m_ChallengeList.GetMatchCount(), 0u);
  // The bar's page when the fight starts is the one to return to.
  ASSERT_NE(GetAccelWnd(), nullptr);
  GetAccelWnd()->SwitchToPage(1);
  Feed(List(278, 8, 0));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{869, 0, 0}, {872, 0, 0}, {870, 0, 0}, {871, 0, 0}, {873, 0, 0},
                                             {804, 2, 2}, {882, 0, 0}, {824, 0, 0}, {871, 4, 0}}));
  EXPECT_EQ(CPKMgr::SavedAccelPage, 1);
  EXPECT_EQ(FirstName(&CPKMgr::m_ChallengeList), "AB");

  // The fight ends: the dead state goes, the windows close and the shortcut
  // bar returns to its page.
  g_pCharacter->SetStateBits(0x600001);
  g_pCharacter->m_SelfHelper.SetCurDrug(0, 77);
  Feed(List(278, 10, 0));
  EXPECT_EQ(g_pCharacter->GetStateBits() & 0x600000, 0u);
  EXPECT_EQ(g_pCharacter->m_SelfHelper.GetCurDrug(0), 0u);  // the recorded potion is forgotten
  EXPECT_EQ(g_pCharacter->m_SelfHelper.GetCurDrug(1), 0u);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{869, 0, 0}, {872, 0, 0}, {870, 0, 0}, {871, 0, 0}, {873, 0, 0},
                                             {804, 2, 1}, {882, 2, 0}}));
  EXPECT_EQ(CPKMgr::SavedAccelPage, -2);
  EXPECT_EQ(CPKMgr::m_ChallengeList.GetMatchCount(), 0u);
}

TEST_F(ArenaMessagesTest, TheResultShowsTheCommentUnlessTheMapOrStateForbidIt) {
  struct Case {
    int pkType;
    int before;   // the comment's status before
    int result;
    bool shown;
  };
  const Case cases[] = {
      {21, 0, 1, true},  {20, 0, 1, false},  // the PK type 20 shows no comment
      {21, 0, 2, false}, {21, 7, 2, true},   // result 2 only after a state of 2 or 7
      {21, 2, 2, false},                     // state 2 without the dying bit
      {5, 0, 1, false},  {0, 7, 0, false},   // outside the arenas: neither effect nor comment
  };
  for (const Case& c : cases) {
    g_pCharacter->SetMapPKType(static_cast<BYTE>(c.pkType));
    CPKMgr::SetServerComment(nullptr, 0, 0, static_cast<BYTE>(c.before), 0);
    Feed(List(278, 9, c.result, "well fought"));
    std::vector<SPost> posts = TakePosts();
    EXPECT_EQ(std::count(posts.begin(), posts.end(), SPost{871, 5, 0}), c.shown ? 1 : 0) << c.pkType << c.before;
    if (c.shown) {
      EXPECT_EQ(CPKMgr::m_Comment.m_strComment, "well fought");
    }
  }
}

TEST_F(ArenaMessagesTest, BoardAndRequests) {
  Feed(Message(1122, 131, 0, 0, 0, "odds"));
  EXPECT_EQ(CPkBoardMgr::Get().m_LiveMsgs.ParagraphCount(), 1);
  // 1332 closes the extra shortcut bar off an arena map.
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{890, 3, 0}, {1332, 0, 0}, {882, 2, 0}}));
  Feed(Message(1122, 133));
  EXPECT_EQ(CPkBoardMgr::Get().m_LiveMsgs.ParagraphCount(), 0);
  control.SEND_PK_Status_Query(1, 2, "x", 1);
  control.SEND_QueryArena(3, 4, 0x0506);
  control.SEND_AnswerChallenge(13, 1);
  control.SEND_PkBoardOper(7, "bet 5");
  control.SEND_PkBoardOper(8, "bet 5", 3);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{Message(1123, 0), Message(277, 0, 0x0201, 0, 0, "x"),
                                                  Message(279, 0, 0x0403, 0x0506), Message(281, 0, 0x010D),
                                                  Message(1123, 7, 0, 0, 0, "bet 5"), Message(1123, 8, 0, 0, 0, "bet")}));
}

}  // namespace arena_test
