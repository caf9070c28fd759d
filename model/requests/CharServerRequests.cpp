// The character server's requests: the list of characters, creating,
// deleting and restoring one, choosing the one to play (with the
// verification answer, lower-cased) and checking a name.
#include <cstdio>
#include <string>

#include "engine/core/ExceptionLog.h"
#include "engine/game/CharSlot.h"
#include "engine/game/GameData.h"
#include "engine/game/GlobalData.h"
#include "net/GameControl.h"
#include "net/requests/RequestHelpers.h"
#include "platform/win32/Clock.h"

namespace {

const int kSelectCodeSize = 128;      // the verification answer's buffer, terminator included
// "account/session", the body of the list and deleted-list requests.
std::string AccountAndSession() {
  char text[96];
  snprintf(text, sizeof text, "%s/%d", g_pGameData ? g_pGameData->GetAccount() : "",
           g_pGameData ? g_pGameData->GetLoginSession() : 0);
  return text;
}

}  // namespace

int CGameControl::SendCharListRequest() {
  ByteWriter w = BeginRequest(100);
  const std::string body = AccountAndSession();
  w.Bytes(body.data(), static_cast<int>(body.size()));
  return SendRequest(w);
}

// The list is asked for, then the server is told that the client waits (98).
int CGameControl::SEND_Selchar_SelectCharServer() {
  GUARD("CGameControl::SEND_Selchar_SelectCharServer");
  const int sent = SendCharListRequest();
  SendRequest(BeginRequest(98));
  return sent;
}

int CGameControl::SEND_Create_Character(const char* record, int length) {
  GUARD("CGameControl::SEND_Create_Character");
  if (!record || length <= 0) return 0;
  ByteWriter w = BeginRequest(101);
  w.Bytes(record, length);
  return SendRequest(w);
}

int CGameControl::SEND_Delete_Character(const char* name) {
  if (!name) return 0;
  return SendTextRequest(102, name);
}

int CGameControl::SEND_Selchar_SelectChar(const char* code) {
  GUARD("CGameControl::SEND_Selchar_SelectChar");
  const int slot = g_nSelectedCharSlot;
  if (slot < 0 || slot >= CHAR_LIVE_SLOTS || !g_pGlobalData || !g_pGameData) return 0;
  const CharSlot& chosen = g_pGlobalData->m_CharSlots[slot];
  if (chosen.IsFree()) return 0;
  g_pGameData->SetCharName(chosen.szName);
  g_pGameData->m_dwSwitchTick = GetTickCount();
  std::string body = std::string(g_pGameData->GetAccount()) + "/" + chosen.szName;
  if (code && *code) {
    // The answer is copied into its buffer and lower-cased, ASCII letters only.
    char answer[kSelectCodeSize];
    snprintf(answer, sizeof answer, "%s", code);
    for (char* p = answer; *p; ++p) {
      if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    }
    body += std::string("/") + answer;
  }
  return SendTextRequest(103, body.c_str());
}

int CGameControl::SEND_Deleted_Char_Info() {
  GUARD("CGameControl::SEND_Deleted_Char_Info");
  return SendTextRequest(104, AccountAndSession().c_str());
}

int CGameControl::SEND_Restore_Char(const char* name) {
  if (!name) return 0;
  return SendTextRequest(105, name);
}

int CGameControl::SEND_IsValid_Char_Name(const char* name) {
  if (!RequestNameGiven(name)) return 0;
  return SendTextRequest(99, name);
}
