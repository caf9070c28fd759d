// The item searches (4470, 4478): the text sent without blanks, results
// gathered from whole 44-byte records until the next search, their scroll
// range, and a click on a row visiting the shop of its kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "net/handlers/FamilyFixture.h"
#include "model/shop/ExchangeState.h"
#include "shop/ItemSearchWnd.h"
#include "tools/packwriter/ShopWriter.h"

namespace item_search_wnd_test {

using family_test::Message;

class ItemSearchWndTest : public family_test::FamilyTest {
 protected:
  void SetUp() override {
    FamilyTest::SetUp();
    GetExchangeState()->talkTargetId = 901;
  }
  void TearDown() override {
    root.Msg(4470, 0, 0);
    root.Msg(4478, 0, 0);
    FamilyTest::TearDown();
  }
  CItemSearchWnd* Open(UINT code) {
    root.Msg(code, 2, 0);
    return dynamic_cast<CItemSearchWnd*>(root.FindAutoWnd(code));
  }
  // A result message of `count` records of shop kind `kind`, plus `tail` bytes.
  void FeedResults(UINT type, int count, uint16_t kind, int tail = 0) {
    std::string body;
    for (int i = 0; i < count; i++) body += packwriter::SearchResultBytes(100 + i, "shop", "ore", 50, 3);
    Feed(Message(type, 0, kind, 0, 0, body + std::string(tail, 'x')));
  }
};

TEST_F(ItemSearchWndTest, TheTextIsSentWithoutBlanks) {
  CItemSearchWnd* wnd = Open(4470);
  ASSERT_NE(wnd, nullptr);
  FeedResults(1716, 2, 1);
  wnd->m_pEdit->SetText(" i r on ");
  wnd->Msg(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(wnd->m_pEdit));
  EXPECT_TRUE(wnd->m_Results.empty());  // a new search starts empty
  wnd->m_pEdit->SetText("   ");
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pSearch));
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1716, 901, 0, 0, 0, "iron")});
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"请输入要搜索的内容"});
}

TEST_F(ItemSearchWndTest, ResultsGatherAndARowVisitsItsShop) {
  CItemSearchWnd* wnd = Open(4470);
  ASSERT_NE(wnd, nullptr);
  FeedResults(1716, 2, 1, 12);  // 100 bytes: two records, the tail dropped
  EXPECT_EQ(wnd->m_Results.size(), 2u);
  FeedResults(1716, 23, 1);  // answers gather until the next search
  EXPECT_EQ(wnd->m_Results.size(), 25u);
  EXPECT_EQ(wnd->m_Results[24].wShopId, 122);
  EXPECT_STREQ(wnd->m_Results[0].szShopName, "shop");
  wnd->m_pScroll->SetPos(15);
  wnd->Msg(CN_SCROLL, 15, reinterpret_cast<intptr_t>(wnd->m_pScroll));
  EXPECT_EQ(wnd->m_Grid.m_nFirstRow, 15);
  EXPECT_EQ(wnd->m_pScroll->GetPos(), 15);  // the range reached 15
  wnd->OnLeftButtonDown(100, 93 + 26 + 5);  // the second row shown: result 16, the 15th of the second answer
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1460, 901, 114, 0, 1 | 1 << 8)});

  // The point search takes its own code; kind 3 visits a point shop.
  CItemSearchWnd* points = Open(4478);
  ASSERT_NE(points, nullptr);
  FeedResults(1718, 3, 3);
  EXPECT_EQ(points->m_Results.size(), 3u);
  EXPECT_EQ(wnd->m_Results.size(), 25u);  // the player search keeps its own
  points->OnLeftButtonDown(100, 93 + 3 * 26 + 5);  // a fourth row of three: nothing
  points->OnLeftButtonDown(100, 93 + 5);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Message(1462, 901, 100, 0, 3 | 1 << 8)});
}

// Names that fill their fields without a zero keep what fits before the
// terminator, cut before a two-byte character rather than through it.
TEST_F(ItemSearchWndTest, AFullNameIsNotCutInsideACharacter) {
  CItemSearchWnd* wnd = Open(4470);
  ASSERT_NE(wnd, nullptr);
  const std::string shop = std::string(16, 'a') + "\xB0\xA1";  // 18 bytes: its field
  const std::string item = std::string(13, 'b') + "\xB0\xA1" + "c";  // 16 bytes: its field
  Feed(Message(1716, 0, 1, 0, 0, packwriter::SearchResultBytes(7, shop, item, 50, 3)));
  ASSERT_EQ(wnd->m_Results.size(), 1u);
  EXPECT_EQ(std::string(wnd->m_Results[0].szShopName), std::string(16, 'a'));
  EXPECT_EQ(std::string(wnd->m_Results[0].szItemName), std::string(13, 'b') + "\xB0\xA1");
}

}  // namespace item_search_wnd_test
