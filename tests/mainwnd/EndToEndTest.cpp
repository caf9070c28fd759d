// The tests' sample windows driven through the whole road: window messages posted
// to the main window's platform queue, the window procedure, CInput, the
// frame loop's passes (its timers and the root's frame with its deferred
// messages) and the root's routing of the window codes that result.
#include "engine/core/SharedTables.h"
#include "engine/game/GameData.h"
#include "gui/CtrlMenuWndQ.h"
#include "gui/MsgTimer.h"
#include "mainwnd/MainWndRoad.h"
#include "mainwnd/SampleAutoWnds.h"

namespace {

using mainwnd_test::CSampleAutoWnd;

class EndToEndTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void SetUp() override {
    MainWndRoadTest::SetUp();
    mainwnd_test::PlugSampleAutoWnds(*m_pRoot);
  }
  CSampleAutoWnd* Sample(UINT code) { return mainwnd_test::FindSample(*m_pRoot, code); }
  static void Post(UINT message, WPARAM wParam, int x, int y) { test::FrameRoad::Post(message, wParam, x, y); }
  static void Click(int x, int y) {
    Post(WM_LBUTTONDOWN, 0, x, y);
    Post(WM_LBUTTONUP, 0, x, y);
  }
  void RunUntilFrame() { road.RunUntilFrame(); }
};

TEST_F(EndToEndTest, SampleWindowsOpenAndCloseThroughThePlatformQueue) {
  // Codes a frame delivers: a timer's and a deferred message.
  CMsgTimer::AddTimer(1, AUTO_SHOPPING_MALL_TRADE, AUTO_TYPE_OPEN, 0, 1);
  CSelfHelper::PushFrameMsg(AUTO_BLESS_TIME, AUTO_TYPE_OPEN, 0, nullptr, 2);
  RunUntilFrame();
  CSampleAutoWnd* deco = Sample(AUTO_SHOPPING_MALL_TRADE);
  ASSERT_NE(deco, nullptr);
  EXPECT_EQ(Auto(AUTO_BLESS_TIME), nullptr);
  RunUntilFrame();
  CSampleAutoWnd* lucky = Sample(AUTO_BLESS_TIME);
  ASSERT_NE(lucky, nullptr);
  EXPECT_EQ(m_pRoot->GetFocusControl(), lucky);

  // A click on a window raises it; a click on its close button closes it by pointer.
  Click(deco->m_nScreenX + 20, deco->m_nScreenY + 20);
  RunUntilFrame();
  EXPECT_EQ(m_pRoot->GetFocusControl(), deco);
  EXPECT_EQ(m_pRoot->FirstChild(), deco);
  Click(deco->m_nScreenX + CSampleAutoWnd::kWidth - 10, deco->m_nScreenY + 10);
  RunUntilFrame();
  EXPECT_EQ(Auto(AUTO_SHOPPING_MALL_TRADE), nullptr);
  EXPECT_FALSE(m_pRoot->HasChild(deco));

  // Esc closes the window that holds the focus the same way.
  lucky->SetFocus();
  Post(WM_KEYDOWN, VK_ESCAPE, 0, 0);
  Post(WM_KEYUP, VK_ESCAPE, 0, 0);
  RunUntilFrame();
  EXPECT_EQ(Auto(AUTO_BLESS_TIME), nullptr);
  EXPECT_EQ(CSampleAutoWnd::BeforeCloseCount(), 2);
}

TEST_F(EndToEndTest, AWindowDraggedByItsBodyKeepsItsAttachedWindowBeside) {
  CMsgTimer::AddTimer(1, AUTO_CHAR_EQUIP, AUTO_TYPE_OPEN, 0, 1);
  CMsgTimer::AddTimer(2, AUTO_HOT_SALE_ITEM_EQP, AUTO_TYPE_OPEN, 0, 1);
  RunUntilFrame();
  RunUntilFrame();
  CCtrlWindowSAuto* equip = Auto(AUTO_CHAR_EQUIP);
  CCtrlWindowSAuto* hotSale = Auto(AUTO_HOT_SALE_ITEM_EQP);
  ASSERT_NE(hotSale, nullptr);
  ASSERT_EQ(hotSale->m_pTabHolder, equip);
  const int dx = hotSale->m_nScreenX - equip->m_nScreenX, dy = hotSale->m_nScreenY - equip->m_nScreenY;
  // The drag starts on the attached panel's body (beside the equipment).
  const int startX = equip->m_nScreenX;
  const int x = hotSale->m_nScreenX + 20, y = hotSale->m_nScreenY + 20;
  // A frame between the messages, as when a player drags.
  const struct {
    UINT message;
    WPARAM keys;
    int x, y;
  } steps[] = {{WM_MOUSEMOVE, 0, x, y},
               {WM_LBUTTONDOWN, MK_LBUTTON, x, y},
               {WM_MOUSEMOVE, MK_LBUTTON, x + 30, y + 12},
               {WM_LBUTTONUP, 0, x + 30, y + 12}};
  for (const auto& step : steps) {
    // The pointer where the window system says it is (the main window at 0, 0).
    platform::NoteCursorPos(POINT{step.x, step.y});
    Post(step.message, step.keys, step.x, step.y);
    RunUntilFrame();
  }
  EXPECT_EQ(equip->m_nScreenX, startX + 30);
  EXPECT_EQ(hotSale->m_nScreenX - equip->m_nScreenX, dx);
  EXPECT_EQ(hotSale->m_nScreenY - equip->m_nScreenY, dy);
}

// With two windows open and a pop-up menu over them, Esc closes the menu
// alone, and each further Esc closes one of the windows.
TEST_F(EndToEndTest, EscClosesThePopUpMenuThenTheWindowsOneByOne) {
  CMsgTimer::AddTimer(1, AUTO_SHOPPING_MALL_TRADE, AUTO_TYPE_OPEN, 0, 1);
  CMsgTimer::AddTimer(2, AUTO_BLESS_TIME, AUTO_TYPE_OPEN, 0, 1);
  ASSERT_TRUE(FramesUntil([&] { return Sample(AUTO_SHOPPING_MALL_TRADE) && Sample(AUTO_BLESS_TIME); }));
  BuildShareText();
  CMenuManager& entries = g_pGameData->m_MenuManager;
  entries.BeginMenu();
  tagMenuItem item{};
  entries.AddItem(item.Set(526, 0, 0, "close"));
  entries.EndMenu();
  entries.m_nX = entries.m_nY = 10;
  m_pRoot->Msg(526, 1, 0);  // as an owner opens its menu
  ASSERT_NE(CCtrlMenuWndQ::GetOpenMenu(), nullptr);
  const auto esc = [] {
    Post(WM_KEYDOWN, VK_ESCAPE, 0, 0);
    Post(WM_KEYUP, VK_ESCAPE, 0, 0);
  };
  esc();
  ASSERT_TRUE(FramesUntil([] { return CCtrlMenuWndQ::GetOpenMenu() == nullptr; }));
  EXPECT_NE(Auto(AUTO_SHOPPING_MALL_TRADE), nullptr);
  EXPECT_NE(Auto(AUTO_BLESS_TIME), nullptr);
  esc();
  ASSERT_TRUE(FramesUntil([&] { return (Auto(AUTO_SHOPPING_MALL_TRADE) == nullptr) != (Auto(AUTO_BLESS_TIME) == nullptr); }));
  esc();
  EXPECT_TRUE(FramesUntil([&] { return Auto(AUTO_SHOPPING_MALL_TRADE) == nullptr && Auto(AUTO_BLESS_TIME) == nullptr; }));
  FreeShareText();
}

}  // namespace
