// The market window closed on the whole road: the page comes from a scripted
// game server, the player clicks the close button through the platform queue,
// and the farewell names the market's NPC, which the client then forgets.
#include <string>

#include "character/MarketWnd.h"
#include "model/shop/ExchangeState.h"
#include "gui/CtrlWindow.h"
#include "mainwnd/MainWndRoad.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

constexpr int32_t kMarketNpc = 2002;

class MarketRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    mainwnd_test::SizeNpcWindowFrames();
    SizeLooks({5});  // the close button
    GetExchangeState()->talkTargetId = kMarketNpc;
  }
  void TearDown() override {
    m_pRoot->CloseMember(m_pRoot->m_pMarketWnd);
    GetExchangeState()->talkTargetId = 0;
    MainWndRoadTest::TearDown();
  }
};

// A page arrives while the player talks to the market NPC; the talk ends
// (the NPC is no longer the talk target) and the player closes the market:
// message 1010 carries the market's NPC, and the market forgets it, so that
// a later list takes the NPC the player talks to then.
TEST_F(MarketRoadTest, ClosingTheMarketSaysFarewellToItsNpcAndForgetsIt) {
  const std::string row = mainwnd_test::PricedImage(901, "blade", 1, 120) + std::string(16, '\0');
  CScriptServer server({
      SServerStep::Send(Message(1090, 0, 1, 1, 2, row)),
      SServerStep::Expect(Message(1010, kMarketNpc)),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pMarketWnd != nullptr; })) << server.Error();
  EXPECT_EQ(m_Player.m_Market.m_dwMarketId, static_cast<DWORD>(kMarketNpc));
  GetExchangeState()->talkTargetId = 0;
  auto* market = static_cast<CMarketWnd*>(m_pRoot->m_pMarketWnd);
  road.RunUntilFrame();
  ASSERT_NE(market->m_pCloseButton, nullptr);
  ClickOn(market->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pMarketWnd == nullptr; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
  EXPECT_EQ(m_Player.m_Market.m_dwMarketId, 0u);
}

}  // namespace
