// The visit list and the experience clock: rows and scrolling, the kind kept
// and switched, the visits by double click and typed name, the guide's
// typing step, and the clock's bar, figures and withdrawal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "model/help/NewBieGuide.h"
#include "restaurant/RestaurantFriendWnd.h"
#include "world/SelfHelper.h"
#include "RestaurantFixture.h"

namespace restaurant_test {
namespace {

class RestaurantFriendWndTest : public RestaurantTest {
 protected:
  // The chosen kind is static and outlives the panel, so it is set back to 0; otherwise the next
  // test's first list request would ask for another kind.
  void TearDown() override {
    CRestaurantFriendWnd::ListKind() = 0;
    CSelfHelper::ClearFrameMsgs();
    g_RestaurantGuide.Clear();
    RestaurantTest::TearDown();
  }
  // Loads a whole restaurant through its messages and then opens one panel. Returns null when no
  // restaurant window came up or the panel is not a Wnd, so callers assert the result first.
  template <typename Wnd>
  Wnd* OpenSub(int index, bool own = true) {
    packwriter::RestaurantScene scene = packwriter::SampleRestaurant(own ? "Ann" : "Bo", "Diner", 5, 4);
    scene.record.expLimit = 500;
    scene.record.expToday = 125;
    scene.record.expYesterday = 80;
    for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, own)) Feed(msg);
    if (!g_pRestaurantWnd) return nullptr;
    // Switching to a panel that is already open closes it, so any open one is closed first.
    // Dropping the sent requests here leaves just those of the new panel.
    g_pRestaurantWnd->CloseSubWnd();
    TakeSent();
    g_pRestaurantWnd->SwitchSubWnd(index);
    return dynamic_cast<Wnd*>(g_pRestaurantWnd->GetSubWnd());
  }
  // Entries follow one another without a separator, named Friend0, Friend1 and so on, with a flag
  // that alternates between 0 and 1.
  void FeedFriends(int count, int kind = 0) {
    std::string body;
    for (int i = 0; i < count; i++) body += packwriter::RestaurantFriendBytes("Friend" + std::to_string(i), i % 2);
    Feed(RestaurantMsg(31, 0, static_cast<uint16_t>(kind), 17, body));
  }
  static void Click(CControl* wnd, CControl* control) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
};

TEST_F(RestaurantFriendWndTest, TenRowsFitElevenScrollByOne) {
  auto* list = OpenSub<CRestaurantFriendWnd>(8);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(31, 0, 0, 0, "Ann")});
  // The range is the number of entries beyond ten: 10 give 0 and a hidden bar, 11 give 1.
  for (const auto& c : {std::pair{10, 0}, std::pair{11, 1}}) {
    FeedFriends(c.first);
    EXPECT_EQ(list->Scroll()->m_nRange, c.second) << c.first;
    EXPECT_EQ(list->Scroll()->IsShow(), c.second > 0) << c.first;
  }
  // Hover math: row by 21 pixels from (14, 59), inside the list only.
  EXPECT_EQ(list->RowAt(20, 59 + 21 * 3 + 5), 3);
  // Both edges are outside: x = 14 on the left and x = 187 on the right.
  EXPECT_EQ(list->RowAt(14, 70), -1);
  EXPECT_EQ(list->RowAt(187, 70), -1);
  // y = 270 would be an eleventh row. The list still has eleven entries, so the visible height
  // decides here, not the count.
  EXPECT_EQ(list->RowAt(20, 59 + 21 * 10 + 1), -1);
  FeedFriends(2);
  EXPECT_EQ(list->RowAt(20, 59 + 21 * 2 + 1), -1) << "no entry";
}

TEST_F(RestaurantFriendWndTest, AKindSwitchEmptiesTheListAndIsKeptForTheNextPanel) {
  auto* list = OpenSub<CRestaurantFriendWnd>(8);
  ASSERT_NE(list, nullptr);
  TakeSent();
  FeedFriends(12);
  // The click does not choose a kind by itself; the handler reads the selection set here.
  list->Kinds()->m_nSelected = 2;
  Click(list, list->Kinds());
  EXPECT_TRUE(g_RestaurantMgr.Friends().empty()) << "before the server answers";
  EXPECT_FALSE(list->Scroll()->IsShow());
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(31, 0, 2, 0, "Ann")});
  // The first call closes the open panel, the second creates a new one, so the old pointer must be
  // fetched again. The single request below shows that closing sends nothing.
  g_pRestaurantWnd->SwitchSubWnd(8);
  g_pRestaurantWnd->SwitchSubWnd(8);
  list = dynamic_cast<CRestaurantFriendWnd*>(g_pRestaurantWnd->GetSubWnd());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Kinds()->m_nSelected, 2);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(31, 0, 2, 0, "Ann")});
}

TEST_F(RestaurantFriendWndTest, DoubleClickAndTypedNamesVisitAndClose) {
  auto* list = OpenSub<CRestaurantFriendWnd>(8);
  ASSERT_NE(list, nullptr);
  FeedFriends(3);
  TakeSent();
  // The double click carries no position; it acts on the row hovered by the last mouse move. Row 5
  // is empty with three friends.
  list->OnMouseMove(30, 59 + 21 * 5 + 3);  // an empty row
  list->Msg(INPUT_LBUTTONDBLCLK, 0, 0);
  EXPECT_TRUE(TakeSent().empty());
  list->OnMouseMove(30, 59 + 21 * 1 + 3);
  ASSERT_EQ(list->GetHover(), 1);
  list->Msg(INPUT_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(5, 0, 0, 0, "Friend1")});
  // The visit queues the closing of the panel, which takes effect when the frame message is
  // executed.
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(g_pRestaurantWnd->GetSubWnd(), nullptr);

  list = OpenSub<CRestaurantFriendWnd>(8);
  ASSERT_NE(list, nullptr);
  TakeSent();
  list->NameEdit()->SetText("Cyd");
  list->Msg(CN_EDIT_ENTER, 0, reinterpret_cast<intptr_t>(list->NameEdit()));
  EXPECT_TRUE(TakeSent().empty()) << "three bytes are too short";
  // Four bytes are enough. This name goes through the button, the short one through Enter, so both
  // ways are covered.
  list->NameEdit()->SetText("Cyde");
  Click(list, list->VisitButton());
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(5, 0, 0, 0, "Cyde")});
}

TEST_F(RestaurantFriendWndTest, TypingAdvancesTheGuideOnlyAtItsStep21) {
  auto* list = OpenSub<CRestaurantFriendWnd>(8);
  ASSERT_NE(list, nullptr);
  for (int step : {20, 21}) {
    g_RestaurantGuide.Clear();
    // The guide is rebuilt for both rounds, and step 22 must exist so that step 21 has somewhere
    // to advance.
    for (WORD number : {20, 21, 22}) {
      auto* seq = new CNewBieGuideSeq;
      seq->m_wStep = number;
      ASSERT_TRUE(g_RestaurantGuide.AddStep(seq));
    }
    g_RestaurantGuide.GotoStep(step);
    ASSERT_NE(g_RestaurantGuide.GetCurStep(), nullptr);
    // The change is reported by hand: from step 21 the guide moves to 22, from step 20 it stays.
    list->Msg(CN_EDIT_CHANGE, 0, reinterpret_cast<intptr_t>(list->NameEdit()));
    ASSERT_NE(g_RestaurantGuide.GetCurStep(), nullptr);
    EXPECT_EQ(g_RestaurantGuide.GetCurStep()->m_wStep, step == 21 ? 22 : 20) << step;
  }
}

TEST_F(RestaurantFriendWndTest, ExperienceOfTheOwnAndOfAVisitedRestaurant) {
  EXPECT_FLOAT_EQ(CRestaurantExpWnd::FillRatio(125, 500), 0.25f);
  EXPECT_FLOAT_EQ(CRestaurantExpWnd::FillRatio(500, 500), 1.0f);
  EXPECT_FLOAT_EQ(CRestaurantExpWnd::FillRatio(30, 0), 0.0f) << "a limit of 0: empty, no division";
  auto* exp = OpenSub<CRestaurantExpWnd>(13);
  ASSERT_NE(exp, nullptr);
  exp->OnDraw();
  EXPECT_TRUE(exp->WithdrawButton()->IsEnable());
  Click(exp, exp->WithdrawButton());
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(13)});
  // With own set to false the owner is "Bo", not the player, so the withdrawal must be disabled.
  exp = OpenSub<CRestaurantExpWnd>(13, false);
  ASSERT_NE(exp, nullptr);
  exp->OnDraw();
  EXPECT_FALSE(exp->WithdrawButton()->IsEnable());
}

}  // namespace
}  // namespace restaurant_test
