// Item links as the chat input line writes them and the server passes them on:
// "#I", a length byte, the item image compressed and wire-encoded, "#i", the
// visible text and "#t". The scripted server's chat script and the tests
// write their links here.
#pragma once

#include <cstdint>
#include <string>

namespace itemlink {

// The bytes after "#I": the length byte and the encoded, compressed image
// (empty when the image does not fit a length byte).
std::string Payload(const uint8_t* image, int size);
// A whole link showing `visible`.
std::string Link(const uint8_t* image, int size, const std::string& visible);

}  // namespace itemlink
