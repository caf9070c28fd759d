// Talking to an NPC: the request that starts a talk, the click on a menu
// link and the request for a missing dialogue picture.
#include <string>

#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"

int CGameControl::SEND_Exchange_Goin(int32_t npc) {
  GUARD("CGameControl::SEND_Exchange_Goin");
  return SendRequest(BeginRequest(1010, npc));
}

int CGameControl::SEND_Exchange_Menu_Click(int32_t npc, const char* command, WORD value) {
  GUARD("CGameControl::SEND_Exchange_Menu_Click");
  ByteWriter w = BeginRequest(1011, npc, 0, 0, npc == 0 ? value : 0);
  if (command) w.Bytes(command, static_cast<int>(std::char_traits<char>::length(command)));
  return SendRequest(w);
}

int CGameControl::SEND_Exchange_Menu_Click(int32_t npc, DWORD value, WORD second, WORD third) {
  GUARD("CGameControl::SEND_Exchange_Menu_Click");
  ByteWriter w = BeginRequest(1011, npc, 1);
  w.U32(value);
  w.U16(second);
  w.U16(third);
  return SendRequest(w);
}

int CGameControl::SEND_Exchange_Get_Tex(int32_t npc, DWORD picture) {
  GUARD("CGameControl::SEND_Exchange_Get_Tex");
  ByteWriter w = BeginRequest(977, npc, 0, 0, 1);
  w.U32(picture);
  return SendRequest(w);
}
