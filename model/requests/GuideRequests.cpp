// The requests of the guides and the smaller services: the newcomer's and
// the house's guides, the message boards, protection, the magic crystal,
// cloth colours, hot keys, the Christmas blessing, the capsule machines, the
// baby, the dark contract, the pet's farewell, the messenger's relay and the
// client version.
#include <cstring>

#include "engine/core/GbkText.h"
#include "model/chat/ZerbOrvek.h"
#include "model/requests/WebHostHooks.h"
#include "net/GameControl.h"

namespace {

constexpr int kRelayDataMax = 50;

// The egg requests: query, select and check by egg kind (1, 2, any other).
struct SEggRequests {
  int nKind;
  WORD wQuery, wSelect, wCheck;
};

const SEggRequests kEggRequests[] = {{1, 904, 905, 906}, {2, 900, 901, 902}, {0, 896, 897, 898}};

const SEggRequests& EggRequests(int kind) {
  for (const SEggRequests& row : kEggRequests) {
    if (row.nKind == kind) return row;
  }
  return kEggRequests[2];
}

}  // namespace

int CGameControl::SEND_Guide_Oper(WORD value, const void* body, int length) {
  ByteWriter w = BeginRequest(834, 0, value);
  if (body && length > 0) w.Bytes(body, length);
  return SendRequest(w);
}

int CGameControl::SEND_HouseGuide_Oper(WORD value, const void* body, int length) {
  ByteWriter w = BeginRequest(838, 0, value);
  if (body && length > 0) w.Bytes(body, length);
  return SendRequest(w);
}

// The board's parameters on the page are cleared first.
int CGameControl::SEND_Query_BBS(int32_t owner, WORD value) {
  if (g_WebHostHooks.pfnClearBoard) g_WebHostHooks.pfnClearBoard();
  return SendRequest(BeginRequest(1408, owner, value));
}

// u32 at 8: the topic; the text without a terminator.
int CGameControl::SEND_BBS_Post(int32_t owner, DWORD topic, const char* text) {
  ByteWriter w = BeginRequest(1410, owner, 0, static_cast<WORD>(topic), static_cast<WORD>(topic >> 16));
  if (text) w.Bytes(text, static_cast<int>(strlen(text)));
  return SendRequest(w);
}

int CGameControl::SEND_BBS_Reply(int32_t owner, BYTE kind, DWORD returnId, const char* text) {
  ByteWriter w = BeginRequest(1412, owner, kind, static_cast<WORD>(returnId), static_cast<WORD>(returnId >> 16));
  if (text) w.Bytes(text, static_cast<int>(strlen(text)));
  return SendRequest(w);
}

// Byte 6: the sub-operation; a length of 0 sends the whole text.
int CGameControl::SEND_Protection_Oper(BYTE subOperation, const char* text, int length) {
  ByteWriter w = BeginRequest(856, 0, subOperation);
  if (text) w.Bytes(text, length > 0 ? length : static_cast<int>(strlen(text)));
  return SendRequest(w);
}

// Byte 10: the sub-operation; recog: the value.
int CGameControl::SEND_MagicCrystal_Oper(BYTE subOperation, int32_t value, const void* body, int length) {
  ByteWriter w = BeginRequest(866, value, 0, 0, subOperation);
  if (body && length > 0) w.Bytes(body, length);
  return SendRequest(w);
}

// Byte 10: the colour number (or the confirmed value); a body only when given.
int CGameControl::SEND_ClothColor(BYTE colour, const void* body, int length) {
  ByteWriter w = BeginRequest(868, 0, 0, 0, colour);
  if (body && length > 0) w.Bytes(body, length);
  return SendRequest(w);
}

int CGameControl::SEND_Confirm_Oper(BYTE value) { return SEND_ClothColor(value); }

int CGameControl::SEND_HotKey_Request() { return SendRequest(BeginRequest(872)); }

int CGameControl::SEND_Query_Xmas_Bless(int32_t value, WORD page) { return SendRequest(BeginRequest(1108, value, page)); }

int CGameControl::SEND_Newegg_Query(int kind) { return SendRequest(BeginRequest(EggRequests(kind).wQuery)); }

int CGameControl::SEND_Newegg_Select(int kind) { return SendRequest(BeginRequest(EggRequests(kind).wSelect)); }

int CGameControl::SEND_Newegg_Check(int kind) { return SendRequest(BeginRequest(EggRequests(kind).wCheck)); }

int CGameControl::SEND_Baby_Open() { return SendRequest(BeginRequest(908)); }

// recog: the value; u32 at 6: the choice.
int CGameControl::SEND_DarkContract(int32_t value, DWORD choice) {
  return SendRequest(BeginRequest(1104, value, static_cast<WORD>(choice), static_cast<WORD>(choice >> 16)));
}

int CGameControl::SEND_Pet_ByeBye(WORD value) { return SendRequest(BeginRequest(1425, 0, 0, value)); }

// Bytes 12-27: the peer's name (at most 15 bytes, never split inside a
// character, byte 27 zero); the data from 28, at most 50 bytes.
int CGameControl::SEND_Zerb_Msg(const char* peer, const void* data, int length) {
  if (!peer || !*peer || !data || length <= 0 || length > kRelayDataMax) return 0;
  char name[CZerbOrvek::kRelayNameField] = {};
  BoundedGbkCopy(name, sizeof name, peer);
  ByteWriter w = BeginRequest(2570);
  w.Bytes(name, sizeof name);
  w.Bytes(data, length);
  return SendRequest(w);
}

int CGameControl::SEND_ClientVersion() {
  return SendRequest(BeginRequest(2827, 0, static_cast<WORD>(CZerbOrvek::GetInstalled())));
}
