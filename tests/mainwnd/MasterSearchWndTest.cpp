// The master search: a search resets the table and sends the edits' texts
// (levels left open become numbers), result messages add rows and move the
// continuation on, paging beyond the rows held asks for the next batch with
// it, a clicked row is confirmed and sent, and a type-0 window closed with its
// reminder box checked switches the reminder off.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/WindowCodes.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "mainwnd/HudFixture.h"
#include "social/MasterSearchWnd.h"
#include "support/app/MsgBoxes.h"
#include "tools/server/GameScript.h"

namespace {

class MasterSearchWndTest : public hud_test::HudTest {
 protected:
  void TearDown() override {
    m_pRoot->Msg(WND_LOOK_FOR_MASTER, 0, 0);
    HudTest::TearDown();
  }
  CLookForMasterWnd* Open(int type) {
    Send(WND_LOOK_FOR_MASTER, type, 0);
    return dynamic_cast<CLookForMasterWnd*>(m_pRoot->m_pLookForMaster);
  }
  void Click(CLookForMasterWnd* wnd, CCtrlButtonS* button) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button)); }
  // A result message of n rows "p<first>".."p<first+n-1>" with two more cells.
  void Results(int32_t continuation, int first, int n) {
    std::string rows;
    for (int i = first; i < first + n; i++) rows += "p" + std::to_string(i) + "\x0c" "30\x0c" "w\x0d";
    const std::string message = gamescript::Message(2017, continuation, 0, 0, 0, rows);
    PostWnd(3092, static_cast<intptr_t>(message.size()), reinterpret_cast<intptr_t>(message.data()));
  }
};

TEST_F(MasterSearchWndTest, SearchPagesAndAsksForTheNextBatchWithTheContinuation) {
  CLookForMasterWnd* wnd = Open(1);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_pReminder, nullptr);  // type 1: no reminder box
  wnd->m_pEdits[CLookForMasterWnd::EDIT_CLASS]->SetText("法师");
  wnd->m_pEdits[CLookForMasterWnd::EDIT_LEVEL_HIGH]->SetText("60");
  Click(wnd, wnd->m_pSearch);
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 2016);
  EXPECT_EQ(sent[0].recog, 0);
  EXPECT_EQ(sent[0].p1, 1);
  EXPECT_EQ(sent[0].p2, 0);
  EXPECT_EQ(sent[0].body, std::string("法师\0不限\0" "45\0" "60", 15));
  ForgetSent();

  Results(77, 0, 6);
  Results(0, 6, 0);  // a message without a body changes nothing
  EXPECT_EQ(wnd->m_List.GetCount(), 6);
  EXPECT_EQ(wnd->m_nContinuation, 77);
  Click(wnd, wnd->m_pNext);  // page 1 needs rows 6 to 11
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].recog, 77);
  EXPECT_EQ(sent[0].body, std::string("法师\0不限\0" "30\0" "60", 15));
  EXPECT_EQ(wnd->m_List.GetPageBegin(), 0);  // rows 0 to 5 again until they come
  ForgetSent();
  Results(78, 6, 1);
  EXPECT_EQ(wnd->m_List.GetPageBegin(), 6);
  EXPECT_EQ(wnd->m_List.GetPageEnd(), 7);
  Click(wnd, wnd->m_pPrev);
  Click(wnd, wnd->m_pPrev);
  EXPECT_EQ(wnd->m_List.m_nPage, 0);
  EXPECT_TRUE(Sent().empty());

  // A new search starts from nothing.
  Click(wnd, wnd->m_pSearch);
  EXPECT_EQ(wnd->m_List.GetCount(), 0);
  EXPECT_EQ(Sent().at(0).recog, 0);
}

TEST_F(MasterSearchWndTest, AClickedRowIsConfirmedAndSentUnlessItVanished) {
  CLookForMasterWnd* wnd = Open(2);
  ASSERT_NE(wnd, nullptr);
  Results(5, 0, 3);
  const int rowY = CLookForMasterWnd::kRowTop + 18 + 5;  // the second row
  wnd->OnLeftButtonUp(40, rowY);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "你确定邀请玩家p1与你一起去火山探险吗？");
  EXPECT_EQ(wnd->m_nSelected, 1);
  PostWnd(3093, 0, 0);
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 2018);
  EXPECT_EQ(sent[0].p1, 2);
  EXPECT_EQ(sent[0].body, "p1");
  ForgetSent();
  // Beyond the rows, right of the list or above it: nothing.
  wnd->OnLeftButtonUp(40, CLookForMasterWnd::kRowTop + 3 * 18 + 5);
  wnd->OnLeftButtonUp(300, rowY);
  wnd->OnLeftButtonUp(40, 140);
  EXPECT_FALSE(test::TakeMsgBox(box));
  // The row went away with a new search before the answer.
  wnd->OnLeftButtonUp(40, rowY);
  ASSERT_TRUE(test::TakeMsgBox(box));
  Click(wnd, wnd->m_pSearch);
  ForgetSent();
  PostWnd(3093, 0, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MasterSearchWndTest, ChoiceListsAndTheReminderOnClosing) {
  CLookForMasterWnd* wnd = Open(0);
  ASSERT_NE(wnd, nullptr);
  ASSERT_NE(wnd->m_pReminder, nullptr);
  wnd->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(wnd->m_pEdits[CLookForMasterWnd::EDIT_LEVEL_LOW]));
  ASSERT_EQ(CEditPoper::Choices().size(), 56u);  // "不限", 45 to 99
  EXPECT_EQ(CEditPoper::Choices()[1].strText, "45");
  wnd->Msg(WND_CHOICE_FILL, 0, reinterpret_cast<intptr_t>(wnd->m_pEdits[CLookForMasterWnd::EDIT_CLASS]));
  EXPECT_EQ(CEditPoper::Choices().back().strText, "牧师");
  Send(WND_CHOICE_LIST, 0, 0);
  wnd->m_pReminder->SetState(1);
  Send(WND_LOOK_FOR_MASTER, 0, 0);
  EXPECT_EQ(m_pRoot->m_pLookForMaster, nullptr);
  std::vector<hud_test::SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].type, 2016);
  EXPECT_EQ(sent[0].p1, 2);
  EXPECT_EQ(sent[0].p2, 1);
  EXPECT_EQ(sent[0].body, "a");
}

}  // namespace
