// The staff sheet of the own restaurant and its employee windows: the staff
// limits and training prices, training, dismissal, the experience card, the
// position, the context menu, the recruit window's list, refresh and
// countdown, and the re-training window's table and cards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/CtrlGoodIcon.h"
#include "engine/game/GameData.h"
#include "gui/ChoiceEdit.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "gui/HoverTipBox.h"
#include "gui/MenuManager.h"
#include "platform/win32/Clock.h"
#include "restaurant/EmployeeReEnhanceWnd.h"
#include "restaurant/RestaurantBag.h"
#include "restaurant/RestaurantEmployeeEquipWnd.h"
#include "restaurant/RestaurantEmployeeInfo.h"
#include "restaurant/RestaurantUpgradeWnd.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlEdit.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantEmployeeRecruit.h"
#include "support/app/MsgBoxes.h"
#include "world/SelfHelper.h"
#include "RestaurantFixture.h"

namespace restaurant_test {
namespace {

using packwriter::PropList;
using packwriter::RestaurantEmployeeBytes;
using packwriter::RestaurantEmployeeImage;

// What the tests set of an employee beyond the writer's image.
struct SStaffExtra {
  // The tests fill this struct with brace lists, so the order of the members matters: {1, 1, 2, 1}
  // is grade 1, 1 left, 2 discounted and free. A new member belongs at the end.
  uint16_t grade = 0, left = 1, discounted = 0;
  uint8_t free = 0, dismissing = 0;
  uint32_t exp = 0;
};

// Builds the writer's record and overwrites single fields at fixed byte offsets, low byte first.
// An exp of 185000 (0x2D2A8) becomes A8 D2 02 00 from byte 23 on. The offsets are not checked
// against the length, so the record must have at least 101 bytes and they must move with its
// layout.
std::string StaffBytes(const RestaurantEmployeeImage& e, const SStaffExtra& x) {
  std::string out = RestaurantEmployeeBytes(e);
  const auto put16 = [&out](size_t at, uint16_t v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>(v >> 8);
  };
  const auto put32 = [&out](size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; i++) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  put32(23, x.exp);
  put16(60, x.grade);
  put16(62, x.left);
  // The whole byte is replaced, so anything the writer put there is lost: 4 while the dismissal
  // runs, otherwise 0.
  out[64] = static_cast<char>(x.dismissing ? 4 : 0);
  put16(98, x.discounted);
  out[100] = static_cast<char>(x.free);
  return out;
}

// Base of the recruit, info and wardrobe fixtures below. It feeds a restaurant, replaces single
// employees, opens the staff sheet and puts cards into packs 1 and 6. Answers to boxes and menus
// are given as messages to `root`, as a click on them would.
class RestaurantStaffTest : public RestaurantTest {
 protected:
  void SetUp() override {
    RestaurantTest::SetUp();
    EmptyBag();  // what other tests left there
  }
  void TearDown() override {
    EmptyBag();
    // Boxes and frame messages wait in shared queues, and many tests leave some there unread.
    CMsgBoxMgr::Clear();
    CSelfHelper::ClearFrameMsgs();
    RestaurantTest::TearDown();
  }
  // The own restaurant of Ann with that many employees (ids from 101) and
  // that much money.
  CRestaurantWnd* EnterOwn(int employees, uint32_t money = 100000, const std::string& owner = "Ann") {
    packwriter::RestaurantScene scene = packwriter::SampleRestaurant(owner, "Diner", employees, 4);
    scene.record.money = money;
    // The flag decides whose restaurant it is: with another owner than Ann the same scene is a
    // visited one. The result may be null.
    for (const std::string& msg : packwriter::RestaurantSceneMessages(scene, owner == "Ann")) Feed(msg);
    return g_pRestaurantWnd;
  }
  // Employee `id` of the own restaurant replaced by this one.
  void Restaff(uint32_t id, const SStaffExtra& x, uint8_t level = 10, uint16_t talent = 30) {
    RestaurantEmployeeImage e;
    e.id = id;
    e.name = "Cook" + std::to_string(id);
    e.level = level;
    e.talent = talent;
    e.role = 1;
    // Property 2 carries one employee record; the id inside it decides which employee is replaced,
    // while the others stay.
    FeedOwn({{2, StaffBytes(e, x)}});
  }
  CRestaurantEmployeeManage* OpenManage() {
    if (!g_pRestaurantWnd) return nullptr;
    g_pRestaurantWnd->CloseSubWnd();
    g_pRestaurantWnd->SwitchSubWnd(2);
    // Taken after the switch, so requests made by opening the sheet are dropped too and a test
    // sees only its own.
    TakeSent();
    return dynamic_cast<CRestaurantEmployeeManage*>(g_pRestaurantWnd->GetSubWnd());
  }
  static void EmptyBag() {
    for (int pack : {1, 6}) {
      tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
      for (int i = 0; head && i < CCtrlGoodIcon::FindPackMax(pack); i++) head[i] = tagGood();
    }
  }
  // Sets class, shape and name but no serial. A failed assertion here ends only this helper, not
  // the calling test.
  static void Carry(int pack, int slot, int shape, const char* name) {
    tagGood* head = CCtrlGoodIcon::FindPackHead(pack);
    ASSERT_NE(head, nullptr);
    head[slot].SetStdMode(RESTAURANT_ITEM_CLASS);
    head[slot].SetShape(shape);
    head[slot].SetName(name);
  }
  // Takes the waiting box and returns its text. Without a box the result is empty, so comparing
  // with "" checks that nothing was asked.
  static std::string Box() {
    tagMsgBoxInfo box;
    return test::TakeMsgBox(box) ? box.strText : std::string();
  }
  static void Click(CControl* wnd, CControl* control) { wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(control)); }
};

TEST_F(RestaurantStaffTest, StaffLimitsAndTrainingPricesStopAtTheirLastEntry) {
  const struct {
    int level, chefs, waiters;
  } limits[] = {{-1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {3, 2, 2}, {5, 3, 3}, {8, 6, 3}, {9, 6, 3}, {200, 6, 3}};
  for (const auto& l : limits) {
    EXPECT_EQ(CRestaurantEmployeeManage::ChefLimit(l.level), l.chefs) << l.level;
    EXPECT_EQ(CRestaurantEmployeeManage::WaiterLimit(l.level), l.waiters) << l.level;
  }
  const struct {
    int grade;
    DWORD price;
  } prices[] = {{-3, 100}, {0, 100}, {1, 150}, {28, 1500}, {29, 1600}, {33, 2000}, {34, 2300},
                {48, 9500}, {49, 10400}, {74, 43900}, {79, 53400}, {80, 53400}, {65535, 53400}};
  for (const auto& p : prices) EXPECT_EQ(CRestaurantEmployeeManage::TrainingPrice(p.grade), p.price) << p.grade;
}

TEST_F(RestaurantStaffTest, TrainingAsksForThePriceOrRefusesAndOkSendsOperationTwo) {
  const struct {
    SStaffExtra extra;
    uint32_t money;
    const char* text;
    bool confirm;
  } cases[] = {
      {{1, 1, 2, 1}, 0, "此次进修是免费的，确定要进修吗？", true},
      {{1, 1, 2, 0}, 30, "此次进修需要花费资金30,确定要进修吗？", true},
      {{1, 1, 2, 0}, 29, "此次进修需要花费资金30,您的资金不够!", false},
      {{79, 1, 0, 0}, 53400, "此次进修需要花费资金53400,确定要进修吗？", true},
      {{79, 1, 0, 0}, 53399, "此次进修需要花费资金53400,您的资金不够!", false},
      {{5, 0, 3, 1}, 100000, "该员工的可进修次数为0,不能进修!", false},
  };
  for (const auto& c : cases) {
    EnterOwn(3, c.money);
    Restaff(101, c.extra);
    CRestaurantEmployeeManage* manage = OpenManage();
    ASSERT_NE(manage, nullptr);
    ASSERT_EQ(manage->SelectedId(), 101u);
    Click(manage, manage->TrainButton());
    tagMsgBoxInfo box;
    ASSERT_TRUE(test::TakeMsgBox(box)) << c.text;
    EXPECT_EQ(box.strText, c.text);
    // A question has a cancel button, while a refusal is a plain notice; the flag tells them
    // apart.
    EXPECT_EQ((box.dwFlags & MSGBOX_CANCEL) != 0, c.confirm) << c.text;
    if (c.confirm) {
      EXPECT_EQ(box.nOkCode, 3135);
      EXPECT_EQ(box.nOkType, 0);
      // Plays the OK button by handing the box's own code, type and data to the root, which must
      // lead to one request, operation 2 for employee 101.
      root.Msg(static_cast<UINT>(box.nOkCode), box.nOkType, box.nOkData);
      EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 101, 2, 0)}) << c.text;
    }
    CMsgBoxMgr::Clear();
  }
}

TEST_F(RestaurantStaffTest, TheExperienceCardIsLookedForAgainOnOkAndWarnsAboutOverflowAtLevelEighty) {
  EnterOwn(3);
  CRestaurantEmployeeManage* manage = OpenManage();
  ASSERT_NE(manage, nullptr);
  manage->OnExpUpgrade();
  EXPECT_EQ(Box(), "很抱歉，您包裹内没有\"厨师1万经验卡\"无法升级当前厨师！");
  // Found in pack 6 although the bag is pack 1; the next calls ask instead of refusing.
  Carry(6, 2, CARD_CHEF_EXP, "厨师1万经验卡");
  const struct {
    uint8_t level;
    uint32_t exp;
    const char* text;
  } cases[] = {
      {80, 185000, "你好，本次升级厨师：Cook101，已达到最高等级，且经验值已满，无法继续升级！"},
      {80, 180000,
       "你好，本次升级厨师：Cook101，当前等级80级180000经验。将使用1张\"厨师1万经验卡\"后，获得10000点经验，多余经验将"
       "溢出，且无法补偿，请确认是否使用？"},
      {80, 175000,
       "你好，本次升级厨师：Cook101，当前等级80级175000经验，将使用1张\"厨师1万经验卡\"后，获得10000点经验，请确认是否"
       "进行升级？"},
      {12, 500,
       "你好，本次升级厨师：Cook101，当前等级12级500经验，将使用1张\"厨师1万经验卡\"后，获得10000点经验，请确认是否"
       "进行升级？"},
  };
  for (const auto& c : cases) {
    SStaffExtra x;
    x.exp = c.exp;
    Restaff(101, x, c.level);
    manage->OnExpUpgrade();
    tagMsgBoxInfo box;
    ASSERT_TRUE(test::TakeMsgBox(box));
    EXPECT_EQ(box.strText, c.text);
    CMsgBoxMgr::Clear();
  }
  // OK: found again, the card is used for the employee; gone, only the alert.
  root.Msg(3135, 11, 101);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(64, 101)});
  // The card disappears between the question and the OK; the handler searches the packs again, so
  // no request goes out for a card that is gone.
  CCtrlGoodIcon::FindPackHead(6)[2] = tagGood();
  root.Msg(3135, 11, 101);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(Box(), "很抱歉，您包裹内没有\"厨师1万经验卡\"无法升级当前厨师！");
}

TEST_F(RestaurantStaffTest, TheMenuActsOnTheRowAndTheShownEmployeeAndAPositionIsSent) {
  EnterOwn(12);
  SStaffExtra leaving;
  leaving.dismissing = 1;
  Restaff(103, leaving);
  Feed(RestaurantMsg(8, 103, 5));  // employee 103 follows the owner
  CRestaurantEmployeeManage* manage = OpenManage();
  ASSERT_NE(manage, nullptr);
  EXPECT_EQ(manage->EmployeeIds().size(), 12u);
  EXPECT_TRUE(manage->PositionField()->IsEnable());
  // Twelve employees: the list scrolls by two, rows follow the top.
  manage->Msg(CN_SCROLL, 1, reinterpret_cast<intptr_t>(manage->ScrollBar()));
  // Twelve employees against ten visible rows leave two steps of scrolling, of which one is used.
  EXPECT_EQ(manage->ListTop(), 1);
  manage->OnRightButtonUp(200, 72 + 21 * 1 + 5);  // row 1: employee 103
  // The click at y = 72 + 21 + 5 hits visible row 1; with the list top at 1 that is index 2, and
  // ids start at 101, so employee 103 is selected.
  EXPECT_EQ(manage->SelectedId(), 103u);
  const CMenuManager& menu = g_pGameData->m_MenuManager;
  ASSERT_EQ(menu.GetCount(), 8);
  // Two texts depend on the employee: the third offers to take 103 back because it is on show, and
  // the seventh offers to cancel because its dismissal is running.
  const char* texts[] = {"详细信息", "更换装备", "收回展示", "进修", "重修", "高级重修", "取消解雇", "提升厨师经验"};
  for (int i = 0; i < 8; i++) {
    tagMenuItem item{};
    ASSERT_TRUE(menu.GetItem(i, item));
    EXPECT_STREQ(item.szText, texts[i]);
    EXPECT_EQ(item.dwCode, 3136u);
    // The sub index tells the handler that the employee was on show when the menu was built; it
    // comes back as the last argument of message 3136.
    EXPECT_EQ(item.nSubIndex, 1);
  }
  TakeSent();
  // Entry 2 with sub index 1 sends operation 10 with employee 0; with sub index 0, further down,
  // it sends operation 9 with the employee's id.
  root.Msg(3136, 2, 1);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 0, 10, 0)}) << "the shown employee is taken back";
  root.Msg(3136, 6, 1);
  EXPECT_EQ(Box(), "确定要解雇员工Cook103吗？解雇后该员工身上装备也会销毁。");
  // The menu entry itself only asks. OK of type 1 carries the employee's id, and operation 3 goes
  // out then.
  root.Msg(3135, 1, 103);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 103, 3, 0)});
  // Another employee is put on show.
  manage->OnRightButtonUp(200, 72 + 5);
  root.Msg(3136, 2, 0);
  // Row 0 under the unchanged list top of 1 is index 1, so the id is 102.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 102, 9, 0)});
  // A position chosen from the list.
  manage->Msg(CN_CHOICE, 2, reinterpret_cast<intptr_t>(manage->PositionField()));
  // The index of the choice is sent as it is, as the last number of operation 4.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 102, 4, 2)});
  EXPECT_STREQ(manage->PositionField()->GetText(), "服务员");
  // The wardrobe entry toggles the equipment window on the next frame.
  root.Msg(3136, 1, 0);
  // The entry only queues the switch. The test then delivers message 3134 itself, twice, because
  // the same message opens the window and closes it again.
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nCode, 3134u);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nType, 2);
  root.Msg(3134, 2, 0);
  EXPECT_NE(manage->SubWnd(CRestaurantEmployeeManage::SUB_EQUIP), nullptr);
  root.Msg(3134, 2, 0);
  EXPECT_EQ(manage->SubWnd(CRestaurantEmployeeManage::SUB_EQUIP), nullptr);
}

TEST_F(RestaurantStaffTest, AVisitedRestaurantDisablesTheOwnersControlsAndOpensNoMenu) {
  EnterOwn(3);
  // The own restaurant is entered first, so the sheet has to tell the shown restaurant from an own
  // one that is also known.
  EnterOwn(3, 100, "Bo");
  ASSERT_FALSE(g_RestaurantMgr.IsShowingOwn());
  CRestaurantEmployeeManage* manage = OpenManage();
  ASSERT_NE(manage, nullptr);
  for (CControl* c : {static_cast<CControl*>(manage->RecruitButton()), static_cast<CControl*>(manage->TrainButton()),
                      static_cast<CControl*>(manage->DismissButton()), static_cast<CControl*>(manage->PositionButton()),
                      static_cast<CControl*>(manage->PositionField())}) {
    EXPECT_FALSE(c->IsEnable());
  }
  EXPECT_TRUE(manage->DetailButton()->IsEnable());
  // An empty begin and end pair clears the items of an earlier menu; otherwise the count of 0
  // below would prove nothing.
  g_pGameData->m_MenuManager.BeginMenu();
  g_pGameData->m_MenuManager.EndMenu();
  manage->OnRightButtonUp(200, 72 + 5);
  // The right click still selects the row; only the menu is held back.
  EXPECT_EQ(manage->SelectedRow(), 0);
  EXPECT_EQ(g_pGameData->m_MenuManager.GetCount(), 0);
}

TEST_F(RestaurantStaffTest, AnEmptyStaffDisablesThePositionAndAsksForASelection) {
  EnterOwn(0);
  CRestaurantEmployeeManage* manage = OpenManage();
  ASSERT_NE(manage, nullptr);
  EXPECT_EQ(manage->SelectedRow(), -1);
  EXPECT_FALSE(manage->PositionField()->IsEnable());
  EXPECT_FALSE(manage->PositionButton()->IsEnable());
  Click(manage, manage->DetailButton());
  EXPECT_EQ(Box(), "请先选择员工");
  Click(manage, manage->TrainButton());
  // Training without a selection stays silent, unlike the details button above.
  EXPECT_EQ(Box(), "");
  // A hire brings the position back.
  RestaurantEmployeeImage e;
  e.id = 7;
  e.name = "New";
  FeedOwn({{2, RestaurantEmployeeBytes(e)}});
  // The sheet takes up the new employee on message 3135 of type 3, which the test sends itself
  // after feeding the record.
  root.Msg(3135, 3, 7);
  EXPECT_EQ(manage->EmployeeIds(), std::vector<DWORD>{7});
  EXPECT_TRUE(manage->PositionField()->IsEnable());
}

// Adds a clock that moves only when a test advances it, and the candidate list. Two values of the
// recruit window are static and would carry over from one test to the next, so they are reset
// before each.
class RestaurantRecruitTest : public RestaurantStaffTest {
 protected:
  void SetUp() override {
    RestaurantStaffTest::SetUp();
    CRestaurantEmployeeRecruit::MinuteTaken() = false;
    CRestaurantEmployeeRecruit::RefreshClickTick() = 0;
  }
  // The candidates: talents and hired states, then the seconds to the next list.
  void Candidates(const std::vector<std::pair<uint16_t, uint8_t>>& list, uint32_t seconds = 600) {
    packwriter::PropEntries entries;
    uint32_t id = 501;
    for (const auto& [talent, state] : list) {
      RestaurantEmployeeImage e;
      e.id = id++;
      e.name = "Cand";
      e.talent = talent;
      // A candidate is one state byte followed by an ordinary employee record. Ids run from 501 in
      // list order, so button 1 belongs to 502.
      entries.push_back({2, std::string(1, static_cast<char>(state)) + RestaurantEmployeeBytes(e)});
    }
    Feed(RestaurantMsg(8, 0, 0, 0, packwriter::U32Bytes(seconds) + PropList(entries)));
  }
  CRestaurantEmployeeRecruit* OpenRecruit() {
    CRestaurantEmployeeManage* manage = OpenManage();
    if (!manage) return nullptr;
    // What this click sends is left in the queue, because the first request for the list is
    // checked by a test.
    Click(manage, manage->RecruitButton());
    return dynamic_cast<CRestaurantEmployeeRecruit*>(manage->SubWnd(CRestaurantEmployeeManage::SUB_RECRUIT));
  }
  platform::ScopedManualClock clock;
};

TEST_F(RestaurantRecruitTest, OpeningAsksForTheListAndARecruitButtonHiresItsCandidate) {
  EnterOwn(3);
  CRestaurantEmployeeRecruit* recruit = OpenRecruit();
  ASSERT_NE(recruit, nullptr);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10)});
  Candidates({{12, 0}, {40, 0}});
  // The message gives seconds and the window keeps minutes: 600 / 60 = 10.
  EXPECT_EQ(recruit->Minutes(), 10);
  EXPECT_EQ(recruit->RecruitButton(1)->m_nRestaurantGuideAimStep, 4) << "the best candidate";
  EXPECT_EQ(recruit->RecruitButton(0)->m_nRestaurantGuideAimStep, 0);
  Click(recruit, recruit->RecruitButton(1));
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 502, 1)});
  Click(recruit, recruit->RecruitButton(2));
  EXPECT_TRUE(TakeSent().empty()) << "no third candidate";
  // Hired: the mark and the button gone; the close asks the sheet to close it.
  Feed(RestaurantMsg(8, 502, 1));
  recruit->OnDraw();
  // Hidden at the draw after the answer, not by the click on the button.
  EXPECT_FALSE(recruit->RecruitButton(1)->IsShow());
  Candidates({{12, 0}}, 0);
  EXPECT_TRUE(recruit->RecruitButton(1)->IsShow()) << "a new list shows every button";
  EXPECT_EQ(recruit->Minutes(), 10) << "0 seconds keeps the countdown";
}

TEST_F(RestaurantRecruitTest, RefreshConfirmsOnlyForAnUnhiredHighTalentAndLocksItsButtonsFor301Ms) {
  EnterOwn(3);
  CRestaurantEmployeeRecruit* recruit = OpenRecruit();
  ASSERT_NE(recruit, nullptr);
  const struct {
    uint16_t talent;
    uint8_t state;
    bool asks;
  } cases[] = {{21, 0, true}, {20, 0, false}, {30, 1, false}};
  for (const auto& c : cases) {
    Candidates({{5, 0}, {c.talent, c.state}});
    TakeSent();
    // Moves past the lock left by the click of the round before; the draw then enables the buttons
    // again, so that this round's click counts.
    clock.Advance(400);
    recruit->OnDraw();
    Click(recruit, recruit->SeniorRefreshButton());
    tagMsgBoxInfo box;
    const bool asked = test::TakeMsgBox(box);
    EXPECT_EQ(asked, c.asks) << c.talent;
    if (asked) {
      EXPECT_EQ(box.strText, "招募列表中有高天赋员工哦，确定要更换列表中的员工吗？");
      EXPECT_TRUE(TakeSent().empty());
      root.Msg(static_cast<UINT>(box.nOkCode), box.nOkType, box.nOkData);
    }
    // The same request is expected on both ways, at once or after OK.
    EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 0, 6, 5)}) << c.talent;
    CMsgBoxMgr::Clear();
  }
  recruit->OnDraw();
  EXPECT_FALSE(recruit->RefreshButton()->IsEnable());
  // The clock has stood still since the last click, so the limit can be tested exactly: at 300 ms
  // both buttons are locked, at 301 ms both are free, though only the senior one was clicked.
  clock.Advance(300);
  recruit->OnDraw();
  EXPECT_FALSE(recruit->SeniorRefreshButton()->IsEnable());
  clock.Advance(1);
  recruit->OnDraw();
  EXPECT_TRUE(recruit->RefreshButton()->IsEnable());
  EXPECT_TRUE(recruit->SeniorRefreshButton()->IsEnable());
}

TEST_F(RestaurantRecruitTest, TheCountdownAsksAgainAtZeroAndEveryMinuteBelow) {
  EnterOwn(3);
  CRestaurantEmployeeRecruit* recruit = OpenRecruit();
  ASSERT_NE(recruit, nullptr);
  Candidates({{5, 0}}, 60);
  // The first draw takes the starting time, so the 60000 ms below are measured from here.
  recruit->OnDraw();  // the minute starts
  TakeSent();
  EXPECT_EQ(recruit->Minutes(), 1);
  clock.Advance(60000);
  recruit->OnDraw();
  EXPECT_EQ(recruit->Minutes(), 1) << "only past a full minute";
  clock.Advance(1);
  recruit->OnDraw();
  EXPECT_EQ(recruit->Minutes(), 0);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10)});
  // Without a new list the count goes on below zero, and each further full minute sends another
  // request.
  clock.Advance(60001);
  recruit->OnDraw();
  EXPECT_EQ(recruit->Minutes(), -1);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10)});
}

TEST_F(RestaurantStaffTest, ReTrainingShowsItsTableAndSendsOnlyWithTheCardOfItsMode) {
  EnterOwn(3);
  const struct {
    uint16_t talent;
    uint8_t level;
    SStaffExtra extra;
    int32_t cp, atOnce, left, discounted;
  } cases[] = {
      {91, 1, {0, 0, 0, 0}, 9 + 2 + 18, 2, 0, 0},
      {90, 20, {3, 4, 6, 0}, 9 + 40 + 18, 1, 19, 20 + 6 - 4 - 1},
  };
  for (const auto& c : cases) {
    Restaff(101, c.extra, c.level, c.talent);
    // Built directly with the employee's id, without the staff sheet; InitEnhanceData has to run
    // before the rows are read.
    CEmployeeReEnhanceWnd wnd(101);
    wnd.InitEnhanceData();
    EXPECT_EQ(wnd.Row(5).after, c.cp) << c.talent;
    EXPECT_EQ(wnd.Row(7).after, c.atOnce) << c.talent;
    EXPECT_EQ(wnd.Row(8).before, c.extra.left);
    EXPECT_EQ(wnd.Row(8).after, c.left);
    EXPECT_EQ(wnd.Row(9).after, c.discounted);
    EXPECT_EQ(wnd.Row(1).colour, 0xFFFFFFFFu) << "an attribute of 0 stays";
  }
  // The colour compares the two values: 0xFF00FF00 when the first is larger, white when they are
  // equal, 0xFFFF0000 when it is smaller.
  EXPECT_EQ(CEmployeeReEnhanceWnd::RowColour(30, 20), 0xFF00FF00u);
  EXPECT_EQ(CEmployeeReEnhanceWnd::RowColour(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(CEmployeeReEnhanceWnd::RowColour(0, 1), 0xFFFF0000u);
  EXPECT_EQ(CEmployeeReEnhanceWnd::RowColour(3, -1), 0xFFFF0000u) << "unsigned: -1 is the largest";

  CRestaurantEmployeeManage* manage = OpenManage();
  ASSERT_NE(manage, nullptr);
  // Menu entry 5 opens the window in mode 1, entry 4 further down in the normal mode; both use the
  // same sub window slot.
  root.Msg(3136, 5, 0);
  auto* senior = dynamic_cast<CEmployeeReEnhanceWnd*>(manage->SubWnd(CRestaurantEmployeeManage::SUB_RETRAIN));
  ASSERT_NE(senior, nullptr);
  EXPECT_EQ(senior->GetMode(), 1);
  Click(senior, senior->ConfirmButton());
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.nOkType, 10);
  // The card is looked for only now, on OK, so the question appears even with an empty bag.
  root.Msg(3135, 10, 0);
  EXPECT_EQ(Box(), "您的包裹中没有高级重修证，您可以在游戏商城内购买该道具。");
  EXPECT_TRUE(TakeSent().empty());
  Carry(1, 4, CARD_RETRAIN, "厨师重修证");
  root.Msg(3135, 10, 0);
  EXPECT_TRUE(TakeSent().empty()) << "the normal card does not do";
  // Drops what the refused attempt may have shown, so that it is not taken for a later box.
  CMsgBoxMgr::Clear();
  Carry(6, 6, CARD_SENIOR_RETRAIN, "高级重修证");
  root.Msg(3135, 10, 0);
  // The mode picks the operation: 12 for the senior mode, 11 for the normal one at the end of the
  // test.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 101, 12)});
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nCode, 3134u);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nType, 3);
  // The window does not close itself but queues message 3134 of type 3; the test delivers it by
  // hand.
  root.Msg(3134, 3, 0);
  EXPECT_EQ(manage->SubWnd(CRestaurantEmployeeManage::SUB_RETRAIN), nullptr);
  // Training waits while a re-training window is open; normal mode sends 11.
  root.Msg(3136, 4, 0);
  ASSERT_NE(manage->SubWnd(CRestaurantEmployeeManage::SUB_RETRAIN), nullptr);
  Click(manage, manage->TrainButton());
  EXPECT_EQ(Box(), "");
  root.Msg(3135, 9, 0);
  // No card is added for this: the normal one put into pack 1 earlier is still there.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 101, 11)});
}

class RestaurantInfoTest : public RestaurantStaffTest {
 protected:
  // Employee 101: attributes 30 each, that many points to assign, the
  // dishes, and cookware of value `bonus` for attribute 1 when not 0.
  CRestaurantEmployeeInfo* OpenInfo(uint16_t points, std::vector<uint16_t> dishes = {1, 2}, uint16_t bonus = 0,
                                    bool own = true) {
    EnterOwn(3);
    // The visited restaurant is entered on top of the own one, so both are known to the client.
    if (!own) EnterOwn(3, 100, "Bo");
    RestaurantEmployeeImage e;
    e.id = 101;
    e.name = "Cook101";
    e.level = 10;
    for (int i = 0; i < 5; i++) e.attributes[i] = 30;
    // The sixth attribute is the number of points still to be assigned; the five before it are the
    // real ones.
    e.attributes[5] = points;
    e.dishes = dishes;
    std::string bytes = RestaurantEmployeeBytes(e);
    if (bonus) {
      // The cookware records start at byte 102 and take 36 bytes each, so attribute 1 is at 138.
      // Its picture is byte 154 and its value bytes 156 and 157, low byte first: 45 is stored as
      // 2D 00.
      const size_t at = 102 + 36 * 1;
      bytes[at + 16] = 7;  // the picture
      bytes[at + 18] = static_cast<char>(bonus & 0xFF);
      bytes[at + 19] = static_cast<char>(bonus >> 8);
    }
    // The employee arrives as message 3 for the own restaurant and as message 2 for a visited one.
    Feed(RestaurantMsg(own ? 3 : 2, 0, 0, 0, PropList({{2, bytes}})));
    CRestaurantEmployeeManage* manage = OpenManage();
    if (!manage) return nullptr;
    Click(manage, manage->DetailButton());
    return dynamic_cast<CRestaurantEmployeeInfo*>(manage->SubWnd(CRestaurantEmployeeManage::SUB_INFO));
  }
  // The field has to be filled first, because the click reads the step from it.
  static void Step(CRestaurantEmployeeInfo* info, int row, bool plus, const char* step) {
    info->StepEdit(row)->SetText(step);
    Click(info, plus ? info->PlusButton(row) : info->MinusButton(row));
  }
};

TEST_F(RestaurantInfoTest, StepsMovePointsWithinWhatIsLeftAndWhatWasAddedAndDistributeSendsTheFive) {
  const struct {
    const char* text;
    int step;
  } steps[] = {{"0", 1}, {"", 1}, {"-4", 1}, {"5", 5}, {"12", 12}};
  for (const auto& s : steps) EXPECT_EQ(CRestaurantEmployeeInfo::StepOf(s.text), s.step) << s.text;
  ASSERT_NE(OpenInfo(3), nullptr);
  auto* manage = dynamic_cast<CRestaurantEmployeeManage*>(g_pRestaurantWnd->GetSubWnd());
  manage->CloseSubWnd(CRestaurantEmployeeManage::SUB_INFO);
  // The equipment data must be gone before the window opens again; that makes it ask with message
  // 57.
  g_RestaurantEquipMgr.Clear();
  TakeSent();
  manage->SwitchSubWnd(CRestaurantEmployeeManage::SUB_INFO);
  auto* info = dynamic_cast<CRestaurantEmployeeInfo*>(manage->SubWnd(CRestaurantEmployeeManage::SUB_INFO));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(57)}) << "no equipment data yet";
  EXPECT_EQ(g_RestaurantEquipMgr.GetCurEmployeeId(), 101u);
  Click(info, info->DistributeButton());
  EXPECT_TRUE(TakeSent().empty()) << "nothing assigned";
  Step(info, 0, true, "5");
  // A step that is too large is refused as a whole, not cut down to the 3 points that are left.
  EXPECT_EQ(info->Remaining(), 3) << "5 is more than is left";
  Step(info, 0, true, "0");
  Step(info, 2, true, "2");
  EXPECT_EQ(info->Remaining(), 0);
  // 30 from the record and the 2 just added; points show in the base before they are sent.
  EXPECT_EQ(info->Base(2), 32);
  Step(info, 0, false, "2");
  // Row 0 got 1 point, since the step "0" counts as 1, and taking away 2 is refused as a whole.
  EXPECT_EQ(info->Added(0), 1) << "never more than was added here";
  Step(info, 2, false, "1");
  Step(info, 4, true, "1");
  EXPECT_EQ(info->Assigned(), 3);
  Click(info, info->DistributeButton());
  // Five 16-bit numbers, low byte first, for the rows 1, 0, 1, 0, 1. The length is given because
  // the text contains zero bytes and would end at the first one.
  const std::string body("\x01\0\0\0\x01\0\0\0\x01\0", 10);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 101, 7, 0, body)});
  // The answer reads the employee again.
  root.Msg(3135, 6, 0);
  // The record still has its 3 free points, so reading it again drops the assignment on screen.
  EXPECT_EQ(info->Assigned(), 0);
  EXPECT_EQ(info->Remaining(), 3);
}

TEST_F(RestaurantInfoTest, CookwareAboveTheAttributeLeavesABaseOfZeroAndTheKeysWalkTheDishes) {
  CRestaurantEmployeeInfo* info = OpenInfo(0, {1, 2}, 45);
  ASSERT_NE(info, nullptr);
  // The cookware's 45 is more than the attribute of 30; the difference is held at 0 instead of
  // going to -15.
  EXPECT_EQ(info->Base(1), 0);
  EXPECT_EQ(info->Base(0), 30);
  EXPECT_FALSE(info->DistributeButton()->IsShow());
  EXPECT_TRUE(info->ResetButton()->IsShow());
  EXPECT_FALSE(info->PlusButton(0)->IsShow());
  ASSERT_EQ(info->Dishes().size(), 2u);
  EXPECT_EQ(info->SelectedDish(), 0);
  const struct {
    int key, row;
  } keys[] = {{0x28, 1}, {0x28, 1}, {0x26, 0}, {0x26, 0}, {0x41, 0}};
  for (const auto& k : keys) {
    EXPECT_TRUE(info->OnKeyDown(0, k.key));
    EXPECT_EQ(info->SelectedDish(), k.row) << k.key;
    EXPECT_EQ(info->DishTop(), 0);
  }
}

TEST_F(RestaurantInfoTest, SixDishesScrollAtTheLastVisibleRow) {
  CRestaurantEmployeeInfo* info = OpenInfo(0, {1, 2, 3, 4, 5, 6});
  ASSERT_NE(info, nullptr);
  for (int i = 0; i < 3; i++) info->OnKeyDown(0, 0x28);
  EXPECT_EQ(info->SelectedDish(), 3);
  EXPECT_EQ(info->DishTop(), 0);
  info->OnKeyDown(0, 0x28);
  info->OnKeyDown(0, 0x28);
  EXPECT_EQ(info->DishTop(), 2);
  info->OnKeyDown(0, 0x28);
  EXPECT_EQ(info->DishTop(), 2) << "no more dishes below";
  // The selection is the visible row, not the dish: four rows are shown, so the last dish is top 2
  // + row 3 = 5, counted from 0.
  EXPECT_EQ(info->SelectedDish(), 3);
}

TEST_F(RestaurantInfoTest, ResetRenameAndFollowNeedTheirCardsAndAVisitedSheetIsReadOnly) {
  CRestaurantEmployeeInfo* info = OpenInfo(0);
  ASSERT_NE(info, nullptr);
  TakeSent();
  Click(info, info->ResetButton());
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.nOkType, 5);
  // The reset asks first and looks for its card on OK. The rename below works the other way round
  // and looks for the card before it asks.
  root.Msg(3135, 5, 0);
  EXPECT_EQ(Box(), "您的包裹中没有失忆丸子");
  Carry(1, 0, CARD_WASH_POINTS, "失忆丸子");
  root.Msg(3135, 5, 0);
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 101, 8)});
  Click(info, info->RenameButton());
  EXPECT_EQ(Box(), "改名需要消耗一个金玉良言，您的包裹中没有该物品");
  Carry(6, 0, CARD_RENAME, "金玉良言");
  Click(info, info->RenameButton());
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.nOkCode, 1628);
  EXPECT_EQ(box.nOkType, 101);
  Click(info, info->FollowButton());
  // The click only sends the request; the buttons change places when message 8 with 5 names the
  // employee as following.
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 101, 9)});
  Feed(RestaurantMsg(8, 101, 5));
  EXPECT_TRUE(info->UnfollowButton()->IsShow());
  EXPECT_FALSE(info->FollowButton()->IsShow());
  Click(info, info->UnfollowButton());
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(10, 0, 10)});

  // OpenInfo closes the sheet that held the first window, so `info` must not be used after this.
  CRestaurantEmployeeInfo* visited = OpenInfo(4, {1}, 0, false);
  ASSERT_NE(visited, nullptr);
  for (CControl* c : {static_cast<CControl*>(visited->PlusButton(0)), static_cast<CControl*>(visited->MinusButton(4)),
                      static_cast<CControl*>(visited->RenameButton()), static_cast<CControl*>(visited->FollowButton()),
                      static_cast<CControl*>(visited->DistributeButton()), static_cast<CControl*>(visited->EquipButton())}) {
    EXPECT_FALSE(c->IsEnable());
  }
  EXPECT_FALSE(visited->UnfollowButton()->IsShow());
}

class RestaurantWardrobeTest : public RestaurantStaffTest {
 protected:
  // The wardrobe of the own restaurant (its employees from 101), opened from
  // the staff sheet.
  CRestaurantEmployeeEquipWnd* OpenWardrobe(int employees = 3) {
    EnterOwn(employees);
    CRestaurantEmployeeManage* manage = OpenManage();
    if (!manage) return nullptr;
    // Message 3134 of type 2 toggles the wardrobe, so the sheet must not have it open already.
    root.Msg(3134, 2, 0);
    return dynamic_cast<CRestaurantEmployeeEquipWnd*>(manage->SubWnd(CRestaurantEmployeeManage::SUB_EQUIP));
  }
  // A piece of cookware of that value and strengthening, its image.
  static std::string Cookware(uint32_t serial, uint16_t value, uint8_t level) {
    packwriter::ItemImage item;
    item.serial = serial;
    item.name = "菜刀";
    item.stdMode = 61;
    const packwriter::Bytes bytes = packwriter::ItemImageBytes(item);
    std::string image(bytes.begin(), bytes.end());
    // The level and the value are written into the finished image: the level at byte 141, the
    // value at 142 and 143, low byte first.
    image[141] = static_cast<char>(level);
    image[142] = static_cast<char>(value & 0xFF);
    image[143] = static_cast<char>(value >> 8);
    return image;
  }
};

TEST_F(RestaurantWardrobeTest, TalentCoversDecorationCellsAndCookwareSplitsTheFigures) {
  const struct {
    int talent, covered;
  } covers[] = {{0, 3}, {10, 3}, {11, 2}, {20, 2}, {21, 1}, {50, 1}, {51, 0}};
  for (const auto& c : covers) EXPECT_EQ(CRestaurantEmployeeEquipWnd::CoveredCells(c.talent), c.covered) << c.talent;
  EnterOwn(3);
  RestaurantEmployeeImage e;
  e.id = 101;
  e.name = "Cook101";
  e.attributes[1] = 30;
  FeedOwn({{2, RestaurantEmployeeBytes(e)}});
  Feed(RestaurantMsg(57, 0, 1, 0,
                     PropList({{0, packwriter::U32Bytes(101)}, {1, std::string(1, '\4')}, {2, Cookware(77, 10, 0)}})));
  CRestaurantEmployeeManage* manage = OpenManage();
  ASSERT_NE(manage, nullptr);
  root.Msg(3134, 2, 0);
  auto* wardrobe = dynamic_cast<CRestaurantEmployeeEquipWnd*>(manage->SubWnd(CRestaurantEmployeeManage::SUB_EQUIP));
  ASSERT_NE(wardrobe, nullptr);
  EXPECT_EQ(g_RestaurantEquipMgr.GetCurEmployeeId(), 101u);
  EXPECT_EQ(wardrobe->CookBonus(1), 10);
  // The record's 30 already includes the cookware's 10, so the base is what remains without it.
  EXPECT_EQ(wardrobe->BaseCookPoint(1), 20) << "30(20+10)";
  EXPECT_EQ(wardrobe->CookBonus(0), 0);
  // The figure turns round in eight clicks either way.
  for (CCtrlButtonS* turn : {wardrobe->TurnLeft(), wardrobe->TurnRight()}) {
    const int start = wardrobe->Direction();
    for (int i = 0; i < 8; i++) wardrobe->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(turn));
    EXPECT_EQ(wardrobe->Direction(), start);
    wardrobe->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(turn));
    // A ninth click has to move the figure; without this check a button that does nothing would
    // pass the full turn above.
    EXPECT_NE(wardrobe->Direction(), start);
  }
  // The equipment type points the wearing cells at the cookware pack; a type
  // always starts on its first tab.
  wardrobe->Msg(CN_CLICK, 2, reinterpret_cast<intptr_t>(wardrobe->TypeTabs()));
  EXPECT_EQ(g_RestaurantEquipMgr.GetSelectedList(), 2);
  EXPECT_EQ(wardrobe->WearCell(3)->GetPack(), 50);
  wardrobe->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wardrobe->TypeTabs()));
  EXPECT_EQ(wardrobe->WearCell(3)->GetPack(), 49);
  // The cell exists for both types, but for the decorations there is no slot behind cell 3, so
  // callers must expect null.
  EXPECT_EQ(wardrobe->WearCell(3)->GetGood(), nullptr) << "the decorations have three slots";
  // The number of sub tabs comes from the loaded cells, so this part runs only when there is a
  // second one.
  if (g_RestaurantEquipMgr.GetCellCount(0) > 1) {
    wardrobe->Msg(CN_CLICK, 1, reinterpret_cast<intptr_t>(wardrobe->SubTabs()));
    EXPECT_EQ(g_RestaurantEquipMgr.GetSelectedCell(), 1);
    EXPECT_EQ(g_RestaurantEquipMgr.GetSelectedList(), 0);
    // A page holds 48 slots, so the first cell shown is the page number times 48.
    EXPECT_EQ(wardrobe->Cell(0)->GetIndex(), static_cast<int>(g_RestaurantEquipMgr.GetCell(0, 1)->dwPage) * 48);
  }
  // Closing from the staff sheet asks the sheet to close it.
  CSelfHelper::ClearFrameMsgs();
  wardrobe->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wardrobe->CloseButton()));
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nCode, 3134u);
  root.Msg(3134, 2, 0);
  EXPECT_EQ(manage->SubWnd(CRestaurantEmployeeManage::SUB_EQUIP), nullptr);
  EXPECT_EQ(g_pRestaurantWnd->GetSubWnd(), manage) << "the sheet stays open";
}

TEST_F(RestaurantWardrobeTest, TheUpgradeLocksItsWardrobeCellWhileItShowsTheItem) {
  CRestaurantEmployeeEquipWnd* wardrobe = OpenWardrobe();
  ASSERT_NE(wardrobe, nullptr);
  CCtrlGoodIcon* cell = wardrobe->Cell(5);
  // The pack entry comes without an item, and the serial is set by hand below; it is what the
  // upgrade request will carry.
  Feed(RestaurantMsg(57, 0, 0, 0, PropList({packwriter::RestaurantPackEntry(static_cast<uint16_t>(cell->GetIndex()), nullptr)})));
  tagGood* slot = cell->GetGood();
  ASSERT_NE(slot, nullptr);
  slot->SetSerial(4242);
  root.Msg(4471, 141, reinterpret_cast<intptr_t>(cell));
  CRestaurantUpgradeWnd* upgrade = wardrobe->UpgradeWnd();
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->OwnCell()->GetIndex(), cell->GetIndex());
  EXPECT_TRUE(upgrade->OwnCell()->m_bInert);
  // The wardrobe's cell is checked after a draw of the upgrade window, the step that keeps the
  // lock in place.
  upgrade->OnDraw();
  EXPECT_TRUE(cell->m_bInert) << "locked while shown";
  EXPECT_FALSE(wardrobe->Cell(6)->m_bInert);
  TakeSent();
  upgrade->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(upgrade->ConfirmButton()));
  EXPECT_EQ(TakeSent(), std::vector<std::string>{RestaurantMsg(63, 4242)});
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  EXPECT_EQ(CSelfHelper::FrameMsgs()[0].nType, 141);
  // The same message without a cell closes the window, and that must release the lock, or the cell
  // would stay unusable.
  root.Msg(4471, 141, 0);
  EXPECT_EQ(wardrobe->UpgradeWnd(), nullptr);
  EXPECT_FALSE(cell->m_bInert) << "free again";
  // An empty slot sends nothing; a new page drops the target.
  slot->SetSerial(0);
  root.Msg(4471, 141, reinterpret_cast<intptr_t>(cell));
  upgrade = wardrobe->UpgradeWnd();
  ASSERT_NE(upgrade, nullptr);
  upgrade->OnDraw();
  // Refilling the wardrobe may put another item behind the cell, so the target is dropped and the
  // lock with it.
  wardrobe->Update();
  EXPECT_EQ(upgrade->TargetSlot(), -1);
  EXPECT_FALSE(cell->m_bInert);
  upgrade->OnBtConfirm();
  EXPECT_TRUE(TakeSent().empty());
  // Emptied so that the one message counted below can only come from SetTarget.
  CSelfHelper::ClearFrameMsgs();
  upgrade->SetTarget(nullptr);
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u) << "no cell: closed";
}

}  // namespace
}  // namespace restaurant_test
