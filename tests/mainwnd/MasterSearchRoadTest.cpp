// The master search on the whole road, in its volcano-invitation form: the
// NPC's box from a scripted game server opens it; the player's click on the
// search sends the levels left open as numbers; the server's rows show, and a
// click on the second row with the box's OK invites that player, all through
// the platform queue.
#include <string>

#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "social/MasterSearchWnd.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

class MasterSearchRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    SizeMsgBoxFrames();
    // The search button and the box's OK and cancel.
    SizeLooks({434, 4, 5});
  }
  void TearDown() override {
    m_pRoot->Msg(WND_LOOK_FOR_MASTER, 0, 0);
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  CGlobalData global;
};

TEST_F(MasterSearchRoadTest, AVolcanoInvitationGoesToThePickedRow) {
  const std::string any = "不限";
  CScriptServer server({
      SServerStep::Send(Message(4627, 0, 109)),  // the NPC box's operation 109: the volcano invitation
      SServerStep::Expect(Message(2016, 0, 2, 0, 0, any + '\0' + any + '\0' + "45" + '\0' + "99")),
      SServerStep::Send(Message(2017, 77, 0, 0, 0, "Ann\x0C" "30\x0C\x0D" "Bo\x0C" "40\x0C\x0D")),
      SServerStep::Expect(Message(2018, 0, 2, 0, 0, "Bo")),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CLookForMasterWnd*>(m_pRoot->m_pLookForMaster) != nullptr; }))
      << server.Error();
  auto* wnd = static_cast<CLookForMasterWnd*>(m_pRoot->m_pLookForMaster);
  EXPECT_EQ(wnd->m_nType, CLookForMasterWnd::TYPE_VOLCANO);
  road.RunUntilFrame();
  ClickOn(wnd->m_pSearch);
  ASSERT_TRUE(FramesUntil([&] { return wnd->m_List.GetCount() == 2; })) << server.Error();
  EXPECT_EQ(wnd->m_nContinuation, 77);

  // The second row: rows 18 pixels apart from y 142.
  PressAt(wnd, CLookForMasterWnd::kListLeft + 10, CLookForMasterWnd::kRowTop + CLookForMasterWnd::kRowHeight + 5);
  EXPECT_EQ(ClickBoxOk(), "你确定邀请玩家Bo与你一起去火山探险吗？") << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
