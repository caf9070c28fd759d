// The love board's windows drawn by the real renderer on the headless device,
// against golden images: the ring of an owner's board in flight (100 ms in)
// and open, the message window with a visitor's title and message, and the
// explanation with its cake count.
// Regenerate on purpose with ORVEK_UPDATE_GOLDEN=1 ctest -R shop.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "gui/CtrlButton.h"
#include "gui/GuiFrameFixture.h"
#include "controls/EmbedIE.h"
#include "shop/MessageBoardWnds.h"
#include "tools/packwriter/ImageWriter.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "world/ViewShared.h"

namespace {

constexpr char kBoardGoldenFolder[] = "tests/shop/golden/";
constexpr DWORD kGoldenBoardId = 2101;
constexpr int kBoardTileX = 6, kBoardTileY = 12;  // at (384, 384) on the screen

class BoardGoldenTest : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    // The world view's last frame moves the view; the ring stands where the
    // board is on this test's own view.
    g_ViewOrigin = SViewOrigin{};
    packwriter::PackWriter pack;
    for (int look : {4, 5, 566, 567, 568, 569, 570, 571}) {
      for (int face = 0; face < 3; face++) {
        const int size = look < 100 ? 18 : 40;
        pack.Add(GetSkinTexId(look, face), packwriter::SolidImageRecord(40, size, static_cast<uint16_t>(0x8420 + look * 7 + face)));
      }
    }
    pack.Add(444, packwriter::SolidImageRecord(380, 210, 0xA126));
    pack.Add(364, packwriter::SolidImageRecord(404, 428, 0x9164));
    StartGui(pack, 800, 600);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    g_pGlobalData = &global;
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pMainWnd->InitAutoMsgList();
    CSimpleCharacter* c = global.m_MapArray.AddCharacter(kBoardTileX, kBoardTileY, kGoldenBoardId, false);
    c->SetId(kGoldenBoardId);
    c->MoveTo(kBoardTileX, kBoardTileY);
  }
  void TearDown() override {
    for (UINT code : {908u, 910u, 911u}) g_pMainWnd->Msg(code, 0, 0);
    CEmbedIE::GetInstance()->ClearBBSInfo();
    gui_test::GuiFrameTest::TearDown();
    g_pGlobalData = nullptr;
    g_ViewOrigin = SViewOrigin{};
  }
  void Open(UINT code, BYTE owner, DWORD topic, BYTE cakes) {
    SBBSInfo board;
    board.dwBoardId = kGoldenBoardId;
    board.dwTopic = topic;
    board.bOwner = owner;
    board.bCakes = cakes;
    CEmbedIE::GetInstance()->SetBBSInfo(board);
    g_pMainWnd->Msg(code, 1, reinterpret_cast<intptr_t>(&board));
  }
  CGlobalData global;
};

TEST_F(BoardGoldenTest, TheRingInFlightAndOpen) {
  clock.now = 5000;
  Open(WND_LOVE_AD, 1, 0, 0);
  auto* ring = dynamic_cast<CLoveAdWnd*>(g_pMainWnd->m_pLoveAd);
  ASSERT_NE(ring, nullptr);
  // The ring turns around the board's point, 16 to its right; its buttons'
  // top left corners stand on the arcs.
  clock.now = 5100;
  DrawRootLoaded();
  ExpectRegionGolden("love_ring_flying", 200, 200, 400, 240, kBoardGoldenFolder);
  clock.now = 5400;
  DrawRootLoaded();
  EXPECT_EQ(ring->m_dwOpenTick, 0u);
  ExpectRegionGolden("love_ring_open", 200, 200, 400, 240, kBoardGoldenFolder);
}

TEST_F(BoardGoldenTest, TheMessageBoardOfAVisitor) {
  Open(WND_MESSAGE_BOARD, 0, 7, 0);
  g_pMainWnd->Msg(WND_MESSAGE_BOARD, 3, reinterpret_cast<intptr_t>("Sunday at the fountain"));
  g_pMainWnd->Msg(WND_MESSAGE_BOARD, 4, reinterpret_cast<intptr_t>("Bring the red-bean cakes"));
  DrawRootLoaded();
  ExpectWindowGolden("message_board", g_pMainWnd->m_pMessageBoard, kBoardGoldenFolder);
}

TEST_F(BoardGoldenTest, TheExplanationWithItsCakes) {
  Open(WND_MESSAGE_BOARD_EXPLAIN, 1, 7, 3);
  DrawRootLoaded();
  ExpectWindowGolden("message_board_explain", g_pMainWnd->m_pMessageBoardExplain, kBoardGoldenFolder);
}

}  // namespace
