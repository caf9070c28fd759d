// The requests that change the player's skill keys, looks, rank badge and
// kind.
#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"

int CGameControl::SEND_ShortCut_Key_Change(int32_t key, WORD key1, WORD key2) {
  GUARD("CGameControl::SEND_ShortCut_Key_Change");
  return SendRequest(BeginRequest(1008, key, key1, key2));
}

// Returns 0 and sends nothing when either value is out of range.
int CGameControl::SEND_Player_RankAppear(int kind, int style) {
  GUARD("CGameControl::SEND_Player_RankAppear");
  if (kind < 1 || kind > 15 || style < 1 || style > 3) {
    DebugPrint("ERROR: SEND_Player_RankAppear Param\n");
    return 0;
  }
  // Both values share param1: kind takes bits 4 to 7, style bits 2 and 3, and the low two bits
  // stay 0. Kind 3 with style 2 gives 48 + 8 = 56; the largest, 15 and 3, gives 252.
  return SendRequest(BeginRequest(1043, 0, static_cast<WORD>(kind * 16 + style * 4)));
}

int CGameControl::SEND_Change_Looks(WORD first, WORD second) {
  GUARD("CGameControl::SEND_Change_Looks");
  return SendRequest(BeginRequest(26, 0, first, second));
}

int CGameControl::SEND_Select_Kind(WORD kind) {
  GUARD("CGameControl::SEND_Select_Kind");
  return SendRequest(BeginRequest(289, 0, 0, 0, kind));
}
