// Where an image record is read from: bytes in memory or an open stream
// handle. Every field goes through the one bounds-checked reader; a read past
// the end fails.
#pragma once

#include "engine/gfx/Stream.h"
#include "platform/bytes/ByteReader.h"

class CTexRecordSource {
 public:
  virtual ~CTexRecordSource() = default;
  virtual bool Read(void* out, int bytes) = 0;

  bool U8(int& v) {
    BYTE b;
    if (!Read(&b, 1)) return false;
    v = b;
    return true;
  }
  bool U16(int& v) {
    BYTE b[2];
    if (!Read(b, 2)) return false;
    v = ByteReader(b, 2).U16();
    return true;
  }
  bool I16(int& v) {
    if (!U16(v)) return false;
    v = static_cast<short>(v);
    return true;
  }
  // A length field: a u32 that must not exceed limit.
  bool Length(int& v, int limit) {
    BYTE b[4];
    if (!Read(b, 4)) return false;
    DWORD d = ByteReader(b, 4).U32();
    v = static_cast<int>(d);
    return d <= static_cast<DWORD>(limit);
  }
};

class CMemorySource : public CTexRecordSource {
 public:
  CMemorySource(const BYTE* bytes, int length) : m_Reader(bytes, length) {}
  bool Read(void* out, int bytes) override { return bytes == 0 || m_Reader.Bytes(out, bytes); }

 private:
  ByteReader m_Reader;
};

class CHandleSource : public CTexRecordSource {
 public:
  explicit CHandleSource(SStreamHandle* handle) : m_pHandle(handle) {}
  bool Read(void* out, int bytes) override { return bytes == 0 || g_pStream->Read(out, bytes, 1, m_pHandle) == 1; }

 private:
  SStreamHandle* m_pHandle;
};
