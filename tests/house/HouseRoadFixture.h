// The house on the road: the demo game server with its house, its house
// requests noted, and the client walked into the player's house.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "data/WishMgr.h"
#include "gui/CtrlButton.h"
#include "house/HouseFixture.h"
#include "house/HomeDetailWnd.h"
#include "model/house/HouseData.h"
#include "house/HouseWndBase.h"
#include "mainwnd/MonitorWnd.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/server/DemoGame.h"
#include "worldview/RoadFixture.h"

namespace test {


using packwriter::DEMO_HOUSE_DOOR_X;
using packwriter::DEMO_HOUSE_DOOR_Y;
using packwriter::DEMO_LAMP_ID;

constexpr int kHouseRoadTimeoutMs = 60000;

inline std::string U32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

class HouseRoadTest : public DemoMapRoadTest {
 protected:
  void SetUp() override {
    DemoMapRoadTest::SetUp();
    ASSERT_GT(g_HElementMgr.Load((dir.Path() + "/data/HERes.sbl").c_str()), 0);
    CHouseScene::InitDefaultFloorAndWall();
  }
  void TearDown() override {
    CHouseScene::EndEdit();
    CHouseScene::SetInHouse(0);
    CDoodadAppearMgr::Clear();
    g_HElementMgr.Clear();
    g_WishMgr.Clear();
    CHouseScene::InitDefaultFloorAndWall();
    house_test::ForgetSceneMemory();
    DemoMapRoadTest::TearDown();
  }
  // What the roads click takes its size from its pictures: the house
  // windows' tabs (stacked by their heights), the detail window's board
  // button, the settings' modify button, and the handbook's zoom (and zoomed),
  // enter-compose, copy and close buttons.
  void AddInterfacePictures(packwriter::PackWriter& pack) override {
    constexpr int kTabW = 28, kTabH = 60, kButtonW = 40, kButtonH = 24;
    for (int tab = 0; tab < CHouseWndBase::TAB_COUNT; tab++) {
      if (const int look = CHouseWndBase::TabButtonType(tab)) AddButtonPictures(pack, look, kTabW, kTabH);
    }
    for (int look : {CHomeDetailWnd::kTopicLook, CHomeDetailWnd::kNoTopicLook, kSettingModifyLook, kZoomLook,
                     kZoomedLook, kEnterComposeLook, kCopyLook}) {
      AddButtonPictures(pack, look, kButtonW, kButtonH);
    }
    AddButtonPictures(pack, kHandbookCloseLook, 20, 20);
  }
  static constexpr int kSettingModifyLook = 698, kZoomLook = 111, kZoomedLook = 112, kEnterComposeLook = 654,
                       kCopyLook = 653, kHandbookCloseLook = 455;
  // A window of the automatic code closed by a click on its ×.
  void CloseByItsX(UINT code) {
    auto* wnd = dynamic_cast<CCtrlWindowS*>(g_pMainWnd->FindAutoWnd(code));
    ASSERT_NE(wnd, nullptr) << code;
    ASSERT_NE(wnd->m_pCloseButton, nullptr) << code;
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(wnd->m_pCloseButton));
    ASSERT_TRUE(RunUntil([code] { return g_pMainWnd->FindAutoWnd(code) == nullptr; })) << code;
  }
  static void AddButtonPictures(packwriter::PackWriter& pack, int look, int width, int height) {
    for (int piece = 0; piece < 3; piece++) {
      pack.Add(GetSkinTexId(look, piece), gui_test::Framed(width, height, 0xFFFF, 0xF446));
    }
  }
  // The demo server, noting the house requests it answers.
  std::vector<SServerStep> Script() {
    auto game = this->game;
    auto seen = this->seen;
    return {SServerStep::Serve([game, seen](const std::string& request, std::vector<std::string>& replies) {
      // The house operations and the message board's query (1408).
      if (gamescript::TypeOf(request) == 1428 || gamescript::TypeOf(request) == 1408) {
        std::lock_guard<std::mutex> hold(seen->lock);
        seen->requests.push_back(request);
      }
      return demogame::Serve(*game, request, replies);
    })};
  }
  std::vector<std::string> HouseRequests() {
    std::lock_guard<std::mutex> hold(seen->lock);
    return seen->requests;
  }
  // The newest of them; empty before the first has arrived.
  std::string LastHouseRequest() {
    std::lock_guard<std::mutex> hold(seen->lock);
    return seen->requests.empty() ? std::string() : seen->requests.back();
  }
  void WalkIntoTheHouse(CScriptServer& server) {
    ASSERT_TRUE(server.Start());
    Enter(server, demogame::kEntryX);
    ClickTile(DEMO_HOUSE_DOOR_X, DEMO_HOUSE_DOOR_Y);
    ASSERT_TRUE(RunUntil([] { return CHouseScene::IsInHouse() && CHouseScene::GetDoodadCount() == static_cast<int>(packwriter::DemoHouseDoodads().size()); }));
    ASSERT_TRUE(RunUntil([] { return g_pGameMap->m_bLoaded && g_pCharacter->m_nY == packwriter::DEMO_HOUSE_ENTRY_Y; }));
    // The house's player record opens the magic cabin (the handbook's button asks for it).
    EXPECT_TRUE(g_pCharacter->GetShowFlags() & 0x400);
    // A few frames draw the house: the scene knows the view the pointer is read with.
    int frames = 0;
    RunUntil([&] { return ++frames > 4; });
  }
  // Frames until the window of the code is open: the window, or null when
  // it did not open within the frames' time.
  template <class T>
  T* WaitForWnd(UINT code) {
    T* wnd = nullptr;
    RunUntil([&] { return (wnd = dynamic_cast<T*>(g_pMainWnd->FindAutoWnd(static_cast<int>(code)))) != nullptr; });
    return wnd;
  }
  // The HUD's handbook button, clicked by the player (the magic cabin open).
  // It keeps the house goldens' HUD without its picture: the button gets the
  // size its picture would give it.
  void ClickHandbookButton() {
    g_pCharacter->SetInfoU32(PLAYER_SHOW_FLAGS, 0x400);
    // The game's HUD, opened when the game was entered.
    auto* monitor = dynamic_cast<CMonitorWndQ*>(g_pMainWnd->m_pMonitorWnd);
    ASSERT_NE(monitor, nullptr);
    CCtrlButtonS* book = monitor->m_pButtons[CMonitorWndQ::SLOT_HANDBOOK];
    ASSERT_NE(book, nullptr);
    book->SetShow(1);
    book->SetEnable(1);
    book->ReSize(40, 24);
    ClickOn(book);
  }
  // The screen point of a sub-cell with the last frame's view.
  static POINT ScreenOf(int sx, int sy) {
    POINT p;
    int x, y;
    CHouseScene::SubCellToScreen(sx, sy, x, y);
    p.x = x, p.y = y;
    return p;
  }

  struct SSeen {
    std::mutex lock;
    std::vector<std::string> requests;
  };
  std::shared_ptr<SSeen> seen = std::make_shared<SSeen>();
};

}  // namespace test
