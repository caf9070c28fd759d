// The map request: the choice of the pop-up teleport service.
#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"

int CGameControl::SEND_UsePopMove(int32_t target, WORD choice) {
  GUARD("CGameControl::SEND_UsePopMove");
  return SendRequest(BeginRequest(1155, target, choice));
}
