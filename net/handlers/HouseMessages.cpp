// Requests of the house family.
#include "engine/core/ExceptionLog.h"
#include "net/handlers/RequestText.h"

// The sub-operation in param3; a call without a body sends the header alone.
int CGameControl::SEND_HouseOper(WORD subOperation, const void* body, int length) {
  GUARD("CGameControl::SEND_HouseOper");
  MsgHeader head;
  head.param3 = subOperation;
  return SendHeaderAndBody(*this, 1428, head, false, body, length);
}
