// The player search on the whole road: the NPC's box from a scripted game
// server opens the search window; the player's click on the search button
// sends the starting condition byte for byte; the server's one result shows,
// and the player's click on its row and on the chat button make that player
// the private-chat target, all through the platform queue.
#include <atomic>
#include <cstring>
#include <string>

#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "model/social/LoverData.h"
#include "model/social/NameLists.h"
#include "social/PlayerSearchWnds.h"
#include "tools/packwriter/LoverWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

class PlayerSearchRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    m_Player.SetName("Me");
    // The search and chat buttons.
    SizeLooks({430, 547});
  }
  void TearDown() override {
    m_pRoot->Msg(WND_PLAYER_SEARCH, 0, 0);
    CPLayerSearchMgr::Instance().ClearSearchData();
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  CGlobalData global;
};

TEST_F(PlayerSearchRoadTest, ASearchedPlayerIsPickedAndBecomesTheChatTarget) {
  // The condition the window starts with: any gender, levels 30 to 99, any
  // job and rank.
  std::atomic<bool> picked{false};
  SearchCondition start = CPLayerSearchMgr::Instance().m_Condition;
  start.Reset();
  start.m_byGender = 3;
  start.m_wLevelRange = 0x631E;
  CScriptServer server({
      SServerStep::Send(Message(4627, 0, 101)),  // the NPC box's operation 101: the search window
      SServerStep::Expect(Message(1095, 3, 0, 0, 0, start.SearchBody())),
      SServerStep::Send(Message(1096, 3, 0, 0, 0, packwriter::LoverSection("Ann"))),
      // The connection stays while the player picks (its loss would open a box).
      SServerStep::WaitUntil([&picked] { return picked.load(); }),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CPlayerSearchWnd*>(m_pRoot->m_pPlayerSearch) != nullptr; }))
      << server.Error();
  auto* wnd = static_cast<CPlayerSearchWnd*>(m_pRoot->m_pPlayerSearch);
  road.RunUntilFrame();
  ClickOn(wnd->m_pSearch);
  ASSERT_TRUE(FramesUntil([] { return CPLayerSearchMgr::Instance().GetCount() == 1; })) << server.Error();

  // The first row of the list (35, 100), then the chat button.
  PressAt(wnd, CPlayerSearchWnd::kListX + 10, CPlayerSearchWnd::kListY + 5);
  ASSERT_TRUE(FramesUntil([&] { return wnd->m_nSelected == 0; }));
  ClickOn(wnd->m_pChat);
  EXPECT_TRUE(FramesUntil([&] { return std::strcmp(global.m_TalkMgr.GetTalkTarget(), "Ann") == 0; }));
  picked = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
