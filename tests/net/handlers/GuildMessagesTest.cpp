// The guild family: the board text into the guild record, team edits, the
// list of guilds, the replies as alerts, and the requests byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "net/handlers/FamilyFixture.h"
#include "net/handlers/HandlerHelpers.h"
#include "world/Character.h"

namespace guild_test {

using family_test::Message;
using family_test::SPost;

// ParseSubString cuts its source in place: the piece before the first separator goes into the
// result and the source keeps what follows it. Repeated calls therefore walk the fields, as in
// "a\rb\rc", which gives "a" and leaves "b\rc" for the next call.
TEST(ParseSubStringTest, WalksATextFieldByField) {
  struct Case {
    std::string source;
    char separator;
    std::string result, rest;
  };
  const Case cases[] = {
      {"ann/bo/", '/', "ann", "bo/"},
      {"/bo", '/', "", "bo"},
      {"ann", '/', "ann", ""},  // no separator: the whole source, which empties
      {"", '/', "", ""},
      {"a\rb\rc", '\r', "a", "b\rc"},
  };
  for (const Case& c : cases) {
    // The result starts as "old" so that the cases expecting an empty field also prove that the
    // call overwrites what was there.
    std::string source = c.source, result = "old";
    ParseSubString(result, source, c.separator);
    EXPECT_EQ(result, c.result) << c.source;
    EXPECT_EQ(source, c.rest) << c.source;
  }
}

class GuildMessagesTest : public family_test::FamilyTest {
 protected:
  CGuildData& Guild() { return g_pGameData->m_GuildData; }
  // Builds a 753 message. Its fields, by position, are guild name, head name, flagA, state value,
  // bulletin, teams, listB and the extra lines. "\r" parts the fields and "\f" parts the items
  // inside one, so the order of the vector matters.
  static std::string Board(const std::vector<std::string>& fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); i++) text += (i ? "\r" : "") + fields[i];
    return Message(753, 0, 0, 0, 0, text + '\0');
  }
};

TEST_F(GuildMessagesTest, BoardFillsTheGuildRecordAndRefreshesOnlyWithAStateValue) {
  Feed(Board({"Wolves", "Ann", "1", "-1", "hello\fall", "red\fblue", "", ""}));
  EXPECT_EQ(Guild().guildName, "Wolves");
  EXPECT_EQ(Guild().headName, "Ann");
  EXPECT_EQ(Guild().flagA, 1);
  EXPECT_EQ(Guild().stateValue, -1);
  // The bulletin is framed by the handler: a title and a blank line before the text, a blank line
  // after it. With no text only the frame is left, as the second board shows.
  const std::list<std::string> bulletin = {"旅团公告", " ", "hello", "all", " "};
  EXPECT_EQ(Guild().bulletin, bulletin);
  EXPECT_EQ(Guild().lines, bulletin);
  ASSERT_EQ(Guild().teams.size(), 2u);
  EXPECT_EQ(Guild().teams.back().name, "blue");
  EXPECT_EQ(Guild().teamNames, (std::list<std::string>{"red", "blue"}));
  // State value -1 posts 789 alone. A value of 0, even one that merely comes from a missing field,
  // adds 788 and 3585.
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{789, 0, 0}}));

  // A board missing its later fields: the lists stay empty, the state value
  // reads 0 and the guild windows refresh.
  Guild().listB = {"old"};
  Feed(Board({"Owls", "Bo"}));
  EXPECT_EQ(Guild().guildName, "Owls");
  EXPECT_EQ(Guild().flagA, 0);
  EXPECT_EQ(Guild().stateValue, 0);
  EXPECT_TRUE(Guild().teams.empty());
  // The list was filled with "old" beforehand, so this shows that the board itself empties it.
  // Clear() does not, as the end of this test shows.
  EXPECT_TRUE(Guild().listB.empty());
  EXPECT_EQ(Guild().bulletin, (std::list<std::string>{"旅团公告", " ", " "}));
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{789, 0, 0}, {788, 0, 0}, {3585, 1, 0}}));

  Feed(Board({"Owls", "Bo", "0", "3", "", "", "b1\fb2", "c1"}));
  EXPECT_EQ(Guild().listB, (std::list<std::string>{"b1", "b2"}));
  // The eighth field is appended to the framed bulletin, so the lines equal the bulletin only
  // while that field is empty.
  EXPECT_EQ(Guild().lines, (std::list<std::string>{"旅团公告", " ", " ", "c1"}));
  Guild().Clear();
  EXPECT_EQ(Guild().listB, (std::list<std::string>{"b1", "b2"}));  // kept by a clear
  EXPECT_EQ(Guild().valueM1, -1);
}

TEST_F(GuildMessagesTest, TeamsAndMembersFollowTheirEdits) {
  Feed(Board({"Wolves", "Ann", "0", "-1", "", "red\fblue"}));
  // The body names the team first, then after "\r" its members parted by "\f".
  Feed(Message(756, 0, 0, 0, 0, "red\ramy\fbo"));
  Feed(Message(756, 0, 0, 0, 0, "green\rcy"));  // no such team
  EXPECT_EQ(Guild().FindTeam("red")->members, (std::list<std::string>{"amy", "bo"}));

  // Here the member comes first and the target team second. The member also leaves the old team,
  // so a name is not listed twice.
  Feed(Message(717, 0, 0, 0, 0, "bo\rblue"));
  EXPECT_EQ(Guild().FindTeam("red")->members, (std::list<std::string>{"amy"}));
  EXPECT_EQ(Guild().FindTeam("blue")->members, (std::list<std::string>{"bo"}));
  Feed(Message(717, 1, 0, 0, 0, "amy\rblue"));  // byte 0 is 1: no change
  EXPECT_EQ(Guild().FindTeam("red")->members, (std::list<std::string>{"amy"}));

  // The first value picks the edit: 1 adds, 2 removes, 3 renames from the old name to the new. Red
  // and blue become red, blue, green, then pink, blue, green, then pink, green; a rename keeps the
  // team's place.
  Feed(Message(764, 1, 0, 0, 0, "green"));
  Feed(Message(764, 3, 0, 0, 0, "red\rpink"));
  Feed(Message(764, 2, 0, 0, 0, "blue"));
  std::vector<std::string> names;
  for (const GuildTeam& team : Guild().teams) names.push_back(team.name);
  EXPECT_EQ(names, (std::vector<std::string>{"pink", "green"}));
}

TEST_F(GuildMessagesTest, GuildListReadsEntriesUntilACountIsNotANumber) {
  CGuildListMgr& list = g_pGlobalData->m_GuildList;
  const std::string seventeen(17, 'g'), eighteen(18, 'h');
  // Each entry is three fields: guild, head and member count. "1x" ends the reading after Bo's
  // name is already stored, so the count stays 1 although entry 1 is partly filled, and Cy's entry
  // is never reached.
  Feed(Message(714, 0, 0, 4, 9, seventeen + "/Ann/12/" + eighteen + "/Bo/1x/Cy/Di/3/"));
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.page, 4);
  EXPECT_EQ(list.valueB, 9);
  EXPECT_STREQ(list.entries[0].guildName, seventeen.c_str());
  EXPECT_EQ(list.entries[0].memberCount, 12);
  EXPECT_STREQ(list.entries[1].guildName, "");  // too long for the entry
  EXPECT_STREQ(list.entries[1].headName, "Bo");
  EXPECT_STREQ(list.entries[2].guildName, "");

  // The limit is set by hand because the 714 entries carry no such field.
  list.entries[0].memberLimit = 50;
  Feed(Message(714, 0, 0, 1, 0, "A/B/3/C/D/4"));  // the last field needs no "/"
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.entries[0].memberLimit, 50);  // limits survive the clear
  Feed(Message(714));
  EXPECT_EQ(list.count, 0);
  EXPECT_STREQ(list.entries[0].guildName, "");
  EXPECT_TRUE(TakePosts().empty());
}

TEST_F(GuildMessagesTest, RepliesBecomeAlertsByTypeAndResult) {
  struct Case {
    uint16_t type;
    int32_t recog;
    const char* text;  // none: no alert
  };
  // The same result can mean different things under different types, so both select the text: 0 is
  // silent for 761 but a failure for 769.
  const Case cases[] = {
      {762, 0, "建立旅团成功！"},          {763, -6, "旅团已经存在！"},
      {763, -1, "已加入旅团！"},           {763, 5, "未知错误！"},
      {760, 2, "不是本旅团成员！"},        {760, 3, nullptr},
      {758, -2, "申请加入的会员没有与会长面对面！"}, {758, 1, "对方不允许加入旅团！"},
      {761, 0, nullptr},                   {761, -4, "一个旅团只能有两个掌门人！"},
      {761, -3, "编辑封号失败！"},         {769, 6, "对方不是旅团团长"},
      {769, 0, "联盟失败！"},              {771, 0, "取消联盟失败！"},
      {768, 0, "结盟成功。"},              {770, 0, "联盟取消。"},
  };
  for (const Case& c : cases) {
    Feed(Message(c.type, c.recog));
    // Alerts are taken after each message, so one case's alert cannot satisfy the next.
    EXPECT_EQ(TakeAlerts(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{})
        << c.type << " " << c.recog;
  }
  // Type 767 shows the text it carries instead of a fixed one.
  Feed(Message(767, 0, 0, 0, 0, "war declared"));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"war declared"});
}

TEST_F(GuildMessagesTest, RequestsCarryTheirFieldsAndNamesMustNotBeBlank) {
  Feed(Message(759));  // a member left: the members are asked for again
  Feed(Message(883, 0, 205, 0, 0, "x"));
  EXPECT_EQ(g_pGlobalData->m_GuildList.count, 1);  // the guild manager took the page
  MsgHeader head;
  // This value must not reach the server: the expected 883 request has 0 in its place, while the
  // three parameters go out unchanged.
  head.recog = 99;
  head.param1 = 301;
  head.param2 = 2;
  head.param3 = 3;
  control.SEND_Guild(head, "ab", 2);
  control.SEND_Guild_Add_Member("amy");
  control.SEND_Guild_Delete_Member("bo");
  // The number travels in the first parameter here, but in the third for the detect request below.
  control.SEND_Guild_Batch_Add_Member(7, "amy/bo");
  control.SEND_Guild_Detect(5, "cy");
  control.SEND_Guild_Ally("/ally Owls");
  for (const char* blank : {"", "   "}) {
    control.SEND_Guild_Add_Member(blank);
    control.SEND_Guild_Delete_Member(blank);
    control.SEND_Guild_Batch_Add_Member(1, blank);
    control.SEND_Guild_Detect(1, blank);
  }
  control.SEND_Guild_Add_Member(nullptr);
  // Comparing the whole list in order also proves that the blank and null names sent nothing. The
  // leading 1037 is the answer to message 759.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{
                            Message(1037), Message(883, 0, 301, 2, 3, "ab"), Message(1038, 0, 0, 0, 0, "amy"),
                            Message(1039, 0, 0, 0, 0, "bo"), Message(2064, 0, 7, 0, 0, "amy/bo"),
                            Message(2320, 0, 0, 0, 5, "cy"), Message(3030, 0, 0, 0, 0, "/ally Owls")}));
}

}  // namespace guild_test
