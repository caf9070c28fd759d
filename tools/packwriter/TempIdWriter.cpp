/*
 * Encodes an account name into a fixed 22-byte block.
 */
#include "tools/packwriter/TempIdWriter.h"

namespace packwriter {

Bytes TempIdFile(const std::string& account) {
  const size_t kSize = 22;
  if (account.size() > kSize - 1) return {};
  Bytes bytes(kSize, 0);
  // For "ab" the bytes are FD, 9D, 9E and then 19 zeros.
  bytes[0] = static_cast<uint8_t>(~account.size());
  for (size_t i = 0; i < account.size(); i++) bytes[1 + i] = static_cast<uint8_t>(~account[account.size() - 1 - i]);
  return bytes;
}

}  // namespace packwriter
