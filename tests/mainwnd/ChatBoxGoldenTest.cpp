// Frames of the chat box drawn by the real renderer on the headless device:
// built into the game window on top of the game panel, and filling the chat
// side window over its tiles. Regenerate the images on purpose with
// ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/AppState.h"
#include "engine/core/Input.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "mainwnd/ExtraMsgWnd.h"
#include "mainwnd/GamePanelWnd.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"

namespace {

using gui_test::Framed;

constexpr char kChatGoldenFolder[] = "tests/mainwnd/golden/";

class ChatBoxGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    clock.now = 10000;
    packwriter::PackWriter interface;
    for (int channel = 0; channel < 7; channel++) {  // the tabs, each its own shade, pressed lighter
      for (int state = 0; state < 3; state++) {
        interface.Add(GetSkinTexId(CChannelViewer::kFirstTabLook + channel, state),
                      Framed(30, 22, state == 2 ? 0xFFF0 : 0xFFFF, static_cast<uint16_t>(0xF248 + channel * 0x0110)));
      }
    }
    interface.Add(GetSkinTexId(CChannelViewer::kFunctionLook, 0), Framed(22, 22, 0xFFFF, 0xFA80));
    interface.Add(GetSkinTexId(CExtraMsgWnd::kSwitchLookBuiltIn, 0), Framed(20, 18, 0xFFFF, 0xF0A0));
    interface.Add(GetSkinTexId(CExtraMsgWnd::kSwitchLookSide, 0), Framed(20, 18, 0xFFFF, 0xF0AA));
    interface.Add(GetSkinTexId(CExtraMsgWnd::kHangUpLook, 0), Framed(20, 18, 0xFFFF, 0xFA00));
    for (int piece = 0; piece < CCtrlWindowS::FRAME_PIECES; piece++) {  // the box's frame
      interface.Add(2760 + piece, gui_test::Block(6, 6, 0xF9AB));
    }
    interface.Add(CChatMainWnd::kFirstTilePicture + 1, Framed(40, 40, 0xF556, 0xF445));
    interface.Add(CChatMainWnd::kFirstCornerPicture + 2, Framed(60, 80, 0xFFFF, 0xF8A4));
    StartGui(interface, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;  // status bit 6: the chat box and its documents
    global = std::make_unique<CGlobalData>();
    g_pGlobalData = global.get();
    CExtraMsgWnd::LastHeight() = 0;
  }
  void TearDown() override {
    delete g_pChatMainWnd;
    g_pChatMainWnd = nullptr;
    delete g_pChatInput;
    g_pChatInput = nullptr;
    g_pMainWnd->CloseMember(g_pMainWnd->m_pExtraMsg);
    g_pMainWnd->m_pGamePanel = nullptr;
    gui_test::GuiFrameTest::TearDown();
    g_pGlobalData = nullptr;
    global.reset();
    g_pCharacter = nullptr;
  }
  static void Chat() {
    CTalkMgr& talk = g_pGlobalData->m_TalkMgr;
    talk.PushLineMsg(0, "Ann: anyone for the lake?", 255);
    talk.PushLineMsg(1, "Guild: meet at the hall", 255);
    talk.PushLineMsg(4, "The gates open at noon", 255);
    talk.PushLineMsg(3, "Bo: see you there", 255);
    talk.PushLineMsg(12, "You found 3 shells", 255);
  }
  // Twice, the pictures loaded between, after the box has settled.
  template <class F>
  void Frames(F draw) {
    clock.now += 600;
    for (int pass = 0; pass < 2; pass++) {
      Begin(0xFF000000);
      draw();
      End();
      while (g_pTexManage->RunLoaderOnce()) {
      }
    }
  }

  static constexpr int kWidth = 640, kHeight = 480;
  platform::ScopedManualClock clock;
  CCharacter player;
  std::unique_ptr<CGlobalData> global;
};

TEST_F(ChatBoxGoldenTest, BuiltInBoxOnThePanel) {
  CGamePanelWndQ panel;  // its measures only
  panel.m_nWidth = kWidth;
  panel.m_nHeight = 60;
  g_pMainWnd->m_pGamePanel = &panel;
  CExtraMsgWnd::LastHeight() = 120;
  g_pMainWnd->Msg(WND_EXTRA_MSG, 1, 7);
  ASSERT_NE(g_pMainWnd->m_pExtraMsg, nullptr);
  Chat();
  Frames([] { g_pMainWnd->Draw(); });
  ExpectGuiGolden("chat_box_built_in", kChatGoldenFolder);
  g_pMainWnd->CloseMember(g_pMainWnd->m_pExtraMsg);
  g_pMainWnd->m_pGamePanel = nullptr;
}

TEST_F(ChatBoxGoldenTest, SideWindowWithTwoViewersOverItsTiles) {
  g_App.rcChat = {0, 0, 240, kHeight};
  g_pGlobalData->m_ExtraMsg.m_wBackground[0] = 1;
  g_pGlobalData->m_ExtraMsg.m_wBackground[1] = 2;
  g_pChatInput = new CInput;  // the side window's own input, as the engine makes it
  g_pChatMainWnd = new CChatMainWnd;
  g_pChatMainWnd->Create();
  ASSERT_NE(g_pChatMainWnd->m_pExtraMsgWnd, nullptr);
  Chat();
  Frames([] { g_pChatMainWnd->Draw(); });
  ExpectGuiGolden("chat_side_window", kChatGoldenFolder);
  g_App.rcChat = {800, 0, 1020, 600};
}

}  // namespace
