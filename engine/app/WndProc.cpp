// The window procedures of the main window and of the docked chat side window,
// the chat window's creation, and the orderly shutdown on WM_DESTROY.
#include <cstring>

#include "engine/app/App.h"
#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "engine/app/GameObjects.h"
#include "engine/gfx/Graphic.h"
#include "engine/core/Input.h"
#include "engine/app/Overlay.h"
#include "model/character/PackStyle.h"
#include "model/chat/ZerbOrvek.h"
#include "login/UserRegisterWnd.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "controls/EmbedIE.h"
#include "shop/EmbeddedWnd.h"

namespace {

constexpr int kDockSlackX = 10;
constexpr int kDockSlackY = 30;
constexpr int kChatMinWidth = 220;
// Measured against the whole window height when deciding whether a requested size may pass; the
// clamp itself works from kChatMinExtraHeight plus the frame.
constexpr int kChatMinHeight = 270;
constexpr int kChatMinExtraHeight = 240;
constexpr UINT kCommandDestroy = 105;

void ToggleOverlay(SOverlay& overlay) {
  overlay.bOn = !overlay.bOn;
  overlay.dwTick = GetTickCount();
}

// A null handle counts as another program's. Focus passing between the main and the chat window
// stays within one thread, so it gives false and does not minimise a full-screen game.
bool OtherThreadsWindow(WPARAM other) {
  HWND wnd = reinterpret_cast<HWND>(other);
  return !wnd || GetWindowThreadProcessId(wnd, nullptr) != GetCurrentThreadId();
}

void OnMainMove(LPARAM lParam) {
  // The chat window follows when it was docked: its left edge within 10 pixels of
  // the main window's previous right edge, its top at most 30 pixels above it.
  int oldRight = g_App.nMainX + g_App.nScreenWidth;
  // With the old origin at 100 and a width of 800 the old right edge is 900: a chat window at 905
  // gives 5 and follows, one at 915 gives 15 and stays.
  int dx = g_App.nChatX - oldRight;
  bool docked = dx >= -kDockSlackX && dx <= kDockSlackX && g_App.nMainY - g_App.nChatY <= kDockSlackY;
  if (g_pChatMainWnd && g_App.hChatWnd && docked) {
    RECT chat{}, main{};
    GetWindowRect(g_App.hChatWnd, &chat);
    GetWindowRect(g_App.hWnd, &main);
    // Only the position changes, the chat window keeps its size. The WM_MOVE this causes lets
    // ChatWndProc store the new origin, from which the next dock test measures.
    MoveWindow(g_App.hChatWnd, main.right, main.top, chat.right - chat.left, chat.bottom - chat.top, TRUE);
  }
  CEmbeddedIEWnd::UpdateWnd();
  CIEShoppingMallWnd::UpdateWnd();
  CIEBBSWnd::UpdateWnd();
  CUserRegisterWnd::UpdateWnd();
  // Stored last, because the dock test above needs the origin from before this move.
  g_App.nMainX = GET_X_LPARAM(lParam);
  g_App.nMainY = GET_Y_LPARAM(lParam);
}

// The shared minimised count follows this window's changes only: a restored
// size that comes while it is shown (its first show, a resize) takes nothing
// from the count, which other clients' minimised windows make up.
void OnMainSize(WPARAM kind) {
  // Read before the branches overwrite bWindowShown, since the count below needs the change and
  // not the new state.
  const bool wasShown = g_App.bWindowShown != 0;
  if (kind == SIZE_RESTORED) {
    g_App.bWindowShown = 1;
    g_App.bMinimisedByRule = 0;
    AudioResumeAll();
    if (g_pGraphic) g_pGraphic->SetDrawEnabled(1);
  } else if (kind == SIZE_MINIMIZED) {
    g_App.bWindowShown = 0;
    AudioPauseAll();
    if (g_pGraphic) g_pGraphic->SetDrawEnabled(0);
  } else {
    return;
  }
  // Shown and now minimised (true, true) or hidden and now restored (false, false) is a real
  // change and is reported. A repeated message gives unequal values and leaves the count alone.
  if (wasShown == (kind == SIZE_MINIMIZED)) NoteInstanceMinimised(kind == SIZE_MINIMIZED);
}

// In full screen, focus moving to or from another program's window restores
// or minimises the game, resuming or pausing sound and drawing.
void FollowFocusInFullScreen(WPARAM other, bool gained) {
  if (!g_pGraphic || !g_pGameData || !g_pGraphic->IsFullScreen() || !OtherThreadsWindow(other)) return;
  g_pGraphic->SetFullScreen(gained ? 1 : 0);
  ShowWindow(g_App.hWnd, gained ? SW_RESTORE : SW_MINIMIZE);
  if (gained) AudioResumeAll();
  else AudioPauseAll();
  g_pGraphic->SetSkipDraw(gained ? 0 : 1);
}

void OnMainSetFocus(WPARAM other) {
  FollowFocusInFullScreen(other, true);
  // A client without a window on a screen never takes the front from one a
  // player sees.
  if (!platform::DisplayAvailable()) {
    g_App.dwFocusStamp = GetTickCount();
    return;
  }
  TakeInstanceFront();
}

// Falls back to the arrow when there is no renderer yet.
HCURSOR PointerCursor() {
  return g_pGraphic && g_pGraphic->IsSelfCursor() ? g_App.hBlankCursor : LoadCursor(nullptr, IDC_ARROW);
}

// The hit test of both windows: inside a client area the pointer counts as over
// the game (the chat root only while it is over the chat window) and shows the
// blank or arrow cursor; outside, the roots give up the pointer.
LRESULT OnHitTest(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam, bool chatWindow) {
  LRESULT hit = DefWindowProc(wnd, msg, wParam, lParam);
  if (hit == HTCLIENT) {
    if (g_pMainWnd) g_pMainWnd->m_nMouseOutside = 0;
    if (g_pChatMainWnd) g_pChatMainWnd->m_nMouseOutside = chatWindow ? 0 : 1;
    // Both window procedures answer WM_SETCURSOR with 0 and choose nothing there, so the cursor
    // set here is the one that stays.
    SetCursor(PointerCursor());
  } else {
    if (g_pMainWnd) {
      g_pMainWnd->SetCursorType(-2, nullptr);
      g_pMainWnd->m_nMouseOutside = 1;
    }
    // Leaving the main window's client area does not touch the chat root's flag; only the chat
    // window's own hit test does.
    if (chatWindow && g_pChatMainWnd) g_pChatMainWnd->m_nMouseOutside = 1;
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
  }
  return hit;
}

// The close button closes an open web mall, wardrobe or forum window first.
bool CloseWebWindowInstead() {
  // The order is the priority: one close sends a message for the first entry whose flag is set and
  // looks no further. Without a main root nothing is sent and the normal close goes ahead.
  static const struct {
    int SWebWindowOpenFlags::*flag;
    UINT code;
  } kWindows[] = {{&SWebWindowOpenFlags::nWebMall, 876},
                  {&SWebWindowOpenFlags::nWardrobe, 904},
                  {&SWebWindowOpenFlags::nForum, 909}};
  for (const auto& w : kWindows) {
    if (WebWindowOpenFlags.*(w.flag) && g_pMainWnd) {
      g_pMainWnd->Msg(w.code, 0, 0);
      return true;
    }
  }
  return false;
}

// Opening an open window or closing a closed one does nothing. The handle is not cleared here:
// ChatWndProc nulls it on WM_DESTROY.
void OnChatWindowMessage(WPARAM open) {
  if (open && !g_App.hChatWnd)
    CreateChatWindow(g_App.hInstance);
  else if (!open && g_App.hChatWnd)
    DestroyWindow(g_App.hChatWnd);
}

void FlashIfInBackground() {
  if (GetFocus() == g_App.hWnd) return;
  FLASHWINFO info;
  info.hwnd = g_App.hWnd;
  info.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
  FlashWindowEx(&info);
}

// Handles the private messages; true when the message was one of them.
bool OnPrivateMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A message of this group counts as handled even when its receiver is null, so it does not
  // travel on to DefWindowProc.
  switch (msg) {
    case WM_GAME_HTTP_TEXT:
      if (g_pGameControl) g_pGameControl->MSG_ADD_Internet_Msg(reinterpret_cast<const char*>(wParam), lParam);
      return true;
    case WM_GAME_WEB_VALUES:
      CEmbedIE::GetInstance()->DeliverPageValues();
      return true;
    case WM_GAME_HTTP_ERROR:
      if (g_pGameControl) g_pGameControl->MSG_Internet_Error(static_cast<int>(wParam));
      return true;
    case WM_GAME_TOGGLE_FPS:
      ToggleOverlay(g_App.fps);
      // The frame count and its start tick restart together, so frames from before the switch do
      // not enter the new measurement.
      g_App.nFpsFrames = 0;
      g_App.dwFpsStart = g_App.fps.dwTick;
      return true;
    case WM_GAME_TOGGLE_NET:
      ToggleOverlay(g_App.net);
      return true;
    case WM_GAME_TOGGLE_TEX:
      ToggleOverlay(g_App.tex);
      return true;
    case WM_GAME_TOGGLE_PROF:
      ToggleOverlay(g_App.prof);
      return true;
    case WM_GAME_CHAT_WINDOW:
      OnChatWindowMessage(wParam);
      return true;
    case WM_GAME_FLASH:
      FlashIfInBackground();
      return true;
    case WM_GAME_SOCKET:
      if (g_pGameNet) g_pGameNet->OnCommand(wParam, lParam);
      return true;
    default:
      return false;
  }
}

}  // namespace

// All steps share one try block: an exception is logged and ends the sequence at the step that
// threw.
void Shutdown() {
  try {
    CIGFMgr::GetSingleton()->CloseVeltrim();
    ShowWindow(g_App.hWnd, SW_MINIMIZE);
    CZerbOrvek::StopService();
    CPackStyleHelper::Save();
    DeleteGame();
    FreeCoreObjects();
    // This only queues WM_QUIT, so the two calls after it still run before a message loop can see
    // it.
    PostQuitMessage(0);
    KvIdent_Fin();
    CountInstanceOut();
  } catch (...) {
    LogException("WndProc", __LINE__);
  }
}

void DeleteGame() {
  FreeGameObjects();
  DestroyBlankCursor();
}

LRESULT WndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    // The manager sees each message first, and a nonzero answer ends the handling: neither the
    // input object nor the switch below gets that message.
    if (CIGFMgr::GetSingleton()->WndProc(wnd, msg, wParam, lParam)) return 0;
    if (g_pInput) {
      // Capture keeps mouse messages coming while a button-held drag leaves the window, so the
      // release is seen as well.
      if (msg == WM_LBUTTONDOWN && GetCapture() != wnd) SetCapture(wnd);
      if (msg == WM_LBUTTONUP) ReleaseCapture();
      // The input object only listens here; the message goes on to the handlers below.
      g_pInput->WndMessage(msg, wParam, lParam);
    }
    if (OnPrivateMessage(msg, wParam, lParam)) return 0;
    switch (msg) {
      case WM_DESTROY:
        Shutdown();
        break;
      case WM_MOVE:
        OnMainMove(lParam);
        break;
      case WM_SIZE:
        OnMainSize(wParam);
        break;
      case WM_SETFOCUS:
        OnMainSetFocus(wParam);
        break;
      case WM_KILLFOCUS:
        FollowFocusInFullScreen(wParam, false);
        break;
      case WM_PAINT:
        return 0;
      case WM_ERASEBKGND:
        // Nonzero tells Windows the background is already erased, so it does not fill the window
        // between frames.
        return 1;
      case WM_SETCURSOR:
        return 0;
      case WM_NCHITTEST:
        return OnHitTest(wnd, msg, wParam, lParam, false);
      case WM_SYSKEYDOWN:
      case WM_SYSKEYUP:
        // Keeping these from DefWindowProc stops Alt and F10 from entering the menu and Alt+F4
        // from becoming SC_CLOSE. The input object has already received them above.
        return 1;
      case WM_COMMAND:
        if (LOWORD(wParam) == kCommandDestroy) {
          DestroyWindow(wnd);
          return 0;
        }
        break;
      case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off: 0xF063
        // still compares equal to SC_CLOSE, 0xF060.
        if ((wParam & 0xFFF0) == SC_CLOSE && CloseWebWindowInstead()) return 1;
        break;
      default:
        break;
    }
    return DefWindowProc(wnd, msg, wParam, lParam);
  } catch (...) {
    LogException("WndProc", __LINE__);
    // The exception ends here because it must not unwind through the system code that called this
    // procedure.
    return 0;
  }
}

bool CreateChatWindow(HINSTANCE instance) {
  static const char kClass[] = "GameChatWnd";
  WNDCLASSEX wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ChatWndProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = COLOR_WINDOW + 1;
  wc.lpszClassName = kClass;
  // The result is not tested: on a second opening the class is already registered and creation
  // uses the existing one.
  RegisterClassEx(&wc);
  int width = g_App.rcChat.right - g_App.rcChat.left;
  int height = g_App.rcChat.bottom - g_App.rcChat.top;
  HWND chat = CreateWindowEx(0, kClass, "聊天窗口", WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                             CW_USEDEFAULT, 0, width, height, g_App.hWnd, nullptr, instance, nullptr);
  if (!chat) {
    delete g_pChatMainWnd;
    g_pChatMainWnd = nullptr;
    return false;
  }
  g_App.hChatWnd = chat;
  RECT main{}, client{};
  GetWindowRect(g_App.hWnd, &main);
  GetClientRect(g_App.hWnd, &client);
  int chatHeight = (main.bottom - client.bottom) + height;
  g_App.rcChat = {main.right, main.top, main.right + width, main.top + chatHeight};
  MoveWindow(chat, g_App.rcChat.left, g_App.rcChat.top, width, chatHeight, TRUE);
  ShowWindow(chat, SW_SHOW);
  UpdateWindow(chat);
  // Created after the window has been placed and shown, so the size messages up to here find no
  // root; ChatWndProc tests the pointer for that reason.
  g_pChatMainWnd = new CChatMainWnd;
  g_pChatMainWnd->Create();
  if (g_pChatInput) {
    g_pChatInput->EnableChar(1);
    g_pChatInput->EnableMouseMove(1);
    g_pChatInput->EnableDoubleClick(1);
    g_pChatInput->Acquire();
  }
  return true;
}

namespace {

// Edits the proposed size in place, before Windows applies it.
void OnChatPosChanging(HWND wnd, WINDOWPOS* pos) {
  if (!pos || !g_pGraphic) return;
  RECT frame{}, client{};
  GetWindowRect(wnd, &frame);
  GetClientRect(wnd, &client);
  // A client rectangle starts at 0, so client.bottom is the client height and the difference is
  // the title bar and borders.
  int frameHeight = (frame.bottom - frame.top) - client.bottom;
  int maxW = g_pGraphic->GetWidth();
  int maxH = g_pGraphic->GetHeight();
  if (pos->cx >= kChatMinWidth && pos->cy >= kChatMinHeight && pos->cx <= maxW && pos->cy <= maxH) return;
  if (pos->cx > maxW) pos->cx = maxW;
  if (pos->cx < kChatMinWidth) pos->cx = kChatMinWidth;
  // The height limits apply to the client area, so the frame is added. With a 30 pixel frame and a
  // renderer 600 high, a request for 700 becomes 630 and one for 100 becomes 270.
  if (pos->cy > frameHeight + maxH) pos->cy = frameHeight + maxH;
  if (pos->cy < frameHeight + kChatMinExtraHeight) pos->cy = frameHeight + kChatMinExtraHeight;
}

void DockChatWindow(HWND wnd) {
  RECT main{};
  GetWindowRect(g_App.hWnd, &main);
  int width = g_App.rcChat.right - g_App.rcChat.left;
  int height = g_App.rcChat.bottom - g_App.rcChat.top;
  // The size comes from the stored rectangle, not from the window as it stands. A stored 220 by
  // 600 beside a main window with right edge 1000 and top 50 gives {1000, 50, 1220, 650}.
  g_App.rcChat = {main.right, main.top, main.right + width, main.top + height};
  MoveWindow(wnd, g_App.rcChat.left, g_App.rcChat.top, width, height, TRUE);
}

}  // namespace

LRESULT ChatWndProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  try {
    switch (msg) {
      case WM_DESTROY:
        // With the handle null, OnMainMove stops moving the window and OnChatWindowMessage may
        // create a new one.
        g_App.hChatWnd = nullptr;
        delete g_pChatMainWnd;
        g_pChatMainWnd = nullptr;
        return 0;
      case WM_SETCURSOR:
        return 0;
      case WM_MOVE:
        g_App.nChatX = GET_X_LPARAM(lParam);
        g_App.nChatY = GET_Y_LPARAM(lParam);
        return 0;
      case WM_SIZE:
        if (g_pChatMainWnd) g_pChatMainWnd->ReSize(LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam)));
        return 0;
      case WM_WINDOWPOSCHANGING:
        OnChatPosChanging(wnd, reinterpret_cast<WINDOWPOS*>(lParam));
        return DefWindowProc(wnd, msg, wParam, lParam);
      case WM_NCHITTEST:
        return OnHitTest(wnd, msg, wParam, lParam, true);
      case WM_KEYDOWN:
      case WM_KEYUP:
      case WM_CHAR:
        // Control and C stay with the chat input. Any other key hands the focus to the main window
        // and is passed on too, so the keystroke that switches is not lost.
        if (wParam == VK_CONTROL || wParam == 'C') {
          if (g_pChatInput) g_pChatInput->WndMessage(msg, wParam, lParam);
        } else {
          SetFocus(g_App.hWnd);
          if (g_pInput) g_pInput->WndMessage(msg, wParam, lParam);
        }
        return 0;
      case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MAXIMIZE) {
          // Maximise is used as a command to dock again; the window never grows to the full
          // screen.
          DockChatWindow(wnd);
          return 0;
        }
        if ((wParam & 0xFFF0) == SC_CLOSE) {
          // The window is not destroyed here; the main root is told of the request.
          if (g_pMainWnd) g_pMainWnd->Msg(WND_EXTRA_MSG, 1, 0);
          return 0;
        }
        return DefWindowProc(wnd, msg, wParam, lParam);
      default:
        // Middle button and wheel messages lie above this range and go to DefWindowProc.
        if (msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONDBLCLK) {  // mouse messages 512-518
          if (g_pChatInput) g_pChatInput->WndMessage(msg, wParam, lParam);
          return 0;
        }
        return DefWindowProc(wnd, msg, wParam, lParam);
    }
  } catch (...) {
    LogException("ChatWndProc", __LINE__);
    return 0;
  }
}

// A 1x1 cursor that shows nothing, set while the renderer draws its own cursor.
void CreateBlankCursor(HINSTANCE instance) {
  // A pixel is the screen ANDed with the first plane, then XORed with the second: ones and zeros
  // leave it unchanged.
  static const BYTE kAndPlane[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  static const BYTE kXorPlane[4] = {0, 0, 0, 0};
  if (!g_App.hBlankCursor) g_App.hBlankCursor = CreateCursor(instance, 0, 0, 1, 1, kAndPlane, kXorPlane);
}

void DestroyBlankCursor() {
  if (g_App.hBlankCursor) DestroyCursor(g_App.hBlankCursor);
  // Nulled so that a second call does nothing and CreateBlankCursor can make a new one.
  g_App.hBlankCursor = nullptr;
}
