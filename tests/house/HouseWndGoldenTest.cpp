// The house windows drawn by the real renderer with the demo interface on an
// 800 x 600 headless device, each cropped to itself: the edit window with its
// tab strip, a picked bag piece and its description, and with nothing picked
// the recommended furniture under its mall button; the detail window in the
// four modes; the settings window with and without a password. The test
// fonts draw texts as marks. Regenerate on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R house.
#include <gtest/gtest.h>

#include "data/XmlObj.h"
#include "data/XmlDocument.h"
#include "engine/gfx/FontCache.h"
#include "gui/GuiFrameFixture.h"
#include "house/HouseGoldenFixture.h"
#include "model/house/HElement.h"
#include "model/house/HomeDetail.h"
#include "house/HomeDetailWnd.h"
#include "house/HomeEditWnd.h"
#include "model/house/HomeHelp.h"
#include "house/HomeSettingWnd.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/HouseScene.h"
#include "model/house/PropRecord.h"
#include "platform/win32/Clock.h"
#include "support/platform/Golden.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/packwriter/DemoInterface.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace house_wnd_golden_test {

const char kGoldenCatalogue[] =
    "<furniture><series Name=\"Garden\" SeriesId=\"3\"><furniture Name=\"Table\">"
    "<grade GradeButtonIndex=\"1\" ItemTex=\"13\" ItemIndex=\"500\" Recommend=\"A table for the hall\"/>"
    "</furniture></series></furniture>";

class HouseWndGoldenTest : public house_golden::HouseGoldenBase {
 protected:
  void SetUp() override {
    house_golden::HouseGoldenBase::SetUp();
    CXmlDocument doc;
    ASSERT_TRUE(doc.Parse(kGoldenCatalogue, sizeof kGoldenCatalogue - 1));
    g_HomeHelpMgr.Init(doc.RootElement());
  }
  void TearDown() override {
    g_HomeHelpMgr.Clear();
    house_golden::HouseGoldenBase::TearDown();
  }
};

TEST_F(HouseWndGoldenTest, TheEditWindowWithItsTabsAndAPickedPiece) {
  tagGood& good = CCtrlGoodIcon::FindPackHead(47)[2];
  good.SetSerial(9601);
  good.SetStdMode(CHouseMiscMgr::FURNITURE_MODE);
  good.SetAC1(packwriter::DEMO_ELEMENT_CHAIR);
  good.SetAC2(150);
  good.SetDura(3000);
  good.SetName("chair");
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_INSIDE);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->m_pTabs, nullptr);
  edit->SetPickIconId(&good);
  Expect("house_edit_pick", edit);
}

TEST_F(HouseWndGoldenTest, TheEditWindowRecommendsWithItsMallButton) {
  Props({{CHomeDetailMgr::CHomeProperty::PROP_GRADE, Le(500, 2)}});
  auto* edit = Open<CHomeEditWnd>(AUTO_HOME_EDIT, CHouseMiscMgr::MODE_OWN_OUTSIDE);
  ASSERT_NE(edit, nullptr);
  DrawRootLoaded();
  EXPECT_TRUE(edit->m_pMall->IsShow());
  Expect("house_edit_recommend", edit);
}

TEST_F(HouseWndGoldenTest, TheDetailWindowInEachMode) {
  Props({{0, Le(88, 4)},
         {1, "Rose Cottage"},
         {2, "hero"},
         {3, "A quiet house by the lake"},
         {13, Le(420, 4)},
         {30, Le(75, 4)},
         {49, std::string(1, '\x01')},
         {50, "lily"}});
  const char* const names[] = {"house_detail_visitor", "house_detail_own_outside", "house_detail_own_inside",
                               "house_detail_other_outside"};
  for (int mode = 0; mode < 4; mode++) {
    auto* detail = Open<CHomeDetailWnd>(AUTO_HOME_DETAIL, mode);
    ASSERT_NE(detail, nullptr);
    Expect(names[mode], detail);
  }
}

TEST_F(HouseWndGoldenTest, TheSettingsWindowWithAndWithoutPassword) {
  Props({{1, "Rose Cottage"}, {3, "calm"}, {5, std::string(1, '\x02')}});
  auto* settings = Open<CHomeSettingWnd>(AUTO_HOME_SETTING, CHouseMiscMgr::MODE_OWN_OUTSIDE);
  ASSERT_NE(settings, nullptr);
  Expect("house_setting_no_password", settings);
  Props({{36, std::string(1, '\x01')}});
  Expect("house_setting_password", settings);
}

// The settings window's notice and the detail window's mood are written as
// the house windows' text boxes: lines 4 pixels more than the font apart, a
// gap of 16 before a taller text repeats.
TEST_F(HouseWndGoldenTest, TheNoticeAndTheMoodKeepTheHouseSpacing) {
  house_golden::ScrollTextSpy* spy = SpyScrollText();
  Props({{3, "A quiet house by the lake"}});
  ASSERT_NE(Open<CHomeSettingWnd>(AUTO_HOME_SETTING, CHouseMiscMgr::MODE_OWN_OUTSIDE), nullptr);
  ASSERT_NE(Open<CHomeDetailWnd>(AUTO_HOME_DETAIL, CHouseMiscMgr::MODE_OWN_OUTSIDE), nullptr);
  DrawRootLoaded();
  ASSERT_EQ(spy->calls.size(), 2u);
  for (const auto& call : spy->calls) {
    EXPECT_EQ(call.gap, 16) << call.text;
    EXPECT_EQ(call.spacing, 4) << call.text;
  }
}

}  // namespace house_wnd_golden_test
