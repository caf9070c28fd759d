// The events' windows on the whole road against the scripted game server,
// through the platform message queue: two bulletins shown in turn, the
// sign-up form an NPC box opens and its answer, the teleport list and its
// request, and a notice's link reaching the browser opener.
#include <gtest/gtest.h>

#include <atomic>

#include "engine/core/SharedTables.h"
#include "engine/game/GlobalData.h"
#include "events/ActivityBulletinWnd.h"
#include "events/ActivityForms.h"
#include "events/AltarReward.h"
#include "events/HealthNotice.h"
#include "events/PrizeWnds.h"
#include "events/PuppetWnds.h"
#include "events/ReviveCountDown.h"
#include "events/VolcanoHud.h"
#include "model/events/VolcanoIsland.h"
#include "events/VolcanoWnds.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "mainwnd/MainWndRoad.h"
#include "platform/win32/Shell.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace events_road_test {

using namespace gamescript;
using std::string_literals::operator""s;

class EventsRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_pGlobalData = &global;
    m_bOwnShareText = g_pShareText == nullptr;
    BuildShareText();
    for (int style : {112, 44}) {
      for (int state = 0; state < 2; ++state) {
        test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(style, state))] = {300, 220};
      }
    }
    // The bulletins' frames hold their close buttons.
    for (int state = 0; state < 2; ++state) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(156, state))] = {170, 70};
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(189, state))] = {290, 120};
    }
    platform::SetWebPageHook([](const char* a, void* ctx) { static_cast<std::vector<std::string>*>(ctx)->push_back(a); },
                             &opened);
  }
  void TearDown() override {
    platform::SetWebPageHook(nullptr, nullptr);
    global.m_ActivityBulletin.Clear();
    // Tear-down: the windows a test left open are closed by their codes.
    m_pRoot->Msg(WND_SEND_EGG, 0, 1);
    m_pRoot->Msg(WND_JUMP_ITEM, 0, 0);
    MainWndRoadTest::TearDown();
    g_pGlobalData = nullptr;
    if (m_bOwnShareText) FreeShareText();
  }
  CActivityBulletinWndQ* Bulletin() {
    const auto& windows = global.m_ActivityBulletin.m_Windows;
    return windows.empty() ? nullptr : static_cast<CActivityBulletinWndQ*>(windows.front());
  }
  static void PostClick(int x, int y) {
    platform::NoteCursorPos(POINT{x, y});
    test::FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
    test::FrameRoad::Post(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
    test::FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
  }

  CGlobalData global;
  bool m_bOwnShareText = false;
  std::vector<std::string> opened;
};

TEST_F(EventsRoadTest, BulletinsFormTeleportAndNoticeAgainstTheServer) {
  std::atomic<bool> linkFollowed{false};
  SetTalkTargetId(31);
  m_Player.m_Items[PACKS_MAIL].SetSerial(123456);
  CScriptServer server({
      SServerStep::Send(BulletinMsg("first feast", 5, 0, 0)),
      SServerStep::Send(BulletinMsg("second feast", 6, 3, 0)),
      SServerStep::Send(NpcBoxMsg(15, 0, "sign up")),
      SServerStep::Expect(Message(26769, 31, 0, 0, 0, "15\0" "123456\0" "0\0" "0\0" "0\0" "0\0" "a\0" "b\0" "c"s)),
      SServerStep::Send(DestinationsMsg(4321, {{0x20005, "north"}, {7, "south"}})),
      SServerStep::Expect(Message(1155, 4321, 7)),
      SServerStep::Send(HealthNoticeMsg("rest*site <http://example.org/n>.")),
      // Kept open until the link was followed (a closed connection shows its own box).
      SServerStep::WaitUntil([&] { return linkFollowed.load(); }),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  // The two bulletins show in turn: the second once the first is closed.
  ASSERT_TRUE(FramesUntil([&] { return Bulletin() != nullptr; })) << server.Error();
  EXPECT_STREQ(Bulletin()->m_Bulletin.GetWords(), "first feast");
  // The second waits in the queue (its message may come a frame later).
  EXPECT_TRUE(FramesUntil([&] { return global.m_ActivityBulletin.m_Queue.size() == 1u; }));
  // Clicked once it has glided into its place.
  ASSERT_TRUE(FramesUntil([&] {
    return !Bulletin()->m_bGliding && Bulletin()->m_pCloseButton && Bulletin()->m_pCloseButton->m_nWidth > 0;
  }));
  ClickOn(Bulletin()->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return Bulletin() && std::string(Bulletin()->m_Bulletin.GetWords()) == "second feast"; }));
  EXPECT_TRUE(Bulletin()->IsKindOf(&CActivityBulletinPicWndQ::s_TagClass));

  // Box kind 15 opens the kind-3 form; OK sends its body.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pActivityWnd != nullptr; })) << server.Error();
  auto* form = static_cast<CActivityWndQ*>(m_pRoot->m_pActivityWnd);
  EXPECT_EQ(form->m_nKind, 3);
  form->m_Edits[1]->SetText("b");
  form->m_Edits[2]->SetText("c");
  // Clicked once its frame is drawn (the frame places the window's controls).
  ASSERT_TRUE(FramesUntil([&] { return form->m_pOkButton->m_nWidth > 0; }));
  ClickOn(form->m_Edits[0]);
  test::FrameRoad::Post(WM_CHAR, 'a', 0, 0);
  ASSERT_TRUE(FramesUntil([&] { return std::string(form->m_Edits[0]->GetText()) == "a"; }));
  ClickOn(form->m_pOkButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pActivityWnd == nullptr; }));

  // The destinations; the second chosen and sent.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pJumpItem != nullptr; })) << server.Error();
  auto* list = static_cast<CJumpItemWnd*>(m_pRoot->m_pJumpItem);
  ASSERT_TRUE(FramesUntil([&] { return list->m_Destinations.size() == 2 && list->m_pChoices[1]->m_nWidth > 0; }));
  ClickOn(list->m_pChoices[1]);
  ASSERT_TRUE(FramesUntil([&] { return list->m_pChoices[1]->GetState() == 1; }));
  ClickOn(list->m_pOkButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pJumpItem == nullptr; }));

  // The notice's link reaches the opener.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pNewHealthNotice != nullptr; })) << server.Error();
  auto* notice = static_cast<CNEWHealthNoticeWnd*>(m_pRoot->m_pNewHealthNotice);
  ASSERT_EQ(notice->m_Links.Links().size(), 1u);
  const auto& link = notice->m_Links.Links()[0];
  PostClick(notice->m_nScreenX + link.left + 3, notice->m_nScreenY + link.top + 3);
  ASSERT_TRUE(FramesUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(opened, std::vector<std::string>{"http://example.org/n"});
  linkFollowed = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
  // Its OK closes it.
  ASSERT_TRUE(FramesUntil([&] { return notice->m_pOkButton && notice->m_pOkButton->m_nWidth > 0; }));
  ClickOn(notice->m_pOkButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pNewHealthNotice == nullptr; }));
}

// The boss event's stage 2 plays the banner; box kind 36 opens the score
// board, which counts its values up.
TEST_F(EventsRoadTest, PuppetBannerAndBoardAgainstTheServer) {
  std::atomic<bool> seen{false};
  const uint32_t values[7] = {800, 300, 20, 0, 2500, 0, 955};
  CScriptServer server({
      SServerStep::Send(BossExitMsg(2)),
      SServerStep::Send(NpcBoxMsg(36, 0, PuppetScores(values))),
      SServerStep::WaitUntil([&] { return seen.load(); }),
  });
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pPuppetEffect != nullptr; })) << server.Error();
  EXPECT_EQ(dynamic_cast<CPuppetEffectWnd*>(m_pRoot->m_pPuppetEffect)->m_dwDuration, 3000u);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pPuppetScore != nullptr; })) << server.Error();
  auto* board = dynamic_cast<CPuppetScoreWnd*>(m_pRoot->m_pPuppetScore);
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return board->IsFinished(0) && board->IsFinished(4) && board->IsFinished(6); }));
  EXPECT_EQ(board->m_dwCurrent[0], 800u);
  EXPECT_STREQ(board->m_pGradeText[4], "S");  // 2500 s scores 849
  EXPECT_STREQ(board->m_pGradeText[6], "SS");
  seen = true;
  EXPECT_TRUE(server.Wait()) << server.Error();
  m_pRoot->Msg(WND_PUPPET_SCORE, 1, 0);
  m_pRoot->Msg(WND_PUPPET_EFFECT, 0, 0);
}

// The volcano island: 1744 puts the player on the island and the monitor
// shows; its coin button offers the revive coin, whose purchase reaches the
// server; 841/4 opens the death countdown, whose end reports op 4; 1744
// sub-type 1 opens the altar's reward window, where a click on bag 4 and
// "do not use" on the clover question send the bag 3 s later.
TEST_F(EventsRoadTest, VolcanoIslandMonitorPurchaseAndCountdownAgainstTheServer) {
  m_Player.SetName("Ann");
  const struct {
    int style, width, height;
  } frames[] = {{255, 360, 500}, {256, 360, 500}, {259, 470, 350}, {243, 380, 240}};
  for (const auto& f : frames) {
    for (int state = 0; state < 2; ++state) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(f.style, state))] = {f.width, f.height};
    }
  }
  std::atomic<bool> timedOut{false};
  CScriptServer server({
      SServerStep::Send(VolcanoIslandMsg(2, VolcanoU8(5, 1) + VolcanoU32(1, 300) + VolcanoU32(2, 1000))),
      SServerStep::Expect(Message(848, 0, 3121, 0, 1)),
      SServerStep::Send(RebirthDrugMsg(4, VolcanoU32(1, 300))),
      SServerStep::WaitUntil([&] { return timedOut.load(); }),
      SServerStep::Expect(Message(840, 0, 4)),
      SServerStep::Send(VolcanoIslandMsg(1, PropRecord(22, "Ann") + PropRecord(17, "Ann"))),
      SServerStep::Expect(Message(840, 0, 6 | 4 << 8, 0)),
  });
  m_pRoot->Msg(AUTO_VOLCANO_ISLAND_MON, AUTO_TYPE_OPEN, 0);
  auto* monitor = dynamic_cast<CVolcanoIslandMonWnd*>(m_pRoot->FindAutoWnd(AUTO_VOLCANO_ISLAND_MON));
  ASSERT_NE(monitor, nullptr);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return g_VolcanoIslandMgr.IsProp5On() && monitor->IsShow(); })) << server.Error();
  EXPECT_EQ(g_VolcanoIslandMgr.m_dwGemExp, 300u);
  monitor->Move(100, 100);
  ClickOn(monitor->m_pButtons[CVolcanoIslandMonWnd::BUTTON_COIN]);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_AUTO_SALE) != nullptr; }));
  auto* sale = dynamic_cast<CAutoSaleWnd*>(m_pRoot->FindAutoWnd(AUTO_AUTO_SALE));
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->m_wItem, 3121);
  ClickOn(sale->m_pBuy);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_AUTO_SALE) == nullptr; }));
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_COUNT_DOWN_RELIVE) != nullptr; })) << server.Error();
  auto* countdown = dynamic_cast<CCountDownReliveWnd*>(m_pRoot->FindAutoWnd(AUTO_COUNT_DOWN_RELIVE));
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->m_nVariant, 1);
  EXPECT_EQ(countdown->m_strFirst, "死亡后你将损失聚魂蓝宝石内储存的300点经验");
  // Twenty seconds later (moved back rather than waited for).
  countdown->m_dwStart -= CCountDownReliveWnd::kLimitMs + 1;
  timedOut = true;
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_COUNT_DOWN_RELIVE) == nullptr; }));

  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_ALTAR_GET_REWARD) != nullptr; })) << server.Error();
  auto* reward = dynamic_cast<CAltarGetRewardWnd*>(m_pRoot->FindAutoWnd(AUTO_ALTAR_GET_REWARD));
  ASSERT_NE(reward, nullptr);
  reward->Move(10, 10);
  ASSERT_TRUE(FramesUntil([&] { return reward->m_bMayClick != 0; }));
  const CAltarGetRewardWnd::SRect bag4 = CAltarGetRewardWnd::BagRect(3);
  CControl spot;
  spot.m_nScreenX = reward->m_nScreenX + bag4.x1;
  spot.m_nScreenY = reward->m_nScreenY + bag4.y1;
  spot.m_nWidth = bag4.x2 - bag4.x1;
  spot.m_nHeight = bag4.y2 - bag4.y1;
  ClickOn(&spot);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_USE_LUCKY) != nullptr; }));
  EXPECT_EQ(g_VolcanoIslandMgr.m_byChosenBag, 4);
  auto* clover = dynamic_cast<CUseLuckyWnd*>(m_pRoot->FindAutoWnd(AUTO_USE_LUCKY));
  ASSERT_NE(clover, nullptr);
  ClickOn(clover->m_pSkip);
  ASSERT_TRUE(FramesUntil([&] { return g_VolcanoIslandMgr.m_bOpening != 0; }));
  EXPECT_EQ(m_pRoot->FindAutoWnd(AUTO_USE_LUCKY), nullptr);
  // Three seconds later (moved back rather than waited for).
  g_VolcanoIslandMgr.m_dwOpenStamp -= CAltarGetRewardWnd::kOpenMs + 1;
  ASSERT_TRUE(FramesUntil([&] { return g_VolcanoIslandMgr.m_bOpening == 0; }));
  EXPECT_TRUE(server.Wait()) << server.Error();
  m_pRoot->Msg(AUTO_ALTAR_GET_REWARD, AUTO_TYPE_CLOSE, 0);
  m_pRoot->Msg(AUTO_VOLCANO_ISLAND_MON, AUTO_TYPE_CLOSE, 0);
  g_VolcanoIslandMgr = CVolcanoIslandMgr();
  g_CountDownReliveMgr = CCountDownReliveMgr();
}

}  // namespace events_road_test
