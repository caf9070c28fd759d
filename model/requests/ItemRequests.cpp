// The item requests: picking up from the ground, moving an item between
// packs (held until the server answers), dropping gold, combining and
// locking items, the safe pack, the wardrobe (at most one request in 2
// seconds until it is answered) and mounting a pet.
#include "model/requests/ItemRequests.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/game/GlobalData.h"
#include "engine/game/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/win32/Clock.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

namespace {

constexpr DWORD kClothesGap = 2000;  // ms between two wardrobe requests
// The packs the item move names: the bag, the slash the caller may give for
// it, and the use of an item.
constexpr int kMoveBagPack = 1, kMoveSlashPack = '/', kMoveUsePack = 253;

}  // namespace

DWORD g_dwClothesRequest = 0;

int CGameControl::SEND_Object_Pickup(int x, int y) {
  GUARD("CGameControl::SEND_Object_Pickup");
  if (!g_pCharacter || abs(x - g_pCharacter->m_nX) > 1 || abs(y - g_pCharacter->m_nY) > 1) return 0;
  return SendRequest(BeginRequest(1001, 0, static_cast<WORD>(x), static_cast<WORD>(y)));
}

int CGameControl::SEND_Good_Operate(tagGood* item, int fromPack, int fromSlot, int toPack, int toSlot, WORD amount,
                                    DWORD extra, DWORD data) {
  GUARD("CGameControl::SEND_Good_Operate");
  if (!item || !g_pCharacter || g_pCharacter->m_bInGreeting) return 0;
  if (fromPack == kMoveSlashPack) fromPack = kMoveBagPack;
  // The submit takes the item out of its slot (its serial becomes 0).
  const DWORD serial = item->GetSerial();
  if (!g_pCharacter->m_SelfHelper.Submit(item, fromPack, fromSlot, toPack, toSlot)) {
    CMsgBoxMgr::PopSimpleAlert("你操作太快，请稍后再试", 0, 0, 0, 0);
    return 0;
  }
  const WORD selection = (fromPack == 8 || toPack == 8) && g_pGlobalData ? g_pGlobalData->m_wPack8Selection : 0;
  ByteWriter w = BeginRequest(1000, static_cast<int32_t>(serial),
                              static_cast<WORD>((fromPack & 0xFF) | (toPack & 0xFF) << 8),
                              static_cast<WORD>((fromSlot & 0xFF) | (toSlot & 0xFF) << 8), selection);
  if (toPack == kMoveUsePack) {
    w.Seek(8);
    w.U32(extra);
  }
  w.Seek(MsgHeader::kSize);
  if (extra) {
    w.U32(extra);
    w.U16(amount);
    w.U32(data);
  }
  return SendRequest(w);
}

int CGameControl::SEND_Drop_Gold(int32_t amount, WORD operation) {
  GUARD("CGameControl::SEND_Drop_Gold");
  return SendRequest(BeginRequest(1016, amount, operation));
}

int CGameControl::SEND_Combine_Good(int32_t first, DWORD second, WORD third, WORD fourth) {
  GUARD("CGameControl::SEND_Combine_Good");
  ByteWriter w = BeginRequest(4112, first, static_cast<WORD>(second & 0xFFFF), static_cast<WORD>(second >> 16), third);
  w.U16(fourth);
  return SendRequest(w);
}

int CGameControl::SEND_Lock(BYTE first, DWORD second) {
  GUARD("CGameControl::SEND_Lock");
  return SendRequest(BeginRequest(1019, 0, first, static_cast<WORD>(second & 0xFFFF), static_cast<WORD>(second >> 16)));
}

int CGameControl::SEND_SAFEPACK_OPER(BYTE operation, const char* text, int length) {
  GUARD("CGameControl::SEND_SAFEPACK_OPER");
  if (!text) text = "";
  if (length < 0) length = static_cast<int>(strlen(text));
  ByteWriter w = BeginRequest(290, 0, 0, 0, operation);
  w.Bytes(text, length);
  return SendRequest(w);
}

int CGameControl::SEND_ClothesWndOper(int32_t first, WORD second, DWORD third) {
  GUARD("CGameControl::SEND_ClothesWndOper");
  const DWORD now = GetTickCount();
  if (g_dwClothesRequest && now - g_dwClothesRequest < kClothesGap) return 0;
  g_dwClothesRequest = now;
  return SendRequest(
      BeginRequest(291, first, second, static_cast<WORD>(third & 0xFFFF), static_cast<WORD>(third >> 16)));
}

// Type 12: recog 0 mounts the current pet; the ridden pet's item id leaves it.
int CGameControl::SEND_Ride_Pet(int32_t petId) {
  GUARD("CGameControl::SEND_Ride_Pet");
  return SendRequest(BeginRequest(12, petId));
}
