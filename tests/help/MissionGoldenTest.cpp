// The quest list with three tasks and the detail of the first
// beside it, drawn by the real renderer on the headless device. Regenerate
// the image on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R help.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/FontCache.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "gui/NewbieAim.h"
#include "help/MissionWnd.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/Clock.h"
#include "tools/server/MissionScript.h"
#include "world/Character.h"

namespace {

class MissionGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter pack;
    StartGui(pack, 640, 480);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pGlobalData = &global;
    g_pCharacter = &player;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
  }
  void TearDown() override {
    g_pMainWnd->CloseMember(g_pMainWnd->m_pMissionPlus);
    g_pMainWnd->CloseMember(g_pMainWnd->m_pMissionWnd);
    CMissionWndQ::ListKind() = 0;
    gui_test::GuiFrameTest::TearDown();
    g_pCharacter = nullptr;
    g_pGlobalData = nullptr;
  }
  static void Feed(CMissionWndQ* list, const std::string& message) {
    list->Msg(3077, reinterpret_cast<intptr_t>(message.data()), static_cast<intptr_t>(message.size()));
  }

  platform::ScopedManualClock clock;
  CGlobalData global;
  CCharacter player;
};

TEST_F(MissionGoldenTest, TheTaskListWithTheFirstTasksDetail) {
  PostWnd(WND_MISSION, 1, 0);
  auto* list = dynamic_cast<CMissionWndQ*>(g_pMainWnd->m_pMissionWnd);
  ASSERT_NE(list, nullptr);
  list->Move(40, 30);
  // Latin texts: the test fonts draw no Chinese.
  const gamescript::SMissionRecord records[] = {
      {101, 5, 1, 7, 1, "doing", "Wolves", "Drive off five wolves in the fields east of the town."},
      {102, 3, 1, 0, 0, "doing", "Elder", "Talk to the elder."},
      {103, 1, 1, 0, 0, "done", "Arrival", ""},
  };
  for (const gamescript::SMissionRecord& record : records) Feed(list, gamescript::MissionRecordMessage(record));
  Feed(list, gamescript::MissionEndMessage());
  DrawRoot();
  list->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(list->m_pName[0]));
  auto* detail = dynamic_cast<CMissionWndQPlus*>(g_pMainWnd->m_pMissionPlus);
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->m_nX, list->m_nX + list->m_nWidth) << "beside the list, on its right";
  DrawRoot();
  while (g_pTexManage->RunLoaderOnce()) {
  }
  DrawRoot();
  ExpectRegionGolden("quest_list_detail", list->m_nX, list->m_nY, list->m_nWidth + detail->m_nWidth,
                     list->m_nHeight, "tests/help/golden/");
}

// Opened with the hint parameter, the list points a guide arrow tip at the
// first line's name; the first line click ends the hint.
TEST_F(MissionGoldenTest, TheHintPointsAnArrowTipAtTheFirstName) {
  const DWORD arrow = static_cast<DWORD>(3 << 16 | GUIDE_ARROW_UP);
  PostWnd(WND_MISSION, CMissionWndQ::kHintParameter, 0);
  auto* list = dynamic_cast<CMissionWndQ*>(g_pMainWnd->m_pMissionWnd);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->m_bHint);
  Feed(list, gamescript::MissionRecordMessage({101, 5, 1, 7, 1, "doing", "Wolves", "Drive off the wolves."}));
  Feed(list, gamescript::MissionEndMessage());
  EXPECT_EQ(g_pTexManage->FindTex(0, arrow), 0);
  DrawRoot();
  EXPECT_NE(g_pTexManage->FindTex(0, arrow), 0) << "no arrow tip drawn";
  list->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(list->m_pName[0]));
  EXPECT_FALSE(list->m_bHint);
}

}  // namespace
