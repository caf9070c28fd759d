// CArrangePlayerMgr: the player ranking list, a growing list of 112-byte
// records; the ranking window shows the first ten.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/win32/Types.h"

struct SArrangePlayer {
  static constexpr int kNameSize = 16;
  static constexpr int kLooksSize = 13;
  char szName[kNameSize];   // zero-terminated
  int32_t nSex;
  int32_t nValue;           // the number the list shows
  BYTE byLooks[kLooksSize];
  BYTE byReserved1[3];
  int32_t nProfession;
  BYTE byReserved2[64];
  int32_t nLastValue;       // at the end of the record
};
static_assert(sizeof(SArrangePlayer) == 112, "a ranking record is 112 bytes");

class CArrangePlayerMgr {
 public:
  static inline std::vector<SArrangePlayer> s_Players;

  // The class text of a record: the job's name when it has a job with a name,
  // otherwise the name of its class number (empty for classes 2-8).
  static const char* ClassText(const SArrangePlayer& record);
};
