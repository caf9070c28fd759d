// The one reader for bytes from outside (server messages, files) and its mirror
// writer for requests. Little-endian, bounds-checked: a read past the end sets
// the failed state and gives 0 or an empty result; a write past the capacity
// sets the failed state and writes nothing. Once failed, a reader or writer
// stays failed, so a handler reads all its fields and checks Failed() once.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

class ByteReader {
 public:
  ByteReader(const void* data, int size);

  BYTE U8();
  WORD U16();
  WORD U16BE();  // a word in network order (the proxy's)
  DWORD U32();
  uint64_t U64();
  int8_t I8();
  int16_t I16();
  int32_t I32();

  // A text field of fieldLen bytes on the wire (the server pads with zeros, and
  // a full field carries no terminator). Copies up to the first zero, at most
  // outSize - 1 bytes, and always terminates out.
  void Text(char* out, int outSize, int fieldLen);
  // Copies count raw bytes; on failure out is left untouched.
  bool Bytes(void* out, int count);
  // Points at the next count bytes inside the buffer and steps past them;
  // nullptr (and failed) when fewer remain.
  const BYTE* Span(int count);

  void Skip(int count);
  void Seek(int pos);
  int Pos() const { return m_nPos; }
  int Size() const { return m_nSize; }
  int Remaining() const { return m_nSize - m_nPos; }
  bool Failed() const { return m_bFailed; }

 private:
  const BYTE* Take(int count);

  const BYTE* m_pData;
  int m_nSize;
  int m_nPos = 0;
  bool m_bFailed = false;
};

class ByteWriter {
 public:
  ByteWriter(void* buffer, int capacity);

  void U8(BYTE v);
  void U16(WORD v);
  void U16BE(WORD v);
  void U32(DWORD v);
  void U64(uint64_t v);
  void I8(int8_t v) { U8(static_cast<BYTE>(v)); }
  void I16(int16_t v) { U16(static_cast<WORD>(v)); }
  void I32(int32_t v) { U32(static_cast<DWORD>(v)); }

  // A text field of fieldLen bytes, padded with zeros. A text longer than the
  // field fails the writer rather than being cut (it could split a character).
  void Text(const char* text, int fieldLen);
  void Bytes(const void* data, int count);
  void Zeros(int count);

  void Seek(int pos);
  int Pos() const { return m_nPos; }
  int Capacity() const { return m_nCapacity; }
  bool Failed() const { return m_bFailed; }

 private:
  BYTE* Take(int count);

  BYTE* m_pData;
  int m_nCapacity;
  int m_nPos = 0;
  bool m_bFailed = false;
};
