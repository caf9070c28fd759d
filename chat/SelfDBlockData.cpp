/*
 * Unpacks the server's records into the map of sticker values, replacing the former set as a whole
 * and giving the records of one call the same arrival tick.
 */
#include "chat/SelfDBlockData.h"

#include "platform/bytes/ByteReader.h"
#include "platform/win32/Clock.h"

namespace {

constexpr int kDBlockRecordSize = 6;
constexpr int kFirstSticker = 1, kLastSticker = 23;

}  // namespace

CSelfDBlockData& CSelfDBlockData::Instance() {
  static CSelfDBlockData data;
  return data;
}

void CSelfDBlockData::SetData(const BYTE* body, int length) {
  // Checked before the clear, so a rejected body keeps the old values; 12 bytes hold two records.
  if (!body || length <= 0 || length % kDBlockRecordSize != 0) return;
  ByteReader r(body, length);
  const DWORD now = GetTickCount();
  m_Values.clear();
  while (r.Remaining() >= kDBlockRecordSize) {
    const int number = r.U16();
    const int32_t value = r.I32();
    // Stickers are 1-23 on the wire; any other number names none.
    if (number >= kFirstSticker && number <= kLastSticker) m_Values[number - 1] = {value, now};
  }
}
