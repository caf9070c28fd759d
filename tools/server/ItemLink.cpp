/*
 * Compresses and wire-encodes an item image, then wraps it in a chat link's markers.
 */
#include "tools/server/ItemLink.h"

#include "engine/core/Compress.h"
#include "net/WireCodec.h"

namespace itemlink {

std::string Payload(const uint8_t* image, int size) {
  int length = 0;
  const unsigned char* packed = CompMsg(length, image, size);
  if (!packed) return std::string();
  const std::string encoded = EncodeMsg(packed, length);
  // The length byte holds at most 255; beyond that, Link still writes its markers, with nothing
  // between them.
  if (encoded.empty() || encoded.size() > 255) return std::string();
  return std::string(1, static_cast<char>(encoded.size())) + encoded;
}

std::string Link(const uint8_t* image, int size, const std::string& visible) {
  return "#I" + Payload(image, size) + "#i" + visible + "#t";
}

}  // namespace itemlink
