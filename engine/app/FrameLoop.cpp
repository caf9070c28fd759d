// The frame loop: one pass takes a waiting window message, or, when every game
// object exists and the renderer's frame gate opens, runs one frame: input, GUI
// timers, drawing, server messages, overlays and the present. After a run of
// messages the frame step gets its turn even while more wait.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/app/App.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/FrameStats.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Input.h"
#include "engine/app/Overlay.h"
#include "engine/core/Profiler.h"
#include "engine/core/ShareMem.h"
#include "engine/gfx/TexManage.h"
#include "gui/MsgTimer.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/win32/Clock.h"
#include "platform/win32/FileName.h"
#include "platform/win32/Window.h"
#include "world/Character.h"

namespace {

constexpr DWORD kGreetingWaitMs = 5000;
// Window messages taken in a row before the frame step gets its turn: a source
// that never pauses must not hold the frames (the gate still decides whether
// one runs).
constexpr int kMessagesInARow = 64;
// The longest sleep of a pass until the next frame is due (after a frame, or
// while the gate is shut). Input and server messages that arrive meanwhile are
// only read by the next frame, so sleeping until it is due delays nothing a
// frame shows; the loop no longer wakes every millisecond to find the gate
// still shut.
constexpr DWORD kLongestGateWaitMs = 20;

int g_nMessagesInARow = 0;

void FeedChatWindow() {
  if (!g_pChatMainWnd || !g_pChatInput) return;
  g_pChatInput->UpdateCursorPos(g_App.nChatX, g_App.nChatY);
  int code = 0;
  intptr_t param = 0;
  while (g_pChatMainWnd && g_pChatInput->PopMsg(code, param)) g_pChatMainWnd->Msg(code, param, 0);
  if (!g_pChatMainWnd || g_pGraphic->GetFrameCount() % 3 != 0) return;
  RECT rc{};
  GetClientRect(g_App.hChatWnd, &rc);
  g_pGraphic->BeginScene(1, 0);
  g_pChatMainWnd->Draw();
  g_pGraphic->EndScene(g_App.hChatWnd, &rc);
}

void FeedMainWindow() {
  ProfileSlot slot(2);
  if (g_pCharacter && g_pCharacter->m_bInGreeting) return;
  g_pInput->UpdateCursorPos(g_App.nMainX, g_App.nMainY);
  int code = 0;
  intptr_t param = 0;
  BeginInputRound();
  while (g_pInput->PopMsg(code, param)) g_pMainWnd->Msg(code, param, 0);
  EndInputRound();
}

void SaveScreenShot() {
  const char* caption = g_App.szCaption;
  int width = g_pGraphic->GetWidth();
  DrawOverlayTextZoom(width / 2 - 12 * static_cast<int>(std::strlen(caption)) / 5, 8, caption, 0xB000FFFF, 1.2f);
  g_pGraphic->EndScene(nullptr, nullptr);
  char path[300];
  std::snprintf(path, sizeof(path), "%sSnapShot", g_szBasePath);
  platform::CreateDirectory(path);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  std::snprintf(path, sizeof(path), "%sSnapShot/截图%03d%02d%02d%02d.bmp", g_szBasePath, DayOfYear(now), now.wHour,
                now.wMinute, now.wSecond);
  g_pGraphic->SaveScreenShot(path);
  g_pGraphic->SetScreenShotRequest(0);
}

void Present() {
  if (g_pGraphic->IsScreenShotRequested() && !g_pGraphic->IsSkipDraw()) {
    try {
      SaveScreenShot();
    } catch (...) {
      // a failed screenshot must not end the game
    }
    return;
  }
  ProfileSlot slot(9);
  g_pGraphic->EndScene(nullptr, nullptr);
}

// Only one of several running clients stays on screen: the one that got the
// keyboard focus last.
// A client it minimised comes back when the one with the front ends.
void ApplyInstanceRule() {
  if (!g_pShareMem || !platform::DisplayAvailable()) return;
  try {
    const int show = InstanceRuleStep();
    if (show) ShowWindow(g_App.hWnd, show);
    if (show == SW_RESTORE) TakeInstanceFront();
  } catch (...) {
    // the shared block is best effort
  }
}

}  // namespace

int DayOfYear(const SYSTEMTIME& t) {
  static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  int month = t.wMonth >= 1 && t.wMonth <= 12 ? t.wMonth : 1;
  bool leap = (t.wYear % 4 == 0 && t.wYear % 100 != 0) || t.wYear % 400 == 0;
  return kBefore[month - 1] + (leap && month > 2 ? 1 : 0) + t.wDay - 1;
}

void RunFrame() {
  if (g_pGameNet) g_pGameNet->StartFrame();
  g_pGraphic->TestDevice();
  FeedChatWindow();
  FeedMainWindow();
  CMsgTimer::OnTick();
  {
    ProfileSlot slot(3);
    g_pGraphic->BeginScene(0, 0);
  }
  {
    ProfileSlot slot(4);
    g_pMainWnd->Draw();
    if (g_pMainWnd->m_pGameWnd) SwitchKeyboardLayout();
  }
  {
    ProfileSlot slot(5);
    g_pGameControl->ProcessMsgQueue();
  }
  if (g_pCharacter && g_pCharacter->m_bWaitingGreeting &&
      GetTickCount() - g_pCharacter->m_dwGreetingStamp > kGreetingWaitMs)
    Self_EnterGame();
  {
    ProfileSlot slot(6);
    if (!g_pGraphic->IsSkipDraw()) DrawOverlays();
  }
  g_FrameStats.EndFrame();
  if (!g_pGraphic->IsSkipDraw()) DrawProfilerOverlay();
  g_FrameStats.BeginFrame();
  Present();
  ApplyInstanceRule();
}

bool RunFramePass(int* exitCode) {
  MSG msg;
  if (g_nMessagesInARow < kMessagesInARow && PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    ++g_nMessagesInARow;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      if (exitCode) *exitCode = static_cast<int>(msg.wParam);
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
  }
  g_nMessagesInARow = 0;
  if (!g_pGraphic || !g_pMainWnd || !g_pGameControl || !g_pGameData || !g_pInput) {
    Sleep(1);
    return true;
  }
  if (!g_pGraphic->FrameGate()) {
    Sleep(std::clamp<DWORD>(g_pGraphic->MsUntilFrame(), 1, kLongestGateWaitMs));
    return true;
  }
  RunFrame();
  // The pass ends with a sleep of at least a millisecond; while the next
  // frame is not due it lasts until it is, so that an idle loop wakes once a
  // frame rather than once after the frame and again at the shut gate.
  Sleep(std::clamp<DWORD>(g_pGraphic ? g_pGraphic->MsUntilFrame() : 0, 1, kLongestGateWaitMs));
  return true;
}
