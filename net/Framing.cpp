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

namespace {

bool IsMark(char c) { return c == '*' || c == '#' || c == '!'; }

}  // namespace

// Works run by run: the bytes between two marks are collected at once, and a
// whole frame inside one read goes to onFrame straight from the read's bytes.
void CFrameSplitter::Feed(const BYTE* data, int count, FrameFn onFrame, void* context) {
  const char* p = reinterpret_cast<const char*>(data);
  const char* const end = p + count;
  while (p < end) {
    const char* run = p;
    while (p < end && !IsMark(*p)) ++p;
    const int length = static_cast<int>(p - run);
    const bool endMark = p < end && *p == '!';
    if (endMark && m_strText.empty() && !m_bDropping && length <= kMaxText) {
      onFrame(context, run, length);
    } else {
      if (!m_bDropping && length > 0) {
        if (length <= kMaxText - Held()) {
          m_strText.append(run, length);
        } else {
          LogDroppedFrame("frame longer than %d characters dropped", kMaxText);
          m_strText.clear();
          m_strText.shrink_to_fit();
          m_bDropping = true;
        }
      }
      if (endMark) {
        if (!m_bDropping) onFrame(context, m_strText.data(), Held());
        Clear();
      }
    }
    if (p < end) ++p;  // the mark
  }
}

void CFrameSplitter::Clear() {
  m_strText.clear();
  m_bDropping = false;
}
