// What a server-driven common dialog hands its window (code 861): the body's
// length, the message's id word and the body. The body lives only while the
// message is dispatched: the window copies what it keeps.
#pragma once

#include <cstdint>

#include "platform/win32/Types.h"

struct SCommonDlgRecord {
  int nLength = 0;
  int32_t nRecog = 0;
  const BYTE* pBody = nullptr;
};
