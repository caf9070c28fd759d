// The guild rankings: scroll ranges and the rows shown, the member ranking's
// selection kept on its member while scrolling, its wheel, and the list
// followed while the window is open.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "engine/game/GameData.h"
#include "gui/CtrlScroll.h"
#include "guild/GuildRankWnds.h"
#include "GuildWndFixture.h"

namespace guild_test {
namespace {

// Fills the data behind the two rankings directly, without server messages, and judges the windows
// by their fields and by the log of what they draw.
class GuildRankWndTest : public GuildWndTest {
 protected:
  // The guild rows sit in the global game data, so they are removed here, before the base class
  // tears down and while the pointer can still be checked.
  void TearDown() override {
    if (g_pGameData) g_pGameData->m_OtherSimpleData.m_AssnRanks.clear();
    GuildWndTest::TearDown();
  }
  void Ranks(int count) {
    auto& ranks = g_pGameData->m_OtherSimpleData.m_AssnRanks;
    ranks.clear();
    for (int i = 0; i < count; i++) {
      COtherSimpleData::SAssnRank rank;
      std::snprintf(rank.szName, sizeof rank.szName, "g%d", i + 1);
      std::snprintf(rank.szSecond, sizeof rank.szSecond, "h%d", i + 1);
      rank.nValue[0] = 9;
      rank.nValue[1] = 30;
      rank.nValue[2] = 40;
      ranks.push_back(rank);
    }
  }
  // Both numbers fall by one per member, so the list is already in ranking order and "m1" is the
  // first row. The week's value starts at 100, which keeps it from wrapping for the counts used
  // here.
  void Members(int count) {
    Mgr().coreContributions.clear();
    for (int i = 0; i < count; i++) {
      Mgr().coreContributions.push_back({"m" + std::to_string(i + 1), static_cast<WORD>(100 - i), static_cast<WORD>(500 - i)});
    }
  }
  template <class Wnd>
  Wnd* Open(int code) {
    m_pRoot->Msg(code, AUTO_TYPE_TOGGLE, 0);
    return dynamic_cast<Wnd*>(m_pRoot->FindAutoWnd(code));
  }
  // Moving the bar does not stand for the whole scroll: the window is also sent the notice, with
  // the bar's pointer to say which control it came from.
  template <class Wnd>
  static void ScrollTo(Wnd* wnd, int position) {
    wnd->m_pScroll->SetPos(position);
    wnd->Msg(CN_SCROLL, position, reinterpret_cast<intptr_t>(wnd->m_pScroll));
  }
  // The texts of the cells drawn, in order.
  std::vector<std::string> Cells(CControl& wnd, const char* prefix) {
    std::vector<std::string> cells;
    std::istringstream in(Drawn(wnd));
    std::string item;
    while (in >> item) {
      const std::string start = std::string("text(") + prefix;
      if (item.rfind(start, 0) == 0) cells.push_back(item.substr(5, item.find(')') - 5));
    }
    return cells;
  }
};

TEST_F(GuildRankWndTest, TheGuildRankingScrollsOverTheRowsPastTheFirstTen) {
  // Ten rows are visible, so the range is the count less ten and not below zero: 60 gives 50, 7
  // gives 0. At position 50 the first row is the 51st guild.
  const struct {
    int guilds, range, scrollTo;
    std::vector<std::string> names;
  } cases[] = {
      {60, 50, 50, {"g51", "g52", "g53", "g54", "g55", "g56", "g57", "g58", "g59", "g60"}},
      {7, 0, 0, {"g1", "g2", "g3", "g4", "g5", "g6", "g7"}},
      {0, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.guilds);
    Ranks(c.guilds);
    auto* wnd = Open<CAssnRankWnd>(AUTO_ASSN_RANK);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_pScroll->m_nRange, c.range);
    ScrollTo(wnd, c.scrollTo);
    EXPECT_EQ(Cells(*wnd, "g"), c.names);
    const std::string log = Drawn(*wnd);
    if (c.guilds == 60) {
      // These are the rank numbers, which must count from the scroll position and not from the top
      // of the window.
      EXPECT_TRUE(Has(log, "text(51)") && Has(log, "text(60)") && !Has(log, "text(50)")) << log;
      EXPECT_TRUE(Has(log, "text(30/40)")) << log;
    }
    EXPECT_TRUE(Has(log, "text(旅团等级排行榜)") && Has(log, "text(旅团人数)")) << log;
    EXPECT_TRUE(Has(log, "text(3、等级1级以上的旅团才上榜，排行榜排列前60名旅团。)")) << log;
    // Closes the window so that the next case opens one for its own number of guilds.
    m_pRoot->Msg(AUTO_ASSN_RANK, AUTO_TYPE_CLOSE, 0);
  }
}

TEST_F(GuildRankWndTest, TheMemberSelectionMovesWithTheListAndClearsOutOfView) {
  Members(15);
  auto* wnd = Open<CCoreRankWnd>(AUTO_CORE_RANK);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_pScroll->m_nRange, 5);
  // The third row, pressed in its first column.
  wnd->OnLeftButtonDown(30, 56 + 27 * 2 + 5);
  EXPECT_EQ(wnd->m_nSelRow, 2);
  EXPECT_EQ(wnd->m_nSelColumn, 0);
  // The selected row is counted from the top of the view, so it must move against the scroll to
  // stay on the same member: 2 - 1 = 1. At position 3 it would be -1, above the view, and the
  // selection is dropped in both the window and its grid.
  ScrollTo(wnd, 1);
  EXPECT_EQ(wnd->m_nSelRow, 1);  // still "m3"
  EXPECT_EQ(wnd->m_Grid.m_nSelRow, 1);
  EXPECT_EQ(Cells(*wnd, "m").front(), "m2");
  ScrollTo(wnd, 3);
  EXPECT_EQ(wnd->m_nSelRow, -1);
  EXPECT_EQ(wnd->m_Grid.m_nSelRow, -1);
  ScrollTo(wnd, 0);
  EXPECT_EQ(wnd->m_nSelRow, -1);  // no selection comes back
  // A press outside the columns selects nothing.
  wnd->OnLeftButtonDown(330, 60);
  EXPECT_EQ(wnd->m_nSelRow, -1);
  EXPECT_EQ(wnd->m_nSelColumn, -1);
}

TEST_F(GuildRankWndTest, TheMemberWheelScrollsOnlyOverARowAndTheListIsFollowedLive) {
  Members(15);
  auto* wnd = Open<CCoreRankWnd>(AUTO_CORE_RANK);
  ASSERT_NE(wnd, nullptr);
  // The wheel acts through the row last hovered, so the mouse has to be moved first. At y = 40
  // there is none, and the wheel is reported as not handled.
  wnd->OnMouseMove(200, 40);  // above the rows
  EXPECT_EQ(wnd->m_nHoverRow, -1);
  EXPECT_FALSE(wnd->OnWheel(-120));
  EXPECT_EQ(wnd->m_pScroll->GetPos(), 0);
  wnd->OnMouseMove(200, 56 + 5);
  EXPECT_EQ(wnd->m_nHoverRow, 0);
  EXPECT_EQ(wnd->m_nHoverColumn, 1);
  wnd->OnWheel(-120);
  EXPECT_GT(wnd->m_pScroll->GetPos(), 0);

  // Members arrive and leave while the window is open.
  ScrollTo(wnd, 5);
  Members(30);
  // The window learns of the new count when it draws, so the draw has to come before the checks of
  // the total and the range (30 - 10 = 20).
  Drawn(*wnd);
  EXPECT_EQ(wnd->m_Grid.m_nTotalRows, 30);
  EXPECT_EQ(wnd->m_pScroll->m_nRange, 20);
  // The position was 5, beyond the end of a list of four. Drawing must bring it back to the top,
  // or the remaining members would not be shown.
  Members(4);
  const std::vector<std::string> cells = Cells(*wnd, "m");
  EXPECT_EQ(cells, (std::vector<std::string>{"m1", "m2", "m3", "m4"}));
  EXPECT_EQ(wnd->m_pScroll->m_nRange, 0);
  // With no members the column headings are still drawn, but no row is.
  Members(0);
  const std::string log = Drawn(*wnd);
  EXPECT_FALSE(Has(log, "text(m")) << log;
  EXPECT_TRUE(Has(log, "text(本周贡献)")) << log;
}

}  // namespace
}  // namespace guild_test
