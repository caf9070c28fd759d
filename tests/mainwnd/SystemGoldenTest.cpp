// Frames of the system menu's windows drawn by the real renderer on the
// headless device: the menu with the exit choices beside it, the settings
// window's three pages beside the menu, and the microphone window.
// Regenerate the images on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R mainwnd.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/chat/ZerbOrvek.h"
#include "engine/core/ConfigData.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "mainwnd/SystemWnd.h"
#include "world/Character.h"

namespace {

using gui_test::AddFramedLook;
using gui_test::Framed;

constexpr char kSystemGoldenFolder[] = "tests/mainwnd/golden/";

// The frames of the menu, the settings pages, the exit choices and the
// microphone window, and the looks of their buttons.
packwriter::PackWriter SystemPictures() {
  packwriter::PackWriter pack;
  for (int state = 0; state < 2; state++) {
    pack.Add(GetWindowFrameTexId(49, state), Framed(140, 210, 0xFCCC, 0xF335));
    for (int page = 0; page < 3; page++) {
      pack.Add(GetWindowFrameTexId(51 + page, state), Framed(240, 210, 0xFCCC, static_cast<uint16_t>(0xF353 + page)));
    }
    pack.Add(GetWindowFrameTexId(54, state), Framed(170, 200, 0xFCCC, 0xF533));
    pack.Add(GetWindowFrameTexId(104, state), Framed(60, 180, 0xFCCC, 0xF344));
  }
  for (int look : {151, 152, 153, 380}) AddFramedLook(pack, look, 100, 30, 0xF46A);
  for (int look : {159, 160, 161, 278}) AddFramedLook(pack, look, 90, 40, 0xF6A4);
  for (int look : {163, 164, 165}) AddFramedLook(pack, look, 30, 45, 0xF4A6);
  for (int look : {162, 4, 5}) AddFramedLook(pack, look, 56, 22, 0xF666);
  for (int look : {166, 180, 146}) AddFramedLook(pack, look, 16, 16, 0xF2F2);
  for (int look : {88, 89}) AddFramedLook(pack, look, 14, 16, 0xFA82);
  AddFramedLook(pack, 420, 40, 20, 0xFA22);
  return pack;
}

class SystemGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    StartGui(SystemPictures(), kWidth, kHeight);
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
    CSystemWndQ::ClassValues() = {0, 0, 49, true};
    CSystemYesNoWndQ::ClassValues() = {145, 3, 54, true};
    CSystemConfigWndQ::ClassValues() = {145, 3, 51, true};
    CMicVolWndQ::ClassValues() = {145, -30, 104, true};
    CConfigData& live = g_pGameData->m_Config;
    live.m_b1024Mode = 1;
    live.m_nLight = 1;
    live.m_nFrameFactor = 2;
    live.SetControlColor(4, 3);
    live.m_bSoundOn = 1;
    live.m_nSoundVol = 70;
    live.m_nMusicVol = 25;
    live.m_bDropGoodAlert = 1;
    live.m_nNameShow = 1;
    live.m_nScrSaver = 50;
  }
  void TearDown() override {
    g_pMainWnd->Msg(WND_SYSTEM, 0, 0);
    g_pMainWnd->Msg(WND_MIC_VOLUME, 0, 0);
    CZerbOrvek::SetVoicePeer(nullptr, 0, false);
    gui_test::GuiFrameTest::TearDown();
    g_pCharacter = nullptr;
  }
  // Twice, the pictures loaded between.
  void DrawFrames() {
    DrawRoot();
    while (g_pTexManage->RunLoaderOnce()) {
    }
    DrawRoot();
  }
  CSystemConfigWndQ* Settings() const { return static_cast<CSystemConfigWndQ*>(g_pMainWnd->m_pSystemConfig); }

  static constexpr int kWidth = 640, kHeight = 480;
  CCharacter player;
};

TEST_F(SystemGoldenTest, MenuWithTheExitChoices) {
  g_pMainWnd->Msg(WND_SYSTEM, 2, 0);
  g_pMainWnd->Msg(WND_SYSTEM_SUB, 2, 0);
  ASSERT_NE(g_pMainWnd->m_pSystemConfig, nullptr);
  DrawFrames();
  ExpectGuiGolden("system_menu_exit_choices", kSystemGoldenFolder);
}

TEST_F(SystemGoldenTest, SettingsPages) {
  g_pMainWnd->Msg(WND_SYSTEM, 2, 0);
  g_pMainWnd->Msg(WND_SYSTEM_SUB, 1, 0);
  const char* const names[] = {"settings_graphics", "settings_sound", "settings_game"};
  for (int page = 0; page < CSystemConfigWndQ::kPages; page++) {
    ASSERT_NE(Settings(), nullptr);
    Settings()->m_pTabs[page]->OnClick(0);
    DrawFrames();
    ExpectGuiGolden(names[page], kSystemGoldenFolder);
  }
}

TEST_F(SystemGoldenTest, MicrophoneWindowDuringACall) {
  CZerbOrvek::SetVoicePeer("Ann", 0, false);
  g_pGameData->m_Config.m_nIMMicVol = 75;
  g_pMainWnd->Msg(WND_MIC_VOLUME, 1, 0);
  ASSERT_NE(g_pMainWnd->m_pMicVol, nullptr);
  DrawFrames();
  ExpectGuiGolden("microphone_window", kSystemGoldenFolder);
}

// One run of the renderer fixture, set up and torn down by the test itself,
// so that a test sees what one run leaves to the next in the same process.
class SystemRun : public gui_test::GuiFrameTest {
 public:
  void Start(int width, int height) {
    SetUp();
    StartGui(SystemPictures(), width, height);
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
  }
  void Finish() {
    TearDown();
    g_pCharacter = nullptr;
  }
  void TestBody() override {}

 private:
  CCharacter player;
};

// A run that opened and closed the menu on a larger screen (the menu keeps
// its place there, centred on that screen) leaves nothing to the next run:
// its menu is centred on its own screen and the settings window beside it
// lies whole on the screen.
TEST(SystemMenuPlaceTest, ARunOnALargerScreenLeavesTheNextRunsMenuCentred) {
  {
    SystemRun wide;
    wide.Start(1024, 768);
    g_pMainWnd->Msg(WND_SYSTEM, 1, 0);
    ASSERT_NE(g_pMainWnd->m_pSystemWnd, nullptr);
    EXPECT_EQ(g_pMainWnd->m_pSystemWnd->m_nScreenX, (1024 - 140) / 2);
    g_pMainWnd->Msg(WND_SYSTEM, 0, 0);
    wide.Finish();
  }
  SystemRun narrow;
  narrow.Start(800, 600);
  g_pMainWnd->Msg(WND_SYSTEM, 1, 0);
  g_pMainWnd->Msg(WND_SYSTEM_SUB, 1, 0);
  const CControl* menu = g_pMainWnd->m_pSystemWnd;
  const CControl* settings = g_pMainWnd->m_pSystemConfig;
  if (menu && settings) {
    EXPECT_EQ(menu->m_nScreenX, (800 - 140) / 2);
    EXPECT_EQ(menu->m_nScreenY, (600 - 210) / 2);
    EXPECT_EQ(settings->m_nWidth, 240);
    EXPECT_EQ(std::min(settings->m_nScreenX + settings->m_nWidth, 800) - settings->m_nScreenX, 240)
        << "the settings window's part on the screen";
  } else {
    ADD_FAILURE() << "the menu and the settings window open";
  }
  narrow.Finish();
}

}  // namespace
