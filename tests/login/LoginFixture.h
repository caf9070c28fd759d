// The login windows' tests: the GUI harness's root (a real CMainWnd under a
// recording renderer) with the hub and a connection that is never connected,
// so that requests wait in its pending area where the tests read them; the
// login state and the command line start clean; the clock is driven.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/CommandLine.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlEdit.h"
#include "model/login/Fairy.h"
#include "login/LoginState.h"
#include "login/AuthenWnd.h"
#include "login/Particle.h"
#include "login/SoftKBQ.h"
#include "login/LoginWnd.h"
#include "login/SafeCardWnd.h"
#include "login/SelkoWnd.h"
#include "login/SelectServerWnd.h"
#include "login/UserLoginWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/KeepingControl.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Shell.h"
#include "support/app/GuiHarness.h"
#include "support/app/MsgBoxes.h"

namespace login_test {

// The login screens' decoration as at the start of a run: the fairy (kept
// for the run once made) starts her entry flight again, the particles' first
// step is still to come, the bubble shows its first text.
inline void ResetLoginDecoration() {
  if (g_pFairy) *g_pFairy = CFairy();
  CParticle::ReleaseParticles();
  CParticle::s_bFirstUpdate = true;
  CFairy::s_nTextIndex = 0;
  CFairy::s_dwTextChange = 0;
}

// The program's login state at its start, for the roads through the login
// screens: no command line, no login under way, the scenery and decoration
// at their start, no message box, and the game connection made anew.
inline void StartLoginRoad() {
  g_CommandLine = SCommandLine{};
  g_LoginState = SLoginState{};
  g_nLoadRequestFrame = 0;
  CLoginWnd::Scenery() = SLoginScenery{};
  ResetLoginDecoration();
  CMsgBoxMgr::Clear();
  g_pGameNet = new CGameNet(1, g_App.hWnd, WM_GAME_SOCKET, 51);
}

class LoginTest : public test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    m_SavedCommandLine = g_CommandLine;
    g_CommandLine = SCommandLine{};
    g_LoginState = SLoginState{};
    g_nCodeRefreshClicks = 0;
    g_nLoadRequestFrame = 0;
    CLoginWnd::Scenery() = SLoginScenery{};
    ResetLoginDecoration();
    g_pGameData->m_Config.m_nFrameFactor = 0;
    net = std::make_unique<CGameNet>(1, nullptr, 1124, 0);
    g_pGameNet = net.get();
    control = std::make_unique<CGameControl>(kMsgFamilies, kMsgFamilyCount);
    g_pGameControl = control.get();
    CMsgBoxMgr::Clear();
    clock.now = 100000;
    platform::SetWebPageHook(&RecordPage, &pages);
  }
  static void RecordPage(const char* address, void* pages) {
    static_cast<std::vector<std::string>*>(pages)->push_back(address);
  }
  void TearDown() override {
    platform::SetWebPageHook(nullptr, nullptr);
    delete m_pRoot;
    m_pRoot = nullptr;
    g_pMainWnd = nullptr;
    CMsgBoxMgr::Clear();
    g_pGameControl = nullptr;
    g_pGameNet = nullptr;
    control.reset();
    net.reset();
    g_CommandLine = m_SavedCommandLine;
    g_LoginState = SLoginState{};
    ResetLoginDecoration();
    GuiTest::TearDown();
  }

  // The login screen as the first screen state shows it.
  CLoginWnd* OpenLoginScreen() {
    m_pRoot->m_nGameState = 0;
    m_pRoot->Msg(GAMESTATE_LOGIN, 0, 0);
    return static_cast<CLoginWnd*>(m_pRoot->m_pLoginWnd);
  }
  CLoginWnd* Login() const { return static_cast<CLoginWnd*>(m_pRoot->m_pLoginWnd); }
  CUserLoginWnd* Account() const { return Login() ? Login()->GetUserLoginWnd() : nullptr; }
  // The requests sent so far, header and body, in order.
  std::vector<std::string> Sent() { return PendingPayloads(*net); }
  void ClearSent() {
    net->GetSlot(0)->nPending = 0;
  }
  // Every box opened so far ("text|reply code,type"), oldest first; they are closed.
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    tagMsgBoxInfo box;
    while (test::TakeMsgBox(box)) {
      out.insert(out.begin(), box.strText + "|" + std::to_string(box.nOkCode) + "," + std::to_string(box.nOkType));
    }
    return out;
  }
  void Click(CControl* parent, CControl* button) { parent->Msg(CN_CLICK, 0, reinterpret_cast<intptr_t>(button)); }

  platform::ScopedManualClock clock;
  std::vector<std::string> pages;  // the web pages opened
  std::unique_ptr<CGameNet> net;
  std::unique_ptr<CGameControl> control;
  SCommandLine m_SavedCommandLine;
};

}  // namespace login_test
