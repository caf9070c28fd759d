/*
 * Builds three small child windows and turns clicks in them into posted window messages, a program
 * exit or voice-chat calls. Each window creates its controls in OnCreate and keeps their pointers;
 * Msg then recognises a control by comparing the message's data with that pointer, and hands what
 * it does not recognise to CCtrlWindowS. The two menus are laid out from tables whose row order
 * must match the button enums in the header. Each destructor saves position, page and state
 * through KeepClassValues.
 */
#include "mainwnd/SystemWnd.h"

#include "model/chat/ZerbOrvek.h"
#include "engine/core/AppState.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GameData.h"
#include "engine/gfx/Graphic.h"
#include "gui/CtrlButton.h"
#include "gui/CtrlScroll.h"
#include "mainwnd/MainWnd.h"
#include "platform/win32/Window.h"
#include "world/Character.h"

namespace {

// The menu's buttons: look, y and the code each click sends (816 or 815 with a type).
struct SSystemButton {
  int nLook, nY;
  UINT nCode;
  intptr_t nType;
};
// Row i describes the button with enum value i, so row 1 is BUTTON_CLOSE and posts WND_SYSTEM with
// type 0. Reordering the rows or the enum alone would make buttons send each other's codes.
const SSystemButton kSystemButtons[CSystemWndQ::kButtons] = {
    {151, 31, WND_SYSTEM_SUB, 1},
    {153, 76, WND_SYSTEM, 0},
    {152, 121, WND_SYSTEM_SUB, 2},
    {380, 166, WND_SYSTEM_SUB, 0},
};
constexpr int kSystemButtonX = 20;

struct SExitButton {
  int nLook, nY;
};
const SExitButton kExitButtons[CSystemYesNoWndQ::kButtons] = {{159, 42}, {160, 97}, {161, 152}};
constexpr int kExitButtonX = 39;
constexpr int kDeadSelectionLook = 278;

constexpr int kMicCheckLook = 146, kMicHangUpLook = 420;
constexpr int kVolumeRange = 100;

// Requiring a non-null button keeps a click whose data is 0 from matching a control that has not
// been created yet.
bool ClickOf(UINT code, intptr_t data, const CControl* button) {
  return code == CN_CLICK && button && data == reinterpret_cast<intptr_t>(button);
}

}  // namespace

// ---- the system menu ----------------------------------------------------------

CSystemWndQ::CSystemWndQ() { FlagClassOnce<CSystemWndQ>(); }

CSystemWndQ::~CSystemWndQ() {
  GuardedCall("CSystemWndQ::~CSystemWndQ", __LINE__, [this] { KeepClassValues(*this); });
}

void CSystemWndQ::OnCreate() {
  GUARD("CSystemWndQ::OnCreate");
  for (int i = 0; i < kButtons; i++) {
    m_pButtons[i] = AddLookButton(this, kSystemButtonX, kSystemButtons[i].nY, kSystemButtons[i].nLook, nullptr);
  }
  // The unavailable button takes the state 1313 gives it.
  m_pButtons[BUTTON_UNAVAILABLE]->m_nMaxState = 1;
}

bool CSystemWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSystemWndQ::Msg");
  // The new state of the fourth button arrives in data. The message may come before OnCreate has
  // filled the array, hence the null test.
  if (code == MW_SYSTEM_WND) {
    if (m_pButtons[BUTTON_UNAVAILABLE]) m_pButtons[BUTTON_UNAVAILABLE]->SetState(static_cast<int>(data));
    return true;
  }
  for (int i = 0; i < kButtons; i++) {
    if (!ClickOf(code, data, m_pButtons[i])) continue;
    PostWnd(kSystemButtons[i].nCode, kSystemButtons[i].nType, 0);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// ---- the exit choices ----------------------------------------------------------

CSystemYesNoWndQ::CSystemYesNoWndQ() { FlagClassOnce<CSystemYesNoWndQ>(); }

CSystemYesNoWndQ::~CSystemYesNoWndQ() {
  GuardedCall("CSystemYesNoWndQ::~CSystemYesNoWndQ", __LINE__, [this] { KeepClassValues(*this); });
}

void CSystemYesNoWndQ::OnCreate() {
  GUARD("CSystemYesNoWndQ::OnCreate");
  // Death is checked once, at creation: it only picks the picture, and the click posts the same
  // message either way. A character that dies or revives later does not change an open window.
  const bool dead = g_pCharacter && g_pCharacter->IsDead();
  for (int i = 0; i < kButtons; i++) {
    const int look = i == BUTTON_SELECTION && dead ? kDeadSelectionLook : kExitButtons[i].nLook;
    m_pButtons[i] = AddLookButton(this, kExitButtonX, kExitButtons[i].nY, look, nullptr);
  }
}

bool CSystemYesNoWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CSystemYesNoWndQ::Msg");
  if (ClickOf(code, data, m_pButtons[BUTTON_SELECTION])) {
    PostWnd(MW_BACK_TO_SELECTION, 0, 0);
    return true;
  }
  if (ClickOf(code, data, m_pButtons[BUTTON_LOGIN])) {
    PostWnd(MW_BACK_TO_LOGIN, 0, 0);
    return true;
  }
  if (ClickOf(code, data, m_pButtons[BUTTON_QUIT])) {
    if (g_App.hWnd) {
      ShowWindow(g_App.hWnd, SW_MINIMIZE);
      // PostMessage only queues the message, so this handler still finishes, including the
      // SetSkipDraw call below, before the window procedure receives it.
      PostMessage(g_App.hWnd, WM_DESTROY, 0, 0);
    }
    if (g_pGraphic) g_pGraphic->SetSkipDraw(1);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

// ---- the microphone window ----------------------------------------------------------

CMicVolWndQ::CMicVolWndQ() { FlagClassOnce<CMicVolWndQ>(); }

CMicVolWndQ::~CMicVolWndQ() {
  GuardedCall("CMicVolWndQ::~CMicVolWndQ", __LINE__, [this] { KeepClassValues(*this); });
}

void CMicVolWndQ::OnCreate() {
  GUARD("CMicVolWndQ::OnCreate");
  m_pMicCheck = AddLookButton(this, 2, 128, kMicCheckLook, nullptr, true);
  // State 0 means the microphone is on, matching the GetState() == 0 test in Msg. Without game
  // data the button starts as off.
  m_pMicCheck->SetState(g_pGameData && g_pGameData->m_Config.m_bIMVoiceTalk ? 0 : 1);
  m_pVolume = new CCtrlScroll(0);
  AddControl(m_pVolume, -1);
  m_pVolume->m_bVertical = 1;
  m_pVolume->Create(this, 29, 19, 18, 108, 0);
  m_pVolume->SetRange(kVolumeRange);
  // The scroll position runs against the volume, so both directions subtract from the range:
  // volume 80 gives position 20, and Msg turns position 20 back into 80.
  m_pVolume->SetPos(kVolumeRange - (g_pGameData ? g_pGameData->m_Config.m_nIMMicVol : 0));
  m_pHangUp = AddLookButton(this, 2, 154, kMicHangUpLook, nullptr);
}

void CMicVolWndQ::OnDraw() {
  int id = 0;
  // Asked anew on each draw, so the hang-up button appears and disappears with the call without
  // any message being sent to this window.
  const BYTE call = CZerbOrvek::GetVoicePeer(&id) ? 1 : 0;
  if (m_pHangUp) {
    m_pHangUp->SetShow(call);
    m_pHangUp->SetEnable(call);
  }
}

bool CMicVolWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CMicVolWndQ::Msg");
  if (ClickOf(code, data, m_pMicCheck)) {
    CZerbOrvek::ZERB_setEnableMic(m_pMicCheck->GetState() == 0);
    return true;
  }
  if (code == CN_SCROLL && m_pVolume && data == reinterpret_cast<intptr_t>(m_pVolume)) {
    CZerbOrvek::ZERB_setAudioVolume(kVolumeRange - static_cast<int>(type));
    return true;
  }
  if (ClickOf(code, data, m_pHangUp)) {
    int id = 0;
    // The peer is looked up again because the call may have ended since the last draw. The click
    // counts as handled even then.
    if (const char* peer = CZerbOrvek::GetVoicePeer(&id)) CZerbOrvek::ZERB_stopInviteTalk(peer, 1);
    return true;
  }
  return CCtrlWindowS::Msg(code, type, data);
}
