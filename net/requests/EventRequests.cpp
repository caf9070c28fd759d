// The events' and mini-games' requests: the couple's baby, the treasure
// box, the fortune pig, the treasure grid, the hundred grid, the mass quiz,
// the blessing bulletin and the ticket exchange.
#include "net/GameControl.h"
#include "net/requests/RequestHelpers.h"

int CGameControl::SEND_Baby_Request() { return SendRequest(BeginRequest(915)); }

// recog: the first value; u16 at 6: the second; int32 at 12 and 16.
int CGameControl::SEND_TreasureBoxOper(int32_t first, WORD second, int32_t third, int32_t fourth) {
  ByteWriter w = BeginRequest(836, first, second);
  w.I32(third);
  w.I32(fourth);
  return SendRequest(w);
}

int CGameControl::SEND_PigPlayOper(WORD first, WORD second) { return SendRequest(BeginRequest(836, 0, first, second)); }

int CGameControl::SEND_PigGold(WORD amount) { return SendRequest(BeginRequest(1715, 0, amount)); }

// int32 at 6: 0, or 1 with the low 16 bits of the value at 10.
int CGameControl::SEND_PigDataRequest(bool withValue, DWORD value) {
  return SendRequest(BeginRequest(1713, 0, withValue ? 1 : 0, 0, withValue ? static_cast<WORD>(value) : 0));
}

int CGameControl::SEND_TreasureGrid(BYTE value) { return SendRequest(BeginRequest(1799, value)); }

int CGameControl::SEND_OperHundredGrid(BYTE first, WORD second) {
  return SendRequest(BeginRequest(256, 0, first, second));
}

int CGameControl::SEND_WanrenDati(const MsgHeader& head, const void* body, int length) {
  return SendWithHeader(*this, 401, head, body, length);
}

int CGameControl::SEND_BlessBulletin(const MsgHeader& head, const void* body, int length) {
  return SendWithHeader(*this, 2068, head, body, length);
}

int CGameControl::SEND_TicketChange(int32_t first, WORD second) {
  return SendRequest(BeginRequest(1442, first, second));
}
