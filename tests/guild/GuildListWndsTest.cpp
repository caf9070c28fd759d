// The guild list and the application window against the program's hub:
// pages of sub-type 205 filling the cache, paging and what it asks for, row
// selection, the rights of a member, a head and a player without a guild,
// and the application's body.
#include <gtest/gtest.h>

#include <cstring>

#include "GuildFixture.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "guild/GuildListWnds.h"
#include "model/guild/GuildRequests.h"

namespace guild_test {
namespace {

using packwriter::GuildListEntry;

class GuildListWndTest : public GuildTest {
 protected:
  // The player's guild name and rank title (character texts 5 and 6).
  void SetGuildTexts(const std::string& guild, const std::string& title) {
    std::vector<BYTE> record(g_pCharacter->GetInfo(), g_pCharacter->GetInfo() + PLAYER_RECORD_SIZE);
    std::memset(&record[86], 0, 36);
    std::memcpy(&record[86], guild.data(), guild.size());
    std::memcpy(&record[104], title.data(), title.size());
    g_pCharacter->SetInfo(record.data(), PLAYER_RECORD_SIZE);
  }
  CGuildEditWndS* Open() {
    root.Msg(WND_GUILD_EDIT, 2, 0);
    return dynamic_cast<CGuildEditWndS*>(root.m_pGuildEdit);
  }
  // Page `page` of a list of `total` guilds, named "g<n>" with head "h<n>".
  void Page(int page, int total) {
    std::vector<GuildListEntry> entries;
    for (int n = page * 10 + 1; n <= std::min(total, page * 10 + 10); n++) {
      entries.push_back({"g" + std::to_string(n), "h" + std::to_string(n), "5", "40", "2"});
    }
    Guild(205, static_cast<uint16_t>(page), static_cast<uint16_t>(total), packwriter::GuildListPageBody(entries));
  }
  static void Click(CControl* wnd, CControl* ctrl) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(ctrl)); }
  static std::string ListAsk(int page) { return packwriter::GuildMessage(GUILD_REQ_LIST, 0, static_cast<uint16_t>(page)); }
  // The row under the list's point: row r at y = 63 + 26 r + 5.
  static void Select(CGuildEditWndS* wnd, int row, int x = 60) { wnd->OnLeftButtonUp(x, 63 + 26 * row + 5); }
};

TEST_F(GuildListWndTest, PagesFillTheCacheAndPagingAsksOnlyForMissingPages) {
  const struct {
    int total;
    int pages;
    std::vector<int> shownRows;  // on page 0, 1, ... after each "next"
    std::vector<std::string> asked;
  } cases[] = {
      {20, 2, {10, 10}, {ListAsk(1)}},
      {7, 1, {7}, {}},
      {25, 3, {10, 10, 5}, {ListAsk(1), ListAsk(2)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    CGuildEditWndS* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{ListAsk(0)});
    Page(0, c.total);
    EXPECT_EQ(wnd->m_wPages, c.pages);
    ASSERT_EQ(wnd->m_Rows.size(), static_cast<size_t>(c.pages * 10));
    EXPECT_EQ(wnd->m_Rows[0].guildName, "g1");
    EXPECT_EQ(wnd->m_Rows[0].level, 2);
    EXPECT_EQ(wnd->m_Rows[9].level, c.total >= 10 ? 2 : -1);
    std::vector<int> shown = {wnd->m_nShownRows};
    std::vector<std::string> asked;
    for (int p = 1; p < c.pages; p++) {
      Click(wnd, wnd->m_pNext);
      shown.push_back(wnd->m_nShownRows);
      for (const std::string& s : TakeSent()) asked.push_back(s);
      Page(p, c.total);
    }
    Click(wnd, wnd->m_pNext);  // past the last page: nothing moves
    EXPECT_EQ(wnd->m_nPage, c.pages - 1);
    EXPECT_EQ(shown, c.shownRows);
    EXPECT_EQ(asked, c.asked);
    // Back and forth over cached pages asks for nothing.
    for (int p = 0; p < c.pages + 1; p++) Click(wnd, wnd->m_pPrev);
    EXPECT_EQ(wnd->m_nPage, 0);
    for (int p = 0; p < c.pages; p++) Click(wnd, wnd->m_pNext);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(wnd->m_Rows.back().level == -1, c.total % 10 != 0);
    root.Msg(WND_GUILD_EDIT, 0, 0);
    ASSERT_EQ(root.m_pGuildEdit, nullptr);
  }
}

TEST_F(GuildListWndTest, APageOutsideTheCacheIsDroppedAndAMissingPageIsAskedWhenShown) {
  CGuildEditWndS* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  TakeSent();
  Page(0, 30);
  const int lines = LogLines();
  Page(3, 45);  // page 3 of a list the cache holds as three pages
  EXPECT_GT(LogLines(), lines);
  EXPECT_EQ(wnd->m_Rows.size(), 30u);
  // Page 2 arrives before page 1 is asked for: showing page 1 asks for it,
  // showing page 2 does not.
  Page(2, 30);
  Click(wnd, wnd->m_pNext);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{ListAsk(1)});
  Click(wnd, wnd->m_pNext);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(wnd->m_Rows[20].guildName, "g21");
}

TEST_F(GuildListWndTest, RightsFollowTheGuildAndTheRankTitle) {
  const struct {
    const char* guild;
    const char* title;
    bool join, relations;
  } cases[] = {{"", "", true, false}, {"Wolves", "<团长>", false, true}, {"Wolves", "<团员>", false, false},
               {"Wolves", "<团长>x", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    SetGuildTexts(c.guild, c.title);
    CGuildEditWndS* wnd = Open();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_pJoin->IsEnable(), c.join);
    EXPECT_EQ(wnd->m_pFriendly->IsEnable(), c.relations);
    EXPECT_EQ(wnd->m_pHostile->IsEnable(), c.relations);
    root.Msg(WND_GUILD_EDIT, 0, 0);
  }
}

TEST_F(GuildListWndTest, RowsAreSelectedInsideTheListBand) {
  CGuildEditWndS* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Page(0, 7);
  const struct {
    int x, y, selected;
  } cases[] = {{60, 63 + 5, 0}, {60, 40, 0}, {60, 63 + 26 * 6 + 1, 6}, {60, 63 + 26 * 7 + 1, -1},
               {35, 70, -1},    {36, 70, 0}, {299, 70, 0},           {300, 70, -1},  {60, 30, -1}};
  for (const auto& c : cases) {
    wnd->OnLeftButtonUp(c.x, c.y);
    EXPECT_EQ(wnd->m_nSelected, c.selected) << c.x << "," << c.y;
  }
}

TEST_F(GuildListWndTest, JoinAndRelationsCarryTheSelectedRow) {
  SetGuildTexts("", "");
  CGuildEditWndS* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  TakeSent();
  Page(0, 12);
  // Nothing selected: nothing happens.
  Click(wnd, wnd->m_pJoin);
  EXPECT_EQ(root.FindAutoWnd(AUTO_GUILD_INPUT), nullptr);
  Select(wnd, 2);
  Click(wnd, wnd->m_pJoin);
  auto* input = dynamic_cast<CGuildInputWnd*>(root.FindAutoWnd(AUTO_GUILD_INPUT));
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->m_strHeadName, "h3");
  input->m_pReason->SetFocus();  // the hint goes
  input->m_pReason->SetText("let me in");
  Click(input, input->m_pOk);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{packwriter::GuildMessage(GUILD_REQ_APPLY, 0, 0, std::string("h3") + '\0' + "let me in")});
  EXPECT_EQ(root.FindAutoWnd(AUTO_GUILD_INPUT), nullptr);

  Select(wnd, 1);
  Click(wnd, wnd->m_pFriendly);
  Click(wnd, wnd->m_pHostile);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{packwriter::GuildMessage(GUILD_REQ_RELATION, 0, 0, "g2"),
                                                  packwriter::GuildMessage(GUILD_REQ_RELATION, 1, 0, "g2")}));
  // The selection stays by its index: past the rows of the last page it
  // does nothing.
  Select(wnd, 5);
  Click(wnd, wnd->m_pNext);
  Click(wnd, wnd->m_pHostile);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{ListAsk(1)});
}

}  // namespace
}  // namespace guild_test
