/*
 * Translates window messages into input codes and keeps them in a fixed ring that PopMsg empties
 * in order of arrival. WndMessage also tracks which buttons are held, so that releases are paired
 * with presses, and OnTimer feeds it substitute messages for releases that never arrived. Queue,
 * cursor and held flags belong to each CInput, while the game window and the input round counter
 * are shared by all of them. BeginInputRound and EndInputRound bracket each round.
 */
#include "engine/core/Input.h"

#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "platform/win32/Window.h"

CInput* g_pInput = nullptr;
CInput* g_pChatInput = nullptr;

namespace {

constexpr UINT WM_GETMINMAXINFO = 0x0024;
HWND g_gameWindow = nullptr;

// The MINMAXINFO record of WM_GETMINMAXINFO: five points.
struct MinMaxInfo {
  POINT reserved;
  POINT maxSize;
  POINT maxPosition;
  POINT minTrackSize;
  POINT maxTrackSize;
};

// The high bit means the key is down; the low bit is only its toggle state.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

void CInput::SetGameWindow(HWND wnd) { g_gameWindow = wnd; }
HWND CInput::GetGameWindow() { return g_gameWindow; }

CInput::CInput() { GUARD("CInput::CInput"); }

CInput::~CInput() {
  // An exception leaving a destructor would end the program, so it is caught and logged here.
  try {
    Unacquire();
  } catch (...) {
    LogException("CInput::~CInput", __LINE__);
  }
}

bool CInput::Acquire() {
  GUARD("CInput::Acquire");
  if (m_bActive) {
    ReadKeyboardState();
    POINT p;
    if (GetCursorPos(&p)) {
      m_nCursorX = p.x;
      m_nCursorY = p.y;
    }
  }
  // Setting a timer with the same window and id replaces the old one, so repeated calls do not
  // pile up timers.
  if (g_gameWindow) SetTimer(g_gameWindow, kTimerId, kTimerMs, nullptr);
  m_bActive = 1;
  return true;
}

bool CInput::Unacquire() {
  if (g_gameWindow) KillTimer(g_gameWindow, kTimerId);
  m_bActive = 0;
  return true;
}

void CInput::IsActive(uintptr_t flag) {
  GUARD("CInput::IsActive");
  // The low word of WM_ACTIVATE's wParam is 0 when the window loses activation; the high word
  // tells whether it is minimized and must not be tested.
  if (LOWORD(flag) != 0)
    Acquire();
  else
    Unacquire();
}

void CInput::ReadKeyboardState() {
  if (m_bActive) GetKeyboardState(m_KeyState);
}

void CInput::UpdateCursorPos(int originX, int originY) {
  if (!m_bActive) return;
  POINT p;
  if (!GetCursorPos(&p)) return;
  m_nCursorX = p.x - originX;
  m_nCursorY = p.y - originY;
}

int CInput::IsKeyDown(int virtualKey) const { return Down(virtualKey) ? 1 : 0; }
int CInput::IsShiftDown() const { return IsKeyDown(VK_SHIFT); }
int CInput::IsCtrlDown() const { return IsKeyDown(VK_CONTROL); }
int CInput::IsAltDown() const { return IsKeyDown(VK_MENU); }

// One slot always stays empty, so that equal indices can only mean an empty queue; the ring thus
// holds 511 entries. With m_nRead 0 and m_nWrite 511, next is 0 and the new entry is refused,
// leaving the queued ones intact.
bool CInput::PushMsg(int code, intptr_t param) {
  int next = m_nWrite + 1 == kRingSize ? 0 : m_nWrite + 1;
  if (next == m_nRead) return false;
  m_Ring[m_nWrite] = {code, param};
  m_nWrite = next;
  return true;
}

namespace {

DWORD g_dwInputRound = 0;
bool g_bInputRoundRunning = false;

}  // namespace

void BeginInputRound() {
  ++g_dwInputRound;
  g_bInputRoundRunning = true;
}

void EndInputRound() { g_bInputRoundRunning = false; }

// While round 7 runs this gives 8, which InputRoundReached accepts only after the next
// BeginInputRound. Between rounds it gives 0, which is accepted at once.
DWORD FirstAnswerableInputRound() { return g_bInputRoundRunning ? g_dwInputRound + 1 : 0; }

bool InputRoundReached(DWORD first) { return g_dwInputRound >= first; }

bool CInput::PopMsg(int& code, intptr_t& param) {
  if (m_nRead == m_nWrite) return false;
  code = m_Ring[m_nRead].code;
  param = m_Ring[m_nRead].param;
  m_Ring[m_nRead] = {0, 0};
  m_nRead = m_nRead + 1 == kRingSize ? 0 : m_nRead + 1;
  return true;
}

// The held flags are left alone, so a button pressed before the clearing still queues its up code
// on release.
void CInput::ClearQueue() {
  m_nRead = m_nWrite = 0;
  std::memset(m_Ring, 0, sizeof(m_Ring));
}

// The 500 ms check: a held function key repeats, and a button released outside
// the window still produces its up code.
void CInput::OnTimer() {
  POINT p{};
  GetCursorPos(&p);
  LPARAM pos = MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y));
  if (m_bKeyDownOn) {
    // Covers F1 to F8; the break lets only the lowest held key repeat at each check.
    for (int vk = VK_F1; vk <= static_cast<int>(VK_F1) + 7; ++vk) {
      if (Down(vk)) {
        WndMessage(WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        break;
      }
    }
  }
  // Going through WndMessage clears the held flag as well, so the next check does not release the
  // button again.
  if (m_bLeftHeld && !Down(VK_LBUTTON)) WndMessage(WM_LBUTTONUP, 0, pos);
  if (m_bRightHeld && !Down(VK_RBUTTON)) WndMessage(WM_RBUTTONUP, 0, pos);
  if (m_bMiddleHeld && !Down(VK_MBUTTON)) WndMessage(WM_MBUTTONUP, 0, pos);
}

// Returns false for every message. A full queue loses the code, but the held flags and the cursor
// are still updated.
bool CInput::WndMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  GUARD("CInput::WndMessage");
  const intptr_t key = LOWORD(wParam);
  switch (message) {
    case WM_ACTIVATE:
      IsActive(wParam);
      break;
    case WM_GETMINMAXINFO:
      if (lParam) {
        auto* info = reinterpret_cast<MinMaxInfo*>(lParam);
        // Caps both the maximized size and the size reached by dragging; the minimum stays as the
        // system filled it in.
        info->maxSize = {1050, 800};
        info->maxTrackSize = {1050, 800};
      }
      break;
    case WM_KEYDOWN:
      if (m_bKeyDownOn) PushMsg(INPUT_KEYDOWN, key);
      break;
    case WM_KEYUP:
      if (m_bKeyUpOn) PushMsg(INPUT_KEYUP, key);
      break;
    case WM_CHAR:
      if (m_bCharOn) PushMsg(INPUT_CHAR, key);
      break;
    // Keys pressed with Alt arrive as system messages; they share the ordinary key codes but
    // ignore the key switches.
    case WM_SYSKEYDOWN:
      PushMsg(INPUT_KEYDOWN, key);
      break;
    case WM_SYSKEYUP:
      PushMsg(INPUT_KEYUP, key);
      break;
    case WM_MOUSEMOVE:
      m_nCursorX = LOWORD(static_cast<uintptr_t>(lParam));
      m_nCursorY = HIWORD(static_cast<uintptr_t>(lParam));
      if (m_bMoveOn) PushMsg(INPUT_MOUSEMOVE, lParam);
      break;
    case WM_LBUTTONDOWN:
      // A press while the other button is held is dropped without setting its held flag, so its
      // release queues nothing either.
      if (m_bRightHeld) break;
      if (m_bButtonDownOn && !m_bLeftHeld) PushMsg(INPUT_LBUTTONDOWN, lParam);
      m_bLeftHeld = 1;
      break;
    case WM_LBUTTONUP:
      // Windows sends the second press of a double click as WM_LBUTTONDBLCLK instead of a down
      // message, so the release must accept either flag.
      if (m_bButtonUpOn && (m_bLeftHeld || m_bLeftDblHeld)) PushMsg(INPUT_LBUTTONUP, lParam);
      m_bLeftHeld = m_bLeftDblHeld = 0;
      break;
    case WM_LBUTTONDBLCLK:
      if (m_bLeftDblHeld) break;
      if (m_bDblClkOn) PushMsg(INPUT_LBUTTONDBLCLK, lParam);
      m_bLeftDblHeld = 1;
      break;
    case WM_RBUTTONDOWN:
      if (m_bLeftHeld) break;
      if (m_bButtonDownOn && !m_bRightHeld) PushMsg(INPUT_RBUTTONDOWN, lParam);
      m_bRightHeld = 1;
      break;
    case WM_RBUTTONUP:
      if (m_bButtonUpOn && (m_bRightHeld || m_bRightDblHeld)) PushMsg(INPUT_RBUTTONUP, lParam);
      m_bRightHeld = m_bRightDblHeld = 0;
      break;
    case WM_RBUTTONDBLCLK:
      if (m_bRightDblHeld) break;
      if (m_bDblClkOn) PushMsg(INPUT_RBUTTONDBLCLK, lParam);
      m_bRightDblHeld = 1;
      break;
    case WM_MBUTTONDOWN:
      if (m_bButtonDownOn && !m_bMiddleHeld) PushMsg(INPUT_MBUTTONDOWN, lParam);
      m_bMiddleHeld = 1;
      break;
    case WM_MBUTTONUP:
      if (m_bButtonUpOn && m_bMiddleHeld) PushMsg(INPUT_MBUTTONUP, lParam);
      m_bMiddleHeld = 0;
      break;
    case WM_MOUSEWHEEL:
      // The cast restores the sign: a notch towards the user is -120, which would otherwise read
      // as 65416.
      if (m_bWheelOn) PushMsg(INPUT_WHEEL, static_cast<int16_t>(HIWORD(wParam)));
      break;
    case WM_TIMER:
      if (wParam == kTimerId) OnTimer();
      break;
    default:
      break;
  }
  return false;
}
