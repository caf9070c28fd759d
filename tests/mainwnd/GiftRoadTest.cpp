// The gift exchange on the whole road: the scripted game server's NPC box
// (operation 105) opens the sending window over its texts; the player clicks
// into the message, types it and clicks OK through the platform queue, and
// the reply reaches the server byte for byte with the token it was given.
#include <string>

#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "social/GiftWnds.h"
#include "social/ServerLists.h"
#include "tools/packwriter/RestaurantWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;
using packwriter::PropList;

class GiftRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    SizeLooks({4});
  }
  void TearDown() override {
    for (UINT code : {AUTO_VALENTINE_DAY_SEND, AUTO_VALENTINE_DAY_RESV}) m_pRoot->Msg(code, 0, 0);
    CGiftMgr::Instance().Clear();
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  CGlobalData global;
};

TEST_F(GiftRoadTest, TheTypedMessageGoesBackWithTheToken) {
  const std::string token("\x07\x01", 2);
  CScriptServer server({
      SServerStep::Send(Message(4627, 0, 105, 0, 0, PropList({{1, "Gift"}, {2, "hint"}, {16, token}}))),
      // No item was asked for (no text 5): the message and the token only.
      SServerStep::Expect(Message(26770, 0, 0, 0, 0, PropList({{7, "hi"}, {16, token}}))),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CValentineDaySendWnd*>(Auto(AUTO_VALENTINE_DAY_SEND)) != nullptr; }))
      << server.Error();
  auto* wnd = static_cast<CValentineDaySendWnd*>(Auto(AUTO_VALENTINE_DAY_SEND));
  road.RunUntilFrame();
  ClickOn(wnd->m_pEdit);
  test::FrameRoad::Type("hi");
  ASSERT_TRUE(FramesUntil([&] { return std::string(wnd->m_pEdit->GetText()) == "hi"; }));
  ClickOn(wnd->m_pOk);
  ASSERT_TRUE(FramesUntil([&] { return Auto(AUTO_VALENTINE_DAY_SEND) == nullptr; })) << server.Error();
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
