// The root window's life, its routing of window codes by range, the codes it
// handles in any state (message boxes, window help) and leaving the game.
#include "mainwnd/MainWnd.h"

#include <vector>

#include "model/character/PackStyle.h"
#include "character/SafePackWnd.h"
#include "engine/core/AppState.h"
#include "controls/AutoTip.h"
#include "controls/CtrlTip.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "mainwnd/GameSteps.h"
#include "engine/game/GlobalData.h"
#include "model/events/EventData.h"
#include "garden/GardenMgr.h"
#include "gui/CtrlWindowSAuto.h"
#include "engine/core/Input.h"
#include "engine/gfx/Graphic.h"
#include "gui/ChoiceEdit.h"
#include "gui/ExclusiveInput.h"
#include "model/help/NewBieGuide.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "engine/game/MsgBoxMgr.h"
#include "help/TraceTitle.h"
#include "mainwnd/WndHelpWnd.h"
#include "net/GameControl.h"
#include "platform/modules/Modules.h"
#include "platform/win32/Window.h"
#include "pk/PkBoardWnds.h"
#include "model/restaurant/RestaurantEquipMgr.h"
#include "model/restaurant/RestaurantMgr.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "worldview/GameWnd.h"

CMainWnd* g_pMainWnd = nullptr;
CChatMainWnd* g_pChatMainWnd = nullptr;
SBossExitState BossExitState;
bool g_bClearingChildren = false;
BYTE g_bPetPackRequest = 0;

std::set<CControl*>& ExtraControlSet() {
  static std::set<CControl*> dialogs;
  return dialogs;
}

namespace {

constexpr bool kTipFollowsPointer = true;  // the root's tip (kind 1)

// The window an import-help entry points at, by target kind.
struct SHelpTarget {
  int nKind;
  CControl* CMainWnd::*pMember;
};
const SHelpTarget kHelpTargets[] = {
    {8, &CMainWnd::m_pSkillWnd},    {9, &CMainWnd::m_pSkillWnd},     {18, &CMainWnd::m_pSkillWnd},
    {10, &CMainWnd::m_pClubMaster}, {11, &CMainWnd::m_pClubGuild},   {12, &CMainWnd::m_pMissionWnd},
    {13, &CMainWnd::m_pPetWnd},     {14, &CMainWnd::m_pPetWnd},      {19, &CMainWnd::m_pNameList},
    {29, &CMainWnd::m_pClubLover},  {32, &CMainWnd::m_pClubGroup},   {33, &CMainWnd::m_pClubFriend},
};

// Leaving the game world, in this order.
struct SCleanStep {
  const char* szName;
  void (*pfn)(CMainWnd& root);
};
const SCleanStep kCleanGameSteps[] = {
    {"CIGFMgr::CloseVeltrim", [](CMainWnd&) { CIGFMgr::GetSingleton()->CloseVeltrim(); }},
    {"CMainWnd::ReleaseDrop", [](CMainWnd& root) { root.ReleaseDrop(); }},
    {"CGameData::Clear", [](CMainWnd&) {
       if (!g_pGameData) return;
       g_pGameData->m_NearObjects.clear();
       g_pGameData->Clear();
     }},
    {"CGameMap::FreeSmallMaps", [](CMainWnd&) {
       if (!g_pGameMap) return;
       g_pGameMap->m_bLoaded = 0;
       g_pGameMap->FreeSmallMaps();
     }},
    {"CMainWnd::ClearChildControl", [](CMainWnd& root) { root.ClearChildControl(); }},
    {"CGuildMgr::Clear", [](CMainWnd&) {
       if (g_pCharacter) g_pCharacter->m_GuildMgr.Clear();
     }},
    {"CNewBieGuide::Clear", [](CMainWnd&) { g_RestaurantGuide.Clear(); }},
    {"CTraceTaskTitle::Reset", [](CMainWnd&) { g_TraceTaskTitle.ClearChildren(); }},
    {"CGardenMgr::OutGame", [](CMainWnd&) { CGardenMgr::OutGame(); }},
    {"CRestaurantMgr::Reset", [](CMainWnd&) { g_RestaurantMgr.Reset(); }},
    {"CRestaurantEmloyeeEquipMgr::Clear", [](CMainWnd&) { g_RestaurantEquipMgr.Clear(); }},
    {"CTreasureGridMgr::ClearPrizeItems", [](CMainWnd&) { CTreasureGridMgr::ClearPrizeItems(); }},
    {"CTraceActivityTitle::Reset", [](CMainWnd&) { g_TraceActivityTitle.ClearChildren(); }},
    {"CVolcanoIslandMgr::Clear", [](CMainWnd&) { g_VolcanoIslandMgr.Clear(); }},
};

// A member window's Msg; a code for a closed window is swallowed.
bool ToMember(CControl* wnd, UINT code, intptr_t type, intptr_t data) {
  return wnd ? wnd->Msg(code, type, data) : true;
}

}  // namespace

// ---- life ----------------------------------------------------------

CMainWnd::CMainWnd() {
  g_pMainRoot = this;
  m_nCursorType = 1;
  InitAutoMsgList();
  InitAutoLinkList();
  m_HelpWnds.clear();
}

CMainWnd::~CMainWnd() {
  GuardedCall("CMainWnd::~CMainWnd", __LINE__, [this] {
    ReleaseDrop();
    delete m_pHoverTip;
    m_pHoverTip = nullptr;
    if (g_AutoTip.m_pOwner == this) g_AutoTip.DetachRoot();
    // The children go while the main window is whole: their destructors may
    // still reach it (message boxes leave the tracked list, windows post
    // codes). A code posted from here on is dropped: the window it would
    // reach may be gone already, or go next.
    m_bTearingDown = true;
    m_pFocus = nullptr;
    DeleteChildren();
    m_OpenSlots.clear();
    m_HelpWnds.clear();
    for (SAutoWnd& row : m_AutoWnds) row.pWnd = nullptr;
  });
}

// The hover tip hangs under the root without being one of its windows: the
// frame draws it once, on top, after the windows have chosen it.
void CMainWnd::OnCreate() {
  GUARD("CMainWnd::OnCreate");
  m_pHoverTip = new CCtrlTip(kTipFollowsPointer);
  m_pHoverTip->Create(this);
  m_pHoverTip->SetText("", 0, 0);
  m_pHoverTip->SetShow(1);
  g_AutoTip.AttachRoot(this);
}

void CMainWnd::OnSetFocus() {
  if (m_pLoginWnd) m_pLoginWnd->Msg(LOGIN_FOCUS_REQUEST, 0, 0);
}

// ---- routing ----------------------------------------------------------

bool CMainWnd::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMainWnd::Msg");
  if (m_bTearingDown) return false;
  struct SRoute {
    SCodeRange range;
    bool (CMainWnd::*pfn)(UINT, intptr_t, intptr_t);
  };
  static const SRoute kRoutes[] = {
      {RANGE_INPUT, &CMainWnd::RouteInput},
      {RANGE_HAND_MANAGED, &CMainWnd::Msg_ManageChild},
      {RANGE_MSGBOX_REPLIES, &CMainWnd::DealMsgBox},
      {RANGE_SERVICES, &CMainWnd::Msg_MainOther},
      {RANGE_BROADCAST, &CMainWnd::RouteBroadcast},
      {RANGE_GAME_PANEL, &CMainWnd::RouteGamePanel},
      {RANGE_WORLD_VIEW, &CMainWnd::RouteWorldView},
      {RANGE_LOGIN, &CMainWnd::RouteLogin},
      {RANGE_SELECT_CHAR, &CMainWnd::RouteSelectChar},
      {RANGE_CLUB, &CMainWnd::RouteClubs},
      {RANGE_PET_PACK, &CMainWnd::RoutePetPacks},
      {RANGE_REJECTED, &CMainWnd::RouteRejected},
      {RANGE_AUTO, &CMainWnd::Msg_AutoManageChild},
  };
  KeepPointer(code, type);
  for (const SRoute& route : kRoutes) {
    if (route.range.Has(code)) return (this->*route.pfn)(code, type, data);
  }
  return CCtrlMainWin::Msg(code, type, data);
}

bool CMainWnd::RouteInput(UINT code, intptr_t type, intptr_t data) {
  if (Msg_MainSystem(code, type, data)) return true;
  return CCtrlMainWin::Msg(code, type, data);
}

void CMainWnd::ReloadChoiceList(intptr_t edit) {
  if (!m_pEditPoper) {
    m_pEditPoper = new CEditPoper;
    AddControl(m_pEditPoper, -1);
    m_pEditPoper->Create(this, 0);
    RecordOpenSlot(&m_pEditPoper);  // closed with every other window
  }
  m_pEditPoper->ReloadChoice(reinterpret_cast<CChoiceEdit*>(edit));
}

// A child that closes itself on the code leaves the list while it is walked.
void CMainWnd::TellEveryChild(UINT code, intptr_t type, intptr_t data) {
  std::vector<CControl*> children;
  for (CControl* c = m_pFirstChild; c; c = c->m_pNext) children.push_back(c);
  for (CControl* child : children) {
    if (HasChild(child)) child->Msg(code, type, data);
  }
}

// Codes any open window may answer: offered to the children from the first.
bool CMainWnd::RouteBroadcast(UINT code, intptr_t type, intptr_t data) { return CCtrlWindow::Msg(code, type, data); }

bool CMainWnd::RouteGamePanel(UINT code, intptr_t type, intptr_t data) {
  return ToMember(m_pGamePanel, code, type, data);
}

bool CMainWnd::RouteWorldView(UINT code, intptr_t type, intptr_t data) {
  return ToMember(m_pGameWnd, code, type, data);
}

bool CMainWnd::RouteLogin(UINT code, intptr_t type, intptr_t data) { return ToMember(m_pLoginWnd, code, type, data); }

bool CMainWnd::RouteSelectChar(UINT code, intptr_t type, intptr_t data) {
  return ToMember(m_pSelectCharWnd, code, type, data);
}

bool CMainWnd::RouteClubs(UINT code, intptr_t type, intptr_t data) {
  for (CControl* club : {m_pClubFriend, m_pClubLover, m_pClubGroup, m_pClubGuild, m_pClubMaster}) {
    if (club && club->Msg(code, type, data)) return true;
  }
  return true;
}

// The pet pack windows first, then every open window in any case.
bool CMainWnd::RoutePetPacks(UINT code, intptr_t type, intptr_t data) {
  if (!m_pPetSub || !m_pPetSub->Msg(code, type, data)) {
    if (m_pPetPack) m_pPetPack->Msg(code, type, data);
  }
  return CCtrlWindow::Msg(code, type, data);
}

bool CMainWnd::RouteRejected(UINT, intptr_t, intptr_t) {
  DebugPrint("CMainWnd::Msg() Invalid message!\n");
  return true;
}

// ---- message boxes and window help ----------------------------------------------------------

// Data 0 opens a box for the oldest request (type 3 a guide box); a box as
// data closes it.
bool CMainWnd::OnMsgBoxCode(intptr_t type, intptr_t data) {
  GUARD("CMainWnd::OnMsgBoxCode");
  if (data) {
    CControl* box = reinterpret_cast<CControl*>(data);
    RemoveControl(&box);
    return true;
  }
  constexpr intptr_t kGuideBox = 3;
  CCtrlMsgBoxS* box = type == kGuideBox ? new CNewbieMsgBox : new CCtrlMsgBoxS;
  AddControl(box, -1);
  box->Create(this, 0);
  box->SetFocus();
  return true;
}

// Type 1 opens the help of an automatically managed window, type 0 closes a
// help window; other types go to the help window named by the data.
bool CMainWnd::OnWindowHelpCode(intptr_t type, intptr_t data) {
  if (type == 1) {
    AddHelpWnd(reinterpret_cast<CCtrlWindowSAuto*>(data));
    return true;
  }
  if (type == 0) {
    RemoveHelpWnd(reinterpret_cast<CWndHelpWnd*>(data));
    return true;
  }
  for (CWndHelpWnd* help : m_HelpWnds) {
    if (reinterpret_cast<intptr_t>(help) == data) return help->Msg(WND_WINDOW_HELP, type, data);
  }
  return true;
}

// ---- clicks on the root ----------------------------------------------------------

bool CMainWnd::AutoCloseWndProc(UINT code, intptr_t param, intptr_t data) {
  GUARD("CMainWnd::AutoCloseWndProc");
  if (CCtrlMainWin::AutoCloseWndProc(code, param, data)) return true;
  if (m_pTalkName) {
    if (!m_pTalkName->Msg(code, param, data) && m_pGamePanel) Msg(WND_TALK_NAME, 0, 0);
    return true;
  }
  if (m_pMicVol) {
    if (!m_pMicVol->Msg(code, param, data) && m_pGamePanel) Msg(WND_MIC_VOLUME, 0, 0);
    return true;
  }
  return false;
}

// ---- leaving ----------------------------------------------------------

void CMainWnd::ClearChildControl() {
  GUARD("CMainWnd::ClearChildControl");
  struct SClearing {
    SClearing() { g_bClearingChildren = true; }
    ~SClearing() { g_bClearingChildren = false; }
  } clearing;
  // The rented storage and the arena board tell the server before they go.
  if (auto* safe = dynamic_cast<CSafePackWnd*>(m_pSafePack)) safe->SendPackInfo();
  if (auto* board = dynamic_cast<CPkBoardWnd*>(m_pPkBoard)) board->ClearMgrData();
  for (SAutoWnd& row : m_AutoWnds) {
    if (row.pWnd) row.pWnd->DoBeforeClose();
  }
  // A closing window may record further fields: walk by index.
  for (size_t i = 0; i < m_OpenSlots.size(); i++) m_OpenSlots[i].pfnClose(this, m_OpenSlots[i].pField);
  if (g_pGlobalData) g_pGlobalData->m_ActivityBulletin.Clear();
  for (CControl* dialog : std::set<CControl*>(ExtraControlSet())) RemoveControl(&dialog);
  ExtraControlSet().clear();
  m_OpenSlots.clear();
  CMsgBoxMgr::ClearAllExistMsgBox();
  ClearAutoMsgList();
  for (CWndHelpWnd* help : std::vector<CWndHelpWnd*>(m_HelpWnds)) RemoveControl(&help);
  m_HelpWnds.clear();
}

void CMainWnd::DeleteChildren() {
  while (CControl* child = m_pFirstChild) {
    ForgetChild(child);
    Unlink(child);
    delete child;
  }
}

void CMainWnd::ForgetChild(const CControl* child) {
  for (const SOpenSlot& slot : m_OpenSlots) {
    if (slot.pfnGet(slot.pField) == child) slot.pfnClear(slot.pField);
  }
  for (SAutoWnd& row : m_AutoWnds) {
    if (row.pWnd == child) row.pWnd = nullptr;
  }
  std::erase(m_HelpWnds, child);
  ExtraControlSet().erase(const_cast<CControl*>(child));
}

void CMainWnd::CleanGameData() {
  GUARD("CMainWnd::CleanGameData");
  for (const SCleanStep& step : kCleanGameSteps) {
    ReportGameStep(step.szName);
    step.pfn(*this);
  }
}

// Nothing records a moved item until the held-item bookkeeping of the packs
// exists, which puts it back into its slot here.

// ---- services ----------------------------------------------------------

void CMainWnd::SetViewSmooth(int mode) {
  if (m_pGameWnd) m_pGameWnd->m_nSmooth = mode;
}

RECT CMainWnd::GetHelpTargetRect(int kind) const {
  RECT rect{0, 0, 0, 0};
  for (const SHelpTarget& target : kHelpTargets) {
    if (target.nKind != kind) continue;
    if (const CControl* wnd = this->*target.pMember) {
      rect = RECT{wnd->m_nScreenX, wnd->m_nScreenY, wnd->m_nWidth, wnd->m_nHeight};
    }
    break;
  }
  return rect;
}

namespace {

intptr_t PostToMainWnd(UINT code, intptr_t type, intptr_t data) {
  return g_pMainWnd ? g_pMainWnd->Msg(code, type, data) : 0;
}

// The main window answers the model's RootWindow() and PostWnd from the
// start: this file is in every program that has a main window (it defines
// g_pMainWnd).
[[maybe_unused]] const bool s_bRootAnswersSet = (SetRootAnswers(&MainWndAnswers, &PostToMainWnd), true);

}  // namespace


