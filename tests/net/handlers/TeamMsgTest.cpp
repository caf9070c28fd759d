// The party: its refusals as alerts, the member list kept leader first with
// leader rotation, updates and removals, the messenger's group, the team
// rooms, and the party requests byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/chat/TeamMember.h"
#include "model/chat/ZerbOrvek.h"
#include "support/app/GameState.h"
#include "model/events/EventData.h"
#include "net/handlers/MsgSamples.h"
#include "net/handlers/WorldMsgFixture.h"
#include "social/TeamRooms.h"
#include "support/app/MsgBoxes.h"

namespace team_msg_test {

using namespace world_msg_test;

std::string MemberRecord(const std::string& name, bool leader, int value = 0) {
  std::string r = U16(value) + U16(leader ? 1 : 0) + std::string("\x01\x02\x03\x04", 4) + name;
  r.resize(STeamMember::kSize, '\0');
  return r;
}

class TeamMsgTest : public WorldMsgTest {
 protected:
  void SetUp() override {
    WorldMsgTest::SetUp();
    g_pGameData->m_TeamMembers.clear();
  }
  void TearDown() override {
    g_pGameData->m_TeamMembers.clear();
    CTeamRoomMgr::Instance().Clear();
    CTeamMemberMgr::Instance().Clear();
    WorldMsgTest::TearDown();
  }
  // The list as "name" with "*" for the leader mark and ":value".
  std::string Team() {
    std::string out;
    for (const STeamMember& m : g_pGameData->m_TeamMembers) {
      out += (out.empty() ? "" : " ") + std::string(m.szName) + (m.IsLeader() ? "*" : "") + ":" + std::to_string(m.wValue);
    }
    return out;
  }
  std::string Alert() {
    tagMsgBoxInfo box;
    return test::TakeMsgBox(box) ? box.strText : std::string("(none)");
  }
};

TEST_F(TeamMsgTest, RefusalsAlertByReason) {
  struct Case {
    WORD type;
    int reason;
    const char* alert;
  } cases[] = {
      {661, -2, "被组队人不存在！"}, {661, -4, "被组队人不允许组队！"}, {661, -3, "被组队人已经加入其他队伍！"},
      {661, -1, "组队失败！"}, {661, 7, "组队失败！"},
      {664, -1, "你不是队长，不能添加成员！"}, {664, -2, "被加入人不存在！"}, {664, -4, "被加入人不允许组队！"},
      {664, -3, "重复加入或被加入人已经加入别的队伍！"}, {664, 0, "(none)"},
      {665, -2, "被删除的人不存在！"}, {665, -1, "你不是队长，不能删除队员！"}, {665, -3, "(none)"},
  };
  for (const Case& c : cases) {
    Feed(Message(c.type, c.reason));
    EXPECT_EQ(Alert(), c.alert) << c.type << " " << c.reason;
  }
}

TEST_F(TeamMsgTest, MembersKeepTheLeaderFirst) {
  test::LogInMessenger("hero");
  Feed(Message(667, 2, 5, 0, 0, MemberRecord("ann", true)));  // a leader into an empty list: appended
  EXPECT_EQ(Team(), "ann*:0");
  EXPECT_EQ(test::MessengerCall("joinGroup"), "joinGroup ann");
  Feed(Message(667, 2, 5, 0, 0, MemberRecord("bo", false) + MemberRecord("cy", false)));
  EXPECT_EQ(Team(), "ann*:0 bo:0 cy:0");
  Feed(Message(667, 2, 5, 0, 0, MemberRecord("dee", true)));  // a new leader: the former first goes last
  EXPECT_EQ(Team(), "dee*:0 bo:0 cy:0 ann*:0");
  EXPECT_EQ(FindTeamMember("cy"), 2);
  EXPECT_EQ(FindTeamMember("ann"), 3);
  EXPECT_EQ(FindTeamMember("zed"), -1);
  Feed(Message(667, 1, 5, 0, 0, MemberRecord("bo", false, 9) + MemberRecord("zed", false, 9)));  // zed is no member
  EXPECT_EQ(Team(), "dee*:0 bo:9 cy:0 ann*:0");
  Feed(Message(667, 7, 5, 0, 0, MemberRecord("cy", false, 4)));  // any other operation updates too
  EXPECT_EQ(Team(), "dee*:0 bo:9 cy:4 ann*:0");
  Feed(Message(667, 3, 5, 0, 0, MemberRecord("bo", false) + MemberRecord("nobody", false)));
  EXPECT_EQ(Team(), "dee*:0 cy:4 ann*:0");
  Feed(Message(667, 3, 5, 0, 0, MemberRecord("cy", false).substr(0, 30)));  // a partial record: nothing
  EXPECT_EQ(Team(), "dee*:0 cy:4 ann*:0");
  // A name filling its whole field is cut to 27 bytes.
  Feed(Message(667, 2, 5, 0, 0, MemberRecord(std::string(28, 'n'), false)));
  EXPECT_EQ(g_pGameData->m_TeamMembers.back().szName, std::string(27, 'n'));
  Feed(Message(667, 0, 5));
  EXPECT_EQ(Team(), "");
  EXPECT_EQ(test::MessengerCall("leaveGroup"), "leaveGroup dee");
}

// The volcano-island protection follows the party's additions and forgets
// its team when the party is dissolved.
TEST_F(TeamMsgTest, TheVolcanoIslandTeamFollowsTheParty) {
  Feed(Message(667, 2, 5, 0, 0, MemberRecord("ann", false) + MemberRecord("bo", true)));
  const auto names = [] {
    std::vector<std::string> out;
    for (const auto& [name, state] : g_VolcanoTeamAdcMgr.m_Teams) out.push_back(name);
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"ann", "bo"}));
  g_VolcanoTeamAdcMgr.UpdateTeam("bo", 3, 0);
  Feed(Message(667, 3, 5, 0, 0, MemberRecord("ann", false)));  // a removal does not resync
  EXPECT_EQ(names(), (std::vector<std::string>{"ann", "bo"}));
  EXPECT_EQ(g_VolcanoTeamAdcMgr.GetTeamInfo("bo")->nState, 3);
  // A member joining resets every state.
  Feed(Message(667, 2, 5, 0, 0, MemberRecord("cy", false)));
  EXPECT_EQ(g_VolcanoTeamAdcMgr.GetTeamInfo("bo")->nState, 0);
  Feed(Message(667, 0, 5));
  EXPECT_TRUE(g_VolcanoTeamAdcMgr.m_Teams.empty());
}

TEST_F(TeamMsgTest, TeamRoomsAndTheRoomThePlayerIsIn) {
  using test::PropRecord;
  const std::string members = std::string("ann\0" "12\0" "2\0" "bo\0" "30\0" "7\0" "cut\0" "1", 22);
  Feed(Message(1044, 0, 0, 0, 0,
               PropRecord(1, U16(9)) + PropRecord(0, "lead") + PropRecord(1, U16(3)) + PropRecord(2, U16(4)) +
                   PropRecord(3, members) + PropRecord(4, U16(90)) + PropRecord(9, "x")));
  const CTeamMemberMgr::SRoom* room = CTeamMemberMgr::Instance().GetMember(0);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->strLeader, "lead");
  EXPECT_EQ(room->wValue1, 3);
  EXPECT_EQ(room->wValue2, 4);
  EXPECT_EQ(room->wCountdown, 90);
  ASSERT_EQ(room->members.size(), 2u);
  EXPECT_EQ(room->members[0].strLevel, "12级");
  EXPECT_EQ(room->members[0].strClass, "法师");
  EXPECT_EQ(room->members[1].strClass, "7");
  Feed(Message(1044, 0, 0));  // an empty update closes the room window
  EXPECT_EQ(CTeamMemberMgr::Instance().GetMember(0), nullptr);
  Feed(Message(1044, 0, 0, 0, 0, PropRecord(4, U16(5))));  // no room record: closes it too
  EXPECT_EQ(CTeamMemberMgr::Instance().GetMember(0), nullptr);
  Feed(Message(1044, 0, 3, 0, 0, std::string("1\0lead\0" "30\0" "2\0" "2\0solo", 18)));
  ASSERT_EQ(CTeamRoomMgr::Instance().m_Rooms.size(), 1u);
  EXPECT_EQ(CTeamRoomMgr::Instance().m_Rooms[0].strCondition, "30级以上");
  Feed(Message(1044, 0, 2, 0, 0, "x"));  // another part: nothing
  EXPECT_EQ(root.Joined(), "922/1/0 922/0/0 922/0/0 921/1/0");
}

TEST_F(TeamMsgTest, PartyRequestsCarryTheirFields) {
  control.SEND_Group_Open_Team(true, 7);
  control.SEND_Group_Open_Team(false, 0);
  control.SEND_Group_Create("   ");  // spaces only: nothing
  control.SEND_Group_Create("Wolves");
  control.SEND_Group_Add("ann");
  control.SEND_Group_Add(nullptr);
  control.SEND_Group_Delete("bo");
  control.SEND_Group_Delete(std::string(256, 'x').c_str());  // too long: nothing
  const std::string room(120, 'r');
  control.SEND_TeamRoom_Oper(5, reinterpret_cast<const BYTE*>(room.data()), 120);  // at most 116 bytes
  control.SEND_TeamRoom_Oper(2, nullptr, 0);
  const std::vector<std::string> expected = {
      Message(1019, 0, 1, 0, 7 << 8),
      Message(1019),
      Message(1020, 0, 0, 0, 0, "Wolves"),
      Message(1021, 0, 0, 0, 0, "ann"),
      Message(1022, 0, 0, 0, 0, "bo"),
      Message(1044, 0, 0, 0, 5, std::string(116, 'r')),
      Message(1044, 0, 0, 0, 2),
  };
  EXPECT_EQ(Sent(), expected);
}

}  // namespace team_msg_test
