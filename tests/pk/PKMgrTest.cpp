// The PK manager: the map-type predicates over every byte, the names and
// colours, the readers' clearing by selector and the page the shortcut bar
// returns to.
#include <gtest/gtest.h>

#include <string>

#include "engine/game/GameData.h"
#include "mainwnd/AccelWnd.h"
#include "model/pk/PKMgr.h"
#include "support/app/GameWorld.h"

namespace pk_mgr_test {

const BYTE* Bytes(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }
int Size(const std::string& s) { return static_cast<int>(s.size()); }

// One element stream of 8 bytes: a head of length 2, tag 2 and extra 0, the payload AB, then the
// zero head that ends the list. The size is passed because the zero bytes would cut a C string
// short.
const std::string kOne("\x02\x02\x00" "AB" "\x00\x00\x00", 8);

TEST(PKMgrTest, MapTypePredicatesOverEveryByte) {
  for (int t = 0; t < 256; t++) {
    // Type 21 is an arena and a PK map and shows no button; type 5 is a PK map whose button shows
    // but stays disabled; type 4 has it shown and enabled.
    const bool arena = t >= 20 && t <= 23;
    EXPECT_EQ(CPKMgr::IsArenaMapType(t), arena) << t;
    EXPECT_EQ(CPKMgr::IsPKMapType(t), t == 5 || t == 7 || t == 8 || arena) << t;
    EXPECT_EQ(CPKMgr::IsShowPKButton(t), t > 3 && !arena) << t;
    EXPECT_EQ(CPKMgr::IsEnablePKButton(t), t == 4 || t == 6) << t;
  }
}

TEST(PKMgrTest, NamesAndColoursByCode) {
  test::GameWorld world;
  g_pGameData->InitColorTable();
  // Palette index by difficulty code: code 2 must give the colour at 218.
  const int palette[] = {161, 146, 218, 116, 21};
  for (int d = 0; d < 5; d++) {
    EXPECT_NE(CPKMgr::GetDifficultyName(d), nullptr);
    EXPECT_EQ(CPKMgr::GetDifficultyColor(d), g_pGameData->GetColor(palette[d])) << d;
  }
  EXPECT_STREQ(CPKMgr::GetDifficultyName(2), "势均力敌");
  EXPECT_STREQ(CPKMgr::GetMeleeStateName(2), "已满");
  EXPECT_STREQ(CPKMgr::GetJobName(4), "牧师");
  // Codes on both sides of 0 to 4 give no name and colour 0; 5 is the first past the end.
  for (int bad : {-1, 5, 7, 255}) {
    EXPECT_EQ(CPKMgr::GetDifficultyName(bad), nullptr);
    EXPECT_EQ(CPKMgr::GetDifficultyColor(bad), 0u);
    EXPECT_EQ(CPKMgr::GetJobName(bad), nullptr);
  }
  EXPECT_EQ(CPKMgr::GetMeleeStateName(3), nullptr);
}

TEST(PKMgrTest, ReadersClearOnlyWhatTheirSelectorNames) {
  test::GameWorld world;
  CPKMgr::Clear();
  EXPECT_EQ(CPKMgr::m_Comment.m_byStatus, 7);
  // Selector 0 reads the teams and leaves the players, 1 reads the players and leaves the teams,
  // so after the second call both counts are 1.
  CPKMgr::ReadGroupList(Bytes(kOne), Size(kOne), 0, 1, 2, 3);
  CPKMgr::ReadGroupList(Bytes(kOne), Size(kOne), 1, 4, 5, 6);
  EXPECT_EQ(CPKMgr::m_GroupList.GetGroupCount(), 1u);  // the teams stay
  EXPECT_EQ(CPKMgr::m_GroupList.GetCount(), 1u);
  EXPECT_EQ(CPKMgr::m_GroupList.m_wNpcFace, 4);
  EXPECT_EQ(CPKMgr::m_GroupList.m_wParam, 6);
  CPKMgr::ReadGroupList(Bytes(kOne), Size(kOne), 0, 1, 2, 3);
  EXPECT_EQ(CPKMgr::m_GroupList.GetGroupCount(), 1u);  // replaced, not appended
  EXPECT_EQ(CPKMgr::m_GroupList.GetCount(), 1u);

  // Players, then teams from where the players stopped.
  const std::string two = kOne + kOne;
  // The first 8 bytes fill the players and the next 8 the teams, so a count of 1 in each shows
  // that the second read began at the right place.
  CPKMgr::ReadChallengerList(Bytes(two), Size(two), 0, 1, 2, 30);
  EXPECT_EQ(CPKMgr::m_ChallengeList.GetCount(), 1u);
  EXPECT_EQ(CPKMgr::m_ChallengeList.GetGroupCount(), 1u);
  EXPECT_EQ(CPKMgr::m_ChallengeList.m_wParam, 30);
  CPKMgr::ReadChallengerList(Bytes(two), Size(two), 3, 1, 2, 30);
  EXPECT_EQ(CPKMgr::m_ChallengeList.GetCount(), 0u);

  // A score of team 0's two lists alone leaves team 1 empty.
  CPKMgr::ReadPKScore(Bytes(two), Size(two), 0, 0, 0, 0);
  EXPECT_STREQ(CPKMgr::m_Score.GetTeam(0).m_szName, "AB");
  EXPECT_EQ(CPKMgr::m_Score.GetMemberCount(0), 1u);
  EXPECT_STREQ(CPKMgr::m_Score.GetTeam(1).m_szName, "");
  EXPECT_EQ(CPKMgr::m_Score.m_nTeam, 0);

  // An empty comment body stores an empty comment.
  CPKMgr::SetServerComment(Bytes(kOne), 0, 1, 2, 3);
  EXPECT_TRUE(CPKMgr::m_Comment.m_strComment.empty());
  EXPECT_EQ(CPKMgr::m_Comment.m_byStatus, 2);
  // The manager's members are static, so what this test stored would reach the tests after it.
  CPKMgr::Clear();
}

TEST(PKMgrTest, AFightWithoutAShortcutBarHasNoPageToReturnTo) {
  test::GameWorld world;
  ASSERT_EQ(GetAccelWnd(), nullptr);
  CPKMgr::ReadChallengerList(Bytes(kOne), Size(kOne), 2, 0, 0, 0);
  EXPECT_EQ(CPKMgr::SavedAccelPage, -1);
  EXPECT_EQ(CPKMgr::m_ChallengeList.GetMatchCount(), 1u);
  // Static too: the -1 must not reach later tests.
  CPKMgr::SavedAccelPage = -2;
  CPKMgr::Clear();
}

}  // namespace pk_mgr_test
