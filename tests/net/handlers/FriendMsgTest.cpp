// Friends: the group listing and the messenger's list, additions, errors as
// alerts, online notices with their chat lines, group edits and moves, the
// name card (index 16 skipped), the chat and block histories, and the friend
// requests byte for byte (the chat list's qualifying names).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model/chat/ZerbOrvek.h"
#include "net/handlers/WorldMsgFixture.h"
#include "model/social/NameLists.h"
#include "support/app/MsgBoxes.h"

namespace friend_msg_test {

using namespace world_msg_test;

class FriendMsgTest : public WorldMsgTest {
 protected:
  void SetUp() override {
    WorldMsgTest::SetUp();
    Friends().Clear();
    Relations().Clear();
    g_pCharacter->m_NameHistory.Clear();
    g_pCharacter->m_BlackList.Clear();
    g_pGlobalData->m_NameCard.ClearInfo();
    g_pGlobalData->m_TalkMgr.Clear(12);
  }
  void TearDown() override {
    Friends().Clear();
    Relations().Clear();
    WorldMsgTest::TearDown();
  }
  CNameGroup& Friends() { return g_pGlobalData->m_NameGroup[0]; }
  CNameGroup& Relations() { return g_pGlobalData->m_NameGroup[1]; }
  // "group: shown name(flags in hex) ..." for each group.
  static std::string Listing(CNameGroup& groups) {
    std::string out;
    for (const CNameBase& g : groups.m_Teams) {
      out += (out.empty() ? "" : " | ") + g.GetName() + ":";
      for (int i = 0; i < g.MemberCount(); i++) {
        char flags[16];
        std::snprintf(flags, sizeof flags, "%x", static_cast<unsigned>(g.GetMemberFlags(i)));
        out += std::string(" ") + g.GetMemberShowName(i) + "(" + flags + ")";
      }
    }
    return out;
  }
  std::string Alert() {
    tagMsgBoxInfo box;
    return test::TakeMsgBox(box) ? box.strText : std::string("(none)");
  }
  int ChatLines() { return static_cast<int>(g_pGlobalData->m_TalkMgr.Lines().size()); }
  std::string ChatLine(int i) {
    const STalkLine& line = g_pGlobalData->m_TalkMgr.Lines()[i];
    return std::to_string(line.nChannel) + "/" + std::to_string(line.dwColor & 0xFF) + " " + line.strText;
  }
};

TEST_F(FriendMsgTest, RelationListsAndFriendGroupEdits) {
  // Relations: the list is rebuilt by a listing, members off line first then by name.
  Feed(Message(449, 0, 1, 0, 0, "Pals/2/bo/ann/Work/1/cy"));
  EXPECT_EQ(Listing(Relations()), "Pals: ann(0) bo(0) | Work: cy(0)");
  Feed(Message(450, 0, 1, 0, 0, "Pals/abe"));
  Feed(Message(450, 0, 1, 0, 0, "New/eve"));  // a group not yet there is made
  EXPECT_EQ(Listing(Relations()), "Pals: ann(0) bo(0) abe(1) | Work: cy(0) | New: eve(1)");
  EXPECT_EQ(Listing(Friends()), "");
  EXPECT_EQ(root.Joined(), "791/0/0 791/0/0 791/0/0");

  // The friend groups: edits and moves carry the flags along.
  Feed(Message(455, 0, 0, 1, 0, "Pals"));
  Feed(Message(455, 0, 0, 1, 0, "Work"));
  Friends().FindTeam("Pals")->AddMemberName("dee", nullptr, 0, 0, NM_ONLINE, NAME_ORDER_B);
  Friends().FindTeam("Pals")->AddMemberName("ann", nullptr, 0, 0, 0, NAME_ORDER_B);
  Friends().FindTeam("Work")->AddMemberName("zed", nullptr, 0, 0, 0, NAME_ORDER_B);
  Feed(Message(458, 0, 0, 0, 0, "dee/Pals/Work"));
  Feed(Message(458, 0, 1, 0, 0, "ann/Pals/Work"));  // u16 at 6 not 0: nothing
  EXPECT_EQ(Listing(Friends()), "Pals: ann(0) | Work: zed(0) dee(1)");
  Feed(Message(455, 0, 0, 3, 0, "Work/Job"));
  Feed(Message(455, 0, 0, 2, 0, "Pals"));
  Feed(Message(455, 0, 0, 1, 0, "Fresh"));
  EXPECT_EQ(Listing(Friends()), "Job: zed(0) dee(1) | Fresh:");
  Feed(Message(455, 0, 0, 1, 0, std::string(1030, 'x')));  // 1,036 bytes or more: ignored
  EXPECT_EQ(Friends().GetMemberCount(), 2);
}

TEST_F(FriendMsgTest, GameFriendsLiveInTheGameGroup) {
  // The game server's listing takes count names; only the last refreshes.
  Feed(Message(449, 0, 0, 2, 0, "bo/ann/cy"));
  EXPECT_EQ(root.Joined(), "791/0/0");
  EXPECT_EQ(Listing(Friends()), "游戏圈: ann(40000000) bo(40000000)");
  EXPECT_TRUE(Friends().FindTeam("游戏圈")->m_bShowRoleName);
  Feed(Message(450, 0, 0, 0, 0, "fay"));  // a new friend is on line: ahead of the others
  EXPECT_EQ(Listing(Friends()), "游戏圈: fay(c0000001) ann(40000000) bo(40000000)");
  Feed(Message(453, 3, 0, 0, 0, "bo"));
  Feed(Message(453, 0, 0, 0, 0, "fay"));
  EXPECT_EQ(Listing(Friends()), "游戏圈: bo(c0000001) ann(40000000) fay(40000000)");
  Feed(Message(451, 0, 0, 0, 0, "fay"));
  Feed(Message(451, 0, 0, 0, 0, "zed"));  // no friend: nothing
  EXPECT_EQ(Listing(Friends()), "游戏圈: bo(c0000001) ann(40000000)");
  Feed(Message(451, 0, 0, 0, 0, "bo"));
  Feed(Message(451, 0, 0, 0, 0, "ann"));  // the emptied group goes too
  EXPECT_EQ(Friends().GetMemberCount(), 0);
}

TEST_F(FriendMsgTest, ErrorsAlertByCode) {
  const struct {
    int code;
    const char* alert;
  } cases[] = {
      {1, "很抱歉，你的好友数量已满，无法通过验证。"}, {2, "ann不存在或不在线。"}, {3, "ann超过其好友的规定数。"},
      {4, "ann拒绝了你的好友申请。"}, {5, "ann已经是你的好友。"}, {6, "添加好友出错。"}, {7, "删除好友出错。"},
      {8, "对不起，您的级别不够，还不能添加好友。"}, {9, "ann的级别不够，还不能成为您的好友。"},
      {10, "ann玩家暂时不能被添加为好友，添加失败。"}, {11, "(none)"}, {0, "(none)"}, {-3, "(none)"},
  };
  for (const auto& c : cases) {
    Feed(Message(452, c.code, 0, 0, 0, "ann"));
    EXPECT_EQ(Alert(), c.alert) << c.code;
  }
}

TEST_F(FriendMsgTest, NoticesSetTheOnlineBitAndSpeak) {
  Feed(Message(449, 0, 1, 0, 0, "Pals/1/ann/Kin/1/bo"));
  struct Case {
    const char* what;
    int state, relation;
    const char* name;
    std::string listing;
    int lines;
  } cases[] = {
      {"a master online", 1, 1, "ann", "Pals: ann(1) | Kin: bo(0)", 1},
      {"quietly offline", 2, 1, "ann", "Pals: ann(0) | Kin: bo(0)", 1},
      {"quietly online: no line", 3, 3, "bo", "Pals: ann(0) | Kin: bo(1)", 1},
      {"an unknown relation offline", 0, 9, "bo", "Pals: ann(0) | Kin: bo(0)", 2},
      {"a name in no group: nothing", 1, 1, "zed", "Pals: ann(0) | Kin: bo(0)", 2},
      {"relation 0 for no game friend", 1, 0, "ann", "Pals: ann(0) | Kin: bo(0)", 2},
  };
  for (const Case& c : cases) {
    Feed(Message(453, c.state, c.relation, 0, 0, c.name));
    EXPECT_EQ(Listing(Relations()), c.listing) << c.what;
    EXPECT_EQ(ChatLines(), c.lines) << c.what;
  }
  EXPECT_EQ(ChatLine(0), "12/251 你的师父[ann]上线了");
  EXPECT_EQ(ChatLine(1), "12/251 你的好友[bo]下线了");
  // Each spoken notice also lands on the tab the player looks at (team, 2).
  CTalkMgr& talk = g_pGlobalData->m_TalkMgr;
  talk.InitTalkCols(60);  // as the chat pane sizes the rings
  talk.SetCurTab(2);
  const int before = talk.GetTalk(2)->GetCount();
  Feed(Message(453, 1, 1, 0, 0, "ann"));
  EXPECT_EQ(talk.GetTalk(2)->GetCount(), before + 1);
  talk.SetCurTab(0);
  CZerbOrvek::AddGameFriend("cy", 0, true);
  Feed(Message(453, 1, 0, 0, 0, "cy"));
  EXPECT_TRUE(CZerbOrvek::IsGameFriendOnline("cy"));
  EXPECT_EQ(ChatLine(3), "12/251 你的好友[cy]上线了");
  Feed(Message(453, 2, 0, 0, 0, "cy"));
  EXPECT_FALSE(CZerbOrvek::IsGameFriendOnline("cy"));
  EXPECT_EQ(ChatLines(), 4);
}

TEST_F(FriendMsgTest, TheNameCardSkipsIndex16AndTellsWhoseItIs) {
  Feed(Message(459, 0, 0, 0, 0, std::string("\x00hero\x00\x10skip\x00\x03" "text\x00\x05" "cut", 22)));
  const CNameCard& card = g_pGlobalData->m_NameCard;
  EXPECT_STREQ(card.GetInfoText(0), "hero");
  EXPECT_STREQ(card.GetInfoText(3), "text");  // after the skipped index 16
  EXPECT_STREQ(card.GetInfoText(5), "");      // ran past the body
  Feed(Message(459, 0, 0, 0, 0, std::string("\x00" "ann\x00", 5)));
  EXPECT_STREQ(card.GetInfoText(3), "");
  EXPECT_EQ(root.Joined(), "829/3/0 829/1/0");
}

TEST_F(FriendMsgTest, HistoriesAndTheFriendRequests) {
  Feed(Message(460, 0, 0, 0, 0, "ann/bo"));
  Feed(Message(461, 0, 0, 0, 0, "cy"));
  CNameHistory& chat = g_pCharacter->m_NameHistory;
  EXPECT_EQ(chat.Count(), 2);
  chat.PushName("dee", 0, 1);   // flag bit 0: left out
  chat.PushName("eve", 77, 0);  // an id: left out
  g_pCharacter->m_BlackList.PushName("fay", 0, 1);  // flags do not matter here
  g_pGlobalData->m_NameCard.AssignInfo(0, "hero");
  g_pGlobalData->m_NameCard.AssignInfo(2, "hi");
  control.SEND_Add_Friend("ann");
  control.SEND_Add_Friend("  ");
  control.SEND_Del_Friend("  ");  // no check for spaces
  control.SEND_Del_Friend(nullptr);
  control.SEND_Add_Frined_Team("Pals");
  control.SEND_Del_Frined_Team("Pals");
  control.SEND_Ren_Frined_Team("Pals", "Mates");
  control.SEND_ReTeam_Friend("ann", "Pals", " ");
  control.SEND_ReTeam_Friend("ann", "Pals", "Work");
  control.SEND_Require_Friend_Detail("bo");
  control.SEND_Update_Self_NameCard();
  control.SEND_Chat_List();
  EXPECT_EQ(chat.Count(), 0);
  chat.PushName("eve", 77, 0);
  control.SEND_Chat_List();  // no name taken: nothing goes out, the list empties all the same
  EXPECT_EQ(chat.Count(), 0);
  control.SEND_Block_List(true);
  const std::vector<std::string> expected = {
      Message(66, 0, 0, 0, 0, "ann"),
      Message(67, 0, 0, 0, 0, "  "),
      Message(70, 0, 0, 0, 0, "Pals"),
      Message(71, 0, 0, 0, 0, "Pals"),
      Message(72, 0, 0, 0, 0, "Pals/Mates"),
      Message(73, 0, 0, 0, 0, "ann/Pals/Work"),
      Message(74, 0, 0, 0, 0, "bo"),
      Message(64, 0, 0, 0, 0, std::string("\x00hero\x00\x02hi\x00", 10)),
      Message(75, 0, 0, 0, 0, "ann/bo/"),
      Message(76, 0, 1, 0, 0, "cy/fay"),
  };
  EXPECT_EQ(Sent(), expected);
  EXPECT_EQ(chat.Count(), 0);
}

}  // namespace friend_msg_test
