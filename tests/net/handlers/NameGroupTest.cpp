// Friend groups: member keys, the two display orders and their placement walk,
// group insertion in descending byte order, the messenger's lookups and
// NB_AddMember's additions, erasures and fallbacks.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/game/GlobalData.h"
#include "net/handlers/WorldMsgFixture.h"
#include "model/social/NameGroup.h"

namespace name_group_test {

// "role(flags hex)" of each member in order.
std::string Order(const CNameBase& group) {
  std::string out;
  for (const tagNameMember& m : group.Members()) {
    char flags[16];
    std::snprintf(flags, sizeof flags, "%x", static_cast<unsigned>(m.dwFlags));
    out += (out.empty() ? "" : " ") + m.strRoleName + "(" + flags + ")";
  }
  return out;
}

TEST(NameGroupTest, MemberKeysPreferTheNumberThenTheRoleNameThenTheName) {
  CNameBase group;
  group.AddMemberName("twin", "r1", 5, 0, 0, NAME_ORDER_A);
  group.AddMemberName("twin", "r2", 0, 7, 0, NAME_ORDER_A);
  group.AddMemberName("solo", "r3", 0, 0, 0, NAME_ORDER_A);
  EXPECT_EQ(group.FindMember("twin", nullptr, 0, 7), 1);  // the number tells the twins apart
  EXPECT_EQ(group.FindMember("twin", nullptr, 5, 1), -1);
  EXPECT_EQ(group.FindMember("nobody", "r3", 0, 0), 2);   // a role name outranks the name
  EXPECT_EQ(group.FindMember("solo", nullptr, 0, 0), 2);
  EXPECT_EQ(group.FindMember(nullptr, nullptr, 0, 0), -1);
  EXPECT_EQ(group.AddMemberName(nullptr, nullptr, 0, 0, 0, NAME_ORDER_A), -1);

  // The same key again replaces the record but keeps the role name.
  EXPECT_EQ(group.AddMemberName("new", "other", 5, 0, NM_ONLINE, NAME_ORDER_A), 0);
  EXPECT_EQ(group.MemberCount(), 3);
  const tagNameMember* m = group.GetMember(group.FindMember(nullptr, nullptr, 5, 0));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->strRoleName, "r1");
  EXPECT_EQ(m->strName, "new");
  EXPECT_EQ(group.DelMemberName(nullptr, nullptr, 5, 0), NM_ONLINE);
  EXPECT_EQ(group.DelMemberName("gone"), 0u);
  EXPECT_EQ(group.GetMember(7), nullptr);
  EXPECT_FALSE(group.HasMemberFlag(-1, 0));

  group.m_bShowRoleName = true;
  EXPECT_STREQ(group.GetMemberShowName(0), "r2");
  EXPECT_STREQ(group.GetMemberSubName(0), "twin");
  group.m_bShowRoleName = false;
  EXPECT_STREQ(group.GetMemberShowName(0), "twin");
  EXPECT_EQ(group.GetMemberIMName(9), nullptr);
}

TEST(NameGroupTest, OrdersAAndBPlaceAMemberWhoseFlagsChanged) {
  const struct {
    int order;
    DWORD flags;
    const char* expected;
  } cases[] = {
      // Rule A: on line in the game first, then linked, shown on line, game friends, the rest.
      {NAME_ORDER_A, NM_GAME_ONLINE, "cy(80000000) ann(80000002) bo(1) dee(40000000) eve(0)"},
      {NAME_ORDER_A, NM_GAME_ONLINE | NM_IM_LINKED, "ann(80000002) cy(80000002) bo(1) dee(40000000) eve(0)"},
      {NAME_ORDER_A, 0, "ann(80000002) bo(1) dee(40000000) cy(0) eve(0)"},
      {NAME_ORDER_A, NM_GAME_FRIEND | NM_IM_LINKED, "ann(80000002) bo(1) dee(40000000) cy(40000002) eve(0)"},
      // Rule B: off line first, then shown on line, then on line in the game only.
      {NAME_ORDER_B, NM_GAME_ONLINE, "dee(40000000) eve(0) bo(1) ann(80000002) cy(80000000)"},
      {NAME_ORDER_B, 0, "cy(0) dee(40000000) eve(0) bo(1) ann(80000002)"},
  };
  for (const auto& c : cases) {
    CNameBase group;
    const DWORD start[] = {0, NM_GAME_FRIEND, 0, NM_ONLINE, NM_GAME_ONLINE | NM_IM_LINKED};
    const char* names[] = {"eve", "dee", "cy", "bo", "ann"};
    for (int i = 0; i < 5; i++) group.AddMemberName(nullptr, names[i], 0, 0, start[i], c.order);
    const int cy = group.FindMember(nullptr, "cy");
    group.GetMember(cy)->dwFlags = c.flags;
    if (c.order == NAME_ORDER_A) group.InsertMember(nullptr, "cy", 0, 0);
    else group.InsertMemberB(nullptr, "cy", 0, 0);
    EXPECT_EQ(Order(group), c.expected) << c.order << " " << c.flags;
  }
  CNameBase group;
  group.AddMemberName(nullptr, "a", 0, 0, 0, NAME_ORDER_A);
  EXPECT_EQ(group.InsertMember(nullptr, "a", 0, 0), 0);  // nothing to move
  EXPECT_EQ(group.InsertMember(nullptr, "zz", 0, 0), 0);
}

TEST(NameGroupTest, GroupsGoInDescendingByteOrder) {
  CNameGroup groups;
  EXPECT_EQ(groups.InsetTeam(nullptr), nullptr);
  groups.InsetTeam("好友圈");
  groups.InsetTeam("Bees");
  groups.InsetTeam("游戏圈");
  CNameBase* first = groups.FindTeam("Bees");
  first->m_bShowRoleName = true;
  EXPECT_EQ(groups.InsetTeam("Bees"), first);  // a second group of the name; the first is returned
  std::string names;
  for (int i = 0; i < groups.GetMemberCount(); i++) names += groups.GetMember(i)->GetName() + ",";
  EXPECT_EQ(names, "游戏圈,好友圈,Bees,Bees,");
  EXPECT_FALSE(groups.GetMember(3)->m_bShowRoleName);
  EXPECT_EQ(groups.GetMember(4), nullptr);
  EXPECT_STREQ(GetIMGroupDisplayName("好友圈"), "缇索好友");
  EXPECT_STREQ(GetIMGroupDisplayName("游戏圈"), "本服好友");
  EXPECT_STREQ(GetIMGroupDisplayName("Bees"), "Bees");
}

class NameGroupFriendsTest : public world_msg_test::WorldMsgTest {
 protected:
  void SetUp() override {
    WorldMsgTest::SetUp();
    Friends().Clear();
  }
  void TearDown() override {
    Friends().Clear();
    WorldMsgTest::TearDown();
  }
  static CNameGroup& Friends() { return g_pGlobalData->m_NameGroup[0]; }
};

TEST_F(NameGroupFriendsTest, AddMemberFillsFindsAndErases) {
  const DWORD linked = NM_ONLINE | NM_IM_LINKED;
  EXPECT_EQ(NB_AddMember(nullptr, nullptr, 0, 0, linked, "Pals"), nullptr);  // no key
  // A numbered member of the game's group without both bits makes no group.
  EXPECT_EQ(NB_AddMember("im", "ann", 9, 0, NM_ONLINE, kGameFriendGroup), nullptr);
  EXPECT_EQ(Friends().GetMemberCount(), 0);
  CNameBase* game = NB_AddMember("im", "ann", 9, 0, linked, kGameFriendGroup);
  ASSERT_NE(game, nullptr);
  EXPECT_TRUE(game->m_bShowRoleName);
  EXPECT_NE(NB_AddMember(nullptr, "bo", 0, 0, 0, kGameFriendGroup), nullptr);  // no number: added
  // Without a group name the messenger's group; a number alone names the member.
  CNameBase* im = NB_AddMember(nullptr, nullptr, 77, 0, 0, "");
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(im->GetName(), kIMFriendGroup);
  EXPECT_FALSE(im->m_bShowRoleName);
  EXPECT_STREQ(im->GetMemberIMName(0), "77");

  int index = -1;
  EXPECT_EQ(IM_FindName(nullptr, nullptr, 9, 0, &index), game);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(IM_FindName2("bo", &index, kIMFriendGroup), nullptr);
  EXPECT_EQ(IM_FindName2("bo", &index, kGameFriendGroup), game);
  EXPECT_STREQ(IM_FindNameByUIN(9, 0), "im");
  EXPECT_STREQ(IM_FindName2ByUIN(9, 0), "ann");
  EXPECT_STREQ(IM_FindNameByName2("ann"), "im");
  EXPECT_EQ(IM_FindNameByUIN(0, 0), nullptr);
  EXPECT_NE(IM_GetMember(nullptr, nullptr, 77, 0), nullptr);
  EXPECT_EQ(IM_RemoveName(nullptr, nullptr, 77, 0), 0u);
  EXPECT_EQ(IM_GetMember(nullptr, nullptr, 77, 0), nullptr);

  // In the game's group a numbered member without both bits is only erased;
  // the last one out takes the group along.
  EXPECT_EQ(NB_AddMember(nullptr, nullptr, 9, 0, NM_ONLINE, kGameFriendGroup), game);
  EXPECT_EQ(game->MemberCount(), 1);
  game->EraseMember(0);
  game->AddMemberName("x", "y", 3, 0, linked, NAME_ORDER_A);
  EXPECT_EQ(NB_AddMember(nullptr, nullptr, 3, 0, 0, kGameFriendGroup), nullptr);
  EXPECT_EQ(Friends().FindTeam(kGameFriendGroup), nullptr);
}

}  // namespace name_group_test
