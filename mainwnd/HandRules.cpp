// The hand-managed window codes with rules of their own: windows that open one
// of several classes, close or open their neighbours, send requests, attach to
// other windows or read type and data in their own way. One operation a code,
// found through the table at the end.
#include "mainwnd/HandRules.h"

#include <string>

#include "character/ItemServiceWnds.h"
#include "character/NpcWnd.h"
#include "character/PetComposeWnd.h"
#include "character/PetMiscWnd.h"
#include "model/character/PetPortraits.h"
#include "model/character/PetRequest.h"
#include "character/PetStallWnds.h"
#include "character/SplitWnd.h"
#include "character/TradeWnd.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/game/RootWindow.h"
#include "engine/gfx/Graphic.h"
#include "events/ActivityForms.h"
#include "model/events/EventData.h"
#include "events/PrizeWnds.h"
#include "events/RegisterSuccess.h"
#include "gui/NearestPlace.h"
#include "help/MissionWnd.h"
#include "mainwnd/AccelWnd.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MiniZoomMap.h"
#include "engine/game/MsgBoxMgr.h"
#include "mainwnd/StatusMonitors.h"
#include "net/GameControl.h"
#include "model/pk/PKMgr.h"
#include "pk/PKSkillStudyWnd.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Window.h"
#include "social/LoverWnd.h"
#include "social/MarkWnd.h"
#include "social/MasterSearchWnd.h"
#include "social/TeamRooms.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

// ---- shared steps ----------------------------------------------------------

CCtrlWindowS* RuleWindow(CControl* wnd) {
  return wnd && wnd->IsKindOf(&CCtrlWindowS::s_TagClass) ? static_cast<CCtrlWindowS*>(wnd) : nullptr;
}

void RuleAttach(CControl* holder, CControl* wnd) {
  CCtrlWindowS* h = RuleWindow(holder);
  CCtrlWindowS* w = RuleWindow(wnd);
  if (!h || !w) return;
  h->AddTabTarget(w);
  // Beside a holder near the screen's edge the window is moved back inside.
  w->KeepInsideScreen();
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

// A new window of the class, neither added nor created; none when the class
// is unknown or makes no window.
CCtrlWindowS* RuleNewWindow(const char* className, intptr_t arg) {
  CControl* wnd = CMainWnd::NewMemberWindow(CTagClass::FindType(className), arg);
  if (wnd && wnd->IsKindOf(&CCtrlWindowS::s_TagClass)) return static_cast<CCtrlWindowS*>(wnd);
  delete wnd;
  return nullptr;
}

// The kind a window of a factory keeps (a dating-centre page, an activity
// window).
intptr_t RuleKindOf(CControl* wnd) {
  if (const auto* form = dynamic_cast<const CActivityWndQ*>(wnd)) return form->m_nKind;
  if (const auto* page = dynamic_cast<const CLoverWnd*>(wnd)) return page->m_nPageCode;
  return -1;
}

// Whether the pet is casting its first skill, as the pet monitor knows it.
bool PetIsCasting() { return PetIsCastingSkill(1); }

void EndPetCast() {
  if (PetIsCasting() && g_pCharacter) g_pCharacter->m_SelfHelper.UsePetSkill(1);
}

bool OnArenaMap() { return g_pCharacter && CPKMgr::IsArenaMapType(g_pCharacter->GetMapPKType()); }

// Ends an open trade: its window closes and the server hears of it.
void EndOpenTrade(CMainWnd& root) {
  if (!root.m_pTradeWnd) return;
  root.Msg(WND_TRADE, 0, 0);
  RuleSendTradeEnd();
}

// ---- 781, 782: the NPC trade windows ----------------------------------------------------------

constexpr int kNpcTradeQuestKind = 10;  // the kind the NPC's list of kind 2 is shown in
constexpr intptr_t kPetBagType = 2;     // 797's type that shows the pet pack beside a trade

void NpcTrade(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  const bool closing = (code == WND_NPC_TRADE_S && type == 0) || (code == WND_NPC_TRADE_Q && data == 0);
  if (closing) {
    if (root.m_pNpcTrade) {
      RuleDetach(root.m_pNpcWnd, root.m_pNpcTrade);
      root.CloseMember(root.m_pNpcTrade);
      return;
    }
    if (code == WND_NPC_TRADE_Q || data == 0) return;
  }
  if (root.m_pNpcTrade) return;
  if (root.m_pPetSub) root.Msg(WND_PET_SUB, 0, 0);
  root.CloseMember(root.m_pOtherPetSale);
  EndOpenTrade(root);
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
  const int kind = CPetMiscWndQ::PetMiscMaskToType(type);
  if (kind == 0 && data != 0) {
    EndPetCast();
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
  CControl* wnd = CPetMiscWndQ::CreatePetMiscWnd(&root, type, data);
  if (!wnd) return;
  const bool compose = dynamic_cast<CPetComposeWndQ*>(wnd) != nullptr;
  root.CloseMember(root.m_pNpcTrade);
  root.CloseMember(root.m_pOtherPetSale);
  // Without the pet window a compose window stands one pixel in.
  const int x = root.m_pPetWnd ? kPetBesideX : compose ? 1 : 0;
  RulePlaceClass(wnd, x, 0);
  wnd->Move(x, 0);
  root.AdoptMember(root.m_pPetSub, wnd, 0, false);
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
  CCtrlWindowS* wnd = RuleNewWindow("CMiniMapWndQ", 0);
  if (!wnd) return;
  wnd->SetClassState(0);
  root.AdoptMember(root.m_pMiniMap, wnd, 0, false);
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
  } else if (open && root.m_pZoomMap->IsKindOf(&CMiniZoomMapQ::s_TagClass)) {
    auto* zoom = static_cast<CMiniZoomMapQ*>(root.m_pZoomMap);
    if (type == 3 && !zoom->m_bZoomedInOnce) zoom->SetFocusIn();
    if (type == 4) zoom->SetMarkMember(static_cast<int>(data));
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
  CPKMgr::SavedAccelPage = bar()->m_nCurPage;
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
  CPkScore& score = CPKMgr::m_Score;
  if (score.m_bHasData) {
    root.CloseMember(root.m_pPKScore);
    root.OpenMember(root.m_pPKScore, "CPKScoreWnd", 0, 0, true);
    return;
  }
  if (score.m_bNoticeShown) return;
  CMsgBoxMgr::PopSimpleAlert(kNoScoreAlert, kNoScoreCode, 0, 0, 0);
  score.m_bNoticeShown = 1;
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
  if (auto* service = dynamic_cast<CQueryResourceSendWnd*>(member)) service->ReturnItem();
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
  if (auto* service = dynamic_cast<CQueryResourceSendWnd*>(wnd)) service->SetToolValue(target);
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
  if (auto* service = dynamic_cast<CQueryResourceSendWnd*>(wnd); service && good) service->SetTitleText(name);
}

// ---- 827: the split window ----------------------------------------------------------

constexpr int kShopShelfPack = 18;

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
  const int pack = static_cast<int>(type & 0xFFFF), slot = static_cast<int>((type >> 16) & 0xFFFF);
  if (wnd->IsKindOf(&CCtrlSplitWndQ::s_TagClass)) {
    auto* split = static_cast<CCtrlSplitWndQ*>(wnd);
    split->SetSource(pack, slot);
    // A part of a shop shelf's stack goes into the shopping basket.
    if (pack == kShopShelfPack) split->SetReceivePack(CGoodPacks::kBasketPack);
  }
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

// ---- 775, 776: the team and trade windows ----------------------------------------------------------

void TeamWnd(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  if (type == 0 || (type == 1 && root.m_pTeamWnd)) {
    root.CloseMember(root.m_pTeamWnd);
    return;
  }
  if ((type != 1 && type != 2) || root.m_pTeamWnd) return;
  if (!g_pGameData || g_pGameData->m_TeamMembers.empty()) return;
  CCtrlWindowS* wnd = RuleNewWindow("CTeamWndQ", 0);
  if (!wnd) return;
  // Behind the chat bar, so that the bar stays in front of it.
  root.m_pTeamWnd = wnd;
  if (root.m_pExtraMsg && root.HasChild(root.m_pExtraMsg)) root.InsertControlAfter(root.m_pExtraMsg, wnd);
  else root.AddControl(wnd, -1);
  root.RecordOpenSlot(&root.m_pTeamWnd);
  wnd->Create(&root, 0);
}

// The trade opens the pack with it, and the pack takes the focus in front
// of it. At the trade's class place, the screen's top left, the pack of the
// new style would hide the whole trade: a trade the player has not placed
// that the pack meets stands at the screen's right edge, right of the pack
// and the hot items hung beside it, the least way down clear of the HUD at
// the top right. (At 800 x 600 the pack, its hot items and the trade leave
// no room beside them for the shortcut column: the trade lies over part of
// it.)
void PlaceTradeBesidePack(CMainWnd& root) {
  auto* trade = dynamic_cast<CCtrlWindowS*>(root.m_pTradeWnd);
  CControl* pack = OpenPackWnd(root);
  if (!trade || !pack || !trade->IsUnplaced()) return;
  if (!RectsMeet(ScreenRectOf(*trade), ScreenRectOf(*pack))) return;
  trade->Move(root.m_nWidth - trade->m_nWidth, 0);
  MoveClearOfHud(*trade, EHudMove::kVertical);
}

void TradeWnd(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  if (type == 0) {
    root.CloseMember(root.m_pTradeWnd);
    return;
  }
  if (root.m_pTradeWnd) return;
  if (root.m_pNpcWnd) root.Msg(WND_NPC, 0, reinterpret_cast<intptr_t>(&root));
  if (root.m_pOtherPetSale) root.Msg(WND_OTHER_PET_SALE, 0, 0);
  root.Msg(WND_NPC_TRADE_S, 0, 0);
  root.Msg(WND_SHOPPING_MALL, 0, 0);
  root.OpenMember(root.m_pTradeWnd, "CTradeWndQ", 0, 0, true);
  if (auto* trade = dynamic_cast<CTradeWndQ*>(root.m_pTradeWnd)) trade->m_bReady = 1;
  root.Msg(AUTO_NEW_PACK, AUTO_TYPE_OPEN, 0);
  PlaceTradeBesidePack(root);
}

// ---- 780, 813: the NPC windows ----------------------------------------------------------

// The windows an NPC's farewell closes: the NPC trade, shops and point shops.
constexpr UINT kNpcFarewellCodes[] = {
    WND_NPC_TRADE_S,       WND_NPC_TRADE_Q,     WND_SHOP_LIST,       WND_SHOP_SALE_CFM,
    WND_SHOP_BILL,         WND_SHOP_ITEM,       WND_SHOP_CREATE,     WND_POINT_SHOP_CREATE,
    WND_POINT_SHOP_ITEM,   WND_POINT_SHOP_BILL, WND_POINT_SHOP_LIST};
// The windows that close with the NPC window.
constexpr UINT kNpcNeighbourCodes[] = {WND_GUILD_CREATE, AUTO_ITEM_SEARCH, AUTO_POINT_ITEM_SEARCH, WND_NPC2};
const char kNpcExitCommand[] = "@exit";

void NpcWnd(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  root.Msg(WND_SEND_EGG, 0, 1);
  root.Msg(WND_PK_SKILL_STUDY, -1, 0);
  root.CloseMember(root.m_pSendItem);
  if (type != 0 && type != -1) {
    if (!root.m_pNpcWnd) root.OpenMember(root.m_pNpcWnd, "CNpcWndQ", 0, 0, true);
    if (auto* npc = dynamic_cast<CNpcWndQ*>(root.m_pNpcWnd)) npc->Reset();
    // A new talk in the open window comes to the front: the windows its last
    // links opened would otherwise lie over the new words and take their clicks.
    RuleFocus(root.m_pNpcWnd);
    return;
  }
  if (root.m_pNpcWnd) {
    for (UINT code : kNpcNeighbourCodes) root.Msg(code, 0, 0);
    root.CloseMember(root.m_pNpcWnd);
    if (type == 0) {
      const auto npc = static_cast<int32_t>(GetTalkTargetId());
      if (g_pGameControl) g_pGameControl->SEND_Exchange_Menu_Click(npc, kNpcExitCommand);
      SetTalkTargetId(0);
    }
  }
  if (type == -1) return;
  for (UINT code : kNpcFarewellCodes) root.Msg(code, 0, 0);
}

void NpcWnd2(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  if (root.m_pNpcWnd2) {
    RuleDetach(root.m_pNpcWnd, root.m_pNpcWnd2);
    root.CloseMember(root.m_pNpcWnd2);
    return;
  }
  if (type == 0) return;
  CControl* wnd = root.OpenMember(root.m_pNpcWnd2, "CNpcWndQ2", 0, 0, false);
  if (!wnd) return;
  RuleAttach(root.m_pNpcWnd, wnd);
  RuleFocus(wnd);
  if (auto* options = dynamic_cast<CNpcWndQ2*>(wnd)) options->Reset();
}

// ---- 784: the other-pet sale windows ----------------------------------------------------------

void OtherPetSale(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  root.CloseMember(root.m_pOtherPetSale);
  if (type == 0) return;
  if (root.m_pPetSub) root.Msg(WND_PET_SUB, 0, 0);
  root.CloseMember(root.m_pNpcTrade);
  if (type == 1) {
    EndOpenTrade(root);
    root.OpenMember(root.m_pOtherPetSale, "COPetSaleWndS", data, 0, true);
  } else {
    auto* wnd = new COtherPetSaleWndQ;
    wnd->SetView(static_cast<int>(type), static_cast<int32_t>(data));
    root.AdoptMember(root.m_pOtherPetSale, wnd, 0, true);
  }
}

// ---- 797: the pet window and its appendix ----------------------------------------------------------

constexpr int kPetAppendX = 330;

void PetWnd(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  if (type == 0 || (type == 1 && root.m_pPetWnd)) {
    root.CloseMember(root.m_pPetApend);
    root.CloseMember(root.m_pPetPack);
    EndPetCast();
    // The sub-window stays open on its own.
    if (CCtrlWindowS* sub = RuleWindow(root.m_pPetSub)) sub->SetTabHolder(nullptr);
    root.CloseMember(root.m_pPetWnd);
    return;
  }
  if (root.m_pPetWnd) return;
  CControl* pet = root.OpenMember(root.m_pPetWnd, "CPetWndQ", 0, 0, false);
  if (!pet) return;
  if (CControl* append = root.OpenMember(root.m_pPetApend, "CPetApendWndQ", 0, 0, false)) {
    RulePlaceClass(append, kPetAppendX, 0);
    RuleAttach(pet, append);
    if (g_pGameControl) g_pGameControl->SEND_EGGPACT_EXTDATE();
  }
  if (PetIsCasting()) root.Msg(WND_PET_SUB, 1, 0);
  if (root.m_pPetPack) {
    RulePlaceClass(root.m_pPetPack, 0, kPetPackY);
    RuleAttach(pet, root.m_pPetPack);
  }
  if (root.m_pPetSub) {
    RulePlaceClass(root.m_pPetSub, kPetBesideX, 0);
    RuleAttach(pet, root.m_pPetSub);
  }
  RuleFocus(pet);
}

// ---- 805: the registration notice ----------------------------------------------------------

struct SRegisterPlace {
  int nScreenWidth, nX, nY;
};
constexpr SRegisterPlace kRegisterPlaces[] = {{1024, 282, 292}, {0, 170, 208}};

void RegisterNotice(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  if (root.m_pRegisterSuccess) {
    root.CloseMember(root.m_pRegisterSuccess);
    return;
  }
  // Made directly: the notice has no class record of its own.
  auto* wnd = new CRegisterSuccess;
  wnd->SetContent(reinterpret_cast<const char*>(type), reinterpret_cast<const char*>(data));
  const int width = g_pGraphic ? g_pGraphic->GetWidth() : 0;
  const SRegisterPlace& place = width == kRegisterPlaces[0].nScreenWidth ? kRegisterPlaces[0] : kRegisterPlaces[1];
  root.AdoptMember(root.m_pRegisterSuccess, wnd, 0, false);
  wnd->Move(place.nX, place.nY);
  RuleFocus(wnd);
}

// ---- 812: the emote picker ----------------------------------------------------------

constexpr int kFacePickerPage = 3;

void FacePicker(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  if (type == 2) {
    if (!root.m_pFaceWnd) root.OpenMember(root.m_pFaceWnd, "CFaceWndQ", 0, 1, true);
    if (CCtrlWindowS* wnd = RuleWindow(root.m_pFaceWnd)) wnd->SwitchToPage(kFacePickerPage);
    return;
  }
  if (root.m_pFaceWnd || type == 0) {
    root.CloseMember(root.m_pFaceWnd);
    if (root.m_pGamePanel) root.m_pGamePanel->Msg(GP_STORE_VALUE, 0, 0);
    return;
  }
  root.OpenMember(root.m_pFaceWnd, "CFaceWndQ", 0, 1, true);
}

// ---- 816: the settings and exit-choice windows ----------------------------------------------------------

const char kFeatureUnavailable[] = "该功能目前无法使用";

void SystemSub(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  // The open one closes while still attached, so that it keeps its place
  // beside the menu rather than its screen position, which the next one,
  // attached again, would take as a distance from the menu (off screen).
  if (root.m_pSystemConfig) root.CloseMember(root.m_pSystemConfig);
  if (type == 0) {
    CMsgBoxMgr::PopSimpleAlert(kFeatureUnavailable, 0, 0, 0, 0);
    return;
  }
  if (type != 1 && type != 2) return;
  const char* cls = type == 1 ? "CSystemConfigWndQ" : "CSystemYesNoWndQ";
  CControl* wnd = root.OpenMember(root.m_pSystemConfig, cls, 0, 0, false);
  RuleAttach(root.m_pSystemWnd, wnd);
  RuleFocus(wnd);
}

// ---- 820, 830: the name and leader lists, which hide the others -----------------------------------------------------

constexpr intptr_t kNameListRestore = 5;

void NameListQ(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  if (data == 0) {
    if (root.m_pNameListQ) root.m_pNameListQ->Msg(code, type, 0);
    return;
  }
  if (data == kNameListRestore) {
    root.CloseMember(root.m_pNameListQ);
    root.ShowOpenWindows(true, {&root.m_pImportHelp});
    return;
  }
  // The world view and the HUD stay.
  root.ShowOpenWindows(false, {&root.m_pGameWnd, &root.m_pGamePanel, &root.m_pMiniMap, &root.m_pMonitorWnd,
                               &root.m_pExtraMsg, &root.m_pPlayerMon, &root.m_pLowerRight, &root.m_pPetMonitor,
                               &root.m_pHelpAlarm, &root.m_pMsgBox, &root.m_pMessageWnd, &root.m_pNameListQ,
                               &root.m_pImportHelp});
  root.CloseMember(root.m_pNameListQ);
  CCtrlWindowS* wnd = RuleNewWindow("CNameListWndQ", data);
  if (!wnd) return;
  // A type other than 0 is the list's title.
  if (type != 0) wnd->SetText(reinterpret_cast<const char*>(type));
  root.AdoptMember(root.m_pNameListQ, wnd, 0, false);
  RuleFocus(wnd);
}

void LeaderList(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  if (type == 0) {
    root.CloseMember(root.m_pLeaderList);
    root.ShowOpenWindows(true, {&root.m_pImportHelp});
    return;
  }
  root.ShowOpenWindows(false, {&root.m_pGameWnd, &root.m_pGamePanel, &root.m_pMiniMap, &root.m_pMsgBox,
                               &root.m_pMessageWnd, &root.m_pImportHelp});
  root.CloseMember(root.m_pLeaderList);
  root.OpenMember(root.m_pLeaderList, "CLeaderListWnd", type, 1, true);
}

// ---- 821, 832: the quest list and the quest detail ----------------------------------------------------------

// The quest list asks the server at most once in ten seconds.
bool MissionCanRequest(CControl* wnd) {
  const auto* list = dynamic_cast<const CMissionWndQ*>(wnd);
  return !list || list->CanRequest();
}

void MissionList(CMainWnd& root, UINT, intptr_t type, intptr_t) {
  if (!root.m_pMissionWnd) {
    if (type == 0) return;
    CCtrlWindowS* wnd = RuleNewWindow("CMissionWndQ", 0);
    if (!wnd) return;
    // Type 100 points at the list with an arrow hint.
    if (auto* list = dynamic_cast<CMissionWndQ*>(wnd)) list->ProcessParameter(type);
    root.AdoptMember(root.m_pMissionWnd, wnd, 0, false);
    RuleFocus(wnd);
    return;
  }
  if (!MissionCanRequest(root.m_pMissionWnd)) return;
  if (root.m_pMissionPlus) {
    RuleDetach(root.m_pMissionWnd, root.m_pMissionPlus);
    root.CloseMember(root.m_pMissionPlus);
  }
  root.CloseMember(root.m_pMissionWnd);
}

void MissionDetail(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  if (type == 0) {
    if (!root.m_pMissionPlus) return;
    RuleDetach(root.m_pMissionWnd, root.m_pMissionPlus);
    root.CloseMember(root.m_pMissionPlus);
    return;
  }
  const bool opened = !root.m_pMissionPlus;
  if (opened) {
    CControl* wnd = root.OpenMember(root.m_pMissionPlus, "CMissionWndQPlus", 0, 0, false);
    if (!wnd) return;
    RuleAttach(root.m_pMissionWnd, wnd);
  }
  root.m_pMissionPlus->Move(static_cast<int>(type & 0xFFFF), static_cast<int>((type >> 16) & 0xFFFF));
  if (auto* detail = dynamic_cast<CMissionWndQPlus*>(root.m_pMissionPlus)) {
    detail->SetEditText(reinterpret_cast<const char*>(data));
  }
  if (opened) RuleFocus(root.m_pMissionPlus);
}

// ---- 824: the important help ----------------------------------------------------------

void ImportHelp(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  if (type == 0) {
    root.CloseMember(root.m_pImportHelp);
    return;
  }
  if (OnArenaMap()) return;
  if (type == 1) {
    if (root.m_pHelpAlarm) root.m_pHelpAlarm->Msg(code, 1, data);
    return;
  }
  if (!root.m_pImportHelp) root.OpenMember(root.m_pImportHelp, "CImportHelpQ", type, 0, false);
  if (CControl* wnd = root.m_pImportHelp) {
    wnd->SetEnable(true);
    wnd->SetShow(true);
    wnd->SetFocus();
  }
}

// ---- 829, 836: the name card's own request, the market's farewell ---------------------------------------------------

void NameCard(CMainWnd&, UINT, intptr_t type, intptr_t) {
  if (type == 2 && g_pCharacter && g_pGameControl) g_pGameControl->SEND_Require_Friend_Detail(g_pCharacter->GetName());
}

void MarketClose(CMainWnd& root, UINT, intptr_t, intptr_t) {
  // The NPC as it was before the window, which forgets it, goes.
  const DWORD npc = g_pCharacter ? g_pCharacter->m_Market.m_dwMarketId : 0;
  root.CloseMember(root.m_pMarketWnd);
  if (g_pGameControl) g_pGameControl->SEND_Exchange_Goin(static_cast<int32_t>(npc));
}

// ---- 834, 883: the egg form, the mail form and the activity windows -------------------------------------------------

void EggMailActivity(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  if (data != 0) {
    root.CloseMember(root.m_pSendEgg);
    root.CloseMember(root.m_pMailInfo);
    root.CloseMember(root.m_pActivityWnd);
    return;
  }
  if (type == 0) {
    if (root.m_pSendEgg) root.CloseMember(root.m_pSendEgg);
    else root.OpenMember(root.m_pSendEgg, "CSendEggWndQ", 0, 0, true);
    return;
  }
  if (type == 1) {
    if (root.m_pMailInfo) {
      root.CloseMember(root.m_pMailInfo);
      return;
    }
    root.CloseMember(root.m_pActivityWnd);
    root.OpenMember(root.m_pMailInfo, "CMailInfoWndQ", 0, 0, true);
    return;
  }
  root.CloseMember(root.m_pMailInfo);
  const bool same = root.m_pActivityWnd && RuleKindOf(root.m_pActivityWnd) == type;
  root.CloseMember(root.m_pActivityWnd);
  if (same) return;
  CActivityWndQ* wnd = CActivityWndQ::CreateActivityWnd(static_cast<int>(type));
  if (!wnd) return;
  root.AdoptMember(root.m_pActivityWnd, wnd, 0, false);
  RuleFocus(wnd);
}

void MailForm(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  if (root.m_pMailInfo) {
    if (type != 1) root.CloseMember(root.m_pMailInfo);
  } else if (type != -1) {
    root.OpenMember(root.m_pMailInfo, "CMailInfoWndQ", 0, 0, false);
  }
  if (auto* form = dynamic_cast<CMailInfoWndQ*>(root.m_pMailInfo)) {
    CControl* source = reinterpret_cast<CControl*>(data);
    form->SetAppendItem(source && source->IsKindOf(&CCtrlGoodIcon::s_TagClass) ? static_cast<CCtrlGoodIcon*>(source)
                                                                                 : nullptr);
  }
}

// ---- 852, 853: the dating-centre pages ----------------------------------------------------------

// The page of a page kind 0-9; none for another kind.
CCtrlWindowS* CreateLoveWnd(intptr_t kind) {
  if (kind < CLoverWnd::PAGE_REGISTER1 || kind >= CLoverWnd::PAGE_COUNT) return nullptr;
  return CLoverWnd::CreateLoveWnd(static_cast<int>(kind));
}

// Replaces the member's page by a page of the kind where the old one stood;
// the old page stays when the kind has none.
void ReplaceDatingPage(CMainWnd& root, CControl*& member, intptr_t kind) {
  CCtrlWindowS* wnd = CreateLoveWnd(kind);
  if (!wnd) return;
  const int x = member->m_nX, y = member->m_nY;
  root.CloseMember(member);
  root.AdoptMember(member, wnd, 0, false);
  wnd->Move(x, y);
  RuleFocus(wnd);
}

constexpr intptr_t kDatingFocusOnly = 2, kDatingToggle = 1;

void DatingPage(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  CControl*& member = root.m_pDatingPage;
  if (!member) {
    if (CCtrlWindowS* wnd = CreateLoveWnd(type)) {
      root.AdoptMember(member, wnd, 0, false);
      RuleFocus(wnd);
    }
  } else if (RuleKindOf(member) == type) {
    if (data == kDatingFocusOnly) RuleFocus(member);
    else root.CloseMember(member);
  } else {
    ReplaceDatingPage(root, member, type);
  }
}

void DatingPage2(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  CControl*& member = root.m_pDatingPage2;
  if (!member) {
    CCtrlWindowS* wnd = CreateLoveWnd(type);
    if (!wnd) return;
    root.AdoptMember(member, wnd, 0, false);
    RuleFocus(wnd);
    const int screen = g_pGraphic ? g_pGraphic->GetHeight() : 0;
    wnd->Move(0, (screen - wnd->m_nHeight) >> 1);
  } else if (RuleKindOf(member) != type && data != kDatingToggle) {
    ReplaceDatingPage(root, member, type);
  } else if (data != kDatingFocusOnly) {
    root.CloseMember(member);
  }
}

// ---- 858: the dating centre's rating window ----------------------------------------------------------

constexpr int kMarkRecordHead = 12;  // the record's head before its text

// Data is the rating request as it arrived: its 32-bit request id, then from
// byte 12 on the texts, as long as the low 16 bits of type say.
void OpenMarkWnd(CMainWnd& root, intptr_t type, intptr_t data) {
  const int length = static_cast<int>(type & 0xFFFF);
  const int limit = static_cast<int>((type >> 16) & 0xFFFF);
  int32_t request = 0;
  if (data) {
    ByteReader record(reinterpret_cast<const BYTE*>(data), kMarkRecordHead + length);
    request = record.I32();
  }
  auto* wnd = new CMarkWnd;
  if (data) wnd->SetWndData(reinterpret_cast<const BYTE*>(data) + kMarkRecordHead, length, limit, request);
  root.AdoptMember(root.m_pMarkWnd, wnd, 0, false);
  RuleFocus(wnd);
}

void MarkWnd(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  if (root.m_pMarkWnd) {
    root.CloseMember(root.m_pMarkWnd);
    if (type == 0) return;
  }
  OpenMarkWnd(root, type, data);
}

// ---- 866: the activity bulletins ----------------------------------------------------------

void ActivityBulletin(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  if (type >= 1 && type <= 3) {
    if (!g_pGlobalData) return;
    // Held by no member: the bulletin manager keeps them and closes them itself.
    // A pop-up above the windows open when it comes (the chat box's lines
    // among them), never taking the focus.
    if (CControl* wnd = g_pGlobalData->m_ActivityBulletin.CreateWnd(static_cast<int>(type))) {
      root.AddControl(wnd, 0);
      if (CCtrlWindowS* bulletin = RuleWindow(wnd)) bulletin->Create(&root, 0);
    }
    return;
  }
  if (data == 0) return;
  CControl* wnd = reinterpret_cast<CControl*>(data);
  // Only a bulletin the root holds is taken.
  if (!root.HasChild(wnd)) return;
  if (type == 0) {
    if (g_pGlobalData) g_pGlobalData->m_ActivityBulletin.RemoveWnd(wnd);
    root.RemoveControl(&wnd);
  } else {
    wnd->Msg(code, type, data);
  }
}

// ---- 867, 874, 875, 876: windows with a step after opening ----------------------------------------------------------

void LookForMaster(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  if (root.m_pLookForMaster) {
    if (data == 0) root.CloseMember(root.m_pLookForMaster);
    return;
  }
  CControl* wnd = root.OpenMember(root.m_pLookForMaster, "CLookForMasterWnd", 0, 0, false);
  if (auto* master = dynamic_cast<CLookForMasterWnd*>(wnd)) master->SetType(static_cast<int>(type));
  RuleFocus(wnd);
}

void PKSkillStudy(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  if (root.m_pPKSkillStudy || type == -1) {
    if (type != 1) root.CloseMember(root.m_pPKSkillStudy);
  } else {
    CPKSkillStudyNPCWndS::s_byOpenPassive = data != 0;
    root.OpenMember(root.m_pPKSkillStudy, "CPKSkillStudyNPCWndS", 0, 0, true);
  }
  if (auto* study = dynamic_cast<CPKSkillStudyNPCWndS*>(root.m_pPKSkillStudy)) study->SetPassive(data != 0);
}

constexpr intptr_t kHandsFreeRefresh = 3;

void HandsFree(CMainWnd& root, UINT code, intptr_t type, intptr_t) {
  const bool open = root.m_pHandsFree != nullptr;
  if (type == 0 || (type == 1 && open)) {
    root.CloseMember(root.m_pHandsFree);
  } else if ((type == 1 || type == 2) && !open) {
    root.OpenMember(root.m_pHandsFree, "CHandsFreeWndS", 0, 0, true);
  }
  if (root.m_pHandsFree) root.m_pHandsFree->Msg(code, kHandsFreeRefresh, 0);
}

void ShoppingMall(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  const bool open = root.m_pShoppingMall != nullptr;
  if (type == 0 || (type == 2 && open)) {
    root.CloseMember(root.m_pShoppingMall);
    return;
  }
  if (type == 1 || type == 2) {
    if (!open) root.OpenMember(root.m_pShoppingMall, "CShoppingMallWnd", 0, 0, true);
    EndOpenTrade(root);
  }
  if (root.m_pShoppingMall) root.m_pShoppingMall->Msg(code, type, data);
}

struct SOwnRule {
  UINT nCode;
  void (*pfn)(CMainWnd& root, UINT code, intptr_t type, intptr_t data);
};

const SOwnRule kOwnRules[] = {
    {WND_TEAM, TeamWnd},
    {WND_TRADE, TradeWnd},
    {WND_NPC, NpcWnd},
    {WND_NPC_TRADE_S, NpcTrade},
    {WND_NPC_TRADE_Q, NpcTrade},
    {WND_OTHER_PET_SALE, OtherPetSale},
    {WND_PET_SUB, PetSub},
    {WND_PET, PetWnd},
    {WND_MINI_MAP, MiniMap},
    {WND_ACCEL, AccelBar},
    {WND_REGISTER_SUCCESS, RegisterNotice},
    {WND_FACE, FacePicker},
    {WND_NPC2, NpcWnd2},
    {WND_ZOOM_MAP, ZoomMap},
    {WND_SYSTEM_SUB, SystemSub},
    {WND_NAME_LIST_Q, NameListQ},
    {WND_MISSION, MissionList},
    {WND_IMPORT_HELP, ImportHelp},
    {WND_SPLIT, SplitWnd},
    {WND_NAME_CARD, NameCard},
    {WND_LEADER_LIST, LeaderList},
    {WND_MISSION_PLUS, MissionDetail},
    {WND_SEND_EGG, EggMailActivity},
    {WND_MARKET, MarketClose},
    {WND_ITEM_SERVICE, ServiceKind0},
    {WND_DATING_CENTRE, DatingPage},
    {WND_DATING_CENTRE_PAGE2, DatingPage2},
    {WND_EXTRA_MSG, ChatBar},
    {WND_MARK, MarkWnd},
    {WND_ACTIVITY_BULLETIN, ActivityBulletin},
    {WND_LOOK_FOR_MASTER, LookForMaster},
    {WND_PK_SKILL_STUDY, PKSkillStudy},
    {WND_HANDS_FREE, HandsFree},
    {WND_SHOPPING_MALL, ShoppingMall},
    {WND_ACCEL_EXT, AccelExt},
    {WND_MAIL_INFO, MailForm},
    {WND_PK_SCORE, PKScore},
    {WND_ITEM_SERVICE_1, ServiceKinds1To4},
    {WND_ITEM_SERVICE_2, ServiceKinds1To4},
    {WND_ITEM_SERVICE_3, ServiceKinds1To4},
    {WND_ITEM_SERVICE_4, ServiceKinds1To4},
    {WND_ITEM_SERVICE_5, ServiceKinds5To7},
    {WND_TEAM_MEMBER, TeamMember},
    {WND_ITEM_SERVICE_8, ServiceOfIcon},
    {WND_ITEM_SERVICE_9, ServiceOfIcon},
};

}  // namespace

bool RunOwnRule(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  for (const SOwnRule& rule : kOwnRules) {
    if (rule.nCode != code) continue;
    rule.pfn(root, code, type, data);
    return true;
  }
  return false;
}
