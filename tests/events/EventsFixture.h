// The events' windows under the main root in the game state, with the
// game-wide object, a hub whose requests are kept and a manual clock.
#pragma once

#include <string>
#include <vector>

#include "engine/core/SharedTables.h"
#include "model/events/VolcanoIsland.h"
#include "mainwnd/HudFixture.h"
#include "platform/win32/Clock.h"
#include "support/app/MsgBoxes.h"

namespace events_test {

class EventsTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    clock.now = 100000;
    // The shared work buffer the handlers copy message bodies into.
    m_bOwnShareText = g_pShareText == nullptr;
    BuildShareText();
  }
  void TearDown() override {
    global.m_ActivityBulletin.Clear();
    // The volcano island's objects are the program's own.
    g_VolcanoIslandMgr = CVolcanoIslandMgr();
    g_VolcanoTeamAdcMgr.Clear();
    g_CountDownReliveMgr = CCountDownReliveMgr();
    g_XmlVolcanoMgr.Clear();
    g_XmlVolcanoMgr.m_strCustom.clear();
    HudTest::TearDown();
    if (m_bOwnShareText) FreeShareText();
  }
  // One frame: the root delivers the deferred messages, then draws.
  std::string Frame() { return DrawFrame(); }
  void Frames(int n, DWORD msEach = 0) {
    for (int i = 0; i < n; ++i) {
      clock.Advance(msEach);
      Frame();
    }
  }
  int PendingFrameMsgs(UINT code, intptr_t type, intptr_t data) { return CSelfHelper::CountFrameMsg(code, type, data); }
  static std::vector<std::string> Alerts() { return test::TakeMsgBoxTexts(); }

  platform::ScopedManualClock clock;
  bool m_bOwnShareText = false;
};

}  // namespace events_test
