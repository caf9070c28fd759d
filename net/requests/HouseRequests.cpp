// The house request: one operation of the house by its sub-operation.
#include "net/GameControl.h"

// u16 at 10: the sub-operation; the body: the caller's bytes.
int CGameControl::SEND_HouseOper(WORD subOperation, const void* body, int length) {
  ByteWriter w = BeginRequest(1428, 0, 0, 0, subOperation);
  if (body && length > 0) w.Bytes(body, length);
  return SendRequest(w);
}
