// Requests of the item family: item operations and riding pets.
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"
#include "world/SelfHelper.h"

namespace {

constexpr int kUseTarget = 253;  // the target pack of a use: a count goes with it

}  // namespace

// Type 12: recog 0 mounts the current pet; the ridden pet's item id leaves it.
int CGameControl::SEND_Ride_Pet(int32_t petId) {
  GUARD("CGameControl::SEND_Ride_Pet");
  return SendRequest(BeginRequest(12, petId));
}

// The item's serial; bytes 6 and 7 the source and target packs, 8 and 9 the
// slots; a use (target 253) puts its extra value at 8 and sends the extra
// value, the count and the data as the body. Nothing while an operation waits.
int CGameControl::SEND_Good_Operate(const tagGood* item, int fromPack, int fromSlot, int toPack, int toSlot,
                                    WORD amount, DWORD extra, DWORD data) {
  GUARD("CGameControl::SEND_Good_Operate");
  if (!item || CSelfHelper::CheckSubmit()) return 0;
  ByteWriter w = BeginRequest(1000, static_cast<int32_t>(item->GetSerial()));
  w.Seek(6);
  w.U8(static_cast<BYTE>(fromPack));
  w.U8(static_cast<BYTE>(toPack));
  if (toPack != kUseTarget) {
    w.U8(static_cast<BYTE>(fromSlot));
    w.U8(static_cast<BYTE>(toSlot));
    w.U16(0);
    return SendRequest(w);
  }
  w.U32(extra);
  w.U32(extra);
  w.U16(amount);
  w.U32(data);
  return SendRequest(w);
}
