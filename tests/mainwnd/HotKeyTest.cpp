// The root's input codes: the hot keys by modifier and screen state, the keys
// that open windows whatever has the focus, the full-screen switch on key up,
// the screenshot and quick-chat throttles, riding, and the chat-line keys.
#include <algorithm>
#include <string>
#include <vector>

#include "chat/PanelEdit.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/Config.h"
#include "engine/core/SharedTables.h"
#include "model/help/NewBieGuide.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/HudFixture.h"
#include "mainwnd/RideSuit.h"
#include "platform/win32/Clock.h"
#include "world/PlayerSeams.h"
#include "world/RecordingSeams.h"
#include "world/GameMap.h"
#include "worldview/GameWnd.h"

namespace {

using hud_test::SRequest;

constexpr UINT VK_SHIFT_KEY = 16, VK_CTRL_KEY = 17, VK_ALT_KEY = 18;

class HotKeyTest : public hud_test::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    clock.now = 50000;
  }
  void TearDown() override {
    g_NewBieGuide.m_nActive = 0;
    HudTest::TearDown();
  }
  // The texts and OK codes of the open boxes, sorted.
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (CControl* c = m_pRoot->FirstChild(); c; c = c->m_pNext) {
      if (!c->IsKindOf(&CCtrlMsgBoxS::s_TagClass)) continue;
      const tagMsgBoxInfo& info = static_cast<CCtrlMsgBoxS*>(c)->Request();
      texts.push_back(info.strText + ":" + std::to_string(info.nOkCode));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
  }
  // A pet of the player's pack: its serial, kind and level.
  tagGood& Pet(int slot, DWORD serial, WORD kind, WORD level) {
    tagGood& pet = m_Player.m_Items[PACKS_PET_EGGS + slot];
    pet.Clear(serial);
    pet.m_byWire[0] = 1;
    pet.m_byWire[78] = static_cast<BYTE>(kind), pet.m_byWire[79] = static_cast<BYTE>(kind >> 8);
    pet.m_byWire[72] = static_cast<BYTE>(level), pet.m_byWire[73] = static_cast<BYTE>(level >> 8);
    pet.m_byWire[GOOD_OFS_PET_MOOD] = 1;  // the current pet
    return pet;
  }

  platform::ScopedManualClock clock;
};

TEST_F(HotKeyTest, PlainHotKeysActOnlyInTheGame) {
  const struct {
    int key;
    CControl* CMainWnd::*member;
    UINT autoCode;
  } keys[] = {{'S', &CMainWnd::m_pSkillWnd, 0}, {'P', &CMainWnd::m_pPetWnd, 0}, {'T', &CMainWnd::m_pNameList, 0},
              {'B', nullptr, AUTO_NEW_PACK},    {'I', nullptr, AUTO_CHAR_EQUIP},  {'N', nullptr, AUTO_NPC_LIST}};
  m_pRoot->m_nGameState = GAMESTATE_SELECT;
  for (const auto& k : keys) Key(k.key);
  for (const auto& k : keys) {
    if (k.member) {
      EXPECT_EQ(m_pRoot->*k.member, nullptr) << static_cast<char>(k.key);
    } else {
      EXPECT_EQ(Auto(k.autoCode), nullptr) << static_cast<char>(k.key);
    }
  }
  // While the basic guide runs, none acts in the game either.
  m_pRoot->m_nGameState = GAMESTATE_GAME;
  g_NewBieGuide.m_nActive = 1;
  Key('S');
  EXPECT_EQ(m_pRoot->m_pSkillWnd, nullptr);
  g_NewBieGuide.m_nActive = 0;
  for (const auto& k : keys) {
    m_pRoot->SetFocusControl(nullptr);
    Key(k.key);
  }
  for (const auto& k : keys) {
    if (k.member) {
      EXPECT_NE(m_pRoot->*k.member, nullptr) << static_cast<char>(k.key);
    } else {
      EXPECT_NE(Auto(k.autoCode), nullptr) << static_cast<char>(k.key);
    }
  }
  // The function keys open their windows even while an edit has the focus.
  CGamePanelWndQ* panel = OpenPanel();
  panel->GetEdit()->SetFocus();
  Key(121);  // F10: the pack again, so it closes
  EXPECT_EQ(Auto(AUTO_NEW_PACK), nullptr);
  Key(122);  // F11
  EXPECT_NE(m_pRoot->m_pSystemWnd, nullptr);
  // With the chat line focused the letters are typed, not hot keys.
  m_pRoot->CloseMember(m_pRoot->m_pSkillWnd);
  panel->GetEdit()->SetFocus();
  Key('S');
  EXPECT_EQ(m_pRoot->m_pSkillWnd, nullptr);
}

TEST_F(HotKeyTest, CtrlAndAltKeys) {
  CGamePanelWndQ* panel = OpenPanel();
  ForgetSent();
  // With the chat line focused: Ctrl+I does nothing, Ctrl+A is the rest command.
  panel->GetEdit()->SetFocus();
  Chord(VK_CTRL_KEY, 'I');
  EXPECT_EQ(Auto(AUTO_CHAR_EQUIP), nullptr);
  Chord(VK_CTRL_KEY, 'A');
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 3030);
  EXPECT_EQ(Sent()[0].body, "@Rest");
  m_pRoot->SetFocusControl(nullptr);
  ForgetSent();
  Chord(VK_CTRL_KEY, 'D');
  Chord(VK_CTRL_KEY, 'Z');
  EXPECT_EQ(SentTypes(), (std::vector<WORD>{3030, 872}));
  // Alt+Q and Alt+X ask first.
  // (The box is modal and takes the keys after it: each is closed again.)
  for (const auto& [key, boxes] : {std::pair<int, int>{'Q', 1}, {'X', 1}, {'K', 0}}) {
    CMsgBoxMgr::Clear();
    Chord(VK_ALT_KEY, key);
    EXPECT_EQ(CMsgBoxMgr::QueuedCount() + CMsgBoxMgr::TrackedCount(), boxes) << static_cast<char>(key);
  }
  CMsgBoxMgr::Clear();
  // Ctrl+F: the easy play where the map allows it.
  test::EventLog().clear();
  Chord(VK_CTRL_KEY, 'F');
  m_Player.SetLevel(10);
  CGameMap map;
  map.m_byRule = 1;
  g_pGameMap = &map;
  Chord(VK_CTRL_KEY, 'F');
  g_pGameMap = nullptr;
  EXPECT_EQ(test::JoinEvents(), "root:3100(0,0)");
  // Tab: every window hears 1311 with type 9.
  test::EventLog().clear();
  Key(9);
  EXPECT_EQ(test::EventLog().front(), "root:1311(9," + std::to_string(reinterpret_cast<intptr_t>(m_pRoot)) + ")");
}

TEST_F(HotKeyTest, AltEnterSwitchesOnKeyUp) {
  g_pGameData->m_Config.m_bWindowed = 1;
  Hold(VK_ALT_KEY, true);
  Key(13);
  EXPECT_EQ(g_pGameData->m_Config.m_bWindowed, 1);
  Feed(258, 13);
  Hold(VK_ALT_KEY, false);
  EXPECT_EQ(g_pGameData->m_Config.m_bWindowed, 0);
  char value[8];
  GetConfigString("FullScreen", value, sizeof value);
  EXPECT_STREQ(value, "yes");
  Hold(VK_ALT_KEY, true);
  Feed(258, 13);
  Hold(VK_ALT_KEY, false);
  EXPECT_EQ(g_pGameData->m_Config.m_bWindowed, 1);
  GetConfigString("FullScreen", value, sizeof value);
  EXPECT_STREQ(value, "no");
}

TEST_F(HotKeyTest, ScreenshotsAndQuickChatAtMostEveryThreeSeconds) {
  Feed(258, 44);
  EXPECT_EQ(m_pGraphic->IsScreenShotRequested(), 1);
  m_pGraphic->SetScreenShotRequest(0);
  clock.Advance(3000);
  Feed(258, 44);
  EXPECT_EQ(m_pGraphic->IsScreenShotRequested(), 0);
  clock.Advance(1);
  Feed(258, 19);
  EXPECT_EQ(m_pGraphic->IsScreenShotRequested(), 1);
  // Ctrl+5: slot 4's face, one line in three seconds.
  g_pGameData->m_OtherSimpleData.SetCtrlKey(4, 2);
  m_Player.SetLevel(80);
  ForgetSent();
  Chord(VK_CTRL_KEY, '5');
  Chord(VK_CTRL_KEY, '5');
  clock.Advance(3001);
  Chord(VK_CTRL_KEY, '5');
  const std::vector<SRequest> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].body, std::string("\xF9") + static_cast<char>(2 - 95));
  // A slot bound to nothing sends nothing.
  g_pGameData->m_OtherSimpleData.SetCtrlKey(9, -1);
  clock.Advance(3001);
  ForgetSent();
  Chord(VK_CTRL_KEY, '0');
  EXPECT_TRUE(Sent().empty());
  // Alt with a digit is the action of the digit: '3' sends its face action.
  ForgetSent();
  Chord(VK_ALT_KEY, '3');
  const std::vector<SRequest> face = Sent();
  ASSERT_EQ(face.size(), 1u);
  EXPECT_EQ(face[0].type, 3021);
}

TEST_F(HotKeyTest, TheZoomMapNeedsAMapLargerThan200By150) {
  CGameMap map;
  map.m_bHasPicture = 1;
  map.m_nWidth = 200;
  map.m_nHeight = 150;
  g_pGameMap = &map;
  test::EventLog().clear();
  Key('M');
  EXPECT_EQ(test::JoinEvents(), "");
  map.m_nHeight = 151;
  Key('M');
  EXPECT_EQ(test::JoinEvents(), "root:814(1,0)");
  // Open, then zoomed in once, then closed.
  ASSERT_NE(m_pRoot->m_pZoomMap, nullptr);
  test::EventLog().clear();
  Key('M');
  EXPECT_EQ(test::JoinEvents(), "root:814(3,0)");
  test::EventLog().clear();
  Key('M');
  EXPECT_EQ(test::JoinEvents(), "root:814(1,0)");
  EXPECT_EQ(m_pRoot->m_pZoomMap, nullptr);
  g_pGameMap = nullptr;
}

TEST_F(HotKeyTest, RidingAlertsAndRequests) {
  CMsgBoxMgr::Clear();
  ForgetSent();
  // Each alert is modal and takes the keys after it: it is read and closed.
  std::vector<std::string> alerts;
  auto ride = [&] {
    Chord(VK_CTRL_KEY, 'R');
    for (const std::string& text : BoxTexts()) alerts.push_back(text);
    CMsgBoxMgr::Clear();
  };
  ride();  // no pet
  Pet(0, 5, 36, 14);
  ride();  // too low
  Pet(0, 5, 36, 15);
  m_Player.SetSex(1);
  ride();  // the wrong sex for kind 36
  m_Player.SetSex(0);
  m_Player.m_wSuitType = 300;
  ride();  // the wrong suit
  const std::vector<std::string> expected = {"您还没有释放出骑乘宠物，或者未穿齐全套骑乘套装:0", "您的宠物等级不够:0",
                                             "您的宠物跟骑乘套装不匹配1:0", "您的宠物跟骑乘套装不匹配3:0"};
  EXPECT_EQ(alerts, expected);
  EXPECT_TRUE(Sent().empty());
  m_Player.m_wSuitType = 270;
  Chord(VK_CTRL_KEY, 'R');
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].type, 12);
  EXPECT_EQ(Sent()[0].recog, 0);
  // Riding: the carried pet of the suit's riding code gets off.
  ForgetSent();
  m_Player.SetInfoU32(PLAYER_SHOW_FLAGS, m_Player.GetShowFlags() | (0x1000));
  m_Player.m_wSuitType = 210;
  m_Player.m_Values.wRideCode = 25;
  Pet(0, 8, 36, 20);
  Pet(1, 9, 25, 20);
  Chord(VK_CTRL_KEY, 'R');
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].recog, 9);
  // Kinds that need no suit fit any.
  EXPECT_EQ(RideSuitMismatch(6024, 1, 0), "");
  EXPECT_FALSE(IsRidingPetKind(27));
  EXPECT_EQ(RidingCode(300, 25), -1);
}

TEST_F(HotKeyTest, ChatLineKeysAndTypedDigits) {
  CGamePanelWndQ* panel = OpenPanel();
  m_pRoot->SetFocusControl(panel);
  // '/' opens the chat line and is typed into it.
  Type("/");
  EXPECT_TRUE(panel->IsEditFocus());
  EXPECT_STREQ(panel->GetEdit()->GetText(), "/");
  // Enter as a character gives the focus back to the panel.
  Feed(259, 13);
  EXPECT_FALSE(panel->IsEditFocus());
  // A digit without the chat line uses the quick-use slot.
  test::RecordingSeams seams;
  SetPlayerSeams(&seams);
  tagGood* quick = CCtrlGoodIcon::FindPackHead(6);
  quick[2].Clear(777);
  Type("3");
  SetPlayerSeams(nullptr);
  EXPECT_NE(seams.Joined().find("SendGoodOperate(777,"), std::string::npos) << seams.Joined();
}

}  // namespace
