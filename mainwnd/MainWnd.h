// CMainWnd: the game's root control, which owns every feature window and
// routes window codes to them by range; CChatMainWnd: the root of the chat
// side window. Both stand on the GUI's root control; the frame loop, the
// window procedure, the server-message handlers and every window use what is
// declared here.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/Good.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/RootPost.h"
#include "engine/game/RootWindow.h"
#include "gui/CtrlWindow.h"

class CCtrlTip;
class CCtrlWindowSAuto;
class CEditPoper;
class CGamePanelWndQ;
class CGameWnd;
class CTagClass;
class CWndHelpWnd;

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
  // Puts the moved item back where it came from: its package slot (or the
  // first free one of the 43 when that is taken) or its equipment slot; false
  // when none is recorded, the kind has no place, or the package is full
  // (the item then stays recorded).
  bool ReleaseDrop();
  // Records the item being moved (an item sounds as it is taken up).
  void SetDropGoodFrom(const SDropSource& from);
  SDropSource GetDropGoodFrom() const { return m_Drop; }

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
    m_OpenSlots.push_back({field,
                           [](CMainWnd* root, void* f) {
                             T** held = static_cast<T**>(f);
                             if (!*held) return;
                             root->RemoveControl(held);
                             *held = nullptr;
                           },
                           [](void* f) -> CControl* { return *static_cast<T**>(f); },
                           [](void* f) { *static_cast<T**>(f) = nullptr; }});
  }
  // Each window the open-slot list holds, with the address of its field.
  template <class Fn>
  void ForEachOpenWindow(Fn fn) const {
    for (const SOpenSlot& slot : m_OpenSlots) {
      if (CControl* wnd = slot.pfnGet(slot.pField)) fn(wnd, slot.pField);
    }
  }
  // Shows and enables, or hides and disables, each window the open-slot list
  // holds but those whose fields are listed.
  void ShowOpenWindows(bool show, std::initializer_list<const void*> kept = {}) const;
  int OpenSlotCount() const { return static_cast<int>(m_OpenSlots.size()); }
  // Drops the record of a field (a window that closes).
  void ForgetOpenSlot(const void* field);

  // ---- hand-managed windows (769-944) ----------------------------------------------------------
  // Opens a window of the class into the member: constructs it (a window that
  // takes a constructor's argument gets `arg`), stores, adds, records and
  // creates it (with flag 1 when asked), then gives it the focus unless told
  // not to. The window, or none when the class cannot be made.
  CControl* OpenMember(CControl*& member, const char* className, intptr_t arg, int createFlag, bool focus);
  CControl* OpenMember(CControl*& member, const CTagClass* windowClass, intptr_t arg, int createFlag, bool focus);
  // The first and second halves of OpenMember, for a window that is set up
  // between being made and being created: a new window of the class, neither
  // added nor created (none when the class cannot be made); and the storing,
  // adding, recording, creating and focusing of one.
  static CControl* NewMemberWindow(const CTagClass* windowClass, intptr_t arg);
  CControl* AdoptMember(CControl*& member, CControl* wnd, int createFlag, bool focus);
  // Closes the member's window (nothing when it holds none).
  void CloseMember(CControl*& member);
  // Tells the newbie guides that the window of a member opened (1) or closed (0).
  void ReportGuideMember(const CControl* const& member, int opened);
  // Hands the capsule check (941) to the capsule-machine window; 0 without one.
  intptr_t HandleNeweggCheckRes(intptr_t type, intptr_t data);

  // ---- automatically managed windows (4353-4478) ----------------------------
  void InitAutoMsgList();
  void InitAutoLinkList();
  void PushAutoLink(int parent, int child) { m_AutoLinks.push_back({parent, child}); }
  // The window field of the first row with the code, or the empty entry.
  CCtrlWindowSAuto*& FindAutoWnd(int code);
  // The code of the row that holds the window, or 0.
  int FindAutoMsgId(const void* wnd) const;
  bool SetAutoWnd(int code, CCtrlWindowSAuto* wnd);
  // Makes the code's row open windows of another class (the framework's
  // tests plug in windows of their own); false for a code without a row.
  bool SetAutoWndClass(int code, CTagClass* record);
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

  // Ends the program: the window minimised (when asked) and destroyed.
  void CloseGameWindow(bool minimise);
  // Ends the program and starts the launcher of the install, when one is
  // configured ("Launcher" of data/game.ini: a program in the client's folder).
  void QuitToLauncher();
  // The game panel, when one is open.
  CGamePanelWndQ* GamePanel() const;

  // The hot keys before the key table; true when the key was taken.
  bool DoAccelKey(int key);
  // Riding (Ctrl+R): mounts the current riding pet, or gets off the ridden one.
  void Ride();
  // True, with the alert shown, when the pet does not fit the player's suit.
  bool CheckRideSuit(int petKind);

  // Shows a text in the root's own box; 0 when no own box is open.
  intptr_t SetMsgText(const char* text);

  // The amount the money replies are working on; 0 otherwise.
  int GetTradeState() const { return m_nMoneyWord; }
  void SetTradeState(int value) { m_nMoneyWord = value; }

  int m_nGameState = 0;  // 0, then GAMESTATE_LOGIN, GAMESTATE_SELECT or GAMESTATE_GAME
  SDropSource m_Drop;
  int m_nMoneyWord = 0;
  DWORD m_dwTradeClosed = 0;  // the tick at which the last trade window went
  char m_szInput[1024] = {};

  // Member windows, null while closed: one member a window role, held as the
  // root's child; some are held as plain controls.
  CControl* m_pLoginWnd = nullptr;        // the login screen container (769)
  CControl* m_pSelectCharWnd = nullptr;   // the character selection (770)
  CGameWnd* m_pGameWnd = nullptr;         // the world view (771)
  CControl* m_pGamePanel = nullptr;
  CControl* m_pHelpAlarm = nullptr;
  CControl* m_pMonitorWnd = nullptr;
  CControl* m_pPlayerMon = nullptr;
  CControl* m_pLowerRight = nullptr;
  CControl* m_pMiniMap = nullptr;
  CControl* m_pZoomMap = nullptr;
  CControl* m_pNameList = nullptr;        // CNameListWndS (828)
  CControl* m_pClubFriend = nullptr;
  CControl* m_pClubLover = nullptr;
  CControl* m_pClubGroup = nullptr;
  CControl* m_pClubGuild = nullptr;
  CControl* m_pClubMaster = nullptr;      // CMMClubWndS (806)
  CControl* m_pPetPack = nullptr;         // the pet pack of pack kind 1
  CControl* m_pPetMonitor = nullptr;
  CControl* m_pTalkName = nullptr;
  CControl* m_pMicVol = nullptr;
  CControl* m_pSkillWnd = nullptr;
  CControl* m_pMissionWnd = nullptr;
  CControl* m_pPetWnd = nullptr;
  CControl* m_pMsgBox = nullptr;          // the root's own message box
  // The other hand-managed windows, by code.
  CControl* m_pTeamWnd = nullptr;          // 775
  CControl* m_pTradeWnd = nullptr;         // 776
  CControl* m_pOtherPetWnd = nullptr;      // 783
  CControl* m_pOtherPetSale = nullptr;     // 784
  CControl* m_pGuildCreate = nullptr;      // 789
  CControl* m_pHelpWnd = nullptr;          // 800
  CControl* m_pAccelWnd = nullptr;         // 804
  CControl* m_pRegisterSuccess = nullptr;  // 805
  CControl* m_pNpcWnd2 = nullptr;          // 813
  CControl* m_pSystemWnd = nullptr;        // 815
  CControl* m_pTutorialWnd = nullptr;      // 817
  CControl* m_pMessageWnd = nullptr;       // 822
  CControl* m_pNameCard = nullptr;         // 829
  CControl* m_pGuildEdit = nullptr;        // 831
  CControl* m_pPetSkillWnd = nullptr;      // 835
  CControl* m_pMarketWnd = nullptr;        // 836
  CControl* m_pMarketPop = nullptr;        // 837
  CControl* m_pRecruitLover = nullptr;     // 839
  CControl* m_pYuanBaoBuy = nullptr;       // 841
  CControl* m_pYuanBaoSale = nullptr;      // 842
  CControl* m_pShopCreate = nullptr;       // 843
  CControl* m_pShopList = nullptr;         // 844
  CControl* m_pShopBill = nullptr;         // 845
  CControl* m_pShopItem = nullptr;         // 846
  CControl* m_pShopSaleCfm = nullptr;      // 848
  CControl* m_pImageIdentify = nullptr;    // 849
  CControl* m_pSortWnd = nullptr;          // 850
  CControl* m_pSendItem = nullptr;         // 851
  CControl* m_pDrifterSend = nullptr;      // 854
  CControl* m_pDrifterRecv = nullptr;      // 855
  CControl* m_pMakeAWish = nullptr;        // 856
  CControl* m_pLoveTree = nullptr;         // 859
  CControl* m_pEditPop = nullptr;          // 860
  CControl* m_pLoveTreeStock = nullptr;    // 862
  CControl* m_pLoveTreeConsign = nullptr;  // 863
  CControl* m_pServiceWnd = nullptr;       // 864
  CControl* m_pAutoComposite = nullptr;    // 865
  CControl* m_pAutoCompositeConfig = nullptr;  // 868
  CControl* m_pSingleArena = nullptr;      // 869
  CControl* m_pGroupArena = nullptr;       // 870
  CControl* m_pArenaWnd = nullptr;         // 871
  CControl* m_pArenaObserveList = nullptr; // 872
  CControl* m_pMeleeArena = nullptr;       // 873
  CControl* m_pShoppingMall = nullptr;     // 876
  CControl* m_pDarkContract = nullptr;     // 877
  CControl* m_pXmasBless = nullptr;        // 879
  CControl* m_pPetRun = nullptr;           // 880
  CControl* m_pPetRename = nullptr;        // 881
  CControl* m_pPKScoreRank = nullptr;      // 885
  CControl* m_pSafePack = nullptr;         // 887
  CControl* m_pSafePackSubmit = nullptr;   // 888
  CControl* m_pSafePackInfo = nullptr;     // 889
  CControl* m_pPkBoard = nullptr;          // 890
  CControl* m_pPkBoardMisc = nullptr;      // 891
  CControl* m_pEventsBoard = nullptr;      // 892
  CControl* m_pBuOuIntroduce = nullptr;    // 893
  CControl* m_pPuppetScore = nullptr;      // 894
  CControl* m_pPuppetEffect = nullptr;     // 895
  CControl* m_pEmbeddedIE = nullptr;       // 896
  CControl* m_pIEShoppingMall = nullptr;   // 897
  CControl* m_pPlayerSearch = nullptr;     // 898
  CControl* m_pBuOuRank = nullptr;         // 899
  CControl* m_pHealthNotice = nullptr;     // 900
  CControl* m_pClothes = nullptr;          // 904
  CControl* m_pJumpItem = nullptr;         // 905
  CControl* m_pItemProp = nullptr;         // 906
  CControl* m_pMiscSelPly = nullptr;       // 907
  CControl* m_pLoveAd = nullptr;           // 908
  CControl* m_pIEBBS = nullptr;            // 909
  CControl* m_pMessageBoardExplain = nullptr;  // 910
  CControl* m_pMessageBoard = nullptr;     // 911
  CControl* m_pTypeinName = nullptr;       // 912
  CControl* m_pWeddingList = nullptr;      // 913
  CControl* m_pVoteResult = nullptr;       // 915
  CControl* m_pCommonList = nullptr;       // 916
  CControl* m_pElfWnd = nullptr;           // 918
  CControl* m_pShoppingGift = nullptr;     // 919
  CControl* m_pTeamRoom = nullptr;         // 921
  CControl* m_pPetApend = nullptr;         // 924
  CControl* m_pNewHealthNotice = nullptr;  // 925
  CControl* m_pNewEgg = nullptr;           // 926
  CControl* m_pPointShopCreate = nullptr;  // 927
  CControl* m_pPointShopList = nullptr;    // 928
  CControl* m_pPointShopBill = nullptr;    // 929
  CControl* m_pPointShopItem = nullptr;    // 930
  CControl* m_pBabyWnd = nullptr;          // 933
  CControl* m_pBabyName = nullptr;         // 934
  CControl* m_pNewEggSelect = nullptr;     // 940
  CControl* m_pBlackName = nullptr;        // 942
  // Windows the services forward codes to, held here once their windows open.
  CControl* m_pFaceWnd = nullptr;          // CFaceWndQ (812)
  CControl* m_pSplitWnd = nullptr;         // CCtrlSplitWndQ (827)
  CControl* m_pSystemConfig = nullptr;     // 816: the settings window or the exit choices beside the menu
  CControl* m_pHandsFree = nullptr;        // CHandsFreeWndS (875)
  CControl* m_pSymbolWnd = nullptr;        // CSymbolWndQ (1307)
  CControl* m_pExtraMsg = nullptr;         // CExtraMsgWnd, the chat bar (857)
  CControl* m_pImportHelp = nullptr;       // CImportHelpQ (824)
  CControl* m_pNpcTrade = nullptr;         // CNpcTradeWndS or CNpcTradeWndQ (781, 782)
  CControl* m_pPetSub = nullptr;           // the pet skill window (796); offered 3841-3844 first
  CControl* m_pAccelExt = nullptr;         // CAccelExtWnd (882)
  CControl* m_pPKScore = nullptr;          // CPKScoreWnd (884)
  CControl* m_pTeamMember = nullptr;       // CTeamMemberWnd (922)
  CControl* m_pNpcWnd = nullptr;           // CNpcWndQ (780)
  CControl* m_pNameListQ = nullptr;        // CNameListWndQ (820)
  CControl* m_pLeaderList = nullptr;       // CLeaderListWnd (830)
  CControl* m_pMissionPlus = nullptr;      // CMissionWndQPlus (832)
  CControl* m_pSendEgg = nullptr;          // CSendEggWndQ (834)
  CControl* m_pMailInfo = nullptr;         // CMailInfoWndQ (834, 883)
  CControl* m_pActivityWnd = nullptr;      // the activity sign-up window (834)
  CControl* m_pDatingPage = nullptr;       // the dating-centre page (852)
  CControl* m_pDatingPage2 = nullptr;      // the second dating-centre page (853)
  CControl* m_pMarkWnd = nullptr;          // CMarkWnd (858)
  CControl* m_pLookForMaster = nullptr;    // CLookForMasterWnd (867)
  CControl* m_pPKSkillStudy = nullptr;     // CPKSkillStudyNPCWndS (874)
  // The item-service windows of 838, 886, 901, 902, 903, 917, 943 and 944,
  // and the receiving window of 838's type 1.
  static constexpr int kItemServiceCount = 8;
  CControl* m_pItemService[kItemServiceCount] = {};
  CControl* m_pResourceRecv = nullptr;
  CCtrlTip* m_pHoverTip = nullptr;
  CEditPoper* m_pEditPoper = nullptr;     // the drop-down choice list, made on first use

  DWORD m_dwLastComposite = 0;  // when the crafting pack was last brought up to date
  DWORD m_dwCurTarget = 0;      // the character marked as the player's current target
  // The last screenshot asked for and the last quick-chat line, at most one each three seconds.
  DWORD m_dwLastScreenShot = 0;
  bool m_bScreenShotTaken = false;
  DWORD m_dwLastQuickChat = 0;
  bool m_bQuickChatSent = false;

 private:
  struct SOpenSlot {
    void* pField;
    void (*pfnClose)(CMainWnd* root, void* field);
    CControl* (*pfnGet)(void* field);
    void (*pfnClear)(void* field);
  };

  // Deletes the children one by one, each after every field and table of the
  // root that names it has let go of it (the root's teardown).
  void DeleteChildren();
  // Clears every field and entry of the root that names the child.
  void ForgetChild(const CControl* child);

  // The parts of the routing (the order of the ranges has no effect).
  bool Msg_MainSystem(UINT code, intptr_t type, intptr_t data);
  bool Msg_ManageChild(UINT code, intptr_t type, intptr_t data);
  bool DealMsgBox(UINT code, intptr_t type, intptr_t data);
  bool Msg_MainOther(UINT code, intptr_t type, intptr_t data);
  bool Msg_MessageBox(UINT code, intptr_t type, intptr_t data);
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

  // The input codes of Msg_MainSystem.
  bool KeyDown(int key, intptr_t data);
  bool KeyTail(int key, intptr_t data);
  bool KeyUp(int key, intptr_t data);
  bool CharTyped(int ch, intptr_t data);
  bool NameIntoChatLine();
  void SwitchFullScreen();
  void QuickChat(int digit);

  // The screen states 769, 770 and 771.
  void EnterLoginScreen();
  void EnterCharacterSelection();
  void EnterGame();

  // Code 878 (message boxes) and 920 (window help), in any state.
  bool OnMsgBoxCode(intptr_t type, intptr_t data);
  bool OnWindowHelpCode(intptr_t type, intptr_t data);
  // 861: type a dialog's description opens a general dialog; data one of them closes it.
  bool OnCommonDlgCode(intptr_t type, intptr_t data);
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
  bool m_bTearingDown = false;  // the destructor runs: codes are dropped
};

class CExtraMsgWnd;
class CCtrlTip;

// The root of the chat side window: the chat box filling it over a tiled
// background, its own hover tip (control tips only) and the software cursor.
class CChatMainWnd : public CCtrlMainWin {
  DECLARE_TAG_CLASS()

 public:
  static constexpr DWORD kBackColor = 0xFF6B696B;
  static constexpr int kFirstTilePicture = 3909;    // + the tile number of the companion object
  static constexpr int kFirstCornerPicture = 3919;  // + the corner number

  CChatMainWnd();
  ~CChatMainWnd() override;
  using CCtrlMainWin::Create;

  void OnCreate() override;
  void OnReSize() override;
  bool Msg(UINT code, intptr_t type, intptr_t data) override;
  void OnDraw() override;
  void Draw() override;

  CExtraMsgWnd* m_pExtraMsgWnd = nullptr;
  CCtrlTip* m_pTip = nullptr;
  int m_nMouseX = 0, m_nMouseY = 0;

 private:
  void DrawTiles(int width, int height);
  void DrawTip();
};

// The software cursor of the current kind at a point, from a texture set (0
// the game window's, 1 the chat side window's).
void DrawCursorPicture(int texSet, int x, int y);

extern CMainWnd* g_pMainWnd;

// The main window's answers to what the model asks of it
// (engine/game/RootWindow.h); none while there is no main window.
IRootWindow* MainWndAnswers();

extern CChatMainWnd* g_pChatMainWnd;

// Whether a code of 769-944 has a handler (the screen states, the message
// boxes and window help among them); the others do nothing.
bool HasHandHandler(UINT code);

// Set while ClearChildControl closes every window.
extern bool g_bClearingChildren;
// Set by the pet monitor: the next frame sends code 796 (type 0) to the root.
extern BYTE g_bPetPackRequest;

// The main window's extra control set: the open general dialogs, in order.
// ClearChildControl removes them from the main window and empties it. Made
// empty on first use, so no other global's construction depends on it.
std::set<CControl*>& ExtraControlSet();

// The boss's exit that the boss windows show: the character (0: none), the
// mode (1-5) and the value the server sent.
struct SBossExitState {
  DWORD dwId = 0;
  int nMode = 0;
  int nValue = 0;
};
extern SBossExitState BossExitState;
