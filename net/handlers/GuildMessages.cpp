// Requests of the guild family.
#include "engine/core/ExceptionLog.h"
#include "net/handlers/RequestText.h"

int CGameControl::SEND_Guild(const MsgHeader& head, const void* body, int length) {
  GUARD("CGameControl::SEND_Guild");
  return SendHeaderAndBody(*this, 883, head, false, body, length);
}

int CGameControl::SEND_Guild_Add_Member(const char* name) { return SendNameRequest(*this, 1038, name); }

int CGameControl::SEND_Guild_Delete_Member(const char* name) { return SendNameRequest(*this, 1039, name); }

// A guild command as a chat line.
int CGameControl::SEND_Guild_Ally(const char* command) {
  ByteWriter w = BeginRequest(3030);
  if (command) w.Bytes(command, static_cast<int>(strlen(command)));
  return SendRequest(w);
}

// The guild ranking.
int CGameControl::SEND_ASSNRANK_Info(WORD kind) { return SendRequest(BeginRequest(1305, 0, kind)); }
