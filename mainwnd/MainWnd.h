// CMainWnd: the game's root control, which owns every feature window and
// routes window codes to them; CChatMainWnd: the root of the chat side window.
// The control tree they stand on grows with the GUI framework; the frame loop
// and the window procedure use what is declared here.
#pragma once

#include "platform/win32/Types.h"

class CGameWnd;

// The answer a window code carries back: the main window calls the callback
// when the player confirms (the greeting box of code 900).
struct SMsgReply {
  void (*pfnCallback)();
};

// Game states the root window shows (window codes 769-771).
enum : int { GAMESTATE_LOGIN = 769, GAMESTATE_SELECT = 770, GAMESTATE_GAME = 771 };

class CMainWnd {
 public:
  CMainWnd() = default;
  virtual ~CMainWnd() = default;

  virtual bool Create();
  // Window codes and the frame loop's input codes (code, parameter, 0).
  virtual intptr_t Msg(UINT code, intptr_t type, intptr_t data);
  // The world view, every open window and the cursor, once a frame.
  virtual void Draw();
  // -2 with no owner: the pointer left the client area.
  virtual void SetCursorType(int kind, void* owner);

  CGameWnd* m_pGameWnd = nullptr;  // the world view, once the game is entered
  int m_nMouseOutside = 0;         // while set, controls offer no tips
  int m_nGameState = 0;
  int m_nCursorType = 1;
  int m_nPointerX = 0, m_nPointerY = 0;
};

class CChatMainWnd {
 public:
  CChatMainWnd() = default;
  virtual ~CChatMainWnd() = default;

  virtual bool Create();
  virtual intptr_t Msg(UINT code, intptr_t type, intptr_t data);
  virtual void Draw();
  virtual void ReSize(int width, int height);

  int m_nMouseOutside = 0;
  int m_nWidth = 0, m_nHeight = 0;
};

extern CMainWnd* g_pMainWnd;
extern CChatMainWnd* g_pChatMainWnd;

// Set by the web mall, wardrobe and forum windows while they are open; the close
// button closes such a window instead of the program.
struct SWebWindowOpenFlags {
  int nWebMall = 0;
  int nWardrobe = 0;
  int nForum = 0;
};
extern SWebWindowOpenFlags WebWindowOpenFlags;
