/*
 * Writes request bodies piecewise into a ByteWriter that the caller supplies and afterwards sends
 * on.
 */
#include "net/handlers/RequestBodies.h"

#include <cstring>

#include "controls/CtrlGoodIcon.h"
#include "data/Good.h"
#include "platform/bytes/ByteReader.h"

int WriteItemRecords(ByteWriter& w, int pack) {
  int slots = 0;
  // `slots` starts at 0, so the loop reads nothing unless FindPack reports a size.
  const tagGood* head = CCtrlGoodIcon::FindPack(pack, slots);
  int records = 0;
  for (int i = 0; i < slots; i++) {
    const tagGood& good = head[i];
    if (!good.GetSerial()) continue;
    w.U32(good.GetSerial());
    w.U16(good.GetKind() != GOOD_KIND_ITEM || good.GetAmount() == 0 ? 1 : good.GetAmount());
    records++;
  }
  return records;
}

void WriteBytesOrText(ByteWriter& w, const void* body, int length) {
  if (!body) return;
  // An empty text measures 0 and so writes nothing.
  if (length <= 0) length = static_cast<int>(std::strlen(static_cast<const char*>(body)));
  if (length > 0) w.Bytes(body, length);
}
