// The requests of the smaller social services: mission lists, records,
// lovers and the love tree, marks, the picture quiz, arena rankings and the
// master search.
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"
#include "net/NetLog.h"

namespace {

constexpr int kLoverRecordSize = 6;
// The request areas of the lover and tree requests.
constexpr int kLoverRequestArea = 1024, kTreeRequestArea = 256;

// Appends the body behind whatever the caller has already put into the writer, then sends it. With
// a null body or a length of 0 or less the request still goes out without one.
int SendWithBody(CGameControl& control, ByteWriter w, const BYTE* body, int length) {
  if (body && length > 0) w.Bytes(body, length);
  return control.SendRequest(w);
}

}  // namespace

int CGameControl::SEND_Querry_Mission_List(WORD first, WORD second, BYTE third, const char* name) {
  GUARD("CGameControl::SEND_Querry_Mission_List");
  ByteWriter w = BeginRequest(273, 0, first, second, third);
  // A null name leaves the body empty; the request is still sent.
  if (name) w.Bytes(name, static_cast<int>(std::strlen(name)));
  return SendRequest(w);
}

int CGameControl::SEND_Query_Record(int32_t value, WORD first, WORD second, WORD third) {
  GUARD("CGameControl::SEND_Query_Record");
  return SendRequest(BeginRequest(1093, value, first, second, third));
}

int CGameControl::SEND_Lover_Function(int32_t operation, const BYTE* record, const BYTE* body, int length) {
  GUARD("CGameControl::SEND_Lover_Function");
  // An oversized body is dropped whole with a log line and a result of 0, not cut to fit.
  if (length > kLoverRequestArea) {
    LogDroppedFrame("lover request body of %d bytes exceeds its %d-byte area", length, kLoverRequestArea);
    return 0;
  }
  ByteWriter w = BeginRequest(1095, operation);
  if (record) {
    // The optional 6-byte record fills the u32 at 6 and the u16 at 10.
    w.Seek(6);
    // The record carries no length of its own, so it must hold at least 6 bytes. Written from byte
    // 6, it ends at byte 12, where the body then follows.
    w.Bytes(record, kLoverRecordSize);
  }
  return SendWithBody(*this, w, body, length);
}

int CGameControl::SEND_TreeOperation(int32_t value, DWORD second, const BYTE* body, int length) {
  GUARD("CGameControl::SEND_TreeOperation");
  // The header counts towards the 256-byte area here, so the body may take what MsgHeader::kSize
  // leaves of it.
  if (length > kTreeRequestArea - MsgHeader::kSize) {
    LogDroppedFrame("tree request body of %d bytes exceeds its %d-byte area", length, kTreeRequestArea);
    return 0;
  }
  // The 32-bit value travels as two halves, the low one in param1 and the high one in param2:
  // 0x00020001 becomes 1 and 2.
  return SendWithBody(*this, BeginRequest(1098, value, static_cast<WORD>(second), static_cast<WORD>(second >> 16)), body,
                      length);
}

int CGameControl::SEND_Mark_Result(int32_t id, const BYTE* body, int length) {
  GUARD("CGameControl::SEND_Mark_Result");
  if (!body || length <= 0) return 0;
  return SendWithBody(*this, BeginRequest(1100, id), body, length);
}

int CGameControl::SEND_Image_Check_Result(DWORD answer) {
  GUARD("CGameControl::SEND_Image_Check_Result");
  ByteWriter w = BeginRequest(1301);
  w.U32(answer);
  return SendRequest(w);
}

int CGameControl::SEND_Arena_Info(int32_t value, WORD first, WORD end) {
  GUARD("CGameControl::SEND_Arena_Info");
  // An empty or reversed range is not sent: 10 to 10 returns 0, 10 to 11 goes out.
  if (first >= end) return 0;
  return SendRequest(BeginRequest(1304, value, first, end));
}

int CGameControl::SEND_Master_QueryInfo(int32_t value, WORD first, WORD second, const BYTE* body, int length) {
  GUARD("CGameControl::SEND_Master_QueryInfo");
  return SendWithBody(*this, BeginRequest(2016, value, first, second), body, length);
}

int CGameControl::SEND_Master_SendQuery(DWORD value, const char* text) {
  GUARD("CGameControl::SEND_Master_SendQuery");
  if (!text) return 0;
  // The value is split into low and high words as in SEND_TreeOperation. A null text is refused
  // above, but an empty one is still sent.
  ByteWriter w = BeginRequest(2018, 0, static_cast<WORD>(value), static_cast<WORD>(value >> 16));
  w.Bytes(text, static_cast<int>(std::strlen(text)));
  return SendRequest(w);
}
