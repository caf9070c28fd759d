// The garden windows under the main root with a hub that keeps the requests
// they send, the garden data of the demo plants and a manual clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "gui/HoverTipBox.h"
#include "support/app/ConnectedMainWndFixture.h"
#include "support/app/MsgBoxes.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/GardenWriter.h"

namespace garden_test {

class GardenWndFixture : public mainwnd_test::ConnectedMainWndTest {
 protected:
  void SetUp() override {
    ConnectedMainWndTest::SetUp();
    g_pGameData->SetCharName("hero");
    CGardenMgr::Construct();
    g_XmlGardenMgr.Clear();
    ASSERT_TRUE(test::InitFromXml(g_XmlGardenMgr, packwriter::GardenDataDocument(packwriter::DemoGardenPlants())));
  }
  void TearDown() override {
    m_pRoot->Msg(AUTO_GARDEN, AUTO_TYPE_CLOSE, 0);
    m_pRoot->Msg(AUTO_GARDEN_EXCHANGE, AUTO_TYPE_CLOSE, 0);
    m_pRoot->Msg(AUTO_GARDEN_WEATHER_REPORT, AUTO_TYPE_CLOSE, 0);
    g_HoverTipBox.Reset();  // the garden's hover tips
    CGardenMgr::Construct();
    g_XmlGardenMgr.Clear();
    ConnectedMainWndTest::TearDown();
  }
  static std::vector<std::string> Alerts() { return test::TakeMsgBoxTexts(); }

  platform::ScopedManualClock clock;
};

}  // namespace garden_test
