// CMainWnd: the game's root control, which owns every feature window and
// routes window codes to them by range; CChatMainWnd: the root of the chat
// side window. Both stand on the GUI's root control; the frame loop, the
// window procedure, the server-message handlers and every window use what is
// declared here.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/Good.h"
#include "engine/core/WindowCodes.h"
#include "gui/CtrlWindow.h"

class CCtrlTip;
class CCtrlWindowSAuto;
class CEditPoper;
class CGameWnd;
class CTagClass;
class CWndHelpWnd;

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

class CMainWnd : public CCtrlMainWin {
  DECLARE_TAG_CLASS()

 public:
  // One automatically managed window code, its open window and its class.
  struct SAutoWnd {
    int nCode;
    CCtrlWindowSAuto* pWnd;
    CTagClass* pClass;
  };

  CMainWnd();
  ~CMainWnd() override;
  using CCtrlMainWin::Create;

  // The router: window codes and the frame loop's input codes. True when
  // the code was taken; a code for a window that is not open is swallowed.
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  // The frame: deferred messages, every open window, the held picture, the
  // hover tips, the automatic tips and the software cursor.
  void Draw() override;
  // The hover tip and the automatic tips.
  void OnCreate() override;
  // Sends the focus notice to the login screen container.
  void OnSetFocus() override;
  // Clicks on the root close the talk-name and microphone windows.
  bool AutoCloseWndProc(UINT code, intptr_t param, intptr_t data) override;
  CControl* GetHeldMsgBox() override { return m_pMsgBox; }

  // Leaving the game world: closes every window and empties the per-game data.
  void CleanGameData();
  // Closes every open window (a change of screen, logging out).
  void ClearChildControl();
  // Shows or hides the HUD windows that depend on the place (once a frame).
  void UpdateHudVisibility();
  // Puts the moved item back where it came from; false when none is recorded.
  bool ReleaseDrop();

  // The window bases report their focused item here; the root keeps nothing of it.
  void SetFocusGood(const tagGood*) {}
  // Hands the smoothing mode (1 or 2) to the world view.
  void SetViewSmooth(int mode);
  // The rectangle (x, y, width, height) of the window an import-help entry
  // points at; all zero when it is closed or the kind names none.
  RECT GetHelpTargetRect(int kind) const;

  // Records the address of a window field once; ClearChildControl closes
  // every recorded field that holds a window.
  template <class T>
  void RecordOpenSlot(T** field) {
    for (const SOpenSlot& slot : m_OpenSlots) {
      if (slot.pField == field) return;
    }
    m_OpenSlots.push_back({field, [](CMainWnd* root, void* f) {
                             T** held = static_cast<T**>(f);
                             if (!*held) return;
                             root->RemoveControl(held);
                             *held = nullptr;
                           }});
  }
  int OpenSlotCount() const { return static_cast<int>(m_OpenSlots.size()); }

  // ---- automatically managed windows (4353-4478) ----------------------------
  void InitAutoMsgList();
  void InitAutoLinkList();
  void PushAutoLink(int parent, int child) { m_AutoLinks.push_back({parent, child}); }
  // The window field of the first row with the code, or the empty entry.
  CCtrlWindowSAuto*& FindAutoWnd(int code);
  // The code of the row that holds the window, or 0.
  int FindAutoMsgId(const void* wnd) const;
  bool SetAutoWnd(int code, CCtrlWindowSAuto* wnd);
  bool IsAutoWnd(const void* wnd) const { return FindAutoMsgId(wnd) != 0; }
  // A new window of the code's class; none without a class or when the class
  // is not an automatically managed window.
  CCtrlWindowSAuto* CreateWndByMsgId(int code);
  // Closes and deletes the window the field holds (nothing when none).
  void RemoveAutoControl(CCtrlWindowSAuto*& wnd);
  void ClearAutoMsgList();
  void AddHelpWnd(CCtrlWindowSAuto* wnd);
  void RemoveHelpWnd(CWndHelpWnd* help);
  const std::vector<CWndHelpWnd*>& HelpWnds() const { return m_HelpWnds; }

  // The amount the money replies are working on; 0 otherwise.
  int GetTradeState() const { return m_nMoneyWord; }
  void SetTradeState(int value) { m_nMoneyWord = value; }

  int m_nGameState = 0;  // 0, then GAMESTATE_LOGIN, GAMESTATE_SELECT or GAMESTATE_GAME
  SDropSource m_Drop;
  int m_nMoneyWord = 0;
  char m_szInput[1024] = {};

  // Member windows, null while closed. Those whose subsystems are not built
  // yet are held as plain controls.
  CControl* m_pLoginWnd = nullptr;        // the login screen container
  CControl* m_pSelectCharWnd = nullptr;   // the character selection
  CGameWnd* m_pGameWnd = nullptr;         // the world view
  CControl* m_pGamePanel = nullptr;
  CControl* m_pMiniMap = nullptr;
  CControl* m_pZoomMap = nullptr;
  CControl* m_pNameList = nullptr;
  CControl* m_pClubFriend = nullptr;
  CControl* m_pClubLover = nullptr;
  CControl* m_pClubGroup = nullptr;
  CControl* m_pClubGuild = nullptr;
  CControl* m_pClubMaster = nullptr;
  CControl* m_pPetPack = nullptr;         // the pet pack of pack kind 1
  CControl* m_pPetPackOther = nullptr;    // the pet pack of the other pack kinds
  CControl* m_pPetMonitor = nullptr;
  CControl* m_pTalkName = nullptr;
  CControl* m_pMicVol = nullptr;
  CControl* m_pSkillWnd = nullptr;
  CControl* m_pMissionWnd = nullptr;
  CControl* m_pPetWnd = nullptr;
  CControl* m_pMsgBox = nullptr;          // the root's own message box
  CCtrlTip* m_pHoverTip = nullptr;
  CEditPoper* m_pEditPoper = nullptr;     // the drop-down choice list, made on first use

  DWORD m_dwLastComposite = 0;  // when the crafting pack was last brought up to date

 private:
  struct SOpenSlot {
    void* pField;
    void (*pfnClose)(CMainWnd* root, void* field);
  };

  // The parts of the routing (the order of the ranges has no effect).
  bool Msg_MainSystem(UINT code, intptr_t type, intptr_t data);
  bool Msg_ManageChild(UINT code, intptr_t type, intptr_t data);
  bool DealMsgBox(UINT code, intptr_t type, intptr_t data);
  bool Msg_MainOther(UINT code, intptr_t type, intptr_t data);
  bool Msg_AutoManageChild(UINT code, intptr_t type, intptr_t data);
  bool RouteInput(UINT code, intptr_t type, intptr_t data);
  bool RouteBroadcast(UINT code, intptr_t type, intptr_t data);
  bool RouteGamePanel(UINT code, intptr_t type, intptr_t data);
  bool RouteWorldView(UINT code, intptr_t type, intptr_t data);
  bool RouteLogin(UINT code, intptr_t type, intptr_t data);
  bool RouteSelectChar(UINT code, intptr_t type, intptr_t data);
  bool RouteClubs(UINT code, intptr_t type, intptr_t data);
  bool RoutePetPacks(UINT code, intptr_t type, intptr_t data);
  bool RouteRejected(UINT code, intptr_t type, intptr_t data);
  void TellEveryChild(UINT code, intptr_t type, intptr_t data);

  // Code 878 (message boxes) and 920 (window help), in any state.
  bool OnMsgBoxCode(intptr_t type, intptr_t data);
  bool OnWindowHelpCode(intptr_t type, intptr_t data);
  // 825: opens the choice list for the edit given as data, or closes it.
  void ReloadChoiceList(intptr_t edit);

  // The steps of the automatically managed windows.
  void OpenAutoWnd(int code, intptr_t data);
  void MoveAutoWnd(CCtrlWindowSAuto* wnd, intptr_t packedXY);

  // The frame's steps after the windows.
  void DrawHeldPicture();
  void DrawHoverTip();
  void DrawComparisonTip();
  void DrawSoftCursor();
  void UpdateCompositePack();

  std::vector<SOpenSlot> m_OpenSlots;
  std::vector<SAutoWnd> m_AutoWnds;
  std::vector<std::pair<int, int>> m_AutoLinks;  // {parent code, child code}
  std::vector<CWndHelpWnd*> m_HelpWnds;
  CCtrlWindowSAuto* m_pEmptyAutoWnd = nullptr;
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

// Set while ClearChildControl closes every window.
extern bool g_bClearingChildren;
// Set by the pet monitor: the next frame sends code 796 (type 0) to the root.
extern BYTE g_bPetPackRequest;

// The open general dialogs, in order; ClearChildControl removes them.
std::set<CControl*>& OpenCommonDialogs();

// Set by the web mall, wardrobe and forum windows while they are open; the close
// button closes such a window instead of the program.
struct SWebWindowOpenFlags {
  int nWebMall = 0;
  int nWardrobe = 0;
  int nForum = 0;
};
extern SWebWindowOpenFlags WebWindowOpenFlags;

// The boss's exit that the boss windows show: the character (0: none), the
// mode (1-5) and the value the server sent.
struct SBossExitState {
  DWORD dwId = 0;
  int nMode = 0;
  int nValue = 0;
};
extern SBossExitState BossExitState;

// The revive offer of the volcano rebirth service, read by the revive window:
// whether the offer stands and the state of the service (0-6).
struct SReviveRecord {
  BYTE bOffer = 0;
  int nState = 0;
};
extern SReviveRecord g_ReviveRecord;
