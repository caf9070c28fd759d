// The wedding register on the whole road: a scripted game server clears the
// register, sends eleven couples and opens the window with its text; the
// player's clicks on the page buttons, through the platform queue, turn to
// the second page and no further.
#include <atomic>
#include <string>
#include <vector>

#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "social/ServerListWnds.h"
#include "social/ServerLists.h"
#include "tools/packwriter/SocialListWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

class WeddingListRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    SizeLooks({97, 98}, 16, 16);
  }
  void TearDown() override {
    m_pRoot->Msg(WND_WEDDING_LIST, 0, 0);
    CWeddingListMgr::Instance().Clear();
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
  }
  CGlobalData global;
};

TEST_F(WeddingListRoadTest, ElevenCouplesMakeTwoPagesThatThePlayerTurns) {
  const std::vector<packwriter::WeddingCouple> couples(11, {"5月1日", "Al", "Bea", ""});
  std::atomic<bool> turned{false};
  CScriptServer server({
      SServerStep::Send(Message(292, 0, 256)),  // clear the register
      SServerStep::Send(Message(292, 0, 257, 0, 0, packwriter::WeddingListBody(couples))),
      SServerStep::Send(Message(292, 0, 258, 0, 0, "good news")),  // open it with its text
      // The connection stays while the player pages (its loss would open a box).
      SServerStep::WaitUntil([&turned] { return turned.load(); }),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return dynamic_cast<CWeddingListWnd*>(m_pRoot->m_pWeddingList) != nullptr; }))
      << server.Error();
  auto* wnd = static_cast<CWeddingListWnd*>(m_pRoot->m_pWeddingList);
  EXPECT_EQ(wnd->m_nPageCount, 2);
  EXPECT_STREQ(wnd->GetText(), "good news");
  road.RunUntilFrame();
  ClickOn(wnd->m_pNext);
  ClickOn(wnd->m_pNext);  // on the last page: stays
  ASSERT_TRUE(FramesUntil([&] { return wnd->m_nPage == 1; }));
  road.RunUntilFrame();
  EXPECT_EQ(wnd->m_nPage, 1);
  ClickOn(wnd->m_pPrev);
  EXPECT_TRUE(FramesUntil([&] { return wnd->m_nPage == 0; }));
  turned = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
