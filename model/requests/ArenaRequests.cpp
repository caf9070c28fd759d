// The arena requests: the status, arena and challenge queries and the
// answer to a challenge, sent only while the player's arena status bit is
// set; and the arena betting board's operations.
#include "model/requests/ArenaRequests.h"

#include <cstring>

#include "net/GameControl.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kArenaStatusBit = 8;

int SendArenaRequest(CGameControl& hub, WORD type, WORD param1, WORD param2, const void* body, int length) {
  if (!IsArenaOpen()) return 0;
  ByteWriter w = hub.BeginRequest(type, 0, param1, param2);
  if (body && length > 0) w.Bytes(body, length);
  return hub.SendRequest(w);
}

WORD ArenaTwoBytes(BYTE first, BYTE second) { return static_cast<WORD>(first | second << 8); }

}  // namespace

bool IsArenaOpen() {
  const CSelfHelper* helper = GetSelfHelper();
  return helper && helper->CheckStatus(kArenaStatusBit);
}

int CGameControl::SEND_PK_Status_Query(BYTE first, BYTE second, const void* body, int length) {
  return SendArenaRequest(*this, 277, ArenaTwoBytes(first, second), 0, body, length);
}

int CGameControl::SEND_QueryArena(BYTE first, BYTE second, WORD third, const void* body, int length) {
  return SendArenaRequest(*this, 279, ArenaTwoBytes(first, second), third, body, length);
}

int CGameControl::SEND_AnswerChallenge(BYTE first, BYTE second, const void* body, int length) {
  return SendArenaRequest(*this, 281, ArenaTwoBytes(first, second), 0, body, length);
}

// A length of 0 sends the whole text.
int CGameControl::SEND_PkBoardOper(int32_t operation, const char* text, int length) {
  ByteWriter w = BeginRequest(1123, operation);
  if (text) w.Bytes(text, length > 0 ? length : static_cast<int>(strlen(text)));
  return SendRequest(w);
}
