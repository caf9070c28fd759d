// The treasure games on the whole road against the scripted game server
// (the demo server's answers), through the platform message queue: the card
// double-clicked in the bag raises the choice, whose OK opens the card
// window that asks for the card and spins to its first opening; used again,
// the choice's other button opens the wheel, which takes a stake; the
// ranking pages through a board; the picture quiz sends its three marks.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTip.h"
#include "events/EXPBallBoxWnd.h"
#include "events/ImageIdentify.h"
#include "events/OrvekSortWnd.h"
#include "model/events/TreasureBox.h"
#include "events/TreasureBoxWnd.h"
#include "character/CharPackWnd.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "gui/CtrlButton.h"
#include "mainwnd/MainWndRoad.h"
#include "support/app/MsgBoxes.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/DdsWriter.h"
#include "tools/server/EventScript.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"

namespace treasure_road_test {

using namespace gamescript;

constexpr DWORD kRoadPlayer = 77, kRoadCard = 9002, kRoadKey = 9003;

class TreasureRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_TreasureBox = CTreasureBoxMgr();
    m_Player.SetId(kRoadPlayer);
    for (const auto& [slot, serial, stdMode] : {std::tuple{6, kRoadCard, 174}, std::tuple{7, kRoadKey, 175}}) {
      packwriter::ItemImage item;
      item.serial = serial;
      item.stdMode = static_cast<uint16_t>(stdMode);
      item.shape = 1;
      const packwriter::Bytes image = packwriter::ItemImageBytes(item);
      CCtrlGoodIcon::FindPackHead(1)[slot].SetData(image.data());
    }
  }
  void TearDown() override {
    if (m_pRoot) {
      m_pRoot->Msg(AUTO_HOT_SALE_ITEM, AUTO_TYPE_CLOSE, 0);
      m_pRoot->Msg(AUTO_NEW_PACK, AUTO_TYPE_CLOSE, 0);
    }
    g_TreasureBox = CTreasureBoxMgr();
    MainWndRoadTest::TearDown();
  }
  // The script: every request kept, the treasure and ranking requests
  // answered as the demo server answers them, until the test is done.
  CScriptServer Server() {
    return CScriptServer({SServerStep::Serve([this](const std::string& request, std::vector<std::string>& replies) {
      {
        std::lock_guard<std::mutex> hold(lock);
        requests.push_back(request);
      }
      const uint16_t type = static_cast<uint16_t>(static_cast<uint8_t>(request[4]) | static_cast<uint8_t>(request[5]) << 8);
      if (type == 836) {
        for (const std::string& reply : TreasureReplies(request, 20)) replies.push_back(reply);
      } else if (type == 1304) {
        replies.push_back(RankingAnswer(request, 23));
      }
      return done.load();
    })});
  }
  // F10, as the player opens the bag.
  CNewPackWnd* OpenTheBag() {
    for (int state = 0; state < 2; ++state) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(211, state))] = {CNewPackWnd::kPanelWidth,
                                                                                             CNewPackWnd::kPanelHeight};
    }
    test::FrameRoad::Post(WM_KEYDOWN, VK_F1 + 9, 0, 0);
    test::FrameRoad::Post(WM_KEYUP, VK_F1 + 9, 0, 0);
    if (!FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_NEW_PACK) != nullptr; })) return nullptr;
    auto* bag = dynamic_cast<CNewPackWnd*>(m_pRoot->FindAutoWnd(AUTO_NEW_PACK));
    if (bag && !FramesUntil([&] { return bag->m_pBody[6] && bag->m_pBody[6]->m_nWidth > 0; })) return nullptr;
    // The test packs keep no window places: the hot-sale panel goes beside
    // the bag, where the game's layout puts it, rather than over its grid.
    if (CControl* panel = m_pRoot->FindAutoWnd(AUTO_HOT_SALE_ITEM)) panel->Move(bag->m_nScreenX + bag->m_nWidth, bag->m_nScreenY);
    road.RunUntilFrame();
    return bag;
  }
  // A double click on the card's slot uses it; the choice box comes up with
  // its two buttons ready for a click.
  CCtrlMsgBoxS* UseTheCard(CNewPackWnd* bag) {
    const CControl* slot = bag->m_pBody[6];
    DoubleClickAt(slot->m_nScreenX + slot->m_nWidth / 2, slot->m_nScreenY + slot->m_nHeight / 2);
    CCtrlMsgBoxS* box = nullptr;
    FramesUntil([&] {
      box = static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
      return box && box->m_pOkButton && box->m_pOkButton->m_nWidth > 0 && box->m_pCancelButton &&
             box->m_pCancelButton->m_nWidth > 0;
    });
    return box;
  }
  bool Received(const std::string& payload) {
    std::lock_guard<std::mutex> hold(lock);
    return std::find(requests.begin(), requests.end(), payload) != requests.end();
  }
  std::string TreasureRequest(uint16_t op, uint32_t value, uint32_t data) {
    return Message(836, kRoadPlayer, op, 0, 0, Le32(value) + Le32(data));
  }

  std::mutex lock;
  std::vector<std::string> requests;
  std::atomic<bool> done{false};
};

TEST_F(TreasureRoadTest, CardChoiceOpeningSpinAndWheelStake) {
  CScriptServer server = Server();
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));

  // Using the card raises the choice; its first answer opens the card window.
  SizeMsgBoxFrames();
  for (int look : {769, 768, 455}) {  // the choice's buttons, the card window's close
    for (int face = 0; face < 3; ++face) test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(look, face))] = {40, 24};
  }
  CNewPackWnd* bag = OpenTheBag();
  ASSERT_NE(bag, nullptr);
  CCtrlMsgBoxS* box = UseTheCard(bag);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Request().nOkCode, AUTO_TREASURE_BOX);
  EXPECT_EQ(box->Request().nCancelCode, AUTO_EXP_BALL_BOX);
  ClickOn(box->m_pOkButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_TREASURE_BOX) != nullptr; }));
  auto* card = dynamic_cast<CTreasureBoxWnd*>(m_pRoot->FindAutoWnd(AUTO_TREASURE_BOX));
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return g_TreasureBox.prizeRecords.size() == 19; })) << server.Error();
  // The pointer over the first card place shows its prize, wherever the
  // window stands.
  card->Move(40, 30);
  ASSERT_TRUE(FramesUntil([&] { return card->m_nScreenX == 40 && card->m_nScreenY == 30; }));
  PointAt(card, 35, 45);
  ASSERT_TRUE(FramesUntil([&] { return card->tip && card->tip->IsShow(); }));
  // The server may read a request a moment after the client's frame sent it.
  EXPECT_TRUE(FramesUntil([&] { return Received(TreasureRequest(20, kRoadCard, kRoadKey)); }));
  EXPECT_TRUE(FramesUntil([&] { return Received(TreasureRequest(23, 0, 0)); }));
  ASSERT_TRUE(FramesUntil([&] { return card->startButton && card->startButton->m_nWidth > 0; }));
  ClickOn(card->startButton);
  ASSERT_TRUE(FramesUntil([&] { return card->boxState == CTreasureBoxWnd::STATE_RESULT; }));
  // The stop asks for the opening with the key's serial, byte for byte.
  ASSERT_TRUE(FramesUntil([&] { return Received(TreasureRequest(21, 0, kRoadKey)); })) << server.Error();
  ASSERT_NE(card->m_pCloseButton, nullptr);
  ClickOn(card->m_pCloseButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_TREASURE_BOX) == nullptr; }));

  // The wheel: the card used again, the choice's other button; stake 2
  // balls, start, the server's multiplier stops it.
  box = UseTheCard(bag);
  ASSERT_NE(box, nullptr);
  ClickOn(box->m_pCancelButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_EXP_BALL_BOX) != nullptr; }));
  auto* wheel = dynamic_cast<CEXPBallBoxWnd*>(m_pRoot->FindAutoWnd(AUTO_EXP_BALL_BOX));
  ASSERT_NE(wheel, nullptr);
  // F10 again puts the bag away, out of the wheel's way.
  test::FrameRoad::Post(WM_KEYDOWN, VK_F1 + 9, 0, 0);
  test::FrameRoad::Post(WM_KEYUP, VK_F1 + 9, 0, 0);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->FindAutoWnd(AUTO_NEW_PACK) == nullptr; }));
  // The second stake, pointed at and clicked with the wheel away from the
  // screen's corner.
  wheel->Move(40, 30);
  ASSERT_TRUE(FramesUntil([&] { return wheel->m_nScreenX == 40 && wheel->m_nScreenY == 30; }));
  PressAt(wheel, CEXPBallBoxWnd::kStakeTable[1].x + 20, CEXPBallBoxWnd::kStakeTable[1].y + 15);
  ASSERT_TRUE(FramesUntil([&] { return wheel->stake == 2 && wheel->hovered == 1 && wheel->startButton->m_nWidth > 0; }));
  ClickOn(wheel->startButton);
  ASSERT_TRUE(FramesUntil([&] { return Received(TreasureRequest(50, 2, 0)); })) << server.Error();
  ASSERT_TRUE(FramesUntil([&] { return wheel->wheelState == CEXPBallBoxWnd::WHEEL_RESULT; }));
  EXPECT_EQ(wheel->spinTarget, 10);  // multiplier 20
  done = true;
}

TEST_F(TreasureRoadTest, RankingPagesThroughTheBoard) {
  CScriptServer server = Server();
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  ASSERT_TRUE(FramesUntil([&] { return net->GetSlot(0)->bConnected != 0; }));
  for (int state = 0; state < 2; ++state) test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(124, state))] = {360, 340};
  m_pRoot->Msg(WND_SORT, 1, 0);
  auto* sort = dynamic_cast<COrvekSortWndQ*>(m_pRoot->m_pSortWnd);
  ASSERT_NE(sort, nullptr);
  for (int page = 0; page < 3; ++page) {
    ASSERT_TRUE(FramesUntil([&] { return sort->nextButton->m_nWidth > 0; }));
    const int before = sort->Board(1).GetRowCount();
    ClickOn(sort->nextButton);
    ASSERT_TRUE(FramesUntil([&] { return sort->Board(1).GetRowCount() > before || sort->Board(1).m_bLocked; })) << server.Error();
  }
  EXPECT_TRUE(Received(Message(1304, 2, 0, 10)));
  EXPECT_TRUE(Received(Message(1304, 2, 10, 20)));
  EXPECT_TRUE(Received(Message(1304, 2, 20, 30)));
  EXPECT_EQ(sort->Board(1).GetRowCount(), 23);
  EXPECT_TRUE(sort->Board(1).m_bLocked);
  done = true;
}

TEST_F(TreasureRoadTest, PictureQuizMarksThreeSquaresAndSendsThem) {
  std::string body = Le32(10) + "Find three";
  body.resize(132, '\0');
  body += packwriter::DdsDxt1(128, 128, 0xF800, 0x001F);
  const std::string picture = Le32(static_cast<uint32_t>(body.size())) + Le16(1302) + Le16(1) + Le32(0) + body;
  CScriptServer server({SServerStep::Send(picture), SServerStep::Expect(Message(1301, 0, 0, 0, 0, Le32(0x00070402))),
                        SServerStep::Send(Message(1302, 0, 3))});
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());
  SizeMsgBoxFrames();
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pImageIdentify != nullptr; })) << server.Error();
  auto* quiz = dynamic_cast<CImageIdentifyWndQ*>(m_pRoot->m_pImageIdentify);
  ASSERT_NE(quiz, nullptr);
  EXPECT_EQ(quiz->data.questionString, "Find three");
  ASSERT_TRUE(FramesUntil([&] { return quiz->okButton->m_nWidth > 0; }));
  // Away from the screen's corner, each click marks the square under it.
  quiz->Move(50, 10);
  ASSERT_TRUE(FramesUntil([&] { return quiz->m_nScreenX == 50 && quiz->m_nScreenY == 10; }));
  for (int k : {7, 2, 4}) {
    const auto& square = quiz->squares[k];
    PressAt(quiz, square.left + 20, square.top + 20);
    ASSERT_TRUE(FramesUntil([&] { return quiz->squares[k].marked; })) << k;
  }
  for (int k : {0, 1, 3, 5, 6, 8}) EXPECT_FALSE(quiz->squares[k].marked) << k;
  ClickOn(quiz->okButton);
  // The server's verdict closes the window.
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->m_pImageIdentify == nullptr; })) << server.Error();
  // The verdict's box, answered by its OK.
  CCtrlMsgBoxS* verdict = nullptr;
  ASSERT_TRUE(FramesUntil([&] {
    verdict = static_cast<CCtrlMsgBoxS*>(m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass));
    return verdict && verdict->m_pOkButton && verdict->m_pOkButton->m_nWidth > 0;
  }));
  ClickOn(verdict->m_pOkButton);
  ASSERT_TRUE(FramesUntil([&] { return m_pRoot->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass) == nullptr; }));
}

}  // namespace treasure_road_test
