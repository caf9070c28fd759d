// The login road against the scripted servers, through the real platform
// message queue, the window procedure, CInput, the frame loop, the real
// connection and the hub: frames run in real time (a wait of a second or more
// passes at once), text is typed and buttons are clicked as window messages.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/core/WindowCodes.h"
#include "login/LoginFixture.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSystem.h"
#include "support/app/FrameRoad.h"
#include "support/app/SkippingClock.h"

namespace road_test {

using test::FrameRoad;

class RoadTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    road.Open(m_pGraphic);
    // Real time, so that the wait for a group's hand-over runs as it does in
    // the program; the hand-over's second passes at once.
    platform::SetClockSource(nullptr);
    clock = std::make_unique<test::SkippingClock>(platform::Clock());
    platform::SetClockSource(clock.get());
    m_SavedCommandLine = g_CommandLine;
    login_test::StartLoginRoad();
    // The server-group window's frame: room for its buttons.
    for (int state : {0, 1}) {
      test::FakeImages()[test::ImageKey(kInterfacePack, GetWindowFrameTexId(CSelectServerWnd::kFrame, state))] = {220, 380};
    }
  }
  void TearDown() override {
    delete g_pGameNet;
    g_pGameNet = nullptr;
    delete m_pRoot;
    g_pMainWnd = m_pRoot = nullptr;
    CMsgBoxMgr::Clear();
    g_CommandLine = m_SavedCommandLine;
    g_LoginState = SLoginState{};
    login_test::ResetLoginDecoration();
    platform::SetClockSource(&road.clock);
    road.Close();
    GuiTest::TearDown();
    platform::ResetWindowSystem();
  }

  // Runs the program's passes (frames at 50 a second) until the condition
  // holds, ten seconds at most.
  static bool Until(const std::function<bool()>& done) { return FrameRoad::Until(done); }
  static void Type(const char* text) { FrameRoad::Type(text); }
  static void Enter() {
    FrameRoad::Post(WM_KEYDOWN, VK_RETURN, 0, 0);
    FrameRoad::Post(WM_KEYUP, VK_RETURN, 0, 0);
  }
  static void ClickOn(const CControl* control) {
    const int x = control->m_nScreenX + control->m_nWidth / 2, y = control->m_nScreenY + control->m_nHeight / 2;
    FrameRoad::Post(WM_MOUSEMOVE, 0, x, y);
    FrameRoad::Post(WM_LBUTTONDOWN, 0, x, y);
    FrameRoad::Post(WM_LBUTTONUP, 0, x, y);
  }
  // game.ini naming the login server on this machine, then the groups
  // ("GroupNum=...\r\nGroup0=...").
  void WriteServerSettings(int port, const std::string& groups) {
    m_dir.Write("data/game.ini", "[Config]\r\nServerIP=127.0.0.1\r\nServerPort=" + std::to_string(port) + "\r\n" + groups);
  }
  // The login screen as the first screen state opens it, its logo played and
  // the account window taking input.
  bool LoginScreenReady() {
    m_pRoot->m_nGameState = 0;
    m_pRoot->Msg(GAMESTATE_LOGIN, 0, 0);
    return Until([&] { return Login()->GetLogoIndex() == 1 && Login()->IsEnable(); });
  }
  CLoginWnd* Login() const { return static_cast<CLoginWnd*>(m_pRoot->m_pLoginWnd); }
  CUserLoginWnd* Account() const { return Login() ? Login()->GetUserLoginWnd() : nullptr; }
  const char* Text(CCtrlEdit* edit) const { return edit ? edit->GetText() : ""; }
  // The open box's text, closing it; empty when none is open.
  std::string TakeBox() {
    tagMsgBoxInfo box;
    return test::TakeMsgBox(box) ? box.strText : std::string();
  }

  FrameRoad road;
  std::unique_ptr<test::SkippingClock> clock;
  SCommandLine m_SavedCommandLine;
};

}  // namespace road_test
