// The dye and the reset ball windows on the whole road, through the platform
// message queue, with each window away from the screen's corner: a click picks
// the dye cell under it, and the reset ball's guide link opens its page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "character/EnhanceWnds.h"
#include "character/ItemOperWnds.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/Config.h"
#include "mainwnd/MainWndRoad.h"
#include "platform/win32/Shell.h"
#include "tools/packwriter/DataFileWriter.h"

namespace item_wnds_road_test {

class ItemWndsRoadTest : public mainwnd_test::MainWndRoadTest {
 protected:
  void TearDown() override {
    platform::SetWebPageHook(nullptr, nullptr);
    if (m_pRoot) {
      m_pRoot->Msg(AUTO_CLOTH_COLOR, AUTO_TYPE_CLOSE, 0);
      m_pRoot->Msg(AUTO_NONSUCH_BALL, AUTO_TYPE_CLOSE, 0);
    }
    MainWndRoadTest::TearDown();
  }
  // Opens the window of the code with that data, then places it at (40, 30).
  template <class T>
  T* OpenAway(UINT code, intptr_t data) {
    m_pRoot->Msg(code, AUTO_TYPE_OPEN, data);
    T* wnd = dynamic_cast<T*>(m_pRoot->FindAutoWnd(static_cast<int>(code)));
    if (!wnd) return nullptr;
    wnd->Move(40, 30);
    if (!FramesUntil([wnd] { return wnd->m_nScreenX == 40 && wnd->m_nScreenY == 30; })) return nullptr;
    return wnd;
  }
};

TEST_F(ItemWndsRoadTest, ADyeClickPicksTheCellUnderThePointer) {
  auto* dye = OpenAway<CClothColorWnd>(AUTO_CLOTH_COLOR, 0);
  ASSERT_NE(dye, nullptr);
  PressAt(dye, 39, 253);  // the second column of the second row
  ASSERT_TRUE(FramesUntil([dye] { return dye->m_nColumn == 1 && dye->m_nRow == 1; }))
      << dye->m_nColumn << "," << dye->m_nRow;
}

TEST_F(ItemWndsRoadTest, TheResetBallsGuideLinkOpensItsPage) {
  // The game's settings in the fixture's own game folder name the guide's page.
  const std::string data = std::string(g_szBasePath) + "data";
  std::filesystem::create_directories(data);
  std::ofstream(data + "/game.ini") << "[Config]\r\nResetBallGuidePage=http://127.0.0.1/guide\r\n";
  std::vector<std::string> opened;
  platform::SetWebPageHook(
      [](const char* address, void* ctx) { static_cast<std::vector<std::string>*>(ctx)->push_back(address); }, &opened);
  packwriter::ItemImage ball;
  ball.serial = 811;
  ball.name = "ball";
  ball.stdMode = 283;
  ball.shape = 14;  // the reset ball
  const packwriter::Bytes image = packwriter::ItemImageBytes(ball);
  CCtrlGoodIcon::FindPackHead(1)[0].SetWire(image.data(), 1);
  auto* wnd = OpenAway<CNonsuchBallWnd>(AUTO_NONSUCH_BALL, 811);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->m_nKind, CNonsuchBallWnd::KIND_RESET);
  wnd->ReSize(400, 220);  // the panel's size; the test pack has no picture for its frame
  ASSERT_FALSE(wnd->m_Link.Links().empty());
  const tagTextLink& link = wnd->m_Link.Links()[0];
  PressAt(wnd, (link.left + link.right) / 2, (link.top + link.bottom) / 2);
  ASSERT_TRUE(FramesUntil([&] { return !opened.empty(); }));
  EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1/guide"});
}

}  // namespace item_wnds_road_test
