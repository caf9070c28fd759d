// The pet request buffer: the pet windows fill it with a request's body before
// they send a pet skill request with its length.
#pragma once

#include <vector>

#include "platform/win32/Types.h"

std::vector<BYTE>& PetRequestBuffer();
