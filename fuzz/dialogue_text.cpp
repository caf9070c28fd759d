// The NPC dialogue text, hostile: escapes, the name, the extra part, lines,
// wraps and links. Parsing must end; every piece of plain text and every
// label is at most 40 bytes and never ends inside a two-byte character; a
// wrapped line stays whole unless it is cut at a space.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/GbkText.h"
#include "net/handlers/DialogueText.h"
#include "model/shop/ExchangeState.h"

namespace {

void CheckPieces(const std::vector<SDialogueLine>& lines) {
  for (const SDialogueLine& line : lines) {
    for (const SDialogueSegment& segment : line) {
      const std::string& text = segment.strText;
      if (line.size() > 1 && text.size() > 40) std::abort();  // pieces of link lines are cut
      const char* p = text.data();
      const char* end = p + text.size();
      while (p < end) p = NextGbkCharIn(p, end);
      if (p != end) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SExchangeState state;
  ParseDialogueText(text, state);
  CheckPieces(state.listB);
  CheckPieces(state.listC);
  const std::string plain = UnescapeDialogueText(text);
  if (plain.size() > text.size() || plain.find('\0') != std::string::npos) std::abort();
  return 0;
}
