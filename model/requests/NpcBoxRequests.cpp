// The requests of the NPC boxes: a box's answer, the baby's name, a
// submitted text, the NPC's own data, a chosen player, the engagement (with
// the cart's items, emptied once sent), the gift's receiver and the jewel
// operation (with its sound).
#include <cstring>

#include "engine/core/Audio.h"
#include "engine/core/ExceptionLog.h"
#include "model/requests/ItemRecords.h"
#include "net/GameControl.h"
#include "net/requests/RequestHelpers.h"
#include "world/GoodPacks.h"

namespace {

constexpr int kBabyNameLimit = 116;
// The longest text SEND_Message_Submit accepts, in bytes; a longer one is refused, not cut.
constexpr int kSubmitTextLimit = 8191;
constexpr int kGiftWithName = 1;
constexpr int kJewelSound = 16;

}  // namespace

int CGameControl::SEND_Npc_Msgbox(int32_t id, const void* body, int length) {
  GUARD("CGameControl::SEND_Npc_Msgbox");
  ByteWriter w = BeginRequest(26769, id);
  WriteBytesOrText(w, body, length);
  return SendRequest(w);
}

// A name longer than kBabyNameLimit is cut to its first 116 bytes and still sent. A null name
// leaves the request with its header alone.
int CGameControl::SEND_Npc_ChooseBabyName(int32_t id, const char* name) {
  GUARD("CGameControl::SEND_Npc_ChooseBabyName");
  ByteWriter w = BeginRequest(912, id, 0, 0, 1);
  if (name) w.Bytes(name, static_cast<int>(strnlen(name, kBabyNameLimit)));
  return SendRequest(w);
}

int CGameControl::SEND_Message_Submit(int32_t value, WORD first, WORD second, const char* text) {
  GUARD("CGameControl::SEND_Message_Submit");
  // The scan may go one byte past the limit, so that a text that is too long can be told from one
  // that just fits: 8191 bytes pass, while anything longer measures 8192 and returns 0 before a
  // request is begun.
  const int length = text ? static_cast<int>(strnlen(text, kSubmitTextLimit + 1)) : 0;
  if (length > kSubmitTextLimit) return 0;
  ByteWriter w = BeginRequest(26737, value, first, second);
  if (text) w.Bytes(text, length);
  return SendRequest(w);
}

int CGameControl::SEND_NpcUniData(const BYTE* body, int length) {
  GUARD("CGameControl::SEND_NpcUniData");
  ByteWriter w = BeginRequest(26770);
  if (body && length > 0) w.Bytes(body, length);
  return SendRequest(w);
}

int CGameControl::SEND_Select_Player(WORD value, const void* body, int length) {
  GUARD("CGameControl::SEND_Select_Player");
  ByteWriter w = BeginRequest(833, 0, value);
  WriteBytesOrText(w, body, length);
  return SendRequest(w);
}

// The operation picks the body: 0 writes the basket pack's items and ignores the caller's bytes, 1
// writes the caller's bytes, and any other value sends the header alone.
int CGameControl::SEND_Engage_Oper(int32_t value, WORD operation, const BYTE* body, int length) {
  GUARD("CGameControl::SEND_Engage_Oper");
  ByteWriter w = BeginRequest(292, value, operation);
  if (operation == 0) WriteItemRecords(w, CGoodPacks::kBasketPack);
  if (operation == 1 && body && length > 0) w.Bytes(body, length);
  const int sent = SendRequest(w);
  // The pack may be emptied only after WriteItemRecords has read it.
  if (operation == 0) CGoodPacks::ClearItems(CGoodPacks::kBasketPack, 0);
  return sent;
}

int CGameControl::SEND_Gift_Receiver(WORD mode, const char* name, const char* message) {
  GUARD("CGameControl::SEND_Gift_Receiver");
  ByteWriter w = BeginRequest(1430, 0, mode);
  // A message can only follow a name, and the zero byte parts the two: "Ann" with "Hi" makes 3 + 1
  // + 2 = 6 bytes. Without a message the name has no terminator.
  if (mode == kGiftWithName && name) {
    w.Bytes(name, static_cast<int>(std::strlen(name)));
    if (message) {
      w.U8(0);
      w.Bytes(message, static_cast<int>(std::strlen(message)));
    }
  }
  return SendRequest(w);
}

int CGameControl::SEND_JEWEL_OPERATE(int32_t value, DWORD second, BYTE operation, const void* body, int length) {
  GUARD("CGameControl::SEND_JEWEL_OPERATE");
  // The 32-bit value is split over two header words, low half first: 0x00050002 goes as 2, then 5.
  ByteWriter w = BeginRequest(4113, value, static_cast<WORD>(second), static_cast<WORD>(second >> 16), operation);
  WriteBytesOrText(w, body, length);
  const int sent = SendRequest(w);
  AudioPlayUiSound(kJewelSound);
  return sent;
}
