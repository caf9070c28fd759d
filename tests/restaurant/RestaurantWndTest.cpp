// The restaurant window on the handler fixture's root: laying out the own and
// a visited restaurant from the server's messages, the bar and its
// sub-windows, the staff places, the tables' buttons and requests, and the
// sub-window base.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/HoverTipBox.h"
#include "restaurant/RestaurantContainer.h"
#include "model/restaurant/RestaurantEmployee.h"
#include "restaurant/RestaurantFigures.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/RestaurantNpcTimeWnd.h"
#include "model/help/NewBieGuide.h"
#include "gui/NewbieAim.h"
#include "gui/GuiHooks.h"
#include "mainwnd/GameHooks.h"
#include "restaurant/RestaurantStorageWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "restaurant/RestaurantTableCtrl.h"
#include "restaurant/RestaurantWnd.h"
#include "RestaurantFixture.h"
#include "help/ImportHelpWnd.h"
#include "platform/win32/Clipboard.h"
#include "world/SelfHelper.h"

namespace restaurant_test {
namespace {

// Plays server messages and clicks into the restaurant window and compares the resulting layout,
// hover tips and outgoing requests. Enter feeds a sample scene, with Ann as the own player and
// another name as a visit, and returns the global window pointer. Notifications go in through root
// as AUTO_RESTAURANT with a type number, and TakeSent hands back the requests collected so far.
// Tests that look for one request therefore empty that list first. The plain TEST cases near the
// end need no window and check static calculations and a lone cell.
class RestaurantWndTest : public RestaurantTest {
 protected:
  // The restaurant of that owner entered: the window opens and lays it out.
  CRestaurantWnd* Enter(const std::string& owner, int tables = 4, int employees = 5) {
    const packwriter::RestaurantScene scene = packwriter::SampleRestaurant(owner, "Diner", employees, tables);
    // The flag tells the message builder whether this is the own restaurant, which here means that
    // the owner is Ann.
    for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, owner == "Ann")) {
      Feed(msg);
    }
    return g_pRestaurantWnd;
  }
  void Click(CRestaurantWnd* wnd, CControl* control) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
  // The storage opened as the purchase window's button asks for it.
  CRestaurantStorageWnd* OpenStorage(CRestaurantWnd* wnd) {
    // Passes a null window on as a null result, so a caller needs just one assertion, on the
    // storage.
    if (!wnd) return nullptr;
    wnd->CloseSubWnd();
    // Type 105 switches the sub-window to the storage; the cast gives null if another kind was
    // opened.
    root.Msg(AUTO_RESTAURANT, 105, 0);
    return dynamic_cast<CRestaurantStorageWnd*>(wnd->GetSubWnd());
  }
  static std::string SubName(CRestaurantWnd* wnd) {
    // The name comes from the class record, so a window without one reports its base class, as the
    // smithy does below.
    return wnd->GetSubWnd() ? wnd->GetSubWnd()->GetDTIName() : std::string("none");
  }
};

TEST_F(RestaurantWndTest, TheOwnRestaurantLaysOutItsBarStaffAndAsksForItsExtrasOnce) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->GetMode(), CRestaurantWnd::MODE_OWN);
  // Taken once and kept, because taking empties the list; the last check of this test relies on
  // that.
  const std::vector<std::string> sent = TakeSent();
  const int nines = static_cast<int>(std::count(sent.begin(), sent.end(), RestaurantMsg(9)));
  EXPECT_EQ(nines, 1) << "the first own layout asks for its data";
  // Bar: "信息" at 300, "菜单" and "返回" aside and hidden, the arrow at (240, 546).
  EXPECT_EQ(wnd->GetButton(0)->m_nX, 300);
  EXPECT_TRUE(wnd->GetButton(0)->IsShow());
  // Both buttons exist in the own restaurant too, parked at 690 and hidden. A visit shows them,
  // and moves button 9 to 346.
  for (int hidden : {9, 11}) {
    EXPECT_FALSE(wnd->GetButton(hidden)->IsShow()) << hidden;
    EXPECT_EQ(wnd->GetButton(hidden)->m_nX, 690) << hidden;
  }
  ASSERT_NE(wnd->GetButton(CRestaurantWnd::CTRL_ARROW), nullptr);
  EXPECT_EQ(wnd->GetButton(CRestaurantWnd::CTRL_ARROW)->m_nX, 240);
  EXPECT_EQ(wnd->GetButton(1)->m_nRestaurantGuideAimStep, 12);
  EXPECT_EQ(wnd->GetButton(10)->m_nRestaurantGuideAimStep, 28);
  // Three chefs 92 apart in ascending id order, two waiters 166 apart.
  std::vector<std::pair<int, int>> chefs, waiters;
  for (CControl* c : wnd->Chefs()) chefs.push_back({c->m_nX, c->m_nY});
  for (CControl* c : wnd->Waiters()) waiters.push_back({c->m_nX, c->m_nY});
  // Sorted by position, so the comparison doesn't depend on the order in which the figures were
  // made.
  std::sort(chefs.begin(), chefs.end());
  std::sort(waiters.begin(), waiters.end());
  EXPECT_EQ(chefs, (std::vector<std::pair<int, int>>{{47, 92}, {47, 184}, {47, 276}}));
  EXPECT_EQ(waiters, (std::vector<std::pair<int, int>>{{266, 415}, {432, 415}}));
  DWORD last = 0;
  // Walked from the back, the ids rise, so the front of the list is the chef with the highest id.
  // Starting from 0 with a strict comparison also demands that no id is 0 or occurs twice.
  for (auto it = wnd->Chefs().rbegin(); it != wnd->Chefs().rend(); ++it) {
    auto* chef = static_cast<CRestaurantStaffCtrl*>(*it);
    EXPECT_GT(chef->m_dwEmployee, last) << "made last to first";
    last = chef->m_dwEmployee;
  }
  // A second data message of the same kind lays nothing out again.
  root.Msg(AUTO_RESTAURANT, 100, 0);
  // The list was emptied above, so a second layout that asked for its data again would show here.
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(RestaurantWndTest, FourWaitersStandAHundredApart) {
  CRestaurantWnd* wnd = Enter("Ann", 4, 10);  // six chefs and four waiters
  ASSERT_NE(wnd, nullptr);
  std::vector<int> xs;
  for (CControl* c : wnd->Waiters()) {
    EXPECT_EQ(c->m_nY, 415);
    xs.push_back(c->m_nX);
  }
  std::sort(xs.begin(), xs.end());
  // Four waiters stand 100 apart from 200, where two stood 166 apart from 266: the spacing depends
  // on how many there are.
  EXPECT_EQ(xs, (std::vector<int>{200, 300, 400, 500}));
}

TEST_F(RestaurantWndTest, SparklesStandOverTheBossAndTheirTableInTheOwnRestaurantOnly) {
  CRestaurantWnd* wnd = Enter("Ann", 10);
  ASSERT_NE(wnd, nullptr);
  // Finds a table control by the record index it carries, since its place in the window's array
  // need not be the same number.
  auto tableAt = [wnd](int record) {
    for (int i = 0; i < CRestaurantWnd::TABLES; i++) {
      if (wnd->GetTable(i)->m_byIndex == record) return POINT{wnd->GetTable(i)->m_nX, wnd->GetTable(i)->m_nY};
    }
    return POINT{-1, -1};
  };
  // Type 112 sets both sparkles at once: the boss's at a fixed place, the table's over table 7, 60
  // to the left and 20 up.
  root.Msg(AUTO_RESTAURANT, 112, 0);
  EXPECT_TRUE(wnd->BossEffect().IsValidIndex(0));
  EXPECT_EQ(wnd->BossEffectAt().x, -90);
  EXPECT_EQ(wnd->BossEffectAt().y, 450);
  EXPECT_TRUE(wnd->TableEffect().IsValidIndex(0));
  EXPECT_EQ(wnd->TableEffectAt().x, tableAt(7).x - 60);
  EXPECT_EQ(wnd->TableEffectAt().y, tableAt(7).y - 20);
  // The value 0x50009 has 9 in its low word and 5 above it, and must land where plain 8 does.
  // Records 8 and 9 are the two seats of the double table, whose sparkle stands 15 further right.
  const struct {
    intptr_t data;
    int record, right;
  } cases[] = {{3, 3, 0}, {0x50009, 8, 15}, {8, 8, 15}};
  for (const auto& c : cases) {
    root.Msg(AUTO_RESTAURANT, 122, c.data);
    EXPECT_EQ(wnd->TableEffectAt().x, tableAt(c.record).x - 60 + c.right) << c.data;
    EXPECT_EQ(wnd->TableEffectAt().y, tableAt(c.record).y - 20) << c.data;
  }

  CRestaurantWnd* visited = Enter("Bo", 10);
  ASSERT_NE(visited, nullptr);
  // The own restaurant pushed one boss effect and four table effects, by one 112 and three 122.
  // Indices 0, and 0 to 3, may therefore be filled already, and the first new ones would be 1 and
  // 4.
  root.Msg(AUTO_RESTAURANT, 112, 0);
  root.Msg(AUTO_RESTAURANT, 122, 3);
  EXPECT_FALSE(visited->BossEffect().IsValidIndex(1)) << "nothing pushed while visiting";
  EXPECT_FALSE(visited->TableEffect().IsValidIndex(4));
}

TEST_F(RestaurantWndTest, AVisitedRestaurantShowsTheMenuAndReturnButtons) {
  CRestaurantWnd* wnd = Enter("Bo");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->GetMode(), CRestaurantWnd::MODE_VISITED);
  EXPECT_EQ(wnd->GetButton(9)->m_nX, 346);
  EXPECT_EQ(wnd->GetButton(11)->m_nX, 690);
  EXPECT_EQ(wnd->GetButton(CRestaurantWnd::CTRL_ARROW), nullptr);
  // These four stay visible during a visit but can't be used, unlike the arrow, which isn't made
  // at all.
  for (int disabled : {3, 4, 5, 6}) {
    EXPECT_TRUE(wnd->GetButton(disabled)->IsShow()) << disabled;
    EXPECT_FALSE(wnd->GetButton(disabled)->IsEnable()) << disabled;
  }
  TakeSent();
  Click(wnd, wnd->GetButton(11));
  // The request names Ann, the own player, not the owner being visited: the button leads back
  // home.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(5, 0, 0, 0, "Ann")}));
}

// In a visited restaurant the newcomer guide's step 23 points at table 1.
TEST_F(RestaurantWndTest, TheGuideStep23PointsAtTableOne) {
  CRestaurantWnd* wnd = Enter("Bo");
  ASSERT_NE(wnd, nullptr);
  InstallGameHooks();  // the guides' steps reach the controls through them
  // The guide is a global object, so steps left from elsewhere are removed before step 23 is
  // added.
  g_RestaurantGuide.Clear();
  auto* seq = new CNewBieGuideSeq;
  seq->m_wStep = 23;
  ASSERT_TRUE(g_RestaurantGuide.AddStep(seq));
  // Adding a step doesn't replace choosing it: the guide is sent to step 23 before the current
  // step is read.
  g_RestaurantGuide.GotoStep(23);
  ASSERT_NE(g_RestaurantGuide.GetCurStep(), nullptr);
  SetRestaurantGuideArrowHidden(0);
  CRestaurantTableCtrl* table = wnd->GetTable(1);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->m_nRestaurantGuideAimStep, 23);
  // The table is drawn before the target is asked for. What comes back is the middle of the table
  // in screen coordinates.
  table->Draw();
  int x = 0, y = 0;
  DWORD flags = 0;
  EXPECT_TRUE(GetRestaurantGuideTipTarget(x, y, flags));
  EXPECT_EQ(x, table->m_nScreenX + table->m_nWidth / 2);
  EXPECT_EQ(y, table->m_nScreenY + table->m_nHeight / 2);
  // The guide, the arrow flag and the hooks are all global; they are put back so that later tests
  // draw without a guide step.
  g_RestaurantGuide.Clear();
  SetRestaurantGuideArrowHidden(0);
  ResetGuiHooks();
}

TEST_F(RestaurantWndTest, SwitchingSubWindowsClosesTheOpenOneFirst) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  wnd->CloseSubWnd();
  // The steps run in one chain, each starting from what the last left open. Button 0 opens, closes
  // and opens the info window; button 1 replaces it directly; button 5 closes the kitchen and
  // opens nothing.
  const struct {
    int button;
    const char* open;
  } steps[] = {{0, "CRestaurantInfoWnd"}, {0, "none"}, {0, "CRestaurantInfoWnd"}, {1, "CRestaurantKitchenWnd"},
               {5, "none"},           {13, "CRestaurantNpcTimeWnd"},
               {12, "CRestaurantContainer"}};  // the smithy has no class record of its own
  for (const auto& s : steps) {
    Click(wnd, wnd->GetButton(s.button));
    EXPECT_EQ(SubName(wnd), s.open) << s.button;
  }
  // The smithy is still open here, so opening directly is refused. SwitchSubWnd is the way to
  // replace an open window.
  EXPECT_FALSE(wnd->OpenSubWnd(0)) << "one open at a time";
  wnd->CloseSubWnd();
  // Refused with nothing open as well: these indices have no sub-window behind them, which is why
  // button 5 gave "none" above.
  EXPECT_FALSE(wnd->OpenSubWnd(5));
  EXPECT_FALSE(wnd->OpenSubWnd(17));
  EXPECT_EQ(wnd->GetSubIndex(), CRestaurantWnd::SUB_NONE);
  // Types that switch; 101 closes only a direct child.
  const struct {
    intptr_t type;
    const char* open;
  } types[] = {{104, "CRestaurantChooseChefEatWnd"}, {105, "CRestaurantStorageWnd"}, {108, "CRestaurantMenuWnd"},
               {109, "CRestaurantResBuyWnd"},        {140, "CRestaurantContainer"} /* the record list has none either */, {123, "none"},
               {126, "CRestaurantInfoWnd"}};
  // No closing in between: each type must replace the window before it, and 123 must leave none.
  for (const auto& t : types) {
    root.Msg(AUTO_RESTAURANT, t.type, 0);
    EXPECT_EQ(SubName(wnd), t.open) << t.type;
  }
  // Never added to the window, so passing it to 101 must not touch the info window that is open.
  CRestaurantContainer stray;
  root.Msg(AUTO_RESTAURANT, 101, reinterpret_cast<intptr_t>(&stray));
  EXPECT_EQ(SubName(wnd), "CRestaurantInfoWnd") << "not a child: left alone";
  root.Msg(AUTO_RESTAURANT, 101, reinterpret_cast<intptr_t>(wnd->GetSubWnd()));
  EXPECT_EQ(SubName(wnd), "none");
}

TEST_F(RestaurantWndTest, AClosedTablesOpenButtonRisesAndAsksToOpenIt) {
  CRestaurantWnd* wnd = Enter("Ann", 1);
  ASSERT_NE(wnd, nullptr);
  int closed = -1;
  // Stops at 8 because the control at index 8 is the double table, which is wider: 175 against
  // 130.
  for (int i = 0; i < 8 && closed < 0; i++) {
    if (!wnd->GetTable(i)->IsTableOpen() && wnd->GetTable(i)->CanOpenTable()) closed = i;
  }
  ASSERT_GE(closed, 0) << "the sample has a table that may open";
  CRestaurantTableCtrl* table = wnd->GetTable(closed);
  EXPECT_EQ(table->m_nWidth, 130);
  EXPECT_EQ(wnd->GetTable(8)->m_nWidth, 175);
  EXPECT_TRUE(table->OnMouseMove(60, 150));
  ASSERT_EQ(g_HoverTipBox.GetLineCount(), 5);
  EXPECT_EQ(g_HoverTipBox.LineText(1), "适用:顾客、玩家");
  // Just the beginning is compared, as the price behind it comes from the restaurant data.
  EXPECT_EQ(g_HoverTipBox.LineText(3).rfind("开启需要资金:", 0), 0u) << g_HoverTipBox.LineText(3);
  EXPECT_EQ(g_HoverTipBox.LineText(4), "(点击开启)");
  // Clicking the table sends nothing yet; it brings up the button that does.
  table->OnLeftButtonUp(60, 150);
  ASSERT_NE(table->m_pOpenButton, nullptr);
  EXPECT_STREQ(table->m_pOpenButton->GetText(), "开启");
  EXPECT_EQ(table->m_pOpenButton->m_nY, 104);
  // From 104 to 56 are 48 pixels, which takes 12 frames at 4 each. The other 8 frames show that
  // the button stops there.
  for (int frame = 0; frame < 20; frame++) table->DrawControls();
  EXPECT_EQ(table->m_pOpenButton->m_nY, 56) << "rises 4 px a frame to the table's top";
  TakeSent();
  table->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(table->m_pOpenButton));
  // The request carries the record's own index, looked up through the restaurant, not the number
  // of the control.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(7, 0, Own().GetTable(closed)->GetIndex(), 0)}));
  // The button is gone after its click, so a new click on the table is needed to get another.
  EXPECT_EQ(table->m_pOpenButton, nullptr);
}

TEST_F(RestaurantWndTest, OnlyTheShownRestaurantsRecordsAreAskedToLeave) {
  CRestaurantWnd* wnd = Enter("Bo");
  ASSERT_NE(wnd, nullptr);
  TakeSent();
  // This record belongs to no restaurant, and its pointer alone must be enough for it to be turned
  // down.
  CRestaurantTable foreign;
  root.Msg(AUTO_RESTAURANT, 128, reinterpret_cast<intptr_t>(&foreign));
  EXPECT_TRUE(TakeSent().empty());
  CRestaurantTable* record = Visited().GetTable(4);
  root.Msg(AUTO_RESTAURANT, 128, reinterpret_cast<intptr_t>(record));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(11, 0, 3, record->GetIndex())}));
}

TEST_F(RestaurantWndTest, AtMostThreeDishesStandByTheirIdsOrder) {
  Enter("Ann");
  for (int i = 0; i < CRestaurant::kTables; i++) {
    CRestaurantTable& r = *Own().GetTable(i);
    // With a single dish both directions would give the same list, so such a table proves nothing.
    if (r.GetDishes().size() < 2) continue;
    const std::vector<WORD> down = CRestaurantTableCtrl::ShownDishes(r, false);
    const std::vector<WORD> up = CRestaurantTableCtrl::ShownDishes(r, true);
    EXPECT_LE(down.size(), 3u);
    // False starts from the highest dish id and true from the lowest; at most three are returned
    // either way.
    EXPECT_EQ(down.front(), r.GetDishes().rbegin()->first);
    EXPECT_EQ(up.front(), r.GetDishes().begin()->first);
    // One suitable table is enough, so the skip below is reached just when the sample has none.
    return;
  }
  GTEST_SKIP() << "no table with two dishes in the sample";
}

TEST_F(RestaurantWndTest, ContainersKeepTheirFirstPagePictureStayInsideAndHoldTargetsOnce) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  CRestaurantContainer page;
  // The first picture set for a page stays: the second call for page 1 must not replace 8502.
  page.SetPageTex(8502, 1);
  page.SetPageTex(8504, 1);
  EXPECT_EQ(page.GetPageTexOf(1), 8502);
  EXPECT_EQ(page.GetPage(), 1);

  // Enlarges the parent first, so the sub-window has room to be dragged and the right limit can be
  // told from the left one.
  wnd->ReSize(1024, 768);
  wnd->SwitchSubWnd(0);
  CRestaurantContainer* sub = wnd->GetSubWnd();
  ASSERT_NE(sub, nullptr);
  sub->SetCloseButton(10, 10, 4);
  CCtrlButtonS* close = sub->CloseButton();
  sub->SetCloseButton(20, 20, 4);
  EXPECT_EQ(sub->CloseButton(), close) << "the first close button is kept";
  sub->Move(100, 100);
  sub->OnLeftButtonDown(10, 10);
  // Set by hand, since no real mouse press goes through the input here; the drag below counts on
  // it.
  sub->m_bLeftHeld = 1;
  sub->OnMouseMove(-500, 10);
  EXPECT_EQ(sub->m_nX, 0);
  sub->OnMouseMove(5000, 10);
  // Far to the right, the limit is the parent's width less the sub-window's own, so its right edge
  // meets the parent's.
  EXPECT_EQ(sub->m_nX, wnd->m_nWidth - sub->m_nWidth);
  // Lets go again, so that later mouse moves don't go on dragging.
  sub->m_bLeftHeld = 0;

  wnd->ToggleWashWnd();
  auto* wash = static_cast<CRestaurantContainer*>(wnd->GetWashWnd());
  // Type 125 opens the event window, which comes already tied to the washing panel. Adding it
  // again must be refused, leaving one target.
  root.Msg(AUTO_RESTAURANT, 125, 0);
  auto* event = static_cast<CRestaurantContainer*>(wnd->GetWashEventWnd());
  ASSERT_NE(event, nullptr);
  EXPECT_EQ(event->TabHolder(), wash);
  EXPECT_FALSE(wash->AddTabTarget(event)) << "already a target";
  EXPECT_EQ(wash->TabTargets().size(), 1u);
}

// A child that takes the notification types it is told and notes them.
class CTypeProbe : public CControl {
 public:
  // The log is kept as a reference, not a copy, so it must live as long as the probe can be given
  // a restaurant message.
  explicit CTypeProbe(std::vector<std::string>& log, std::string name, intptr_t takes)
      : m_Log(log), m_strName(std::move(name)), m_nTakes(takes) {}
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    // Other codes go to the base class and aren't logged, so creation and drawing don't disturb
    // the expected list.
    if (code != AUTO_RESTAURANT) return CControl::Msg(code, type, data);
    m_Log.push_back(m_strName + ":" + std::to_string(type));
    // True means taken and ends the passing on; a probe made with 0 lets type 116 go by.
    return type == m_nTakes;
  }
  std::vector<std::string>& m_Log;
  std::string m_strName;
  intptr_t m_nTakes;
};

TEST_F(RestaurantWndTest, UnnamedTypesReachTheSubWindowFirstThenTheOtherChildren) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  std::vector<std::string> log;
  auto* first = new CTypeProbe(log, "first", 0);
  auto* taker = new CTypeProbe(log, "taker", 116);
  auto* after = new CTypeProbe(log, "after", 0);
  // The order of adding is the order of asking: the first lets the type pass, the second takes it,
  // and the third must not hear of it.
  for (CTypeProbe* probe : {first, taker, after}) {
    wnd->AddControl(probe, -1);
    probe->Create(wnd, 0, 0, 1, 1, CS_NOBACK, 0xFFFFFFFF, nullptr);
  }
  // Opened after the probes were added and still asked before them, so the sub-window's turn
  // doesn't come from its place among the children.
  wnd->SwitchSubWnd(0);
  auto* sub = new CTypeProbe(log, "sub", 0);
  wnd->GetSubWnd()->AddControl(sub, -1);
  sub->Create(wnd->GetSubWnd(), 0, 0, 1, 1, CS_NOBACK, 0xFFFFFFFF, nullptr);
  root.Msg(AUTO_RESTAURANT, 116, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"sub:116", "first:116", "taker:116"}));
}

TEST_F(RestaurantWndTest, TheLevelUpIsAskedConfirmedAndTheWindowLeavesOnClosing) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->CanLevelUp());
  TakeSent();
  // The click on the arrow just raises a question; the request leaves when the box's answer comes
  // back.
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->GetButton(CRestaurantWnd::CTRL_ARROW)));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText.rfind("餐厅等级从3到4需要资金", 0), 0u) << box.strText;
  EXPECT_EQ(box.nOkType, 113);
  // Stands in for the OK button by delivering the type and data which the box holds.
  root.Msg(AUTO_RESTAURANT, box.nOkType, box.nOkData);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(8)}));

  // Entering the castle is put off by three frames: two ticks post nothing, and the third posts
  // the request and closes the window.
  wnd->EnterCastle();
  Tick(2);
  EXPECT_TRUE(std::none_of(root.posts.begin(), root.posts.end(), [](const SPost& p) { return p.code == 3099; }));
  CMsgTimer::OnTick();
  const auto castle = std::find_if(root.posts.begin(), root.posts.end(), [](const SPost& p) { return p.code == 3099; });
  ASSERT_NE(castle, root.posts.end()) << "after 3 frames";
  // Read when the window is already gone, so the posted name must not be stored inside the window.
  EXPECT_STREQ(reinterpret_cast<const char*>(castle->data), "Ann");
  EXPECT_EQ(g_pRestaurantWnd, nullptr) << "the window closed";
  // Leaving is reported by the closing itself, with nothing clicked in between.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(6)}));
}

TEST_F(RestaurantWndTest, EatingAtTheDoubleTableTakesTheFreeSeat) {
  CRestaurantWnd* wnd = Enter("Bo", 10);
  ASSERT_NE(wnd, nullptr);
  CRestaurantTableCtrl* table = wnd->GetTable(8);
  // One control serves two records here: seat 8 and seat 9 of the double table.
  CRestaurantTable *a = Visited().GetTable(8), *b = Visited().GetTable(9);
  // The sample decides who sits where, so the test steps aside when the table can't be used at
  // all.
  if (!table->IsTableOpen() || !table->HasFreeSeat() || a->GetShape() != 0 || !table->IsSeatReady()) {
    GTEST_SKIP() << "the sample's double table is not free";
  }
  table->OnLeftButtonUp(80, 150);
  ASSERT_NE(table->m_pEatButton, nullptr);
  EXPECT_EQ(table->m_pEatButton->m_nRestaurantGuideAimStep, 24);
  table->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(table->m_pEatButton));
  // Seat 8 is preferred when its record is free; otherwise the guest gets seat 9.
  EXPECT_EQ(g_RestaurantMgr.m_byTable, a->IsFree() ? 8 : 9);
  (void)b;
  // The click leaves its follow-up in the frame message queue.
  ASSERT_FALSE(CSelfHelper::FrameMsgs().empty());
  EXPECT_EQ(table->m_pEatButton, nullptr);
}

TEST_F(RestaurantWndTest, TheIndicatorsWordsFollowTheDirtyPlateRatio) {
  // At level 3 the wording changes somewhere above 100 and by 108 plates, and again exactly
  // between 251 and 252. Level 0 must still give a text, and 50 plates there already get the
  // strongest one.
  const struct {
    int plates, level;
    const char* start;
  } cases[] = {{0, 3, "当前没有脏盘子"},  {100, 3, "当前脏盘子数量挺少的"}, {108, 3, "当前脏盘子数量有点多"},
               {251, 3, "当前脏盘子数量有点多"}, {252, 3, "当前脏盘子数量非常多啦"}, {50, 0, "当前脏盘子数量非常多啦"}};
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(CRestaurantWnd::IndicatorText(c.plates, c.level)).rfind(c.start, 0), 0u)
        << c.plates << " plates at level " << c.level;
  }
}

TEST_F(RestaurantWndTest, TheClockAndThePanelLinesExplainThemselvesOnHover) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  // Each call builds the tip anew, so the line count goes from 8 over the clock to 1 over the
  // level and 0 over an empty spot.
  wnd->BuildHoverTip(180, 40);
  EXPECT_TRUE(wnd->IsClockHovered());
  ASSERT_EQ(g_HoverTipBox.GetLineCount(), 8);
  EXPECT_EQ(g_HoverTipBox.LineText(0), "神奇的座钟");
  EXPECT_EQ(g_HoverTipBox.LineText(7), "(点击领取)");
  wnd->BuildHoverTip(20, 540);
  EXPECT_FALSE(wnd->IsClockHovered());
  ASSERT_EQ(g_HoverTipBox.GetLineCount(), 1);
  EXPECT_EQ(g_HoverTipBox.LineText(0), "餐厅等级:3");
  wnd->BuildHoverTip(500, 300);
  EXPECT_EQ(g_HoverTipBox.GetLineCount(), 0);
}

// The labels of the hover tip's lines (the text before the first ':').
static std::vector<std::string> TipLabels() {
  std::vector<std::string> labels;
  for (int i = 0; i < g_HoverTipBox.GetLineCount(); i++) {
    const std::string line = g_HoverTipBox.LineText(i);
    // A line without a colon is kept whole, because find then returns npos and substr runs to the
    // end. That is how the closing hints in brackets stay in the list.
    labels.push_back(line.substr(0, line.find(':')));
  }
  return labels;
}

TEST_F(RestaurantWndTest, AGuestUnderTheCursorExplainsItselfAndMayBeAskedToLeave) {
  CRestaurantWnd* wnd = Enter("Bo", 10);
  ASSERT_NE(wnd, nullptr);
  CRestaurantTableCtrl* table = nullptr;
  // Looks through the single tables for a seated data-file guest with two dishes. The record is
  // tested first, as a table may have none.
  for (int i = 0; i < 8 && !table; i++) {
    CRestaurantTable* r = wnd->GetTable(i)->Record();
    if (r && r->IsNpcGuest() && r->GetShape() == 0 && r->GetDishes().size() == 2) table = wnd->GetTable(i);
  }
  ASSERT_NE(table, nullptr) << "the sample seats data-file guests with two dishes";
  // Not under the cursor: no guest tip.
  EXPECT_FALSE(table->OnMouseMove(60, 20));
  EXPECT_EQ(g_HoverTipBox.GetLineCount(), 0);
  // The same point gave no tip a moment ago: this flag decides, not the position within the table.
  table->m_Guests[0].m_bMouseOver = true;
  EXPECT_TRUE(table->OnMouseMove(60, 20));
  // There is one dish line for each dish ordered, so that label appears twice.
  EXPECT_EQ(TipLabels(), (std::vector<std::string>{"NPC", "点菜", "点菜", "满意度", "剩余时间", "(点击请其离开)"}));
  const auto dishes = table->Record()->GetDishes();
  EXPECT_EQ(g_HoverTipBox.LineText(1), "点菜:" + g_XmlRestaurantMgr.FindDish(dishes.begin()->first)->m_strName)
      << "dishes in ascending ids";
  table->OnLeftButtonUp(60, 20);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "请顾客离席需支付50资金,让其离席吗?");
  // The box carries the guest's record as its OK data, so the record has to live until the
  // question is answered.
  EXPECT_EQ(box.nOkData, reinterpret_cast<intptr_t>(table->Record()));
}

TEST_F(RestaurantWndTest, StaffFiguresTurnUnderTheCursorAndExplainThemselves) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  ASSERT_FALSE(wnd->Chefs().empty());
  ASSERT_FALSE(wnd->Waiters().empty());
  auto* chef = static_cast<CRestaurantStaffCtrl*>(wnd->Chefs().front());
  auto* waiter = static_cast<CRestaurantStaffCtrl*>(wnd->Waiters().front());
  // The same point gives a tip further down, once the looks are set and the record counts as
  // loaded.
  EXPECT_FALSE(chef->OnMouseMove(60, 60)) << "no tip before the figure has its looks";
  const struct {
    CRestaurantStaffCtrl* ctrl;
    std::vector<std::string> first;
  } cases[] = {{chef, {"厨师", "等级", "经验", "天赋", "体力", "老板"}}, {waiter, {"服务员", "等级", "天赋", "体力", "老板"}}};
  // Chefs have an experience line that waiters lack, which makes six leading labels against five
  // and moves the owner's line from index 5 to 4.
  for (const auto& c : cases) {
    const CRestaurantEmployee* e = Own().FindEmployee(c.ctrl->m_dwEmployee);
    ASSERT_NE(e, nullptr);
    c.ctrl->m_Figure.SetLooks(e->GetLooks());
    c.ctrl->m_Figure.m_Record.nLoaded = 1;  // as the looks drawing marks a figure it drew
    ASSERT_TRUE(c.ctrl->OnMouseMove(60, 60));
    std::vector<std::string> labels = TipLabels();
    // One label more than the list is required, because the hint about eating closes the tip.
    ASSERT_GE(labels.size(), c.first.size() + 1);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + c.first.size()), c.first);
    EXPECT_EQ(g_HoverTipBox.LineText(static_cast<int>(c.first.size()) - 1), "老板:Ann");
    EXPECT_EQ(g_HoverTipBox.LineText(g_HoverTipBox.GetLineCount() - 1), e->CanEat() ? "(可进食)" : "(不可进食)");
  }
  // Turning only while the figure is under the cursor: left one way, right the other.
  const int start = chef->m_nDirection;
  // Without the cursor over the figure, a click leaves the direction alone.
  chef->OnLeftButtonUp(60, 60);
  EXPECT_EQ(chef->m_nDirection, start);
  chef->m_Figure.m_bMouseOver = true;
  chef->OnLeftButtonUp(60, 60);
  EXPECT_EQ(chef->m_nDirection, CRestaurantStaffCtrl::Turn(start, true));
  chef->OnRightButtonUp(60, 60);
  chef->OnRightButtonUp(60, 60);
  // One step left and two right end one step right of the start: from 3 the figure goes to 2, back
  // to 3 and on to 4.
  EXPECT_EQ(chef->m_nDirection, CRestaurantStaffCtrl::Turn(start, false));
}

TEST_F(RestaurantWndTest, TheMarqueeBouncesWithinItsLineAndTheClockPulsesRed) {
  const struct {
    int offset, direction, width;
    int next, nextDirection;
  } steps[] = {{0, 1, 100, 1, 1},   {319, 1, 100, 320, 1}, {320, 1, 100, 319, 0},
               {5, 0, 100, 4, 0},   {0, 0, 100, 0, 1},     {0, 1, 420, 0, 1} /* too wide: stays */};
  for (const auto& c : steps) {
    // The direction is passed by reference and changed by the step, so each case needs its own
    // variable.
    BYTE direction = static_cast<BYTE>(c.direction);
    EXPECT_EQ(CRestaurantWnd::StepMarquee(c.offset, direction, c.width), c.next) << c.offset << " " << c.width;
    EXPECT_EQ(direction, c.nextDirection) << c.offset << " " << c.width;
  }
  // The top byte is the strength and climbs by 160 over 500 ms. At 250 that is 80, or 0x50. 1499
  // is 499 into its half second and gives 159, or 0x9F, while the red below stays the same.
  EXPECT_EQ(CRestaurantWnd::ClockPulse(0), 0x00FF0000u);
  EXPECT_EQ(CRestaurantWnd::ClockPulse(250), 0x50FF0000u);
  EXPECT_EQ(CRestaurantWnd::ClockPulse(1499), 0x9FFF0000u) << "rises again every half second";
}

TEST_F(RestaurantWndTest, TheMoneyAndArrowLinesExplainThemselvesAndTheOwnerLineCopiesTheName) {
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  wnd->BuildHoverTip(80, 562);
  EXPECT_EQ(TipLabels(), (std::vector<std::string>{"当前资金", "累计资金"}));
  // Funds are unsigned 32-bit: above 2^31 they stay positive.
  packwriter::RestaurantScene rich = packwriter::SampleRestaurant("Ann", "Diner");
  // Both amounts lie above 2147483647, so a signed value anywhere on the way would print as a
  // negative number.
  rich.record.money = 3000000000u;
  rich.record.totalMoney = 4000000000u;
  // Feeds just the record, so the tip must pick up new amounts without the restaurant being
  // entered again.
  FeedOwn({{1, packwriter::RestaurantRecordBytes(rich.record)}});
  wnd->BuildHoverTip(80, 562);
  EXPECT_EQ(g_HoverTipBox.LineText(0), "当前资金:3,000,000,000");
  EXPECT_EQ(g_HoverTipBox.LineText(1), "累计资金:4,000,000,000");
  CControl* arrow = wnd->GetArrow();
  ASSERT_NE(arrow, nullptr);
  arrow->ReSize(20, 20);  // no pictures here: the button takes a size of its own
  wnd->BuildHoverTip(arrow->m_nX + 2, arrow->m_nY + 2);
  ASSERT_GT(g_HoverTipBox.GetLineCount(), 6);
  EXPECT_EQ(g_HoverTipBox.LineText(0).rfind("当前状态", 0), 0u);
  EXPECT_EQ(TipLabels()[1], "升级所需资金");
  // The last line is found by the count, as the number of lines before it isn't fixed here.
  EXPECT_EQ(g_HoverTipBox.LineText(g_HoverTipBox.GetLineCount() - 1), "3级后每级会增加特色菜数量");

  // The clipboard belongs to the whole system, so its text is kept and put back at the end.
  const std::string before = platform::GetClipboardText();
  // The message takes screen coordinates, so the window's own position is added to the point on
  // the owner's line.
  EXPECT_TRUE(wnd->Msg(INPUT_RBUTTONUP, PackXY(wnd->m_nScreenX + 100, wnd->m_nScreenY + 550), 0));
  EXPECT_EQ(platform::GetClipboardText(), "Ann");
  platform::SetClipboardText(before);
}

TEST_F(RestaurantWndTest, TheImportantHelpsFlagsAreSetAsideWhileTheRestaurantShows) {
  CImportHelpQ help;
  // A value unlike the other two flags, which come back as 1, so a restored flag can be told from
  // one merely set.
  help.m_Flags[0] = 5;
  root.m_pImportHelp = &help;
  const auto flags = [&help] { return std::vector<int>(help.m_Flags, help.m_Flags + 3); };
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0}));
  // The flags are 0 by now; saving them a second time would lose the 5, and the next check would
  // fail.
  wnd->SetShow(1);  // shown again: the first saved flag is kept
  wnd->SetShow(0);
  EXPECT_EQ(flags(), (std::vector<int>{5, 1, 1}));
  wnd->SetShow(1);
  EXPECT_EQ(flags(), (std::vector<int>{0, 0, 0}));
  // Closing without hiding first must give the flags back as well.
  root.Msg(4471, 0, 0);  // closed: given back
  EXPECT_EQ(g_pRestaurantWnd, nullptr);
  EXPECT_EQ(flags(), (std::vector<int>{5, 1, 1}));
  // The help object lives on this test's stack, so root must let go of its pointer before the test
  // returns.
  root.m_pImportHelp = nullptr;
}

TEST(RestaurantFiguresTest, TheLowestOfFourFilledSlotsPicksTheAura) {
  // The lowest level decides: 11 gives the low aura, 13 the middle and 15 the high one, while a
  // single 10 gives none. One empty slot rules out an aura even when each level is 20.
  const struct {
    int levels[4];
    bool emptySlot;
    int aura;
  } cases[] = {{{15, 16, 15, 11}, false, CRestaurantStaffCtrl::kAuraLow},
               {{13, 14, 20, 13}, false, CRestaurantStaffCtrl::kAuraMiddle},
               {{15, 15, 15, 15}, false, CRestaurantStaffCtrl::kAuraHigh},
               {{15, 15, 15, 10}, false, 0},
               {{20, 20, 20, 20}, true, 0}};
  for (const auto& c : cases) {
    BYTE image[CRestaurantEmployee::kImageSize] = {};
    for (int i = 0; i < 4; i++) {
      // The four slots lie 36 bytes apart, with the level 8 bytes after the byte that marks a slot
      // as filled. For the third slot these are 190 and 198.
      image[118 + 36 * i] = (c.emptySlot && i == 2) ? 0 : static_cast<BYTE>(40 + i);
      image[126 + 36 * i] = static_cast<BYTE>(c.levels[i]);
    }
    EXPECT_EQ(CRestaurantStaffCtrl::AuraEffect(image, sizeof image), c.aura) << c.levels[3] << " " << c.emptySlot;
  }
}

TEST(RestaurantFiguresTest, FramesRunOverTheEffectsDurationAndWrapAndFiguresTurnWithWrap) {
  // 8 pictures over 16 frames: one picture every 2 ticks, rounded; slowed twice at k = 2.
  EXPECT_EQ(CRestaurantStaffCtrl::AuraFrame(0, 8, 16, 1), 0);
  // One tick is half a picture and rounds up to 1.
  EXPECT_EQ(CRestaurantStaffCtrl::AuraFrame(1, 8, 16, 1), 1);
  // 15 ticks make 7.5, which rounds to 8; with pictures 0 to 7 that has to wrap.
  EXPECT_EQ(CRestaurantStaffCtrl::AuraFrame(15, 8, 16, 1), 0) << "8 wraps to 0";
  EXPECT_EQ(CRestaurantStaffCtrl::AuraFrame(4, 8, 16, 2), 1);
  EXPECT_EQ(CRestaurantStaffCtrl::AuraFrame(100, 8, 0, 1), 0) << "no duration: no division";
  // There are eight directions, so one step left from 0 arrives at 7.
  EXPECT_EQ(CRestaurantStaffCtrl::Turn(0, true), 7);
  EXPECT_EQ(CRestaurantStaffCtrl::Turn(7, false), 0);
  EXPECT_EQ(CRestaurantStaffCtrl::Turn(3, true), 2);
}

TEST_F(RestaurantWndTest, FiveCardsMakeTwoPagesAndTheSecondShowsTheFifth) {
  packwriter::XmlElement data = packwriter::RestaurantDataXml();
  // With the four cards added here the data holds five. A page has four rows, so the fifth opens a
  // second page.
  for (int id = 2; id <= 5; id++) {
    data.Add(packwriter::XmlElement("npctime")).Attr("id", id).Attr("name", "卡" + std::to_string(id)).Attr("num", "2").Text("x");
  }
  // The data manager is global and has to hold the new cards before the window is entered.
  ASSERT_TRUE(test::InitFromXml(g_XmlRestaurantMgr, data));
  CRestaurantWnd* wnd = Enter("Ann");
  ASSERT_NE(wnd, nullptr);
  wnd->CloseSubWnd();
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->GetButton(13)));
  auto* cards = dynamic_cast<CRestaurantNpcTimeWnd*>(wnd->GetSubWnd());
  ASSERT_NE(cards, nullptr);
  EXPECT_EQ(cards->m_nPageCount, 2);
  cards->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(cards->m_pNext));
  EXPECT_EQ(cards->m_nPage, 2);
  // The rows are used again for each page: row 0 now stands for card 5, and the rows without a
  // card are hidden.
  EXPECT_EQ(cards->m_pRows[0]->m_nCardId, 5);
  EXPECT_TRUE(cards->m_pRows[0]->IsShow());
  for (int i = 1; i < 4; i++) EXPECT_FALSE(cards->m_pRows[i]->IsShow()) << i;
  cards->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(cards->m_pNext));
  EXPECT_EQ(cards->m_nPage, 2) << "no page past the last";
  TakeSent();
  cards->m_pRows[0]->OnBtUse();  // the restaurant keeps no uses of a fifth kind
  // With no uses left, the click ends in a tip and no request goes out.
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(LastTip(), "卡5的剩余次数为0，无法使用卡5。");
  cards->m_pRows[0]->OnBtClose();
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(16, 0, 0, 0, "Ann")}));
}

// An item record of that template index, stack and kind.
tagGood Card(DWORD serial, WORD index, WORD amount, DWORD kind = GOOD_KIND_ITEM) {
  // Starts as zeros, so the fields not written below read as 0.
  BYTE image[GOOD_IMAGE_SIZE] = {};
  std::memcpy(image + GOOD_OFS_SERIAL, &serial, 4);
  std::memcpy(image + GOOD_OFS_INDEX, &index, 2);
  std::memcpy(image + GOOD_OFS_AMOUNT, &amount, 2);
  std::memcpy(image + GOOD_OFS_KIND, &kind, 4);
  tagGood good;
  good.SetWire(image, 1);
  return good;
}

TEST_F(RestaurantWndTest, InvitationCardsAreCountedOverTheBagAndPackSixButNotPets) {
  tagGood* bag = CCtrlGoodIcon::FindPackHead(1);
  tagGood* six = CCtrlGoodIcon::FindPackHead(6);
  ASSERT_NE(bag, nullptr);
  ASSERT_NE(six, nullptr);
  // Only the cards count: 2 in the bag, then 1 and 5 in pack six, make 8. The 9 share the card's
  // index but are of the pet kind, and the 4 with index 100 are another item.
  bag[3].CopyFrom(Card(11, 7779, 2));
  bag[5].CopyFrom(Card(12, 7779, 9, GOOD_KIND_PET));
  bag[7].CopyFrom(Card(13, 100, 4));
  six[0].CopyFrom(Card(14, 7780, 1));
  six[2].CopyFrom(Card(15, 20158, 5));
  EXPECT_EQ(CRestaurantNpcTimeWnd::CountInvitationCards(), 8);
  // The packs are reached through a static lookup, so the slots are emptied again; this also gives
  // the check for none.
  for (int i : {3, 5, 7}) bag[i].CopyFrom(tagGood());
  for (int i : {0, 2}) six[i].CopyFrom(tagGood());
  EXPECT_EQ(CRestaurantNpcTimeWnd::CountInvitationCards(), 0);
}

TEST_F(RestaurantWndTest, TheStorageScrollsByRowsAndTouchesTheEntriesItsCellsShow) {
  CRestaurantWnd* wnd = Enter("Ann");
  CRestaurantStorageWnd* storage = OpenStorage(wnd);
  ASSERT_NE(storage, nullptr);
  // Eighty cells in rows of eight make ten rows; four are in view, so six can be scrolled.
  EXPECT_EQ(storage->ScrollRange(), 6);
  ASSERT_NE(storage->ScrollBar(), nullptr);
  storage->Msg(CN_SCROLL, 3, reinterpret_cast<intptr_t>(storage->ScrollBar()));
  // Scrolled by three rows, the first cell shows entry 3 times 8, which is 24, and the last of the
  // 32 cells entry 55. The cells stay in place and just change their index.
  EXPECT_EQ(storage->Cell(0)->m_wIndex, 24);
  EXPECT_EQ(storage->Cell(31)->m_wIndex, 55);
  // Back at the top, cell 0 and cell 1 stand for the first two entries again, as the next checks
  // need.
  storage->ScrollTo(0);
  const auto& stock = Own().MaterialStock();
  ASSERT_GE(stock.size(), 2u);
  EXPECT_EQ(storage->TouchedId(), stock[0].wId) << "the first entry is touched at first";
  storage->OnMouseEnterChild(storage->Cell(1));
  EXPECT_EQ(storage->TouchedId(), stock[1].wId);
  EXPECT_EQ(storage->TouchedCount(), stock[1].dwCount);
  storage->OnMouseEnterChild(storage->Cell(30));
  // The earlier choice is kept, so the touched entry remains a real one.
  EXPECT_EQ(storage->TouchedId(), stock[1].wId) << "a cell past the list touches nothing";
  // The page group switches to the garden produce: its cells, no scrolling,
  // its first entry touched.
  ASSERT_NE(storage->PageGroup(), nullptr);
  // The type of the click is the page number, with 1 for the garden produce.
  storage->Msg(CN_CLICK, 1, reinterpret_cast<intptr_t>(storage->PageGroup()));
  EXPECT_EQ(storage->GetPage(), 1);
  EXPECT_EQ(storage->Cell(0)->m_nKind, CRestaurantGoodCtrl::KIND_GARDEN);
  // This page leaves nothing to scroll: its entries fit the cells in view.
  EXPECT_EQ(storage->ScrollRange(), 0);
  ASSERT_FALSE(Own().ProduceStock().empty());
  EXPECT_EQ(storage->TouchedId(), Own().ProduceStock()[0].wId);
  // The return button asks, on the next frame, for the purchase window.
  CSelfHelper::FrameMsgs().clear();
  storage->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(storage->ReturnButton()));
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nType, 109);
  // The click just queues the change. Running the queue puts the purchase window in the storage's
  // place, so storage must not be used afterwards.
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_STREQ(wnd->GetSubWnd()->GetDTIName(), "CRestaurantResBuyWnd");
}

TEST_F(RestaurantWndTest, AStoredGoodIsDestroyedAfterTheMenuAndTheBox) {
  CRestaurantWnd* wnd = Enter("Ann");
  CRestaurantStorageWnd* storage = OpenStorage(wnd);
  ASSERT_NE(storage, nullptr);
  CRestaurantGoodCtrl* cell = storage->Cell(0);
  cell->Draw();  // the cell reads its entry as it draws
  ASSERT_EQ(cell->m_bHasGood, 1);
  EXPECT_EQ(cell->m_wGoodId, Own().MaterialStock()[0].wId);
  CRestaurantGoodCtrl* empty = storage->Cell(31);
  empty->Draw();
  EXPECT_EQ(empty->m_bHasGood, 0) << "an index past the list shows nothing";
  // Operation 1 asks first; the request isn't expected until the box has been answered.
  cell->Msg(CRestaurantGoodCtrl::CODE_GOOD_OPERATE, 1, reinterpret_cast<intptr_t>(cell));
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "你确定要销毁该物品吗？");
  TakeSent();
  // Code, type and data all come from the box, so the test follows whatever way back the window
  // has set up.
  root.Msg(static_cast<UINT>(box.nOkCode), box.nOkType, box.nOkData);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(3, 0, 1, cell->m_wGoodId)}));
}

TEST(RestaurantGoodCellTest, KindsSetTheirCapacityAndTheIconAreaIsStrictlyInside) {
  // Indexed by kind from 0 to 6; kinds 2 and 6 hold nothing.
  const int capacity[] = {80, 32, 0, 5, 4, 8, 0};
  for (int kind = 0; kind <= 6; kind++) EXPECT_EQ(GetResGoodMaxNum(kind), capacity[kind]) << kind;
  CRestaurantGoodCtrl cell;
  // With the icon at 15, the columns 16 to 63 count as inside, while 15 and 64 do not.
  cell.m_nIconX = 15;
  cell.m_nIconY = 9;
  EXPECT_FALSE(cell.IsHoverIcon(15, 20)) << "the edge is outside";
  EXPECT_TRUE(cell.IsHoverIcon(16, 10));
  EXPECT_TRUE(cell.IsHoverIcon(63, 56));
  EXPECT_FALSE(cell.IsHoverIcon(64, 56));
}

}  // namespace
}  // namespace restaurant_test
