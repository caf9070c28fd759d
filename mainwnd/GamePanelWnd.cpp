/*
 * Builds the bottom bar, turns its clicks into window codes and sends the typed chat line. Create
 * picks one of two layouts by screen width, and OnCreate places the children by it. Msg is the
 * hub: button clicks go to OnButton, Enter goes to SendLine, and codes from other windows change
 * the edit line, the channel or a button. SendLine gathers the text and the player's state into
 * one record, lets BuildChatLine decide, then carries out the chosen route. The channel set by
 * GP_SET_CHANNEL is shared by SendLine and StartPrivate, and the mission hint by Msg, OnButton and
 * Draw.
 */
#include "mainwnd/GamePanelWnd.h"

#include <cstring>
#include <string>

#include "chat/PanelEdit.h"
#include "model/chat/ZerbOrvek.h"
#include "engine/core/AppState.h"
#include "engine/core/Config.h"
#include "engine/core/CrashReport.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/Input.h"
#include "engine/core/WindowCodes.h"
#include "engine/game/GlobalData.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Texture.h"
#include "gui/CtrlButton.h"
#include "model/house/HouseData.h"
#include "mainwnd/ChatLine.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Window.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

DWORD g_dwLastAdvertTick = 0;

namespace {

// A function button: its label, tip, window code and look number.
struct SPanelButton {
  const char* szLabel;
  const char* szTip;
  UINT nCode;
  int nLook;
};
// Row order is the button order: the same index selects the row here, the row in kButtonSteps, the
// BTN_ value and the slot in m_pButtons. Moving or adding a button means changing all of them
// together.
const SPanelButton kPanelButtons[CGamePanelWndQ::kButtons] = {
    {"人物", "人物", AUTO_CHAR_EQUIP, 6},  {"包裹", "包裹", AUTO_CHAR_PACK, 7},    {"合成", "合成", WND_CLUB_LOVER, 8},
    {"小屋", "小屋", AUTO_HOME_DETAIL, 11}, {"伙伴", "伙伴", WND_CLUB, 9},         {"组队", "组队", WND_CLUB_GROUP, 10},
    {"交易", "交易", WND_NAME_LIST_S, 12},  {"任务", "任务", WND_MISSION, 13},     {"技能", "技能", WND_SKILL, 14},
    {"设置", "系统功能", WND_SYSTEM, 15},
};
enum : int {
  BTN_EQUIP, BTN_PACK, BTN_COMPOSE, BTN_HOME, BTN_FRIENDS, BTN_GROUP, BTN_TRADE, BTN_MISSION, BTN_SKILL, BTN_SYSTEM,
};

// The newbie-guide steps the buttons carry: first and second basic-guide
// steps and the house-guide step.
struct SButtonSteps {
  int nFirst, nSecond, nHouse;
};
// Rows follow the BTN_ order; the fourth, for BTN_HOME, is the only one with a house-guide step.
const SButtonSteps kButtonSteps[CGamePanelWndQ::kButtons] = {
    {8, 8, 0}, {4, 4, 0}, {23, 23, 0}, {0, 47, 3}, {0, 47, 0}, {0, 47, 0}, {0, 47, 0}, {0, 47, 0}, {0, 47, 0}, {0, 0, 0},
};

// The layouts of the two screen widths.
struct SPanelLayout {
  int nFrame;           // the class frame style
  int nRowHeight;
  int nTransparentWidth;
  // Button i stands at nFirstButtonX + i * nButtonStep, so the tenth starts at 415 + 9 * 38 = 757
  // in the narrow layout and at 520 + 9 * 50 = 970 in the wide one. nLookOffset is added to the
  // look number of the button table.
  int nFirstButtonX, nButtonStep, nLookOffset;
  int nEditWidth;
  int nEmoteX, nEmoteY;
};
const SPanelLayout kNarrowLayout = {2, 38, 411, 415, 38, 10, 358, 388, 43};
const SPanelLayout kWideLayout = {1, 45, 514, 520, 50, 0, 463, 491, 50};
// Only a width of exactly 800 gives the narrow layout; any other width, or no graphics object yet,
// gives the wide one.
const SPanelLayout& Layout() { return g_pGraphic && g_pGraphic->GetWidth() == 800 ? kNarrowLayout : kWideLayout; }

constexpr int kEmoteLook = 342, kNameLook = 343;
constexpr int kClickSound = 4;
constexpr int kEditX = 26, kEditHeight = 14, kEditMaxLength = 100;
constexpr DWORD kEditBackColor = 0xC08E597A;
constexpr int kLabelGap = 8;
constexpr int kCursorNormal = 1;
constexpr int kPetComposeSkill = 18;
constexpr intptr_t kMissionArrowType = 100;
constexpr int kSeparateChatStatusBit = 6;
constexpr int kArrowDown = 4;
const char kMissionArrowText[] = "点击此处找到相应任务向导开始任务吧！";
const char kExtraStandAlone[] = "ExtraStandAlone";

// The chat-bar code's types: the chat in the separate side window or in the game window.
constexpr intptr_t kChatBarDocked = 1, kChatBarApart = 2;
// House states.
constexpr int kHouseNone = 0, kHouseOwn = 2;
constexpr WORD kAskForHouse = 11;
// The house detail window opens, then shows its details.
constexpr intptr_t kHomeDetailShow = 8;

// The type word of 2053 holds a short text: its bytes up to a zero.
std::string TextOfWord(intptr_t word) {
  std::string text;
  for (size_t i = 0; i < sizeof word; i++) {
    // The lowest byte is the first character, so 0x293A yields ":)". A word without a zero byte
    // yields as many characters as intptr_t has bytes.
    const char c = static_cast<char>((static_cast<uintptr_t>(word) >> (8 * i)) & 0xFF);
    if (!c) break;
    text += c;
  }
  return text;
}

}  // namespace

CGamePanelWndQ::CGamePanelWndQ() { m_nKind = kChatBarKind; }

CGamePanelWndQ::~CGamePanelWndQ() {
  GuardedCall("CGamePanelWndQ::~CGamePanelWndQ", __LINE__, [] {
    // The separate chat side window goes with the panel.
    if ((GetSelfHelper() && GetSelfHelper()->CheckStatus(kSeparateChatStatusBit)) && g_App.hWnd) {
      // SendMessage returns only after the main window has handled the message, so the chat window
      // is dealt with before the panel's destruction goes on.
      SendMessage(g_App.hWnd, WM_GAME_CHAT_WINDOW, 0, 0);
    }
  });
}

bool CGamePanelWndQ::Create(CControl* root) {
  GUARD("CGamePanelWndQ::Create");
  const SPanelLayout& layout = Layout();
  // These two values must be stored before the base Create, since OnCreate places the children and
  // sizes the window by m_nRowHeight.
  m_nRowHeight = layout.nRowHeight;
  m_nTransparentWidth = layout.nTransparentWidth;
  SetClassFrame(layout.nFrame);
  const bool created = CCtrlWindowS::Create(root, 0);
  const int screenHeight = g_pGraphic ? g_pGraphic->GetHeight() : 0;
  // The window is the frame plus the input row, so both heights come off the screen height. With a
  // frame 60 high on an 800 by 600 screen, the top is 600 - 38 - 60 = 502 and the bottom edge
  // meets the screen's.
  Move(0, screenHeight - m_nRowHeight - m_nPanelHeight);
  return created;
}

void CGamePanelWndQ::OnCreate() {
  GUARD("CGamePanelWndQ::OnCreate");
  const SPanelLayout& layout = Layout();
  // Without a frame picture the panel spans the screen all the same.
  if (m_nWidth <= 0 && g_pGraphic) ReSize(g_pGraphic->GetWidth(), m_nHeight);
  // Keeps the frame's own height before the ReSize below adds the input row; Create needs it for
  // docking.
  m_nPanelHeight = m_nHeight;
  m_pEdit = new CPanelEdit;
  AddControl(m_pEdit, -1);
  m_pEdit->Create(this, 1, 12, 0xFFFFFFFF, CS_FILLBACK, kEditX, m_nRowHeight + 5, layout.nEditWidth, kEditHeight);
  m_pEdit->SetMaxLength(kEditMaxLength);
  m_pEdit->m_dwBackColor = kEditBackColor;
  m_pEdit->SetBack(kEditBackColor, nullptr);
  m_pEmoteButton = new CCtrlButtonS;
  AddControl(m_pEmoteButton, -1);
  m_pEmoteButton->Create(this, layout.nEmoteX, layout.nEmoteY, kEmoteLook, 1);
  m_pEmoteButton->SetTips("表情库");
  m_pNameButton = new CCtrlButtonS;
  AddControl(m_pNameButton, -1);
  m_pNameButton->Create(this, 3, m_nRowHeight + 5, kNameLook, 1);
  m_pNameButton->SetTips("聊天名单");
  for (int i = 0; i < kButtons; i++) {
    CCtrlButtonS* button = new CCtrlButtonS;
    AddControl(button, -1);
    // The pack button (index 1) lands at x 415 + 38 = 453 with look 7 + 10 = 17 in the narrow
    // layout, and at 570 with look 7 in the wide one.
    button->Create(this, layout.nFirstButtonX + i * layout.nButtonStep, 0, kPanelButtons[i].nLook + layout.nLookOffset, 1);
    button->SetClickSound(kClickSound);
    button->SetText(kPanelButtons[i].szLabel);
    button->SetTips(kPanelButtons[i].szTip);
    // The caption is moved down past the input row: 38 + 8 = 46 in the narrow layout, 45 + 8 = 53
    // in the wide one.
    button->m_nCaptionOffsetY = m_nRowHeight + kLabelGap;
    button->m_nNewbieAimStep = kButtonSteps[i].nFirst;
    button->m_nNewbieMaskStep = kButtonSteps[i].nSecond;
    button->m_nHomeGuideAimStep = kButtonSteps[i].nHouse;
    m_pButtons[i] = button;
  }
  ReSize(m_nWidth, m_nPanelHeight + m_nRowHeight);
  if (g_pGameControl) g_pGameControl->SEND_Game_Connect();
  PostWnd(WND_ACCEL, 1, reinterpret_cast<intptr_t>(this));
  if ((GetSelfHelper() && GetSelfHelper()->CheckStatus(kSeparateChatStatusBit))) {
    char value[16];
    // "yes" is also the default, so a configuration without this entry opens the chat apart; any
    // other value docks it in the game window.
    GetConfigString(kExtraStandAlone, value, sizeof value, "yes");
    PostWnd(WND_EXTRA_MSG, strcmp(value, "yes") == 0 ? kChatBarApart : kChatBarDocked, reinterpret_cast<intptr_t>(this));
  }
}

// ---- codes ----------------------------------------------------------

bool CGamePanelWndQ::InTransparentPart(intptr_t param) const {
  // The parameter holds screen coordinates, so the window's origin is taken off first. The right
  // and lower bounds are exclusive: in the narrow layout x runs from 0 to 410 and y from 0 to 37.
  const int x = ParamX(param) - m_nScreenX, y = ParamY(param) - m_nScreenY;
  return x >= 0 && x < m_nTransparentWidth && y >= 0 && y < m_nRowHeight;
}

// True means the code was dealt with here. Cases that break out of the switch, and codes without a
// case, still reach the base class.
bool CGamePanelWndQ::Msg(UINT code, intptr_t type, intptr_t data) {
  GUARD("CGamePanelWndQ::Msg");
  switch (code) {
    case INPUT_LBUTTONDOWN:
    case INPUT_LBUTTONUP:
      // The left of the input row belongs to the world below.
      if (InTransparentPart(type)) return false;
      break;
    case CN_CLICK:
      if (!m_pParent) return true;
      for (int i = 0; i < kButtons; i++) {
        // A click carries the pressed control's address in data, which is compared with the stored
        // buttons to find the index.
        if (reinterpret_cast<intptr_t>(m_pButtons[i]) == data) {
          OnButton(i);
          return true;
        }
      }
      // The test of data keeps a click without a control from matching a button that was not
      // created.
      if (data && reinterpret_cast<intptr_t>(m_pEmoteButton) == data) {
        PostWnd(WND_FACE, 1, reinterpret_cast<intptr_t>(this));
        return true;
      }
      if (data && reinterpret_cast<intptr_t>(m_pNameButton) == data) {
        PostWnd(WND_TALK_NAME, 1, 0);
        return true;
      }
      break;
    case CN_EDIT_ENTER:
      SendLine();
      return true;
    case GP_ACTIVATE_CHAT:
      if (m_pEdit) m_pEdit->SetFocus();
      return true;
    case GP_SET_CHANNEL:
      m_nChannel = static_cast<int>(type);
      return true;
    case GP_INSERT_SHORT_TEXT:
      SetEditText(TextOfWord(type).c_str());
      return true;
    case GP_STORE_VALUE:
      if (m_pEdit) {
        m_pEdit->m_nStoredValue = type;
        m_pEdit->SetFaceInputMode(type != 0);
      }
      return true;
    case GP_PRIVATE_TO_TARGET:
      StartPrivate(type);
      return true;
    case GP_FLASH_BUTTON:
      // The remainder in C++ keeps the sign, hence the second addition: 12 flashes button 2 and -1
      // flashes button 9, so every value gives a valid index.
      if (CCtrlButtonS* button = m_pButtons[((type % kButtons) + kButtons) % kButtons]) button->m_bBlink = 1;
      return true;
    case GP_SET_TEXT:
      if (m_pEdit && data) m_pEdit->SetText(reinterpret_cast<const char*>(data));
      return true;
    case GP_INSERT_TEXT:
      if (m_pEdit && data) m_pEdit->InsertStr(reinterpret_cast<const char*>(data));
      return true;
    case GP_INSERT_ITEM:
      if (m_pEdit) {
        m_pEdit->PushItem(reinterpret_cast<const tagGood*>(data), static_cast<int>(type));
        m_pEdit->SetFocus();
      }
      return true;
    case GP_MISSION_HINT:
      m_bMissionHint = 1;
      return true;
    case BC_GUIDE_STEP:
      // Just these three guide steps move the pack button's aim to the current step; the break
      // then lets the base class see the code too.
      if ((type == 4 || type == 16 || type == 38) && m_pButtons[BTN_PACK]) {
        m_pButtons[BTN_PACK]->m_nNewbieAimStep = static_cast<int>(type);
      }
      break;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, type, data);
}

void CGamePanelWndQ::OnButton(int index) {
  CCtrlButtonS* button = m_pButtons[index];
  // A click ends the blinking that GP_FLASH_BUTTON started.
  button->m_bBlink = 0;
  button->m_bHighlight = 0;
  const UINT code = kPanelButtons[index].nCode;
  switch (index) {
    case BTN_EQUIP:
    case BTN_PACK:
      PostWnd(code, AUTO_TYPE_TOGGLE, 0);
      break;
    case BTN_COMPOSE:
      // Uses a skill directly; the window code in this button's table row is not posted. The house
      // button likewise leaves its choice to CallHome.
      if (CSelfHelper* helper = GetSelfHelper()) helper->UsePetSkill(kPetComposeSkill);
      break;
    case BTN_HOME:
      CallHome();
      break;
    case BTN_FRIENDS:
      PostWnd(code, 1, 0);
      PostWnd(CLUB_FRIEND_PAGE, 2, 0);
      break;
    case BTN_MISSION:
      if (m_bMissionHint) {
        // The hint works once: the first click after GP_MISSION_HINT posts type 100 and removes
        // the arrow that Draw shows, and later clicks post the plain type 1.
        m_bMissionHint = 0;
        PostWnd(code, kMissionArrowType, 0);
      } else {
        PostWnd(code, 1, 0);
      }
      break;
    default:
      PostWnd(code, 1, 0);
      break;
  }
}

void CGamePanelWndQ::SendLine() {
  GUARD("CGamePanelWndQ::SendLine");
  PostWnd(WND_TALK_NAME, 0, 0);
  if (!m_pEdit) return;
  SChatLineIn in;
  // Both forms of the line are taken now, before ClearText at the end empties it.
  in.strTagged = m_pEdit->TranslateToTaggedText(nullptr);
  in.strPlain = m_pEdit->GetText();
  in.nChannel = m_nChannel;
  if (g_pCharacter) {
    const CNameHistory& whispers = g_pCharacter->m_NameHistory;
    in.strPrivateName = whispers.GetLastTarget();
    // One nonzero half of the key is enough to mark the last whisper target as a messenger
    // contact.
    in.bMessengerTarget = whispers.GetLastTargetKey()[0] || whispers.GetLastTargetKey()[1];
    in.byRank = g_pCharacter->m_Values.byRank;
    in.nLevel = g_pCharacter->GetLevel();
    in.nCash = g_pCharacter->GetCurrencyAmount(0);
    in.dwStatus = g_pCharacter->m_SelfHelper.GetStatusWord();
    in.strSelfName = g_pCharacter->GetName();
    const int recent = whispers.Count();
    if (recent > 0) in.strRecentName = whispers.GetName(recent - 1);
  }
  if (g_pGlobalData) in.pEmotes = &g_pGlobalData->m_EmoteMgr;
  const SChatLineOut out = BuildChatLine(in);
  if (out.bMessengerIds && g_pCharacter) {
    const int* key = g_pCharacter->m_NameHistory.GetLastTargetKey();
    // The target's key must be set before the switch below, because the messenger route passes
    // only the text and its length.
    CZerbOrvek::SetPrivateTarget(static_cast<DWORD>(key[0]), static_cast<DWORD>(key[1]));
  }
  // An alert does not end the method: the route is still followed and the line still cleared.
  if (out.pszAlert) CMsgBoxMgr::PopSimpleAlert(out.pszAlert, 0, 0, 0, 0);
  if (out.bAdvertTime) g_dwLastAdvertTick = GetTickCount();
  const std::string& text = out.strText;
  switch (out.route) {
    case CHAT_SEND:
      if (g_pGameControl) g_pGameControl->SEND_Message_Send(text.c_str());
      break;
    case CHAT_PRIVATE:
      if (g_pGameControl) g_pGameControl->SEND_Message_Private(text.c_str());
      break;
    case CHAT_MESSENGER:
      CZerbOrvek::SEND_Message_Private(text.c_str(), static_cast<int>(text.size()));
      break;
    case CHAT_WINDOW:
      // PostMessage only queues the message, so the main window acts on it after this method has
      // gone on.
      if (g_App.hWnd) PostMessage(g_App.hWnd, out.nWindowMessage, 0, 0);
      break;
    case CHAT_BUG_REPORT:
      PostBugReport(text.c_str());
      break;
    case CHAT_NOTHING:
      break;
  }
  // The line is emptied whatever the route, even for CHAT_NOTHING or when there is no connection
  // object to send through.
  m_pEdit->ClearText();
}

void CGamePanelWndQ::StartPrivate(intptr_t type) {
  if (!m_pEdit) return;
  std::string text = m_pEdit->GetText();
  // The old partner's name goes: the words after the first blank stay.
  if (!text.empty() && (text[0] == '/' || text[0] == '$' || m_nChannel == 3)) {
    // With "new" as the target and type 0, "/old hello" becomes "/new hello"; type 1 would give
    // "$new hello". A text without a blank counts as a name alone and is dropped whole. In channel
    // 3 the first word goes even without a prefix.
    const size_t blank = text.find(' ');
    text = blank == std::string::npos ? std::string() : text.substr(blank + 1);
  }
  const char* target = g_pGlobalData ? g_pGlobalData->m_TalkMgr.GetTalkTarget() : "";
  m_pEdit->SetText((std::string(type ? "$" : "/") + target + " " + text).c_str());
  m_pEdit->SetFocus();
}

// ---- operations ----------------------------------------------------------

bool CGamePanelWndQ::IsEditFocus() const { return m_pEdit && m_pEdit->IsFocused(); }

int CGamePanelWndQ::SetEditText(const char* text) {
  if (!m_pEdit) return 0;
  // A null text inserts nothing but still moves the focus to the line, and the result is still 1.
  if (text) m_pEdit->InsertStr(text);
  m_pEdit->SetFocus();
  return 1;
}

bool CGamePanelWndQ::IsMouseOnNameButton() const {
  if (!m_pNameButton || !g_pMainWnd) return false;
  const int x = g_pMainWnd->m_nPointerX, y = g_pMainWnd->m_nPointerY;
  const CControl& b = *m_pNameButton;
  return x > b.m_nScreenX && x < b.m_nScreenX + b.m_nWidth && y > b.m_nScreenY && y < b.m_nScreenY + b.m_nHeight;
}

const char* CGamePanelWndQ::GetButtonText(int set, int index) {
  if (index < 0 || index >= kButtons) return nullptr;
  if (set == 0) return kPanelButtons[index].szLabel;
  if (set == 1) return kPanelButtons[index].szTip;
  return nullptr;
}

void CGamePanelWndQ::CallHome() {
  GUARD("CGamePanelWndQ::CallHome");
  if (!g_pCharacter || !g_pCharacter->CheckMagicCabin()) return;
  // The call works as a toggle: if a house window is open, this closes them all and ends there,
  // without looking at the house state.
  if (CHouseMiscMgr::IsHomeWndOpen()) {
    CHouseMiscMgr::CloseAllHomeWnd();
    return;
  }
  // Without a house the detail window is opened and told what to show, an own house goes straight
  // to the edit window, and any other state sends a request to the server.
  switch (CHouseMiscMgr::HouseState()) {
    case kHouseNone:
      PostWnd(AUTO_HOME_DETAIL, AUTO_TYPE_OPEN, 0);
      PostWnd(AUTO_HOME_DETAIL, kHomeDetailShow, 0);
      break;
    case kHouseOwn:
      CHouseMiscMgr::CreateEditWnd();
      break;
    default:
      if (g_pGameControl) g_pGameControl->SEND_HouseOper(kAskForHouse);
      break;
  }
}

// ---- drawing and input ----------------------------------------------------------

void CGamePanelWndQ::Draw() {
  GUARD("CGamePanelWndQ::Draw");
  // The base draws first so that the arrow and its text lie over the panel and its buttons.
  CCtrlWindowS::Draw();
  const CControl* mission = m_pButtons[BTN_MISSION];
  if (m_bMissionHint && mission && IsShow()) {
    DrawArrowTips(kMissionArrowText, kArrowDown, mission->m_nX + 8, mission->m_nY + mission->m_nHeight - 14);
  }
}

bool CGamePanelWndQ::OnKeyDown(int, intptr_t param) {
  // Page up and down, up and down belong to the chat views.
  return param == 33 || param == 34 || param == 38 || param == 40;
}

bool CGamePanelWndQ::OnMouseMove(int x, int y) {
  // Set before the base class handles the move, so a cursor chosen during that call is not
  // overwritten.
  g_nCursorKind = kCursorNormal;
  return CCtrlWindowS::OnMouseMove(x, y);
}
