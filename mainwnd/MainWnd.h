// CMainWnd: the game's root control, which owns every feature window and
// routes window codes to them; CChatMainWnd: the root of the chat side window.
// Both stand on the GUI's root control; the frame loop and the window
// procedure use what is declared here.
#pragma once

#include "data/Good.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlWindow.h"

class CGameWnd;

// The answer a window code carries back: the main window calls the callback
// when the player confirms (the greeting box of code 900).
struct SMsgReply {
  void (*pfnCallback)();
};

// Where the item dragged last came from.
struct SDropGoodFrom {
  int nKind = 0;  // source kind; 0: none
  tagGood good;
  int nSlot = 0;
};


class CMainWnd : public CCtrlMainWin {
  DECLARE_TAG_CLASS()

 public:
  CMainWnd();
  using CCtrlMainWin::Create;

  // Window codes and the frame loop's input codes (code, parameter, 0).
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The world view, every open window and the cursor, once a frame.
  void Draw() override;

  // Copies the item record as the main window's own focus item.
  void SetFocusGood(const tagGood* good);
  SDropGoodFrom GetDropGoodFrom() const { return m_DropGoodFrom; }
  // An empty record clears it.
  void SetDropGoodFrom(int kind, const tagGood* good, int slot);
  CControl* GetHeldMsgBox() override { return m_pMsgBox; }

  CGameWnd* m_pGameWnd = nullptr;  // the world view, once the game is entered
  int m_nGameState = 0;
  tagGood m_FocusGood;
  SDropGoodFrom m_DropGoodFrom;
  CControl* m_pMsgBox = nullptr;   // the message box the main window holds, if any
};

class CChatMainWnd : public CCtrlMainWin {
  DECLARE_TAG_CLASS()

 public:
  CChatMainWnd();
  using CCtrlMainWin::Create;

  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void Draw() override;
  bool ReSize(int width, int height) override;
};

extern CMainWnd* g_pMainWnd;

// Sends a window code to the main window; 0 while there is none.
intptr_t PostWnd(UINT code, intptr_t type = 0, intptr_t data = 0);
extern CChatMainWnd* g_pChatMainWnd;

// Set by the web mall, wardrobe and forum windows while they are open; the close
// button closes such a window instead of the program.
struct SWebWindowOpenFlags {
  int nWebMall = 0;
  int nWardrobe = 0;
  int nForum = 0;
};
extern SWebWindowOpenFlags WebWindowOpenFlags;
