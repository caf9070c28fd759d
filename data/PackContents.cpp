/*
 * Walks the listing block by block, gets the target records from the caller's lookup and stores
 * each image by the placement rule. A block's full size is checked before its entries are read, so
 * the entry loop needs no checks of its own. A record whose serial is 0 counts as a free slot.
 */
#include "data/PackContents.h"

#include "data/Good.h"
#include "net/NetLog.h"
#include "platform/bytes/ByteReader.h"

SPackTrailer g_PackTrailer;

namespace {

// One slot byte and the image, 157 bytes an entry.
constexpr int kEntrySize = 1 + GOOD_IMAGE_SIZE;

struct SListedPack {
  int nPack;      // the number in the listing
  int nHeadPack;  // the pack whose records it fills
  int nSlots;
};

// Numbers with the same head pack share one set of records: blocks 1 and 6 compete for the same 43
// slots.
const SListedPack kListedPacks[] = {
    {1, 1, 43}, {6, 1, 43},  {2, 2, 18},  {3, 3, 2},   {4, 4, 19},   {5, 5, 2},   {7, 7, 75},
    {8, 8, 30}, {9, 9, 39},  {19, 9, 39}, {20, 9, 39}, {30, 30, 30}, {31, 31, 2},
};

const SListedPack* FindListedPack(int pack) {
  for (const SListedPack& p : kListedPacks) {
    if (p.nPack == pack) return &p;
  }
  return nullptr;
}

// The pet (0 or 1) whose linked item is this image's item, or -1.
int LinkedPet(PackHeadLookup lookup, const BYTE* image) {
  const tagGood* pets = lookup(3);
  if (!pets) return -1;
  // The image is not in a record yet, so its serial is read from the raw bytes.
  ByteReader r(image, GOOD_IMAGE_SIZE);
  r.Seek(GOOD_OFS_SERIAL);
  const DWORD serial = r.U32();
  for (int i = 0; i < 2; i++) {
    if (pets[i].GetDword(GOOD_OFS_LINKED_ITEM) == serial) return i;
  }
  return -1;
}

// Stores the image in the pack's slot by the placement rule; false when the
// pack is full and the slot lies outside it.
bool PlaceImage(tagGood* records, int slots, int slot, const BYTE* image) {
  if (slot < slots && !records[slot].GetSerial()) {
    records[slot].SetData(image);
    return true;
  }
  int free = -1;
  for (int i = 0; i < slots && free < 0; i++) {
    if (!records[i].GetSerial()) free = i;
  }
  if (slot < slots) {
    // The occupant must be copied out before SetData overwrites it. With slot 2 taken and slot 5
    // the first free one, the old record goes to 5 and the image to 2.
    if (free >= 0) records[free].CopyFrom(records[slot]);
    records[slot].SetData(image);
    return true;
  }
  if (free < 0) return false;
  records[free].SetData(image);
  return true;
}

}  // namespace

SPackListingResult PlacePackContents(const BYTE* body, int length, PackHeadLookup lookup) {
  SPackListingResult result;
  ByteReader r(body, length);
  while (r.Remaining() > 0) {
    const int pack = r.U8();
    const int count = r.U8();
    // A block that does not fit ends the loop, since the start of the next one cannot be trusted.
    // Failed covers a body that stops after the pack number.
    if (r.Failed() || count * kEntrySize > r.Remaining()) {
      LogDroppedFrame("pack listing: the block of pack %d passes the body", pack);
      break;
    }
    const SListedPack* listed = FindListedPack(pack);
    tagGood* records = listed && lookup ? lookup(listed->nHeadPack) : nullptr;
    if (!records) {
      // Skips exactly the block's entries, so the reader stands at the next pack number.
      r.Skip(count * kEntrySize);
      continue;
    }
    for (int i = 0; i < count; i++) {
      int slot = r.U8();
      const BYTE* image = r.Span(GOOD_IMAGE_SIZE);
      if (pack == 5) {
        const int pet = LinkedPet(lookup, image);
        if (pet >= 0) slot = pet;
      }
      if (PlaceImage(records, listed->nSlots, slot, image)) {
        result.nPlaced++;
      } else {
        LogDroppedFrame("pack listing: pack %d is full, the item for slot %d is dropped", pack, slot);
      }
    }
    // Set even when the block's count is 0.
    if (pack == 4) result.bEquipment = true;
  }
  return result;
}
