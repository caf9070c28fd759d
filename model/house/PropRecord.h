// The writer of the property-list format the server uses: records of a 16-bit
// type, a 16-bit length and that many bytes, little-endian.
#pragma once

#include <string>

#include "platform/win32/Types.h"

// Appends one record; false (nothing appended) when the length is negative or
// does not fit 16 bits.
bool AppendPropRecord(std::string& out, WORD type, int length, const void* bytes);
