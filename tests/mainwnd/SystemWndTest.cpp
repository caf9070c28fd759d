// The system menu, the window beside it (settings or exit choices) and the
// microphone window on the harness's root: the codes 815, 816 and 840, the
// settings window's pages and the keys it writes and applies when it goes.
#include <string>

#include "model/chat/ZerbOrvek.h"
#include "engine/core/Audio.h"
#include "engine/core/Config.h"
#include "engine/core/ConfigData.h"
#include "engine/game/GameData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "engine/game/MsgBoxMgr.h"
#include "mainwnd/SystemWnd.h"
#include "platform/audio/RecordingAudio.h"
#include "support/app/MainWndFixture.h"
#include "support/app/MsgBoxes.h"

namespace {

const char* const kWrittenKeys[] = {"FullScreen", "SelfCursor", "DropGoodAlert", "ShowEnemyHP", "Light",
                                    "Weather",    "Smooth",     "CtrlColor4",    "Sound",       "SoundVol",
                                    "MusicOn",    "NameShow",   "MusicVol",      "ScrSaver",    "ScreenMode"};

class SystemWndTest : public mainwnd_test::MainWndTest {
 protected:
  void SetUp() override {
    MainWndTest::SetUp();
    g_pAudio = &audio;
    CConfigData& live = g_pGameData->m_Config;
    live.m_bWindowed = 1;
    live.m_nSoundVol = 40;
    live.m_bSoundOn = 1;
    live.m_nMusicVol = 30;
    live.m_bMusicOn = 0;
    live.m_nNameShow = 0;
    live.m_nLight = 1;
    live.m_nFrameFactor = 2;
    live.m_nScrSaver = 60;
    live.m_bGraphicMode = 1;
    live.SetControlColor(4, 3);
    for (const char* key : kWrittenKeys) SetConfigString(key, "unset");
    // Each test's windows open where the classes start.
    CSystemWndQ::ClassValues() = {0, 0, 49, true};
    CSystemYesNoWndQ::ClassValues() = {145, 3, 54, true};
    CSystemConfigWndQ::ClassValues() = {145, 3, 51, true};
    CMicVolWndQ::ClassValues() = {145, -30, 104, true};
    CZerbOrvek::SetVoicePeer(nullptr, 0, false);
  }
  void TearDown() override {
    Send(WND_SYSTEM, 0, 0);
    Send(WND_MIC_VOLUME, 0, 0);
    CMsgBoxMgr::Clear();
    g_pAudio = nullptr;
    CZerbOrvek::SetVoicePeer(nullptr, 0, false);
    MainWndTest::TearDown();
  }
  // A key as the config file holds it (read back with ASCII lowered).
  static std::string Key(const char* key) {
    char value[32] = {};
    GetConfigString(key, value, sizeof value);
    return value;
  }
  CSystemConfigWndQ* Settings() { return dynamic_cast<CSystemConfigWndQ*>(m_pRoot->m_pSystemConfig); }
  CSystemConfigWndQ* OpenSettings() {
    Send(WND_SYSTEM, 2, 0);
    Send(WND_SYSTEM_SUB, 1, 0);
    return Settings();
  }
  static void Press(CCtrlButtonS* button) {
    ASSERT_NE(button, nullptr);
    button->OnClick(0);
  }
  // A slider dragged to a position: the bar tells its window.
  static void Drag(CCtrlScroll* bar, int position) {
    bar->SetPos(position);
    bar->m_pParent->Msg(CN_SCROLL, bar->GetPos(), reinterpret_cast<intptr_t>(bar));
  }
  int AudioParameter(int kind) const {
    int value = -1;
    for (const platform::AudioCall& c : audio.calls) {
      if (c.position == AUDIO_OP_SET_PARAMETER && c.args[0] == kind) value = static_cast<int>(c.args[1]);
    }
    return value;
  }

  platform::RecordingAudio audio;
};

TEST_F(SystemWndTest, MenuTogglesAndTakesItsChildWindowAlong) {
  Send(WND_SYSTEM, 1, 0);
  ASSERT_NE(m_pRoot->m_pSystemWnd, nullptr);
  auto* menu = dynamic_cast<CSystemWndQ*>(m_pRoot->m_pSystemWnd);
  ASSERT_NE(menu, nullptr);
  Press(menu->m_pButtons[CSystemWndQ::BUTTON_SETTINGS]);  // 816 type 1
  CSystemConfigWndQ* settings = Settings();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->m_pTabHolder, menu) << "attached to the menu";
  EXPECT_EQ(settings->m_nScreenX, menu->m_nScreenX + 145);
  EXPECT_EQ(settings->m_nScreenY, menu->m_nScreenY + 3);
  Send(WND_SYSTEM, 1, 0);
  EXPECT_EQ(m_pRoot->m_pSystemWnd, nullptr);
  EXPECT_EQ(m_pRoot->m_pSystemConfig, nullptr) << "the menu's child closes with it";
  Send(WND_SYSTEM, 2, 0);
  Send(WND_SYSTEM, 2, 0);
  EXPECT_NE(m_pRoot->m_pSystemWnd, nullptr) << "type 2 only opens";

  // The unavailable button alerts; 1313 sets its state.
  menu = static_cast<CSystemWndQ*>(m_pRoot->m_pSystemWnd);
  Press(menu->m_pButtons[CSystemWndQ::BUTTON_UNAVAILABLE]);
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.strText, "该功能目前无法使用");
  Send(MW_SYSTEM_WND, 0, 1);
  EXPECT_EQ(menu->m_pButtons[CSystemWndQ::BUTTON_UNAVAILABLE]->GetState(), 1);
  Press(menu->m_pButtons[CSystemWndQ::BUTTON_CLOSE]);
  EXPECT_EQ(m_pRoot->m_pSystemWnd, nullptr);
}

// The settings window beside a menu dragged to the screen's right edge, and
// reopened after OK, lies inside the screen.
TEST_F(SystemWndTest, SettingsBesideAMenuAtTheScreensEdgeStayOnTheScreen) {
  Send(WND_SYSTEM, 2, 0);
  auto* menu = dynamic_cast<CCtrlWindowS*>(m_pRoot->m_pSystemWnd);
  ASSERT_NE(menu, nullptr);
  menu->MoveScreen(m_pRoot->m_nWidth - menu->m_nWidth, 0);
  for (int opening = 0; opening < 2; opening++) {
    Send(WND_SYSTEM_SUB, 1, 0);
    CSystemConfigWndQ* settings = Settings();
    ASSERT_NE(settings, nullptr) << opening;
    EXPECT_GT(settings->m_nWidth, 0);
    EXPECT_LE(settings->m_nScreenX + settings->m_nWidth, m_pRoot->m_nWidth) << opening;
    EXPECT_GE(settings->m_nScreenX, 0) << opening;
    settings->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(settings->m_pOK));
    Send(WND_SYSTEM_SUB, 3, 0);  // what the OK posts
  }
}

// 816 type 2 over the open settings window closes it, which writes its
// changes, and opens the exit choices in its place.
TEST_F(SystemWndTest, ExitChoicesReplaceTheSettingsWindowWhichWritesItsChanges) {
  CSystemConfigWndQ* settings = OpenSettings();
  ASSERT_NE(settings, nullptr);
  Press(settings->m_pTabs[CSystemConfigWndQ::PAGE_SOUND]);
  Drag(settings->m_pSoundVol, 77);
  Press(settings->m_pTabs[CSystemConfigWndQ::PAGE_GAME]);  // commits the sound page
  Send(WND_SYSTEM_SUB, 2, 0);
  EXPECT_EQ(Settings(), nullptr);
  auto* exits = dynamic_cast<CSystemYesNoWndQ*>(m_pRoot->m_pSystemConfig);
  ASSERT_NE(exits, nullptr);
  EXPECT_EQ(exits->m_pTabHolder, m_pRoot->m_pSystemWnd);
  EXPECT_EQ(Key("SoundVol"), "77");
  EXPECT_EQ(g_pGameData->m_Config.m_nSoundVol, 77);
  EXPECT_EQ(AudioParameter(1), 77) << "handed to the audio engine";
  EXPECT_EQ(exits->m_pButtons[CSystemYesNoWndQ::BUTTON_SELECTION]->m_nSkinType, 159);
  m_Player.m_bDead = 1;
  Send(WND_SYSTEM_SUB, 2, 0);
  exits = static_cast<CSystemYesNoWndQ*>(m_pRoot->m_pSystemConfig);
  EXPECT_EQ(exits->m_pButtons[CSystemYesNoWndQ::BUTTON_SELECTION]->m_nSkinType, 278) << "while dead";
}

// A page committed by its tab is applied even when the window is cancelled;
// the shown page's uncommitted controls are dropped; keys that did not
// change are not written.
TEST_F(SystemWndTest, CancelKeepsCommittedPagesAndUnchangedKeysStayUnwritten) {
  const int names = g_pGameData->m_Config.m_nNameShow;
  CSystemConfigWndQ* settings = OpenSettings();
  Press(settings->m_pTabs[CSystemConfigWndQ::PAGE_SOUND]);
  Drag(settings->m_pSoundVol, 55);
  Press(settings->m_pTabs[CSystemConfigWndQ::PAGE_GAME]);
  settings = Settings();
  Press(settings->m_pNames);  // not committed: Cancel drops it
  Press(settings->m_pCancel);
  EXPECT_EQ(Settings(), nullptr);
  EXPECT_EQ(Key("SoundVol"), "55");
  for (const char* key : kWrittenKeys) {
    if (std::string(key) != "SoundVol") {
      EXPECT_EQ(Key(key), "unset") << key;
    }
  }
  EXPECT_EQ(g_pGameData->m_Config.m_nNameShow, names);
}

// What each key is written as, and the light's 2 counting as unchanged.
TEST_F(SystemWndTest, ChangedKeysAreWrittenInTheirForms) {
  CConfigData& live = g_pGameData->m_Config;
  CConfigData& work = g_pGameData->m_WorkConfig;
  work = live;
  work.m_nFrameFactor = 0;
  work.m_bWindowed = 1;
  work.m_nLight = 2;
  work.m_nNameShow = 1;
  work.m_bSoundOn = 0;
  work.SetControlColor(4, 6);
  CSystemConfigWndQ::WriteChanges(work, live);
  EXPECT_EQ(Key("Smooth"), "0");
  EXPECT_EQ(Key("NameShow"), "yes");
  EXPECT_EQ(Key("Sound"), "no");
  EXPECT_EQ(Key("CtrlColor4"), "6");
  EXPECT_EQ(Key("Light"), "unset") << "2 counts as unchanged";
  EXPECT_EQ(Key("FullScreen"), "unset");
  EXPECT_EQ(live.m_nFrameFactor, 0);
  work.m_nFrameFactor = 2;
  CSystemConfigWndQ::WriteChanges(work, live);
  EXPECT_EQ(Key("Smooth"), "2");
}

// A new screen size writes nothing at close but asks to restart (1548).
TEST_F(SystemWndTest, ScreenModeChangeAsksToRestart) {
  CSystemConfigWndQ* settings = OpenSettings();
  ASSERT_EQ(settings->m_nCurPage, CSystemConfigWndQ::PAGE_GRAPHICS);
  Press(settings->m_pScreenMode);
  Press(settings->m_pOK);
  EXPECT_EQ(Settings(), nullptr);
  EXPECT_EQ(Key("ScreenMode"), "unset");
  tagMsgBoxInfo box;
  ASSERT_TRUE(test::TakeMsgBox(box));
  EXPECT_EQ(box.nOkCode, static_cast<intptr_t>(MB_DISPLAY_SETTINGS));
  EXPECT_EQ(box.nOkType, 4);
  EXPECT_EQ(box.nOkStyle, 4);
  EXPECT_EQ(box.nCancelStyle, 5);
  EXPECT_NE(box.dwFlags & MSGBOX_CANCEL, 0u);
  EXPECT_TRUE(CSystemConfigWndQ::NeedsRestart(g_pGameData->m_WorkConfig, g_pGameData->m_Config));
}

// The arrows keep the scheme within 0 to 8 and preview it at once; Cancel
// takes the preview back.
TEST_F(SystemWndTest, SchemeArrowsAreClampedAndCancelUndoesThePreview) {
  g_pGameData->m_Config.SetControlColor(4, 7);
  CSystemConfigWndQ* settings = OpenSettings();
  EXPECT_EQ(settings->m_nScheme, 7);
  for (int i = 0; i < 3; i++) Press(settings->m_pRight);
  EXPECT_EQ(settings->m_nScheme, 8);
  EXPECT_EQ(g_pGameData->m_WorkConfig.GetControlColor(4), 8);
  for (int i = 0; i < 10; i++) Press(settings->m_pLeft);
  EXPECT_EQ(settings->m_nScheme, 0);
  EXPECT_EQ(settings->m_wSample, 0xFFA4);
  Press(settings->m_pCancel);
  EXPECT_EQ(g_pGameData->m_WorkConfig.GetControlColor(4), 7);
  EXPECT_EQ(Key("CtrlColor4"), "unset");
}

// The screen-saver slider changes the live delay at once; Cancel restores
// it; with status bit 8 clear the enemy-health check is off and disabled.
TEST_F(SystemWndTest, GamePageScreenSaverAndEnemyHealth) {
  g_pGameData->m_Config.m_bShowEnemyHP = 1;
  m_Player.m_SelfHelper.ClearStatus(8);
  CSystemConfigWndQ* settings = OpenSettings();
  Press(settings->m_pTabs[CSystemConfigWndQ::PAGE_GAME]);
  settings = Settings();
  EXPECT_EQ(settings->m_pEnemyHP->GetState(), 0);
  EXPECT_FALSE(settings->m_pEnemyHP->IsEnable());
  Drag(settings->m_pScrSaver, 20);
  EXPECT_EQ(g_pGameData->m_Config.m_nScrSaver, 20);
  Press(settings->m_pCancel);
  EXPECT_EQ(g_pGameData->m_Config.m_nScrSaver, 60);
  EXPECT_EQ(Key("ScrSaver"), "unset");

  settings = OpenSettings();
  Press(settings->m_pTabs[CSystemConfigWndQ::PAGE_GAME]);
  settings = Settings();
  Drag(settings->m_pScrSaver, 20);
  Press(settings->m_pOK);
  EXPECT_EQ(Key("ShowEnemyHP"), "no") << "OK switches the option off";
  EXPECT_EQ(Key("ScrSaver"), "20");
}

// Default sets the shown page's controls only; OK commits them.
TEST_F(SystemWndTest, DefaultsOfTheShownPage) {
  CSystemConfigWndQ* settings = OpenSettings();
  Press(settings->m_pTabs[CSystemConfigWndQ::PAGE_SOUND]);
  settings = Settings();
  Press(settings->m_pDefault);
  EXPECT_EQ(settings->m_pSoundVol->GetPos(), 80);
  EXPECT_EQ(settings->m_pMusic->GetState(), 1);
  Press(settings->m_pOK);
  EXPECT_EQ(Key("SoundVol"), "80");
  EXPECT_EQ(Key("MusicVol"), "80");
  EXPECT_EQ(Key("MusicOn"), "yes");
  EXPECT_EQ(Key("Light"), "unset") << "the graphics page was not shown";
}

TEST_F(SystemWndTest, MicrophoneWindow) {
  Send(WND_MIC_VOLUME, 0, 0);
  EXPECT_EQ(m_pRoot->m_pMicVol, nullptr) << "type 0 never opens";
  g_pGameData->m_Config.m_bIMVoiceTalk = 0;
  g_pGameData->m_Config.m_nIMMicVol = 70;
  Send(WND_MIC_VOLUME, 1, 0);
  auto* mic = dynamic_cast<CMicVolWndQ*>(m_pRoot->m_pMicVol);
  ASSERT_NE(mic, nullptr);
  EXPECT_EQ(mic->m_pMicCheck->GetState(), 1) << "ticked while the microphone is off";
  EXPECT_NEAR(mic->m_pVolume->GetPos(), 30, 1) << "100 - the volume, as near as the bar's pixels give it";
  Press(mic->m_pMicCheck);
  EXPECT_TRUE(g_pGameData->m_Config.m_bIMVoiceTalk);
  Drag(mic->m_pVolume, 10);
  EXPECT_EQ(g_pGameData->m_Config.m_nIMMicVol, 100 - mic->m_pVolume->GetPos()) << "the top is the loudest";
  EXPECT_GE(g_pGameData->m_Config.m_nIMMicVol, 89);
  mic->Draw();
  EXPECT_FALSE(mic->m_pHangUp->IsShow());
  CZerbOrvek::SetVoicePeer("Ann", 0, false);
  mic->Draw();
  EXPECT_TRUE(mic->m_pHangUp->IsShow());
  Press(mic->m_pHangUp);
  EXPECT_EQ(CZerbOrvek::GetVoicePeer(nullptr), nullptr);
  mic->Draw();
  EXPECT_FALSE(mic->m_pHangUp->IsShow()) << "gone as soon as the call ends";
  Send(WND_MIC_VOLUME, 0, 0);
  EXPECT_EQ(m_pRoot->m_pMicVol, nullptr);
}

}  // namespace
