// The player search and the merit ranking: replies read while whole records
// fit, pages of six, the choices written into the condition and sent, the
// chat with the chosen result, the actions on a result and the ranking's
// entries from at most 200 bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/WindowCodes.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "mainwnd/HudFixture.h"
#include "model/social/NameLists.h"
#include "social/PlayerSearchWnds.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/LoverWriter.h"

namespace player_search_wnd_test {

using namespace packwriter;

// Feeds hand-built reply bytes to the one CPLayerSearchMgr instance and checks what it parses,
// what the search and ranking windows make of it and which requests leave. The manager holds the
// results, the condition and the ranking, and it outlives each test, so TearDown closes the
// windows first and then clears the results. Choices and clicks reach the search window as direct
// messages that carry the control's pointer. Replies are parsed straight from memory, without a
// connection.
class PlayerSearchWndTest : public hud_test::HudTest {
 protected:
  void TearDown() override {
    m_pRoot->Msg(WND_PLAYER_SEARCH, 0, 0);
    m_pRoot->Msg(WND_BUOU_RANK, 0, 0);
    CPLayerSearchMgr::Instance().ClearSearchData();
    HudTest::TearDown();
  }
  // Clearing first makes the counts and indexes that follow belong to this reply alone.
  static void Reply(const std::string& body) {
    CPLayerSearchMgr::Instance().ClearSearchData();
    CPLayerSearchMgr::Instance().ParseSearchResult(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  }
  // Result i is named "p" plus i and its tag 1, the level, is one byte of 30 + i, so a name tells
  // which index was picked: p12 has level 42.
  static std::string Results(int n) {
    std::string body;
    for (int i = 0; i < n; i++) body += LoverSection("p" + std::to_string(i), {{1, std::string(1, char(30 + i))}, {8, std::string(1, '\1')}});
    return body;
  }
  CPlayerSearchWnd* Open() {
    Send(WND_PLAYER_SEARCH, 1, 0);
    return dynamic_cast<CPlayerSearchWnd*>(m_pRoot->m_pPlayerSearch);
  }
  void Click(CControl* wnd, CCtrlButtonS* button) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button)); }
};

TEST_F(PlayerSearchWndTest, RepliesAreReadWhileWholeRecordsFit) {
  Reply(LoverSection("Ann", {{1, "\x2d"}, {8, "\1"}, {11, "\2"}, {12, "\3"}}));  // ends exactly with the body
  const CLoverData* ann = CPLayerSearchMgr::Instance().GetResult(0);
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->GetValue(CLoverData::TAG_LEVEL), 45u);
  EXPECT_EQ(ann->GetValue(CLoverData::TAG_NOBLE), 3u);
  // Records before the first name are skipped; a record cut short ends the reply.
  std::string cut = PropList({{8, "\1"}}) + LoverSection("Bo", {{1, "\7"}}) + LoverSection("Cy", {{103, "text"}});
  // Losing one byte cuts Cy's text record short. Cy still counts, since the name came whole, but
  // tag 103 reads as empty.
  cut.pop_back();
  Reply(cut);
  ASSERT_EQ(CPLayerSearchMgr::Instance().GetCount(), 2);
  // The leading record had no name to belong to, so nothing of it may turn up in Bo.
  EXPECT_EQ(CPLayerSearchMgr::Instance().GetResult(0)->GetValue(CLoverData::TAG_GENDER), 0u);
  EXPECT_STREQ(CPLayerSearchMgr::Instance().GetResult(1)->GetText(103), "");
  EXPECT_EQ(CPLayerSearchMgr::Instance().GetResult(2), nullptr);
}

TEST_F(PlayerSearchWndTest, ChoicesMakeTheConditionThatIsSent) {
  CPlayerSearchWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  SearchCondition& c = CPLayerSearchMgr::Instance().m_Condition;
  EXPECT_EQ(c.m_byGender, 3);
  EXPECT_EQ(c.m_wLevelRange, 0x631E);  // 30 to 99
  // The choice's index is turned into the condition's own value: index 1 becomes gender 2.
  wnd->Msg(CN_CHOICE, 1, reinterpret_cast<intptr_t>(wnd->m_pChoices[CPlayerSearchWnd::CHOICE_GENDER]));
  wnd->Msg(CN_CHOICE, 15, reinterpret_cast<intptr_t>(wnd->m_pChoices[CPlayerSearchWnd::CHOICE_LEVEL_LOW]));
  wnd->Msg(CN_CHOICE, 20, reinterpret_cast<intptr_t>(wnd->m_pChoices[CPlayerSearchWnd::CHOICE_LEVEL_HIGH]));
  EXPECT_EQ(c.m_byGender, 2);
  // Level choices count from 30, so 15 is 45 (0x2D) in the low byte and 20 is 50 (0x32) in the
  // high byte.
  EXPECT_EQ(c.m_wLevelRange, 0x322D);
  wnd->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(wnd->m_pChoices[CPlayerSearchWnd::CHOICE_LEVEL_HIGH]));
  // One entry for each level from 30 to 99 makes 70.
  ASSERT_EQ(CEditPoper::Choices().size(), 70u);
  EXPECT_EQ(CEditPoper::Choices().back().strText, "99");
  Send(WND_CHOICE_LIST, 0, 0);
  ForgetSent();
  Click(wnd, wnd->m_pSearch);
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 1095);
  EXPECT_EQ(sent[0].recog, 3);
  EXPECT_EQ(sent[0].body, c.SearchBody());
  // The explicit length of 5 is needed because the bytes contain zeros; a plain literal would end
  // after the first byte.
  EXPECT_NE(sent[0].body.find(std::string("\x02\0\1\0\2", 5)), std::string::npos);
  // For the same index 5 the noble choice gives an empty text, while gender falls back to its "不限"
  // entry.
  EXPECT_EQ(CPlayerSearchWnd::IndexToText(CPlayerSearchWnd::CHOICE_NOBLE, 5), std::string());
  EXPECT_STREQ(CPlayerSearchWnd::IndexToText(CPlayerSearchWnd::CHOICE_GENDER, 5), "不限");
}

TEST_F(PlayerSearchWndTest, PagesSelectionAndChat) {
  CPlayerSearchWnd* wnd = Open();
  ASSERT_NE(wnd, nullptr);
  Reply(Results(13));
  EXPECT_EQ(wnd->PageCount(), 3);
  // Thirteen results at six a page make three pages; four clicks are more than enough, and the
  // page stops at index 2, the last.
  for (int i = 0; i < 4; i++) Click(wnd, wnd->m_pNext);
  EXPECT_EQ(wnd->m_nPage, 2);
  DrawFrame();
  // Nothing is selected yet, so the chat button must open a message box instead of setting a
  // target.
  Click(wnd, wnd->m_pChat);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "请先选择聊天对象");
  // The row is added to the page's first index: page 2 times 6 plus row 0 is result 12.
  wnd->OnLeftButtonUp(40, CPlayerSearchWnd::kListY + 5);  // result 12
  EXPECT_EQ(wnd->m_nSelected, 12);
  // This click and the two after it hit no result, and each must leave the selection at 12 rather
  // than clear it.
  wnd->OnLeftButtonUp(40, CPlayerSearchWnd::kListY + 18 + 5);  // no result 13
  wnd->OnLeftButtonUp(40, CPlayerSearchWnd::kListY + 6 * 18 + 5);  // below the sixth row
  wnd->OnLeftButtonUp(CPlayerSearchWnd::kListX + 261, CPlayerSearchWnd::kListY + 5);  // right of the list
  EXPECT_EQ(wnd->m_nSelected, 12);
  Click(wnd, wnd->m_pChat);
  EXPECT_EQ(g_pGlobalData->m_TalkMgr.GetTalkTarget(), std::string("p12"));
  ForgetSent();
  PostWnd(CPlayerSearchWnd::kResultAction, 1, 3);
  // An index past the 13 results must send nothing, so the one request below can only come from
  // the action on result 3.
  PostWnd(CPlayerSearchWnd::kResultAction, 0, 99);  // no such result
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.substr(0, 2), "p3");
}

TEST_F(PlayerSearchWndTest, RankingTakesAtMost200Bytes) {
  CPLayerSearchMgr& search = CPLayerSearchMgr::Instance();
  std::string bytes(200, 'x');
  // Fills the whole ranking with a known byte, so that what the shorter data below leaves
  // untouched can be recognised.
  search.SetBuOuRankData(reinterpret_cast<const BYTE*>(bytes.data()), 200);
  // An entry is 20 bytes: a name padded with zeros to 16, two bytes, then the merit as two more.
  std::string entry = std::string("Ann", 3) + std::string(13, '\0') + std::string("\2\0", 2) + U16Bytes(500);
  std::string two = entry + std::string("Bo") + std::string(14, '\0') + std::string("\1\0", 2) + U16Bytes(7);
  search.SetBuOuRankData(reinterpret_cast<const BYTE*>(two.data()), static_cast<int>(two.size()));
  CPLayerSearchMgr::SRankEntry e;
  ASSERT_TRUE(search.GetBuOuRankEntry(0, e));
  EXPECT_EQ(e.strName, "Ann");
  EXPECT_EQ(e.wMerit, 500);
  ASSERT_TRUE(search.GetBuOuRankEntry(1, e));
  EXPECT_EQ(e.strName, "Bo");
  // The second call brought only 40 bytes, entries 0 and 1, so entry 2 still holds the earlier
  // filling.
  ASSERT_TRUE(search.GetBuOuRankEntry(2, e));
  EXPECT_EQ(e.strName, std::string(15, 'x'));  // the 16th byte ends a name
  // 200 bytes at 20 each are ten entries, so index 9 is the last.
  EXPECT_FALSE(search.GetBuOuRankEntry(10, e));
  Send(WND_BUOU_RANK, 1, 0);
  ASSERT_NE(dynamic_cast<CBuOuRankWnd*>(m_pRoot->m_pBuOuRank), nullptr);
  DrawFrame();
  // The ranking belongs to the shared manager; zeroing it keeps these bytes from reaching later
  // tests.
  std::fill(std::begin(search.m_Ranking), std::end(search.m_Ranking), BYTE{0});
}

}  // namespace player_search_wnd_test
