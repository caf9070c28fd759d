// The weather report and the exchange window under the main root: what they
// draw (the draw log), the quantities they allow and the requests they send.
#include <memory>
#include <string>

#include "garden/GardenExchangeWnd.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWeatherReport.h"
#include "garden/GardenWndFixture.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlEdit.h"
#include "gui/CtrlScroll.h"
#include "gui/ChoiceEdit.h"
#include "tools/packwriter/GardenWriter.h"

namespace garden_windows_test {

using namespace packwriter;

// Drives the windows by messages to the main root and judges them by the text log of a drawn
// frame, the list of requests sent and the message boxes raised. SetUp feeds an own garden and
// empties the request list, so a test can compare whole lists. OpenExchange runs the opening
// steps, and Exchange looks the window up, giving null once it is closed. Clicks and scrolls go
// straight to the window with the control's address as the data. Pictures are looked for in a
// second frame, after the textures queued by the first are loaded.
class GardenWindowsTest : public garden_test::GardenWndFixture {
 protected:
  void SetUp() override {
    GardenWndFixture::SetUp();
    // The own garden grows 101 at kind level 47 and the gene plant 201.
    GardenInfo info;
    info.level = 3;
    info.wealth = 100;
    // The base fixture names the character "hero"; the same name here makes this the own garden.
    Feed(GardenDataMsg(1, "hero", info, {}, {}, {{101, 47}, {201, 2}}));
    // Closes the garden window and drops the requests made so far, so the exact lists compared
    // later hold just what a test causes.
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
    TakeSent();
  }
  // The cast is unchecked and relies on this id belonging to the exchange window; a null result
  // passes through as null.
  CGardenExchangeWnd* Exchange() {
    return static_cast<CGardenExchangeWnd*>(m_pRoot->FindAutoWnd(AUTO_GARDEN_EXCHANGE));
  }
  // The opening steps of the garden items: open, page, item, then the
  // deferred focus.
  CGardenExchangeWnd* OpenExchange(int page, intptr_t data) {
    m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_OPEN, 0);
    if (page) m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, CGardenExchangeWnd::TYPE_PAGE, page);
    // What the data means depends on the page: the address of an SGardenItem on pages 0 and 1, a
    // plant id on page 2. The page therefore has to be set first.
    m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, CGardenExchangeWnd::TYPE_DATA, data);
    CSelfHelper::PushFrameMsg(AUTO_GARDEN_EXCHANGE, CGardenExchangeWnd::TYPE_FOCUS, 0);
    // Runs the whole frame queue, so anything the earlier steps deferred happens before the window
    // is looked up.
    CSelfHelper::ExecuteFrameMsg();
    return Exchange();
  }
  static int Count(const std::string& log, const std::string& what) {
    int n = 0;
    // The closing bracket in the searched words matters: "tex(3:7928)" cannot match a longer
    // picture number that begins with the same digits.
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  }
};

TEST_F(GardenWindowsTest, TheReportAsksForTheForecastAndDrawsItsFourPeriods) {
  clock.zoneMinutes = 480;
  clock.unixTime = 1700006400;  // 08:00 at UTC+8
  m_pRoot->Msg(AUTO_GARDEN_WEATHER_REPORT, AUTO_TYPE_TOGGLE, 0);
  auto* report = static_cast<CGardenWeatherReport*>(m_pRoot->FindAutoWnd(AUTO_GARDEN_WEATHER_REPORT));
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->IsKindOf(&CGardenWeatherReportQ::s_TagClass));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(29)}));
  std::string log = DrawFrame();
  EXPECT_NE(log.find("text(天气预报)"), std::string::npos);
  // The first period starts at the current time, not at the start of its span; the fourth already
  // falls on the next day.
  EXPECT_NE(log.find("text([2023.11.15 星期三 08:00 - 14:00])"), std::string::npos);
  EXPECT_NE(log.find("text([2023.11.16 星期四 06:00 - 14:00])"), std::string::npos);
  // No forecast has arrived yet, so the four panels show the text of weather 0: one as current,
  // three as forecast.
  EXPECT_EQ(Count(log, "text(当前天气：晴)"), 1);
  EXPECT_EQ(Count(log, "text(预报天气：晴)"), 3);

  // The fields are weather, light, humidity and temperature: the first period is weather 3, light
  // 5, humidity 2 and -4 degrees.
  const GardenPeriod periods[4] = {{3, 5, 2, -4}, {1, 0, 3, 20}, {2, 1, 1, 1}, {6, 2, 2, 2}};
  // The message is stamped an hour after the clock, and the first period then starts at 09:00: the
  // server's time counts, not the local one.
  Feed(GardenWeatherMsg(1700006400 + 3600, periods));
  DrawFrame();
  LoadQueuedTextures();
  log = DrawFrame();
  EXPECT_NE(log.find("text(当前天气：小雨)"), std::string::npos);
  EXPECT_NE(log.find("text(当前温度：-4℃)"), std::string::npos);
  EXPECT_NE(log.find("text(预报天气：大雪)"), std::string::npos);
  EXPECT_NE(log.find("text([2023.11.15 星期三 09:00 - 14:00])"), std::string::npos);
  // Light 5: two full icons and a half; humidity 3 of period 1: one and a half.
  EXPECT_EQ(Count(log, "tex(3:7928)"), 2 + 0 + 0 + 1);
  // Half icons come from odd values: the lights 5, 0, 1, 2 leave a half in the first and third
  // periods, the humidities 2, 3, 1, 2 in the second and third.
  EXPECT_EQ(Count(log, "tex(3:7927)"), 1 + 0 + 1 + 0);
  EXPECT_EQ(Count(log, "tex(3:7930)"), 1 + 1 + 0 + 1);
  EXPECT_EQ(Count(log, "tex(3:7929)"), 0 + 1 + 1 + 0);

  // The extra button closes the window of its own through 4468/2.
  ASSERT_NE(report->m_pExtraClose, nullptr);
  report->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(report->m_pExtraClose));
  EXPECT_EQ(m_pRoot->FindAutoWnd(AUTO_GARDEN_WEATHER_REPORT), nullptr);
}

// A forecast's light and humidity are the server's 16-bit values: the icons
// of 65,535 stop at the window's edge rather than drawing 32,767 a panel.
TEST_F(GardenWindowsTest, TheReportsIconsStopAtItsEdge) {
  m_pRoot->Msg(AUTO_GARDEN_WEATHER_REPORT, AUTO_TYPE_TOGGLE, 0);
  auto* report = static_cast<CGardenWeatherReport*>(m_pRoot->FindAutoWnd(AUTO_GARDEN_WEATHER_REPORT));
  ASSERT_NE(report, nullptr);
  const GardenPeriod periods[4] = {{0, 65535, 65535, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
  Feed(GardenWeatherMsg(1700006400, periods));
  DrawFrame();
  LoadQueuedTextures();
  const std::string log = DrawFrame();
  const int light = Count(log, "tex(3:7928)"), humidity = Count(log, "tex(3:7930)");
  // Without these two checks the upper bound below would also pass with no icon drawn.
  EXPECT_GT(light, 0);
  EXPECT_GT(humidity, 0);
  EXPECT_LE(light + humidity, report->m_nWidth) << "at least a pixel an icon";
}

TEST_F(GardenWindowsTest, TheReportAsAGardenChildClosesThroughTheGardenWindow) {
  auto* report = new CGardenWeatherReport;
  m_pRoot->AddControl(report, -1);
  // Created by hand with a parent instead of through its automatic id, which gives it the panel
  // width and a centred place.
  report->Create(m_pRoot, 0);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(29)}));
  EXPECT_EQ(report->m_nWidth, CGardenWeatherReport::kPanelWidth);
  EXPECT_EQ(report->m_nX, (m_pRoot->m_nWidth - report->m_nWidth) / 2);
  report->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(report->m_pExtraClose));
  ASSERT_EQ(CSelfHelper::FrameMsgs().size(), 1u);
  // In this form the click closes nothing itself; it queues message 23 for the garden window.
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nCode, static_cast<UINT>(AUTO_GARDEN));
  EXPECT_EQ(CSelfHelper::FrameMsgs().front().nType, 23);
  CControl* held = report;
  // The queued message is never run here, so the test takes the report out itself.
  m_pRoot->RemoveControl(&held);
}

TEST_F(GardenWindowsTest, SaleLimitsFollowTheStoreAndTheConfirmSellsThenAsksForTheStore) {
  SGardenItem many{101, 700, 5}, few{101, 3, 5};
  CGardenExchangeWnd* wnd = OpenExchange(0, reinterpret_cast<intptr_t>(&many));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(28)}));
  EXPECT_EQ(wnd->m_nMax, 600);
  // The bar counts from 0 and the quantity from 1, so the range is the maximum less one: 600 gives
  // 599, 3 gives 2.
  EXPECT_EQ(wnd->m_pBar->m_nRange, 599);
  wnd->DoSetData(reinterpret_cast<intptr_t>(&few));
  EXPECT_EQ(wnd->m_nMax, 3);
  EXPECT_EQ(wnd->m_pBar->m_nRange, 2);
  // Typed quantities are clamped when the window draws; empty reads as 1.
  wnd->m_pQuantity->SetText("");
  DrawFrame();
  EXPECT_STREQ(wnd->m_pQuantity->GetText(), "1");
  wnd->m_pQuantity->SetText("9");
  std::string log = DrawFrame();
  EXPECT_STREQ(wnd->m_pQuantity->GetText(), "3");
  EXPECT_NE(log.find("text(预计收入：15财富)"), std::string::npos);
  EXPECT_NE(log.find("text(向日葵)"), std::string::npos);
  wnd->OnSetNum(true);  // at the maximum already
  EXPECT_EQ(wnd->m_nQuantity, 3);
  wnd->OnSetNum(false);
  EXPECT_EQ(wnd->m_nQuantity, 2);
  EXPECT_EQ(wnd->m_pBar->GetPos(), 1);
  wnd->Msg(CN_SCROLL, 0, reinterpret_cast<intptr_t>(wnd->m_pBar));
  EXPECT_STREQ(wnd->m_pQuantity->GetText(), "1");
  wnd->m_pQuantity->SetText("2");
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pConfirm));
  // The sale carries the quantity before the plant id, while gifts and purchases carry it after.
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(12, 2, 101), GardenMsg(17)}));
  EXPECT_EQ(Exchange(), nullptr);
}

// The expected income is counted in 64 bits: 600 fruits at a server price
// past 3,579,139 would wrap a 32-bit product.
TEST_F(GardenWindowsTest, TheExpectedIncomeOfAWholeSaleDoesNotWrap) {
  const struct {
    int32_t price;
    const char* income;
  } rows[] = {{10000000, "text(预计收入：6000000000财富)"}, {2147483647, "text(预计收入：1288490188200财富)"},
              {-5, "text(预计收入：-3000财富)"}};
  for (const auto& row : rows) {
    SGardenItem fruit{101, 700, row.price};
    CGardenExchangeWnd* wnd = OpenExchange(0, reinterpret_cast<intptr_t>(&fruit));
    ASSERT_NE(wnd, nullptr);
    // With 700 in store the sale limit is 600, so the typed figure survives the clamp and the
    // income is 600 times the price.
    wnd->m_pQuantity->SetText("600");
    const std::string log = DrawFrame();
    EXPECT_NE(log.find(row.income), std::string::npos) << row.price;
    m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_CLOSE, 0);
  }
}

TEST_F(GardenWindowsTest, GiftBarFollowsTheStoreWhileTheMaximumStaysTen) {
  CGardenMgr::Construct();
  // The explicit length 7 keeps the zero bytes that end the names: 4 bytes for Ann and 3 for Bo.
  Feed(GardenMsg(519, 0, 0, 0, std::string("Ann\0Bo\0", 7)));
  Feed(GardenDataMsg(1, "hero", GardenInfo{}, {}, {}, {{101, 1}}));
  SGardenItem fruit{101, 3, 5};
  CGardenExchangeWnd* wnd = OpenExchange(1, reinterpret_cast<intptr_t>(&fruit));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wnd->m_nCurPage, 1);
  EXPECT_EQ(wnd->m_nMax, 10);
  EXPECT_EQ(wnd->m_pBar->m_nRange, 2);
  ASSERT_NE(wnd->m_pFriend, nullptr);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pFriendButton));
  ASSERT_EQ(CEditPoper::Choices().size(), 2u);
  EXPECT_EQ(CEditPoper::Choices()[1].strText, "Bo");
  CEditPoper::ClearChoice();
  wnd->m_pFriend->SetText("Ann");
  // No frame is drawn between typing and the click, so the clamp does not step in and the confirm
  // has to refuse 11 by itself.
  wnd->m_pQuantity->SetText("11");
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pConfirm));
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"数量输入有误！"}));
  TakeSent();
  // Four is more than the 3 in store but within the maximum of ten, so the request still goes out.
  wnd->m_pQuantity->SetText("4");
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pConfirm));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(14, 0, 101, 4, "Ann"), GardenMsg(17)}));
}

TEST_F(GardenWindowsTest, PurchasesWeighTheWealthOrAskForGenePoints) {
  // 5 seeds at 20: accepted with exactly 100, refused with 99.
  CGardenExchangeWnd* wnd = OpenExchange(2, 101);
  ASSERT_NE(wnd, nullptr);
  TakeSent();  // the window starts on the sale page, which says so
  EXPECT_EQ(wnd->m_Kind.wKindLevel, 47);
  DrawFrame();
  LoadQueuedTextures();
  std::string log = DrawFrame();
  EXPECT_NE(log.find("tex(3:7818)"), std::string::npos);  // kind level 46-50
  EXPECT_NE(log.find("text(种子单价：20财富)"), std::string::npos);
  wnd->m_pQuantity->SetText("5");
  // Changes the wealth behind the open window: the confirm reads it at the click, so the same
  // window refuses at 99 and buys at 100.
  CGardenMgr::ShownInfo().SetWealth(99);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pConfirm));
  EXPECT_EQ(Alerts(), (std::vector<std::string>{"您当前财富不足，不能购买"}));
  EXPECT_TRUE(TakeSent().empty());
  CGardenMgr::ShownInfo().SetWealth(100);
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pConfirm));
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(1, 0, 101, 5)}));

  // A gene plant asks first; the answer buys.
  wnd = OpenExchange(2, 201);
  ASSERT_NE(wnd, nullptr);
  TakeSent();
  log = DrawFrame();
  EXPECT_NE(log.find("text(种子单价：5基因点)"), std::string::npos);
  EXPECT_NE(log.find("text(生长周期：48小时)"), std::string::npos);
  wnd->m_pQuantity->SetText("3");
  wnd->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(wnd->m_pConfirm));
  EXPECT_TRUE(TakeSent().empty());
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "购买3个金玫瑰种子需要15基因点，确认购买吗？");
  // Stands for the yes of the message box, which the test has taken away; until this message
  // nothing is sent.
  m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, CGardenExchangeWnd::TYPE_CONFIRM_GENE, 0);
  EXPECT_EQ(TakeSent(), (std::vector<std::string>{GardenMsg(1, 0, 201, 3)}));

  // A plant the own garden has no kind of closes the window on the next frame.
  m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_OPEN, 0);
  m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, CGardenExchangeWnd::TYPE_PAGE, 2);
  m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, CGardenExchangeWnd::TYPE_DATA, 102);
  EXPECT_NE(Exchange(), nullptr);
  CSelfHelper::ExecuteFrameMsg();
  EXPECT_EQ(Exchange(), nullptr);
}

}  // namespace garden_windows_test
