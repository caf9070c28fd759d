/*
 * Moves integers, text and raw bytes between variables and a caller's buffer, which is neither
 * copied nor freed here. Fields go through Take, which checks bounds, advances the position and
 * returns a pointer or null, so the field methods only assemble bytes. A failure stays in
 * m_bFailed and makes later Take and Seek calls fail too.
 */
#include "platform/bytes/ByteReader.h"

#include <cstring>

ByteReader::ByteReader(const void* data, int size)
    : m_pData(static_cast<const BYTE*>(data)), m_nSize(data && size > 0 ? size : 0) {}

const BYTE* ByteReader::Take(int count) {
  // Comparing with Remaining() avoids computing m_nPos + count, which could overflow for a huge
  // count. With 3 bytes left, Take(4) fails and jumps to the end, so Remaining() becomes 0.
  if (m_bFailed || count < 0 || count > Remaining()) {
    m_bFailed = true;
    m_nPos = m_nSize;
    return nullptr;
  }
  const BYTE* p = m_pData + m_nPos;
  m_nPos += count;
  return p;
}

BYTE ByteReader::U8() {
  const BYTE* p = Take(1);
  return p ? p[0] : 0;
}

WORD ByteReader::U16() {
  const BYTE* p = Take(2);
  return p ? static_cast<WORD>(p[0] | (p[1] << 8)) : 0;
}

WORD ByteReader::U16BE() {
  const BYTE* p = Take(2);
  return p ? static_cast<WORD>((p[0] << 8) | p[1]) : 0;
}

DWORD ByteReader::U32() {
  const BYTE* p = Take(4);
  if (!p) {
    return 0;
  }
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) |
         (static_cast<DWORD>(p[2]) << 16) | (static_cast<DWORD>(p[3]) << 24);
}

uint64_t ByteReader::U64() {
  // Separate statements fix the order, low half first. If the high half is missing the result is
  // 0, not a partial value.
  DWORD low = U32();
  DWORD high = U32();
  return m_bFailed ? 0 : (static_cast<uint64_t>(high) << 32) | low;
}

int8_t ByteReader::I8() { return static_cast<int8_t>(U8()); }
int16_t ByteReader::I16() { return static_cast<int16_t>(U16()); }
int32_t ByteReader::I32() { return static_cast<int32_t>(U32()); }

void ByteReader::Text(char* out, int outSize, int fieldLen) {
  if (out && outSize > 0) {
    out[0] = 0;
  }
  // The whole field is consumed whatever out can hold: ABCDEF in a 6-byte field with outSize 4
  // gives ABC and still advances 6.
  const BYTE* p = Take(fieldLen);
  if (!p || !out || outSize <= 0) {
    return;
  }
  int n = 0;
  while (n < fieldLen && n < outSize - 1 && p[n] != 0) {
    out[n] = static_cast<char>(p[n]);
    n++;
  }
  out[n] = 0;
}

bool ByteReader::Bytes(void* out, int count) {
  const BYTE* p = Take(count);
  if (!p) {
    return false;
  }
  if (count > 0) {
    memcpy(out, p, count);
  }
  return true;
}

const BYTE* ByteReader::Span(int count) { return Take(count); }

void ByteReader::Skip(int count) { Take(count); }

void ByteReader::Seek(int pos) {
  if (m_bFailed || pos < 0 || pos > m_nSize) {
    m_bFailed = true;
    m_nPos = m_nSize;
    return;
  }
  m_nPos = pos;
}

ByteWriter::ByteWriter(void* buffer, int capacity)
    : m_pData(static_cast<BYTE*>(buffer)), m_nCapacity(buffer && capacity > 0 ? capacity : 0) {}

BYTE* ByteWriter::Take(int count) {
  if (m_bFailed || count < 0 || count > m_nCapacity - m_nPos) {
    // Unlike in the reader, the position stays where it was before the failure.
    m_bFailed = true;
    return nullptr;
  }
  BYTE* p = m_pData + m_nPos;
  m_nPos += count;
  return p;
}

void ByteWriter::U8(BYTE v) {
  if (BYTE* p = Take(1)) {
    p[0] = v;
  }
}

void ByteWriter::U16(WORD v) {
  if (BYTE* p = Take(2)) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
  }
}

void ByteWriter::U16BE(WORD v) {
  if (BYTE* p = Take(2)) {
    p[0] = static_cast<BYTE>(v >> 8);
    p[1] = static_cast<BYTE>(v);
  }
}

void ByteWriter::U32(DWORD v) {
  if (BYTE* p = Take(4)) {
    for (int i = 0; i < 4; i++) {
      p[i] = static_cast<BYTE>(v >> (8 * i));
    }
  }
}

void ByteWriter::U64(uint64_t v) {
  if (BYTE* p = Take(8)) {
    for (int i = 0; i < 8; i++) {
      p[i] = static_cast<BYTE>(v >> (8 * i));
    }
  }
}

void ByteWriter::Text(const char* text, int fieldLen) {
  if (fieldLen < 0) {
    m_bFailed = true;
    return;
  }
  // One byte beyond the field is enough to detect an overlong text: with fieldLen 4, ABCD fills
  // the field without a terminator, while ABCDE gives 5 and fails.
  int len = text ? static_cast<int>(strnlen(text, fieldLen + 1)) : 0;
  if (len > fieldLen) {
    m_bFailed = true;
    return;
  }
  if (BYTE* p = Take(fieldLen)) {
    memcpy(p, text, len);
    memset(p + len, 0, fieldLen - len);
  }
}

void ByteWriter::Bytes(const void* data, int count) {
  if (BYTE* p = Take(count)) {
    if (count > 0) {
      memcpy(p, data, count);
    }
  }
}

void ByteWriter::Zeros(int count) {
  if (BYTE* p = Take(count)) {
    memset(p, 0, count);
  }
}

void ByteWriter::Seek(int pos) {
  // Seeking back to overwrite earlier bytes is allowed, but it cannot clear a failure.
  if (m_bFailed || pos < 0 || pos > m_nCapacity) {
    m_bFailed = true;
    return;
  }
  m_nPos = pos;
}
