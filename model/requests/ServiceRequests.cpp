// The requests of the other services: looking at a player, the portrait,
// status and skill-star requests, the mall's page token, purchases by item
// index, the linked-item sale, the garden and restaurant families and item
// searches.
#include <cstring>

#include "model/requests/WebHostHooks.h"
#include "net/GameControl.h"
#include "net/NetLog.h"
#include "net/requests/RequestHelpers.h"
#include "world/Character.h"

namespace {

constexpr int kStatusFirst = 1, kStatusLast = 56, kStatusGroupSize = 32;
constexpr WORD kStatusGroupLow = 23, kStatusGroupHigh = 42;

}  // namespace

// recog: the first value; u16 at 6 and 8; byte at 10.
int CGameControl::SEND_Look_Player_Info(int32_t first, WORD second, WORD third, BYTE fourth) {
  return SendRequest(BeginRequest(82, first, second, third, fourth));
}

// Status numbers 1-32 go as group 23, 33-56 as group 42 counted from 1.
int CGameControl::SEND_Player_Portrait(int portrait, int expression) {
  return SEND_Change_Looks(static_cast<WORD>(portrait), static_cast<WORD>(expression));
}

int CGameControl::SEND_Player_StatusEx(int number) {
  if (number < kStatusFirst || number > kStatusLast) return 0;
  if (g_pCharacter && g_pCharacter->HasStatus(number)) return 0;
  const bool low = number <= kStatusGroupSize;
  return SendRequest(BeginRequest(1538, 0, low ? kStatusGroupLow : kStatusGroupHigh,
                                  static_cast<WORD>(low ? number : number - kStatusGroupSize)));
}

int CGameControl::SEND_Adorn_SkillStar(WORD value) {
  ByteWriter w = BeginRequest(928, 0, value);
  w.U16(0);
  return SendRequest(w);
}

// Byte 6: the fetch type; u16 at 10: the page tag; the body: the page id.
int CGameControl::SEND_ShoppingGUID(const char* text, WORD tag, BYTE fetchType) {
  if (g_WebHostHooks.pfnClearGuidState) g_WebHostHooks.pfnClearGuidState();
  ByteWriter w = BeginRequest(1152, 0, fetchType, 0, tag);
  if (text) w.Bytes(text, static_cast<int>(strlen(text)));
  return SendRequest(w);
}

int CGameControl::SEND_BuySingleByItemIndex(WORD first, WORD second, WORD third) {
  return SendRequest(BeginRequest(848, 0, first, second, third));
}

int CGameControl::SEND_LinkeItemSale(int operation, const void*, int length) {
  LogDroppedFrame("linked-sale request %d of %d bytes not sent: no server message carries it", operation, length);
  return 0;
}

int CGameControl::SEND_Garden(const MsgHeader& head, const void* body, int length) {
  return SendWithHeader(*this, 884, head, body, length);
}

int CGameControl::SEND_Restaurant(const MsgHeader& head, const void* body, int length) {
  return SendWithHeader(*this, 886, head, body, length);
}

int CGameControl::SEND_ItemSearch(int32_t value, const void* body, int length) {
  ByteWriter w = BeginRequest(1716, value);
  if (body && length > 0) w.Bytes(body, length);
  return SendRequest(w);
}
