// The information window and its record list: the figures by table, the
// requests of the own and of a visited restaurant, the pay-off curves' scale,
// the renaming and the record list that brings the information back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/HoverTipBox.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "restaurant/RestaurantInfoWnd.h"
#include "world/SelfHelper.h"
#include "RestaurantFixture.h"

namespace restaurant_test {
namespace {

using packwriter::PropList;
using packwriter::U32Bytes;

// Joins the packed values with no count or separator, so the receiver can only tell the length of
// a series from the length of its bytes.
std::string InfoSeries(std::initializer_list<uint32_t> values) {
  std::string out;
  for (uint32_t v : values) out += U32Bytes(v);
  return out;
}

class RestaurantInfoWndTest : public RestaurantTest {
 protected:
  // The queue of frame messages and the hover tip box are globals that outlive a test. Both are
  // emptied before the base fixture is torn down, so a deferred window switch or a tip from one
  // test can't reach the next.
  void TearDown() override {
    CSelfHelper::ClearFrameMsgs();
    g_HoverTipBox.Reset();
    RestaurantTest::TearDown();
  }
  // The restaurant of `owner` shown (own for "Ann") and its sub-window `index`
  // opened; the requests before it are taken.
  template <typename Wnd>
  Wnd* OpenSub(const std::string& owner, int index, packwriter::RestaurantScene* scene = nullptr) {
    // Without a scene of its own the test gets the sample one, named after its owner. Passing a
    // scene lets a test change single fields first, as the renaming test does.
    packwriter::RestaurantScene sample = scene ? *scene : packwriter::SampleRestaurant(owner, owner + "'s", 5, 4);
    for (const std::string& msg : packwriter::RestaurantSceneMessages(sample, owner == "Ann")) Feed(msg);
    if (!g_pRestaurantWnd) return nullptr;
    g_pRestaurantWnd->CloseSubWnd();
    // Whatever entering the restaurant and closing the old sub-window sent is dropped here. A
    // later TakeSent therefore returns just what opening sub-window `index` asked for.
    TakeSent();
    g_pRestaurantWnd->SwitchSubWnd(index);
    // A sub-window of another class, or none at all, gives null, so callers assert on the result
    // before using it.
    return dynamic_cast<Wnd*>(g_pRestaurantWnd->GetSubWnd());
  }
  // `first` tells whose curves these are: 0 for the own restaurant, 1 for the visited one,
  // matching the requests. An omitted week or month still goes out, as an empty list under its
  // key.
  void FeedPayoff(int first, const std::string& day, const std::string& week = "", const std::string& month = "") {
    Feed(RestaurantMsg(35, 0, static_cast<uint16_t>(first), 0, PropList({{0, day}, {1, week}, {2, month}})));
  }
  // The selection is stored before the click is delivered, since Msg runs the handler at once and
  // the new tab must already be in place.
  static void ClickTab(CRestaurantInfoWnd* wnd, int tab) {
    wnd->Tabs()->m_nSelected = tab;
    wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->Tabs()));
  }
};

TEST(RestaurantInfoFigures, LimitsAverageAndSatisfactionBands) {
  EXPECT_EQ(CRestaurantInfoWnd::ChefLimit(3), 2);
  EXPECT_EQ(CRestaurantInfoWnd::WaiterLimit(3), 2);
  EXPECT_EQ(CRestaurantInfoWnd::ChefLimit(8), 6);
  EXPECT_EQ(CRestaurantInfoWnd::WaiterLimit(8), 3);
  EXPECT_EQ(CRestaurantInfoWnd::ChefLimit(9), 0);
  // The average is a whole number rounded down, 1000 / 3 = 333, and zero guests give 0 instead of
  // a division by zero.
  EXPECT_EQ(CRestaurantInfoWnd::AverageSpend(1000, 3), 333u);
  EXPECT_EQ(CRestaurantInfoWnd::AverageSpend(1000, 0), 0u);
  struct {
    DWORD tenths;
    const char* effect;
    // Each band includes its lower bound: 349 is still in the lowest, 350 opens the next, and
    // likewise at 500, 600 and 850.
    int colour;
  } const cases[] = {{349, "客流量降低", 9},     {350, "客流量小幅降低", 4}, {499, "客流量小幅降低", 4},
                     {500, "正常", 1},           {599, "正常", 1},           {600, "客流量小幅提高", 6},
                     {849, "客流量小幅提高", 6}, {850, "客流量提高", 3}};
  for (const auto& c : cases) {
    // Starts at a value no band uses, so a call that leaves the colour unset fails.
    int colour = -1;
    EXPECT_STREQ(CRestaurantInfoWnd::SatisfactionEffect(c.tenths, colour), c.effect) << c.tenths;
    EXPECT_EQ(colour, c.colour) << c.tenths;
  }
}

TEST_F(RestaurantInfoWndTest, OwnRestaurantAsksForItsFiguresRecordsEventsAndMenu) {
  auto* info = OpenSub<CRestaurantInfoWnd>("Ann", 0);
  ASSERT_NE(info, nullptr);
  // The vectors are compared whole, so the order of the four requests counts as well as their
  // content.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(35, 0, 0, 0, "Ann"), RestaurantMsg(12),
                                                   RestaurantMsg(17), RestaurantMsg(2, 0, 0, 0, "Ann")}));
  EXPECT_TRUE(info->RenameButton()->IsShow());
  EXPECT_TRUE(info->RecordButton()->IsShow());
  EXPECT_TRUE(info->PlaceholderButton()->IsEnable());
  ASSERT_NE(info->RecordViewer(), nullptr);
  ASSERT_NE(info->EventViewer(), nullptr);
  EXPECT_TRUE(Own().FullMenu().empty()) << "the own menu waits for the answer";

  // The chart's scale follows the largest value; other tabs take their lists.
  struct {
    uint32_t largest;
    DWORD maximum;
  } const cases[] = {{0, 100}, {100, 200}, {12345, 20000}, {3000000000u, 3000010000u}};
  // The maximum stays above the largest value even when that is round: 100 gives 200. The last
  // case exceeds a signed 32-bit integer, so the figures must stay unsigned all the way.
  for (const auto& c : cases) {
    FeedPayoff(0, InfoSeries({0, 0, c.largest, 0, 0, 0, 0}), InfoSeries({1, 2, 3, 4, 5, 6, 700}),
               InfoSeries({1, 2, 3, 4}));
    EXPECT_EQ(info->GetChartMaximum(), c.maximum) << c.largest;
  }
  ClickTab(info, CRestaurantInfoWnd::TAB_WEEK);
  // Week and month lists are shown in reverse of the order sent, so 700, sent last, comes first.
  // Day lists keep their order.
  EXPECT_EQ(info->ShownSeries(), (std::vector<DWORD>{700, 6, 5, 4, 3, 2, 1}));
  EXPECT_TRUE(info->OwnSeries().empty());
  EXPECT_EQ(info->GetChartMaximum(), 1000u);
  ClickTab(info, CRestaurantInfoWnd::TAB_MONTH);
  EXPECT_EQ(info->ShownSeries(), (std::vector<DWORD>{4, 3, 2, 1}));
  EXPECT_EQ(info->GetChartMaximum(), 100u);

  // Records and events fill their documents; none is said so.
  Feed(RestaurantMsg(11, 0, 0, 0, std::string("first\0second\0", 13)));
  // Each text ends in a zero byte, 5 + 1 + 6 + 1 = 13 bytes. The length is passed explicitly
  // because a plain literal would stop at the first zero.
  EXPECT_EQ(info->RecordDoc()->ParagraphCount(), 2);
  Feed(RestaurantMsg(18, 0, 0, 0, std::string("fire\0", 5)));
  EXPECT_EQ(info->EventDoc()->ParagraphCount(), 1);
  Feed(RestaurantMsg(11));
  // A new answer replaces the document instead of adding to it: two paragraphs become the single
  // notice.
  EXPECT_EQ(info->RecordDoc()->ParagraphCount(), 1) << "当前没有记录";
}

TEST_F(RestaurantInfoWndTest, AVisitedRestaurantComparesYesterdayWithTheOwn) {
  auto* info = OpenSub<CRestaurantInfoWnd>("Bo", 0);
  ASSERT_NE(info, nullptr);
  // Both restaurants' figures are requested, the own first. Records and events (12 and 17) are not
  // asked for, which fits the missing viewers below.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{RestaurantMsg(35, 0, 0, 0, "Ann"), RestaurantMsg(35, 0, 1, 0, "Bo"),
                                                   RestaurantMsg(2, 0, 0, 0, "Bo")}));
  EXPECT_FALSE(info->RenameButton()->IsShow());
  EXPECT_FALSE(info->RecordButton()->IsShow());
  EXPECT_FALSE(info->PlaceholderButton()->IsEnable());
  EXPECT_EQ(info->RecordViewer(), nullptr);
  EXPECT_EQ(info->EventViewer(), nullptr);
  FeedPayoff(0, InfoSeries({0, 0, 0, 0, 0, 0, 4000}));
  FeedPayoff(1, InfoSeries({10, 20, 30, 40, 50, 60, 70}), InfoSeries({9, 9, 9, 9, 9, 9, 9}));
  EXPECT_EQ(info->ShownSeries(), (std::vector<DWORD>{10, 20, 30, 40, 50, 60, 70}));
  EXPECT_EQ(info->OwnSeries().size(), 7u);
  // The visited curve peaks at 70 and the own at 4000, so 5000 can only come from the own one.
  EXPECT_EQ(info->GetChartMaximum(), 5000u) << "the scale covers both curves";
  ClickTab(info, CRestaurantInfoWnd::TAB_WEEK);
  // Only the day tab compares. With the own curve gone, the scale falls back to the visited week's
  // nines.
  EXPECT_TRUE(info->OwnSeries().empty());
  EXPECT_EQ(info->GetChartMaximum(), 100u);
}

TEST_F(RestaurantInfoWndTest, RenamingAsksForTheNameOnlyWithRenamesLeft) {
  packwriter::RestaurantScene scene = packwriter::SampleRestaurant("Ann", "Diner", 5, 4);
  for (uint16_t renames : {2, 0}) {
    scene.record.renames = renames;
    auto* info = OpenSub<CRestaurantInfoWnd>("Ann", 0, &scene);
    ASSERT_NE(info, nullptr);
    // Drops earlier alerts so that the box taken below is the one raised by this click.
    TakeAlerts();
    info->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(info->RenameButton()));
    tagMsgBoxInfo box;
    ASSERT_TRUE(test::TakeMsgBox(box));
    if (renames) {
      EXPECT_EQ(box.strText, "剩余修改次数:2");
      EXPECT_EQ(box.nOkCode, 1629);
    } else {
      EXPECT_EQ(box.strText, "您的剩余修改次数为0,不能修改!请去商城购买“餐厅命名卡”增加命名次数");
    }
  }
}

TEST_F(RestaurantInfoWndTest, SatisfactionTipNamesTheEffect) {
  auto* info = OpenSub<CRestaurantInfoWnd>("Ann", 0);
  ASSERT_NE(info, nullptr);
  info->OnMouseMove(130, 145);
  ASSERT_EQ(g_HoverTipBox.GetLineCount(), 5);
  info->OnMouseMove(130, 125);
  EXPECT_EQ(g_HoverTipBox.GetLineCount(), 4);
  // A point outside the tip's areas must empty the box, not leave the last tip standing.
  info->OnMouseMove(10, 10);
  EXPECT_EQ(g_HoverTipBox.GetLineCount(), 0);
}

TEST_F(RestaurantInfoWndTest, RecordListIsASnapshotAndItsCloseReopensTheInformation) {
  auto* info = OpenSub<CRestaurantInfoWnd>("Ann", 0);
  ASSERT_NE(info, nullptr);
  Feed(RestaurantMsg(11, 0, 0, 0, std::string("one\0two\0three\0", 14)));
  info->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(info->RecordButton()));
  EXPECT_EQ(g_pRestaurantWnd->GetSubWnd(), info) << "deferred to the next frame";
  // Runs the queued switch. From here the list is the current sub-window and `info` is no longer
  // used.
  CSelfHelper::ExecuteFrameMsg();
  auto* list = dynamic_cast<CRestaurantDynamicInfoWnd*>(g_pRestaurantWnd->GetSubWnd());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(g_pRestaurantWnd->GetSubIndex(), 16);
  EXPECT_EQ(list->GetTagClass(), &CRestaurantContainer::s_TagClass) << "no class record of its own";
  EXPECT_EQ(list->Document()->ParagraphCount(), 3);
  Feed(RestaurantMsg(11, 0, 0, 0, std::string("four\0", 5)));
  // The later answer holds one record, so a list still tied to the window's data would drop from 3
  // to 1.
  EXPECT_EQ(list->Document()->ParagraphCount(), 3) << "a snapshot";
  // Closing it brings the information back.
  list->OnCloseButton();
  CSelfHelper::ExecuteFrameMsg();
  // Coming back takes two frames: the first closes the list and leaves no sub-window, the second
  // opens the information.
  EXPECT_EQ(g_pRestaurantWnd->GetSubWnd(), nullptr);
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_NE(dynamic_cast<CRestaurantInfoWnd*>(g_pRestaurantWnd->GetSubWnd()), nullptr);
}

TEST_F(RestaurantInfoWndTest, AnEmptyRecordListShowsOneLine) {
  // Opened directly by its index with no record answer fed, so the one paragraph stands for the
  // empty list.
  auto* list = OpenSub<CRestaurantDynamicInfoWnd>("Ann", 16);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Document()->ParagraphCount(), 1);
}

}  // namespace
}  // namespace restaurant_test
