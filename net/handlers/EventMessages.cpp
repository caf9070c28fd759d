// The timed events' messages: the blessing bulletin's offer and its answer.
#include "engine/core/ExceptionLog.h"
#include "engine/core/WindowCodes.h"
#include "mainwnd/BlessBulletinWnd.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/handlers/MsgTable.h"
#include "world/SelfHelper.h"

namespace {

constexpr WORD kBlessBulletinType = 2068;

}  // namespace

// The offer is kept whole; the window opens ten frames later, created anew
// when one is open.
void CGameControl::MSG_BlessBulletin(const SMsg& msg) {
  if (!g_pMainWnd) return;
  if (!CBlessBulletinWnd::SetBlessBulletin(msg.pPayload, msg.nLength)) return;
  CSelfHelper::PushFrameMsg(AUTO_BLESS_BULLETIN, AUTO_TYPE_OPEN, 0, nullptr, CBlessBulletinWnd::kOpenDelayFrames);
}

int CGameControl::SEND_BlessBulletin(const MsgHeader& header, const BYTE* body, int length) {
  GUARD("CGameControl::SEND_BlessBulletin");
  return SendWithHeader(kBlessBulletinType, header, body, length);
}

namespace {

const CGameControl::SMsgHandler kEventRows[] = {
    MSG_HANDLER(2068, MSG_BlessBulletin, MsgHeader::kSize),
};

}  // namespace

const CGameControl::SMsgTable kEventMsgs = {kEventRows, sizeof kEventRows / sizeof kEventRows[0]};
