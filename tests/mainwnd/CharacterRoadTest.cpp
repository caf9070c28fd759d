// The character windows on the whole road: the scripted game server talks
// through the socket, the platform queue and the hub; every request is read
// byte for byte by the server. The keys and the clicks go through the main
// window's queue.
#include <atomic>
#include <memory>

#include "character/CharEquipWnd.h"
#include "character/CharPackWnd.h"
#include "model/character/PackStyle.h"
#include "character/TradeWnd.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace {

using gamescript::Message;

// The pack's report of itself and its question for the grid game.
const std::string kPackStatus = Message(1538, 0, 23, 6);
const std::string kGridAsk = Message(1799, 3);

class CharacterRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    // The pack opens beside the trade window, not over it.
    CNewPackWnd::ClassValues().nX = 420;
    CCharPackWndS::ClassValues().nX = 420;
    // The windows' frames take the sizes of the game's pictures, so that
    // their buttons lie inside them: the trade, the new and the classic pack
    // and the equipment.
    const struct {
      int frame, width, height;
    } frames[] = {{3, 360, 280}, {211, 370, 490}, {101, 360, 400}, {11, 360, 360}};
    for (const auto& f : frames) {
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(f.frame, state))] = {f.width, f.height};
      }
    }
  }
  void TearDown() override {
    CNewPackWnd::ClassValues() = SWindowClassValues{0, 0, 211};
    CCharPackWndS::ClassValues() = SWindowClassValues{380, 0, 101};
    MainWndRoadTest::TearDown();
  }
  // A press and a release on the button through the platform queue.
  void ClickButton(const CControl* button) {
    ClickOn(button);
    road.RunUntilFrame();
  }
};

TEST_F(CharacterRoadTest, ATradeWithAnnIsPaidLockedConfirmedAndClosed) {
  CTradeData& trade = g_pGameData->m_TradeData;
  trade.Clear();
  m_Player.SetCurrencyAmount(2000, 0);
  CScriptServer server({SServerStep::Send(Message(673, 0, 0, 0, 0, "Ann")),
                        SServerStep::Expect(kPackStatus),
                        SServerStep::Expect(kGridAsk),
                        SServerStep::Expect(Message(1029, 500)),
                        SServerStep::Send(Message(684, 500, 1500, 0, 0)),
                        SServerStep::Send(Message(912, 1, 0, 0, 1)),
                        SServerStep::Expect(Message(1030, 0, 0, 0, 1)),
                        SServerStep::Send(Message(912, 0, 0, 0, 1)),
                        SServerStep::Expect(Message(1030, 0, 0, 0, 2)),
                        SServerStep::Send(Message(687)),
                        SServerStep::AwaitClose()});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pTradeWnd != nullptr; })) << server.Error();
  auto* wnd = dynamic_cast<CTradeWndQ*>(m_pRoot->m_pTradeWnd);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(trade.m_strPeerName, "Ann");
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_NEW_PACK) != nullptr; }));
  m_pRoot->Msg(AUTO_HOT_SALE_ITEM, AUTO_TYPE_CLOSE, 0);  // a stand-in in the cascade over the trade

  // 500 typed and offered; the server takes it from the purse.
  wnd->m_pMoneyEdit->SetText("500");
  ClickButton(wnd->m_pMoney);
  ASSERT_TRUE(FramesUntil([&] { return trade.m_nPeerState == 1; })) << server.Error();
  EXPECT_EQ(trade.m_nOwnMoney, 500);
  EXPECT_EQ(m_Player.GetCurrencyAmount(0), 1500);
  EXPECT_STREQ(wnd->m_pMoneyEdit->GetText(), "500");

  // Both lock; the confirm button shows and confirms; the success closes.
  ClickButton(wnd->m_pLock);
  ASSERT_TRUE(FramesUntil([&] { return trade.m_nOwnState == 1 && wnd->m_pConfirm->IsShow(); })) << server.Error();
  ClickButton(wnd->m_pConfirm);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pTradeWnd == nullptr; })) << server.Error();
  EXPECT_EQ(trade.m_nOwnState, 0);
  EXPECT_EQ(trade.m_dwTimeLine, 0u);
  net->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

TEST_F(CharacterRoadTest, F10TheStyleButtonAndAPortraitArrow) {
  m_Player.SetInfoU16(PLAYER_LOOKS2, 8);
  m_Player.SetInfoU16(PLAYER_EXPRESSION, 3);
  std::atomic<bool> portraitRead{false};
  CScriptServer server({SServerStep::Expect(kPackStatus), SServerStep::Expect(kGridAsk),
                        SServerStep::Expect(kPackStatus), SServerStep::Expect(kGridAsk),
                        SServerStep::Expect(Message(26, 0, 0, 3)),
                        SServerStep::WaitUntil([&] { return portraitRead = true; }), SServerStep::AwaitClose()});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  // F10 opens the new pack; its style button turns it into the classic one.
  PressKey(121);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_NEW_PACK) != nullptr; }));
  auto* fresh = dynamic_cast<CNewPackWnd*>(m_pRoot->FindAutoWnd(AUTO_NEW_PACK));
  ASSERT_NE(fresh, nullptr);
  m_pRoot->Msg(AUTO_HOT_SALE_ITEM, AUTO_TYPE_CLOSE, 0);
  ClickButton(fresh->m_pStyle);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_CHAR_PACK) != nullptr; })) << server.Error();
  EXPECT_EQ(m_pRoot->FindAutoWnd(AUTO_NEW_PACK), nullptr);
  EXPECT_EQ(CPackStyleHelper::GetStyle(), 1);
  // F10 again closes whichever pack is in use.
  PressKey(121);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_CHAR_PACK) == nullptr; }));

  // F9 opens the equipment window, whose right arrow asks for portrait 0
  // (8 + 2 wraps).
  PressKey(120);  // F9
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_CHAR_EQUIP) != nullptr; }));
  auto* equip = dynamic_cast<CCharEquipWndS*>(m_pRoot->FindAutoWnd(AUTO_CHAR_EQUIP));
  ASSERT_NE(equip, nullptr);
  road.RunUntilFrame();
  ClickButton(equip->m_pPortraitRight);
  ASSERT_TRUE(FramesUntil([&] { return portraitRead.load(); })) << server.Error();
  net->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// The server's grid-game pop stands over the new pack's treasure-grid
// button, which shows while the pop does: a click on it opens the grid game
// and puts the pop and the button away.
TEST_F(CharacterRoadTest, TheGridPopPointsAtTheGridButtonWhichOpensTheGame) {
  const std::string text = "藏宝格开张了";
  CScriptServer server({SServerStep::Expect(kPackStatus), SServerStep::Expect(kGridAsk),
                        SServerStep::Send(Message(1799, 0, 4, 0, 0, std::string(3, 'x') + text)),
                        SServerStep::AwaitClose()});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  PressKey(121);  // F10
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_NEW_PACK) != nullptr; }));
  auto* pack = dynamic_cast<CNewPackWnd*>(m_pRoot->FindAutoWnd(AUTO_NEW_PACK));
  ASSERT_NE(pack, nullptr);
  m_pRoot->Msg(AUTO_HOT_SALE_ITEM, AUTO_TYPE_CLOSE, 0);
  ASSERT_TRUE(FramesUntil([&] { return pack->m_Pop.strText == text && pack->m_Pop.bShown && pack->m_pTreasureGrid->IsShow(); }))
      << server.Error();
  ClickButton(pack->m_pTreasureGrid);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_TREASURE_GRID) != nullptr; }));
  road.RunUntilFrame();
  EXPECT_FALSE(pack->m_Pop.bShown);
  EXPECT_FALSE(pack->m_pTreasureGrid->IsShow());
  net->Close(0);
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
