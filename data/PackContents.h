// The placement of the pack listing the server sends (the body of its pack
// contents message): blocks of an 8-bit pack number, an 8-bit count and count
// entries of an 8-bit slot and a 156-byte item image.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

struct tagGood;

// The first record of a pack by number (CCtrlGoodIcon::FindPackHead).
using PackHeadLookup = tagGood* (*)(int pack);

struct SPackListingResult {
  bool bEquipment = false;  // a block of pack 4 was placed
  int nPlaced = 0;          // images stored
};

// Places every block of the body into its pack, each image with
// tagGood::SetData. Packs 1 and 6 are the bag (43 slots), 2 (18), 3 the pets
// (2), 4 the equipment (19), 5 (2; an item linked to a pet takes that pet's
// slot), 7 (75), 8 (30), 9, 19 and 20 the 39-slot pack of the game-wide
// object, 30 (30), 31 (2); a block of another pack is skipped.
// An entry's slot is used when it is free. An occupied slot's record moves to
// the first free slot and the image takes the slot; in a full pack the image
// replaces the occupant. An image whose slot lies outside the pack goes to the
// first free slot, and in a full pack it is dropped with a line in the
// exception log. A block that runs past the body ends the listing, unplaced,
// with a log line.
SPackListingResult PlacePackContents(const BYTE* body, int length, PackHeadLookup lookup);

// The trailer of a partial listing: six int32, two pairs and two values,
// which the pack windows read.
struct SPackTrailer {
  int32_t nPair1[2] = {};
  int32_t nPair2[2] = {};
  int32_t nValue1 = 0;
  int32_t nValue2 = 0;
  BYTE byListingValue = 0;  // the byte a partial listing carries in its header
};
extern SPackTrailer g_PackTrailer;
