// Hostile server bytes end to end: the frame splitter, DecodeMsg, the hub's
// queue and its dispatch into every registered handler, over a small game
// world (the game data loaded from a scratch install, the map, the program's
// root window and the connection, which is never connected).
//
// The first byte chooses how the rest is read. Even: a raw byte stream for
// the connection's reads. Odd: payloads, each a u16 length and its bytes,
// which are encoded and framed as the server does, so that the fuzzer shapes
// the message bytes the handlers see. Either way the stream reaches the
// splitter in reads of a size the first byte sets.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/WireCodec.h"
#include "platform/bytes/ByteReader.h"

namespace {

const int kSlot = 0;

std::string FramedPayloads(const uint8_t* data, int size) {
  std::string stream;
  ByteReader r(data, size);
  while (r.Remaining() >= 2) {
    int length = r.U16() % 4096;
    if (length > r.Remaining()) length = r.Remaining();
    const BYTE* payload = r.Span(length);
    stream += "#" + EncodeMsg(payload, length) + "!";
  }
  return stream;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::OpenGameWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  int mode = data[0];
  std::string stream = mode & 1 ? FramedPayloads(data + 1, static_cast<int>(size - 1))
                                : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  int piece = mode / 2 % 64 + 1;
  tagNetSlot* slot = g_pGameNet->GetSlot(kSlot);
  for (size_t at = 0; at < stream.size(); at += piece) {
    int n = static_cast<int>(std::min(stream.size() - at, static_cast<size_t>(piece)));
    std::copy(stream.begin() + at, stream.begin() + at + n, slot->recvBuf);
    slot->nRecv = n;
    g_pGameNet->ProcessBuffer(kSlot);
    if (g_pGameControl->QueueCount() > 64) g_pGameControl->ProcessMsgQueue();
  }
  g_pGameControl->ProcessMsgQueue();
  fuzz::CloseCommonDialogs();
  slot->frame.Clear();
  g_pGameNet->Close(kSlot);
  return 0;
}
