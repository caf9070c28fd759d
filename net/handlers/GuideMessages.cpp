// Requests of the guide, board and service family: the couple's baby window,
// the automatic-play contract, the board page, the capsule code and two
// requests without fields of their own.
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "mainwnd/MainWnd.h"
#include "net/handlers/RequestText.h"

namespace {

constexpr int kMaxCapsuleCode = 116;

}  // namespace

int CGameControl::SEND_Baby_Open() { return SendRequest(BeginRequest(908)); }

// The choice (2 start, 3 stop) as a 32-bit number at offset 6.
int CGameControl::SEND_DarkContract(int32_t value, DWORD choice) {
  return SendRequest(BeginRequest(1104, value, static_cast<WORD>(choice), static_cast<WORD>(choice >> 16)));
}

int CGameControl::SEND_Query_BBS(int32_t owner, WORD value) { return SendRequest(BeginRequest(1408, owner, value)); }

// At most 116 bytes of the code, never half a character; then the capsule
// window closes.
int CGameControl::SEND_Newegg_CheckCode(const char* code) {
  GUARD("CGameControl::SEND_Newegg_CheckCode");
  if (!code) return 0;
  char text[kMaxCapsuleCode + 1];
  BoundedGbkCopy(text, sizeof text, code);
  ByteWriter w = BeginRequest(898);
  w.Bytes(text, static_cast<int>(strlen(text)));
  const int sent = SendRequest(w);
  PostWnd(WND_SELKO, 0, 0);
  return sent;
}

int CGameControl::SEND_Request868(WORD value, const void* body, int length) {
  MsgHeader head;
  head.param3 = value;
  return SendHeaderAndBody(*this, 868, head, false, body, length);
}

int CGameControl::SEND_Request872() { return SendRequest(BeginRequest(872)); }
