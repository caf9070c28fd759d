// Requests of the event family.
#include "net/GameControl.h"

// The hundred-grid game: the two values in param1 and param2 (0, 0 opens it).
int CGameControl::SEND_OperHundredGrid(BYTE first, WORD second) {
  return SendRequest(BeginRequest(256, 0, first, second));
}
