// The hand-managed window codes with rules of their own: windows that open one
// of several classes, close or open their neighbours, send requests, attach to
// other windows or read type and data in their own way. One operation a code,
// found through the table at the end.
#include "mainwnd/HandRules.h"

#include <cstring>
#include <string>

#include "controls/CtrlGoodIcon.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "mainwnd/AccelWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "mainwnd/StubWnd.h"
#include "net/GameControl.h"
#include "pk/PKMgr.h"
#include "platform/win32/Window.h"
#include "social/TeamRooms.h"
#include "world/Character.h"

namespace {

// ---- shared steps ----------------------------------------------------------

CCtrlWindowS* RuleWindow(CControl* wnd) {
  return wnd && wnd->IsKindOf(&CCtrlWindowS::s_TagClass) ? static_cast<CCtrlWindowS*>(wnd) : nullptr;
}

void RuleAttach(CControl* holder, CControl* wnd) {
  CCtrlWindowS* h = RuleWindow(holder);
  CCtrlWindowS* w = RuleWindow(wnd);
  if (h && w) h->AddTabTarget(w);
}

void RuleDetach(CControl* holder, CControl* wnd) {
  CCtrlWindowS* h = RuleWindow(holder);
  CCtrlWindowS* w = RuleWindow(wnd);
  if (h && w) h->RemoveTabTarget(w);
}

// Sets the per-class position a window of the class opens at.
void RulePlaceClass(CControl* wnd, int x, int y) {
  if (CCtrlWindowS* w = RuleWindow(wnd)) w->SetClassPos(x, y);
}

bool RuleFocus(CControl* wnd) { return wnd && wnd->SetFocus(); }

void RuleSendTradeEnd() {
  if (g_pGameControl) g_pGameControl->SEND_Trade_End();
}

// ---- 781, 782: the NPC trade windows ----------------------------------------------------------

constexpr int kNpcTradeQuestKind = 10;  // the kind the NPC's list of kind 2 is shown in
constexpr intptr_t kPetBagType = 2;     // 797's type that shows the pet pack beside a trade

void NpcTrade(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  const bool closing = (code == WND_NPC_TRADE_S && type == 0) || (code == WND_NPC_TRADE_Q && data == 0);
  if (closing) {
    if (root.m_pNpcTrade) {
      root.CloseMember(root.m_pNpcTrade);
      return;
    }
    if (code == WND_NPC_TRADE_Q || data == 0) return;
  }
  if (root.m_pNpcTrade) return;
  if (root.m_pPetSub) root.Msg(WND_PET_SUB, 0, 0);
  root.CloseMember(root.m_pOtherPetSale);
  if (root.m_pTradeWnd) {
    root.Msg(WND_TRADE, 0, 0);
    RuleSendTradeEnd();
  }
  const intptr_t kind = data & 0xFFFF;
  if (code == WND_NPC_TRADE_S && kind == 2) {
    root.OpenMember(root.m_pNpcTrade, "CNpcTradeWndQ", kNpcTradeQuestKind, 0, true);
  } else if (code == WND_NPC_TRADE_S) {
    root.OpenMember(root.m_pNpcTrade, "CNpcTradeWndS", kind, 0, true);
  } else {
    root.OpenMember(root.m_pNpcTrade, "CNpcTradeWndQ", type, 0, true);
  }
  if (code == WND_NPC_TRADE_Q && (type == 4 || type == 8)) {
    root.Msg(WND_PET, kPetBagType, 0);
  } else {
    root.Msg(AUTO_NEW_PACK, AUTO_TYPE_OPEN, 0);
  }
}

// ---- 796: the pet sub-windows ----------------------------------------------------------

constexpr int kPetPackY = 390;    // under the pet window
constexpr int kPetBesideX = 330;  // right of the pet window

void ClosePetSub(CMainWnd& root) {
  if (!root.m_pPetSub) return;
  RuleDetach(root.m_pPetWnd, root.m_pPetSub);
  root.CloseMember(root.m_pPetSub);
}

void PetSub(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  const int kind = PetSubKind(type);
  if (kind == 0 && data != 0) {
    // The pet's running cast is ended by the pet monitor once it exists.
    if (root.m_pPetPack) {
      RuleDetach(root.m_pPetWnd, root.m_pPetPack);
      root.CloseMember(root.m_pPetPack);
    }
    return;
  }
  if (kind == 0) {
    ClosePetSub(root);
    return;
  }
  if (kind == 1) {
    if (!root.m_pPetPack) {
      const CTagClass* cls = CTagClass::FindType("CPetPackWndQ");
      CControl* probe = root.OpenMember(root.m_pPetPack, cls, 0, 0, false);
      if (probe) {
        RulePlaceClass(probe, 0, root.m_pPetWnd ? kPetPackY : 0);
        probe->Move(0, root.m_pPetWnd ? kPetPackY : 0);
        RuleAttach(root.m_pPetWnd, probe);
      }
    }
    RuleFocus(root.m_pPetPack);
    return;
  }
  ClosePetSub(root);
  CControl* wnd = root.OpenMember(root.m_pPetSub, "CPetMiscWnd", kind, 0, false);
  if (!wnd) return;
  NoteStubCall(wnd, "CreatePetMiscWnd", type, data);
  root.CloseMember(root.m_pNpcTrade);
  root.CloseMember(root.m_pOtherPetSale);
  const int x = root.m_pPetWnd ? kPetBesideX : 0;
  RulePlaceClass(wnd, x, 0);
  wnd->Move(x, 0);
  RuleAttach(root.m_pPetWnd, wnd);
  RuleFocus(wnd);
}

// ---- 857: the chat bar, docked or apart ----------------------------------------------------------

constexpr int kChatApartStatusBit = 6;
const char kChatApartKey[] = "ExtraStandAlone";

void TellChatWindow(bool open) {
  if (g_App.hWnd) SendMessage(g_App.hWnd, WM_GAME_CHAT_WINDOW, open ? 1 : 0, 0);
}

void ChatBar(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  if (root.m_nGameState != GAMESTATE_GAME || !g_pCharacter || !g_pCharacter->m_SelfHelper.CheckStatus(kChatApartStatusBit)) {
    return;
  }
  const char* value = nullptr;
  switch (type) {
    case 1:
      if (g_App.hChatWnd) TellChatWindow(false);
      if (!root.m_pExtraMsg) root.OpenMember(root.m_pExtraMsg, "CExtraMsgWnd", 0, 0, false);
      value = "no";
      break;
    case 2: {
      value = "yes";
      BYTE* windowed = g_pGameData ? &g_pGameData->m_Config.m_bWindowed : nullptr;
      if (g_App.bNarrowScreen || (windowed && !*windowed && data != 0)) {
        root.Msg(WND_EXTRA_MSG, 1, reinterpret_cast<intptr_t>(&root));
        break;
      }
      if (windowed && !*windowed) {
        *windowed = 1;
        SetConfigString("FullScreen", "No");
        if (g_pGraphic) {
          g_pGraphic->SetFullScreen(0);
          g_pGraphic->TestDevice();
        }
        if (g_App.hWnd) ShowWindow(g_App.hWnd, SW_SHOWNORMAL);
      }
      root.CloseMember(root.m_pExtraMsg);
      TellChatWindow(true);
      break;
    }
    case 0:
      if (g_App.hChatWnd) TellChatWindow(false);
      root.CloseMember(root.m_pExtraMsg);
      return;
    default:
      return;
  }
  if (data == 0 && value) SetConfigString(kChatApartKey, value);
}

// ---- 803, 814: the mini map and the enlarged map ----------------------------------------------------------

void ShowMiniMap(CMainWnd& root, bool show) {
  if (!root.m_pMiniMap) return;
  root.m_pMiniMap->SetShow(show ? 1 : 0);
  root.m_pMiniMap->SetEnable(show ? 1 : 0);
}

void MiniMap(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  if (root.m_pMiniMap) {
    ShowMiniMap(root, true);
    return;
  }
  if (type != 0) return;
  const CTagClass* cls = CTagClass::FindType("CMiniMapWndQ");
  CCtrlBaseTag* object = cls && cls->m_pfnCreateObject ? cls->m_pfnCreateObject() : nullptr;
  CCtrlWindowS* wnd = object && object->IsKindOf(&CCtrlWindowS::s_TagClass) ? static_cast<CCtrlWindowS*>(object) : nullptr;
  if (!wnd) {
    delete object;
    return;
  }
  root.m_pMiniMap = wnd;
  root.AddControl(wnd, -1);
  root.RecordOpenSlot(&root.m_pMiniMap);
  wnd->SetClassState(0);
  wnd->Create(&root, 0);
}

void ZoomMap(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  const bool open = root.m_pZoomMap != nullptr;
  if (type == 2 || (type == 1 && !open)) {
    if (!open) root.OpenMember(root.m_pZoomMap, "CMiniZoomMapQ", 0, 0, false);
    RuleFocus(root.m_pZoomMap);
    ShowMiniMap(root, false);
  } else if (type == 0 || type == 1) {
    root.CloseMember(root.m_pZoomMap);
    ShowMiniMap(root, true);
  } else if (type == 4 && open) {
    NoteStubCall(root.m_pZoomMap, "SetMarkMember", data, 0);
  }
}

// ---- 804: the shortcut bar's pages ----------------------------------------------------------

void AccelBar(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  auto bar = [&root]() -> CAccelWndQ* {
    return root.m_pAccelWnd && root.m_pAccelWnd->IsKindOf(&CAccelWndQ::s_TagClass)
               ? static_cast<CAccelWndQ*>(root.m_pAccelWnd)
               : nullptr;
  };
  if (type == 1 && bar()) {
    bar()->PageOver();
    return;
  }
  if (!root.m_pAccelWnd) root.OpenMember(root.m_pAccelWnd, "CAccelWndQ", 0, 0, false);
  if (type != 2 || !bar() || bar()->m_nCurPage == data) return;
  CAccelWndQ::ReturnPage() = bar()->m_nCurPage;
  bar()->SwitchToPage(static_cast<int>(data));
}

// ---- 882: the extension shortcut bar ----------------------------------------------------------

constexpr int kArenaBarPage = 2;

void AccelExt(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  const CCtrlWindowQ* bar = root.m_pAccelWnd && root.m_pAccelWnd->IsKindOf(&CCtrlWindowQ::s_TagClass)
                                ? static_cast<CCtrlWindowQ*>(root.m_pAccelWnd)
                                : nullptr;
  const bool arena = g_pCharacter && CPKMgr::IsArenaMapType(g_pCharacter->GetMapPKType());
  const bool opening = type == 0 || (type != 2 && arena && bar && bar->m_nCurPage == kArenaBarPage);
  if (opening) {
    if (root.m_pAccelExt || !root.m_pAccelWnd) return;
    CControl* ext = root.OpenMember(root.m_pAccelExt, "CAccelExtWnd", 0, 0, false);
    RuleAttach(root.m_pAccelWnd, ext);
    RuleFocus(root.m_pAccelWnd);
    return;
  }
  if (!root.m_pAccelExt) return;
  RuleDetach(root.m_pAccelWnd, root.m_pAccelExt);
  root.CloseMember(root.m_pAccelExt);
}

// ---- 884: the PK score ----------------------------------------------------------

const char kNoScoreAlert[] = "当前没有积分信息";
constexpr intptr_t kNoScoreCode = 1609;

void PKScore(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  if (type == 0 || (type == 2 && root.m_pPKScore)) {
    root.CloseMember(root.m_pPKScore);
    return;
  }
  if (type != 1 && type != 2) return;
  if (!g_pCharacter) return;
  if (g_pCharacter->m_bPKScoreData) {
    root.CloseMember(root.m_pPKScore);
    root.OpenMember(root.m_pPKScore, "CPKScoreWnd", 0, 0, true);
    return;
  }
  if (g_pCharacter->m_bNoScoreAlertShown) return;
  CMsgBoxMgr::PopSimpleAlert(kNoScoreAlert, kNoScoreCode, 0, 0, 0);
  g_pCharacter->m_bNoScoreAlertShown = 1;
}

// ---- 838-944: the item-service windows ----------------------------------------------------------

// The code of each kind 0-9; opening one kind closes the windows of the others.
constexpr UINT kServiceKindCodes[10] = {WND_ITEM_SERVICE,   WND_ITEM_SERVICE_1, WND_ITEM_SERVICE_2, WND_ITEM_SERVICE_3,
                                        WND_ITEM_SERVICE_4, WND_ITEM_SERVICE_5, WND_ITEM_SERVICE_5, WND_ITEM_SERVICE_5,
                                        WND_ITEM_SERVICE_8, WND_ITEM_SERVICE_9};
// The member of each code, in the order of kServiceCodes.
constexpr UINT kServiceCodes[CMainWnd::kItemServiceCount] = {
    WND_ITEM_SERVICE,   WND_ITEM_SERVICE_1, WND_ITEM_SERVICE_2, WND_ITEM_SERVICE_3,
    WND_ITEM_SERVICE_4, WND_ITEM_SERVICE_5, WND_ITEM_SERVICE_8, WND_ITEM_SERVICE_9};
const char kServiceClass[] = "CQueryResourceSendWnd";

CControl*& ServiceMember(CMainWnd& root, UINT code) {
  for (int i = 0; i < CMainWnd::kItemServiceCount; i++) {
    if (kServiceCodes[i] == code) return root.m_pItemService[i];
  }
  return root.m_pItemService[0];
}

// The window's item goes back before it closes.
void CloseService(CMainWnd& root, CControl*& member) {
  if (!member) return;
  NoteStubCall(member, "ReturnItem", 0, 0);
  root.CloseMember(member);
}

void CloseOtherServices(CMainWnd& root, int kind) {
  for (int i = 0; i < 10; i++) {
    if (i != kind) root.Msg(kServiceKindCodes[i], 0, 0);
  }
}

// Closes the code's window, the other kinds' windows, and opens the kind anew
// with its request target; `text` when not 0 becomes its text.
CControl* OpenService(CMainWnd& root, UINT code, int kind, DWORD target, intptr_t text) {
  CControl*& member = ServiceMember(root, code);
  CloseService(root, member);
  CloseOtherServices(root, kind);
  CControl* wnd = root.OpenMember(member, kServiceClass, kind, 0, false);
  if (!wnd) return nullptr;
  NoteStubCall(wnd, "SetTarget", target, 0);
  if (text) wnd->SetText(reinterpret_cast<const char*>(text));
  RuleFocus(wnd);
  return wnd;
}

void ServiceKind0(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  if (type != 0 && type != 1) return;
  CControl*& member = type == 0 ? root.m_pItemService[0] : root.m_pResourceRecv;
  if (!member) {
    if (data != 1) return;
    if (type == 0) CloseOtherServices(root, 0);
    root.OpenMember(member, type == 0 ? kServiceClass : "CQueryResourceRecvWnd", 0, 0, true);
  } else if (data == 0) {
    if (type == 0) CloseService(root, member);
    else root.CloseMember(member);
  } else {
    RuleFocus(member);
  }
}

// 886, 901, 902, 903: kinds 1-4; 903 shows its text.
void ServiceKinds1To4(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  CControl*& member = ServiceMember(root, code);
  const int kind = code == WND_ITEM_SERVICE_1 ? 1 : 2 + static_cast<int>(code - WND_ITEM_SERVICE_2);
  if (type == 1 || (type == 2 && !member)) {
    OpenService(root, code, kind, static_cast<DWORD>(data), code == WND_ITEM_SERVICE_4 ? data : 0);
  } else if (type == 0 || type == 2) {
    CloseService(root, member);
  }
}

// 917: kinds 5, 6 and 7 for types 1, 3 and 2.
void ServiceKinds5To7(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  CControl*& member = ServiceMember(root, code);
  if (type < 0 || type > 3) return;
  if (type == 0 || (type == 2 && member)) {
    CloseService(root, member);
    return;
  }
  const int kind = type == 1 ? 5 : type == 3 ? 6 : 7;
  OpenService(root, code, kind, static_cast<DWORD>(data), data);
}

// 943, 944: kinds 8 and 9, for the item of the icon given as data.
void ServiceOfIcon(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  CControl*& member = ServiceMember(root, code);
  if (type == 0) {
    CloseService(root, member);
    return;
  }
  if (type != 1) return;
  auto* icon = reinterpret_cast<CControl*>(data);
  tagGood* good = icon && icon->IsKindOf(&CCtrlGoodIcon::s_TagClass) ? static_cast<CCtrlGoodIcon*>(icon)->GetGood()
                                                                    : nullptr;
  char name[32] = {};
  if (good) good->GetName(name, sizeof name);
  const int kind = code == WND_ITEM_SERVICE_8 ? 8 : 9;
  CControl* wnd = OpenService(root, code, kind, good ? good->GetSerial() : 0, 0);
  if (wnd && good) NoteStubCall(wnd, "SetName", reinterpret_cast<intptr_t>(name), 0);
}

// ---- 827: the split window ----------------------------------------------------------

// A split window open already is closed first (its item returning), so the
// member never loses a window it still shows.
void SplitWnd(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  if (type == 0) {
    if (root.m_pSplitWnd) {
      root.CloseMember(root.m_pSplitWnd);
    } else if (data) {
      CControl* wnd = reinterpret_cast<CControl*>(data);
      if (wnd->GetParent() == &root) root.RemoveControl(&wnd);
    }
    return;
  }
  if (g_pCharacter && g_pCharacter->m_nHoldMode != 0) return;
  root.CloseMember(root.m_pSplitWnd);
  CControl* wnd = root.OpenMember(root.m_pSplitWnd, "CCtrlSplitWndQ", data, 0, false);
  if (!wnd) return;
  NoteStubCall(wnd, "SplitAt", type & 0xFFFF, (type >> 16) & 0xFFFF);
  RuleFocus(wnd);
}

// ---- 922: the team-room member window ----------------------------------------------------------

enum : WORD { TEAMROOM_OPER_LEAVE = 2, TEAMROOM_OPER_READY = 4, TEAMROOM_OPER_KICK = 5 };

void TeamMember(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  if (type < 0) return;
  switch (type) {
    case 0:
      root.CloseMember(root.m_pTeamMember);
      return;
    case 1:
      root.CloseMember(root.m_pTeamMember);
      root.OpenMember(root.m_pTeamMember, "CTeamMemberWnd", 0, 0, true);
      return;
    case 2:
      if (root.m_pTeamMember) root.CloseMember(root.m_pTeamMember);
      else root.OpenMember(root.m_pTeamMember, "CTeamMemberWnd", 0, 0, true);
      return;
    case 3:
    case 4:
    case 5:
    case 6:
      if (root.m_pTeamMember) root.m_pTeamMember->Msg(code, type, data);
      return;
    case 7:
      if (g_pGameControl) g_pGameControl->SEND_TeamRoom_Oper(TEAMROOM_OPER_READY, nullptr, 0);
      return;
    case 8:
    case 9:
      if (g_pGameControl) g_pGameControl->SEND_TeamRoom_Oper(TEAMROOM_OPER_LEAVE, nullptr, 0);
      return;
    default: {
      const CTeamMemberMgr::SRoom* room = CTeamMemberMgr::Instance().GetMember(0);
      const size_t entry = static_cast<size_t>(type - 10);
      if (!room || room->members.size() <= entry) return;
      const std::string& name = room->members[entry].strName;
      if (g_pGameControl) {
        g_pGameControl->SEND_TeamRoom_Oper(TEAMROOM_OPER_KICK, reinterpret_cast<const BYTE*>(name.data()),
                                           static_cast<int>(name.size()));
      }
      return;
    }
  }
}

// ---- 816: the window beside the system menu ----------------------------------------------------------

// Any type first closes the window held for the menu; then 0 tells that the
// function is not there, 1 opens the settings window, 2 the exit choices.
void SystemSub(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  root.CloseMember(root.m_pSystemSub);
  const char* windowClass = nullptr;
  switch (type) {
    case 0: CMsgBoxMgr::PopSimpleAlert("该功能目前无法使用", 0, 0, 0, 0); return;
    case 1: windowClass = "CSystemConfigWndQ"; break;
    case 2: windowClass = "CSystemYesNoWndQ"; break;
    default: return;
  }
  CControl* child = root.OpenMember(root.m_pSystemSub, windowClass, 0, 0, true);
  auto* menu = root.m_pSystemWnd && root.m_pSystemWnd->IsKindOf(&CCtrlWindowS::s_TagClass)
                   ? static_cast<CCtrlWindowS*>(root.m_pSystemWnd)
                   : nullptr;
  if (menu && child && child->IsKindOf(&CCtrlWindowS::s_TagClass)) menu->AddTabTarget(static_cast<CCtrlWindowS*>(child));
}

struct SOwnRule {
  UINT nCode;
  void (*pfn)(CMainWnd& root, UINT code, intptr_t type, intptr_t data);
};

const SOwnRule kOwnRules[] = {
    {WND_MINI_MAP, MiniMap},             {WND_ZOOM_MAP, ZoomMap},           {WND_ACCEL, AccelBar},               {WND_NPC_TRADE_S, NpcTrade},         {WND_NPC_TRADE_Q, NpcTrade},       {WND_PET_SUB, PetSub},
    {WND_SPLIT, SplitWnd},               {WND_ITEM_SERVICE, ServiceKind0},  {WND_EXTRA_MSG, ChatBar},      {WND_SYSTEM_SUB, SystemSub},
    {WND_ACCEL_EXT, AccelExt},           {WND_PK_SCORE, PKScore},           {WND_ITEM_SERVICE_1, ServiceKinds1To4},
    {WND_ITEM_SERVICE_2, ServiceKinds1To4}, {WND_ITEM_SERVICE_3, ServiceKinds1To4},
    {WND_ITEM_SERVICE_4, ServiceKinds1To4}, {WND_ITEM_SERVICE_5, ServiceKinds5To7},
    {WND_TEAM_MEMBER, TeamMember},       {WND_ITEM_SERVICE_8, ServiceOfIcon}, {WND_ITEM_SERVICE_9, ServiceOfIcon},
};

}  // namespace

int PetSubKind(intptr_t type) {
  for (int bit = 5; bit <= 29; bit++) {
    if (type & (intptr_t{1} << bit)) return bit + 1;
  }
  return static_cast<int>(type);
}

bool RunOwnRule(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  for (const SOwnRule& rule : kOwnRules) {
    if (rule.nCode != code) continue;
    rule.pfn(root, code, type, data);
    return true;
  }
  return false;
}
