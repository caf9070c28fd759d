// The root window's services (codes 1281-1339): leaving the game, hiding and
// showing all windows, forwarding a code to one member window, and the small
// actions features ask of the root. Every code is taken.
#include <cstdio>
#include <cstring>
#include <string>

#include "model/character/PackStyle.h"
#include "character/SplitWnd.h"
#include "chat/PanelEdit.h"
#include "chat/SymbolWnd.h"
#include "controls/SymboledEdit.h"
#include "model/chat/ZerbOrvek.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/game/CharSlot.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/TexManage.h"
#include "gui/CtrlWindowS.h"
#include "controls/CtrlMsgBoxQ.h"
#include "mainwnd/GamePanelWnd.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "model/pk/PKMgr.h"
#include "platform/win32/Launch.h"
#include "platform/win32/Window.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "worldview/GameWnd.h"

namespace {

using MW = CMainWnd;
using ServiceOp = void (*)(CMainWnd& root, UINT code, intptr_t type, intptr_t data);

// A service: a member window the code is forwarded to, or an operation.
struct SServiceRow {
  UINT nCode;
  // Names a member of the root, not a window, so the pointer is read at the moment of the call.
  // When this is set, pfn is not looked at.
  CControl* CMainWnd::*pForward;
  ServiceOp pfn;
};

constexpr int kMaskedMark = 8;       // a masked character's name is not given away
// Leaves out the closing zero, for which LeaveWord adds one byte to its buffer.
constexpr int kLeaveWordText = 80;   // the words of a leave word, in bytes
constexpr intptr_t kAccelBarPage2 = 2;
constexpr intptr_t kAccelPageType = 2;
constexpr intptr_t kAccelExtOpen = 0, kAccelExtClose = 2;
constexpr int kVoiceInvite = 2;
const char kLauncherKey[] = "Launcher";

// The mask bits of 1335.
struct SHudBit {
  CControl* CMainWnd::*pMember;
  DWORD dwBit;
};
// Each window has a bit of its own, so one mask can name several: 0x005 is the player monitor and
// the minimap.
const SHudBit kHudBits[] = {
    {&MW::m_pPlayerMon, 0x001}, {&MW::m_pPetMonitor, 0x002}, {&MW::m_pMiniMap, 0x004},
    {&MW::m_pAccelWnd, 0x008},  {&MW::m_pLowerRight, 0x010}, {&MW::m_pGamePanel, 0x020},
    {&MW::m_pExtraMsg, 0x040},  {&MW::m_pHelpAlarm, 0x080},  {&MW::m_pMonitorWnd, 0x100},
};

void Show(CControl* wnd, bool on) {
  // Both states change together, so a hidden window does not stay enabled.
  wnd->SetEnable(on);
  wnd->SetShow(on);
}

// ---- the operations ----------------------------------------------------------

void ChatPlayerName(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  // The member is a plain CControl pointer, so its class is checked before the cast; a panel of
  // another class counts as none.
  CGamePanelWndQ* panel = root.m_pGamePanel && root.m_pGamePanel->IsKindOf(&CGamePanelWndQ::s_TagClass)
                              ? static_cast<CGamePanelWndQ*>(root.m_pGamePanel)
                              : nullptr;
  if (!panel || !panel->GetEdit() || !g_pGlobalData) return;
  const CSimpleCharacter* c = g_pGlobalData->m_MapArray.FindCharacter(static_cast<DWORD>(type));
  // The type is looked up as a character id. One that has left the map, is not a player or carries
  // the masked mark ends the call without a word.
  if (!c || c->GetKind() != KIND_PLAYER || c->HasMark(kMaskedMark)) return;
  const char* name = c->GetShowName();
  if (!name) return;
  // Data 0 replaces the whole line with "/", the name and a blank. Other data puts the bare name
  // into the text already there, and needs the edit to have the focus so that a name does not turn
  // up in an idle line.
  if (data == 0) {
    panel->GetEdit()->SetText((std::string("/") + name + " ").c_str());
  } else if (panel->IsEditFocus()) {
    panel->GetEdit()->InsertStr(name);
  }
}

// The pictures of the character list's three characters, asked of the
// texture manager before they are shown: body, hair and weapon, each as many
// pictures as the actions have frames.
void PreloadCharacters(CMainWnd&, UINT, intptr_t, intptr_t) {
  if (!g_pTexManage || !g_pGlobalData) return;
  int frames = 0;
  // Adds up the frame counts of all actions in the first table; a negative count adds nothing
  // rather than shortening the run.
  for (const auto& action : g_pGlobalData->m_CharInfo1[0]) frames += std::max(action[2], 0);
  struct SRange {
    int nPack;
    int nFirst;
  };
  // The character records carry the look and the hair style; a weapon they do not carry.
  for (int i = 0; i < CHAR_LIVE_SLOTS; i++) {
    const CharSlot& slot = g_pGlobalData->m_CharSlots[i];
    if (slot.IsFree()) continue;
    const int looks = slot.nLook, hair = slot.GetHairStyle(), weapon = 0;
    // A look owns 1200 consecutive pictures, twenty looks to a pack, counted from 1. Look 25 is in
    // pack 8 + 1 = 9 and starts at 5 * 1200 + 1 = 6001.
    std::vector<SRange> ranges = {{8 + looks / 20, looks % 20 * 1200 + 1}};
    // Hair goes fifty styles to a pack: style 60 is in pack 79 + 1 = 80 and starts at 10 * 1200 +
    // 1 = 12001. Style 0 asks for no pictures.
    if (hair) ranges.push_back({79 + hair / 50, hair % 50 * 1200 + 1});
    if (weapon) ranges.push_back({94 + weapon / 50, weapon % 50 * 700 + 1});
    for (const SRange& r : ranges) {
      // This i counts pictures and hides the slot index of the outer loop, which must not be used
      // in here.
      for (int i = 0; i < frames; i++) g_pTexManage->GetTex(0, r.nPack, r.nFirst + i, 0, 0);
    }
  }
}

// "##", the name, a blank and the words cut to 80 bytes, never half a character.
void LeaveWord(CMainWnd&, UINT, intptr_t, intptr_t) {
  if (!g_pGameData || !g_pGameControl) return;
  // The name and words come from the stored offline message, not from the code's parameters, so
  // that record must be filled before this code is sent.
  const SOfflineMsg& missed = g_pGameData->m_OfflineMsg;
  char words[kLeaveWordText + 1];
  BoundedGbkCopy(words, sizeof words, missed.strWords.c_str());
  const std::string text = "##" + missed.strName + " " + words;
  g_pGameControl->SEND_Message_Send(text.c_str());
}

void BackToSelection(CMainWnd& root, UINT, intptr_t, intptr_t) {
  root.CleanGameData();
  // The flag tells the two ways out apart: false here for the character selection, true in
  // BackToLogin.
  if (g_pGameControl) g_pGameControl->SEND_Out_Game(false);
}

void BackToLogin(CMainWnd& root, UINT, intptr_t, intptr_t) {
  // Tested before CleanGameData, because this way out closes the program: the login state is not
  // entered and SEND_Out_Game is not called.
  if (g_pCharacter && g_pCharacter->m_bKickedForCheating) {
    root.QuitToLauncher();
    return;
  }
  root.CleanGameData();
  root.Msg(GAMESTATE_LOGIN, 0, 0);
  if (g_pGameControl) g_pGameControl->SEND_Out_Game(true);
}

// The world view and the HUD stay shown.
void HideWindows(CMainWnd& root, UINT, intptr_t, intptr_t) {
  // The list holds the addresses of the member fields, not the window pointers in them, which can
  // be null.
  root.ShowOpenWindows(false, {&root.m_pGameWnd, &root.m_pGamePanel, &root.m_pMiniMap, &root.m_pMonitorWnd,
                               &root.m_pExtraMsg, &root.m_pPetMonitor, &root.m_pPlayerMon, &root.m_pLowerRight,
                               &root.m_pHelpAlarm, &root.m_pMsgBox, &root.m_pMessageWnd, &root.m_pNameList,
                               &root.m_pImportHelp});
}

void ShowWindows(CMainWnd& root, UINT, intptr_t, intptr_t) { root.ShowOpenWindows(true); }

void SymbolWindow(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  // Data is the edit the symbols are meant for. Without it nothing happens, not even the hiding
  // asked for by type 0.
  if (!data) return;
  if (type == 0) {
    // The window is kept when hidden, so the next type 1 shows the same one again instead of
    // building it.
    if (root.m_pSymbolWnd) Show(root.m_pSymbolWnd, false);
    return;
  }
  if (type != 1) return;
  if (!root.m_pSymbolWnd) root.OpenMember(root.m_pSymbolWnd, "CSymbolWndQ", 0, 0, false);
  // Tested again because opening the member can leave it null.
  if (!root.m_pSymbolWnd) return;
  Show(root.m_pSymbolWnd, true);
  if (auto* symbols = dynamic_cast<CSymbolWndQ*>(root.m_pSymbolWnd)) {
    // The inner cast gives null for a control that is not a CSymboledEdit, so the window then gets
    // a null target instead of keeping the earlier one.
    symbols->SetTarget(dynamic_cast<CSymboledEdit*>(reinterpret_cast<CControl*>(data)));
  }
  root.m_pSymbolWnd->SetFocus();
}

// Every window hears it; then the shortcut bars by the map.
void Broadcast(CMainWnd& root, UINT code, intptr_t type, intptr_t data) {
  // The children are copied before any of them is called, since a handler may open or close
  // windows and so change the linked list under the loop.
  std::vector<CControl*> children;
  for (CControl* c = root.FirstChild(); c; c = c->m_pNext) children.push_back(c);
  for (CControl* child : children) {
    // Skips a child that an earlier handler has removed; its pointer is checked against the root's
    // children before it is used.
    if (root.HasChild(child)) child->Msg(code, type, data);
  }
  // On an arena map the main bar turns to page 2 and the extra bar opens; on other maps, or
  // without a character, the extra bar closes.
  if (g_pCharacter && CPKMgr::IsArenaMapType(g_pCharacter->GetMapPKType())) {
    root.Msg(WND_ACCEL, kAccelPageType, kAccelBarPage2);
    root.Msg(WND_ACCEL_EXT, kAccelExtOpen, 0);
  } else {
    root.Msg(WND_ACCEL_EXT, kAccelExtClose, 0);
  }
}

// The split window's limit; a window that opened it for a pack of its own
// names that pack as the data (the linked-item purchase: 39), where the part
// goes.
void SplitAmount(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  // With no split window open, or one of another class, the limit is dropped rather than kept for
  // later.
  if (root.m_pSplitWnd && root.m_pSplitWnd->IsKindOf(&CCtrlSplitWndQ::s_TagClass)) {
    auto* split = static_cast<CCtrlSplitWndQ*>(root.m_pSplitWnd);
    split->SetPriceLimit(static_cast<int>(type));
    // Data of 0 or less leaves the receiving pack as it was.
    if (data > 0) split->SetReceivePack(static_cast<int>(data));
  }
}

void ReturnPutAside(CMainWnd&, UINT, intptr_t, intptr_t) { CCtrlGoodIcon::ReturnItems(0, 0); }

void ToControl(CMainWnd&, UINT code, intptr_t type, intptr_t data) {
  // Data is both the receiver and an argument it gets back. The sender must pass a pointer to a
  // live CControl, as null is the one value sorted out here.
  if (data) reinterpret_cast<CControl*>(data)->Msg(code, type, data);
}

void VoiceAnswer(CMainWnd& root, UINT, intptr_t, intptr_t) {
  // Acceptance needs an open message box of this class with its tick set. No box, or one of
  // another class, counts as a refusal.
  const bool ticked = root.m_pMsgBox && root.m_pMsgBox->IsKindOf(&CCtrlMsgBoxQ::s_TagClass) &&
                      static_cast<CCtrlMsgBoxQ*>(root.m_pMsgBox)->IsChecked();
  CZerbOrvek::IM_Answer(kVoiceInvite, ticked ? CZerbOrvek::kInviteAccepted : CZerbOrvek::kInviteRefused);
}

void UseItem(CMainWnd&, UINT, intptr_t type, intptr_t) {
  if (CSelfHelper* helper = GetSelfHelper()) helper->UseItem(static_cast<DWORD>(type));
}

void MessengerMenu(CMainWnd&, UINT, intptr_t type, intptr_t) { CZerbOrvek::HandleContextMenuLocal(static_cast<int>(type)); }

void PlayerMenu(CMainWnd&, UINT, intptr_t type, intptr_t data) {
  if (CSelfHelper* helper = GetSelfHelper()) helper->ExecuteAccelMenu(static_cast<DWORD>(type), static_cast<int>(data));
}

// Not while every window is being closed.
void ShowHud(CMainWnd& root, UINT, intptr_t type, intptr_t data) {
  if (g_bClearingChildren) return;
  root.ForEachOpenWindow([&](CControl* wnd, const void* field) {
    // The address of the field says which window this is. Type 0x005 with data 0 hides the player
    // monitor and the minimap, and windows whose bits are not in the mask keep their state.
    for (const SHudBit& b : kHudBits) {
      if (field == &(root.*b.pMember) && (type & b.dwBit)) Show(wnd, data != 0);
    }
  });
}

void SwitchPackStyle(CMainWnd&, UINT, intptr_t, intptr_t) { CPackStyleHelper::Switch(); }

// Each row fills either the member or the operation, not both. A new code needs a row here, since
// one without a row is swallowed without a sign.
const SServiceRow kMainServiceRows[] = {
    {MW_CHAT_PLAYER_NAME, nullptr, ChatPlayerName},
    {MW_MINIMAP_RESET, &MW::m_pMiniMap, nullptr},
    {MW_PRELOAD_CHARACTERS, nullptr, PreloadCharacters},
    {MW_LEAVE_WORD, nullptr, LeaveWord},
    {MW_BACK_TO_SELECTION, nullptr, BackToSelection},
    {MW_BACK_TO_LOGIN, nullptr, BackToLogin},
    {MW_HIDE_WINDOWS, nullptr, HideWindows},
    {MW_SHOW_WINDOWS, nullptr, ShowWindows},
    {MW_FACE_WND, &MW::m_pFaceWnd, nullptr},
    {MW_UPDATE_SKILL_BUTTONS, &MW::m_pSkillWnd, nullptr},
    {MW_SKILL_WND, &MW::m_pSkillWnd, nullptr},
    {MW_ACCEL_WND, &MW::m_pAccelWnd, nullptr},
    {MW_UPDATE_SKILL_LIST, &MW::m_pAccelWnd, nullptr},
    {MW_PET_WND, &MW::m_pPetWnd, nullptr},
    {MW_SYMBOL_WND, nullptr, SymbolWindow},
    {MW_TALK_NAME_WND, &MW::m_pTalkName, nullptr},
    {MW_MESSAGE_WND, &MW::m_pMessageWnd, nullptr},
    {MW_BROADCAST, nullptr, Broadcast},
    {MW_BROADCAST_ARENA, nullptr, Broadcast},
    {MW_ASSISTANT, &MW::m_pMonitorWnd, nullptr},
    {MW_SYSTEM_WND, &MW::m_pSystemWnd, nullptr},
    {MW_PET_SKILLS_CHANGED, &MW::m_pPetSkillWnd, nullptr},
    {MW_PET_SKILL_STUDIED, &MW::m_pPetSkillWnd, nullptr},
    {MW_MARKET_WND, &MW::m_pMarketWnd, nullptr},
    {MW_SPLIT_AMOUNT, nullptr, SplitAmount},
    {MW_YUANBAO_BUY_WND, &MW::m_pYuanBaoBuy, nullptr},
    {MW_YUANBAO_SALE_WND, &MW::m_pYuanBaoSale, nullptr},
    {MW_SYSTEM_CONFIG_WND, &MW::m_pSystemConfig, nullptr},
    {MW_SHOP_ITEM_WND, &MW::m_pShopItem, nullptr},
    {MW_SHOP_ITEM_WND2, &MW::m_pShopItem, nullptr},
    {MW_RETURN_ITEMS, nullptr, ReturnPutAside},
    {MW_TO_CONTROL, nullptr, ToControl},
    {MW_TO_CONTROL2, nullptr, ToControl},
    {MW_TO_CONTROL3, nullptr, ToControl},
    {MW_IM_VOICE_ANSWER, nullptr, VoiceAnswer},
    {MW_USE_ITEM, nullptr, UseItem},
    {MW_IM_MENU, nullptr, MessengerMenu},
    {MW_PLAYER_MENU, nullptr, PlayerMenu},
    {MW_HANDS_FREE_WND, &MW::m_pHandsFree, nullptr},
    {MW_SHOW_HUD, nullptr, ShowHud},
    {MW_SWITCH_PACK_STYLE, nullptr, SwitchPackStyle},
    {MW_POINT_SHOP_ITEM_WND, &MW::m_pPointShopItem, nullptr},
    {MW_POINT_SHOP_ITEM_WND2, &MW::m_pPointShopItem, nullptr},
};

}  // namespace

bool CMainWnd::Msg_MainOther(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMainWnd::Msg_MainOther");
  if (code == MW_MISSION_INFO) {
    // Has a branch of its own because type 1 alone is passed on, a condition the table cannot
    // hold.
    if (type == 1 && m_pMissionWnd) m_pMissionWnd->Msg(code, type, data);
    return true;
  }
  for (const SServiceRow& row : kMainServiceRows) {
    if (row.nCode != code) continue;
    if (row.pForward) {
      // A window that is not open misses the code; it is not stored, and the sender still gets
      // true.
      if (CControl* wnd = this->*row.pForward) wnd->Msg(code, type, data);
    } else {
      row.pfn(*this, code, type, data);
    }
    break;
  }
  return true;
}

// ---- leaving the program ----------------------------------------------------------

void CMainWnd::CloseGameWindow(bool minimise) {
  if (!g_App.hWnd) return;
  // Minimising comes first because the destroy message is posted and takes effect some time later.
  if (minimise) ShowWindow(g_App.hWnd, SW_MINIMIZE);
  PostMessage(g_App.hWnd, WM_DESTROY, 0, 0);
}

// Only a program of the install's own folder is started, by its path and
// without a shell; without one the program just ends.
void CMainWnd::QuitToLauncher() {
  // The close is posted, not carried out, so the lines below still run and can start the launcher.
  // Each early return leaves the program ending all the same.
  CloseGameWindow(true);
  char name[128];
  // The name is checked before it is joined to the folder, because it comes from an ini text; a
  // missing key ends here as well.
  if (!GetGameIniText(kLauncherKey, name, sizeof name) || !IsPlainGbkFileName(name)) return;
  // No separator is added, so g_szBasePath has to end with one.
  const std::string path = std::string(g_szBasePath) + name;
  if (!platform::StartProgram(path.c_str())) DebugPrint("the launcher %s did not start\n", path.c_str());
}

CGamePanelWndQ* CMainWnd::GamePanel() const {
  // Null stands for both no panel and a panel of another class, so callers need one test before
  // using the panel's own methods.
  return m_pGamePanel && m_pGamePanel->IsKindOf(&CGamePanelWndQ::s_TagClass) ? static_cast<CGamePanelWndQ*>(m_pGamePanel)
                                                                            : nullptr;
}
