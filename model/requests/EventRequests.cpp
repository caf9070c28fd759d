// The event request that asks for the pet's extension, opening its window
// first.
#include "engine/core/WindowCodes.h"
#include "engine/game/RootPost.h"
#include "net/GameControl.h"

int CGameControl::SEND_EGGPACT_EXTDATE() {
  PostWnd(WND_PET_APPEND, 0, 0);
  return SendRequest(BeginRequest(874));
}
