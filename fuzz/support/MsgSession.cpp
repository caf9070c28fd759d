/*
 * Turns a fuzz input into a bounded run of steps against the process's one game world. Run decodes
 * each step, MakeMessage lays out its bytes, the hub dispatches them, and FramePass drains the
 * queue and draws. Open must come first, because the steps use the global hub and root window
 * unchecked.
 */
#include "fuzz/support/MsgSession.h"

#include "fuzz/support/FuzzSupport.h"
#include "mainwnd/CtrlMsgBoxS.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"

namespace fuzz {

namespace {

constexpr DWORD kFrameMs = 20, kSecondMs = 1000;
constexpr size_t kRecognitionSize = 4;

}  // namespace

void CMsgSession::Open() {
  static bool opened = false;
  if (opened) return;
  opened = true;
  OpenGameWorld();
  OpenRenderer();
  g_pMainWnd->m_nGameState = GAMESTATE_GAME;
}

void CMsgSession::FramePass() {
  g_pGameControl->ProcessMsgQueue();
  g_pMainWnd->Draw();
  platform::Clock().Sleep(kFrameMs);
}

void CMsgSession::AnswerNewestBox() {
  if (CControl* box = g_pMainWnd->GetSonCtrl(&CCtrlMsgBoxS::s_TagClass)) static_cast<CCtrlMsgBoxS*>(box)->OnClickOkButton();
  FramePass();
}

std::string CMsgSession::MakeMessage(uint16_t type, const uint8_t* bytes, size_t length) {
  if (!bytes) length = 0;
  std::string message;
  if (length) message.assign(reinterpret_cast<const char*>(bytes), length < kRecognitionSize ? length : kRecognitionSize);
  message.resize(kRecognitionSize, '\0');
  // Low byte first: type 870 (0x0366) becomes 66 03, at offsets 4 and 5 even for short input,
  // thanks to the padding above.
  message += static_cast<char>(type & 0xFF);
  message += static_cast<char>(type >> 8);
  if (length > kRecognitionSize) message.append(reinterpret_cast<const char*>(bytes) + kRecognitionSize, length - kRecognitionSize);
  return message;
}

void CMsgSession::Run(const uint8_t* data, size_t size, void (*afterStep)()) const {
  // Keeps the modulo below from dividing by zero.
  if (m_Types.empty()) return;
  ByteReader r(data, static_cast<int>(size));
  for (int n = 0; n < kMaxSteps && r.Remaining() >= 1; n++) {
    const uint8_t selector = r.U8();
    if (selector == kAnswerBox) {
      AnswerNewestBox();
    } else if (selector == kTimePasses) {
      // With the frame's own 20 ms, this step advances the clock 1020 ms.
      platform::Clock().Sleep(kSecondMs);
      FramePass();
    } else {
      int length = r.Remaining() >= 2 ? r.U16() : 0;
      // A stated length of 500 with 20 bytes left becomes 20, so truncated input still yields a
      // message.
      if (length > r.Remaining()) length = r.Remaining();
      // A copy of exactly the message's bytes, so that a read past it is seen.
      const std::string message = MakeMessage(m_Types[selector % m_Types.size()], r.Span(length), static_cast<size_t>(length));
      g_pGameControl->GCL_DoMsg(reinterpret_cast<const BYTE*>(message.data()), static_cast<int>(message.size()));
      FramePass();
    }
    if (afterStep) afterStep();
  }
  // Runs even when the input held no step.
  FramePass();
  CloseCommonDialogs();
}

}  // namespace fuzz
