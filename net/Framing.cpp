#include "net/Framing.h"

#include "net/NetLog.h"
#include "net/WireCodec.h"

namespace {

char g_cFrameSeq = '1';

}  // namespace

std::string FrameRequest(const void* bytes, int count) {
  std::string frame;
  frame.reserve(EncodedLength(count) + 3);
  frame += '#';
  frame += g_cFrameSeq;
  frame += EncodeMsg(bytes, count);
  frame += '!';
  g_cFrameSeq = g_cFrameSeq == '9' ? '1' : g_cFrameSeq + 1;
  return frame;
}

void CFrameSplitter::Feed(const BYTE* data, int count, FrameFn onFrame, void* context) {
  for (int i = 0; i < count; i++) {
    char c = static_cast<char>(data[i]);
    if (c == '*' || c == '#') {
      continue;
    }
    if (c == '!') {
      if (!m_bDropping) {
        onFrame(context, m_strText.data(), Held());
      }
      Clear();
      continue;
    }
    if (m_bDropping) {
      continue;
    }
    if (Held() >= kMaxText) {
      LogDroppedFrame("frame longer than %d characters dropped", kMaxText);
      m_strText.clear();
      m_strText.shrink_to_fit();
      m_bDropping = true;
      continue;
    }
    m_strText += c;
  }
}

void CFrameSplitter::Clear() {
  m_strText.clear();
  m_bDropping = false;
}
