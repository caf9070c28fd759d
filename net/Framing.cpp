#include "net/Framing.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "net/NetLog.h"
#include "net/WireCodec.h"

namespace {

char g_cFrameSeq = '1';

}  // namespace

std::string FrameRequest(const void* bytes, int count) {
  std::string frame;
  FrameRequestInto(bytes, count, frame);
  return frame;
}

void FrameRequestInto(const void* bytes, int count, std::string& frame) {
  const int encoded = EncodedLength(count);
  frame.resize(encoded + 3);
  frame[0] = '#';
  frame[1] = g_cFrameSeq;
  EncodeMsgTo(bytes, count, frame.data() + 2);
  frame[encoded + 2] = '!';
  g_cFrameSeq = g_cFrameSeq == '9' ? '1' : g_cFrameSeq + 1;
}

namespace {

bool IsMark(char c) { return c == '*' || c == '#' || c == '!'; }

// The first mark at or after p, or end. Frames are runs of tens to thousands
// of characters, so sixteen are compared at once where the machine can.
const char* NextMark(const char* p, const char* end) {
#if defined(__SSE2__)
  const __m128i noise = _mm_set1_epi8('*');
  const __m128i start = _mm_set1_epi8('#');
  const __m128i stop = _mm_set1_epi8('!');
  for (; end - p >= 16; p += 16) {
    __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chars, noise), _mm_cmpeq_epi8(chars, start)),
                                 _mm_cmpeq_epi8(chars, stop));
    int found = _mm_movemask_epi8(marks);
    if (found) return p + std::countr_zero(static_cast<unsigned>(found));
  }
#endif
  while (p < end && !IsMark(*p)) ++p;
  return p;
}

}  // namespace

// Works run by run: the bytes between two marks are collected at once, and a
// whole frame inside one read goes to onFrame straight from the read's bytes.
void CFrameSplitter::Feed(const BYTE* data, int count, FrameFn onFrame, void* context) {
  const char* p = reinterpret_cast<const char*>(data);
  const char* const end = p + count;
  while (p < end) {
    const char* run = p;
    p = NextMark(p, end);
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
