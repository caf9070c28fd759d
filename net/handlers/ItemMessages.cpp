// Requests of the item family: riding pets.
#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"

// Type 12: recog 0 mounts the current pet; the ridden pet's item id leaves it.
int CGameControl::SEND_Ride_Pet(int32_t petId) {
  GUARD("CGameControl::SEND_Ride_Pet");
  return SendRequest(BeginRequest(12, petId));
}
