// Requests of the garden and restaurant families: the caller's whole header
// (its type set by the request) and the body.
#include "engine/core/ExceptionLog.h"
#include "net/handlers/RequestText.h"

int CGameControl::SEND_Garden(const MsgHeader& head, const void* body, int length) {
  GUARD("CGameControl::SEND_Garden");
  return SendHeaderAndBody(*this, 884, head, true, body, length);
}

int CGameControl::SEND_Restaurant(const MsgHeader& head, const void* body, int length) {
  GUARD("CGameControl::SEND_Restaurant");
  return SendHeaderAndBody(*this, 886, head, true, body, length);
}
