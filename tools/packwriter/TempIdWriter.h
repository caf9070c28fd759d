// Writer of the saved-account file "data/tempid.bak": 22 bytes, the
// complement of the account's length, then the account's bytes in reverse
// order, each complemented, then zeros.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace packwriter {

using Bytes = std::vector<uint8_t>;

// Empty for an account of more than 21 bytes.
Bytes TempIdFile(const std::string& account);

}  // namespace packwriter
