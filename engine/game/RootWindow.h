// What the game's state and its features ask of the main window beyond a
// window code (engine/game/RootPost.h): the GUI root it stands on (its size,
// the pointer's place, the hover object, the focus, the cursor kind, the root
// input), the windows it holds open by role, and the few values of its own
// that windows read or set. The root answers; RootWindow() is none while
// there is no main window, so a caller keeps its "without a main window" path.
// The types here are the ones a window code's data carries between a feature
// and the root.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/Good.h"
#include "engine/game/RootPost.h"
#include "platform/win32/Types.h"

class CCtrlWindowS;

class CControl;
class CCtrlMainWin;
class CCtrlWindowSAuto;
class CGameWnd;
struct SWorldViewState;
struct magic_show_t;
struct tagKnownSkill;

// The answer a window code carries back: the main window calls the callback
// when the player confirms (the greeting box of code 900).
struct SMsgReply {
  void (*pfnCallback)();
};

// A pop-up notice the server sends (window code 4414): its kind, place and text.
struct PopNoticeData {
  int32_t nKind = 0;
  int32_t nX = 0;
  int32_t nY = 0;
  std::string strText;
};

// Where the item that is being moved came from, so that an abandoned move can
// put it back.
struct SDropSource {
  int nKind = 0;  // 1 package, 2 second package page, 3 equipment, 5 trade; 0 none
  tagGood good;   // item id 0: none
  int nSlot = 0;
};

// Set by the web mall, wardrobe and forum windows while they are open; the close
// button closes such a window instead of the program.
struct SWebWindowOpenFlags {
  int nWebMall = 0;
  int nWardrobe = 0;
  int nForum = 0;
};
extern SWebWindowOpenFlags WebWindowOpenFlags;

class IRootWindow {
 public:
  // The main window as the GUI's root control (the same object: a window made
  // with it as parent is the main window's child).
  virtual CCtrlMainWin& Frame() = 0;

  // The open window of an automatically managed window code, or none.
  virtual CCtrlWindowSAuto* FindAutoWnd(int code) = 0;

  // The windows it holds by role, each none while closed.
  virtual CGameWnd* GameWnd() = 0;          // the world view (771)
  virtual SWorldViewState* WorldView() = 0; // its switches and route
  virtual CControl* GamePanelWnd() = 0;     // the game panel along the screen's foot
  virtual CControl* SplitWnd() = 0;         // the split window (827)
  virtual CControl* ImportHelpWnd() = 0;    // the import help (824)
  virtual CControl* NameListQWnd() = 0;     // the name list (820)
  virtual CControl* NpcWnd2() = 0;          // the second NPC window (813)

  // The character marked as the player's current target; 0 for none.
  virtual DWORD CurrentTarget() = 0;
  // The amount the money replies are working on; 0 otherwise.
  virtual int TradeState() = 0;
  virtual void SetTradeState(int value) = 0;
  // Records the tick at which the last trade window went.
  virtual void SetTradeClosed(DWORD tick) = 0;
  // The item being moved and where it came from (item id 0: none).
  virtual SDropSource DropGoodFrom() = 0;
  virtual void SetDropGoodFrom(const SDropSource& from) = 0;
  // The rectangle (x, y, width, height) of the window an import-help entry
  // points at; all zero when it is closed or the kind names none.
  virtual RECT HelpTargetRect(int kind) = 0;
  // The HUD at the screen's top right, which the windows a feature places
  // itself keep clear of: the mini map and each feature button shown beside
  // it, as rectangles (left, top, right, bottom exclusive). None while
  // neither is open.
  virtual std::vector<RECT> HudRects() = 0;

  // The HUD monitor: its dynamic hints and large countdown, which the world
  // view draws with the world; the hint state of its garden button; and the
  // hint states of its restaurant and community buttons, read again from the
  // player's feature flags. Nothing while it is closed.
  virtual void DrawMonitorHints() = 0;
  virtual void SetGardenState(int state) = 0;
  virtual void UpdateFeatureHints() = 0;

  // The world view builds a magic show's record and first stage; null when it
  // builds none or is closed.
  virtual magic_show_t* CreateMagic(WORD key, DWORD kind, DWORD owner, DWORD target) = 0;
  // The world view casts a known skill (false when it does not, or is
  // closed), and gives the map tile under the pointer (false while closed).
  virtual bool FireMagic(const tagKnownSkill* skill) = 0;
  virtual bool MouseTile(int& x, int& y) = 0;
  // Whether the trade window, or the NPC window, is open.
  virtual bool IsTradeWndOpen() = 0;
  virtual bool IsNpcWndOpen() = 0;

 protected:
  ~IRootWindow() = default;
};

// The main window's answers; none while there is no main window.
IRootWindow* RootWindow();

// Set once by the root as the program starts: the functions behind
// RootWindow() and PostWnd (engine/game/RootPost.h). Until then, and in a
// program without the root, there is no main window: RootWindow() is none
// and PostWnd answers 0.
void SetRootAnswers(IRootWindow* (*rootWindow)(), intptr_t (*postWnd)(UINT code, intptr_t type, intptr_t data));

// Whether a window at (x, y) of that size would cover part of the HUD
// (IRootWindow::HudRects); false without a main window.
bool CoversHud(int x, int y, int width, int height);

// Moves a place (x, y) of a window of that size the least distance that
// leaves the HUD uncovered and the window on the screen: down (or up) only,
// or also sideways. A place that covers none of the HUD, or one for which no
// such place exists, stays as it is.
void KeepClearOfHud(int& x, int& y, int width, int height, bool sideways);

// KeepClearOfHud for a window that may be too large for any clear place (a
// window nearly the screen's height on a small screen): there it moves the
// least distance, on the screen, to where every part of the HUD it meets
// lies wholly under it, so that no mini map or button shows beside its edge
// as if it were the window's own. Where neither exists it stays.
void KeepClearOfHudOrOverIt(int& x, int& y, int width, int height);

// A window at the root moved from where it stands by KeepClearOfHud (down
// or up only, or also sideways), or by KeepClearOfHudOrOverIt.
enum class EHudMove { kVertical, kAnyWay, kClearOrOver };
void MoveClearOfHud(CControl& wnd, EHudMove how);
// The same for a window the player has not placed (its class place still the
// screen's corner); one the player has placed stays where it is.
void MoveClearOfHudWhenUnplaced(CCtrlWindowS& wnd, EHudMove how);

// The open pack window of a root that finds the automatically managed
// windows (the main window, or its answers): the new pack, else the classic
// one; none while neither is open.
template <class Root>
CCtrlWindowSAuto* OpenPackWnd(Root& root) {
  CCtrlWindowSAuto* pack = root.FindAutoWnd(AUTO_NEW_PACK);
  return pack ? pack : root.FindAutoWnd(AUTO_CHAR_PACK);
}
// The main window's open pack window; none without a main window.
inline CCtrlWindowSAuto* OpenPackWnd() {
  IRootWindow* root = RootWindow();
  return root ? OpenPackWnd(*root) : nullptr;
}

// The main window as the GUI's root control; none while there is no main window.
inline CCtrlMainWin* RootFrame() {
  IRootWindow* root = RootWindow();
  return root ? &root->Frame() : nullptr;
}
