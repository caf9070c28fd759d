// The player ranking list: the server's records through the program's hub,
// the rows of its window and the figure of the clicked row.
#include <memory>
#include <string>

#include "mainwnd/ArrangePlayerWnd.h"
#include "net/handlers/MsgTable.h"
#include "support/app/MainWndFixture.h"
#include "tools/server/GameScript.h"

namespace {

using gamescript::Message;

class ArrangePlayerTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    control = std::make_unique<CGameControl>(kMsgFamilies, kMsgFamilyCount);
    CArrangePlayerMgr::s_Players.clear();
  }
  void TearDown() override {
    control.reset();
    MainWndTest::TearDown();
    CArrangePlayerMgr::s_Players.clear();
  }
  void Feed(const std::string& body) {
    const std::string payload = Message(518, 0, 0, 0, 0, body);
    control->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }
  CArrangePlayerWnd* Window() {
    return static_cast<CArrangePlayerWnd*>(m_pRoot->FindAutoWnd(AUTO_ARRANGE_PLAYER));
  }
  static const std::vector<SArrangePlayer>& Records() { return CArrangePlayerMgr::s_Players; }
  // "name/class/rank/" + 8 looks bytes + "job/figure/".
  static std::string Row(const std::string& name, int cls, int rank, const std::string& looks, int job, int figure) {
    return name + "/" + std::to_string(cls) + "/" + std::to_string(rank) + "/" + looks + std::to_string(job) + "/" +
           std::to_string(figure) + "/";
  }

  std::unique_ptr<CGameControl> control;
};

TEST_F(ArrangePlayerTest, TheServersRecordsAreReadUntilAFieldIsMissingOrNotDecimal) {
  const struct {
    std::string body;
    std::vector<std::string> names;
  } cases[] = {
      {Row("ann", 1, 3, "ABCDEFGH", 2, 77) + Row("bo", 9, 4, "abcdefgh", 0, 5), {"ann", "bo"}},
      {Row("ann", 1, 3, "ABCDEFGH", 2, 77) + "bo/9/x4/abcdefgh0/5/", {"ann"}},  // the third field
      {Row("ann", 1, 3, "ABCDEFGH", 2, 77) + "bo/9/4/abc", {"ann"}},            // the looks cut short
      {Row("ann", 1, 3, "ABCDEFGH", 2, 77) + "bo/9/4/abcdefgh0/5", {"ann", "bo"}},  // the text ends the field
      {Row("ann", 1, 3, "ABCDEFGH", 2, 77) + "bo/9/4/abcdefgh0", {"ann"}},          // no last field
      {"", {}},
      {std::string("ann/1/3/ABCDEFGH2/77/\0bo/9/4/abcdefgh0/5/", 42), {"ann"}},  // a zero ends the text
  };
  for (const auto& c : cases) {
    CArrangePlayerMgr::s_Players.clear();
    m_pRoot->Msg(AUTO_ARRANGE_PLAYER, AUTO_TYPE_CLOSE, 0);
    Feed(c.body);
    std::vector<std::string> names;
    for (const SArrangePlayer& r : Records()) names.push_back(r.szName);
    EXPECT_EQ(names, c.names) << c.body;
    EXPECT_NE(Window(), nullptr) << "the window is told in any case";
  }
}

TEST_F(ArrangePlayerTest, ARecordsFieldsAndItsThirteenLooksBytes) {
  Feed(Row("ann", 11, 3, "ABCDEFGH", 2, 77) + Row("a-name-of-twenty-bytes", 0, 4, "abcdefgh", 0, 5));
  ASSERT_EQ(Records().size(), 2u);
  const SArrangePlayer& r = Records()[0];
  EXPECT_EQ(r.nSex, 11);
  EXPECT_EQ(r.nValue, 3);
  EXPECT_EQ(r.nProfession, 2);
  EXPECT_EQ(r.nLastValue, 77);
  // The 8 bytes of the field and the 5 of the text after them.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.byLooks), 13), "ABCDEFGH2/77/");
  EXPECT_STREQ(Records()[1].szName, "a-name-of-twent");
  // The last record's looks run into the zeros after the text.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Records()[1].byLooks), 13), std::string("abcdefgh0/5/\0", 13));
}

// Each message shows its own records, also while the window is open.
TEST_F(ArrangePlayerTest, ANewMessageShowsItsOwnRecordsAndClosingEmptiesTheList) {
  Feed(Row("ann", 1, 3, "ABCDEFGH", 2, 77));
  CArrangePlayerWnd* first = Window();
  ASSERT_NE(first, nullptr);
  first->OnLeftButtonDown(100, 110 + 24 * 3);
  Feed(Row("bo", 9, 4, "abcdefgh", 0, 5));
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_STREQ(Records()[0].szName, "bo");
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->m_nSelected, 0);
  EXPECT_EQ(Window()->m_Figure.m_byLooks[0], 'a');
  // A body past the text buffer is cut at 4,095 bytes: the records inside it stay.
  std::string big;
  while (big.size() < 4200) big += Row("cy", 0, 1, "12345678", 1, 1);
  Feed(big);
  EXPECT_EQ(Records().size(), 4095 / Row("cy", 0, 1, "12345678", 1, 1).size());
  m_pRoot->Msg(AUTO_ARRANGE_PLAYER, AUTO_TYPE_CLOSE, 0);
  EXPECT_TRUE(Records().empty());
}

// A new class opens its window centred; a closed window leaves its place to
// the next one.
TEST_F(ArrangePlayerTest, TheFirstWindowIsCentredAndLaterOnesOpenWhereTheLastWasLeft) {
  CArrangePlayerWnd::ClassValues() = SWindowClassValues{0, 0, CArrangePlayerWnd::kFrameStyle, true};
  Feed(Row("ann", 1, 3, "ABCDEFGH", 2, 77));
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->m_nScreenX, (800 - Window()->m_nWidth) / 2);
  EXPECT_EQ(Window()->m_nScreenY, (600 - Window()->m_nHeight) / 2);
  Window()->MoveScreen(30, 40);
  m_pRoot->Msg(AUTO_ARRANGE_PLAYER, AUTO_TYPE_CLOSE, 0);
  EXPECT_FALSE(CArrangePlayerWnd::ClassValues().bFlag);
  Feed(Row("bo", 9, 4, "abcdefgh", 0, 5));
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->m_nScreenX, 30);
  EXPECT_EQ(Window()->m_nScreenY, 40);
  CArrangePlayerWnd::ClassValues() = SWindowClassValues{0, 0, CArrangePlayerWnd::kFrameStyle, true};
}

TEST_F(ArrangePlayerTest, RowsContainAPointStrictly) {
  const struct {
    int x, y, row;
  } cases[] = {{32, 105, 0},  {31, 105, -1}, {238, 118, 0}, {239, 110, -1}, {100, 104, -1}, {100, 119, -1},
               {100, 120, -1}, {100, 129, 1}, {100, 328, 9},  {100, 334, 9},  {100, 335, -1}, {100, 353, -1}};
  for (const auto& c : cases) EXPECT_EQ(CArrangePlayerWnd::RowAt(c.x, c.y), c.row) << c.x << "," << c.y;
}

TEST_F(ArrangePlayerTest, APressSelectsARowAndTheFigureTakesItsRecordsLooks) {
  Feed(Row("ann", 1, 3, "ABCDEFGH", 2, 77) + Row("bo", 9, 4, "abcdefgh", 0, 5));
  CArrangePlayerWnd* wnd = Window();
  ASSERT_NE(wnd, nullptr);
  // Made with row 0 selected: the figure has its looks.
  EXPECT_EQ(wnd->m_nSelected, 0);
  ASSERT_TRUE(wnd->m_Figure.HasLooks());
  EXPECT_EQ(wnd->m_Figure.m_byLooks[0], 'A');

  wnd->OnLeftButtonDown(100, 110 + 24);
  EXPECT_EQ(wnd->m_nSelected, 1);
  EXPECT_EQ(wnd->m_Figure.m_byLooks[0], 'a');
  EXPECT_EQ(wnd->m_Figure.m_nSex, 9);
  EXPECT_EQ(wnd->m_Figure.m_nProfession, 5);
  const CShowPlayer& f = wnd->m_Figure;
  EXPECT_EQ((std::vector<int>{f.m_nAction, f.m_nDir, f.m_nOptions, f.m_nFlag}), (std::vector<int>{0, 4, 0, 0}));

  // An empty row is selected, the figure stays; a press outside changes nothing.
  wnd->OnLeftButtonDown(100, 110 + 24 * 5);
  EXPECT_EQ(wnd->m_nSelected, 5);
  EXPECT_EQ(wnd->m_Figure.m_byLooks[0], 'a');
  EXPECT_TRUE(wnd->OnLeftButtonDown(5, 5));
  EXPECT_EQ(wnd->m_nSelected, 5);
}

TEST_F(ArrangePlayerTest, TheClassColumnShowsTheJobOrTheClassName) {
  const struct {
    int cls, job;
    const char* text;
  } cases[] = {{0, 0, "猎奇士"}, {11, 0, "幻灵师"}, {19, 0, "初心者"}, {5, 0, ""},     {1, 2, "法师"},
               {1, 4, "牧师"},   {9, 7, "初心者"}, {3, 1, "战士"},   {0, -1, "猎奇士"}};
  for (const auto& c : cases) {
    SArrangePlayer r = {};
    r.nSex = c.cls;
    r.nProfession = c.job;
    EXPECT_STREQ(CArrangePlayerMgr::ClassText(r), c.text) << c.cls << "," << c.job;
  }
}

}  // namespace
