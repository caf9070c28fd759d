// The demo road step by step, each step a test of its own on a client of its
// own: the demo servers on the demo folder the run command writes, the way in
// through the login screens, and the step played as a player plays it, by
// mouse and key events posted to the queue at places read from the windows.
// Each step keeps a golden frame cropped to the window it shows.
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R engine_app.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chat/FaceWnd.h"
#include "chat/TalkNameWnd.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "events/ActivityBulletin.h"
#include "events/ActivityBulletinWnd.h"
#include "events/HealthNotice.h"
#include "events/StoryWnd.h"
#include "gui/Control.h"
#include "gui/CtrlMenuWndQ.h"
#include "help/NewBieGuide.h"
#include "login/LoginWnd.h"
#include "login/SelectCharWnd.h"
#include "login/SelectServerWnd.h"
#include "login/UserLoginWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/SystemWnd.h"
#include "net/GameNet.h"
#include "support/app/DemoClientRoad.h"
#include "support/app/NpcLinks.h"
#include "tools/packwriter/MagicFileWriter.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/MagicShow.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "worldview/GameWnd.h"

namespace demo_road_steps {

class DemoRoadStepsTest : public test::DemoClientRoad {
 protected:
  // A click on the game panel's button of that caption.
  void ClickPanel(const char* caption) {
    CControl* button = PanelButton(caption);
    ASSERT_NE(button, nullptr) << caption;
    ClickOn(button);
  }
  // The system menu from 设置 on the game panel.
  CSystemWndQ* OpenSystemMenu() {
    ClickPanel("设置");
    if (!Until([] { return g_pMainWnd->m_pSystemWnd != nullptr; })) return nullptr;
    Frames(2);
    return dynamic_cast<CSystemWndQ*>(g_pMainWnd->m_pSystemWnd);
  }
};

// README step 1: the way in (groups, selection, greeting) with the newcomer's
// guide of the demo run: it points at 包裹 and holds clicks on the world
// until the bag is opened, then points at 人物, whose window ends it, and the
// world takes clicks again.
TEST_F(DemoRoadStepsTest, TheWayInAndTheGuidesPackThenEquipment) {
  world->guide = true;
  LogInAndEnter();
  if (HasFatalFailure()) return;
  CControl* pack = PanelButton("包裹");
  CControl* equip = PanelButton("人物");
  ASSERT_NE(pack, nullptr);
  ASSERT_NE(equip, nullptr);
  ASSERT_TRUE(Until([] { return g_NewBieGuide.m_nCurStep == 4; })) << game->Error();
  EXPECT_TRUE(pack->AnalyseNewbieAim());
  Frames(10);
  const CControl* panel = g_pMainWnd->m_pGamePanel;
  ExpectRegion("guide_pack", panel->m_nScreenX, panel->m_nScreenY - 80, panel->m_nWidth, panel->m_nHeight + 80);

  // A click on the world walks nowhere while the guide holds it.
  const POINT ground = TileAt(2, 0);
  PointerTo(ground);
  Frame();
  Click(ground.x, ground.y);
  Frames(10);
  EXPECT_EQ(g_pCharacter->m_nX, demogame::kEntryX);
  EXPECT_EQ(g_pCharacter->m_CurAction.nKind, 0);

  ClickOn(pack);
  ASSERT_TRUE(Await([] { return g_NewBieGuide.m_nCurStep == 8; })) << game->Error();
  EXPECT_NE(g_pMainWnd->FindAutoWnd(AUTO_NEW_PACK), nullptr);
  EXPECT_TRUE(equip->AnalyseNewbieAim());
  ClickOn(equip);
  ASSERT_TRUE(Await([] { return !g_NewBieGuide.IsActive(); })) << game->Error();
  EXPECT_NE(g_pMainWnd->FindAutoWnd(AUTO_CHAR_EQUIP), nullptr);

  // Freed: the same click on the world walks there.
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Frames(2);
  PointerTo(ground);
  Frame();
  Click(ground.x, ground.y);
  ASSERT_TRUE(Until([] {
    const CCharacter& me = *g_pCharacter;
    return me.m_CurAction.nKind == 0 && me.m_nX == demogame::kEntryX + 2 && me.m_nPixelX == 0;
  })) << game->Error();
}

// README step 2: clicks on the ground walk there, and the mini map follows
// with the player's tile under it.
TEST_F(DemoRoadStepsTest, WalkingByClicksAndTheMiniMap) {
  LogInAndEnter();
  if (HasFatalFailure()) return;
  WalkByClicks(demogame::kEntryX + 4, demogame::kEntryY + 3);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Until([] { return g_pMainWnd->m_pGameWnd->GetCentreX() == demogame::kEntryX + 4; }));
  PointerTo(TileAt(-3, -3));
  Frames(10);
  ExpectWindow("step_minimap_walked", g_pMainWnd->m_pMiniMap);
}

// README step 7: 小屋 on the game panel shows the house's notice (the demo
// character's magic house is not open yet); its OK closes it.
TEST_F(DemoRoadStepsTest, TheHouseButtonShowsTheHouseNotice) {
  LogInAndEnter();
  if (HasFatalFailure()) return;
  CCharacter::ResetCabinPrompts();
  ClickPanel("小屋");
  ASSERT_TRUE(Until([] { return g_pMainWnd->GetSonCtrl(&CNewbieMsgBox::s_TagClass) != nullptr; }));
  auto* notice = static_cast<CNewbieMsgBox*>(g_pMainWnd->GetSonCtrl(&CNewbieMsgBox::s_TagClass));
  EXPECT_NE(notice->Request().strText.find("魔法小屋"), std::string::npos);
  Frames(3);
  ExpectWindow("step_house_notice", notice);
  ClickOn(notice->m_pOkButton);
  ASSERT_TRUE(Until([] { return g_pMainWnd->GetSonCtrl(&CNewbieMsgBox::s_TagClass) == nullptr; }));
}

// README step 8: 设置's 系统设置 opens the settings window beside the menu;
// its OK closes it, and opened again it stands where it stood, on screen.
TEST_F(DemoRoadStepsTest, TheSettingsWindowOpensAgainWhereItStood) {
  LogInAndEnter();
  if (HasFatalFailure()) return;
  POINT first{};
  for (int round = 0; round < 2; round++) {
    CSystemWndQ* menu = OpenSystemMenu();
    ASSERT_NE(menu, nullptr) << round;
    ClickOn(menu->m_pButtons[CSystemWndQ::BUTTON_SETTINGS]);
    CSystemConfigWndQ* settings = nullptr;
    ASSERT_TRUE(Until([&] {
      settings = dynamic_cast<CSystemConfigWndQ*>(g_pMainWnd->m_pSystemConfig);
      return settings && settings->m_nWidth > 0 && settings->m_pOK->m_nWidth > 0;
    })) << round;
    Frames(3);
    const POINT at{settings->m_nScreenX, settings->m_nScreenY};
    EXPECT_GE(at.x, 0) << round;
    EXPECT_GE(at.y, 0) << round;
    EXPECT_LE(at.x + settings->m_nWidth, kRoadWidth) << round;
    EXPECT_LE(at.y + settings->m_nHeight, kRoadHeight) << round;
    if (round == 0) {
      first = at;
    } else {
      EXPECT_EQ(at.x, first.x);
      EXPECT_EQ(at.y, first.y);
      ExpectWindow("step_settings_again", settings);
    }
    ClickOn(settings->m_pOK);
    ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSystemConfig == nullptr; })) << round;
    if (g_pMainWnd->m_pSystemWnd) {
      ClickOn(static_cast<CSystemWndQ*>(g_pMainWnd->m_pSystemWnd)->m_pButtons[CSystemWndQ::BUTTON_CLOSE]);
      ASSERT_TRUE(Until([] { return g_pMainWnd->m_pSystemWnd == nullptr; })) << round;
    }
  }
}

}  // namespace demo_road_steps
