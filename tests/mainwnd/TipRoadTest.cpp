// Tips on the whole road: the pointer moved onto an item slot through the
// main window's platform queue shows the item's tooltip beside it; the
// scripted game server's auto-tip message arrives through the socket and the
// hub as a centred tip, and a right click through the platform queue clears
// the tips; Ctrl and Alt show a house's owner, Ctrl and V over a stall send
// its stock request, which the scripted server answers into the listed pack
// 19, and the hover panel's refresh moves the pointer again.
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/AutoTip.h"
#include "controls/CtrlGoodIcon.h"
#include "controls/CtrlTip.h"
#include "engine/core/Input.h"
#include "engine/game/GlobalData.h"
#include "gui/HoverTipBox.h"
#include "mainwnd/MainWndRoad.h"
#include "support/app/HeldWait.h"
#include "platform/win32/Window.h"
#include "tools/packwriter/DataFileWriter.h"
#include "tools/packwriter/TipWriter.h"
#include "tools/server/GameScript.h"
#include "tools/server/ScriptServer.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

using gamescript::Message;

class TipRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    g_AutoTip.RemoveAllTips();
  }
  void TearDown() override {
    g_AutoTip.RemoveAllTips();
    if (m_dwFigureId) g_pGlobalData->m_MapArray.DeleteCharacter(m_dwFigureId);
    if (m_pGlobal) g_pGlobalData = nullptr;
    MainWndRoadTest::TearDown();
  }
  static void MoveTo(int x, int y) {
    platform::NoteCursorPos(POINT{x, y});
    test::FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
  }
  // A character of the world index with its head at (300, 200) on screen,
  // made from `record` (the world index lent for the test when there is none);
  // removed at the end.
  void AddFigure(DWORD id, const BYTE* record, int size) {
    if (!g_pGlobalData) {
      m_pGlobal = std::make_unique<CGlobalData>();
      g_pGlobalData = m_pGlobal.get();
    }
    CSimpleCharacter* figure = g_pGlobalData->m_MapArray.AddCharacter(5, 5, id, false);
    figure->SetInfo(record, size);
    figure->SetId(id);
    figure->m_nHeadX = 300;
    figure->m_nHeadY = 200;
    m_dwFigureId = id;
  }

  std::unique_ptr<CGlobalData> m_pGlobal;
  DWORD m_dwFigureId = 0;
};

TEST_F(TipRoadTest, HoveringASlotShowsTheItemsTooltipByThePointer) {
  packwriter::ItemImage image;
  image.serial = 77;
  image.name = "Lantern";
  image.stdMode = 300;
  image.dc1 = 1;
  image.dc2 = 2;
  tagGood& slot = CCtrlGoodIcon::FindPackHead(47)[0];
  slot.SetWire(packwriter::ItemImageBytes(image).data(), 1);
  auto* icon = new CCtrlGoodIcon;
  m_pRoot->AddControl(icon, 0);
  ASSERT_TRUE(icon->Create(m_pRoot, 300, 200, 47, 0));
  CCtrlTip* tip = m_pRoot->m_pHoverTip;

  MoveTo(310, 210);
  ASSERT_TRUE(road.FramesUntil([&] { return tip->IsShow() && tip->m_nContentKind == 1; }));
  EXPECT_EQ(tip->m_dwContentKey, 77u);
  ASSERT_FALSE(tip->Lines().empty());
  EXPECT_EQ(tip->Lines()[0].strText, "Lantern");
  road.RunUntilFrame();
  // Beside the pointer: 10 or, with the program's own cursor, 20 to its right; 20 below.
  EXPECT_TRUE(tip->m_nX == 320 || tip->m_nX == 330) << tip->m_nX;
  EXPECT_EQ(tip->m_nY, 230);
  slot.Clear();
}

TEST_F(TipRoadTest, TheServersAutoTipIsCentredAndARightClickClearsTheTips) {
  packwriter::Tip first{500, 0, {{"from the server", 0xFF00FF00, 1, 1}}};
  packwriter::Tip second{500, 1, {{"and another", 0xFFFFFF00, 1, 1}}};
  const packwriter::Bytes a = packwriter::TipBytes(first), b = packwriter::TipBytes(second);
  // The server stays connected until the tips are gone: a closed connection
  // opens a modal box that would take the clicks.
  std::atomic<bool> cleared{false};
  CScriptServer server({SServerStep::Send(Message(885, 0, 0, 0, 0, std::string(a.begin(), a.end()))),
                        SServerStep::Send(Message(885, 0, 0, 0, 0, std::string(b.begin(), b.end()))),
                        SServerStep::WaitUntil([&] { return cleared.load(); })},
                       20000);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  // Both tips are taken without frames: a tip lives a number of frames, and
  // frames run while the second is on its way would count the first down.
  ASSERT_TRUE(test::TakeMessagesUntil([] { return g_AutoTip.TipCount() == 2; }, 20000)) << server.Error();
  road.RunUntilFrame();
  EXPECT_EQ(g_AutoTip.Tips().front().lines[0].strText, "from the server");
  EXPECT_TRUE(g_AutoTip.IsShow());
  EXPECT_EQ(g_AutoTip.m_nX, (m_pRoot->m_nWidth - g_AutoTip.m_nWidth) / 2);
  EXPECT_EQ(g_AutoTip.m_nY, (m_pRoot->m_nHeight - g_AutoTip.m_nHeight) / 2);

  const int x = g_AutoTip.m_nScreenX + 10, y = g_AutoTip.m_nScreenY + 10;
  MoveTo(x, y);
  test::FrameRoad::Post(WM_RBUTTONDOWN, MK_RBUTTON, x, y);
  test::FrameRoad::Post(WM_RBUTTONUP, 0, x, y);
  EXPECT_TRUE(road.FramesUntil([] { return g_AutoTip.TipCount() == 0; }));
  cleared = true;
  EXPECT_FALSE(g_AutoTip.IsShow());
  EXPECT_TRUE(server.Wait()) << server.Error();
}

// Ctrl and Alt pressed through the platform queue show a house's owner.
TEST_F(TipRoadTest, CtrlAndAltThroughTheQueueShowAHousesOwner) {
  BYTE record[CHAR_RECORD_SIZE] = {};
  record[CHAR_KIND] = KIND_NPC;
  record[CHAR_WEAPON + 1] = 2;  // a house
  std::memcpy(record + CHAR_TEXTS, "house", 5);
  std::memcpy(record + CHAR_TEXTS + 60, "Ann", 3);  // the owner (text 4)
  AddFigure(60, record, sizeof(record));
  CCtrlTip* tip = m_pRoot->m_pHoverTip;
  const auto label = [&] {
    test::DrawLog().clear();
    tip->DumpChar(60);
    return test::JoinDrawLog();
  };
  road.RunUntilFrame();
  EXPECT_EQ(label(), "");
  test::FrameRoad::Post(WM_KEYDOWN, VK_CONTROL, 1, 0x1D);
  test::FrameRoad::Post(WM_KEYDOWN, VK_MENU, 1, 0x38);
  std::string drawn;
  EXPECT_TRUE(road.FramesUntil([&] { return (drawn = label()).find("text(Ann的小屋)") != std::string::npos; })) << drawn;
  test::FrameRoad::Post(WM_KEYUP, VK_MENU, 1, 0xC038);
  test::FrameRoad::Post(WM_KEYUP, VK_CONTROL, 1, 0xC01D);
  EXPECT_TRUE(road.FramesUntil([&] { return label().empty(); }));
}

// The hover panel's refresh posts a mouse move at the pointer's place, so that
// the tips are built again without the mouse moving.
TEST_F(TipRoadTest, TheHoverPanelsRefreshPostsAMouseMoveAtThePointer) {
  CInput::SetGameWindow(g_App.hWnd);
  platform::NoteCursorPos(POINT{123, 45});
  CHoverTipBox::RefreshMouse();
  EXPECT_TRUE(road.FramesUntil([&] { return m_pRoot->m_nPointerX == 123 && m_pRoot->m_nPointerY == 45; }))
      << m_pRoot->m_nPointerX << "," << m_pRoot->m_nPointerY;
  CInput::SetGameWindow(nullptr);
}

// The stall's request goes over the socket once (the offline test counts
// the sends); the scripted server answers with the pet-skill reply and the
// stock records into pack 19, which the list beside the stall then shows.
TEST_F(TipRoadTest, CtrlAndVOverAStallAskItsStockOnceAndListTheServersAnswer) {
  BYTE record[CHAR_RECORD_SIZE] = {};
  record[CHAR_KIND] = KIND_PET;
  record[CHAR_STATE + 2] = 0x08;  // 0x80000: selling
  std::memcpy(record + CHAR_TEXTS, "stall", 5);
  AddFigure(40, record, sizeof(record));
  m_pRoot->m_dwHoverId = 40;  // the world view's hovered character

  gamescript::StallStockScript stock;
  stock.ownerId = 40;
  for (const char* name : {"Apple", "Pear"}) {
    packwriter::ItemImage item;
    item.serial = name[0];
    item.name = name;
    item.amount = 3;
    item.price = 120;
    const packwriter::Bytes image = packwriter::ItemImageBytes(item);
    stock.items.emplace_back(image.begin(), image.end());
  }
  std::vector<SServerStep> steps = gamescript::StallStock(stock);
  std::atomic<bool> done{false};
  steps.push_back(SServerStep::WaitUntil([&] { return done.load(); }));
  steps.push_back(SServerStep::AwaitClose());
  CScriptServer server(steps);
  ASSERT_TRUE(server.Start());
  ConnectGame(server.Port());

  // Key messages carry their scan code in bits 16-23 and the release in bit 31.
  test::FrameRoad::Post(WM_KEYDOWN, VK_CONTROL, 1, 0x1D);
  test::FrameRoad::Post(WM_KEYDOWN, 'V', 1, 0x2F);
  CCtrlTip* tip = m_pRoot->m_pHoverTip;
  // The world view asks for the hovered character's label every frame: the
  // list's header shows from the first frame the keys are down, its rows once
  // the answer has filled the pack.
  std::string drawn;
  ASSERT_TRUE(road.FramesUntil([&] {
    test::DrawLog().clear();
    tip->DumpChar(40);
    drawn = test::JoinDrawLog();
    return tip->m_nContentKind == 8 && drawn.find("text(Pear)") != std::string::npos;
  })) << drawn;
  EXPECT_NE(drawn.find("text(Apple)"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("text(    3\t       120)"), std::string::npos) << drawn;
  EXPECT_EQ(g_pCharacter->m_dwStallQueryId, 40u);
  done = true;
  g_pGameNet = nullptr;
  net.reset();  // the closed connection ends the script
  EXPECT_TRUE(server.Wait()) << server.Error();
  test::FrameRoad::Post(WM_KEYUP, 'V', 1, 0xC02F);
  test::FrameRoad::Post(WM_KEYUP, VK_CONTROL, 1, 0xC01D);
  road.RunUntilFrame();
  CCtrlGoodIcon::ClearItems(19, 0);
}

}  // namespace
