// A hostile server over a running game: a sequence of at most 64 records,
// each a u16 length (below 0x8000) and a message's bytes (header and body),
// dispatched one after another through the program's table with a frame
// between them: the root's frame pass draws every window the messages opened,
// on the headless renderer with the real font cache, while the clock moves on
// by a frame. Later messages meet the windows and the state the earlier ones
// left, and every window draws what the messages put into it. A length of
// 0x8000 or more stands for the player answering the newest message box with
// its OK, so that the replies read the boxes the server's messages opened.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/MsgSession.h"
#include "net/GameControl.h"
#include "platform/bytes/ByteReader.h"

namespace {

const int kMaxMessages = 64;
const int kAnswerBox = 0x8000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::CMsgSession::Open();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteReader r(data, static_cast<int>(size));
  for (int n = 0; n < kMaxMessages && r.Remaining() >= 2; n++) {
    int length = r.U16();
    if (length >= kAnswerBox) {
      fuzz::CMsgSession::AnswerNewestBox();
      continue;
    }
    if (length > r.Remaining()) length = r.Remaining();
    // A copy of exactly the message's bytes, so that a read past it is seen.
    const std::string msg(reinterpret_cast<const char*>(r.Span(length)), static_cast<size_t>(length));
    g_pGameControl->GCL_DoMsg(reinterpret_cast<const BYTE*>(msg.data()), length);
    fuzz::CMsgSession::FramePass();
  }
  fuzz::CMsgSession::FramePass();
  fuzz::CloseCommonDialogs();
  return 0;
}
