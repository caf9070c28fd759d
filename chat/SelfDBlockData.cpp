#include "chat/SelfDBlockData.h"

#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"

namespace {

constexpr int kDBlockRecordSize = 6;

}  // namespace

CSelfDBlockData& CSelfDBlockData::Instance() {
  static CSelfDBlockData data;
  return data;
}

void CSelfDBlockData::SetData(const BYTE* body, int length) {
  if (!body || length <= 0) return;
  ByteReader r(body, length);
  const DWORD now = GetTickCount();
  while (r.Remaining() >= kDBlockRecordSize) {
    const int id = r.U16() - 1;
    m_Values[id] = {r.I32(), now};
  }
}
