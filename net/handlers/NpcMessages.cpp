// Requests of the NPC and trade family: answers to an NPC's boxes and menus,
// purchases, the engagement and the money put into a trade.
#include <cstring>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "engine/core/ExceptionLog.h"
#include "net/handlers/HandlerHelpers.h"

namespace {

constexpr int kMaxNpcText = 1012;
constexpr int kMaxSubmitText = 8191;
constexpr int kPurchasePack = 13;

// Each filled record of the purchase pack: its serial and its count (1 when
// it holds none).
void WritePurchases(ByteWriter& w, int& count) {
  count = 0;
  const tagGood* pack = CCtrlGoodIcon::FindPackHead(kPurchasePack);
  const int slots = pack ? CCtrlGoodIcon::FindPackMax(kPurchasePack) : 0;
  for (int i = 0; i < slots; i++) {
    if (!pack[i].GetSerial()) continue;
    w.U32(pack[i].GetSerial());
    w.U16(pack[i].GetAmount() ? pack[i].GetAmount() : 1);
    count++;
  }
}

}  // namespace

int CGameControl::SEND_Trade_Money_Tackin(int32_t amount, WORD value) {
  return SendRequest(BeginRequest(1029, amount, value));
}

// A length of 0 or less sends the whole text; at most 1,012 bytes.
int CGameControl::SEND_Npc_Msgbox(int32_t npc, const char* text, int length) {
  GUARD("CGameControl::SEND_Npc_Msgbox");
  const int whole = text ? static_cast<int>(strlen(text)) : 0;
  int n = length <= 0 || length > whole ? whole : length;
  if (n > kMaxNpcText) n = kMaxNpcText;
  ByteWriter w = BeginRequest(26769, npc);
  if (n > 0) w.Bytes(text, n);
  return SendRequest(w);
}

int CGameControl::SEND_Exchange_Buy_Ok(int32_t npc) {
  GUARD("CGameControl::SEND_Exchange_Buy_Ok");
  ByteWriter w = BeginRequest(1014, npc);
  int count = 0;
  WritePurchases(w, count);
  const int end = w.Pos();
  w.Seek(6);
  w.U16(static_cast<WORD>(count));
  w.Seek(end);
  return SendRequest(w);
}

// Operation 1 carries the body, operation 0 the purchase list.
int CGameControl::SEND_Engage_Oper(int32_t npc, WORD operation, const void* body, int length) {
  GUARD("CGameControl::SEND_Engage_Oper");
  ByteWriter w = BeginRequest(292, npc, operation);
  if (operation == 1 && body && length > 0) w.Bytes(body, length);
  if (operation == 0) {
    int count = 0;
    WritePurchases(w, count);
  }
  return SendRequest(w);
}

int CGameControl::SEND_Exchange_Menu_Click(int32_t id, const char* text) {
  ByteWriter w = BeginRequest(1011, id);
  if (text) w.Bytes(text, static_cast<int>(strlen(text)));
  return SendRequest(w);
}

// The second value in param1 and the first in param2; a text longer than
// 8,191 bytes sends nothing.
int CGameControl::SEND_Message_Submit(int32_t npc, WORD value, WORD value2, const char* text) {
  const int n = text ? static_cast<int>(strlen(text)) : 0;
  if (n > kMaxSubmitText) return 0;
  ByteWriter w = BeginRequest(26737, npc, value2, value);
  if (n > 0) w.Bytes(text, n);
  return SendRequest(w);
}
