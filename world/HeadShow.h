// What the world view shows of a character over its head and at its feet,
// and the partner of a pair: one record on every character (the local player
// too). The server's character record names no place for these values, so
// they are kept here, beside the record, where the messages that bring them
// store them.
#pragma once

#include "platform/win32/Types.h"

struct SHeadShow {
  DWORD dwPartner = 0;     // the id of the partner of a pair (0: none)
  int nNumber = 0;         // a number shown in digit pictures (0 and -1: none)
  BYTE byBadge = 0;        // low nibble 1 or 2: the badge kind; high nibble: its rank
  BYTE byTitle = 0;        // a title picture (0: none)
  BYTE byMark = 0;         // a mark picture over the head (0: none)
  BYTE byGroundMark = 0;   // a mark on the ground under a monster (0: none)
  BYTE byHeadMark = 0;     // a quest mark over an NPC (0: none)
  BYTE byStallStyle = 0;   // the style of a pet stall's sign
  WORD wEffectFlags = 0;   // bit 1: the pair effect
  BYTE bLoveEffect = 0;    // the love shows of the pair are running
  BYTE bSoundPending = 0;  // 1: the monster's action sounds play this frame
  char szStallName[64] = {};
};
