// The help scripts' option-text tokenizer: the first byte is the delimiter,
// the rest the text. Every token read lies inside the text and fits its
// output, the cursor only moves forward, and the whole text is read in at
// most its length + 1 calls.
#include <cstdint>
#include <cstring>
#include <string>

#include "model/chat/ScriptToken.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char delimiter = static_cast<char>(data[0]);
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const char* start = text.c_str();
  const char* end = start + strlen(start);
  const char* cursor = start;
  char out[16];
  for (size_t calls = 0; calls <= text.size() + 1; calls++) {
    const char* before = cursor;
    ReadScriptToken(out, sizeof out, &cursor, delimiter);
    if (strlen(out) >= sizeof out) fuzz::Fail("a token past its room");
    if (cursor < before || cursor > end) fuzz::Fail("the cursor left the text");
    if (cursor == end && before == end) return 0;
  }
  fuzz::Fail("the text never ended");
  return 0;
}
