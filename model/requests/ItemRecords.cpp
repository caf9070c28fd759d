/*
 * Appends a pack's filled slots to the caller's writer, skipping those with serial 0.
 */
#include "model/requests/ItemRecords.h"

#include "data/Good.h"
#include "platform/bytes/ByteReader.h"
#include "world/GoodPacks.h"

int WriteItemRecords(ByteWriter& w, int pack) {
  int slots = 0;
  // If slots stays 0, the loop never reads head.
  const tagGood* head = CGoodPacks::FindPack(pack, slots);
  int records = 0;
  for (int i = 0; i < slots; i++) {
    const tagGood& good = head[i];
    if (!good.GetSerial()) continue;
    w.U32(good.GetSerial());
    // An item with amount 0 is sent as 1, with 20 as 20; other kinds send 1 whatever their amount.
    w.U16(good.GetKind() != GOOD_KIND_ITEM || good.GetAmount() == 0 ? 1 : good.GetAmount());
    records++;
  }
  return records;
}
