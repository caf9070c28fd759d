// The windows of the server's social lists opened by the main window: pages
// counted at creation, page buttons kept within the pages, the wedding
// register's text from the opening code, the vote bars' lengths; the
// blessings' pages (the next one asked for with the last id, the buttons off
// until it comes) and rows; the pet race's pages, selection and updates; the
// blink of the player's own rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/WindowCodes.h"
#include "gui/CtrlMultiEdit.h"
#include "model/shop/ExchangeState.h"
#include "gui/CtrlButton.h"
#include "mainwnd/HudFixture.h"
#include "social/BlessingWnds.h"
#include "social/ServerListWnds.h"
#include "social/SocialData.h"
#include "social/ServerLists.h"
#include "tools/packwriter/SocialListWriter.h"

namespace {

class ServerListWndsTest : public hud_test::HudTest {
 protected:
  void TearDown() override {
    for (UINT code : {WND_WEDDING_LIST, WND_COMMON_LIST, WND_VOTE_RESULT, WND_XMAS_BLESS, WND_PET_RUN}) m_pRoot->Msg(code, 0, 0);
    CPetRunMgr::Clear();
    CXmasBlessMgr::Clear();
    CWeddingListMgr::Instance().Clear();
    CCommonListMgr::Instance().Clear();
    CVoteMgr::Instance().Clear();
    HudTest::TearDown();
  }
  static void Couples(int n) {
    std::vector<packwriter::WeddingCouple> couples(static_cast<size_t>(n), {"t", "g", "b", ""});
    const std::string body = packwriter::WeddingListBody(couples);
    CWeddingListMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  }
  void Click(CServerListWnd* wnd, CCtrlButtonS* button) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button)); }
};

TEST_F(ServerListWndsTest, PagesAreCountedWhenTheRegisterOpens) {
  struct Case {
    int couples, pages;
  } cases[] = {{0, 0}, {10, 1}, {11, 2}, {21, 3}};
  for (const Case& c : cases) {
    CWeddingListMgr::Instance().Clear();
    Couples(c.couples);
    Send(WND_WEDDING_LIST, 1, reinterpret_cast<intptr_t>("news"));
    auto* wnd = dynamic_cast<CWeddingListWnd*>(m_pRoot->m_pWeddingList);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->m_nPageCount, c.pages) << c.couples;
    EXPECT_STREQ(wnd->GetText(), "news");
    // Records that come while it is open do not change its pages.
    Couples(10);
    for (int i = 0; i < 4; i++) Click(wnd, wnd->m_pNext);
    EXPECT_EQ(wnd->m_nPage, std::max(0, c.pages - 1));
    for (int i = 0; i < 4; i++) Click(wnd, wnd->m_pPrev);
    EXPECT_EQ(wnd->m_nPage, 0);
    DrawFrame();
  }
  // The close button closes through the queue.
  static_cast<CWeddingListWnd*>(m_pRoot->m_pWeddingList)->OnClickCloseButton();
  DrawFrame();
  EXPECT_EQ(m_pRoot->m_pWeddingList, nullptr);
}

TEST_F(ServerListWndsTest, CommonListOpensAnewWithEachList) {
  const std::string body = packwriter::CommonListBody({"T", {"a", "b", "c"}, std::vector<std::string>(31, "x"), "note"});
  CCommonListMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  Send(WND_COMMON_LIST, 1, 0);
  auto* first = dynamic_cast<CCommonListWnd*>(m_pRoot->m_pCommonList);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_nPageCount, 2);  // 11 rows
  DrawFrame();
  Send(WND_COMMON_LIST, 1, 0);
  EXPECT_NE(m_pRoot->m_pCommonList, nullptr);
  Send(WND_COMMON_LIST, 2, 0);  // type 2 closes an open one
  EXPECT_EQ(m_pRoot->m_pCommonList, nullptr);
}

TEST_F(ServerListWndsTest, VoteBarsAreAtLeastOnePixelUnlessTheRateIsZero) {
  EXPECT_EQ(CVoteResultWnd::BarLength(0.0f), 0);
  EXPECT_EQ(CVoteResultWnd::BarLength(1e-6f), 1);
  EXPECT_EQ(CVoteResultWnd::BarLength(1.0f / 3), 42);
  EXPECT_EQ(CVoteResultWnd::BarLength(1.0f), 128);
  const std::string body = packwriter::VoteListBody({{1, "Ann", 30}, {2, "Bo", 10}});
  CVoteMgr::Instance().ParseData(reinterpret_cast<const BYTE*>(body.data()), static_cast<int>(body.size()));
  Send(WND_VOTE_RESULT, 1, 0);
  ASSERT_NE(dynamic_cast<CVoteResultWnd*>(m_pRoot->m_pVoteResult), nullptr);
  DrawFrame();
}

// The colour of a text the window drew, or "" when it drew none.
std::string DrawnColour(CControl* wnd, const std::string& text) {
  test::DrawLog().clear();
  wnd->OnDraw();
  for (const std::string& line : test::DrawLog()) {
    if (line.rfind("text(" + text + ")@", 0) == 0) return line.substr(line.find('#'), 9);
  }
  return "";
}

// The blessing title shares the headers' text style; the bottle window wraps
// its mode's explanation in a box 108 pixels wide at (23, 43).
TEST_F(ServerListWndsTest, TheBlessingTitleAndTheBottlesExplanation) {
  Send(WND_XMAS_BLESS, 1, 0);
  ASSERT_NE(m_pRoot->m_pXmasBless, nullptr);
  const std::string title = DrawnColour(m_pRoot->m_pXmasBless, "祝福");
  EXPECT_NE(title, "");
  EXPECT_EQ(title, DrawnColour(m_pRoot->m_pXmasBless, "编号"));

  const struct {
    int mode;
    const char* text;
  } kModes[] = {{1, "把思念寄托在这小小\n的瓶子里，随着海浪，\n漂到最心爱的人那里。"},
                {2, "请输入祝福文字\n注意：GM有随时删除有不文明或不良信息的权利"}};
  for (const auto& m : kModes) {
    Send(WND_DRIFTER_SEND, m.mode, 0);
    CControl* wnd = m_pRoot->m_pDrifterSend;
    ASSERT_NE(wnd, nullptr);
    test::DrawLog().clear();
    wnd->OnDraw();
    const std::string at = "scroll(" + std::string(m.text) + ")@" + std::to_string(wnd->m_nScreenX + 23) + "," +
                           std::to_string(wnd->m_nScreenY + 43) + "#";
    std::string box;
    for (const std::string& line : test::DrawLog()) {
      if (line.rfind(at, 0) == 0) box = line.substr(line.find('/') + 1);
    }
    EXPECT_EQ(box.substr(0, 4), "108x") << m.mode << ": " << test::JoinDrawLog();
    EXPECT_TRUE(box.size() > 2 && box.compare(box.size() - 2, 2, "+0") == 0) << m.mode;  // at rest: it never scrolls
  }
  Send(WND_DRIFTER_SEND, 0, 0);
}

TEST_F(ServerListWndsTest, BlessingPagesAskForMoreWithTheLastId) {
  m_Player.SetName("Me");
  std::vector<packwriter::BlessingFields> first;
  for (uint32_t i = 1; i <= 10; i++) first.push_back({i, "Ann", i == 3 ? "Me" : "", "text" + std::to_string(i)});
  const std::string page1 = packwriter::BlessingsBody(first);
  CXmasBlessMgr::AssignData(reinterpret_cast<const BYTE*>(page1.data()), static_cast<int>(page1.size()), 3, 1);
  Send(WND_XMAS_BLESS, 1, 0);
  auto* wnd = dynamic_cast<CXmasBlessWnd*>(m_pRoot->m_pXmasBless);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(CXmasBlessMgr::GetRecord(2)->dwFlags, 3u);
  EXPECT_EQ(CXmasBlessMgr::GetRecord(0)->strReceiver, "[所有人]");
  ForgetSent();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pNext));
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 1108);
  EXPECT_EQ(sent[0].recog, 10);
  EXPECT_EQ(sent[0].p1, 10);
  EXPECT_FALSE(wnd->m_pNext->m_bEnabled);
  // Page 2 with 7 records shows records 11 to 17 and turns the buttons on.
  std::vector<packwriter::BlessingFields> second;
  for (uint32_t i = 11; i <= 17; i++) second.push_back({i, "Bo", "Cy", "t"});
  const std::string page2 = packwriter::BlessingsBody(second);
  CXmasBlessMgr::AssignData(reinterpret_cast<const BYTE*>(page2.data()), static_cast<int>(page2.size()), 3, 2);
  Send(WND_XMAS_BLESS, 1, 0);
  EXPECT_TRUE(wnd->m_pNext->m_bEnabled);
  EXPECT_EQ(CXmasBlessMgr::s_nFirst, 10);
  EXPECT_EQ(CXmasBlessMgr::s_nRows, 7);
  ForgetSent();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pPrev));
  EXPECT_EQ(CXmasBlessMgr::s_nFirst, 0);
  EXPECT_EQ(CXmasBlessMgr::s_nRows, 10);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pNext));
  EXPECT_EQ(CXmasBlessMgr::s_nFirst, 10);
  EXPECT_EQ(CXmasBlessMgr::s_nPage, 2);
  EXPECT_TRUE(Sent().empty());
  // Rows: a click inside a row's 15 pixels selects it.
  wnd->OnLeftButtonUp(40, CXmasBlessWnd::kListY + 21 + 5);
  EXPECT_EQ(CXmasBlessMgr::s_nSelected, 1);
  wnd->OnLeftButtonUp(40, CXmasBlessWnd::kListY + 21 * 2 + 17);
  EXPECT_EQ(CXmasBlessMgr::s_nSelected, 1);
  DrawFrame();
  // Closing drops the list: a late page 2 is then ignored by the handler.
  Send(WND_XMAS_BLESS, 0, 0);
  EXPECT_EQ(CXmasBlessMgr::GetCount(), 0);
  EXPECT_EQ(CXmasBlessMgr::s_bFlag, 0);
}

TEST_F(ServerListWndsTest, PetRacePagesAndUpdates) {
  m_Player.SetName("Me");
  std::vector<packwriter::PetRunFields> entries;
  for (uint32_t i = 0; i < 25; i++) entries.push_back({i + 1, i == 21 ? "Me" : "Ann", "pet", static_cast<uint16_t>(i), 0, static_cast<uint8_t>(i)});
  const std::string records = packwriter::PetRunRecords(entries, 48);
  CPetRunMgr::AssignRecords(reinterpret_cast<const BYTE*>(records.data()), 48, static_cast<int>(records.size()));
  ASSERT_EQ(CPetRunMgr::GetCount(CPetRunMgr::kAll), 25);
  EXPECT_EQ(CPetRunMgr::GetCount(1), 6);  // groups by byte 40 mod 4
  EXPECT_TRUE(CPetRunMgr::GetRecord(CPetRunMgr::kAll, 21)->IsOwn());
  Send(WND_PET_RUN, 1, 0);
  auto* wnd = dynamic_cast<CPetRunWnd*>(m_pRoot->m_pPetRun);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nPages, 3);
  for (int i = 0; i < 3; i++) wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pNext));
  EXPECT_EQ(wnd->m_nPage, 2);
  EXPECT_EQ(wnd->m_nSelected, 20);
  EXPECT_EQ(wnd->EntryAt(100, CPetRunWnd::kListY + 4 * 23 + 5), 24);
  EXPECT_EQ(wnd->EntryAt(100, CPetRunWnd::kListY + 5 * 23 + 5), -1);  // the last page has five rows
  EXPECT_EQ(wnd->EntryAt(100, CPetRunWnd::kListY + 23 + 18), -1);     // between rows
  const std::string update = packwriter::PetRunRecords({{22, "Me", "pet", 99, 1, 0}}, 44);
  CPetRunMgr::UpdateRecord(reinterpret_cast<const BYTE*>(update.data()), static_cast<int>(update.size()));
  Send(WND_PET_RUN, 2, 0);
  EXPECT_EQ(wnd->m_nPage, 2);
  EXPECT_EQ(CPetRunMgr::GetRecord(CPetRunMgr::kAll, 21)->GetVotes(), 99);
  DrawFrame();
  // A record size of 0 reads nothing.
  CPetRunMgr::AssignRecords(reinterpret_cast<const BYTE*>(records.data()), 0, static_cast<int>(records.size()));
  EXPECT_EQ(CPetRunMgr::GetCount(CPetRunMgr::kAll), 0);
}

TEST(BlinkTest, OwnRowsDipTo79AndStayOpaqueInTheSecondHalf) {
  const struct {
    DWORD tick;
    int alpha;
  } cases[] = {{0, 255}, {96, 167}, {192, 79}, {288, 167}, {383, 255}, {384, 255}, {767, 255}, {768 + 192, 79}};
  for (const auto& c : cases) EXPECT_EQ(BlinkAlpha(c.tick), c.alpha) << c.tick;
}

TEST_F(ServerListWndsTest, BottleAndWishTextsGoToTheNpcOfCreation) {
  GetExchangeState()->talkTargetId = 3001;
  Send(WND_DRIFTER_SEND, 2, 0);
  Send(WND_DRIFTER_SEND, 1, 0);  // a new mode: the window is made anew
  auto* bottle = dynamic_cast<CDrifterSendWnd*>(m_pRoot->m_pDrifterSend);
  ASSERT_NE(bottle, nullptr);
  EXPECT_EQ(bottle->m_nMode, 1);
  EXPECT_EQ(bottle->m_pEdit->m_nMaxLength, 64);
  EXPECT_EQ(CDrifterSendWnd::TextLimit(2), 100);
  EXPECT_EQ(CDrifterSendWnd::TextLimit(7), 0);
  bottle->m_pEdit->SetText("miss you");
  GetExchangeState()->talkTargetId = 3002;  // the window keeps its NPC
  ForgetSent();
  bottle->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(bottle->m_pOk));
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 26769);
  EXPECT_EQ(sent[0].recog, 3001);
  EXPECT_EQ(sent[0].body, "miss you");
  DrawFrame();
  EXPECT_EQ(m_pRoot->m_pDrifterSend, nullptr);

  // The received bottle: the sender and the message read within their length.
  Send(WND_DRIFTER_RECV, 1, 0);
  auto* received = dynamic_cast<CDrifterRecvWnd*>(m_pRoot->m_pDrifterRecv);
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->m_strSender, "无名氏");
  const std::string fill("Ann\0hello there", 15);
  PostWnd(CDrifterRecvWnd::kFill, 9, reinterpret_cast<intptr_t>(fill.data()));
  EXPECT_EQ(received->m_strSender, "Ann");
  EXPECT_STREQ(received->m_pEdit->GetText(), "hello");
  ForgetSent();
  received->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(received->m_pButtons[0]));
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 1095);
  EXPECT_EQ(sent[0].recog, 2);
  EXPECT_EQ(sent[0].body, "Ann");

  // The wish: 1 on an open window keeps it, 2 on a closed one does nothing.
  Send(WND_MAKE_A_WISH, 1, 0);
  CControl* wish = m_pRoot->m_pMakeAWish;
  ASSERT_NE(dynamic_cast<CMakeAWishWnd*>(wish), nullptr);
  Send(WND_MAKE_A_WISH, 1, 0);
  EXPECT_EQ(m_pRoot->m_pMakeAWish, wish);
  Send(WND_MAKE_A_WISH, 2, 0);
  EXPECT_EQ(m_pRoot->m_pMakeAWish, nullptr);
  Send(WND_MAKE_A_WISH, 2, 0);
  EXPECT_EQ(m_pRoot->m_pMakeAWish, nullptr);
  Send(WND_DRIFTER_RECV, 2, 0);
  GetExchangeState()->talkTargetId = 0;
}

}  // namespace
