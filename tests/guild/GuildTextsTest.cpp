// The guild list pages (sub-type 205 and message 714), the guild board (753)
// and the client's guild requests byte for byte.
#include <gtest/gtest.h>

#include "engine/game/GameData.h"
#include "guild/GuildFixture.h"
#include "model/guild/GuildRequests.h"

namespace guild_test {
namespace {

using packwriter::GuildListEntry;

// Feeds packed guild messages to the client and checks what they leave in the shared guild list
// and board, then checks the opposite direction, the requests the client sends. The packwriter
// helpers build each incoming body, Guild or Feed delivers it, and List() or g_pGameData shows the
// result. TakePosts and TakeSent hand over what has gathered and empty it, so each check sees just
// the traffic since the last one.
CGuildListMgr& List() { return g_pGlobalData->m_GuildList; }

TEST_F(GuildTest, TheGuildListPageOfSubType205) {
  const std::string name17(17, 'n'), name18(18, 'm');
  // A guild name of 17 bytes is kept whole, while one of 18 is dropped rather than cut. The head
  // name of 16 bytes is dropped as well, yet the entry still counts, so the count is 2.
  const std::vector<GuildListEntry> entries = {{name17, "ann", "12", "50", "3"}, {name18, std::string(16, 'h'), "1", "2", "1"}};
  // No terminator after the last text: the body is read to its end exactly.
  std::string body = packwriter::GuildListPageBody(entries);
  body.pop_back();
  Guild(205, 4, 31, body);
  ASSERT_EQ(List().count, 2);
  EXPECT_EQ(std::string(List().entries[0].guildName), name17);
  EXPECT_EQ(List().entries[0].memberCount, 12);
  EXPECT_EQ(List().entries[0].memberLimit, 50);
  EXPECT_EQ(List().entries[0].level, 3);
  EXPECT_EQ(std::string(List().entries[1].guildName), "");  // 18 bytes do not fit
  EXPECT_EQ(std::string(List().entries[1].headName), "");
  EXPECT_EQ(List().page, 4);
  EXPECT_EQ(List().total, 31);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{GUILD_LIST_PAGE, 0, 0}}));

  // The empty first name ends the list at once, so "late" is not read as an entry. Page and total
  // are still taken over, but no post goes out.
  Guild(205, 1, 9, std::string(1, '\0') + "late");  // an empty first name
  EXPECT_EQ(List().count, 0);
  EXPECT_EQ(List().page, 1);
  EXPECT_EQ(List().total, 9);
  EXPECT_TRUE(TakePosts().empty());

  // Twelve entries arrive and the count must come out as kEntries; if that constant grows past 12,
  // this list has to grow too.
  std::vector<GuildListEntry> many(12, GuildListEntry{"g", "h", "1", "1", "1"});
  Guild(205, 0, 0, packwriter::GuildListPageBody(many));
  EXPECT_EQ(List().count, CGuildListMgr::kEntries);
}

TEST_F(GuildTest, TheGuildListOf714EndsAtACountWithALetter) {
  // "1x" stops the reading at the second entry. Its name is already in slot 1 by then, but only
  // the first entry is counted.
  const std::vector<GuildListEntry> entries = {{"Owls", "ann", "12"}, {"Bats", "bo", "1x"}, {"Cats", "cy", "3"}};
  Feed(family_test::Message(714, 0, 0, 2, 7, packwriter::GuildListText(entries)));  // no terminator
  EXPECT_EQ(List().count, 1);
  EXPECT_EQ(std::string(List().entries[1].guildName), "Bats");
  EXPECT_EQ(List().page, 2);
  EXPECT_EQ(List().valueB, 7);
}

TEST_F(GuildTest, TheBoardWithoutARefreshPostsOnlyTheCloseOfTheCreationWindow) {
  // The form feeds part lines within a field: "a\fb" becomes two bulletin lines between the
  // heading and the blank ones, and "red\fblue" two teams.
  const std::string text = packwriter::GuildBoardText({"Wolves", "hero", "0", "-1", "a\fb", "red\fblue", "", ""});
  Feed(family_test::Message(753, 0, 0, 0, 0, text));  // no terminator
  const CGuildData& data = g_pGameData->m_GuildData;
  EXPECT_EQ(data.guildName, "Wolves");
  EXPECT_EQ(data.stateValue, -1);
  const std::list<std::string> bulletin = {"旅团公告", " ", "a", "b", " "};
  EXPECT_EQ(data.bulletin, bulletin);
  EXPECT_EQ(data.lines, bulletin);
  EXPECT_EQ(data.teams.size(), 2u);
  EXPECT_EQ(TakePosts(), (std::vector<SPost>{{WND_GUILD_CREATE, 0, 0}}));
}

TEST_F(GuildTest, RequestsAreBuiltByteForByte) {
  struct Case {
    uint16_t subType, a, b;
    const char* text;
    const char* second;
    std::string body;  // "-": not sent
  };
  // An empty body still means a message is sent, unlike "-", which expects none.
  const std::string none;
  // Bodies with two texts need their length spelled out, since a plain literal would end at the
  // inner zero: "bows", the zero and "arrows" make 4 + 1 + 6 = 11 bytes. Sub-type 109 goes out
  // without its second text and then carries no separator, while 106 is refused when its second
  // text is empty.
  const Case cases[] = {
      {100, 0, 0, nullptr, nullptr, none},
      {102, 0, 0, "amy", nullptr, "amy"},
      {103, 0, 0, nullptr, nullptr, none},
      {103, 0, 0, "bo", nullptr, "bo"},
      {104, 0, 0, "bows", nullptr, "bows"},
      {104, 0, 0, "", nullptr, "-"},
      {105, 0, 0, "bows", nullptr, "bows"},
      {106, 0, 0, "bows", "arrows", std::string("bows\0arrows", 11)},
      {106, 0, 0, "bows", "", "-"},
      {107, 0, 0, "dan", "bows", std::string("dan\0bows", 8)},
      {109, 0, 0, "hero", "let me in", std::string("hero\0let me in", 14)},
      {109, 0, 0, "hero", nullptr, "hero"},
      {110, 0, 0, "amy", nullptr, "amy"},
      {114, 0, 0, "ann", nullptr, "ann"},
      {115, 0, 3, nullptr, nullptr, none},
      {117, 0, 0, "meet at eight", nullptr, "meet at eight"},
      {120, 1, 4, nullptr, nullptr, none},
      {121, 300, 0, nullptr, nullptr, none},
      {122, 5, 2, nullptr, nullptr, none},
      {123, 1, 4, "Owls", nullptr, "Owls"},
      {125, 5, 3, nullptr, nullptr, none},
      {100, 0, 0, "x", nullptr, "-"},
      {101, 0, 0, nullptr, nullptr, "-"},
      {108, 0, 0, nullptr, nullptr, "-"},
      {124, 0, 0, nullptr, nullptr, "-"},
  };
  TakeSent();
  for (const Case& c : cases) {
    SendGuildRequest(c.subType, c.a, c.b, c.text, c.second);
    // Whole lists are compared, so a refused request must send nothing and an accepted one exactly
    // one message.
    const std::vector<std::string> want =
        c.body == "-" ? std::vector<std::string>{} : std::vector<std::string>{GuildMessage(c.subType, c.a, c.b, c.body)};
    EXPECT_EQ(TakeSent(), want) << c.subType;
  }
}

}  // namespace
}  // namespace guild_test
