// The chat pane drawn by the real renderer on the headless device, narrow
// (800-pixel screen) and wide (1024): tab states (current, unread, hidden),
// kind labels, a wrapped line, a selection over two lines. Regenerate on
// purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R chat.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chat/MessageWnd.h"
#include "model/chat/TalkMgr.h"
#include "engine/core/AppState.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/GuiFrameFixture.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

using gui_test::Framed;
constexpr char kFolder[] = "tests/chat/golden/";

class MessageWndGoldenTest : public gui_test::GuiFrameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    clock.now = 10000;
    packwriter::PackWriter interface;
    // Tab states: current, shown, current hidden, hidden, unread, hiding.
    const uint16_t states[] = {0xF8C8, 0xF556, 0xF633, 0xF322, 0xFE82, 0xF888};
    for (int s = 0; s < 6; s++) interface.Add(2620 + s, Framed(44, 20, 0xFFFF, states[s]));
    for (int kind = 0; kind < 10; kind++) {
      interface.Add(2630 + kind, Framed(12, 12, 0xFFFF, static_cast<uint16_t>(0xF248 + kind * 0x0131)));
    }
    interface.Add(2656 + 2, Framed(12, 12, 0xFFFF, 0xF0F0));
    interface.Add(1517, Framed(16, 8, 0xFAAA, 0xF444));
    interface.Add(1518, Framed(16, 8, 0xF444, 0xF333));
    interface.Add(1519, Framed(16, 8, 0xFAAA, 0xF444));
    StartGui(interface, GetParam(), GetParam() == 800 ? 600 : 768);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
    player.SetName("Me");
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
    global->m_TalkMgr.m_bAddSysTime = false;
  }
  void TearDown() override {
    g_pMainWnd->CloseMember(g_pMainWnd->m_pMessageWnd);
    gui_test::GuiFrameTest::TearDown();
    g_pGlobalData = nullptr;
    global.reset();
    g_pCharacter = nullptr;
  }
  template <class F>
  void Frames(F draw) {
    for (int pass = 0; pass < 2; pass++) {
      Begin(0xFF000000);
      draw();
      End();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
  }
  platform::ScopedManualClock clock;
  CCharacter player;
  std::unique_ptr<CGlobalData> global;
};

TEST_P(MessageWndGoldenTest, TabsLabelsWrappedLinesAndASelection) {
  g_pMainWnd->Msg(WND_MESSAGE, 0, 0);
  auto* pane = dynamic_cast<CMessageWndS*>(g_pMainWnd->m_pMessageWnd);
  ASSERT_NE(pane, nullptr);
  CTalkMgr& talk = global->m_TalkMgr;
  talk.PushLineMsg(0, "Ann: anyone for the lake?", 255);
  talk.PushLineMsg(4, "The gates open at noon", 251);
  talk.PushLineMsg(3, ("Bo: " + std::string(90, 'w')).c_str(), 255);  // wraps at either width
  talk.PushLineMsg(12, "You found 3 shells", 255, 0, 0, 0, 1);
  talk.PushLineMsg(2, "Kay: ready", 255);  // the team tab lights up
  player.m_dwChannelHidden = 8;            // the guild tab is hidden
  talk.SetSelBegin(0, 2, 2, 12);
  talk.SetSelEnd(0, 3, 5, 30);
  Frames([] { g_pMainWnd->Draw(); });
  ExpectWindowGolden("message_pane_" + std::to_string(GetParam()), pane, kFolder);
}

INSTANTIATE_TEST_SUITE_P(ScreenWidths, MessageWndGoldenTest, ::testing::Values(800, 1024));

}  // namespace
