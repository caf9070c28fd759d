/*
 * Walks a server element stream and offers its elements to the virtual ParseData, which decides
 * what is stored and when the list ends. The stream_field helpers turn payloads into integers and
 * bounded texts.
 */
#include "model/pk/StreamBlock.h"

#include <algorithm>
#include <cstring>

#include "engine/core/ExceptionLog.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"

bool CStreamBlockBase::ParseData(BYTE tag, int, const BYTE*, BYTE) { return tag != 0; }

void CStreamBlockBase::Clear() {
  m_wNpcFace = 0;
  m_byStatus = 0;
  m_byListKind = 0;
}

const BYTE* CStreamBlockBase::ReadData(const BYTE* data, int length) {
  GUARD("CStreamBlockBase::ReadData");
  if (!data || length <= 0) return data;
  ByteReader r(data, length);
  while (r.Remaining() > 0) {
    const int start = r.Pos();
    const BYTE size = r.U8();
    const BYTE tag = r.U8();
    const BYTE extra = r.U8();
    const BYTE* payload = r.Span(size);
    if (r.Failed()) {
      // The rest of the stream is dropped, so that a caller reading further
      // lists from the returned position finds nothing more.
      LogDroppedFrame("element of tag %d at %d runs past the end of its stream of %d bytes", tag, start, length);
      return data + length;
    }
    OnTag(tag);
    // The reader has already moved past this element, so a terminator counts as consumed and the
    // returned position is the start of the next list.
    if (!ParseData(tag, size, payload, extra)) break;
  }
  return data + r.Pos();
}

namespace stream_field {

DWORD Integer(const BYTE* payload, int length, int width) {
  DWORD value = 0;
  // Bounds the read by payload and width: bytes 34 12 with width 4 give 0x1234, and a negative
  // length gives 0.
  const int n = std::min(std::max(length, 0), width);
  for (int i = 0; i < n; i++) value |= static_cast<DWORD>(payload[i]) << (8 * i);
  return value;
}

void Text(char* out, int size, const BYTE* payload, int length) {
  const int n = std::min(std::max(length, 0), size - 1);
  if (n > 0) std::memcpy(out, payload, n);
  out[n] = '\0';
}

}  // namespace stream_field
