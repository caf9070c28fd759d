// The data-block flags the server sends the player: records of an id and a
// value, noted with the time they arrived.
#pragma once

#include <cstdint>
#include <map>

#include "platform/win32/Types.h"

class CSelfDBlockData {
 public:
  static CSelfDBlockData& Instance();
  // 6-byte records {u16 id + 1, i32 value} replace the list: each stores its
  // value under the id (the wire's number minus 1) with the current tick.
  // A length that is no multiple of 6 changes nothing; numbers outside 1-23
  // (the stickers) are skipped.
  void SetData(const BYTE* body, int length);
  void Clear() { m_Values.clear(); }

  struct SValue {
    int32_t nValue = 0;
    DWORD dwTick = 0;
  };
  std::map<int, SValue> m_Values;
};
