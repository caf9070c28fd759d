// Option lists: entries {u16 length, u16 position, then `length` bytes} that
// patch a character's record in place. The local player's 390-byte attribute
// record and the other characters' 221-byte records take the same lists.
#pragma once

#include "engine/core/ExceptionLog.h"
#include "platform/bytes/ByteReader.h"
#include "platform/win32/Types.h"

// Hands each entry to apply(position, size, reader at its bytes), which reads
// exactly `size` bytes. An entry of length 0 is skipped. An entry that leaves
// the list or the record, or one that `fits` refuses, ends the list unapplied
// with the debug line "<source>(<line>):error".
template <class Fits, class Apply>
void WalkOptionList(const BYTE* list, int length, int recordSize, const char* source, int line, Fits fits,
                    Apply apply) {
  ByteReader r(list, list && length > 0 ? length : 0);
  while (r.Remaining() >= 4) {
    const int size = r.U16();
    const int position = r.U16();
    if (size == 0) continue;
    if (size > r.Remaining() || position + size > recordSize || !fits(position, size)) {
      DebugPrint("%s(%d):error\n", source, line);
      return;
    }
    apply(position, size, r);
  }
}
