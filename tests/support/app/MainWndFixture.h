// The main window's tests: the GUI harness's root (a real CMainWnd under a
// recording renderer) in the game state, with a local player, and helpers
// for the windows that record what reaches them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/character/PackStyle.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlWindowSAuto.h"
#include "model/help/NewBieGuide.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MonitorWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "platform/win32/Shell.h"
#include "support/app/GuiHarness.h"
#include "world/Character.h"
#include "world/MagicDataMgr.h"
#include "world/SelfHelper.h"
#include "worldview/GameWnd.h"

namespace mainwnd_test {

// The NPC talk, options, trade and market windows' frames at their sizes
// (19, 20, 10, 11, 46, 47), so their controls are laid out.
inline void SizeNpcWindowFrames() {
  const std::pair<int, test::FakeImage> kFrames[] = {{19, {480, 190}}, {20, {300, 120}}, {10, {320, 450}},
                                               {11, {320, 260}}, {46, {320, 450}}, {47, {200, 140}}};
  for (int state = 0; state < 2; ++state) {
    for (const auto& [style, size] : kFrames) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(style, state))] = size;
    }
  }
}

// The dating centre's and the social dialogs' frames and buttons at their
// sizes, so that clicks find their controls.
inline void SizeDatingFrames() {
  const struct {
    int frame, width, height;
  } frames[] = {{127, 440, 290}, {128, 440, 290}, {129, 440, 290}, {130, 440, 290}, {131, 300, 330}, {132, 300, 305},
                {133, 440, 410}, {134, 440, 290}, {135, 440, 290}, {136, 440, 290}, {138, 320, 150}, {139, 310, 310},
                {44, 320, 140}, {45, 320, 140}};
  for (int state = 0; state < 2; ++state) {
    for (const auto& f : frames) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(f.frame, state))] = {f.width, f.height};
    }
  }
  for (int style : {4, 5, 146, 312, 313, 425, 426, 428, 429, 430, 431, 432, 433, 434}) {
    for (int piece = 0; piece < 3; ++piece) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetSkinTexId(style, piece))] =
          style == 146 ? test::FakeImage{16, 16} : test::FakeImage{40, 20};
    }
  }
}
// A window that logs the window codes (769 and up) reaching its Msg as
// "name:code" and answers as told.
template <class Base>
class CodeProbeOf : public Base {
 public:
  explicit CodeProbeOf(std::string name, bool takes = false) : m_strName(std::move(name)), m_bTakes(takes) {}
  bool Msg(UINT code, intptr_t type, intptr_t data) override {
    if (code < 769) return Base::Msg(code, type, data);
    test::EventLog().push_back(m_strName + ":" + std::to_string(code));
    return m_bTakes;
  }
  std::string m_strName;
  bool m_bTakes;
};
using CodeProbe = CodeProbeOf<CControlContainer>;

class MainWndTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    m_pRoot->m_nGameState = GAMESTATE_GAME;
    g_pCharacter = &m_Player;
    CSelfHelper::FrameMsgs().clear();
    CMsgBoxMgr::Clear();
    CMsgBoxMgr::SetLastAnswered(nullptr);
    // A skill picked for casting is program-wide: no test starts with one.
    CMagicDataMgr::ClearCastSkill();
    CPackStyleHelper::SetStyle(0);
    // Web pages (the question bar's) are not opened in a browser.
    platform::SetWebPageHook([](const char*, void*) {}, nullptr);
  }
  void TearDown() override {
    delete m_pRoot;
    m_pRoot = nullptr;
    g_pMainWnd = nullptr;
    g_pCharacter = nullptr;
    CMagicDataMgr::ClearCastSkill();
    CSelfHelper::FrameMsgs().clear();
    CMsgBoxMgr::Clear();
    CPackStyleHelper::SetStyle(0);
    platform::SetWebPageHook(nullptr, nullptr);
    GuiTest::TearDown();
  }

  // A child of the root that logs its codes, held in a member when given.
  template <class T = CodeProbe>
  T* AddWindow(const char* name, bool takes = false, int x = 0, int y = 0) {
    T* wnd = new T(name, takes);
    m_pRoot->AddControl(wnd, -1);
    wnd->Create(m_pRoot, x, y, 50, 50, CS_NOBACK, 0xFFFFFFFF, nullptr);
    return wnd;
  }
  // The open window of an automatically managed code, or none.
  CCtrlWindowSAuto* Auto(UINT code) { return m_pRoot->FindAutoWnd(static_cast<int>(code)); }
  // The HUD's feature buttons, opened as the game opens them.
  CMonitorWndQ* OpenMonitor() {
    auto* monitor = new CMonitorWndQ;
    m_pRoot->m_pMonitorWnd = monitor;
    m_pRoot->AddControl(monitor, -1);
    m_pRoot->RecordOpenSlot(&m_pRoot->m_pMonitorWnd);
    monitor->Create(m_pRoot, 0);
    return monitor;
  }
  bool Send(UINT code, intptr_t type = 0, intptr_t data = 0) { return m_pRoot->Msg(code, type, data); }

  CCharacter m_Player;
};

}  // namespace mainwnd_test
