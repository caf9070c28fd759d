// The answers to the server's own dialogs: a common dialog's reply and the
// request that opens a treasure.
#include "engine/core/ExceptionLog.h"
#include "net/GameControl.h"
#include "net/requests/RequestHelpers.h"

namespace {

constexpr WORD kCommonDlgReply = 2015;
constexpr WORD kTreasureCode = 657;

}  // namespace

int CGameControl::SEND_Common_Dlg_Result(int32_t dialog, const BYTE* reply, int length) {
  GUARD("CGameControl::SEND_Common_Dlg_Result");
  if (!reply || length <= 0) return 0;
  ByteWriter w = BeginRequest(kCommonDlgReply, dialog);
  if (reply && length > 0) w.Bytes(reply, length);
  return SendRequest(w);
}

int CGameControl::SEND_OPEN_TREASURE(MsgHeader& header, const BYTE* body, int length) {
  GUARD("CGameControl::SEND_OPEN_TREASURE");
  header.type = kTreasureCode;
  return SendWithHeader(*this, header.type, header, body, length);
}
