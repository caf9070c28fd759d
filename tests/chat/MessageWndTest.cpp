// The chat pane driven by input codes through the root: the wheel and the
// keys reach older lines, tabs switch, hide and show unread lines, a click on
// a line answers its speaker in the chat line, a dragged selection reaches
// the clipboard, the top edge and the close button size the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "chat/MessageWnd.h"
#include "chat/PanelEdit.h"
#include "model/chat/TalkMgr.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/Clipboard.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "mainwnd/HudFixture.h"
#include "model/social/NameGroup.h"

namespace {

class MessageWndTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    m_Player.SetName("Me");
    talk().m_bAddSysTime = false;
    talk().m_bChannelAutoSwitch = false;
    panel = OpenPanel();
    Send(WND_MESSAGE, 0, 0);
    pane = dynamic_cast<CMessageWndS*>(m_pRoot->m_pMessageWnd);
    ASSERT_NE(pane, nullptr);
  }
  CTalkMgr& talk() { return global.m_TalkMgr; }
  // The screen y of a row of a full view (bottom row rows - 1).
  int RowY(int row) const {
    return pane->m_nScreenY + CMessageWndS::kHeaderHeight + pane->m_nViewHeight -
           (pane->m_nRows - row) * CMessageWndS::kLineHeight + CMessageWndS::kLineHeight / 2;
  }
  int TextX(int byte) const { return pane->m_nScreenX + CMessageWndS::kTextLeft + byte * 6 + 2; }
  int TabX(int tab) const {
    return pane->m_nScreenX + pane->m_pTabs->m_nX + pane->m_pTabs->GetRadioValue(tab) + 4;
  }
  int TabY() const { return pane->m_nScreenY + pane->m_pTabs->m_nY + 4; }
  void Fill(int kind, int count) {
    for (int i = 0; i < count; i++) talk().PushLineMsg(kind, ("line " + std::to_string(i)).c_str(), 251);
  }
  CGamePanelWndQ* panel = nullptr;
  CMessageWndS* pane = nullptr;
};

TEST_F(MessageWndTest, TheNarrowPaneSitsAboveThePanelWithFourRows) {
  EXPECT_EQ(pane->m_nColumns, 60);
  EXPECT_EQ(talk().GetTalk(0)->GetWidth(), 60);
  EXPECT_EQ(pane->m_nScreenX, 184);
  EXPECT_EQ(pane->m_nScreenY + pane->m_nHeight, 600 - 25);
  EXPECT_EQ(pane->m_nRows, 4);
}

TEST_F(MessageWndTest, APaneOpenedAgainKeepsTheLines) {
  Fill(13, 3);
  Send(WND_MESSAGE, 0, 0);
  EXPECT_EQ(m_pRoot->m_pMessageWnd, nullptr);
  Fill(13, 1);
  Send(WND_MESSAGE, 0, 0);
  ASSERT_NE(m_pRoot->m_pMessageWnd, nullptr);
  EXPECT_EQ(talk().GetTalk(0)->GetCount(), 4);
}

TEST_F(MessageWndTest, TheWheelAndTheKeysReachOlderLines) {
  Fill(13, 10);
  DrawFrame();
  EXPECT_EQ(pane->m_nScrollTop, 6);  // the newest lines show
  Feed(260, TextX(1), RowY(3));
  Feed(261, 120);
  EXPECT_EQ(pane->m_nScrollTop, 5);
  // The main window hands the paging and arrow keys to the pane while the
  // player works elsewhere.
  Click(400, 100);
  ASSERT_NE(m_pRoot->m_pFocus, pane);
  Key(33);  // Page Up
  EXPECT_EQ(pane->m_nScrollTop, 4);
  Key(40);  // Down
  EXPECT_EQ(pane->m_nScrollTop, 5);
  Key(38);  // Up
  EXPECT_EQ(pane->m_nScrollTop, 4);
  Key(34);  // Page Down
  EXPECT_EQ(pane->m_nScrollTop, 5);
  // A scrolled-back view of a full ring keeps its lines while new ones come.
  talk().InitTalkCols(60);
  CTalkMsg* ring = talk().GetTalk(0);
  ring->Init(8, 60);
  pane->m_nLastCount = -1;
  Fill(13, 8);
  DrawFrame();
  EXPECT_EQ(pane->m_nScrollTop, 4);
  Feed(261, 120);
  Fill(13, 1);
  DrawFrame();
  EXPECT_EQ(pane->m_nScrollTop, 3);
  // Fewer lines than rows start at the top.
  ring->Clear();
  Fill(13, 1);
  DrawFrame();
  EXPECT_EQ(pane->m_nScrollTop, 0);
  EXPECT_EQ(pane->LineAt(CMessageWndS::kHeaderHeight + 2), 0);
}

TEST_F(MessageWndTest, TabsSwitchHideAndLightUp) {
  Fill(1, 1);
  EXPECT_EQ(pane->TabState(1), 4);  // unread
  Click(TabX(1), TabY());
  EXPECT_EQ(pane->m_nCurTab, 1);
  EXPECT_EQ(talk().GetCurTab(), 1);
  EXPECT_FALSE(talk().IsUnRead(1));
  EXPECT_EQ(pane->TabState(1), 0);
  EXPECT_EQ(pane->TabState(0), 1);
  EXPECT_EQ(panel->m_nChannel, 1);  // the chat bar's channel follows
  // The current tab again hides its lines from the general view, animated;
  // once more shows them.
  Click(TabX(1), TabY());
  EXPECT_EQ(m_Player.m_dwChannelHidden, 8u);
  EXPECT_EQ(pane->TabState(1), 5);
  Click(TabX(1), TabY());
  EXPECT_EQ(m_Player.m_dwChannelHidden, 0u);
  EXPECT_EQ(pane->TabState(1), 0);
  // Tab 0 counts as hidden only when every channel is.
  Click(TabX(0), TabY());
  Click(TabX(0), TabY());
  EXPECT_EQ(m_Player.m_dwChannelHidden, 15u);
  pane->m_nAnimTab = CMessageWndS::kNoTab;
  EXPECT_EQ(pane->TabState(0), 2);
  m_Player.m_dwChannelHidden = 7;
  EXPECT_EQ(pane->TabState(0), 0);
  // The store asks the pane to switch (auto-switch on).
  m_Player.m_dwChannelHidden = 0;
  talk().m_bChannelAutoSwitch = true;
  talk().PushLineMsg(2, "Kay: team", 251);
  EXPECT_EQ(pane->m_nCurTab, 2);
}

TEST_F(MessageWndTest, AClickOnALineAnswersItsSpeaker) {
  talk().PushLineMsg(3, "Ann: hello", 251);
  DrawFrame();
  Click(TextX(1), pane->m_nScreenY + CMessageWndS::kHeaderHeight + 9);
  EXPECT_STREQ(talk().GetTalkTarget(), "Ann");
  EXPECT_EQ(panel->GetEdit()->GetText(), std::string("/Ann "));
}

// A private line that came through the messenger is answered through it: the
// messenger's chat target becomes the friend of that role name.
TEST_F(MessageWndTest, AClickOnAMessengerLineTargetsItsFriend) {
  CZerbOrvek::RcvFriendStatus("annIM", "Ann", 77, 0, kIMFriendGroup, 2, false);
  talk().PushLineMsg(3, "Ann: hello", 251, 0, 1);  // flag bit 0: through the messenger
  DrawFrame();
  Click(TextX(1), pane->m_nScreenY + CMessageWndS::kHeaderHeight + 9);
  EXPECT_EQ(CZerbOrvek::s.dwChatTarget[0], 77u);
  CZerbOrvek::ClearIMFriends(false);
  CZerbOrvek::SetPrivateTarget(0, 0);
}

TEST_F(MessageWndTest, ASelectionCopiesWrappedPiecesWholeAndPushedLinesApart) {
  const std::string long70 = std::string(60, 'a') + std::string(10, 'b');
  talk().PushLineMsg(13, long70.c_str(), 251);
  talk().PushLineMsg(13, "Bob: yo", 251);
  DrawFrame();
  const int top = pane->m_nScreenY + CMessageWndS::kHeaderHeight + 9;
  Feed(260, TextX(58), top);
  Feed(262, TextX(58), top);
  Feed(260, TextX(3), top + 2 * CMessageWndS::kLineHeight);
  Feed(263, TextX(3), top + 2 * CMessageWndS::kLineHeight);
  std::string copied;
  pane->CopyToClipboard();
  ASSERT_TRUE(ReadClipboardForPaste(copied));
  EXPECT_EQ(copied, "aabbbbbbbbbb\r\nBob:");
  EXPECT_EQ(panel->GetEdit()->GetText(), std::string());  // a drag is no click
  // Without a selection nothing is copied.
  talk().SetSelBegin(0, -1, -1, -1);
  EXPECT_FALSE(pane->CopyToClipboard());
}

TEST_F(MessageWndTest, TheTopEdgeStopsAt20AndCloseLeavesOneRow) {
  const int grabX = pane->m_nScreenX + pane->m_pTabs->m_nX + pane->m_pTabs->m_nWidth + 20;
  const int bottom = pane->m_nScreenY + pane->m_nHeight;
  Feed(260, grabX, pane->m_nScreenY + 10);
  Feed(262, grabX, pane->m_nScreenY + 10);
  Feed(260, grabX, 5);
  Feed(263, grabX, 5);
  EXPECT_EQ(pane->m_nScreenY, 20);
  EXPECT_EQ(pane->m_nScreenY + pane->m_nHeight, bottom);
  EXPECT_EQ(pane->m_nRows, (bottom - 20 - CMessageWndS::kHeaderHeight + 17) / 18);
  // The close button (within the pane's width) shrinks the pane.
  const CControl* close = pane->m_pCloseButton;
  ASSERT_NE(close, nullptr);
  const int cx = std::min(close->m_nScreenX + close->m_nWidth, pane->m_nScreenX + pane->m_nWidth) - 2;
  const int cy = close->m_nScreenY + close->m_nHeight / 2;
  Feed(260, cx, cy);
  Click(cx, cy);
  EXPECT_EQ(pane->m_nRows, 1);
  EXPECT_EQ(pane->m_nViewHeight, CMessageWndS::kLineHeight);
  EXPECT_EQ(pane->m_nScreenY + pane->m_nHeight, bottom);
}

TEST_F(MessageWndTest, TheOptionsClearAndSwitchTheSettings) {
  Fill(13, 3);
  Send(WND_MESSAGE, 2);
  EXPECT_TRUE(talk().m_bChannelAutoSwitch);
  Send(WND_MESSAGE, 3);
  EXPECT_TRUE(talk().m_bAddSysTime);
  Send(WND_MESSAGE, 1);
  EXPECT_EQ(talk().GetTalk(0)->GetCount(), 0);
}

}  // namespace
