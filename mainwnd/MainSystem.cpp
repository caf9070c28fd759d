// The root window's own handling of input codes, before the control tree:
// the hot keys (by modifier and screen state, as tables), the chat-line keys,
// the full-screen switch, the screenshot key, closing pop-ups on clicks, the
// clicked player's name into the chat line, quick chat and riding.
#include <algorithm>
#include <cstring>
#include <string>

#include "chat/PanelEdit.h"
#include "controls/AutoTip.h"
#include "controls/CtrlGoodIcon.h"
#include "engine/core/Config.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "model/events/EventData.h"
#include "gui/ExclusiveInput.h"
#include "model/help/NewBieGuide.h"
#include "model/house/HouseData.h"
#include "mainwnd/GamePanelWnd.h"
#include "gui/CtrlMenuWndQ.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MiniZoomMap.h"
#include "engine/game/MsgBoxMgr.h"
#include "mainwnd/RideSuit.h"
#include "mainwnd/StatusMonitors.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "shop/EmbeddedWnd.h"
#include "world/AutoFight.h"
#include "world/AutoMapRouting.h"
#include "world/Character.h"
#include "world/GameMap.h"
#include "world/SelfHelper.h"
#include "worldview/ActionKeys.h"
#include "worldview/GameWnd.h"

namespace {

// Virtual keys.
enum : int {
  VKEY_TAB = 9, VKEY_ENTER = 13, VKEY_PAUSE = 19, VKEY_ESC = 27, VKEY_PAGE_UP = 33, VKEY_PAGE_DOWN = 34,
  VKEY_HOME = 36, VKEY_UP = 38, VKEY_DOWN = 40, VKEY_PRINT = 44, VKEY_F1 = 112, VKEY_F7 = 118, VKEY_F9 = 120,
  VKEY_F10 = 121, VKEY_F11 = 122, VKEY_F12 = 123,
};
constexpr int kTalkNameKeys[] = {VKEY_ENTER, VKEY_ESC, VKEY_PAGE_UP, VKEY_PAGE_DOWN};
// Shared by quick chat and the screenshot key, each with its own clock.
constexpr DWORD kThrottleMs = 3000;
constexpr BYTE kQuickChatByte = 0xF9;
constexpr int kQuickChatBase = 95;
constexpr int kCtrlSlots = 10;
constexpr int kMaxChatLine = 512;
constexpr int kRideLevel = 15;
constexpr DWORD kRidingState = 0x1000;
constexpr int kEasyPlayLevel = 9;
constexpr int kComposeSkill = 18;
constexpr int kZoomWidth = 200, kZoomHeight = 150;
constexpr intptr_t kZoomMapSwitch = 3, kZoomMapOpen = 1;
constexpr intptr_t kBroadcastTab = 9;
constexpr intptr_t kFriendList = 3;
constexpr int kChatBarKind = CGamePanelWndQ::kChatBarKind;

const char kAskQuit[] = "确定退出奥维克境吗？";
const char kAskLeave[] = "确定退出吗？";
const char kRestCommand[] = "@Rest";
const char kNoRidingPet[] = "您还没有释放出骑乘宠物，或者未穿齐全套骑乘套装";
const char kPetTooLow[] = "您的宠物等级不够";

// Without an input object no modifier counts as held, so keys are read as plain ones.
bool CtrlHeld() { return g_pInput && g_pInput->IsCtrlDown(); }
bool AltHeld() { return g_pInput && g_pInput->IsAltDown(); }
bool IsEdit(const CControl* c) { return c && (c->m_nKind == CTRL_EDIT || c->m_nKind == CTRL_MULTIEDIT); }
bool BasicGuideRunning() { return g_NewBieGuide.m_nActive != 0; }
void Alert(const char* text) { CMsgBoxMgr::PopSimpleAlert(text, 0, 0, 0, 0); }

void SendRest() {
  if (g_pGameControl) g_pGameControl->SEND_Message_Rest(kRestCommand);
}

// ---- hot keys by modifier ----------------------------------------------------------

// An action of a hot key; the key's result is the row's.
using HotKeyOp = void (*)(CMainWnd& root);
struct SHotKey {
  int nKey;
  HotKeyOp pfn;
  // True takes the key. With false the action has run, but KeyDown goes on with the same key and
  // may offer it to the chat panel or the world.
  bool bResult;
};

// Neither key leaves at once: each puts up a question and hands it the code that does the leaving.
const SHotKey kAltKeys[] = {
    {'Q', [](CMainWnd&) { CMsgBoxMgr::PopSimpleComfirm(kAskQuit, MB_QUIT, 0, 0, 0, 4, 5); }, true},
    {'X', [](CMainWnd&) { CMsgBoxMgr::PopSimpleComfirm(kAskLeave, MW_BACK_TO_SELECTION, 0, 0, 0, 4, 5); }, true},
};

// DoAccelKey reaches this table before it tests the game state, so these rows also run outside the
// game and must check for themselves what they need.
const SHotKey kCtrlKeys[] = {
    {'A', [](CMainWnd& root) {
       if (root.m_pPetMonitor && root.m_pPetMonitor->IsKindOf(&CPetMonitorWnd::s_TagClass)) {
         static_cast<CPetMonitorWnd*>(root.m_pPetMonitor)->CallPet();
       }
     }, true},
    {'D', [](CMainWnd&) { SendRest(); }, true},
    {'F', [](CMainWnd& root) {
       const bool island = g_VolcanoIslandMgr.IsProp5On() || g_VolcanoIslandMgr.IsProp6On();
       const bool autoFight = g_pGlobalData && g_pGlobalData->m_AutoPick.IsAutoFlagOn(AUTOPICK_AUTO_FIGHT);
       // In a house, or with either island property on, the auto-fight flag alone decides.
       // Elsewhere the player needs level 10 or more, a map with a rule and no basic guide
       // running.
       const bool allowed = CHouseScene::IsInHouse() || island
                                ? autoFight
                                : g_pCharacter && g_pCharacter->GetLevel() > kEasyPlayLevel && g_pGameMap &&
                                      g_pGameMap->m_byRule && !BasicGuideRunning();
       if (allowed) root.Msg(BC_EASY_PLAY, 0, 0);
     }, false},
    {'R', [](CMainWnd& root) { root.Ride(); }, true},
    {'Z', [](CMainWnd&) {
       if (g_pGameControl) g_pGameControl->SEND_HotKey_Request();
     }, false},
};

// Reached without Ctrl or Alt, in the game state and with no basic guide running. Letters are
// listed by their upper-case key codes.
const SHotKey kGameKeys[] = {
    {VKEY_TAB, [](CMainWnd& root) { root.Msg(MW_BROADCAST, kBroadcastTab, reinterpret_cast<intptr_t>(&root)); }, true},
    {VKEY_HOME, [](CMainWnd&) { PostWnd(WND_PK_SCORE, 2); }, false},
    {'B', [](CMainWnd&) { PostWnd(AUTO_NEW_PACK, AUTO_TYPE_TOGGLE); }, false},
    {'F', [](CMainWnd& root) { PostWnd(WND_ACCEL, 1, reinterpret_cast<intptr_t>(&root)); }, true},
    {'G', [](CMainWnd&) {}, true},
    {'H', [](CMainWnd&) { PostWnd(WND_HELP, 2); }, true},
    {'I', [](CMainWnd&) { PostWnd(AUTO_CHAR_EQUIP, AUTO_TYPE_TOGGLE); }, false},
    {'L', [](CMainWnd&) { if (CSelfHelper* helper = GetSelfHelper()) helper->UsePetSkill(kComposeSkill); }, true},
    {'M', [](CMainWnd& root) {
       const CGameMap* map = g_pGameMap;
       // A map is too small when it fits both measures: 200 by 150 opens nothing, while 201 by 100
       // still does.
       if (!map || !map->HasPicture() || (map->m_nWidth <= kZoomWidth && map->m_nHeight <= kZoomHeight)) return;
       // Open, then zoomed in once, then closed.
       const auto* zoom = dynamic_cast<const CMiniZoomMapQ*>(root.m_pZoomMap);
       // The cast gives null when no zoom map is open, so a closed map and one already zoomed post
       // the same code, 1. An open map not yet zoomed posts 3.
       PostWnd(WND_ZOOM_MAP, zoom && !zoom->m_bZoomedInOnce ? kZoomMapSwitch : kZoomMapOpen);
     }, true},
    {'N', [](CMainWnd&) { PostWnd(AUTO_NPC_LIST, AUTO_TYPE_TOGGLE); }, false},
    {'P', [](CMainWnd&) { PostWnd(WND_PET, 1); }, true},
    {'Q', [](CMainWnd& root) { PostWnd(WND_MISSION, 1, reinterpret_cast<intptr_t>(&root)); }, true},
    {'S', [](CMainWnd&) { PostWnd(WND_SKILL, 1); }, true},
    {'T', [](CMainWnd&) { PostWnd(WND_NAME_LIST_S, 1); }, true},
    {'W', [](CMainWnd&) {
       if (g_pGameControl) g_pGameControl->SEND_Baby_Open();
     }, false},
    {'X', [](CMainWnd&) { CGamePanelWndQ::CallHome(); }, false},
    {'Y', [](CMainWnd& root) {
       // The club window is asked for first, so that it can exist by the time the page code posted
       // after it arrives.
       if (!root.m_pClubMaster) PostWnd(WND_CLUB, 1);
       PostWnd(CLUB_FRIEND_PAGE, 2);
     }, true},
    {'Z', [](CMainWnd&) { PostWnd(WND_NAME_LIST_Q, 0, kFriendList); }, false},
};

// The key of a table: true with the row's result when the key has a row.
template <size_t N>
bool RunHotKey(const SHotKey (&table)[N], CMainWnd& root, int key, bool& result) {
  for (const SHotKey& k : table) {
    if (k.nKey != key) continue;
    k.pfn(root);
    // Written when a row is found and left alone otherwise; the callers therefore join it with the
    // return value.
    result = k.bResult;
    return true;
  }
  return false;
}

// The function keys that open windows whatever holds the focus.
struct SFunctionKey {
  int nKey;
  UINT nCode;
  intptr_t nType;
};
// KeyDown sends these straight through the root's Msg, after DoAccelKey, so they work while an
// edit has the focus.
const SFunctionKey kFunctionKeys[] = {
    {VKEY_F9, AUTO_CHAR_EQUIP, AUTO_TYPE_TOGGLE},
    {VKEY_F10, AUTO_NEW_PACK, AUTO_TYPE_TOGGLE},
    {VKEY_F11, WND_SYSTEM, 1},
    {VKEY_F12, WND_ELF, 1},
};

}  // namespace

// ---- the hot keys ----------------------------------------------------------

bool CMainWnd::DoAccelKey(int key) {
  GUARD("CMainWnd::DoAccelKey");
  // A focused edit keeps its letters: without this test, typing "m" would open the zoom map.
  if (IsEdit(m_pFocus)) return false;
  bool result = false;
  // A held modifier settles the matter here, with or without a row, so Alt+M does not fall through
  // to plain M. With both modifiers held Alt wins.
  if (AltHeld()) return RunHotKey(kAltKeys, *this, key, result) && result;
  if (CtrlHeld()) return RunHotKey(kCtrlKeys, *this, key, result) && result;
  if (m_nGameState != GAMESTATE_GAME || BasicGuideRunning()) return false;
  return RunHotKey(kGameKeys, *this, key, result) && result;
}

// One quick-chat line a slot, at most one every three seconds.
void CMainWnd::QuickChat(int digit) {
  if (!g_pGameData || !g_pCharacter) return;
  // Follows the keyboard row: '1' is slot 0, '9' is slot 8 and '0' is slot 9.
  const int slot = digit == '0' ? kCtrlSlots - 1 : digit - '1';
  const int face = g_pGameData->m_OtherSimpleData.GetCtrlKey(slot);
  // The slot's content is checked before it is used as an index into the faces.
  if (face < 0 || face >= FACE_COUNT) return;
  // A face above the player's level is dropped without a message, and the three-second wait is not
  // started.
  if (g_pGameData->m_OtherSimpleData.GetFace(face).nLevel > g_pCharacter->GetLevel()) return;
  const DWORD now = GetTickCount();
  // The flag lets the first line through whatever the clock says. A refused line does not move the
  // time stamp, so pressing on does not lengthen the wait.
  if (m_bQuickChatSent && now - m_dwLastQuickChat <= kThrottleMs) return;
  // The message is two bytes and a closing zero: face 100 sends 0xF9 and 100 - 95 = 5.
  const char text[3] = {static_cast<char>(kQuickChatByte), static_cast<char>(face - kQuickChatBase), '\0'};
  if (g_pGameControl) g_pGameControl->SEND_Message_Send(text);
  m_bQuickChatSent = true;
  m_dwLastQuickChat = now;
}

// ---- riding ----------------------------------------------------------

void CMainWnd::Ride() {
  CCharacter* me = g_pCharacter;
  if (!me || !g_pGameControl) return;
  // The flag splits the key in two: without it the player tries to mount, with it the code below
  // looks for the pet being ridden.
  if (!(me->GetShowFlags() & kRidingState)) {
    const tagGood* pet = (GetSelfHelper() ? GetSelfHelper()->FindCurPet() : nullptr);
    const WORD kind = pet ? PetKindOf(*pet) : 0;
    // Asks for a pet that is out and of a riding kind. The level is read after this test, as
    // PetLevelOf needs a pet to look at.
    if (!pet || !IsRidingPetKind(kind)) return Alert(kNoRidingPet);
    if (PetLevelOf(*pet) < kRideLevel) return Alert(kPetTooLow);
    // True means the suit does not fit and the player has been told, so nothing is sent.
    if (CheckRideSuit(kind)) return;
    // Mounting sends 0; the call further down sends the serial of the ridden pet instead.
    g_pGameControl->SEND_Ride_Pet(0);
    return;
  }
  // The suit and ride code give the number that the low byte of the ridden pet's kind must match.
  const int code = RidingCode(me->m_wSuitType, me->m_Values.wRideCode);
  for (int i = 0; i < 2; i++) {
    const tagGood& pet = me->m_Items[PACKS_PET_EGGS + i];
    const WORD kind = PetKindOf(pet);
    // Serial 0 marks an empty place. The first match is sent, and if neither place matches nothing
    // goes to the server.
    if (pet.GetSerial() && (kind & 0xFF) == code && IsRidingPetKind(kind)) {
      g_pGameControl->SEND_Ride_Pet(static_cast<int32_t>(pet.GetSerial()));
      return;
    }
  }
}

bool CMainWnd::CheckRideSuit(int petKind) {
  const CCharacter* me = g_pCharacter;
  if (!me) return false;
  const std::string alert = RideSuitMismatch(petKind, me->m_wSuitType, me->GetSex());
  // An empty text from RideSuitMismatch means the suit fits, so false lets Ride go on.
  if (alert.empty()) return false;
  Alert(alert.c_str());
  return true;
}

// ---- the input codes ----------------------------------------------------------

bool CMainWnd::Msg_MainSystem(UINT code, intptr_t value, intptr_t data) {
  GUARD("CMainWnd::Msg_MainSystem");
  const bool keyOrButton = code == INPUT_KEYDOWN || code == INPUT_KEYUP || (code >= INPUT_LBUTTONDOWN && code <= 266);
  // A modal window with the focus gets keys and buttons before anything else here. Its own answer
  // is ignored: the code counts as taken, so nothing behind it reacts.
  if (keyOrButton && m_pFocus && m_pFocus->m_bModal) {
    m_pFocus->Msg(code, value, data);
    return true;
  }
  if (g_ExclusiveInput.GetId() && g_ExclusiveInput.Msg(code, value, data)) return true;
  switch (code) {
    case INPUT_KEYDOWN:
      return g_pInput && KeyDown(static_cast<int>(value), data);
    case INPUT_KEYUP:
      return g_pInput && KeyUp(static_cast<int>(value), data);
    case INPUT_CHAR:
      return CharTyped(static_cast<int>(value & 0xFF), data);
    case INPUT_MOUSEMOVE:
      // An open tip may take the move, and then the pointer position below is not updated.
      if (g_AutoTip.TipCount() && g_AutoTip.Msg(code, value, data)) return true;
      m_nPointerX = ParamX(value);
      m_nPointerY = ParamY(value);
      // The position is noted in passing; false lets the controls have the move too.
      return false;
    case INPUT_LBUTTONDOWN:
    case INPUT_LBUTTONUP:
    case INPUT_RBUTTONDOWN:
    case INPUT_RBUTTONUP:
      if (g_AutoTip.TipCount() && g_AutoTip.Msg(code, value, data)) return true;
      return AutoCloseWndProc(code, value, data);
    case INPUT_LBUTTONDBLCLK:
      // Closing a pop-up uses up the double click, so the name is added when no pop-up took it.
      return AutoCloseWndProc(code, value, data) || NameIntoChatLine();
    case INPUT_MBUTTONDOWN:
    case INPUT_MBUTTONUP:
      // A middle click that the talk-name window does not take, and that is not on the panel's
      // name button, sends WND_TALK_NAME. The return is false in every case, so others still see
      // the button.
      if (m_pTalkName && !m_pTalkName->Msg(code, value, data) && GamePanel() && !GamePanel()->IsMouseOnNameButton()) {
        Msg(WND_TALK_NAME, 0, 0);
      }
      return false;
    default:
      return false;
  }
}

bool CMainWnd::KeyDown(int key, intptr_t data) {
  // Hot keys run first. The switch below sees a key when it had no row, its row answers false, or
  // the focus and game state ruled the tables out.
  if (DoAccelKey(key)) return true;
  const bool multiEdit = m_pFocus && m_pFocus->m_nKind == CTRL_MULTIEDIT;
  switch (key) {
    case VKEY_ENTER:
      // Taken here so that the Enter of Alt+Enter does not also answer a message box or reach the
      // talk-name window.
      if (AltHeld()) return true;  // the switch happens on key up
      if (m_pTalkName) {
        m_pTalkName->OnKeyDown(0, key);
        return true;
      }
      break;
    case VKEY_ESC:
      if (m_pTalkName) {
        m_pTalkName->OnKeyDown(0, key);
        return true;
      }
      break;
    case VKEY_PAGE_UP:
    case VKEY_PAGE_DOWN:
      // A multi-line edit keeps the page keys: KeyTail then returns false, unless an earlier test
      // takes the key, and the focused edit can scroll.
      if (multiEdit) break;
      if (m_pTalkName) {
        m_pTalkName->OnKeyDown(0, key);
        break;
      }
      if (m_pMessageWnd) {
        m_pMessageWnd->Msg(INPUT_KEYDOWN, key, data);
        return true;
      }
      if (GamePanel()) return GamePanel()->OnKeyDown(0, key);
      break;
    case VKEY_UP:
    case VKEY_DOWN:
      if (multiEdit) {
        m_pFocus->OnKeyDown(0, key);
        return true;
      }
      if (m_pTalkName) {
        m_pTalkName->OnKeyDown(0, key);
        return true;
      }
      // The chat panel gets the arrows when no message window is open. Neither answer is used, so
      // the key goes on to KeyTail.
      if (m_pMessageWnd) m_pMessageWnd->Msg(INPUT_KEYDOWN, key, data);
      else if (GamePanel()) GamePanel()->OnKeyDown(0, key);
      break;
    case 'A':
      // The rest command is a chat line of the game server: not on the login
      // and character screens, whose edits keep Ctrl+A.
      if (CtrlHeld() && m_nGameState == GAMESTATE_GAME) {
        // Without Alt and with no edit focused, DoAccelKey has already taken Ctrl+A for the pet,
        // so in that case this line is not reached.
        SendRest();
        return true;
      }
      break;
    default:
      // Alt is asked before Ctrl, so a digit with both held is an action and not quick chat.
      if (key >= '0' && key <= '9' && AltHeld()) {
        DoActionKey(key);
        return true;
      }
      if (key >= '0' && key <= '9' && CtrlHeld()) {
        QuickChat(key);
        return true;
      }
      if (key >= VKEY_F1 && key <= VKEY_F7) {
        // The skill window, the pet window and the world view are tried in that order until one
        // takes the key. The cast gives the list one common pointer type.
        for (CControl* wnd : {m_pSkillWnd, m_pPetWnd, static_cast<CControl*>(m_pGameWnd)}) {
          if (wnd && wnd->Msg(INPUT_KEYDOWN, key, data)) return true;
        }
        return false;
      }
      for (const SFunctionKey& f : kFunctionKeys) {
        if (f.nKey == key) {
          Msg(f.nCode, f.nType, 0);
          return true;
        }
      }
      break;
  }
  return KeyTail(key, data);
}

// What the key table leaves: the own box's Enter and Esc, the chat keys, Esc
// to the focused dialog or the first window that takes it, then the world.
bool CMainWnd::KeyTail(int key, intptr_t data) {
  // Stands before the edit test so that Enter and Esc still answer the box while an edit has the
  // focus.
  if (m_pMsgBox && (key == VKEY_ESC || key == VKEY_ENTER)) return m_pMsgBox->Msg(INPUT_KEYDOWN, key, data);
  // False hands the key back, so a focused edit gets it and the world does not.
  if (IsEdit(m_pFocus)) return false;
  if (GamePanel() && CtrlHeld() && (key == 'C' || key == 'c')) return GamePanel()->Msg(INPUT_KEYDOWN, key, data);
  if (key == VKEY_ESC) {
    // An open pop-up menu is closed first, and alone.
    if (CCtrlMenuWndQ::CancelMenu()) return true;
    // A focused window that does not close on Esc leaves the key to the
    // others rather than losing it.
    if (m_pFocus && m_pFocus->m_nKind == CTRL_WINDOW && m_pFocus->Msg(INPUT_KEYDOWN, key, data)) return true;
    if (DispatchToChildren(INPUT_KEYDOWN, key, data)) return true;
  }
  // The world view comes last and sees what no window or edit has claimed.
  return m_pGameWnd && m_pGameWnd->Msg(INPUT_KEYDOWN, key, data);
}

bool CMainWnd::KeyUp(int key, intptr_t data) {
  // Alt must still be down when Enter is released; if it was let go first, this is an ordinary key
  // up.
  if (key == VKEY_ENTER && AltHeld()) {
    SwitchFullScreen();
    return true;
  }
  if (key == VKEY_PAUSE || key == VKEY_PRINT) {
    const DWORD now = GetTickCount();
    // The first shot passes whatever the clock says, later ones more than 3000 ms after the last.
    // This does not end the handling: the key up still goes to the windows below.
    if (!m_bScreenShotTaken || now - m_dwLastScreenShot > kThrottleMs) {
      if (g_pGraphic) g_pGraphic->SetScreenShotRequest(1);
      m_bScreenShotTaken = true;
      m_dwLastScreenShot = now;
    }
  }
  // Climbs from the focused control through its parents and passes over hidden ones. It stops
  // short of the root, whose own handling this already is.
  for (CControl* c = m_pFocus; c && c != this; c = c->GetParent()) {
    if (c->IsShow() && c->Msg(INPUT_KEYUP, key, data)) return true;
  }
  if (GamePanel() && GamePanel()->Msg(INPUT_KEYUP, key, data)) return true;
  return m_pGameWnd && m_pGameWnd->Msg(INPUT_KEYUP, key, data);
}

void CMainWnd::SwitchFullScreen() {
  if (!g_pGameData) return;
  // A reference into the stored settings, so the flip changes them at once and the lines below
  // read the new value: 1 writes "No" and asks the device for windowed mode.
  BYTE& windowed = g_pGameData->m_Config.m_bWindowed;
  windowed = !windowed;
  SetConfigString("FullScreen", windowed ? "No" : "Yes");
  if (g_pGraphic) g_pGraphic->SetFullScreen(windowed ? 0 : 1);
  if (!windowed) Msg(WND_EXTRA_MSG, 1, 0);
  if (g_pGraphic) g_pGraphic->TestDevice();
  // The embedded pages are updated last, once the device has its new mode.
  CEmbeddedIEWnd::UpdateWnd();
  CIEShoppingMallWnd::UpdateWnd();
}

bool CMainWnd::CharTyped(int ch, intptr_t data) {
  CGamePanelWndQ* panel = GamePanel();
  if (!panel || !m_pFocus) return false;
  CPanelEdit* line = panel->GetEdit();
  // The chat line can be active while another control has the focus, so the two states are kept
  // apart.
  const bool chatActive = line && line->IsActive();
  const bool editFocused = IsEdit(m_pFocus);
  if (!editFocused && !chatActive) {
    if (ch >= '1' && ch <= '7' && !CtrlHeld() && !AltHeld()) {
      // '1' to '7' stand for slots 0 to 6, so '3' uses slot 2. The test around this keeps digits
      // typed into an edit or the active chat line from using items.
      CCtrlGoodIcon::UseItemAccel(ch - '1');
      return true;
    }
    if (ch == '`' || ch == '~' || ch == 0xA1) {
      if (m_pGameWnd) m_pGameWnd->Msg(GW_PICK_UP, 0, 0);
      return true;
    }
  }
  // Limited to single-line edits; Enter in a multi-line edit is not taken here.
  if ((ch == VKEY_ENTER || ch == VKEY_ESC) && m_pFocus->m_nKind == CTRL_EDIT) {
    // The chat line gives up the keys for good: it is no longer active.
    if (m_pFocus == line) {
      line->Deactivate();
    } else if (CControl* parent = m_pFocus->GetParent()) {
      // Other edits hand the focus to their parent, so the next key is not typed into them.
      parent->SetFocus();
    }
    return true;
  }
  if (!editFocused && (ch == VKEY_ENTER || ch == '/' || ch == ' ')) {
    // The first bar that accepts opens its chat line, and the rest are not asked.
    for (CControl* bar : {m_pExtraMsg, static_cast<CControl*>(g_pChatMainWnd), static_cast<CControl*>(panel)}) {
      if (!bar || !bar->Msg(GP_ACTIVATE_CHAT, 0, 0)) continue;
      // The focus is read afresh because opening the line may have moved it. The '/' is typed into
      // the line as its first character, while Enter and the blank just open it.
      if (ch == '/' && m_pFocus) m_pFocus->OnChar(ch);
      break;
    }
    return true;
  }
  if (!editFocused && chatActive) {
    // The line is active without the focus, so the character is passed to it by hand.
    line->OnChar(ch);
    return true;
  }
  (void)data;
  return false;
}

// A double click on a player, with the chat line focused, adds the player's
// name to the line.
bool CMainWnd::NameIntoChatLine() {
  CGamePanelWndQ* panel = GamePanel();
  // The edit must sit in a control of the chat-bar kind, so names do not end up in other windows'
  // edits. The kind test is also what the cast to CCtrlEdit below rests on.
  if (!panel || !m_pFocus || m_pFocus->m_nKind != CTRL_EDIT || !m_pFocus->GetParent() ||
      m_pFocus->GetParent()->m_nKind != kChatBarKind) {
    return false;
  }
  // The cursor type serves as the id of the character under the pointer when it is above 0.
  const CSimpleCharacter* c = g_pGlobalData && m_nCursorType > 0
                                  ? g_pGlobalData->m_MapArray.FindCharacter(static_cast<DWORD>(m_nCursorType))
                                  : nullptr;
  const char* name = c && c->GetKind() == KIND_PLAYER ? c->GetShowName() : nullptr;
  CCtrlEdit* edit = static_cast<CCtrlEdit*>(m_pFocus);
  // A name is added whole or not at all: 10 bytes fit after 501, making 511, but not after 502.
  if (name && edit->GetLength() + static_cast<int>(strlen(name)) < kMaxChatLine) {
    edit->SetText((std::string(edit->GetText()) + name).c_str());
  }
  // With the chat line focused the double click is taken even when no name was added.
  return true;
}
