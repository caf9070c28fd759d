// The party and team-room requests: opening the party to others, forming
// it, adding and removing members, and the team rooms' operations.
#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "engine/core/GbkText.h"
#include "net/GameControl.h"
#include "net/requests/RequestHelpers.h"

namespace {

constexpr int kTeamRoomBodyLimit = 116;
constexpr int kDeleteNameLimit = 255;

}  // namespace

int CGameControl::SEND_Group_Open_Team(bool flag, BYTE value) {
  GUARD("CGameControl::SEND_Group_Open_Team");
  // The value goes into the high byte of param3 and the low byte stays 0: 3 becomes 0x0300.
  return SendRequest(BeginRequest(1019, 0, flag ? 1 : 0, 0, static_cast<WORD>(value << 8)));
}

int CGameControl::SEND_Group_Create(const char* name) {
  GUARD("CGameControl::SEND_Group_Create");
  return SendNameRequest(*this, 1020, name);
}

int CGameControl::SEND_Group_Add(const char* name) {
  GUARD("CGameControl::SEND_Group_Add");
  return SendNameRequest(*this, 1021, name);
}

int CGameControl::SEND_Group_Delete(const char* name) {
  GUARD("CGameControl::SEND_Group_Delete");
  if (!name) return 0;
  // Looking one byte past the limit is enough to tell a name that is too long: a result of 256 is
  // refused, 255 still passes. The scan stops there even if no terminator has been found.
  const int length = static_cast<int>(strnlen(name, kDeleteNameLimit + 1));
  if (length > kDeleteNameLimit || IsAllSpace(name, length)) return 0;
  ByteWriter w = BeginRequest(1022);
  w.Bytes(name, length);
  return SendRequest(w);
}

int CGameControl::SEND_TeamRoom_Oper(WORD operation, const BYTE* body, int length) {
  GUARD("CGameControl::SEND_TeamRoom_Oper");
  ByteWriter w = BeginRequest(1044, 0, 0, 0, operation);
  // A body that is too long is cut, not refused: of 200 bytes the first 116 are sent.
  if (body && length > 0) w.Bytes(body, std::min(length, kTeamRoomBodyLimit));
  return SendRequest(w);
}
