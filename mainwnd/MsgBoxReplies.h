// The answers of the message boxes whose consequence belongs to the root
// window (reply codes 1537-1732): the service boxes' replies, and the root's
// own box opened and answered through 1537 and 1538.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/Types.h"

class CMainWnd;

// What an answered box holds: its check state, its input and the input's number.
struct SBoxAnswer {
  bool bChecked = false;
  bool bHasInput = false;
  std::string strInput;
  int nNumber = 0;
};

// The answer of the service box that was answered last.
SBoxAnswer ReadAnsweredBox(const void* box);

// The reply of a service box with its answer; false for a code without a row.
bool RunServiceReply(CMainWnd& root, UINT code, intptr_t type, intptr_t data, const SBoxAnswer& answer);

// The root's own box is placed here on a 1,024-pixel screen, else at the second place.
constexpr int kOwnBoxX1024 = 282, kOwnBoxY1024 = 192, kOwnBoxX = 170, kOwnBoxY = 128;
