// Text frames on the wire. A request travels as "#", a sequence character
// "1".."9", the encoded payload and "!"; a server frame as "#", the encoded
// payload and "!". There is no length field: the end mark closes a frame.
#pragma once

#include <string>

#include "net/WireCodec.h"
#include "platform/win32/Types.h"

// The largest payload a received frame may carry: the shared scratch buffer
// that decoded payloads pass through.
constexpr int kMaxFramePayload = 159776;

// Frames a request and advances the program-wide sequence character, which
// runs "1" to "9" and wraps back to "1".
std::string FrameRequest(const void* bytes, int count);
// FrameRequest into frame, reusing its storage (the connection frames every
// request into one string).
void FrameRequestInto(const void* bytes, int count, std::string& frame);

// Splits a received byte stream into frame texts. "*" is noise and skipped
// anywhere; "#" is skipped; "!" ends the text collected so far; every other
// byte is collected. The text persists across Feed calls, so a frame may
// arrive in any number of pieces. A text that grows past kMaxText is dropped
// with a log line, and the bytes up to the next "!" with it.
class CFrameSplitter {
 public:
  using FrameFn = void (*)(void* context, const char* text, int length);

  // The text of the largest payload: any text up to this length decodes to at
  // most kMaxFramePayload bytes. (A request's sequence character never
  // matters here: requests come from the send buffer, far smaller.)
  static constexpr int kMaxText = EncodedLength(kMaxFramePayload);

  void Feed(const BYTE* data, int count, FrameFn onFrame, void* context);
  void Clear();
  int Held() const { return static_cast<int>(m_strText.size()); }

 private:
  std::string m_strText;
  bool m_bDropping = false;
};
