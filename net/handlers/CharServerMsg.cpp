// The character server: the account's characters asked for, created, deleted
// and restored, the name check, the choice of a character with the answer to
// its verification picture, and the game server it names, to which the client
// then connects (model/requests/CharServerRequests.cpp sends the requests).
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "engine/core/TextFields.h"
#include "engine/game/CharSlot.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "login/LoginState.h"
#include "mainwnd/MainWnd.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/handlers/HandlerHelpers.h"
#include "net/handlers/MsgTable.h"
#include "platform/win32/Clock.h"

namespace {

const int kGameServerField = 128;     // the address field of 525
const int kShortestServerAddress = 8;
const int kDeletedFieldSize = 128;    // a field of the deleted list before it is cut to its record

const char kServerClosedText[] = "服务器暂未开放";
const char kRestoreErrorText[] = "已经有三个角色或者未知错误！";
const char kWrongCodeText[] = "    您填写的验证码不正确，请重新选择角色并填写正确的验证码来开始游戏！";

// The creation refusals, by the first byte of the header; others have the last text.
struct SCreateRefusal {
  int nReason;
  const char* szText;
};
const SCreateRefusal kCreateRefusals[] = {
    {0, "创建角色失败！"},
    {2, "创建角色失败：角色名已经存在！"},
    {4, "创建角色失败：角色名含有敏感词！"},
};
const char kCreateRefusedOther[] = "创建角色失败！！";

void CharAlert(const char* text, intptr_t okCode = 0) { CMsgBoxMgr::PopSimpleAlert(text, okCode, 0, 0, 0); }

// Takes a live slot out of the list: the later ones move down, the last is
// emptied; a selection of it falls back to the first slot, a selection after
// it moves down with its character.
void RemoveLiveSlot(CharSlot* live, int removed) {
  for (int i = removed; i + 1 < CHAR_LIVE_SLOTS; i++) live[i] = live[i + 1];
  live[CHAR_LIVE_SLOTS - 1].Clear();
  if (g_nSelectedCharSlot == removed) {
    g_nSelectedCharSlot = 0;
  } else if (g_nSelectedCharSlot > removed) {
    g_nSelectedCharSlot--;
  }
}

// One record of the deleted list: name, look, level, a number the record
// has no use for, sex, the text of its deletion.
bool ReadDeletedRecord(const char* text, int& pos, int end, CharSlot& slot) {
  char name[kDeletedFieldSize], deletion[kDeletedFieldSize];
  unsigned look = 0, level = 0, unused = 0, sex = 0;
  if (!GetSlashFieldN(text, pos, name, end) || !GetSlashFieldUInt(text, pos, look, end) ||
      !GetSlashFieldUInt(text, pos, level, end) || !GetSlashFieldUInt(text, pos, unused, end) ||
      !GetSlashFieldUInt(text, pos, sex, end) || !GetSlashFieldN(text, pos, deletion, end)) {
    return false;
  }
  slot.SetName(name);
  slot.nLook = static_cast<int32_t>(look);
  slot.nLevel = static_cast<int32_t>(level);
  slot.nSex = static_cast<int32_t>(sex);
  slot.SetDeletionText(deletion);
  return true;
}

}  // namespace

// ---- requests ----------------------------------------------------------

// ---- creation, deletion, restore ----------------------------------------------------------

// A character was made: the creation window closes and the list is asked
// for again (without the waiting notice, which the server has had).
void CGameControl::MSG_Character_Info(const SMsg&) {
  PostWnd(SELCHAR_CREATED);
  PostWnd(SELCHAR_CREATE_WND, 0, 0);
  SendCharListRequest();
}

void CGameControl::MSG_Create_Character_Fail(const SMsg& msg) {
  CMsgBoxMgr::ClearAllExistMsgBox();
  const int reason = msg.head.recog & 0xFF;
  const char* text = kCreateRefusedOther;
  for (const SCreateRefusal& row : kCreateRefusals) {
    if (row.nReason == reason) text = row.szText;
  }
  CharAlert(text);
}

void CGameControl::MSG_Deleted_Char_Info(const SMsg& msg) {
  g_nSelectedDeletedSlot = 0;
  if (!g_pGlobalData) return;
  CharSlot* live = g_pGlobalData->m_CharSlots;
  CharSlot* deleted = g_pGlobalData->m_CharSlots + CHAR_FIRST_DELETED;
  ByteReader body = msg.Body();
  const int end = body.Remaining();
  const char* text = reinterpret_cast<const char*>(body.Span(end));
  int pos = 0, read = 0;
  while (text && read < CHAR_DELETED_SLOTS && pos < end && ReadDeletedRecord(text, pos, end, deleted[read])) {
    for (int i = 0; i < CHAR_LIVE_SLOTS; i++) {
      if (!live[i].IsFree() && std::strcmp(live[i].szName, deleted[read].szName) == 0) {
        RemoveLiveSlot(live, i);
        break;
      }
    }
    read++;
  }
  for (int i = read; i < CHAR_DELETED_SLOTS; i++) deleted[i].szName[0] = '\0';
}

void CGameControl::MSG_Restore_Char_Error(const SMsg&) { CharAlert(kRestoreErrorText); }

void CGameControl::MSG_Restore_Char_Ok(const SMsg&) { SEND_Selchar_SelectCharServer(); }

// ---- entering ----------------------------------------------------------

// A picture to answer before entering: parameter 1 counts its bytes.
void CGameControl::MSG_Serial_Num(const SMsg& msg) {
  const int count = msg.head.param1;
  if (count == 0) return;
  if (MsgTooShort(msg, MsgHeader::kSize + count)) return;
  ByteReader body = msg.Body();
  PostWnd(SELCHAR_PICTURE, reinterpret_cast<intptr_t>(body.Span(count)), count);
}

void CGameControl::MSG_Serial_Result(const SMsg& msg) {
  CharAlert(kWrongCodeText, SELCHAR_WRONG_CODE);
  MSG_Serial_Num(msg);
}

void CGameControl::MSG_Selchar_RunServer(const SMsg& msg) {
  const std::string body = msg.BodyText();
  int pos = 0, port = 0;
  char address[kGameServerField] = {};
  if (!GetSlashField(body.c_str(), pos, address) || !GetSlashFieldInt(body.c_str(), pos, port, true)) {
    address[0] = '\0';
    port = 0;
  }
  if (std::strlen(address) >= sizeof g_pGameData->m_szServerIp) {
    MsgDropped("the game server's address is longer than its field");
    return;
  }
  KeepDevelopmentServer(address, static_cast<int>(sizeof address), port);
  if (g_pGameData) {
    g_pGameData->SetServerIp(address);
    g_pGameData->SetServerPort(port);
  }
  if (std::strlen(address) < kShortestServerAddress || port == 0) {
    CharAlert(kServerClosedText);
    return;
  }
  PostWnd(SELCHAR_RAINBOW);
}

void CGameControl::MSG_Selchar_CreateMode(const SMsg& msg) { g_wCreateCharMode = msg.head.param1; }

namespace {

const CGameControl::SMsgHandler kCharServerRows[] = {
    MSG_HANDLER(107, MSG_Serial_Result, MsgHeader::kSize),
    MSG_HANDLER(131, MSG_Selchar_CreateMode, MsgHeader::kSize),
    MSG_HANDLER(519, MSG_Serial_Num, MsgHeader::kSize),
    MSG_HANDLER(521, MSG_Character_Info, MsgHeader::kSize),
    MSG_HANDLER(522, MSG_Create_Character_Fail, MsgHeader::kSize),
    MSG_HANDLER(525, MSG_Selchar_RunServer, MsgHeader::kSize),
    MSG_HANDLER(532, MSG_Restore_Char_Error, MsgHeader::kSize),
    MSG_HANDLER(533, MSG_Restore_Char_Ok, MsgHeader::kSize),
    MSG_HANDLER(534, MSG_Deleted_Char_Info, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kCharServerMsgs = {kCharServerRows, sizeof kCharServerRows / sizeof kCharServerRows[0]};
