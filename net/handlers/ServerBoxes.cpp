// The server talking to the player directly: message boxes whose buttons
// answer the server, the health-notice text, pop-up notices, the result of
// opening a treasure, the bless state, and a text for the volcano's message
// window. The answers to the server's dialogs are in
// net/requests/ServerBoxRequests.cpp.
#include <algorithm>
#include <cstring>
#include <string>

#include "controls/AutoTip.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/SharedTables.h"
#include "engine/core/WindowCodes.h"
#include "mainwnd/CommonDlgWnd.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/MsgTable.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"
#include "world/AutoFight.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kNoticeGap = 15000;  // ms before a notice of the same kind shows again
constexpr int kMaxNoticeText = 255;
constexpr int kNoticeY = 70;
constexpr BYTE kFormFeed = 12;       // splits a server box's text from the text its answer adds
const char kHammerNotice[] =
    "装备小金锤后，即可打破聚宝箱，并有极大概率获得其中的宝贝！每点点券可购买一把持久为2的小金锤，每次攻击消耗1点持久。";

// Box-flag bits of the server's box and the request flags they give.
struct SBoxFlag {
  BYTE byServerBits;  // all of them set
  uint32_t dwFlag;
};
const SBoxFlag kBoxFlags[] = {
    {0x01, MSGBOX_INPUT}, {0x04, MSGBOX_GUIDE}, {0x0C, MSGBOX_PORTRAIT}, {0x10, 0x200},
};

// The treasure's answer to the world view: reply type and data by result.
struct STreasureReply {
  int nType;
  bool bFromMessage;  // result 1: the message's type and data
};
const STreasureReply kTreasureReplies[] = {{1000, false}, {0, true}, {1000, false}, {2000, false}};

struct SNoticeThrottle {
  bool bShown = false;
  WORD wKind = 0;
  DWORD dwTick = 0;
};
SNoticeThrottle g_NoticeThrottle;
PopNoticeData g_Notice;

// The body into the shared text buffer, terminated and cut to fit; null
// without the buffer.
const char* ShareBody(const SMsg& msg) {
  if (!g_pShareText) return nullptr;
  const int length = std::min(msg.BodyLength(), g_nShareTextSize - 1);
  ByteReader body = msg.Body();
  body.Bytes(g_pShareText, length);
  g_pShareText[length] = '\0';
  return g_pShareText;
}

// Setting the linked id also keeps the player's level beside it (0 with no id).
void SetBlessLink(CCharacter& me, DWORD id) {
  me.m_dwBlessLinkedId = id;
  me.m_dwBlessLinkedValue = id ? static_cast<DWORD>(me.GetLevel()) : 0;
}

}  // namespace

void CGameControl::MSG_Messagebox_Tip(const SMsg& msg) {
  const DWORD recog = static_cast<DWORD>(msg.head.recog);
  tagMsgBoxInfo info;
  info.nOkCode = recog & 0xFFFF;
  info.nCancelCode = msg.head.param1;
  info.wValue1 = msg.head.param2;
  info.wValue2 = static_cast<uint16_t>(recog >> 16);
  const BYTE boxFlags = msg.head.param3 & 0xFF;
  const BYTE seconds = msg.head.param3 >> 8;
  info.dwFlags = MSGBOX_SERVER;
  if (info.nOkCode != info.nCancelCode) info.dwFlags |= MSGBOX_CANCEL;
  if (seconds) {
    info.dwFlags |= MSGBOX_TIMED;
    info.dwTimeOut = seconds * 1000u;
  }
  for (const SBoxFlag& f : kBoxFlags) {
    if ((boxFlags & f.byServerBits) == f.byServerBits) info.dwFlags |= f.dwFlag;
  }
  ByteReader body = msg.Body();
  const int length = msg.BodyLength();
  const char* text = reinterpret_cast<const char*>(body.Span(length));
  const char* feed = (boxFlags & 0x02) && length > 0 ? static_cast<const char*>(memchr(text, kFormFeed, length)) : nullptr;
  if (feed) {
    info.strText.assign(text, feed);
    info.strExtra.assign(feed + 1, text + length);
  } else if (length > 0) {
    info.strText.assign(text, length);
  }
  CMsgBoxMgr::PushMsg(info);
}

void CGameControl::MSG_Server_MsgBox(const SMsg& msg) {
  const char* text = ShareBody(msg);
  if (text) PostWnd(WND_HEALTH_NOTICE, reinterpret_cast<intptr_t>(text), 0);
}

void CGameControl::MSG_PopNotice(const SMsg& msg) {
  const WORD kind = msg.head.param1;
  const DWORD now = GetTickCount();
  SNoticeThrottle& last = g_NoticeThrottle;
  if (last.bShown && last.wKind == kind && now - last.dwTick < kNoticeGap) return;
  last = {true, kind, now};
  g_Notice = PopNoticeData{};
  g_Notice.nKind = kind;
  g_Notice.nY = kNoticeY;
  if (msg.BodyLength() > 0) {
    g_Notice.strText = kind >= 6000 && kind <= 6003 ? kHammerNotice : msg.BodyText(kMaxNoticeText);
  }
  PostWnd(AUTO_AUTO_SALE, AUTO_TYPE_OPEN, reinterpret_cast<intptr_t>(&g_Notice));
}

void CGameControl::MSG_OpenTreasure(const SMsg& msg) {
  const int result = msg.head.param1;
  intptr_t type = 0, data = 0;
  if (result >= 0 && result < static_cast<int>(std::size(kTreasureReplies))) {
    const STreasureReply& reply = kTreasureReplies[result];
    type = reply.bFromMessage ? msg.head.param2 : reply.nType;
    data = reply.bFromMessage ? msg.head.recog : 0;
  }
  if (result == 0 && msg.BodyLength() > 0) g_AutoTip.AddTitle(msg.BodyText().c_str());
  PostWnd(GW_TREASURE, type, data);
}

void CGameControl::MSG_Bless_State(const SMsg& msg) {
  if (!g_pCharacter) return;
  CCharacter& me = *g_pCharacter;
  const DWORD id = static_cast<DWORD>(msg.head.recog);
  auto tellAutoFight = [] { PostWnd(BC_AUTO_FIGHT_CHOICE, 0, 1); };
  switch (msg.head.param1) {
    case 0:
      if (msg.BodyLength() > 0) CMsgBoxMgr::PopSimpleAlert(msg.BodyText().c_str(), 0, 0, 0, 0);
      break;
    case 1:
      me.m_nBlessState = 2;
      SetBlessLink(me, id);
      me.m_bBlessStarted = 1;
      me.m_bBlessSecond = 0;
      break;
    case 2:
      me.m_nBlessState = 1;
      SetBlessLink(me, id);
      tellAutoFight();
      break;
    case 3:
      SetBlessLink(me, id);
      break;
    case 4:
      me.m_nBlessState = 0;
      SetBlessLink(me, 0);
      if (me.m_bBlessStarted) {
        CAutoFight::StopFight(CAutoFight::STOP_CONTRACT_OVER);
      } else {
        tellAutoFight();
      }
      break;
    case 5:
      me.m_nBlessState = 2;
      tellAutoFight();
      break;
    default:
      break;
  }
}

void CGameControl::MSG_Window_Text(const SMsg& msg) {
  const WORD value = msg.head.param2;
  PostWnd(AUTO_COMMON_VOLCANO_MSG, AUTO_TYPE_OPEN, value);
  if (msg.nLength != MsgHeader::kSize) {
    if (const char* text = ShareBody(msg)) PostWnd(AUTO_COMMON_VOLCANO_MSG, 8, reinterpret_cast<intptr_t>(text));
  }
  PostWnd(AUTO_COMMON_VOLCANO_MSG, 9, value);
}

// A general dialog: the body is its property data, read by the dialog while
// the root opens it, during this call.
void CGameControl::MSG_RECV_Common_Dlg(const SMsg& msg) {
  SCommonDlgDesc desc;
  desc.nLength = msg.BodyLength();
  desc.nDialogId = msg.head.recog;
  ByteReader body = msg.Body();
  desc.pData = body.Span(desc.nLength);
  PostWnd(WND_COMMON_DLG, reinterpret_cast<intptr_t>(&desc), 0);
}

namespace {

const CGameControl::SMsgHandler kServerBoxRows[] = {
    MSG_HANDLER(657, MSG_OpenTreasure, MsgHeader::kSize),
    MSG_HANDLER(849, MSG_PopNotice, MsgHeader::kSize),
    MSG_HANDLER(865, MSG_Window_Text, MsgHeader::kSize),
    MSG_HANDLER(1107, MSG_Bless_State, MsgHeader::kSize),
    MSG_HANDLER(2810, MSG_Messagebox_Tip, MsgHeader::kSize),
    MSG_HANDLER(2812, MSG_RECV_Common_Dlg, MsgHeader::kSize),
    MSG_HANDLER(2813, MSG_Server_MsgBox, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kServerBoxMsgs = {kServerBoxRows, sizeof kServerBoxRows / sizeof kServerBoxRows[0]};
