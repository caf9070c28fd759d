// CInput: turns one window's mouse and keyboard messages into the GUI's input
// codes and queues them until the frame loop hands them to the root control.
#pragma once

#include "platform/win32/Types.h"

// Input codes and their parameters.
enum : int {
  INPUT_KEYDOWN = 257,    // virtual key
  INPUT_KEYUP = 258,      // virtual key
  INPUT_CHAR = 259,       // one GBK byte
  INPUT_MOUSEMOVE = 260,  // x low, y high 16 bits
  INPUT_WHEEL = 261,      // signed wheel delta, 120 a notch
  INPUT_LBUTTONDOWN = 262,
  INPUT_LBUTTONUP = 263,
  INPUT_LBUTTONDBLCLK = 264,
  INPUT_RBUTTONDOWN = 265,
  INPUT_RBUTTONUP = 266,
  INPUT_RBUTTONDBLCLK = 267,
  INPUT_MBUTTONDOWN = 268,
  INPUT_MBUTTONUP = 269,
  INPUT_RESERVED = 270,   // routed by the controls, never produced
};

class CInput {
 public:
  static constexpr int kRingSize = 512;
  static constexpr uintptr_t kTimerId = 1;
  static constexpr UINT kTimerMs = 500;

  CInput();
  ~CInput();

  bool Acquire();
  bool Unacquire();
  void IsActive(uintptr_t flag);
  bool Active() const { return m_bActive != 0; }

  void EnableChar(BYTE on) { m_bCharOn = on; }
  void EnableMouseMove(BYTE on) { m_bMoveOn = on; }
  void EnableDoubleClick(BYTE on) { m_bDblClkOn = on; }

  void ReadKeyboardState();
  void UpdateCursorPos(int originX, int originY);
  int GetCursorX() const { return m_nCursorX; }
  int GetCursorY() const { return m_nCursorY; }

  int IsKeyDown(int virtualKey) const;
  int IsShiftDown() const;
  int IsCtrlDown() const;
  int IsAltDown() const;
  BYTE IsLButtonDown() const { return m_bLeftHeld; }
  BYTE IsRButtonDown() const { return m_bRightHeld; }

  bool PushMsg(int code, intptr_t param);
  bool PopMsg(int& code, intptr_t& param);
  void ClearQueue();

  bool WndMessage(UINT message, WPARAM wParam, LPARAM lParam);

  // The window whose timer 1 drives the 500 ms check (the game window).
  static void SetGameWindow(HWND wnd);
  static HWND GetGameWindow();

 private:
  struct Entry {
    int code;
    intptr_t param;
  };

  void OnTimer();

  BYTE m_bActive = 0;
  BYTE m_bCharOn = 0;
  BYTE m_bKeyDownOn = 1;
  BYTE m_bKeyUpOn = 1;
  BYTE m_KeyState[256] = {};
  BYTE m_bMoveOn = 0;
  BYTE m_bWheelOn = 1;
  BYTE m_bDblClkOn = 0;
  BYTE m_bButtonDownOn = 1;
  BYTE m_bButtonUpOn = 1;
  int m_nCursorX = 0;
  int m_nCursorY = 0;
  Entry m_Ring[kRingSize] = {};
  int m_nRead = 0;
  int m_nWrite = 0;
  BYTE m_bLeftHeld = 0;
  BYTE m_bRightHeld = 0;
  BYTE m_bMiddleHeld = 0;
  BYTE m_bLeftDblHeld = 0;
  BYTE m_bRightDblHeld = 0;
};

// The rounds in which the frame loop hands the queued input to the root, one
// a frame. A box made while a round runs was made by a key of that round:
// the keys read with it (the carriage return typed by that Enter) came before
// the box could be seen, so it answers keys from the next round on.
void BeginInputRound();
void EndInputRound();
// The first round whose keys a box made now may answer.
DWORD FirstAnswerableInputRound();
// True once the round running now (or the last one) is at least `first`.
bool InputRoundReached(DWORD first);

// The input objects of the main window and of the chat side window.
extern CInput* g_pInput;
extern CInput* g_pChatInput;
