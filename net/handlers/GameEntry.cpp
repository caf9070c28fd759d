// The game connection and entry: the greeting to the game server, entering the
// world, changing game servers, going back to the character selection, the end
// of a session closed by the server, and the texts fetched over HTTP or pushed
// by the server. The greeting line and the entering requests are in
// model/requests/GameEntryRequests.cpp; leaving the game runs here, with the
// main window's reset steps.
#include <cstdio>
#include <cstring>
#include <string>

#include "model/chat/TalkMgr.h"
#include "engine/core/AppState.h"
#include "platform/bytes/ByteReader.h"
#include "engine/core/ExceptionLog.h"
#include "engine/game/GameData.h"
#include "mainwnd/GameSteps.h"
#include "engine/game/GlobalData.h"
#include "engine/core/SharedTables.h"
#include "model/help/HelpState.h"
#include "model/requests/GameEntryRequests.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "net/GameNet.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Shell.h"
#include "platform/win32/Window.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/SelfHelper.h"
#include "world/Light.h"

namespace {

// Takes the client from the greeting into play and out again. A greeting stores the session and
// server ids and shows a box whose reply is Self_EnterGame; while m_bEnterSent is set, the
// entering request is not sent again. Leaving and changing servers both clear the map and game
// data, close connection slot 0 and connect it to an address kept in the game data; leaving then
// returns to the selection, and changing sends a new login line. Texts that windows receive as
// bare pointers are first kept in CGameControl's members.
const int kMaxGreetingPayload = 10240;
const int kMaxHealthText = 10239;
const int kMaxCapsuleText = 99;
const DWORD kLeaveWaitMs = 1000;
const DWORD kSwitchWaitMs = 2000;

// Stays set across later entries until ResetEnterGameHint clears it.
bool g_bEnteredOnce = false;  // the once-per-run hint of Self_EnterGame
// Static because the greeting window is given its address, which must stay valid after
// MSG_Game_Greeting returns.
SMsgReply g_GreetingReply = {Self_EnterGame};

// Sends on slot 0 by explicit length, without a terminator; without a network object the text is
// dropped.
void SendText(const std::string& text) {
  if (g_pGameNet) g_pGameNet->SendBuf(0, text.data(), static_cast<int>(text.size()), true);
}

}  // namespace

void CGameControl::MSG_Game_Greeting(const SMsg& msg) {
  if (msg.nLength > kMaxGreetingPayload) ShowFatalError("网络数据错误！", 0);
  const MsgHeader& h = msg.head;
  if (g_pCharacter) g_pCharacter->m_bWaitingGreeting = 0;
  if (g_pGameData) {
    g_pGameData->SetGameSessionId(h.param1);
    g_pGameData->SetGameServerId(h.param2);
  }
  DebugPrint("000  iSessionID:%d  iServerID:%d\n", h.param1, h.param2);
  // Kept in a member because the window gets only a pointer to the characters; a local string
  // would be gone when the handler returns.
  m_strGreeting = msg.BodyText(kMaxGreetingPayload);
  PostWnd(WND_HEALTH_NOTICE, reinterpret_cast<intptr_t>(m_strGreeting.c_str()), reinterpret_cast<intptr_t>(&g_GreetingReply));
  // Stays set until Self_EnterGame clears it.
  if (g_pCharacter) g_pCharacter->m_bInGreeting = 1;
}

void ResetEnterGameHint() { g_bEnteredOnce = false; }

void Self_EnterGame() {
  GUARD("Self_EnterGame");
  if (!g_pCharacter) return;
  // The wait for the greeting may have entered already; the greeting box's
  // answer then only lets the held input through.
  const bool enter = g_pGameControl && !g_pGameControl->m_bEnterSent;
  if (enter) {
    // Entering comes first, and the map view is requested further down only when this call did the
    // entering.
    g_pGameControl->SEND_Game_EnterGame();
    g_pGameControl->m_bEnterSent = true;
  }
  g_pCharacter->m_bInGreeting = 0;
  if (enter) g_pGameControl->SEND_Open_MapView();
  const CCharacter& me = *g_pCharacter;
  // Needs status 7, bit 29 of m_dwFlags1 clear and a level of at least 13, and shows once until
  // the flag is reset.
  if (me.m_SelfHelper.CheckStatus(7) && !(me.m_dwFlags1 & (1u << 29)) && !g_bEnteredOnce && me.GetLevel() > 12) {
    PostWnd(WND_DATING_CENTRE_PAGE2, 4);
    g_bEnteredOnce = true;
  }
  // Bit 16 decides whether the tutorial is offered, and bit 8 adds its window and the flash
  // button: 0x10100 posts all three, 0x10000 only MB_OPEN_TUTORIAL. Bit 8 alone has no effect, and
  // MW_ENTERED_GAME is pushed instead.
  if (me.m_dwStatus2 & (1u << 16)) {
    if (me.m_dwStatus2 & (1u << 8)) {
      PostWnd(WND_TUTORIAL, 1);
      PostWnd(GP_FLASH_BUTTON, 7);
    }
    PostWnd(MB_OPEN_TUTORIAL, 0);
  } else {
    CSelfHelper::PushFrameMsg(MW_ENTERED_GAME, 0, 0);
  }
  CAutoFight::SetActive(1);
  g_pCharacter->m_bWaitingGreeting = 0;
}

void CGameControl::MSG_Get_ServerVersion(const SMsg& msg) {
  // The server time spans the first two parameters, the area the third.
  DWORD serverTime = msg.head.param1 | static_cast<DWORD>(msg.head.param2) << 16;
  WORD area = msg.head.param3;
  if (g_pGameData) g_pGameData->m_nServerAreaId = area;
  if (CSelfHelper* helper = GetSelfHelper()) helper->SetServerTime(serverTime);
  PostWnd(WND_SAFE_PACK);
}

// The silent flag only leaves out the final change to the selection state; all other steps run
// either way.
void CGameControl::SEND_Out_Game(bool silent) {
  GUARD("CGameControl::SEND_Out_Game");
  // The position and chat list are sent before the resets below clear the game's data.
  SEND_Objects_Position();
  SEND_Chat_List();
  ResetGameData();
  if (g_pGlobalData) g_pGlobalData->m_MapArray.Clear();
  if (g_pGameData) g_pGameData->Clear();
  if (g_pWeather) g_pWeather->SetWeather(0);
  SendRequest(BeginRequest(1009));
  // Blocks the calling thread for one second between request 1009 and the closing of the slot.
  Sleep(kLeaveWaitMs);
  if (g_pGameData) g_pGameData->m_dwSwitchTick = GetTickCount();
  if (g_pGameNet && g_pGameData) {
    g_pGameNet->Close(0);
    // The address is read after g_pGameData->Clear(), so Clear must leave the character server's
    // address in place.
    g_pGameNet->SetServer(0, g_pGameData->GetCharServerIp(), g_pGameData->GetCharServerPort());
    ConnectSlot0();
  }
  // Messages still queued at this point are dropped before the selection state is posted.
  ClearMsgQueue();
  if (!silent) PostWnd(GAMESTATE_SELECT);
}

void CGameControl::MSG_Change_Server(const SMsg&) {
  Sleep(kSwitchWaitMs);
  // The switch must have been announced in the game data; the flag is cleared next, so a repeated
  // message does nothing after its wait.
  if (!g_pGameData || !g_pGameData->GetServerSwitch()) return;
  g_pGameData->SetServerSwitch(0);
  PostWnd(WND_GUILD_CREATE, 0);
  PostWnd(WND_RESERVED_788, 1);
  if (CSelfHelper* helper = GetSelfHelper()) helper->CloseNpcWnd(nullptr);
  PostWnd(MW_SERVER_CHANGED);
  if (g_pGlobalData) g_pGlobalData->m_MapArray.Clear();
  g_pGameData->Clear();
  g_pGameData->Clear();
  g_pGameData->m_OtherSimpleData.Clear();
  if (g_pCharacter) {
    g_pCharacter->Clear();
    SetupAction(&g_pCharacter->m_CurAction, 0, 0, nullptr, 0, 1, 0);
  }
  // The switch address becomes the current one after the clearing, so Clear must not wipe it; the
  // same holds for the account, name and session used in the login line.
  g_pGameData->SetServerIp(g_pGameData->GetSwitchServerIp());
  g_pGameData->SetServerPort(g_pGameData->GetSwitchServerPort());
  if (g_pGameNet) {
    g_pGameNet->Close(0);
    g_pGameNet->SetServer(0, g_pGameData->GetServerIp(), g_pGameData->GetServerPort());
    ConnectSlot0();
  }
  char text[256];
  // Account "acc", character "Hero" and session 42 give "**acc/Hero/42/20031111/0". It is sent
  // after ConnectSlot0, so it goes to the new server.
  snprintf(text, sizeof(text), "**%s/%s/%d/20031111/0", g_pGameData->GetAccount(), g_pGameData->GetCharName(),
           g_pGameData->GetLoginSession());
  SendText(text);
  g_pGameData->m_dwSwitchTick = GetTickCount();
}

void CGameControl::MSG_Kick_Out(const SMsg& msg) {
  const MsgHeader& h = msg.head;
  // param1 sets the cheating mark and param2 picks the text; the two are tested independently.
  if (g_pCharacter) g_pCharacter->m_bKickedForCheating = h.param1 == 1 ? 1 : 0;
  // Must come before the alert, or the alert itself would be cleared too.
  CMsgBoxMgr::ClearAllExistMsgBox();
  const char* text = h.param2 == 1 ? "你涉嫌使用非法程序！\n系统强制你下线。"
                                   : " 与服务器的连接被强行中断！\n连接时间可能超过限制，\n或者用户请求重新连接。";
  CMsgBoxMgr::PopSimpleAlert(text, MB_BACK_TO_LOGIN, 0, 0, 0);
}

void CGameControl::MSG_Open_Url(const SMsg& msg) {
  // The page opens in the user's browser; the shell layer opens web addresses only.
  std::string url = msg.BodyText(g_nShareTextSize > 0 ? g_nShareTextSize - 1 : SHARE_TEXT_SIZE - 1);
  // The body was limited to one byte less than the buffer, so the copy fits with its terminator.
  if (g_pShareText) snprintf(g_pShareText, g_nShareTextSize, "%s", url.c_str());
  ShellExecute(g_App.hWnd, "open", "iexplore.exe", url.c_str(), nullptr, SW_SHOWNORMAL);
}

// Shares m_strNotice with MSG_NeweggCheckRes: the next message of either kind replaces the text
// behind the pointer.
void CGameControl::MSG_NewHelthWnd(const SMsg& msg) {
  m_strNotice = msg.BodyText(kMaxHealthText);
  // The text goes as the type, as the notice window takes it.
  PostWnd(WND_NEW_HEALTH_NOTICE, reinterpret_cast<intptr_t>(m_strNotice.c_str()), 0);
}

void CGameControl::MSG_NeweggCheckRes(const SMsg& msg) {
  m_strNotice = msg.BodyText(kMaxCapsuleText);
  // Here the text is the last argument and the type is 0, unlike the health notice.
  PostWnd(WND_CAPSULE_CHECK, 0, reinterpret_cast<intptr_t>(m_strNotice.c_str()));
}

void CGameControl::MSG_ADD_Internet_Msg(const char* text, intptr_t kind) {
  GUARD("CGameControl::MSG_ADD_Internet_Msg");
  // An empty text leaves what was stored before untouched.
  if (!text || !*text) return;
  switch (kind) {
    case 0:
    case 1:
      // The kind doubles as the script's index, so only 0 and 1 may reach this line.
      if (g_pGameData) g_pGameData->m_NoticeScript[kind].SetScript(text);
      break;
    case 2:
      if (g_pGlobalData) g_pGlobalData->m_ImportHelp.SetLinkedHelp(text);
      break;
    case 3:
      if (g_pGlobalData) g_pGlobalData->m_ImportHelp.SetLinkedNewBie(text);
      break;
    case 4:
      if (g_pGlobalData) {
        // Cleared first, so the board holds only the newest text.
        g_pGlobalData->m_Board.Clear();
        g_pGlobalData->m_Board.PushMsg(12, text, 255, 0, nullptr, -1, 1, 0);
      }
      break;
    default:
      break;
  }
}

// Puts an error text into the script slot that kinds 0 and 1 of MSG_ADD_Internet_Msg fill; other
// kinds show nothing.
void CGameControl::MSG_Internet_Error(int kind) {
  GUARD("CGameControl::MSG_Internet_Error");
  if ((kind == 0 || kind == 1) && g_pGameData) g_pGameData->m_NoticeScript[kind].SetScript("数据读取错误。");
}

namespace {

// Only handlers of server messages have rows; SEND_Out_Game and the two Internet methods are
// called directly.
const CGameControl::SMsgHandler kGameEntryRows[] = {
    MSG_HANDLER(528, MSG_Kick_Out, MsgHeader::kSize),
    MSG_HANDLER(543, MSG_Change_Server, MsgHeader::kSize),
    MSG_HANDLER(658, MSG_Game_Greeting, MsgHeader::kSize),
    MSG_HANDLER(891, MSG_NewHelthWnd, MsgHeader::kSize),
    MSG_HANDLER(899, MSG_NeweggCheckRes, MsgHeader::kSize),
    MSG_HANDLER(1158, MSG_Open_Url, MsgHeader::kSize + 1),
    MSG_HANDLER(2826, MSG_Get_ServerVersion, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kGameEntryMsgs = {kGameEntryRows, sizeof kGameEntryRows / sizeof kGameEntryRows[0]};
