// The guild manager from the server's guild messages: properties, the group
// list with its titles and keys, proposers, membership changes and their
// window codes, leave words, events and relations.
#include <gtest/gtest.h>

#include "guild/GuildFixture.h"

namespace guild_test {
namespace {

using packwriter::GuildEventRecord;
using packwriter::GuildJoin;
using packwriter::GuildLeaveWordRecord;
using packwriter::GuildProposerRecord;

// This is a whole number of days (19845 times 86400 seconds), so adding 86400 lands on the next
// date, as the event dated 5月3日 below relies on.
constexpr uint32_t kMay2 = 1714608000;  // 2024-05-02 00:00 UTC

// The first argument is 1 for online, the second is the level, and the key is a base minus the
// level. A sub head's base is 350 offline and 150 online, so level 60 gives 290 and 90; a member's
// is 820 offline (820 - 60 = 760) and 620 online. Lists run from the lowest key up, which puts
// online before offline and high levels before low ones. The result is unsigned, so a level above
// the base wraps.
TEST(GuildKeyTest, KeysOfSubHeadsAndMembersWrapBelowZero) {
  EXPECT_EQ(GuildSubHeadKey(0, 60), 290u);
  EXPECT_EQ(GuildSubHeadKey(1, 60), 90u);
  EXPECT_EQ(GuildMemberKey(0, 60), 760u);
  EXPECT_EQ(GuildSubHeadKey(1, 160), 0xFFFFFFF6u);  // 2^32 - 10: after everyone
}

// Sub-type 200 carries the guild as a run of numbered properties. An unknown number such as 99 is
// passed over without ending the run.
TEST_F(GuildTest, TheFullInformationFillsTheGuildAndPosts3121) {
  // The length 7 is spelled out because a plain literal would end at its first zero byte. The
  // zeros part the texts, so this holds "bob", an empty seat and "cy".
  std::string body = GuildProp(1, "hero") + GuildProp(3, std::string("bob\0\0cy", 7)) + GuildProp(12, "Wolves") +
                     GuildProp(9, std::string(15, '\x01') + packwriter::GuildU32(900)) +  // short: limit zero-filled
                     GuildProp(20, packwriter::GuildU16(0x0305) + packwriter::GuildU16(0x0400)) +
                     GuildProp(29, packwriter::GuildU16(0x0201)) + GuildProp(16, packwriter::GuildU32(25)) +
                     GuildProp(30, "\x07") + GuildProp(99, "skipped");
  Mgr().info.subHeadNames[3] = "kept";
  Guild(200, 0, 0, body);
  EXPECT_EQ(Mgr().info.headName, "hero");
  EXPECT_EQ(Mgr().info.guildName, "Wolves");
  const std::string seats[4] = {"bob", "", "cy", "kept"};  // seats past the texts keep their names
  for (int i = 0; i < 4; i++) EXPECT_EQ(Mgr().info.subHeadNames[i], seats[i]) << i;
  // Property 9 is 15 bytes of 1 followed by the four bytes of 900, 19 in all. The member limit
  // lies past that end and so reads as 0.
  EXPECT_EQ(Mgr().stateBlock.flags, 1);
  EXPECT_EQ(Mgr().stateBlock.coreStock, 900u);
  EXPECT_EQ(Mgr().stateBlock.memberLimit, 0);
  ASSERT_EQ(Mgr().guildSkills.size(), 1u);  // id 0 skipped
  // Each word packs an id in its low byte and a level in its high byte: 0x0305 is skill 5 at level
  // 3, and 0x0201 is building 1 at level 2.
  EXPECT_EQ(Mgr().guildSkills[5].level, 3);
  EXPECT_EQ(Mgr().buildings[1].level, 2);
  EXPECT_EQ(Mgr().info.dailyCoreUse, 25);
  EXPECT_EQ(Mgr().lastByte, 7);
  EXPECT_TRUE(Mgr().IsHeader());
  EXPECT_FALSE(Mgr().IsAgentHeader());
  EXPECT_TRUE(Mgr().IsSubHeader("cy"));
  EXPECT_FALSE(Mgr().IsSubHeader(""));  // never, even with a free seat
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{GUILD_INFO_CHANGED, 0, 0}}));

  // A change: the first word only, and one 3121 for each announcement.
  Guild(316, 0, 0,
        GuildProp(1, "nobody") + GuildProp(15, packwriter::GuildU16(60)) +
            GuildProp(20, packwriter::GuildU16(0x0907) + packwriter::GuildU16(0x0908)) + GuildProp(5, "a") +
            GuildProp(5, "b"));
  // Property 1 has no effect in sub-type 316, although 200 sets the head with it. The head changes
  // through 306, which also has to move members and retitle them.
  EXPECT_EQ(Mgr().info.headName, "hero");
  EXPECT_EQ(Mgr().stateBlock.memberLimit, 60);
  EXPECT_EQ(Mgr().guildSkills[7].level, 9);
  EXPECT_EQ(Mgr().guildSkills.count(8), 0u);
  EXPECT_EQ(Mgr().info.announcement, "b");
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{GUILD_INFO_CHANGED, 0, 0}, {GUILD_INFO_CHANGED, 0, 0}}));
}

// Members(g) lists group g as pairs of sort key and name, in ascending key order.
TEST_F(GuildTest, GroupListTitlesAndKeysMembersAndBuildsTheChatList) {
  LoadGuild();
  // The head has the fixed key 10 whatever the level. The offline sub head "bob" at level 30 gets
  // 350 - 30 = 320, and the online member "dan" at level 20 gets 620 - 20 = 600.
  EXPECT_EQ(Members(0), (std::vector<std::pair<DWORD, std::string>>{{10, "hero"}, {20, "ann"}, {320, "bob"}, {600, "dan"}}));
  EXPECT_EQ(Find("bob")->title, "副团长");
  EXPECT_EQ(Find("dan")->title, "普通团员");
  EXPECT_EQ(Mgr().memberCount, 5);
  EXPECT_EQ(Mgr().ownMember.title, "团长");
  // The chat list runs over all groups in order, so "eve" of the second group follows the last
  // member of the first.
  ASSERT_EQ(Mgr().chatList.size(), 5u);
  EXPECT_EQ(Mgr().chatList[3].name, "dan");
  EXPECT_EQ(Mgr().chatList[4].name, "eve");

  // The stars decide even for the head; member data needs a name and a group.
  Guild(201, 0, 0,
        GuildProp(8, "\x01") + GuildProp(6, "g") + GuildProp(8, "\x01") + GuildProp(7, "hero") +
            GuildProp(8, packwriter::GuildMemberRecord(Data(60, false, 3))));
  ASSERT_EQ(Mgr().groups.size(), 1u);  // a second list replaces the first
  // With three stars "hero" loses the head's key 10 as well as the title, and is filed as an
  // offline member: 820 - 60 = 760.
  EXPECT_EQ(Members(0), (std::vector<std::pair<DWORD, std::string>>{{760, "hero"}}));
  EXPECT_EQ(Find("hero")->title, "三星团员");
  // The count and the contributions are built anew from this list, not added to the five members
  // loaded before.
  EXPECT_EQ(Mgr().memberCount, 1);
  EXPECT_EQ(Mgr().coreContributions.size(), 1u);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{CLUB_GUILD, 1, 0}}));
}

// The shared rank texts: eleven GBK texts of fixed byte lengths; star values
// 1 to 5 pick the five star texts, any other value the member's rank.
TEST_F(GuildTest, RankTextsHaveTheirBytesAndStarsPickTheStarTexts) {
  // strlen counts bytes, and GBK takes two for each Chinese character: "新星组" is 6, "<XXX>" is 5.
  // The lengths would differ if the texts were stored in another encoding; in UTF-8 "新星组" would
  // take 9.
  const size_t lengths[GUILD_TITLE_COUNT] = {5, 6, 4, 10, 6, 8, 8, 8, 8, 8, 8};
  for (int i = 0; i < GUILD_TITLE_COUNT; i++) EXPECT_EQ(strlen(kGuildTitles[i]), lengths[i]) << i;
  EXPECT_STREQ(kGuildTitles[GUILD_TITLE_HEAD_GROUP], "<XXX>");
  EXPECT_STREQ(kGuildTitles[GUILD_TITLE_NEW_GROUP], "新星组");

  // LoadGuild makes "hero" the head and the lists sent below leave the head's name alone. That is
  // why stars 0 and 6, which pick no star text, both fall back to 团长.
  LoadGuild();
  const char* const expected[] = {"团长", "一星团员", "二星团员", "三星团员", "四星团员", "五星团员", "团长"};
  for (int stars = 0; stars <= 6; stars++) {
    Guild(201, 0, 0,
          GuildProp(8, "\x01") + GuildProp(6, "g") + GuildProp(8, "\x01") + GuildProp(7, "hero") +
              GuildProp(8, packwriter::GuildMemberRecord(Data(60, false, stars))));
    ASSERT_NE(Find("hero"), nullptr);
    EXPECT_EQ(Find("hero")->title, expected[stars]) << stars;
  }
}

// The front group and the head's group trade places, so "a" lands at index 2 where "<XXX>" was.
// Moving the others up by one would give "<XXX>", "a", "b", "c" instead.
TEST_F(GuildTest, SortGroupSwapsTheHeadsGroupToTheFront) {
  for (const char* name : {"a", "b", "<XXX>", "c"}) Mgr().groups.push_back(GuildGroup{name, {}});
  Mgr().SortGroup();
  std::vector<std::string> names;
  for (const GuildGroup& g : Mgr().groups) names.push_back(g.name);
  EXPECT_EQ(names, (std::vector<std::string>{"<XXX>", "b", "a", "c"}));
}

TEST_F(GuildTest, ContributionsSortByWeekThenTotal) {
  // The numbers are the week's contribution and then the total. "a" and "c" tie at 1 for the week,
  // so the total puts 50 before 9. The 0xFFFF of "d" must sort first, which a signed 16-bit
  // comparison would turn into -1 and put last.
  Mgr().coreContributions = {{"a", 1, 9}, {"b", 5, 1}, {"c", 1, 50}, {"d", 0xFFFF, 0}};
  Mgr().SortMemberMoHe();
  std::string order;
  for (const CoreContribution& c : Mgr().coreContributions) order += c.name;
  EXPECT_EQ(order, "dbca");
  // The two header words carry the new week and total and overwrite the old values: 1 and 9 become
  // 0 and 3.
  Guild(324, 0, 3, "a");  // week 0: last
  EXPECT_EQ(Mgr().coreContributions.back().name, "a");
  EXPECT_EQ(Mgr().coreContributions.back().total, 3);
}

TEST_F(GuildTest, ClearForgetsTheGuildButKeepsLevelsBuildingsLeaveWordsAndOwnRecord) {
  LoadGuild();
  Mgr().selfSkills[1] = {1, 2};
  Mgr().buildings[1] = {1, 3};
  Mgr().leaveWords.push_back("w");
  Mgr().events.push_back("e");
  Mgr().friendlyGuilds.push_back("f");
  // Without a body the message is just its header, which is all 203 needs. One byte less and it is
  // ignored, as the last test of this file checks.
  Guild(203);  // a message of exactly 12 bytes
  EXPECT_TRUE(Mgr().groups.empty());
  EXPECT_TRUE(Mgr().chatList.empty());
  EXPECT_TRUE(Mgr().events.empty());
  EXPECT_TRUE(Mgr().friendlyGuilds.empty());
  EXPECT_TRUE(Mgr().info.headName.empty());
  EXPECT_EQ(Mgr().memberCount, 0);
  EXPECT_EQ(Mgr().selfSkills[1].level, 2);
  EXPECT_EQ(Mgr().buildings[1].level, 3);
  EXPECT_EQ(Mgr().leaveWords.size(), 1u);
  // The player's own record is separate from the groups, so it outlives them.
  EXPECT_EQ(Mgr().ownMember.name, "hero");
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{GUILD_MEMBER_GONE, 1, 0}}));
}

TEST_F(GuildTest, ProposersArriveAreReplacedAndGo) {
  // A record (11) belongs to the name (10) before it. The leading record has no name yet and goes
  // to no proposer; the second one fills "amy". "bo" comes after the repeated name and is not
  // reached.
  Guild(202, 0, 0, GuildProp(11, "\x01\x09") + GuildProp(10, "amy") + GuildProp(11, GuildProposerRecord(3, 12, "let me in")) +
                       GuildProp(10, "amy") + GuildProp(10, "bo"));
  ASSERT_EQ(Mgr().proposers.size(), 1u);  // the repeated name ends the message
  EXPECT_EQ(Mgr().proposers[0].flag, 1);
  EXPECT_EQ(Mgr().proposers[0].level, 12);
  EXPECT_EQ(Mgr().proposers[0].reason, "let me in");
  // The length 2 keeps the leading zero byte, without which the literal would be empty. The level
  // is the second byte, and the reason, past the end, becomes empty.
  Guild(308, 0, 0, GuildProp(10, "bo") + GuildProp(11, std::string("\x00\x05", 2)));  // short: zero-filled
  EXPECT_EQ(Mgr().proposers[1].level, 5);
  // The first header word of 309 is a mode: 0 removes the named proposer, 1 replaces the whole
  // list with the body, 2 empties it, and 3 is ignored.
  Guild(309, 0, 0, "amy");
  ASSERT_EQ(Mgr().proposers.size(), 1u);
  Guild(309, 1, 0, GuildProp(10, "cy") + GuildProp(11, GuildProposerRecord(1, 7, "why")));
  ASSERT_EQ(Mgr().proposers.size(), 1u);
  EXPECT_EQ(Mgr().proposers[0].level, 7);
  EXPECT_EQ(Mgr().proposers[0].reason, "");  // mode 1 leaves the reason empty
  Guild(309, 3);
  EXPECT_EQ(Mgr().proposers.size(), 1u);
  Guild(309, 2);
  EXPECT_TRUE(Mgr().proposers.empty());
  EXPECT_TRUE(TakePosts().empty());
}

TEST_F(GuildTest, MembersJoinLeaveAndGroupsChange) {
  LoadGuild();
  // One message brings one member. The second name takes over from "x", so the count goes from 5
  // to 6 and not to 7. The newcomer is filed in "新星组" with the online key 620 - 5 = 615.
  Guild(301, 0, 0, GuildProp(7, "x") + GuildProp(7, "fay") + GuildProp(8, packwriter::GuildMemberRecord(Data(5, true))));
  EXPECT_EQ(Members(1).back(), (std::pair<DWORD, std::string>{615, "fay"}));
  EXPECT_EQ(Mgr().memberCount, 6);
  Guild(302, 0, 0, "fay");
  EXPECT_EQ(Mgr().memberCount, 5);
  EXPECT_EQ(Find("fay"), nullptr);
  Guild(303, 0, 0, "archers");
  // Rename (305) and move (306) carry two texts parted by a zero byte, so the lengths count that
  // byte: 7 + 1 + 4 = 12 here, 3 + 1 + 4 = 8 for "dan" and "bows".
  Guild(305, 0, 0, std::string("archers\0bows", 12));
  Guild(306, 0, 0, std::string("dan\0bows", 8));
  EXPECT_EQ(Members(2), (std::vector<std::pair<DWORD, std::string>>{{600, "dan"}}));
  // Deleting a group must not lose its members: "dan" returns with the same key 600 and is sorted
  // in again behind the others.
  Guild(304, 0, 0, "bows");  // its members back to group 0 under their keys
  EXPECT_EQ(Mgr().groups.size(), 2u);
  EXPECT_EQ(Members(0).back(), (std::pair<DWORD, std::string>{600, "dan"}));
  Guild(304, 0, 0, "<XXX>");  // group 0 itself: all stays
  EXPECT_EQ(Mgr().groups.size(), 2u);
  // Seven messages were sent, so seven posts are due, including one for the refused deletion of
  // group 0. The second stands for "fay" leaving (302) and has its own code.
  std::vector<SPost> posts(7, SPost{CLUB_GUILD, 1, 0});
  posts[1] = SPost{GUILD_MEMBER_GONE, 1, 0};
  EXPECT_EQ(TakePosts(), posts);
  // Without "新星组" the new member is filed nowhere but counted.
  Mgr().groups.pop_back();
  Guild(301, 0, 0, GuildProp(7, "gus"));
  EXPECT_EQ(Find("gus"), nullptr);
  EXPECT_EQ(Mgr().memberCount, 6);
  EXPECT_EQ(Mgr().coreContributions.back().name, "gus");
  // Leaving, that member is found in no group and still leaves the count.
  Guild(302, 0, 0, "gus");
  EXPECT_EQ(Mgr().memberCount, 5);
  EXPECT_TRUE(Mgr().coreContributions.empty() || Mgr().coreContributions.back().name != "gus");
  Mgr().memberCount = 0;
  Guild(302, 0, 0, "nobody");  // never below zero
  EXPECT_EQ(Mgr().memberCount, 0);
}

TEST_F(GuildTest, PassingTheHeadsSeatFromAnotherGroup) {
  LoadGuild();
  // An empty group name after the zero byte makes this a handover of the head's seat instead of a
  // move between groups.
  Guild(306, 0, 0, std::string("eve\0", 4));
  EXPECT_EQ(Mgr().info.headName, "eve");
  EXPECT_EQ(Members(0).front(), (std::pair<DWORD, std::string>{10, "eve"}));
  EXPECT_EQ(Find("eve")->title, "团长");
  EXPECT_EQ(Find("hero")->title, "普通团员");
  // The former head gets an ordinary online key, 620 - 50 = 570, and so falls between "bob" at 320
  // and "dan" at 600.
  EXPECT_EQ(Members(0)[3], (std::pair<DWORD, std::string>{GuildMemberKey(1, 50), "hero"}));
  EXPECT_TRUE(Members(1).empty());
  // "hero" is the player, so the separate own record has to be retitled along with the entry in
  // the group.
  EXPECT_EQ(Mgr().ownMember.title, "普通团员");
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{CLUB_GUILD, 1, 0}}));
}

TEST_F(GuildTest, AppointmentsAndDemotions) {
  LoadGuild();
  Mgr().info.subHeadNames[2] = "x";
  Mgr().info.subHeadNames[3] = "y";
  // With no seat left, "eve" still moves into group 0 and takes the title, but with a member's key
  // (620 - 10 = 610). The length 9 takes in the literal's closing zero byte, which does not become
  // part of the title.
  Guild(310, 0, 0, std::string("eve\0队长", 9));  // all four seats taken
  EXPECT_EQ(Members(0).back(), (std::pair<DWORD, std::string>{610, "eve"}));
  EXPECT_EQ(Find("eve")->title, "队长");
  EXPECT_EQ(Mgr().info.subHeadNames[3], "y");
  Guild(311, 0, 0, "cy");  // not in group 0: only the seat is freed
  EXPECT_EQ(Mgr().info.subHeadNames[1], "");
  // The appointment takes the seat that "cy" has just left. The key becomes 150 - 20 = 130, which
  // puts "dan" third, ahead of "bob" at 320.
  Guild(310, 0, 0, std::string("dan\0副团长", 10));
  EXPECT_EQ(Mgr().info.subHeadNames[1], "dan");
  EXPECT_EQ(Members(0)[2], (std::pair<DWORD, std::string>{GuildSubHeadKey(1, 20), "dan"}));
  Guild(310, 0, 0, std::string("bob\0常务副团长", 14));
  EXPECT_EQ(Mgr().info.agentName, "bob");
  // Demotion undoes all parts of the rank together: the agent's name, the title and the key, which
  // becomes 820 - 30 = 790 and sorts last.
  Guild(311, 0, 0, "bob");
  EXPECT_EQ(Mgr().info.agentName, "");
  EXPECT_EQ(Find("bob")->title, "普通团员");
  EXPECT_EQ(Members(0).back(), (std::pair<DWORD, std::string>{GuildMemberKey(0, 30), "bob"}));
  Guild(310, 1, 0, std::string("dan\0勇士", 9));  // a title only
  EXPECT_EQ(Find("dan")->title, "勇士");
  // Mode 1 of 311 takes the title back to the ordinary member's text, not to the 副团长 given
  // earlier.
  Guild(311, 1, 0, "dan");
  EXPECT_EQ(Find("dan")->title, "普通团员");
  // The player's own appointment asks to join with the player's name.
  TakeSent();
  Guild(310, 0, 0, std::string("hero\0副团长", 11));
  EXPECT_EQ(Mgr().ownMember.title, "副团长");
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GuildMessage(109, 0, 0, "hero")}));
  EXPECT_TRUE(TakePosts().empty());
}

TEST_F(GuildTest, OnlineLevelAndContributionChanges) {
  LoadGuild();
  // The first word is the online state, and the text after the zero byte is a decimal number for
  // info2. The literal is split because "\077" would be read as one octal escape. Going offline
  // moves "dan" from 600 to 820 - 20 = 800.
  Guild(313, 0, 0, std::string("dan\0" "77", 6));
  EXPECT_EQ(Members(0).back(), (std::pair<DWORD, std::string>{800, "dan"}));
  EXPECT_EQ(Find("dan")->info2, 77u);
  Guild(313, 1, 0, "dan");  // no zero byte: all of it is the name, info2 stays
  EXPECT_EQ(Find("dan")->info2, 77u);
  EXPECT_EQ(Find("dan")->online, 1);
  Guild(313, 0, 0, "hero");  // the head keeps key 10 offline
  EXPECT_EQ(Members(0).front(), (std::pair<DWORD, std::string>{10, "hero"}));
  // The second word is the new level, and the key follows it: "dan" is online again, so it is 620
  // - 45 = 575.
  Guild(314, 0, 45, "dan");
  EXPECT_EQ(Members(0).back(), (std::pair<DWORD, std::string>{GuildMemberKey(1, 45), "dan"}));
  Guild(314, 0, 51, "hero");
  EXPECT_EQ(Mgr().ownMember.level, 51);
  // The two words form one 32-bit value with the high half first: 1 * 65536 + 2 = 65538. The own
  // record has to follow here too.
  Guild(315, 1, 2, "hero");
  EXPECT_EQ(Find("hero")->contribution, 65538u);
  EXPECT_EQ(Mgr().ownMember.contribution, 65538u);
  // This message leaves "dan" listed under that name.
  Guild(317, 0, 0, std::string("dan\0dan2", 8));
  EXPECT_NE(Find("dan"), nullptr);
  EXPECT_TRUE(TakePosts().empty());
}

TEST_F(GuildTest, SkillLevelsAndFlags) {
  // The body is read in whole words: the first gives skill 5 at level 3, the second has id 0 and
  // is skipped, and the odd last byte is ignored.
  Guild(212, 0, 0, packwriter::GuildU16(0x0305) + packwriter::GuildU16(0x0400) + "\x01");
  ASSERT_EQ(Mgr().selfSkills.size(), 1u);
  EXPECT_EQ(Mgr().selfSkills[5].level, 3);
  // Here id and level come from separate header words: 0x1100 is id 0 and 0x2204 is level 4, which
  // the next message replaces with 9.
  Guild(210, 0x1100, 0x2204);  // the low bytes; id 0 is kept here
  Guild(210, 0, 9);
  EXPECT_EQ(Mgr().selfSkills[0].level, 9);
  // The message writes its value into bits 1 and 2 and keeps the others. 0xF9 has both clear;
  // value 2 sets bit 2 (0xFD), and value 1 then clears it and sets bit 1 (0xFB).
  Mgr().stateBlock.flags = 0xF9;
  Guild(213, 0x02);
  EXPECT_EQ(Mgr().stateBlock.flags, 0xFD);
  Guild(213, 0x01);
  EXPECT_EQ(Mgr().stateBlock.flags, 0xFB);
}

TEST_F(GuildTest, LeaveWordsEventsAndRelations) {
  const std::string word = GuildLeaveWordRecord("ann", "hi", kMay2, 1);
  const std::string event = GuildEventRecord("won", kMay2 + 86400, 0);
  Guild(211, 0, 0,
        GuildProp(25, GuildJoin({"Owls", "", std::string(60, 'x')})) + GuildProp(26, "Bats") +
            GuildProp(27, word + word) + GuildProp(27, word + word + "x") + GuildProp(28, event) + GuildProp(28, ""));
  EXPECT_EQ(Mgr().friendlyGuilds, (std::vector<std::string>{"Owls", std::string(49, 'x')}));
  EXPECT_EQ(Mgr().hostileGuilds, std::vector<std::string>{"Bats"});
  ASSERT_EQ(Mgr().leaveWords.size(), 2u);  // the record of 245 bytes appends none
  // The byte after 0xFF follows the record's last field: 0x9C for 1 and 0x9B for 0. The literal is
  // split before "ann" because "a" is a hex digit and would be drawn into the escape.
  EXPECT_EQ(Mgr().leaveWords[0], "[5月2日]\xFF\x9C" "ann:hi");
  ASSERT_EQ(Mgr().events.size(), 1u);
  EXPECT_EQ(Mgr().events[0], "\xFF" "1 [5月3日]won");
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{GUILD_EVENTS, 0, 0}, {GUILD_EVENTS, 0, 0}}));

  // A single leave word: exactly one record with A = 0; the oldest of ten goes.
  for (int i = 0; i < 9; i++) Guild(319, 0, 0, GuildLeaveWordRecord("w", std::to_string(i), kMay2, 0));
  EXPECT_EQ(Mgr().leaveWords.size(), 10u);
  // One byte short, one byte long, and a first word other than 0: each is refused, so the list
  // ends as the loop left it.
  Guild(319, 0, 0, word.substr(1));
  Guild(319, 0, 0, word + "x");
  Guild(319, 1, 0, word);
  EXPECT_EQ(Mgr().leaveWords.back(), "[5月2日]\xFF\x9Bw:8");
  EXPECT_EQ(Mgr().leaveWords.front(), "[5月2日]\xFF\x9C" "ann:hi");  // the second of the first two
  Guild(319, 0, 0, GuildLeaveWordRecord("z", "last", kMay2, 0));
  EXPECT_EQ(Mgr().leaveWords.size(), 10u);
  EXPECT_EQ(Mgr().leaveWords.front(), "[5月2日]\xFF\x9Bw:0");
  EXPECT_EQ(Mgr().leaveWords.back(), "[5月2日]\xFF\x9Bz:last");

  // Relations: at most five friends; 3585 in every case.
  for (const char* name : {"b", "c", "d", "e", "f"}) Guild(321, 0, 0, name);
  EXPECT_EQ(Mgr().friendlyGuilds.size(), 5u);
  Guild(321, 0, 1, "Owls");
  Guild(321, 0, 0, "f");
  EXPECT_EQ(Mgr().friendlyGuilds.back(), "f");
  Guild(321, 0, 0, "g");  // a sixth
  EXPECT_EQ(Mgr().friendlyGuilds.size(), 5u);
  // The first word picks the list (1 is hostile) and the second the action (1 removes).
  Guild(321, 1, 1, "Bats");
  EXPECT_TRUE(Mgr().hostileGuilds.empty());
  // All nine posts come from the nine relation messages, refused ones included. The leave words
  // sent in between post nothing.
  EXPECT_EQ(TakePosts(), (std::vector<SPost>(9, SPost{CLUB_GUILD, 1, 0})));
}

TEST_F(GuildTest, AnEventOfExactlyOneRecordGoesToTheGuildChannel) {
  const std::string event = GuildEventRecord("the castle fell", kMay2, 1);
  // The body must be exactly one record, so one byte more or one byte less leaves no event at all.
  Guild(322, 0, 0, event + "x");
  Guild(322, 0, 0, event.substr(1));
  EXPECT_TRUE(Mgr().events.empty());
  Guild(322, 0, 0, event);
  ASSERT_EQ(Mgr().events.size(), 1u);
  // The digit after 0xFF is the reverse of the record's last field: 1 gives "0" here, while the
  // event with 0 in the test above gives "1".
  EXPECT_EQ(Mgr().events[0], "\xFF" "0 [5月2日]the castle fell");
  const auto& lines = g_pGlobalData->m_TalkMgr.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().strText, "the castle fell");
  EXPECT_EQ(lines.back().nChannel, 1);
  EXPECT_EQ(lines.back().dwColor & 0xFF, 223u);
  EXPECT_EQ(TakePosts().back(), (SPost{GUILD_EVENTS, 0, 0}));
}

TEST_F(GuildTest, ATimeWithoutALocalDateDropsTheRecord) {
  // Stands in for a failed conversion to local time. Both texts begin with the date, so the record
  // is dropped whole and not kept without one.
  CGuildMgr::s_pfnLocalTime = [](int64_t, SYSTEMTIME&) { return false; };
  Guild(322, 0, 0, GuildEventRecord("lost", kMay2, 0));
  Guild(319, 0, 0, GuildLeaveWordRecord("a", "lost", kMay2, 0));
  EXPECT_TRUE(Mgr().events.empty());
  EXPECT_TRUE(Mgr().leaveWords.empty());
}

TEST_F(GuildTest, ShortAndUnknownMessagesChangeNothing) {
  LoadGuild();
  // The body names a real member, so a handler that acted on it would have somebody to change.
  for (uint16_t subType : {204, 206, 208, 209, 214, 300, 318, 320, 323, 999}) Guild(subType, 0, 0, "hero");
  // A header cut to 11 of its 12 bytes. Had it been accepted as 203, the groups checked below
  // would be gone.
  Feed(GuildMessage(203).substr(0, 11));
  EXPECT_EQ(Mgr().groups.size(), 2u);
  EXPECT_TRUE(TakePosts().empty());
}

}  // namespace
}  // namespace guild_test
