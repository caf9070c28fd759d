// The house window goldens' world: the real renderer with the demo
// interface and the demo house's elements on an 800 x 600 headless device,
// test fonts that draw texts as marks, the player "hero", a manual clock, and
// helpers that open a window in a house mode, apply property records and
// compare a window with its golden picture.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/FontCache.h"
#include "gui/GuiFrameFixture.h"
#include "model/house/HElement.h"
#include "model/house/HomeDetail.h"
#include "model/house/HomeHelp.h"
#include "model/house/HouseMiscMgr.h"
#include "model/house/HouseScene.h"
#include "house/HouseWndBase.h"
#include "model/house/PropRecord.h"
#include "platform/win32/Clock.h"
#include "support/platform/Golden.h"
#include "tools/packwriter/DemoHouse.h"
#include "tools/packwriter/DemoInterface.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace house_golden {

// The real font cache that also keeps the box, gap and line spacing of
// every scrolling paragraph it draws.
class ScrollTextSpy : public CFontCacheD3D {
 public:
  struct Call {
    std::string text;
    int width, height, gap, spacing;
  };
  int DrawScrollText(int x, int y, const char* text, DWORD colour, int width, int height, int offset, int gap,
                     int spacing, BYTE outline) override {
    calls.push_back({text ? text : "", width, height, gap, spacing});
    return CFontCacheD3D::DrawScrollText(x, y, text, colour, width, height, offset, gap, spacing, outline);
  }
  std::vector<Call> calls;
};

class HouseGoldenBase : public gui_test::GuiFrameTest {
 protected:
  void SetUp() override {
    gui_test::GuiFrameTest::SetUp();
    packwriter::PackWriter ui = GameInterface();
    AddPictures(ui);
    ASSERT_TRUE(packwriter::WriteDemoHouse(dir.Path() + "/data"));
    ASSERT_NO_FATAL_FAILURE(WriteDataFiles(dir.Path() + "/data"));
    StartGui(ui, kWidth, kHeight);
    gui_test::UsePatternFonts(dir.Path() + "/data");
    ASSERT_GT(g_HElementMgr.Load((dir.Path() + "/data/HERes.sbl").c_str()), 0);
    g_pMainWnd->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &player;
    player.SetName("hero");
    clock.now = 50000;
    CSelfHelper::FrameMsgs().clear();
    CHouseMiscMgr::Clear();
    CHomeDetailMgr::Property().Clear();
    CHouseWndBase::SharedX() = CHouseWndBase::SharedY() = 0;
  }
  void TearDown() override {
    int count = 0;
    const UINT* windows = CHouseMiscMgr::HomeWindows(count);
    for (int i = 0; i < count; i++) g_pMainWnd->Msg(windows[i], AUTO_TYPE_CLOSE, 0);
    CSelfHelper::FrameMsgs().clear();
    CHouseScene::EndEdit();
    CHouseMiscMgr::Clear();
    CHomeDetailMgr::Property().Clear();
    CHouseWndBase::SharedX() = CHouseWndBase::SharedY() = 0;
    g_HomeHelpMgr.Clear();
    g_HElementMgr.Clear();
    CHouseScene::InitDefaultFloorAndWall();
    g_pCharacter = nullptr;
    gui_test::GuiFrameTest::TearDown();
  }
  // The demo's game interface, the same for every test: painted once a process
  // (painting it took a quarter of the suite's time under the sanitizers).
  static const packwriter::PackWriter& GameInterface() {
    static const packwriter::PackWriter pack = [] {
      packwriter::PackWriter painted;
      packwriter::AddGameInterface(painted);
      return painted;
    }();
    return pack;
  }
  // More data files a test's windows draw with, written before the pack
  // reader opens the packs.
  virtual void WriteDataFiles(const std::string&) {}
  // More interface pictures, added over the demo interface's.
  virtual void AddPictures(packwriter::PackWriter&) {}
  template <class T>
  T* Open(UINT code, int mode, intptr_t data = 0) {
    CHouseMiscMgr::HouseMode() = mode;
    g_pMainWnd->Msg(code, AUTO_TYPE_OPEN, data);
    return dynamic_cast<T*>(g_pMainWnd->FindAutoWnd(static_cast<int>(code)));
  }
  static void Props(std::initializer_list<std::pair<WORD, std::string>> records) {
    std::string list;
    for (const auto& [id, bytes] : records) AppendPropRecord(list, id, static_cast<int>(bytes.size()), bytes.data());
    CHomeDetailMgr::Property().ParseData(reinterpret_cast<const BYTE*>(list.data()), static_cast<int>(list.size()));
  }
  static std::string Le(uint32_t v, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += static_cast<char>(i < 4 ? v >> (8 * i) : 0);  // wider fields: zeros above
    return out;
  }
  // Puts the spying font cache in place of the test fonts' plain one.
  ScrollTextSpy* SpyScrollText() {
    auto* spy = new ScrollTextSpy;
    delete g_pFontCache;
    g_pFontCache = spy;
    return spy;
  }
  void Expect(const std::string& name, const CControl* wnd) {
    DrawRootLoaded();
    ExpectWindowGolden(name, wnd, "tests/house/golden/");
  }

  static constexpr int kWidth = 800, kHeight = 600;
  platform::ScopedManualClock clock;
  CCharacter player;
};

}  // namespace house_golden
