// The garden windows under the main root with a hub that keeps the requests
// they send, the garden data of the demo plants and a manual clock.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "gui/HoverTipBox.h"
#include "mainwnd/MainWndFixture.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "support/app/MsgBoxes.h"
#include "support/app/XmlFixture.h"
#include "tools/packwriter/GardenWriter.h"

namespace garden_test {

class GardenWndFixture : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    net = std::make_unique<CGameNet>(1, nullptr, 1124, 0);
    g_pGameNet = net.get();
    control = std::make_unique<CGameControl>(kMsgFamilies, kMsgFamilyCount);
    g_pGameControl = control.get();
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
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    control.reset();
    net.reset();
    MainWndTest::TearDown();
  }
  void Feed(const std::string& payload) {
    control->GCL_DoMsg(reinterpret_cast<const BYTE*>(payload.data()), static_cast<int>(payload.size()));
  }
  // The requests sent since the last call, taken.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = PendingPayloads(*net);
    net->GetSlot(0)->nPending = 0;
    return sent;
  }
  static std::vector<std::string> Alerts() {
    std::vector<std::string> texts;
    tagMsgBoxInfo box;
    while (test::TakeMsgBox(box)) texts.push_back(box.strText);
    return texts;
  }

  std::unique_ptr<CGameNet> net;
  std::unique_ptr<CGameControl> control;
  platform::ScopedManualClock clock;
};

}  // namespace garden_test
