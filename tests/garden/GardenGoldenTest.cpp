// The weather report and the exchange window drawn by the real renderer on the
// headless device, each compared as its own region with a golden image in
// tests/garden/golden/. Without their frame pictures both are plain panels;
// the test fonts draw ASCII only, so the Chinese labels show as gaps (their
// texts are checked in GardenWindowsTest).
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R garden.
#include <gtest/gtest.h>

#include "garden/GardenExchangeWnd.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWeatherReport.h"
#include "garden/XmlGardenMgr.h"
#include "gui/CtrlEdit.h"
#include "gui/GuiFrameFixture.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "support/app/XmlFixture.h"
#include "support/platform/Golden.h"
#include "tools/packwriter/GardenWriter.h"
#include "world/SelfHelper.h"

namespace garden_golden_test {

using gui_test::Block;
using gui_test::Framed;
using namespace packwriter;

constexpr char kGardenGoldenFolder[] = "tests/garden/golden/";

// Each test starts from the same world: the pictures in the pack, a fixed clock, two plants and a
// fed garden message. The goldens rest on all of it, so a changed number in SetUp can change
// several images.
class GardenGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    PackWriter pack;
    // Pictures 7902 to 7908 differ in their last colour, which grows by 0x0111 per kind from
    // 0xF248 to 0xF8AE, so a wrongly chosen kind shows in the golden.
    for (int kind = 0; kind < 7; ++kind) {
      pack.Add(7902 + kind, Framed(56, 56, 0xFFFF, static_cast<uint16_t>(0xF248 + kind * 0x0111)));
    }
    pack.Add(7928, Block(14, 14, 0xFFD2));
    pack.Add(7927, Block(7, 14, 0xFFD2));
    pack.Add(7930, Block(14, 14, 0xF4AF));
    pack.Add(7929, Block(7, 14, 0xF4AF));
    pack.Add(7821, Framed(80, 86, 0xFCCC, 0xF553));
    pack.Add(7825, Framed(80, 86, 0xFCCC, 0xF535));
    pack.Add(7818, Block(20, 20, 0xFF80));
    pack.Add(7934, Block(100, 20, 0xF333));
    for (int look : {1, 4, 240, 241, 449}) {
      for (int face = 0; face < 3; ++face) pack.Add(GetSkinTexId(look, face), Framed(24, 16, 0xFFFF, 0xF468));
    }
    StartGui(pack, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");  // the texts show as marks
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    // Dates and hours are drawn into the report, so the clock must stand still: 1700006400 is
    // 2023-11-15 08:00 at UTC+8.
    clock.zoneMinutes = 480;
    clock.unixTime = 1700006400;
    CGardenMgr::Construct();
    g_XmlGardenMgr.Clear();
    std::vector<GardenPlant> plants = {{101, 200, "Sunflower", 0, 1, 8, 12, 20, 5}, {201, 300, "Gold Rose", 1, 1, 16, 150, 5}};
    ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, GardenDataDocument(plants)));
    g_pGameData->SetCharName("hero");
    // The name must be set before this message, as the garden counts as the player's own by its
    // owner's name. The leading 1 keeps the message from opening the garden window.
    const std::string own = GardenDataMsg(1, "hero", GardenInfo{}, {}, {}, {{101, 47}, {201, 2}});
    CGardenMgr::ParseMsg(reinterpret_cast<const BYTE*>(own.data()), static_cast<int>(own.size()));
    CSelfHelper::FrameMsgs().clear();
  }
  void TearDown() override {
    // The windows close while the main window and the garden data still exist; the base TearDown
    // therefore comes last.
    g_pMainWnd->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_CLOSE, 0);
    g_pMainWnd->Msg(AUTO_GARDEN_WEATHER_REPORT, AUTO_TYPE_CLOSE, 0);
    CSelfHelper::FrameMsgs().clear();
    CGardenMgr::Construct();
    g_XmlGardenMgr.Clear();
    gui_test::GuiFrameTest::TearDown();
  }
  // The page goes first because it decides what the data means: pages 0 and 1 are given the
  // address of an SGardenItem, page 2 a plant id. The result can be null, so callers assert it.
  CGardenExchangeWnd* OpenExchange(int page, intptr_t data) {
    g_pMainWnd->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_OPEN, 0);
    g_pMainWnd->Msg(AUTO_GARDEN_EXCHANGE, CGardenExchangeWnd::TYPE_PAGE, page);
    g_pMainWnd->Msg(AUTO_GARDEN_EXCHANGE, CGardenExchangeWnd::TYPE_DATA, data);
    return static_cast<CGardenExchangeWnd*>(g_pMainWnd->FindAutoWnd(AUTO_GARDEN_EXCHANGE));
  }

  static constexpr int kWidth = 480, kHeight = 400;
  platform::ScopedManualClock clock;
};

TEST_F(GardenGoldenTest, WeatherReportBeforeAndAfterTheForecast) {
  // The report stays open across both drawings, so the second golden also shows that an arriving
  // forecast reaches an open window.
  g_pMainWnd->Msg(AUTO_GARDEN_WEATHER_REPORT, AUTO_TYPE_OPEN, 0);
  const CControl* report = g_pMainWnd->FindAutoWnd(AUTO_GARDEN_WEATHER_REPORT);
  ASSERT_NE(report, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("weather_report_local", report, kGardenGoldenFolder);
  const GardenPeriod periods[4] = {{3, 5, 2, -4}, {1, 0, 3, 20}, {2, 1, 1, 1}, {6, 8, 6, 12}};
  // One hour after the fixed clock is 09:00, inside the 06:00 to 14:00 period.
  const std::string forecast = GardenWeatherMsg(1700006400 + 3600, periods);
  CGardenMgr::ParseMsg(reinterpret_cast<const BYTE*>(forecast.data()), static_cast<int>(forecast.size()));
  DrawRootLoaded();
  ExpectWindowGolden("weather_report_forecast", report, kGardenGoldenFolder);
}

TEST_F(GardenGoldenTest, ExchangePages) {
  // The window receives this item's address, so the item lives in the test body and outlasts every
  // page opened here.
  SGardenItem fruit{101, 30, 5};
  CGardenExchangeWnd* wnd = OpenExchange(0, reinterpret_cast<intptr_t>(&fruit));
  ASSERT_NE(wnd, nullptr);
  wnd->m_pQuantity->SetText("4");
  DrawRootLoaded();
  ExpectWindowGolden("exchange_sale", wnd, kGardenGoldenFolder);
  wnd = OpenExchange(1, reinterpret_cast<intptr_t>(&fruit));
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("exchange_gift", wnd, kGardenGoldenFolder);
  wnd = OpenExchange(2, 101);
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("exchange_buy", wnd, kGardenGoldenFolder);
  // Plant 201 differs from 101 in its type, 1 instead of 0, hence a second golden of the same
  // page.
  wnd = OpenExchange(2, 201);
  ASSERT_NE(wnd, nullptr);
  DrawRootLoaded();
  ExpectWindowGolden("exchange_buy_gene", wnd, kGardenGoldenFolder);
}

}  // namespace garden_golden_test
