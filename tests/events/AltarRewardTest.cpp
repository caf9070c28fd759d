// The altar's reward window and the lucky clover window: the bag rectangles,
// the random unopened bag, the choose countdown and its automatic pick, the
// bag click, the rows' count-up, the opening countdown and its requests, and
// the window's end.
#include <gtest/gtest.h>

#include <set>

#include "controls/CtrlTemplateIcon.h"
#include "events/AltarReward.h"
#include "events/EventsFixture.h"
#include "model/events/VolcanoIsland.h"
#include "gui/CtrlButton.h"
#include "tools/packwriter/DataFileWriter.h"
#include "data/ItemTemplates.h"
#include "data/XmlDocument.h"

namespace events_test {
namespace {

// Drives the reward window and the clover window through auto messages, frames and a manual clock.
// The stage's data (chooser, opened bags, chosen bag, rows) lives in the global island manager,
// which both windows and the tests share. The results are read from the windows' fields and from
// the requests sent.
class AltarRewardTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    m_Player.SetName("Ann");
    // Starts with an empty bag, so a clover is found only where a test puts one.
    for (int slot = 0; slot < BAG_SLOTS; slot++) m_Player.m_Items[PACKS_BAG + slot].Clear();
  }
  void TearDown() override {
    // Closes both windows while the base fixture still stands, the clover window first because it
    // is opened from the reward window.
    Send(AUTO_USE_LUCKY, AUTO_TYPE_CLOSE);
    Send(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_CLOSE);
    EventsTest::TearDown();
  }
  // The reward stage as 1744 sub-type 1 starts it, with `chooser` choosing.
  CAltarGetRewardWnd* OpenStage(const char* chooser) {
    // The manager is global and keeps data from earlier stages, so it is reset before the chooser
    // is set and the window opens.
    g_VolcanoIslandMgr.Reset();
    g_VolcanoIslandMgr.m_strChooser = chooser;
    Send(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_OPEN, 0);
    // Null when the window did not open or is of another class, so callers check it first.
    return dynamic_cast<CAltarGetRewardWnd*>(Auto(AUTO_ALTAR_GET_REWARD));
  }
  // The bag-choice requests (840 op 6) sent so far: {bag, clover option}.
  std::vector<std::pair<int, int>> BagRequests() {
    std::vector<std::pair<int, int>> out;
    for (const hud_test::SRequest& r : Sent()) {
      // The low byte of p1 is the operation and the bag sits above it: bag 3 is sent as 3 * 256 +
      // 6 = 774. The clover option is the low byte of p2.
      if (r.type == 840 && (r.p1 & 0xFF) == 6) out.emplace_back(r.p1 >> 8, r.p2 & 0xFF);
    }
    return out;
  }
  void PutClover() {
    packwriter::ItemImage image;
    image.serial = 880;
    image.stdMode = 40;
    image.looks = CUseLuckyWnd::kCloverLooks;
    m_Player.m_Items[PACKS_BAG + 3].SetWire(packwriter::ItemImageBytes(image).data(), 1);
  }
};

TEST_F(AltarRewardTest, BagRectanglesIncludeTheirEdges) {
  const struct {
    int x, y, bag;
  } cases[] = {
      {352, 57, 1},  {400, 104, 1}, {401, 80, 0},  {404, 57, 2},  {452, 104, 2}, {453, 60, 0},
      {351, 60, 0},  {352, 105, 0}, {352, 115, 3}, {404, 289, 10}, {452, 336, 10}, {452, 337, 0},
  };
  // Bags stand in two columns and five rows, numbered row by row, 58 pixels from one row to the
  // next. Bag 10 is the right one in the fifth row, whose top is 57 + 4 * 58 = 289. The gaps
  // between bags, such as x 401 or y 105, belong to none.
  for (const auto& c : cases) EXPECT_EQ(CAltarGetRewardWnd::BagAt(c.x, c.y), c.bag) << c.x << "," << c.y;
}

TEST_F(AltarRewardTest, TheRandomBagIsAnUnopenedOneAndZeroWhenAllAreOpen) {
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  const struct {
    std::vector<BYTE> opened;
    std::set<int> expected;
  } cases[] = {
      {{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {{3, 7}, {1, 2, 4, 5, 6, 8, 9, 10}},
      // Six of the old probes from r would all meet opened bags here.
      {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10}},
      {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0}},
  };
  for (const auto& c : cases) {
    island.m_OpenedBags = c.opened;
    std::set<int> seen;
    for (DWORD seed = 0; seed < 200; seed++) {
      // Seeding makes the picks repeatable. Comparing the whole set over 200 seeds shows both that
      // no opened bag is picked and that each unopened one can be.
      platform::SeedRandom(seed);
      seen.insert(CAltarGetRewardWnd::RandomUnopenedBag(island));
    }
    EXPECT_EQ(seen, c.expected) << c.opened.size() << " opened";
  }
}

TEST_F(AltarRewardTest, TheChooseNumberAndTheRowCountUp) {
  const struct {
    DWORD elapsed;
    int n;
  } numbers[] = {{0, 31}, {1, 30}, {1000, 30}, {1001, 29}, {28999, 2}, {29001, 1}, {30000, 1}};
  // The numbers fit whole seconds left plus one: 1 ms leaves 29,999 ms and gives 29 + 1 = 30. Only
  // elapsed 0 shows 31, and the last second stays at 1.
  for (const auto& c : numbers) EXPECT_EQ(CAltarGetRewardWnd::ChooseNumber(30000, c.elapsed), c.n) << c.elapsed;
  // The loop ends only on exactly 5,000, so a step past the target would keep it running.
  std::vector<DWORD> shown{0};
  while (shown.back() != 5000) shown.push_back(CAltarGetRewardWnd::CountUp(shown.back(), 5000));
  // From 4,444 another 1,111 would give 5,555, so the last step is cut to the target. A value
  // already above the target comes back to it, as the next check shows.
  EXPECT_EQ(shown, (std::vector<DWORD>{0, 1111, 2222, 3333, 4444, 5000}));
  EXPECT_EQ(CAltarGetRewardWnd::CountUp(7000, 5000), 5000u);
}

TEST_F(AltarRewardTest, TheChooserGetsARandomUnopenedBagInTheLastSecond) {
  CAltarGetRewardWnd* wnd = OpenStage("Ann");
  ASSERT_NE(wnd, nullptr);
  g_VolcanoIslandMgr.m_OpenedBags = {3, 7};
  EXPECT_EQ(wnd->GetClassFrame(), 259);
  clock.Advance(1);
  Frame();
  EXPECT_EQ(wnd->m_nLastChoose, 30);
  EXPECT_TRUE(wnd->m_bMayClick);
  // 28,001 ms have passed, which leaves 1,999 ms and shows 2. The pick waits until the number
  // falls to 1, one second later.
  Frames(1, 28000);
  EXPECT_EQ(wnd->m_nLastChoose, 2);
  EXPECT_TRUE(BagRequests().empty());
  Frames(1, 1000);
  EXPECT_EQ(wnd->m_nLastChoose, 1);
  const auto sent = BagRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_TRUE(sent[0].first >= 1 && sent[0].first <= 10 && sent[0].first != 3 && sent[0].first != 7) << sent[0].first;
  EXPECT_EQ(sent[0].second, 0);
  // The automatic pick also asks for the clover window to close, since its question no longer
  // matters.
  EXPECT_EQ(PendingFrameMsgs(AUTO_USE_LUCKY, AUTO_TYPE_CLOSE, 0), 1);
  Frames(1, 500);  // once only
  EXPECT_EQ(BagRequests().size(), 1u);
  Frames(1, 1000);  // the countdown has ended for this window
  EXPECT_EQ(wnd->m_dwChooseTime, 0u);
  EXPECT_EQ(wnd->m_nLastChoose, -1);
}

TEST_F(AltarRewardTest, TheChooseCountdownSurvivesATickWrap) {
  clock.now = 0xFFFFF000;
  CAltarGetRewardWnd* wnd = OpenStage("Ann");
  ASSERT_NE(wnd, nullptr);
  // The clock runs through zero to 904, but the unsigned difference is still 5,000 ms. 25,000 ms
  // are left, which shows 25 + 1 = 26.
  Frames(1, 5000);  // the tick has wrapped past zero
  EXPECT_EQ(wnd->m_nLastChoose, 26);
  EXPECT_EQ(wnd->m_dwChooseTime, CAltarGetRewardWnd::kChooseMs);
}

TEST_F(AltarRewardTest, AnotherChoosersPlayersWaitWithoutACountdown) {
  CAltarGetRewardWnd* wnd = OpenStage("Bob");
  ASSERT_NE(wnd, nullptr);
  // Two frames of 29.5 seconds go well past the 30 second limit, and still no bag is picked for
  // another player's choice.
  Frames(2, 29500);
  EXPECT_EQ(wnd->m_strWaiting, "等待Bob选择袋子……");
  EXPECT_EQ(wnd->m_nLastChoose, -1);
  EXPECT_FALSE(wnd->m_bMayClick);
  EXPECT_TRUE(BagRequests().empty());
  // The point is inside bag 1. The click is taken by the window but chooses nothing.
  EXPECT_TRUE(wnd->OnLeftButtonUp(360, 60));
  EXPECT_EQ(g_VolcanoIslandMgr.m_byChosenBag, 0);
}

TEST_F(AltarRewardTest, OneClickOnAnUnopenedBagAsksAboutTheClover) {
  CAltarGetRewardWnd* wnd = OpenStage("Ann");
  ASSERT_NE(wnd, nullptr);
  g_VolcanoIslandMgr.m_OpenedBags = {2};
  EXPECT_TRUE(wnd->OnLeftButtonUp(400, 60));  // before the first frame: not yet
  EXPECT_EQ(g_VolcanoIslandMgr.m_byChosenBag, 0);
  Frame();
  const struct {
    int x, y;
    int chosen;
  } clicks[] = {
      {300, 60, 0},   // beside the bags
      {420, 60, 0},   // bag 2 is open: the player stays free to choose
      {452, 115, 4},  // the right edge of bag 4
      {360, 60, 4},   // later clicks are ignored
  };
  // The clicks build on one another: the first two leave the choice open, the third makes it, and
  // the last, on bag 1, can't change it.
  for (const auto& c : clicks) {
    EXPECT_TRUE(wnd->OnLeftButtonUp(c.x, c.y));
    EXPECT_EQ(g_VolcanoIslandMgr.m_byChosenBag, c.chosen) << c.x << "," << c.y;
  }
  EXPECT_TRUE(wnd->m_bClicked);
  EXPECT_FALSE(wnd->m_bMayClick);
  EXPECT_EQ(PendingFrameMsgs(AUTO_USE_LUCKY, AUTO_TYPE_OPEN, 0), 1);
  // The request to open is queued for a later frame, so the clover window exists only after this
  // one.
  Frame();
  auto* clover = dynamic_cast<CUseLuckyWnd*>(Auto(AUTO_USE_LUCKY));
  ASSERT_NE(clover, nullptr);
  EXPECT_EQ(clover->GetClassFrame(), 243);
}

TEST_F(AltarRewardTest, TheCloverAnswerStartsTheOpeningCountThenTheChoiceGoesOut) {
  const struct {
    const char* name;
    bool clover;
    bool use;  // the use button, else the do-not-use button
    int look;
    int option;
    bool buys;
  } cases[] = {
      {"no clover, do not use", false, false, CUseLuckyWnd::kBuyLook, 0, false},
      {"a clover used", true, true, CUseLuckyWnd::kUseLook, 1, false},
      {"a clover kept", true, false, CUseLuckyWnd::kUseLook, 0, false},
      {"the mall's clover", false, true, CUseLuckyWnd::kBuyLook, 2, true},
  };
  for (const auto& c : cases) {
    // A clover from the previous case would change what the window offers, so the bag is emptied
    // again.
    for (int slot = 0; slot < BAG_SLOTS; slot++) m_Player.m_Items[PACKS_BAG + slot].Clear();
    if (c.clover) PutClover();
    CAltarGetRewardWnd* wnd = OpenStage("Ann");
    ASSERT_NE(wnd, nullptr) << c.name;
    Frame();
    ASSERT_TRUE(wnd->OnLeftButtonUp(360, 130));  // bag 3
    Frame();
    auto* clover = dynamic_cast<CUseLuckyWnd*>(Auto(AUTO_USE_LUCKY));
    ASSERT_NE(clover, nullptr) << c.name;
    ASSERT_NE(clover->m_pUse, nullptr);
    ASSERT_NE(clover->m_pSkip, nullptr);
    EXPECT_EQ(clover->m_nUseLook, c.look) << c.name;
    EXPECT_EQ(clover->m_pUse->m_nX, c.clover ? 50 : 27) << c.name;
    EXPECT_EQ(clover->m_pUse->IsShow(), c.clover) << c.name;
    EXPECT_EQ(clover->m_strSecond.empty(), c.clover) << c.name;
    // Drops what was sent so far, so the checks below count only what follows the answer.
    ForgetSent();
    clover->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(c.use ? clover->m_pUse : clover->m_pSkip));
    Frame();
    EXPECT_EQ(Auto(AUTO_USE_LUCKY), nullptr) << c.name;
    EXPECT_TRUE(g_VolcanoIslandMgr.m_bOpening) << c.name;
    EXPECT_FALSE(g_VolcanoIslandMgr.m_bChooseTimerOn) << c.name;
    // 4 only in the millisecond the count starts, then 3, 2 and 1.
    EXPECT_EQ(wnd->m_nLastOpen, 4) << c.name;
    // The opening count takes three seconds and follows the same rule of whole seconds left plus
    // one. The first frame adds 1 ms to leave the 4, and the next two add a second each.
    for (int n : {3, 2, 1}) {
      Frames(1, n == 3 ? 1 : 1000);
      EXPECT_EQ(wnd->m_nLastOpen, n) << c.name;
    }
    EXPECT_TRUE(Sent().empty()) << c.name;
    // 3,001 ms have passed: the count is over, and the requests go out now and not at the click.
    Frames(1, 1000);
    EXPECT_FALSE(g_VolcanoIslandMgr.m_bOpening) << c.name;
    EXPECT_EQ(wnd->m_nLastOpen, -1) << c.name;
    EXPECT_EQ(BagRequests(), (std::vector<std::pair<int, int>>{{3, c.option}})) << c.name;
    // The purchase is looked for at the end of the list because it follows the bag choice.
    const bool bought = !Sent().empty() && Sent().back().type == 848 && Sent().back().p1 == 3201 &&
                        Sent().back().p2 == 0 && Sent().back().p3 == 1;
    EXPECT_EQ(bought, c.buys) << c.name;
    EXPECT_EQ(Sent().size(), c.buys ? 2u : 1u) << c.name;
    Send(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_CLOSE);
    ForgetSent();
  }
}

TEST_F(AltarRewardTest, RowsCountUpThenTheWindowClosesAfterTheChoosersReward) {
  CVolcanoIslandMgr& island = g_VolcanoIslandMgr;
  CAltarGetRewardWnd* wnd = OpenStage("Bob");
  ASSERT_NE(wnd, nullptr);
  island.m_Rows = {{"Bob", 5000, 0}, {"Cid", 1000, 0}};
  std::vector<DWORD> shown;
  for (int i = 0; i < 5; i++) {
    Frames(1, 10);
    shown.push_back(island.m_Rows[0].dwShown);
  }
  EXPECT_EQ(shown, (std::vector<DWORD>{1111, 2222, 3333, 4444, 5000}));
  EXPECT_EQ(island.m_Rows[1].dwShown, 1000u);
  // A row after the first three seconds shows its experience at once.
  clock.Advance(3000);
  island.m_Rows.push_back({"Dan", 5000, 0});
  Frame();
  // The stored count stays at 0, since rows added this late are no longer counted up.
  EXPECT_EQ(island.m_Rows[2].dwShown, 0u);
  // A reward: its effect plays; when it ends on someone else's row the
  // window stays.
  island.m_Slots[0] = {3121, 2};
  island.m_bNewReward = 1;
  Frame();
  EXPECT_FALSE(island.m_bNewReward);
  EXPECT_EQ(wnd->m_strSavedChooser, "Bob");
  ASSERT_TRUE(wnd->m_pIcons[0]->IsShow());
  EXPECT_EQ(wnd->m_pIcons[0]->GetTemplate(), 3121);
  EXPECT_FALSE(wnd->m_pIcons[1]->IsShow());
  {  // The reward's template icon is drawn at 0.8.
    const std::string xml = "<m><item Index=\"3121\" Name=\"coin\" StdMode=\"268\" Looks=\"77\"/></m>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(xml.c_str(), static_cast<int>(xml.size())));
    g_XmlSimItemMgr.Init(doc.RootElement());
    Frame();
    // The first frame queues the icon's texture, this call loads it, and the next frame can draw
    // it.
    LoadQueuedTextures();
    const std::string log = Frame();
    g_XmlSimItemMgr.Clear();
    EXPECT_NE(log.find("zoom(5:77)@616,354x0.80,0.80"), std::string::npos) << "the reward icon at 0.8: " << log;
  }
  // The bound of 400 frames, 8 seconds in all, makes an effect that never ends fail the next check
  // instead of hanging the test.
  for (int i = 0; i < 400 && wnd->m_bRewardEffect; i++) Frames(1, 20);
  EXPECT_FALSE(wnd->m_bRewardEffect);
  // The last row is Dan's and the chooser is Bob, so no close is requested.
  EXPECT_EQ(PendingFrameMsgs(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_CLOSE, 0), 0);
  // The next reward ends on the chooser's row: the window closes and its
  // end resets the reward data.
  island.m_Rows.push_back({"Bob", 300, 0});
  island.m_bNewReward = 1;
  Frame();
  for (int i = 0; i < 400 && wnd->m_bRewardEffect; i++) Frames(1, 20);
  EXPECT_EQ(PendingFrameMsgs(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_CLOSE, 0), 1);
  Frame();
  EXPECT_EQ(Auto(AUTO_ALTAR_GET_REWARD), nullptr);
  EXPECT_TRUE(island.m_Rows.empty());
  // Rows and slots are back in their empty state, and the choose timer is on again for the next
  // stage.
  EXPECT_EQ(island.m_Slots[0].wItem, 0);
  EXPECT_TRUE(island.m_bChooseTimerOn);
}

}  // namespace
}  // namespace events_test
