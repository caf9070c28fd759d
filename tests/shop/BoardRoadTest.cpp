// The love board on the whole road against the demo's board answers, through
// the platform queue and the frame loop: a double click on the board asks for
// it (its first click with kind 0, the double click with kind 3, which is
// answered), the owner's state (1409) opens the ring, its "发言" opens
// the message window, the typed title and message go out with OK (1410 byte
// for byte), and "销毁" with the box's OK asks 1408 kind 2; "放置红豆糕" (1408 kind 1)
// is answered with the state, which opens the ring again.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "gui/CtrlButton.h"
#include "gui/CtrlMultiEdit.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "controls/EmbedIE.h"
#include "shop/MessageBoardWnds.h"
#include "tools/packwriter/BoardWriter.h"
#include "tools/server/DemoBoards.h"
#include "platform/win32/WindowSystem.h"
#include "world/AutoFight.h"
#include "world/MapArray.h"
#include "worldview/RoadFixture.h"

namespace test {
namespace {

using gamescript::Message;

class BoardRoadTest : public WorldViewRoadTest {
 protected:
  // The ring's buttons get their pictures, hence a size to click.
  void AddInterfacePictures(packwriter::PackWriter& interface) override {
    for (int look = 566; look <= 571; look++) {
      for (int piece = 0; piece < 3; piece++) interface.Add(GetSkinTexId(look, piece), gui_test::Framed(40, 40, 0xFFFF, 0xFC66));
    }
  }
  // The demo's board answers; every board request is noted whole.
  // The board stands right of the player.
  std::vector<SServerStep> Script() {
    board.x = kEntryX + 1;
    board.y = kEntryY;
    std::vector<SServerStep> script = gamescript::Entry(EntryOf());
    script.push_back(SServerStep::Send(demogame::DemoLoveBoardAppearance(board)));
    script.push_back(SServerStep::Serve([this](const std::string& request, std::vector<std::string>& replies) {
      const uint16_t type = gamescript::TypeOf(request);
      std::lock_guard<std::mutex> hold(lock);
      if (type == 1408 || type == 1410) seen.push_back(request);
      demogame::ServeDemoBoards(board, request, replies);
      states += std::count_if(replies.begin(), replies.end(),
                              [](const std::string& reply) { return gamescript::TypeOf(reply) == 1409; });
      return done.load();
    }));
    script.push_back(SServerStep::WaitUntil([this] { return done.load(); }));
    return script;
  }
  std::vector<std::string> Seen() {
    std::lock_guard<std::mutex> hold(lock);
    return seen;
  }
  uint32_t Topic() {
    std::lock_guard<std::mutex> hold(lock);
    return board.topic;
  }
  static CCtrlMsgBoxS* OpenBox() {
    for (CControl* c = g_pMainWnd->FirstChild(); c; c = c->m_pNext) {
      if (c->IsKindOf(&CCtrlMsgBoxS::s_TagClass)) return static_cast<CCtrlMsgBoxS*>(c);
    }
    return nullptr;
  }
  // The requests seen after the first `from`.
  std::vector<std::string> SeenFrom(size_t from) {
    const std::vector<std::string> all = Seen();
    return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
                             : std::vector<std::string>{};
  }
  size_t States() {
    std::lock_guard<std::mutex> hold(lock);
    return states;
  }
  // Opens the ring with a double click on the board (both clicks ask, one is
  // answered: a second answer would open the ring again after the player had
  // chosen from it) and waits for its fly-out.
  CLoveAdWnd* OpenRing(POINT over, DWORD id) {
    const size_t before = Seen().size(), statesBefore = States();
    platform::NoteCursorPos(over);
    MouseTo(over.x, over.y);
    EXPECT_TRUE(RunUntil([id] { return g_pMainWnd->m_dwHoverId == id; }));
    DoubleClick(over.x, over.y);
    const std::vector<std::string> asked = {Message(1408, static_cast<int32_t>(id), 0),
                                            Message(1408, static_cast<int32_t>(id), 3)};
    EXPECT_TRUE(RunUntil([&] { return SeenFrom(before) == asked; })) << ::testing::PrintToString(SeenFrom(before));
    EXPECT_EQ(States() - statesBefore, 1u) << "board states answering one double click";
    CLoveAdWnd* ring = nullptr;
    EXPECT_TRUE(RunUntil([&] {
      ring = dynamic_cast<CLoveAdWnd*>(g_pMainWnd->m_pLoveAd);
      return ring && ring->m_dwOpenTick == 0;
    }));
    return ring;
  }
  // Enters the town, waits for the board among its figures and opens the
  // ring from the board, whose place `over` keeps for a later ask; null
  // when a wait failed.
  CLoveAdWnd* EnterAndOpenRing(CScriptServer& server, POINT& over) {
    Enter(server);
    CAutoFight::SetActive(0);
    const DWORD id = demogame::kDemoLoveBoardId;
    if (!RunUntil([] { return g_pMainWnd->m_pGameWnd->GetCentreX() == kEntryX; }) ||
        !RunUntil([id] { return g_pGlobalData->m_MapArray.FindCharacter(id) != nullptr; })) {
      ADD_FAILURE() << "the town or its board did not come: " << server.Error();
      return nullptr;
    }
    CGameWnd* view = g_pMainWnd->m_pGameWnd;
    over = {view->m_nCentreScreenX + 64, view->m_nCentreScreenY - 20};
    return OpenRing(over, id);
  }

  demogame::SDemoLoveBoard board;
  std::mutex lock;
  std::vector<std::string> seen;
  size_t states = 0;  // board states (1409) the server wrote
  std::atomic<bool> done{false};
};

TEST_F(BoardRoadTest, TheOwnersRingWritesAPostAndDestroysTheBoard) {
  CScriptServer server(Script());
  ASSERT_TRUE(server.Start());
  const DWORD id = demogame::kDemoLoveBoardId;
  POINT over{};
  CLoveAdWnd* ring = EnterAndOpenRing(server, over);
  ASSERT_NE(ring, nullptr) << server.Error();
  EXPECT_EQ(ring->m_nMode, CLoveAdWnd::MODE_EMPTY);
  CCtrlButtonS* write = ring->ButtonOfKind(CLoveAdWnd::ACTION_WRITE);
  ASSERT_NE(write, nullptr);
  EXPECT_STREQ(write->GetTips(), "发言");
  ClickOn(write);
  CMessageBoard* words = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (words = dynamic_cast<CMessageBoard*>(g_pMainWnd->m_pMessageBoard)) != nullptr; }));
  EXPECT_EQ(g_pMainWnd->m_pLoveAd, nullptr);

  ClickOn(words->m_pTitle);
  Type("爱你");
  ASSERT_TRUE(RunUntil([&] { return std::string(words->m_pTitle->GetText()) == "爱你"; }));
  ClickOn(words->m_pMessage);
  Type("一生一世");
  ASSERT_TRUE(RunUntil([&] { return std::string(words->m_pMessage->GetText()) == "一生一世"; }));
  ClickOn(words->m_pOk);
  ASSERT_TRUE(RunUntil([&] { return Seen().size() == 3; })) << server.Error();
  EXPECT_EQ(Seen()[2], Message(1410, static_cast<int32_t>(id), 0, 0, 0, packwriter::BoardPostBody("爱你", "一生一世")));
  EXPECT_TRUE(RunUntil([] { return g_pMainWnd->m_pMessageBoard == nullptr; }));
  // The board figure carries the post.
  ASSERT_TRUE(RunUntil([id] {
    const CSimpleCharacter* figure = g_pGlobalData->m_MapArray.FindCharacter(id);
    return figure && std::string(figure->GetInfoText(0)) == "爱你";
  }));

  // Asked again, the written board offers its message and the destroy.
  ring = OpenRing(over, id);
  ASSERT_NE(ring, nullptr) << server.Error();
  EXPECT_EQ(ring->m_nMode, CLoveAdWnd::MODE_WRITTEN);
  ClickOn(ring->ButtonOfKind(CLoveAdWnd::ACTION_DESTROY));
  CCtrlMsgBoxS* box = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (box = OpenBox()) != nullptr; }));
  EXPECT_EQ(box->Request().strText, "销毁这个公告板，您在这个公告板上的所有内容都会消失，您要继续吗？");
  ASSERT_TRUE(RunUntil([&] { return box->m_pOkButton->m_nWidth > 0; }));
  ClickOn(box->m_pOkButton);
  ASSERT_TRUE(RunUntil([&] { return Seen().size() == 6; })) << server.Error();
  EXPECT_EQ(Seen()[5], Message(1408, static_cast<int32_t>(id), 2));
  EXPECT_EQ(Topic(), 0u);
  done = true;
  g_pGameControl->SEND_Query_BBS(0, 0);  // wakes the server's last step
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// "放置红豆糕" is answered with the board's state: the ring opens again, and
// its "说明" counts the cake under the board.
TEST_F(BoardRoadTest, APlacedCakeBringsTheRingBackAndIsCounted) {
  CScriptServer server(Script());
  ASSERT_TRUE(server.Start());
  const DWORD id = demogame::kDemoLoveBoardId;
  POINT over{};
  CLoveAdWnd* ring = EnterAndOpenRing(server, over);
  ASSERT_NE(ring, nullptr) << server.Error();
  ClickOn(ring->ButtonOfKind(CLoveAdWnd::ACTION_CAKE));
  ASSERT_TRUE(RunUntil([&] { return Seen().size() == 3; })) << server.Error();
  EXPECT_EQ(Seen()[2], Message(1408, static_cast<int32_t>(id), 1));
  ASSERT_TRUE(RunUntil([&] {
    ring = dynamic_cast<CLoveAdWnd*>(g_pMainWnd->m_pLoveAd);
    return ring && ring->m_dwOpenTick == 0;
  })) << server.Error();
  EXPECT_EQ(ring->m_nMode, CLoveAdWnd::MODE_EMPTY);
  EXPECT_EQ(CEmbedIE::GetInstance()->m_BBS.bCakes, 1);
  done = true;
  g_pGameControl->SEND_Query_BBS(0, 0);  // wakes the server's last step
  EXPECT_TRUE(server.Wait()) << server.Error();
}

}  // namespace
}  // namespace test
