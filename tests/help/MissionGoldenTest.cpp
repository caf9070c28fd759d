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

}  // namespace
