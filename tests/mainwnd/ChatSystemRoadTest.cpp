// The chat box and the system menu end to end, through the real platform
// message queue, the window procedure, CInput, the frame loop, the real
// connection and the hub: in a windowed game a click on the built-in box's
// switch button (857 type 2) makes the chat side window, and a guild line
// from the scripted game server shows in the side window's box and lights
// its tab; the settings opened from the system menu take a dragged sound
// volume into "data/config.ini" on OK, and open again where they stood.
#include <atomic>
#include <memory>

#include "engine/app/App.h"
#include "engine/core/Config.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/gfx/Graphic.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlRadioGroup.h"
#include "gui/CtrlScroll.h"
#include "gui/RichTextViewer.h"
#include "gui/TextContext.h"
#include "login/RoadFixture.h"
#include "mainwnd/ExtraMsgWnd.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/SystemWnd.h"
#include "net/GameNet.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "world/Character.h"

namespace chat_road_test {

using gamescript::Message;
using test::FrameRoad;

class ChatRoadTest : public road_test::RoadTest {
 protected:
  static constexpr WPARAM kF11 = VK_F1 + 10;
  static void PressF11() {
    FrameRoad::Post(WM_KEYDOWN, kF11, 0, 0);
    FrameRoad::Post(WM_KEYUP, kF11, 0, 0);
  }
  void SetUp() override {
    RoadTest::SetUp();
    g_pCharacter = &player;
    global = std::make_unique<CGlobalData>();  // after the player, as start-up makes them: the box documents exist
    g_pGlobalData = global.get();
    CExtraMsgWnd::LastHeight() = 0;
    g_pChatInput = new CInput;  // the side window's own input, as start-up makes it
  }
  void TearDown() override {
    if (g_App.hChatWnd) SendMessage(g_App.hWnd, WM_GAME_CHAT_WINDOW, 0, 0);
    delete g_pChatMainWnd;
    g_pChatMainWnd = nullptr;
    delete g_pChatInput;
    g_pChatInput = nullptr;
    m_pRoot->CloseMember(m_pRoot->m_pExtraMsg);
    m_pRoot->m_pGamePanel = nullptr;
    delete m_pRoot;
    g_pMainWnd = m_pRoot = nullptr;
    g_pGlobalData = nullptr;
    global.reset();
    g_pCharacter = nullptr;
    RoadTest::TearDown();
  }

  std::unique_ptr<CGlobalData> global;
  CCharacter player;
  CGamePanelWndQ panel;  // its measures only: the built-in box stands on it
};

TEST_F(ChatRoadTest, SwitchButtonMakesTheSideWindowWhoseBoxShowsNewLines) {
  std::atomic<bool> sideOpen{false};
  CScriptServer server({SServerStep::WaitUntil([&] { return sideOpen.load(); }),
                        SServerStep::Send(Message(104, 0, 128, 0, 0, "Ann: gather at the hall")),
                        SServerStep::AwaitClose()},
                       15000);
  ASSERT_TRUE(server.Start());
  g_pGameNet->SetServer(0, "127.0.0.1", server.Port());
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Until([&] { return g_pGameNet->GetSlot(0)->bConnected != 0; }));

  m_pRoot->m_nGameState = GAMESTATE_GAME;
  g_pGameData->m_Config.m_bWindowed = 1;
  g_App.bNarrowScreen = 0;
  panel.m_nWidth = m_pRoot->m_nWidth;
  panel.m_nHeight = 60;
  m_pRoot->m_pGamePanel = &panel;
  m_pRoot->Msg(WND_EXTRA_MSG, 1, 7);
  auto* box = static_cast<CExtraMsgWnd*>(m_pRoot->m_pExtraMsg);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(Until([&] { return box->m_pSwitchButton->m_nWidth > 0; }));

  ClickOn(box->m_pSwitchButton);
  ASSERT_TRUE(Until([] { return g_pChatMainWnd != nullptr && g_pChatMainWnd->m_pExtraMsgWnd != nullptr; }));
  EXPECT_EQ(m_pRoot->m_pExtraMsg, nullptr) << "the built-in box went";
  EXPECT_NE(g_App.hChatWnd, nullptr);
  char remembered[8] = {};
  GetConfigString("ExtraStandAlone", remembered, sizeof remembered);
  EXPECT_STREQ(remembered, "yes");
  CExtraMsgWnd* side = g_pChatMainWnd->m_pExtraMsgWnd;
  EXPECT_EQ(side->Mode(), CExtraMsgWnd::MODE_SIDE);
  sideOpen = true;

  CTextContext* shown = side->m_pViewers[0]->m_pView->GetDoc();
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(Until([&] { return shown->ParagraphCount() == 1; })) << server.Error();
  EXPECT_EQ(shown->Paragraphs()[0], "Ann: gather at the hall");
  EXPECT_EQ(side->m_pViewers[0]->m_pTabs->m_Buttons[4]->m_bBlink, 1) << "the guild tab is lit";

  // The side box's switch button, clicked in the side window, docks the box again.
  CCtrlButtonS* dock = side->m_pSwitchButton;
  const int x = dock->m_nScreenX + dock->m_nWidth / 2, y = dock->m_nScreenY + dock->m_nHeight / 2;
  const LPARAM at = static_cast<LPARAM>(static_cast<uint16_t>(x) | static_cast<uint32_t>(y) << 16);
  PostMessage(g_App.hChatWnd, WM_MOUSEMOVE, 0, at);
  PostMessage(g_App.hChatWnd, WM_LBUTTONDOWN, 1, at);
  PostMessage(g_App.hChatWnd, WM_LBUTTONUP, 0, at);
  ASSERT_TRUE(Until([&] { return g_pChatMainWnd == nullptr && m_pRoot->m_pExtraMsg != nullptr; }));
  EXPECT_EQ(g_App.hChatWnd, nullptr);
  EXPECT_EQ(static_cast<CExtraMsgWnd*>(m_pRoot->m_pExtraMsg)->Mode(), CExtraMsgWnd::MODE_BUILT_IN);

  g_pGameNet->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(ChatRoadTest, SettingsFromTheSystemMenuWriteADraggedSoundVolume) {
  m_pRoot->m_nGameState = GAMESTATE_GAME;
  g_pGameData->m_Config.m_nSoundVol = 20;
  SetConfigString("SoundVol", "unset");
  CSystemConfigWndQ::ClassValues() = {145, 3, 51, true};
  CSystemWndQ::ClassValues() = {0, 0, 49, true};
  // The frames: room for the menu's column and the settings' pages.
  for (int state : {0, 1}) {
    test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(49, state))] = {140, 220};
    for (int page = 0; page < 3; page++) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(51 + page, state))] = {240, 210};
    }
  }
  // F11 opens the system menu.
  PressF11();
  ASSERT_TRUE(Until([&] { return dynamic_cast<CSystemWndQ*>(m_pRoot->m_pSystemWnd) != nullptr; }));
  auto* menu = static_cast<CSystemWndQ*>(m_pRoot->m_pSystemWnd);
  ASSERT_TRUE(Until([&] { return menu->m_pButtons[CSystemWndQ::BUTTON_SETTINGS]->m_nWidth > 0; }));

  ClickOn(menu->m_pButtons[CSystemWndQ::BUTTON_SETTINGS]);
  ASSERT_TRUE(Until([&] { return dynamic_cast<CSystemConfigWndQ*>(m_pRoot->m_pSystemConfig) != nullptr; }));
  auto* settings = static_cast<CSystemConfigWndQ*>(m_pRoot->m_pSystemConfig);
  const POINT placed = {settings->m_nScreenX, settings->m_nScreenY};
  ClickOn(settings->m_pTabs[CSystemConfigWndQ::PAGE_SOUND]);
  ASSERT_TRUE(Until([&] { return settings->m_pSoundVol != nullptr; }));
  CCtrlScroll* bar = settings->m_pSoundVol;
  const int start = bar->GetPos();
  EXPECT_EQ(start, 20);

  // The thumb is dragged 60 pixels to the right.
  const int x = bar->m_nScreenX + bar->m_nThumbX + bar->m_nThumbWidth / 2;
  const int y = bar->m_nScreenY + bar->m_nThumbY + bar->m_nThumbHeight / 2;
  FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
  FrameRoad::Post(WM_LBUTTONDOWN, 0, x, y);
  FrameRoad::Post(WM_MOUSEMOVE, 0x0001, x + 60, y);
  FrameRoad::Post(WM_LBUTTONUP, 0, x + 60, y);
  ASSERT_TRUE(Until([&] { return bar->GetPos() > start + 20; }));
  const int dragged = bar->GetPos();

  ClickOn(settings->m_pOK);
  ASSERT_TRUE(Until([&] { return m_pRoot->m_pSystemConfig == nullptr; }));
  EXPECT_EQ(g_pGameData->m_Config.m_nSoundVol, dragged);
  char written[16] = {};
  GetConfigString("SoundVol", written, sizeof written);
  EXPECT_EQ(std::string(written), std::to_string(dragged));

  // Opened again from the menu, the settings stand where they stood, beside
  // the menu and inside the screen.
  ClickOn(menu->m_pButtons[CSystemWndQ::BUTTON_SETTINGS]);
  ASSERT_TRUE(Until([&] { return dynamic_cast<CSystemConfigWndQ*>(m_pRoot->m_pSystemConfig) != nullptr; }));
  settings = static_cast<CSystemConfigWndQ*>(m_pRoot->m_pSystemConfig);
  EXPECT_EQ(settings->m_nScreenX, placed.x);
  EXPECT_EQ(settings->m_nScreenY, placed.y);
  EXPECT_LE(settings->m_nScreenX + settings->m_nWidth, g_pGraphic->GetWidth());
  EXPECT_LE(settings->m_nScreenY + settings->m_nHeight, g_pGraphic->GetHeight());
  ClickOn(settings->m_pOK);
  ASSERT_TRUE(Until([&] { return m_pRoot->m_pSystemConfig == nullptr; }));
  // F11 again closes the menu.
  PressF11();
  ASSERT_TRUE(Until([&] { return m_pRoot->m_pSystemWnd == nullptr; }));
}

}  // namespace chat_road_test
