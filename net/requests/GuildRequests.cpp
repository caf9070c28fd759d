// The guild requests: the guild manager's operations, members added and
// removed, the guild detector, alliances and the guild ranking.
#include <cstring>

#include "net/GameControl.h"
#include "net/requests/RequestHelpers.h"

// param1 to param3 of the given header; recog stays 0.
int CGameControl::SEND_Guild(const MsgHeader& head, const void* body, int length) {
  MsgHeader params = head;
  params.recog = 0;
  return SendWithHeader(*this, 883, params, body, length);
}

int CGameControl::SEND_Guild_Look_Member_List() { return SendRequest(BeginRequest(1037)); }

int CGameControl::SEND_Guild_Delete_Member(const char* name) { return SendNameRequest(*this, 1039, name); }

int CGameControl::SEND_Guild_Add_Member(const char* name) { return SendNameRequest(*this, 1038, name); }

// Byte 6: the value.
int CGameControl::SEND_Guild_Batch_Add_Member(BYTE value, const char* names) {
  return SendNameRequest(*this, 2064, names, value);
}

int CGameControl::SEND_Guild_Detect(WORD value, const char* name) { return SendNameRequest(*this, 2320, name, 0, value); }

int CGameControl::SEND_Guild_Ally(const char* command) {
  ByteWriter w = BeginRequest(3030);
  if (command) w.Bytes(command, static_cast<int>(strlen(command)));
  return SendRequest(w);
}

// The guild ranking of the kind.
int CGameControl::SEND_ASSNRANK_Info(WORD kind) { return SendRequest(BeginRequest(1305, 0, kind)); }
